// The timed actions of a cutscene file, one kind per element: a picture, a
// camera move, a sound and a subtitle. Made by the cutscene player when it
// loads a file, owned by it until each one ends.
#pragma once

#include <cstdint>
#include <string>

namespace GUI {

class CCutsceneAction
{
public:
    enum EType : int32_t
    {
        CAT_IMAGE = 0,
        CAT_CAMERA = 1,
        CAT_SOUND = 2,
        CAT_TEXT = 3
    };

    CCutsceneAction(float time, float duration, EType type) : mTime(time), mDuration(duration), mType(type) {}
    virtual ~CCutsceneAction() = default;

    // The later start first: sorted so, the next action to start is the last.
    static bool Compare(const CCutsceneAction* a, const CCutsceneAction* b) { return a->mTime > b->mTime; }

    float End() const { return mTime + mDuration; }

    float mTime;      // seconds from the start of the cutscene
    float mDuration;  // 0 for pictures and sounds
    EType mType;
};

class CCutsceneImage : public CCutsceneAction
{
public:
    CCutsceneImage(float time, const std::string& path) : CCutsceneAction(time, 0.0f, CAT_IMAGE), mPath(path) {}

    std::string mPath;  // empty: no picture
};

// The targets are percent of the image box's view: its zoom and its crop position.
class CCutsceneCamera : public CCutsceneAction
{
public:
    CCutsceneCamera(float time, float duration, float x, float y, float size)
        : CCutsceneAction(time, duration, CAT_CAMERA), mX(x), mY(y), mSize(size)
    {
    }

    float mX, mY, mSize;
};

class CCutsceneSound : public CCutsceneAction
{
public:
    CCutsceneSound(float time, const std::string& path) : CCutsceneAction(time, 0.0f, CAT_SOUND), mPath(path) {}

    std::string mPath;
};

class CCutsceneText : public CCutsceneAction
{
public:
    CCutsceneText(float time, float duration, const std::wstring& content)
        : CCutsceneAction(time, duration, CAT_TEXT), mContent(content)
    {
    }

    std::wstring mContent;
};

}  // namespace GUI
