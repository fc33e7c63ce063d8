// The key-binding windows of players 0 and 1: five boxes that set the control
// mode, and a row of a label and a key reader for every action the mode uses.
// Saving writes the mode and the keys into the player's own scheme.
#include "GUI/CMenuScreens.h"

#include "CGameOptions.h"
#include "GUI/CButton.h"
#include "GUI/CCheckBox.h"
#include "GUI/CDropList.h"
#include "GUI/CKeyReader.h"
#include "GUI/CTextArea.h"
#include "GUI/CWindow.h"
#include "GUI/Localization/CLocalizator.h"
#include "GUI/MenuLook.h"
#include "Input/CBindManager.h"
#include "Input/CMouseCaster.h"
#include "Utils/KeyStrings.h"
#include "Utils/StringUtils.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

namespace GUI {

namespace {

using System::Input::CBindManager;

// The control-mode bits of the action table's masks.
enum
{
    // UpdateBindingOptions shows an action when its modeMask shares at least one bit with the mode
    // from BindingMode, so a mask lists alternatives: 3 gives a row in relative and in absolute
    // mode. These bits are not the flags SaveBindingOptions stores: 8 is mouse casting here, but
    // separate sequences there.
    MODE_RELATIVE = 1,
    MODE_ABSOLUTE = 2,
    MODE_ALWAYS = 4,
    MODE_MOUSE_CAST = 8,
    MODE_TURNING = 16,
    MODE_ABILITY_KEYS = 32,
    MODE_SEPARATE = 64,
    MODE_POINT_N_CLICK = 128
};

// The name finds the box again in its window, names its text with "-txt" added and goes into its
// hint's name. StoreBindingBoxes, BindingMode and SaveBindingOptions spell the same names out, so
// a changed one has to change there too.
struct SBox
{
    const char* name;
    const char* label;
    const char* tooltip;
    float x;
};

const SBox kBoxes[] = {
    {"absolute", "CTRL_BIND_ABS", "CTRL_BIND_ABS_TOOLTIP", 10},
    {"mouse-look", "CTRL_BIND_MOUSE_LOOK", "CTRL_BIND_MOUSE_LOOK_TOOLTIP", 26},
    {"mouse-cast", "CTRL_BIND_MOUSECAST", "CTRL_BIND_MOUSECAST_TOOLTIP", 42},
    {"separate-seq", "CTRL_BIND_SEPARATE_SEQUENCES", "CTRL_BIND_SEPARATE_SEQ_TOOLTIP", 58},
    {"pnc-movement", "CTRL_BIND_POINTNCLICK_MOVEMENT", "CTRL_BIND_POINTNCLICK_MOVEMENT_TOOLTIP", 75},
};

// Tells the keys that come from a reader on the screen from those SaveBindingOptions must copy out
// of the picked scheme.
bool HasRow(const std::vector<CMenuScreens::keyBinding>& rows, const std::string& action)
{
    return std::any_of(rows.begin(), rows.end(), [&](const auto& row) { return row.action == action; });
}

// The name must be that of a check box in this window: the result of the search is cast and read
// without a test.
bool Checked(CGUIObject* window, const char* name)
{
    return static_cast<CCheckBox*>(window->FindObject(name))->mChecked;
}

// Both buttons sit at 80, which bounds the rows above them: two to a line, from 25 down in steps
// of 5, each 4 high. 22 rows end at 79.
void AddBindingButton(CGUIObject* window, const std::string& name, const char* key, float x)
{
    CLocalizator* locale = CLocalizator::GetSingleton();
    CButton* button = window->CreateButton(name);
    button->SetPosition(x, 80, 30, 6);
    button->SetImage(MenuLook::kButtonUp, MenuLook::kButtonHover, MenuLook::kButtonDown);
    button->SetCenter(true);
    button->SetText(locale->Get(key), locale->GetFont(LFT_MENU));
}

}  // namespace

// Builds both players' windows in one call and passes over one that exists, so StoreBindingBoxes
// can call it whenever a window is missing. The rows are not made here but by
// UpdateBindingOptions, since they depend on the boxes.
void CMenuScreens::InitBindingOptions()
{
    CLocalizator* locale = CLocalizator::GetSingleton();
    for (int p = 0; p < 2; ++p) {
        if (mBindingOptions[p])
            continue;
        const std::string n = std::to_string(p);
        CWindow* w = MenuLook::MakeMenuWindow("binding-options" + n, MenuLook::kOptionsBackground);
        AddBindingButton(w, "save-options-button", "OPT_SAVE", 19);
        CButton* save = MenuLook::FindButton(w, "save-options-button");
        save->mOnClickString = fastdelegate::MakeDelegate(this, &CMenuScreens::SaveBindingOptions);
        // Both windows share one handler; the player reaches it as the text "0" or "1", which
        // SaveBindingOptions parses back.
        save->mClickString = std::to_wstring(p);
        AddBindingButton(w, "exit-options-button", "OPT_CANCEL", 51);
        // Cancel writes nothing. The next ShowBindingOptions fills the boxes from the picked
        // scheme again.
        MenuLook::FindButton(w, "exit-options-button")->mOnClick =
            fastdelegate::MakeDelegate(static_cast<CScreens*>(this), &CScreens::ShowPrevious);
        for (const SBox& box : kBoxes) {
            CCheckBox* check = w->CreateCheckBox(box.name);
            check->SetPosition(box.x, 13, 4, 5);
            check->SetImage("data/GUI/checkbox-true.png", "data/GUI/checkbox-false.png");
            // The release comes after the press toggled the box: the rows follow its new state.
            check->SetCallback(ME_LEFT_RELEASED,
                               CGUIObject::UIntCallback([this](unsigned player) {
                                   UpdateBindingOptions(static_cast<int>(player));
                               }),
                               static_cast<unsigned>(p));
            CTextArea* label = w->CreateTextArea(std::string(box.name) + "-txt");
            // The text spans x + 5 to x + 16, which is where the next box starts: the first runs
            // from 15 to 26, and the second box stands at 26.
            label->SetPosition(box.x + 5, 14, 11, 8);
            label->SetFont(locale->GetFont(LFT_DIALOG), 14, GU_PIXELS);
            label->SetText(locale->GetText(box.label));
            // The player's number keeps the hints of the two windows apart, as in
            // "binding0-absolute_tooltip" and "binding1-absolute_tooltip".
            MenuLook::ReplaceHint(check, MenuLook::MakeHint("binding" + n + "-" + box.name + "_tooltip",
                                                            locale->GetText(box.tooltip), 0.0f));
        }
        mBindingOptions[p] = w;
    }
}

void CMenuScreens::ShowBindingOptions(const std::wstring& screen)
{
    // The snapshot comes before the switch of screens: UpdateBindingOptions restores the options
    // window from it, and taking it also sets this window's boxes to the scheme picked in the drop
    // list.
    StoreOptions();
    Show(screen);
}

// Turns the five boxes into the mask that selects the rows. With no box ticked it is 4 + 32 + 1 +
// 16 = 53; with mouse casting and mouse look it is 4 + 8 + 1 = 13. Where boxes contradict each
// other the order of the tests decides: mouse casting beats separate sequences, and absolute beats
// point and click.
int CMenuScreens::BindingMode(int player) const
{
    CGUIObject* w = mBindingOptions[player];
    int mode = MODE_ALWAYS;
    if (Checked(w, "mouse-cast"))
        mode |= MODE_MOUSE_CAST;
    else
        mode |= Checked(w, "separate-seq") ? MODE_SEPARATE : MODE_ABILITY_KEYS;
    if (Checked(w, "absolute")) {
        mode |= MODE_ABSOLUTE;
    } else if (Checked(w, "pnc-movement")) {
        // Point and click takes the ability-key bit away again but leaves the separate-sequences
        // bit: alone it gives 4 + 128 = 132, with separate sequences 4 + 64 + 128 = 196.
        mode = (mode | MODE_POINT_N_CLICK) & ~MODE_ABILITY_KEYS;
    } else {
        mode |= MODE_RELATIVE;
        // Turning counts only in relative mode and only while the mouse does not steer the look;
        // in the other two modes the mouse-look box has no effect on the rows.
        if (!Checked(w, "mouse-look"))
            mode |= MODE_TURNING;
    }
    return mode;
}

void CMenuScreens::PushHistory(const std::wstring& screen)
{
    mHistory.push(screen);
}

void CMenuScreens::PopHistory()
{
    // The entry may be gone already when the key is set, and popping an empty stack is undefined.
    if (!mHistory.empty())
        mHistory.pop();
}

// The scheme selected in the options window, which need not be the active one. Null when that
// window or its list does not exist, or when the lookup finds none; both callers test for it.
const CBindManager* CMenuScreens::PickedScheme(int player) const
{
    CGUIObject* list = mOptions ? mOptions->FindObject("controls" + std::to_string(player)) : nullptr;
    return list ? CBindManager::GetBindManager(static_cast<CDropList*>(list)->GetSelectedOption(),
                                               static_cast<unsigned>(player))
                : nullptr;
}

// Rebuilds the player's rows from nothing: it saves the keys on the screen, removes the old
// widgets, works out the mode from the boxes and adds a row for each action that fits. A key
// changed on the screen but not saved is lost once its action drops out for one rebuild; after
// that the scheme's key shows again.
void CMenuScreens::UpdateBindingOptions(int player)
{
    // Goes first because PickedScheme below reads the drop list that this sets back to the
    // snapshot.
    RestoreOptions();
    if (player < 0 || player > 1 || !mBindingOptions[player])
        return;
    CGUIObject* w = mBindingOptions[player];
    // The keys on the screen win over the scheme's for the actions that keep a row.
    std::map<std::string, int> shown;
    for (const keyBinding& row : mKeyBindings[player]) {
        shown[row.action] = row.reader->GetKey();
        row.label->Remove();
        row.reader->Remove();
    }
    // Emptied before the return for a missing scheme, so that no row is left pointing at removed
    // widgets.
    mKeyBindings[player].clear();

    const int mode = BindingMode(player);
    const CBindManager* scheme = PickedScheme(player);
    if (!scheme)
        return;

    const std::string& font = CLocalizator::GetSingleton()->GetFont(LFT_DIALOG);
    const std::wstring screen = L"binding-options" + std::to_wstring(player);
    int n = 0;
    for (const CBindManager::SAvailableAction& action : CBindManager::availableActions) {
        if ((action.modeMask & mode) == 0)
            continue;
        // n counts the rows shown, not the table's entries, so skipped actions leave no gaps. For
        // n = 3 the column is 40 and y is 5 * (1 + 5) = 30: the label stands at 50 and the reader
        // at 75.
        const float column = 40.0f * static_cast<float>(n % 2);
        const float y = 5.0f * static_cast<float>(n / 2 + 5);
        // Labels and readers have the same names in every row, so they are reached through the
        // pointers in mKeyBindings and not by name.
        CTextArea* label = w->CreateTextArea("binding-txt");
        label->SetFont(font, 55, GU_PERCENT);
        label->SetText(KeyStrings::GetBindDesc(action.name));
        label->SetPosition(10 + column, y, 25, 4);
        label->UpdateText();

        CKeyReader* reader = w->CreateKeyReader("key-reader");
        reader->SetFont(font, 55, GU_PERCENT);
        reader->SetImage(MenuLook::kButtonUp, MenuLook::kButtonHover, MenuLook::kButtonDown);
        auto before = shown.find(action.name);
        reader->SetKey(before != shown.end() ? before->second : scheme->GetKey(action.name));
        reader->SetCenter(true);
        reader->SetPosition(35 + column, y, 10, 4);
        reader->UpdateSprites(0.0f);
        // A capture is a screen of its own on the history, so Escape during it
        // comes back to this screen instead of leaving it.
        reader->mOnClickString = fastdelegate::MakeDelegate(this, &CMenuScreens::PushHistory);
        reader->mClickString = screen;
        reader->mOnKeySet = fastdelegate::MakeDelegate(this, &CMenuScreens::PopHistory);
        mKeyBindings[player].push_back({action.name, label, reader});
        ++n;
    }
}

// Makes the player's own scheme the active one and writes the boxes and keys into it, whichever
// scheme was picked. A bad player number or a missing window saves nothing, but the screen is left
// all the same.
void CMenuScreens::SaveBindingOptions(const std::wstring& playerText)
{
    const int p = StringUtils::Parse<int>(playerText);
    if (p >= 0 && p < 2 && mBindingOptions[p]) {
        CGUIObject* w = mBindingOptions[p];
        const unsigned player = static_cast<unsigned>(p);
        const std::wstring name = CLocalizator::GetSingleton()->GetText("CTRL_SET_USER");
        const CBindManager* picked = PickedScheme(p);
        CBindManager::SetActualBindManager(name, player);
        // The snapshot now names the own scheme, so the next RestoreOptions selects that one in
        // the drop list instead of the scheme picked before.
        mStoredControls[p] = name;
        CBindManager* own = CBindManager::GetBindManager(name, player);
        if (!own) {
            fprintf(stderr, "ERROR: bind manger not found: %s (CMenuScreens::SaveBindingOptions)\n",
                    StringUtils::ConvertToString(name).c_str());
        } else {
            // Cleared first, so that an unticked box really ends mouse casting: StoreBindingBoxes
            // takes a caster that is not null as a ticked box.
            own->SetMouseCaster(nullptr);
            if (Checked(w, "mouse-cast")) {
                auto* caster = new CMouseCaster();
                std::vector<std::wstring> labels{L"Q", L"W", L"E", L"R"};
                caster->Initialize(labels, 80.0f);
                caster->SetKeyImage(MenuLook::kButtonUp, MenuLook::kButtonHover);
                caster->SetKeyFont("data/GUI/verdana.ttf", 16.0f, GU_PIXELS);
                caster->SetKeyColor(sf::Color::White);
                caster->SetKeySize(sf::Vector2<float>(60.0f, 60.0f), GU_PIXELS);
                own->SetMouseCaster(caster);
            }
            own->SetIsAbsolute(Checked(w, "absolute"));
            own->SetMouseLook(Checked(w, "mouse-look"));
            own->SetPointNClickMove(Checked(w, "pnc-movement"));
            // The same five choices again, in the form the options keep. StoreBindingBoxes reads
            // the 0x8 bit back for the separate-sequences box, so both places must use the same
            // value.
            const int flags = (Checked(w, "absolute") ? CGameOptions::FLAG_ABSOLUTE : 0) |
                              (Checked(w, "mouse-look") ? CGameOptions::FLAG_MOUSE_LOOK : 0) |
                              (Checked(w, "mouse-cast") ? CGameOptions::FLAG_MOUSE_CASTER : 0) |
                              (Checked(w, "separate-seq") ? 0x8 : 0) |
                              (Checked(w, "pnc-movement") ? CGameOptions::FLAG_POINT_N_CLICK : 0);
            CGameOptions* options = CGameOptions::GetSingleton();
            options->SetUserControlsFlags(p, flags);
            // The actions the mode shows no row for keep the picked scheme's
            // keys: saving the mouse scheme unchanged must leave the mouse casting.
            if (picked && picked != own)
                for (const auto& [action, slot] : picked->GetBinds())
                    if (!HasRow(mKeyBindings[p], action))
                        options->SetKeyBinding(name, action, slot, p, -2.0f, false);
            // By the whole name, so a Polish own scheme is found again.
            for (const keyBinding& row : mKeyBindings[p])
                options->SetKeyBinding(name, row.action, row.reader->GetKey(), p, -2.0f, false);
        }
    }
    ShowPrevious();
}

}  // namespace GUI
