// The options window: video mode, full screen, vertical sync, volumes, stereo,
// language and each player's control scheme. Its widgets are an editable copy
// of the options that reaches them only on save; a snapshot of part of them
// survives a visit to the key-binding screens.
#include "GUI/CMenuScreens.h"

#include "CGameOptions.h"
#include "GUI/CButton.h"
#include "GUI/CCheckBox.h"
#include "GUI/CDropList.h"
#include "GUI/CScrollBar.h"
#include "GUI/CTextArea.h"
#include "GUI/CWindow.h"
#include "GUI/Localization/CLocalizator.h"
#include "GUI/MenuLook.h"
#include "Input/CBindManager.h"
#include "Utils/CXml.h"
#include "Utils/FileUtils.h"
#include "Utils/StringUtils.h"

#include <SFML/Window/VideoMode.hpp>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <utility>
#include <vector>

namespace GUI {

namespace {

using System::Input::CBindManager;

const char* const kLabelFont = "data/GUI/argor.ttf";
// Needs its closing slash: directory names are appended to it directly.
const char* const kLocaleDir = "data/locale/";

// The caller vouches for both the name and the type: the cast is not checked, and the callers use
// the result without a null test. The names are those given in InitOptions and, for the
// key-binding windows, in kBoxes.
template <typename T>
T* Find(CGUIObject* window, const std::string& name)
{
    return static_cast<T*>(window->FindObject(name));
}

// Keeps a stored volume within the slider's range: 1.3 becomes 1 and -0.2 becomes 0.
float Clamped(float volume)
{
    return std::clamp(volume, 0.0f, 1.0f);
}

// Labels run from 19 to 49, just short of the widgets, which all start at 51.
void AddLabel(CGUIObject* window, const std::string& name, const char* key, float y)
{
    CTextArea* label = window->CreateTextArea(name);
    label->SetPosition(19, y, 30, 5);
    label->SetFont(kLabelFont, 55, GU_PERCENT);
    label->SetText(CLocalizator::GetSingleton()->GetText(key));
}

// Returns the empty list so that a call can be nested in the one that fills it, as InitOptions
// does with AddLanguages, AddVideoModes and AddSchemes.
CDropList* AddDropList(CGUIObject* window, const std::string& name, float y)
{
    const std::string& font = CLocalizator::GetSingleton()->GetFont(LFT_DIALOG);
    CDropList* list = window->CreateDropList(name);
    list->SetPosition(51, y, 20, 4);
    list->SetFont(font, 45, GU_PERCENT);
    list->SetCenter(true);
    list->SetImage("data/GUI/droplist.png", "data/GUI/droplistd.png");
    list->SetOptionFont(font, 45, GU_PERCENT);
    list->SetOptionCenter(true);
    list->SetOptionImage("data/GUI/droplist-option.png", "data/GUI/droplist-optiond.png");
    return list;
}

void AddCheckBox(CGUIObject* window, const std::string& name, float y)
{
    CCheckBox* box = window->CreateCheckBox(name);
    box->SetPosition(51, y, 3.25f, 4);
    box->SetImage("data/GUI/checkbox-true.png", "data/GUI/checkbox-false.png");
}

// Saving and storing read the slider through GetSnappedValue, not through mValue, so what they
// keep is tied to these steps.
void AddSlider(CGUIObject* window, const std::string& name, float y)
{
    CScrollBar* bar = window->CreateScrollBar(name);
    bar->SetPosition(51, y, 20, 4);
    bar->SetHandleImage("data/GUI/scrollbar-handle.png");
    bar->SetBackgroundImage("data/GUI/scrollbar.png");
    bar->mHandleSize = 0.16f;
    bar->SetSteps(100);
}

// Leaves the button without text: the callers give it different fonts and sizes.
CButton* AddButton(CGUIObject* window, const std::string& name, float x, float y, float w, float h)
{
    CButton* button = window->CreateButton(name);
    button->SetPosition(x, y, w, h);
    button->SetImage(MenuLook::kButtonUp, MenuLook::kButtonHover, MenuLook::kButtonDown);
    button->SetCenter(true);
    return button;
}

// The languages the game ships, as directory name and shown name (the locale's
// own, from its menu file; the directory name when it has none).
std::vector<std::pair<std::string, std::wstring>> ReadLanguages()
{
    std::vector<std::pair<std::string, std::wstring>> languages;
    std::error_code error;
    // The error-code forms do not throw. A missing locale directory gives an empty list, and an
    // error on the way ends the loop with what was found so far.
    for (std::filesystem::directory_iterator it(kLocaleDir, error), end; !error && it != end; it.increment(error)) {
        // Separate from the loop's own error, so an entry whose type cannot be read is skipped
        // without ending the search.
        std::error_code typeError;
        const std::string code = it->path().filename().string();
        if (!it->is_directory(typeError) || code.empty() || code[0] == '.')
            continue;
        const std::string menu = kLocaleDir + code + "/menu.xml";
        // Stays empty when there is no menu file or no root element in it; the directory name is
        // then shown instead.
        std::string name;
        // Read from memory: the menus are built before the script's output starts.
        if (std::filesystem::exists(menu, typeError)) {
            CXml xml(FileUtils::ReadFromFile(menu));
            rapidxml::xml_node<char>* root = xml.GetRootNode();
            while (root && std::string(root->name()) != "root")  // past the declaration
                root = root->next_sibling();
            if (root)
                name = xml.GetString(root, "name");
        }
        languages.emplace_back(code, StringUtils::ReinterpretFromUTF8(name.empty() ? code : name));
    }
    // Directory order is not specified. Pairs compare by their first part, so the list is ordered
    // by directory name and comes out the same at each reading.
    std::sort(languages.begin(), languages.end());
    return languages;
}


// Gives the caption the drop list shows for a language code. A code without a directory comes back
// as its own text.
std::wstring LanguageName(const std::string& code)
{
    for (const auto& language : ReadLanguages())
        if (language.first == code)
            return language.second;
    return StringUtils::ConvertToWString(code);
}

// SFML lists only full-screen modes as valid; a window must fit the desktop.
bool CanShow(const sf::VideoMode& mode, bool fullscreen)
{
    if (fullscreen)
        return mode.isValid();
    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    // A window as large as the desktop is still allowed: on a 1920 x 1080 desktop 1920 x 1080
    // passes and 2560 x 1440 does not. The colour depth plays no part here.
    return mode.width > 0 && mode.height > 0 && mode.width <= desktop.width && mode.height <= desktop.height;
}

}  // namespace

// The caption is also the key: 1280, 720 and 32 give "1280 x 720 x 32", and ChosenVideoMode finds
// the mode again by building the same text. List, selection and search must therefore all use this
// one method.
std::wstring CMenuScreens::GenVideoMode(int width, int height, int depth)
{
    return std::to_wstring(width) + L" x " + std::to_wstring(height) + L" x " + std::to_wstring(depth);
}

void CMenuScreens::AddVideoModes(CGUIObject* list) const
{
    const unsigned depth = sf::VideoMode::getDesktopMode().bitsPerPixel;
    // Offers the full-screen modes of the desktop's own colour depth in an allowed size, so each
    // size is not listed once more for every other depth.
    for (const sf::VideoMode& mode : sf::VideoMode::getFullscreenModes())
        if (mode.bitsPerPixel == depth && CGameOptions::IsWindowSizeAllowed(mode.width, mode.height))
            static_cast<CDropList*>(list)->AddOption(GenVideoMode(static_cast<int>(mode.width),
                                                                  static_cast<int>(mode.height),
                                                                  static_cast<int>(mode.bitsPerPixel)));
}

// Adds the schemes in the order of their indexes and hangs a description on each option. The list
// must be empty at the start, as the options are found again by index.
void CMenuScreens::AddSchemes(CGUIObject* list, int player) const
{
    CDropList* schemes = static_cast<CDropList*>(list);
    const unsigned p = static_cast<unsigned>(player);
    for (unsigned long j = 0; j < CBindManager::GetBindManagersCount(p); ++j) {
        CBindManager* scheme = CBindManager::GetBindManagerAt(j, p);
        schemes->AddOption(scheme->GetName());
        // The option's widget is looked up as the list's name plus its index: scheme 2 in
        // "controls0" is "controls02".
        const std::string name = schemes->GetName() + std::to_string(j);
        CGUIObject* option = list->FindObject(name);
        // An option not found under that name, or found as another kind of widget, stays in the
        // list without a hint.
        if (!option || option->GetType() != GT_BUTTON)
            continue;
        const std::wstring text = scheme->GetControlsMenuDescription() + L"\n" + scheme->GetControlsDescription();
        MenuLook::ReplaceHint(option, MenuLook::MakeHint(name + "_tooltip", text, -400.0f));
    }
}

// Only the shown name goes into the list; SaveLanguage works back from it to the directory name.
void CMenuScreens::AddLanguages(CGUIObject* list) const
{
    for (const auto& language : ReadLanguages())
        static_cast<CDropList*>(list)->AddOption(language.second);
}

// Builds the window once, fills it from the current options and takes the first snapshot.
void CMenuScreens::InitOptions()
{
    if (mOptions)
        return;
    CLocalizator* locale = CLocalizator::GetSingleton();
    CWindow* w = MenuLook::MakeMenuWindow("options", MenuLook::kOptionsBackground);
    AddLabel(w, "language-txt", "OPT_LANGUAGE", 7);
    AddLanguages(AddDropList(w, "language", 7));
    AddLabel(w, "resolution-txt", "OPT_RESOLUTION", 15);
    AddVideoModes(AddDropList(w, "resolution", 15));
    AddLabel(w, "fullscreen-txt", "OPT_FULLSCREEN", 23);
    AddCheckBox(w, "fullscreen", 23);
    AddLabel(w, "vsync-txt", "OPT_VSYNC", 31);
    AddCheckBox(w, "vsync", 31);
    AddLabel(w, "sound-txt", "OPT_SOUND_LEVEL", 41);
    AddSlider(w, "sound-volume", 41);
    AddLabel(w, "music-txt", "OPT_MUSIC_LEVEL", 49);
    AddSlider(w, "music-volume", 50);
    AddLabel(w, "3d-sound-txt", "OPT_3D_SOUND", 57);
    AddCheckBox(w, "3d-sound", 57);
    for (int p = 0; p < 2; ++p) {
        const float y = p == 0 ? 64.0f : 71.0f;
        // The number at the end of the names ties a player's widgets together; PickedScheme and
        // the loops below find the list by it.
        const std::string n = std::to_string(p);
        AddLabel(w, "controls-txt" + n, p == 0 ? "OPT_CONTROLS1" : "OPT_CONTROLS2", y);
        AddSchemes(AddDropList(w, "controls" + n, y), p);
        CButton* define = AddButton(w, "binding-btn" + n, 75, y, 10, 4);
        define->SetText(locale->Get("OPT_DEFINE"), locale->GetFont(LFT_DIALOG));
        define->mOnClickString = fastdelegate::MakeDelegate(this, &CMenuScreens::ShowBindingOptions);
        // This string is passed on as the name of the screen to show, and ends in the player's
        // number.
        define->mClickString = L"binding-options" + std::to_wstring(p);
    }
    CButton* save = AddButton(w, "save-options-button", 19, 80, 30, 6);
    save->SetFont(locale->GetFont(LFT_MENU), 38, GU_PERCENT);
    save->SetText(locale->GetText("OPT_SAVE"));
    save->mOnClick = fastdelegate::MakeDelegate(this, &CMenuScreens::SaveOptions);
    CButton* cancel = AddButton(w, "exit-options-button", 51, 80, 30, 6);
    cancel->SetFont(locale->GetFont(LFT_MENU), 38, GU_PERCENT);
    cancel->SetText(locale->GetText("OPT_CANCEL"));
    cancel->mOnClick = fastdelegate::MakeDelegate(this, &CMenuScreens::CancelOptions);
    // Set before the two calls below, which return at once while it is null. StoreOptions then
    // also builds the key-binding windows, through StoreBindingBoxes.
    mOptions = w;
    UpdateOptions();
    StoreOptions();
}

// Copies the options into the widgets, so edits not yet saved are lost. CancelOptions relies on
// that.
void CMenuScreens::UpdateOptions()
{
    if (!mOptions)
        return;
    const CGameOptions* options = CGameOptions::GetSingleton();
    Find<CDropList>(mOptions, "resolution")->SetSelectedOption(GenVideoMode(options->mWidth, options->mHeight, options->mBpp));
    Find<CDropList>(mOptions, "language")->SetSelectedOption(LanguageName(options->mLang));
    Find<CCheckBox>(mOptions, "fullscreen")->mChecked = options->mFullscreen;
    Find<CCheckBox>(mOptions, "vsync")->mChecked = options->mVsync;
    Find<CCheckBox>(mOptions, "3d-sound")->mChecked = options->mStereo;
    Find<CScrollBar>(mOptions, "sound-volume")->mValue = Clamped(options->mSoundVolume);
    Find<CScrollBar>(mOptions, "music-volume")->mValue = Clamped(options->mMusicVolume);
    for (unsigned p = 0; p < 2; ++p) {
        // A player without an active scheme gets an empty selection text.
        CBindManager* actual = CBindManager::GetActualBindManager(p);
        Find<CDropList>(mOptions, "controls" + std::to_string(p))
            ->SetSelectedOption(actual ? actual->GetName() : std::wstring());
    }
}

// Takes the snapshot that RestoreOptions puts back. Language and resolution are not part of it: a
// visit to the key-binding screens leaves their widgets as they are.
void CMenuScreens::StoreOptions()
{
    if (!mOptions)
        return;
    mStoredFullscreen = Find<CCheckBox>(mOptions, "fullscreen")->mChecked;
    mStoredVSync = Find<CCheckBox>(mOptions, "vsync")->mChecked;
    mStored3DSound = Find<CCheckBox>(mOptions, "3d-sound")->mChecked;
    mStoredSoundVolume = Find<CScrollBar>(mOptions, "sound-volume")->GetSnappedValue();
    mStoredMusicVolume = Find<CScrollBar>(mOptions, "music-volume")->GetSnappedValue();
    // The names go first: StoreBindingBoxes looks each player's scheme up by mStoredControls.
    for (int p = 0; p < 2; ++p)
        mStoredControls[p] = Find<CDropList>(mOptions, "controls" + std::to_string(p))->GetSelectedOption();
    for (int p = 0; p < 2; ++p)
        StoreBindingBoxes(p);
}

// The key-binding screen's boxes start from the scheme picked here.
void CMenuScreens::StoreBindingBoxes(int player)
{
    // One call builds the windows of both players, so the second player finds his ready.
    if (!mBindingOptions[player])
        InitBindingOptions();
    const unsigned p = static_cast<unsigned>(player);
    const CBindManager* scheme = CBindManager::GetBindManager(mStoredControls[player], p);
    // Without a scheme of that name the boxes keep the state they had.
    if (!scheme)
        return;
    CGUIObject* w = mBindingOptions[player];
    Find<CCheckBox>(w, "absolute")->mChecked = scheme->GetIsAbsolute();
    Find<CCheckBox>(w, "mouse-look")->mChecked = scheme->GetMouseLook();
    Find<CCheckBox>(w, "mouse-cast")->mChecked = scheme->GetMouseCaster() != nullptr;
    Find<CCheckBox>(w, "pnc-movement")->mChecked = scheme->GetPointNClickMove();
    // Separate sequences are not asked of the scheme but read from the options' flags. That list
    // is matched to the schemes by index: the scheme at j owns flags[j]. If it is shorter than the
    // list of schemes, the box stays as it was.
    const std::vector<CGameOptions::controlScheme>& flags = CGameOptions::GetSingleton()->GetControlSchemes(player);
    for (unsigned long j = 0; j < CBindManager::GetBindManagersCount(p); ++j)
        if (CBindManager::GetBindManagerAt(j, p)->GetName() == mStoredControls[player] && j < flags.size())
            Find<CCheckBox>(w, "separate-seq")->mChecked = (flags[j].flags & 0x8) != 0;
}

// Puts the snapshot back into the widgets. UpdateBindingOptions calls it before it asks which
// scheme is picked, and the options themselves are not touched.
void CMenuScreens::RestoreOptions()
{
    if (!mOptions)
        return;
    Find<CCheckBox>(mOptions, "fullscreen")->mChecked = mStoredFullscreen;
    Find<CCheckBox>(mOptions, "vsync")->mChecked = mStoredVSync;
    Find<CCheckBox>(mOptions, "3d-sound")->mChecked = mStored3DSound;
    Find<CScrollBar>(mOptions, "sound-volume")->mValue = Clamped(mStoredSoundVolume);
    Find<CScrollBar>(mOptions, "music-volume")->mValue = Clamped(mStoredMusicVolume);
    for (int p = 0; p < 2; ++p)
        Find<CDropList>(mOptions, "controls" + std::to_string(p))->SetSelectedOption(mStoredControls[p]);
}

// Drops the edits by filling the widgets from the options again, then goes back one screen. The
// mark for the way in from the control-scheme menu is cleared, so it cannot affect a later save.
void CMenuScreens::CancelOptions()
{
    UpdateOptions();
    enteredOptionsFromChooseControlsScheme = false;
    ShowPrevious();
}

// Only a listed mode the display can show in the chosen window kind: one it
// cannot show would be written to the options and open the next start in it.
bool CMenuScreens::ChosenVideoMode(int& width, int& height, int& depth) const
{
    // The three results are written only on success. With an unknown caption, or a mode refused
    // for the chosen window kind, the caller's values stand, and SaveOptions hands in the current
    // mode for that purpose.
    const std::wstring caption = Find<CDropList>(mOptions, "resolution")->GetSelectedOption();
    const bool fullscreen = Find<CCheckBox>(mOptions, "fullscreen")->mChecked;
    for (const sf::VideoMode& mode : sf::VideoMode::getFullscreenModes()) {
        const int w = static_cast<int>(mode.width), h = static_cast<int>(mode.height);
        const int d = static_cast<int>(mode.bitsPerPixel);
        if (GenVideoMode(w, h, d) != caption)
            continue;
        if (!CanShow(mode, fullscreen)) {
            fprintf(stderr, "WARNING: the display cannot show %dx%dx%d %s; the video mode stays\n", w, h, d,
                    fullscreen ? "in full screen" : "in a window");
            return false;
        }
        width = w;
        height = h;
        depth = d;
        return true;
    }
    return false;
}

// Finds the directory name that belongs to the shown name. With no match the language stays; if
// two locales show the same name, the later one in the sorted list counts.
void CMenuScreens::SaveLanguage()
{
    const std::wstring caption = Find<CDropList>(mOptions, "language")->GetSelectedOption();
    for (const auto& language : ReadLanguages())
        if (language.second == caption)
            CGameOptions::GetSingleton()->mLang = language.first;
}

// Carries the widgets over into the options, applies what needs a new window, writes the options
// out and leaves the screen. Until here the edits live only in the widgets.
void CMenuScreens::SaveOptions()
{
    if (!mOptions)
        return;
    CGameOptions* options = CGameOptions::GetSingleton();
    options->SetMusicVolume(Find<CScrollBar>(mOptions, "music-volume")->GetSnappedValue());
    options->SetSoundVolume(Find<CScrollBar>(mOptions, "sound-volume")->GetSnappedValue());
    options->mStereo = Find<CCheckBox>(mOptions, "3d-sound")->mChecked;
    for (int p = 0; p < 2; ++p) {
        // By the whole name: a Polish scheme name narrowed to its low bytes matches nothing.
        const std::wstring name = Find<CDropList>(mOptions, "controls" + std::to_string(p))->GetSelectedOption();
        // Without a joystick a joystick scheme is refused and the current one stays.
        if (name != options->mControlsWideName[p] && !RefuseJoystickScheme(name, p))
            options->SetControls(name, p);
    }
    // Starts from the current mode, which is why the result of ChosenVideoMode can be ignored: on
    // failure these values are unchanged and cause no rebuild.
    int width = options->mWidth, height = options->mHeight, depth = options->mBpp;
    ChosenVideoMode(width, height, depth);
    const bool fullscreen = Find<CCheckBox>(mOptions, "fullscreen")->mChecked;
    // Has to be worked out before the assignments below, or new and old would always be equal. A
    // change of volume or vertical sync alone leaves the window as it is.
    const bool rebuild = width != options->mWidth || height != options->mHeight || depth != options->mBpp ||
                         fullscreen != options->mFullscreen;
    options->mWidth = width;
    options->mHeight = height;
    options->mBpp = depth;
    options->mFullscreen = fullscreen;
    options->SetVSync(Find<CCheckBox>(mOptions, "vsync")->mChecked);
    SaveLanguage();
    // The window first: the mode it really opened in is the one kept.
    if (rebuild)
        options->UpdateWindow();
    options->SaveOptions();
    // Renews the snapshot, so a later RestoreOptions does not bring back the values from before
    // the save.
    StoreOptions();
    ShowPrevious();
    if (enteredOptionsFromChooseControlsScheme) {
        // Cleared before the second step back, so one visit from the control-scheme menu causes
        // just one extra step.
        enteredOptionsFromChooseControlsScheme = false;
        ShowPrevious();
    }
}

}  // namespace GUI
