// The save and load screen: the window "save-screen" of the GUI root with five
// slot windows (a thumbnail and a button each), a load button and an exit
// button that goes back through the screen set that owns it. In save mode it
// lists the four player slots; in load mode the saves that exist, the autosave
// first. The menu screens own one; the widgets belong to the GUI root.
#pragma once

#include <string>
#include <vector>

namespace GUI {

class CButton;
class CScreens;
class CTextArea;
class CWindow;

class CSaveScreen
{
public:
    static const int SLOTS = 5;

    explicit CSaveScreen(CScreens* owner);

    // The whole screen, its children with it.
    void SetVisible(bool visible);
    // Fills the slot windows from the save files of the user directory and
    // hides the ones left over.
    void UpdateSlots(bool saveMode);
    void UpdateSlot(int index, const std::wstring& label, const std::string& savePath,
                    const std::string& thumbnailPath);
    // Load mode: marks the slot and makes the load button load it.
    void SelectSlot(unsigned int index);
    // Saves into, or loads, the save of that path (widened byte by byte).
    void SlotPressed(const std::wstring& path);

    bool IsSaveMode() const { return mSaveMode; }
    CWindow* GetWindow() const { return mWindow; }

private:
    CButton* SlotButton(int index) const;
    // A failed save keeps the screen up with this line; a new listing clears it.
    void ShowFailure(bool failed);

    CWindow* mWindow;
    std::vector<CWindow*> mSlots;
    std::wstring mSlotPaths[SLOTS];  // what each slot saves into or loads
    CButton* mLoadButton;
    CTextArea* mStatus;
    bool mSaveMode;
};

}  // namespace GUI
