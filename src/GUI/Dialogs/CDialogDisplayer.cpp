#include "GUI/Dialogs/CDialogDisplayer.h"

namespace GUI {

CDialogDisplayer::CDialogDisplayer() : mCurrentDialog(nullptr) {}

void CDialogDisplayer::DisplayDialog(CDialogGraph* dialog)
{
    ExitDialog();
    mCurrentDialog = dialog;
}

void CDialogDisplayer::ExitDialog() { mCurrentDialog = nullptr; }

}  // namespace GUI
