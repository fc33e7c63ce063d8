// The map editor's window in the right fifth of the game window: the mode
// list, three palettes on switchable pages (tiles, doodahs, objects) and a key
// hint. Built on its first showing; every editor step it hands the list's
// choice to the editor. A member of the in-game screens; the widgets belong
// to the GUI tree.
#pragma once

namespace GUI {

class CDropList;
class CWindow;

class CEditorScreens
{
public:
    CEditorScreens();

    // Builds the window when it does not exist yet and shows it with its children.
    void Show();
    void Hide();
    // The editor must have its palettes by then.
    void Init();
    // A new choice in the list sets the editor's mode; other than that the
    // editor follows the list, except in the modifying mode the M key chose.
    void Update();

    CWindow* GetWindow() const { return mWindow; }
    CDropList* GetModeList() const { return mModeList; }

private:
    void BuildModeList();
    void BuildPalettes();
    void BuildHint();

    CWindow* mWindow;
    CDropList* mModeList;
    long long mLastChoice;  // the list's option last handed over, -1 before the first
};

}  // namespace GUI
