// The dialog window: runs one conversation at a time with an NPC by walking
// its dialog graph. Lines of the NPC and of the player stand in a box at the
// top until Space (or a click on them); choices stand in a window at the
// bottom, picked with Up, Down and Space or Return, or with the mouse. The
// game is frozen while a conversation runs. The NPC owns the graph; the
// window holds it by a safe pointer and ends the conversation once it is gone.
// A singleton; its widgets belong to the GUI root.
#pragma once

#include "CFreezeHold.h"
#include "CListenerRegistration.h"
#include "IFrameListener.h"
#include "IKeyListener.h"
#include "Utils/CSingleton.h"
#include "Utils/Memory/CSafePtr.h"

#include <string>
#include <vector>

class CDialogGraph;
struct SDialogNode;

namespace GUI {

class CTextArea;
class CWindow;

class CDialogDisplayer : public CSingleton<CDialogDisplayer>, public IFrameListener, public IKeyListener
{
public:
    enum EState
    {
        STATE_IDLE = 0,
        STATE_ADVANCING = 1,  // the next step chooses what follows the current node
        STATE_LINE = 2,       // a line waits for Space
        STATE_CHOICES = 3     // choices wait for Space or Return
    };

    CDialogDisplayer();
    // The widgets belong to the GUI root, which may be gone already.
    ~CDialogDisplayer() override;

    // Ends any running conversation and starts this one; null only ends.
    void DisplayDialog(CDialogGraph* graph);
    // Also clears the freeze when no conversation was running.
    void ExitDialog();
    // Null when no conversation runs or its NPC is gone.
    CDialogGraph* GetCurrentDialog() const { return mGraph; }

    // Makes the node current and applies its quest event and item, once.
    void SetCurrentNode(SDialogNode* node);
    bool IsNodeAvailable(const SDialogNode* node) const;
    void DisplayStatement(SDialogNode* node);
    void DisplayOptions(const std::vector<SDialogNode*>& nodes);
    void SelectOption(unsigned int index);
    void ChooseSelectedOption();
    void HideStatement();
    // %1 to %9 become the keys that the params name ("PLAYER0_BIND_<action>").
    static std::wstring ParametrizeText(const std::wstring& text, const std::vector<std::string>& params);

    void FrameStarted(float step) override;
    // Frozen steps only, and any step once the conversation's NPC is gone, to end it.
    bool FramesDuringPause(EPauseVariant variant) override;
    void KeyPressed(const SKeyEvent& key) override;

    int GetState() const { return mState; }
    SDialogNode* GetCurrentNode() const { return mCurrentNode; }
    unsigned int GetSelected() const { return mSelected; }
    CTextArea* GetStatement() const { return mStatement; }
    CWindow* GetOptionsWindow() const { return mOptionsWindow; }
    const std::vector<CTextArea*>& GetOptionTexts() const { return mOptionTexts; }
    const std::vector<SDialogNode*>& GetOptionNodes() const { return mOptionNodes; }

private:
    // The step of the advancing state: a choice, a line, a silent step or the end.
    void Advance();
    // True when a conversation lost its NPC, after ending it.
    bool EndIfLost();
    void RemoveOptions();
    // Between the HUDs' portraits at the top, the choices above the compass
    // and the ability bars, in the window's current size.
    void PlaceBoxes();
    static void RaiseEvents(const SDialogNode& node);

    // Mouse: a click on the line goes on; a choice is highlighted under the
    // pointer and taken by a click in the next step, as the click's own widget
    // goes with the choices.
    void StatementClicked();
    void OptionHovered(unsigned int index);
    void OptionClicked(unsigned int index);

    Memory::CSafePtr<CDialogGraph> mGraph;
    SDialogNode* mCurrentNode;
    int mState;
    CTextArea* mStatement;
    CWindow* mOptionsWindow;
    unsigned int mSelected;
    std::vector<CTextArea*> mOptionTexts;
    std::vector<SDialogNode*> mOptionNodes;
    bool mChoicePending;
    CListenerRegistration mListening;
    CFreezeHold mHold;
};

}  // namespace GUI
