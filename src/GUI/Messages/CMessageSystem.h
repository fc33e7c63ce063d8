// On-screen messages: notices near the top of the screen that rise, fade and
// end, queued one text line apart when several come together, and small
// coloured texts that float up over a game object (healing and bleeding
// numbers). Each message is a text area under the GUI root that this system
// made and removes. A singleton made on first use, stepped with the logic.
#pragma once

#include "CListenerRegistration.h"
#include "IFrameListener.h"
#include "Utils/CSingleton.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/System/Vector2.hpp>
#include <cstdint>
#include <list>
#include <string>

class CPhysical;

namespace GUI {
class CTextArea;
}

class CMessageSystem : public CSingleton<CMessageSystem>, public IFrameListener
{
public:
    struct MS_Message
    {
        GUI::CTextArea* mTextArea = nullptr;  // owned; removed with the message
        float mLife = 0.0f;                   // fades below 2, ends below 0.17
        float mRiseSpeed = 0.0f;              // percent of the root's height per second
        float mDecayRate = 0.0f;              // life lost per second
    };
    typedef std::list<MS_Message*> MessageList;

    CMessageSystem();
    ~CMessageSystem() override;

    // The text is shown as it is: callers localise it, and it is never a format.
    void AddMessage(const wchar_t* text);
    // A notice for a player in the menus, which cover the others and hold the
    // game still: drawn in front of them, it rises and ends while they are up.
    void AddMenuMessage(const wchar_t* text);
    // Only for the caller's own formats; a null or empty format adds nothing.
    void AddMessagef(const wchar_t* format, ...);
    // Placed once over the object; it does not follow it afterwards.
    void AddMessageTo(const CPhysical* object, sf::Color colour, const wchar_t* text);
    // The same over a point of the map (map units), for what bleeds without being an object.
    void AddMessageTo(const sf::Vector2f& mapPosition, sf::Color colour, const wchar_t* text);
    void AddMessageTof(const CPhysical* object, sf::Color colour, const wchar_t* format, ...);
    void AddMessageTof(const sf::Vector2f& mapPosition, sf::Color colour, const wchar_t* format, ...);

    void FrameStarted(float step) override;
    // Only the notices over the menus go on while the game is held.
    bool FramesDuringPause(EPauseVariant) override { return !mOverMenus.empty(); }
    void ProcessMessages(MessageList& messages, float step);
    // A new game or a loaded one: every message ends at once.
    void Clear();

    const MessageList& GetShown() const { return mShown; }
    const MessageList& GetQueue() const { return mQueue; }
    const MessageList& GetFloating() const { return mFloating; }
    const MessageList& GetOverMenus() const { return mOverMenus; }
    // The text areas' names count on for the whole run, so a system made anew
    // never meets an area of the one before; a run that starts over starts them again.
    static void ResetNameCounters();

private:
    // The newest shown notice has risen far enough for the next one.
    bool RoomForNext() const;
    MS_Message* MakeNotice(const wchar_t* text, const std::string& name, unsigned int layer) const;
    static void Place(MS_Message& message, float x, float y);
    static void End(MS_Message* message);
    static void EndAll(MessageList& messages);

    float mStartX;
    float mStartY;
    float mDecayBase;
    float mLifeBase;
    float mRiseBase;
    float mWidth;
    float mHeight;
    float mQueueThreshold;
    MessageList mShown;
    MessageList mQueue;
    MessageList mFloating;
    MessageList mOverMenus;
    CListenerRegistration mListening;
    static uint32_t msNoticeNames, msMenuNoticeNames, msFloatingNames;
};
