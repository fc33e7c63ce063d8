// Shows the dialog of an NPC. So far it only remembers which dialog was
// started; the windows, the choices and freezing the game while a dialog runs
// come with the dialog system. A singleton.
#pragma once

#include "Utils/CSingleton.h"

class CDialogGraph;

namespace GUI {

class CDialogDisplayer : public CSingleton<CDialogDisplayer>
{
public:
    CDialogDisplayer();

    // Ends any current dialog and starts this one.
    void DisplayDialog(CDialogGraph* dialog);
    void ExitDialog();
    CDialogGraph* GetCurrentDialog() const { return mCurrentDialog; }

private:
    CDialogGraph* mCurrentDialog;
};

}  // namespace GUI
