/*
 * Builds the editor's side window and keeps the editor's mode in step with its drop list. A null
 * mWindow means nothing is built yet: Show then runs Init, while Hide and Update do nothing. Init
 * registers this object with the editor, narrows the workspace and adds the list, the palettes and
 * the hint from top to bottom. After that Update compares the list's choice with mLastChoice to
 * tell a new pick from an old one.
 */
#include "GUI/Editor/CEditorScreens.h"

#include "Editor/CEditor.h"
#include "GUI/CDropList.h"
#include "GUI/CMultipanel.h"
#include "GUI/CRoot.h"
#include "GUI/CTextArea.h"
#include "GUI/CWindow.h"
#include "GUI/Editor/CEditorResourcePanel.h"
#include "GUI/Localization/CLocalizator.h"

#include <SFML/Graphics/Color.hpp>
#include <string>

namespace GUI {

namespace {

// The list's options in order, by locale key; an option's place says its mode.
const char* const kModeKeys[] = {"EDITOR_MODE_BUILD", "EDITOR_MODE_ERASE_DOODAHS", "EDITOR_MODE_ERASE_OBJECTS"};
const char* const kHintKeys[] = {"EDITOR_HINT_HELP", "EDITOR_HINT_ROTATE", "EDITOR_HINT_SCALE",
                                 "EDITOR_HINT_LAYER"};
const float kListFontPercent = 45.0f;
// Small enough that the four lines fit under the palettes of an 800 x 600 window.
const float kHintFontPixels = 10.0f;

// Must match the order of kModeKeys. Every value other than 0 and 1, a negative one included,
// means erasing objects.
CEditor::editorMode ModeOfChoice(long long choice)
{
    if (choice == 0)
        return CEditor::PLACEMENT_MODE;
    if (choice == 1)
        return CEditor::DOODAHS_ERASING_MODE;
    return CEditor::PHYSICALS_ERASING_MODE;
}

}  // namespace

CEditorScreens::CEditorScreens() : mWindow(nullptr), mModeList(nullptr), mLastChoice(-1) {}

void CEditorScreens::Show()
{
    if (!mWindow)
        Init();
    mWindow->SetVisible(true, true);
}

void CEditorScreens::Hide()
{
    if (mWindow)
        mWindow->SetVisible(false, true);
}

void CEditorScreens::Init()
{
    if (mWindow)
        return;
    CEditor* editor = CEditor::GetSingleton();
    editor->SetEditorScreens(this);
    // The workspace takes the left 80 percent and the window below starts at 80; change both
    // together.
    editor->SetEditorWorkspace(0, 0, 80, 100);
    CWindow* window = CRoot::GetSingleton()->CreateWindow("editor-window");
    window->SetBackgroundImage("data/GUI/editor-bckg.png");
    window->SetPosition(80, 0, 20, 100);
    // Set before the build steps, which create their widgets through mWindow.
    mWindow = window;
    BuildModeList();
    BuildPalettes();
    BuildHint();
}

void CEditorScreens::BuildModeList()
{
    const std::string& font = CLocalizator::GetSingleton()->GetFont(LFT_DIALOG);
    mModeList = mWindow->CreateDropList("editor-mode");
    mModeList->SetFont(font, kListFontPercent, GU_PERCENT);
    mModeList->SetImage("data/GUI/droplist.png", "data/GUI/droplistd.png");
    mModeList->SetOptionFont(font, kListFontPercent, GU_PERCENT);
    mModeList->SetOptionImage("data/GUI/droplist-option.png", "data/GUI/droplist-optiond.png");
    mModeList->SetOptionCenter(true);
    mModeList->SetPosition(10, 1, 80, 4);
    mModeList->SetCenter(true);
    for (const char* key : kModeKeys)
        mModeList->AddOption(CLocalizator::GetSingleton()->GetText(key));
    // The option is selected by its text, so this must be the same localised string that was added
    // first.
    mModeList->SetSelectedOption(CLocalizator::GetSingleton()->GetText(kModeKeys[0]));
}

void CEditorScreens::BuildPalettes()
{
    CEditor* editor = CEditor::GetSingleton();
    // The order pairs each set with its page and switcher image: page 0 shows the tiles under
    // editor-switcher-1.png.
    CEditorResourceSet* const sets[] = {editor->GetTileSet(), editor->GetDoodahSet(), editor->GetPhysicalSet()};
    CMultipanel* pages = mWindow->CreateMultipanel("panel", 3);
    pages->SetPosition(0, 6, 100, 86);
    pages->SetSwitchersToPanelRatio(10);
    for (unsigned page = 0; page < 3; ++page) {
        pages->SetSwitcherImage(page, "data/GUI/editor-switcher-" + std::to_string(page + 1) + ".png");
        auto* palette = pages->GetWindow(page)->Create<CEditorResourcePanel>("pnl", false, 0);
        palette->SetPosition(0, 0, 100, 100);
        palette->Load(sets[page]);
    }
}

void CEditorScreens::BuildHint()
{
    std::wstring text;
    // The line break goes before each text except the first, so none trails at the end.
    for (const char* key : kHintKeys)
        text += (text.empty() ? L"" : L"\n") + CLocalizator::GetSingleton()->GetText(key);
    CTextArea* hint = mWindow->CreateTextArea("hint");
    hint->SetText(text);
    hint->SetFont(CLocalizator::GetSingleton()->GetFont(LFT_DIALOG), kHintFontPixels, GU_PIXELS);
    hint->SetColor(sf::Color::Black);
    // Starts where the pages end, at 6 + 86 = 92 percent. In a window 600 pixels high, 8 percent
    // is 48 pixels, or 12 for each of the four lines.
    hint->SetPosition(5, 92, 90, 8);
}

void CEditorScreens::Update()
{
    if (!mWindow)
        return;
    const long long choice = mModeList->GetSelectedIndex();
    const bool changed = choice != mLastChoice;
    // Stored before the early return below, so one pick counts as a change in one step only.
    mLastChoice = choice;
    CEditor* editor = CEditor::GetSingleton();
    // With the list resting on option 0, modifying mode lasts step after step; picking option 1
    // differs from mLastChoice and switches to erasing doodahs. Any other mode that disagrees with
    // the list is set back to the list's even without a new pick.
    if (!changed && editor->GetMode() == CEditor::MODIFYING_MODE)
        return;
    const CEditor::editorMode mode = ModeOfChoice(choice);
    if (editor->GetMode() != mode)
        editor->SetMode(mode, false);
}

}  // namespace GUI
