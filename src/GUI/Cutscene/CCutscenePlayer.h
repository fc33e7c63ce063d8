// Plays cutscene files: a full-window picture that is changed, zoomed and
// panned over time, with sounds and subtitles, all from timed actions. While
// one plays the game is frozen; it runs in every pause variant and Escape
// ends it. A singleton made on first use; the two widgets belong to the GUI
// tree, the player owns the actions.
#pragma once

#include "CFreezeHold.h"
#include "CListenerRegistration.h"
#include "GUI/Cutscene/CCutsceneAction.h"
#include "IFrameListener.h"
#include "IKeyListener.h"
#include "Utils/CSingleton.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CXml;

namespace GUI {

class CImageBox;
class CTextArea;

class CCutscenePlayer : public CSingleton<CCutscenePlayer>, public IFrameListener, public IKeyListener
{
public:
    CCutscenePlayer();
    ~CCutscenePlayer() override;

    // Ends a cutscene that plays, then starts the file when its type is "cutscene".
    void PlayCutscene(const std::string& path);
    // Also clears the game's frozen flag when nothing plays.
    void StopCutscene();

    void FrameStarted(float step) override;
    bool FramesDuringPause(EPauseVariant) override { return true; }
    void KeyPressed(const SKeyEvent& key) override;

    bool IsPlaying() const { return mPlaying != 0; }
    // Escape ended a cutscene in the current logic step: the game logic, which
    // gets the same key, must not also open the pause menu.
    bool WasSkippedThisStep() const { return mSkippedThisStep; }

    float GetClock() const { return mClock; }
    size_t GetPendingCount() const { return mPending.size(); }
    size_t GetRunningCount() const { return mRunning.size(); }
    CImageBox* GetImageBox() const { return mImageBox; }
    CTextArea* GetTextArea() const { return mTextArea; }

private:
    typedef std::vector<std::unique_ptr<CCutsceneAction>> Actions;

    void ReadActions(CXml& xml);
    void StartDueActions();
    void AdvanceRunningActions(float step);
    void Start(CCutsceneAction& action);
    void MoveCamera(const CCutsceneCamera& move, float step);
    void ShowImage(const std::string& path);

    Actions mPending;  // latest start first
    Actions mRunning;  // in the order they started
    float mClock;
    int32_t mPlaying;
    bool mSkippedThisStep;
    CImageBox* mImageBox;
    CTextArea* mTextArea;
    CListenerRegistration mListening;
    CFreezeHold mHold;
};

}  // namespace GUI
