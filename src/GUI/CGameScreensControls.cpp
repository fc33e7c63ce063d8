// The controls listing of each player: a sheet of paper with the help
// paragraph, his scheme's description and two columns that pair the abilities
// of his slots and his key-sequence abilities with the keys that fire them.
#include "GUI/CGameScreens.h"

#include "CGameOptions.h"
#include "GUI/CButton.h"
#include "GUI/CImageBox.h"
#include "GUI/CRoot.h"
#include "GUI/CScrollBar.h"
#include "GUI/CScrollPanel.h"
#include "GUI/CTextArea.h"
#include "GUI/CWindow.h"
#include "GUI/Localization/CLocalizator.h"
#include "Input/CBindManager.h"
#include "Logic/Abilities/CAbility.h"
#include "Logic/Abilities/CAbilityPerformer.h"
#include "Logic/CPlayer.h"
#include "Logic/CPlayerManager.h"
#include "Utils/KeyStrings.h"
#include "Utils/StringUtils.h"

namespace GUI {

namespace {

const unsigned int kControlsLayer = 16;
const unsigned int kControlsCloseLayer = 14;
const sf::Color kInk(0, 0, 0);
const float kPortraitSize = 120.0f;
// The portrait and a margin between it and the words.
const float kPortraitRoom = kPortraitSize + 10.0f;

System::Input::CBindManager* SchemeOf(unsigned player)
{
    return System::Input::CBindManager::GetActualBindManager(player);
}

// The name of the key bound to the action; empty when the scheme binds none.
std::wstring KeyOf(const System::Input::CBindManager* scheme, const std::string& action)
{
    if (!scheme)
        return std::wstring();
    const auto bind = scheme->GetBinds().find(action);
    if (bind == scheme->GetBinds().end())
        return std::wstring();
    return StringUtils::ConvertToWString(KeyStrings::KeyToString(bind->second));
}

// For the help paragraph: an action that the scheme leaves unbound (or a
// player without a scheme) says so instead of naming a key.
std::wstring NamedKeyOf(unsigned player, const char* action)
{
    const std::wstring key = KeyOf(SchemeOf(player), action);
    return key.empty() ? CLocalizator::GetSingleton()->GetText("CTRL_UNBOUND") : key;
}

CTextArea* MakeListingText(CGUIObject* parent, const std::string& name, float x, float y, float width, float size)
{
    CTextArea* text = parent->CreateTextArea(name);
    text->SetPosition(x, y, width, 0.0f);
    text->SetFont(CLocalizator::GetSingleton()->GetFont(LFT_MESSAGE), size, GU_PIXELS);
    text->SetColor(kInk);
    text->SetAutoHeight();
    return text;
}

void SetListingText(CGUIObject* window, const char* name, const std::wstring& text)
{
    CGUIObject* found = window->FindObject(name);
    if (found && found->GetType() == GT_TEXT_AREA)
        static_cast<CTextArea*>(found)->SetText(text);
}

// Ability keys 0 to 3 of a trigger sequence: "Abi-k", else "AbiX-k".
void SequenceKeys(const System::Input::CBindManager* scheme, std::wstring keys[4])
{
    for (int k = 0; k < 4; ++k) {
        const std::string digit = std::to_string(k);
        if (!scheme)
            keys[k].clear();
        else if (scheme->GetBinds().count("Abi-" + digit))
            keys[k] = KeyOf(scheme, "Abi-" + digit);
        else
            keys[k] = KeyOf(scheme, "AbiX-" + digit);
    }
}

bool FiredBySequence(const CAbility* ability)
{
    return ability && ability->GetClass() != CAbility::acPassive && ability->GetClass() != CAbility::acExport &&
           ability->mTrigger.size() >= 2;
}

std::wstring SequenceText(const std::string& trigger, const std::wstring keys[4])
{
    std::wstring text;
    for (size_t n = 0; n < trigger.size(); ++n) {
        const char letter = trigger[n];
        const int key = letter == 'a' ? 0 : letter == 'b' ? 1 : letter == 'c' ? 2 : 3;
        text += (n ? L", " : L"") + keys[key];
    }
    return text;
}

}  // namespace

std::wstring CGameScreens::HelpParagraph()
{
    const std::wstring help0 = NamedKeyOf(0, "Help"), help1 = NamedKeyOf(1, "Help");
    const std::wstring abilities0 = NamedKeyOf(0, "Abilities"), abilities1 = NamedKeyOf(1, "Abilities");
    return CLocalizator::GetSingleton()->GetTextf("HELP_SCREENS_CONTROLS", help0.c_str(), help1.c_str(),
                                                  abilities0.c_str(), abilities1.c_str());
}

void CGameScreens::InitControlListing(unsigned i)
{
    if (i >= PLAYERS || mControls[i])
        return;
    CLocalizator* locale = CLocalizator::GetSingleton();
    CWindow* window = CRoot::GetSingleton()->CreateWindow("controls", true, kControlsLayer);
    window->SetPosition(0.0f, 0.0f, 100.0f, 100.0f);
    window->SetBackgroundImage("data/GUI/paper-bkg.jpg");

    CButton* close = window->CreateButton("close-button", true, kControlsCloseLayer);
    const CGameOptions* options = CGameOptions::GetSingleton();
    const float aspect = options->mHeight > 0 ? static_cast<float>(options->mWidth) / options->mHeight : 1.0f;
    // The button picture is four times as wide as high: squeezed square,
    // its side studs read as a dot before the X.
    close->SetPosition(84.5f, 2.5f, 12.0f, 3.0f * aspect);
    close->SetText(L"X");
    close->SetFont(locale->GetFont(LFT_DIALOG), 14.0f, GU_PIXELS);
    close->SetCenter(true);
    close->SetImage("data/GUI/bbtn-up.png", "data/GUI/bbtn-hover.png", "data/GUI/bbtn-down.png");
    close->mOnClick = fastdelegate::MakeDelegate(this, &CGameScreens::ReturnToGame);

    CScrollBar* bar = window->CreateScrollBar("sy");
    bar->SetPosition(82.0f, 12.0f, 2.5f, 75.0f);
    bar->mOrientation = 1;
    bar->mHandleSize = 0.04f;
    bar->SetBackgroundImage("data/GUI/scrollbar-v.png");
    bar->SetHandleImage("data/GUI/scrollbar-handle.png");
    CScrollPanel* panel = window->CreateScrollPanel("controls-scroll");
    panel->SetPosition(14.0f, 12.0f, 68.0f, 75.0f);
    panel->SetVerticalBar(bar);

    CImageBox* avatar = panel->CreateImageBox("avatar");
    avatar->SetPosition(100.0f, 0.0f, 0.0f, 0.0f);
    avatar->SetPosition(-kPortraitSize, 0.0f, kPortraitSize, kPortraitSize, GU_PIXELS);
    avatar->AddImageToSequence(i == 0 ? "data/GUI/mag0.png" : "data/GUI/mag20.png");
    avatar->mZoom = 0.5f;
    avatar->mCropX = 0.5f;
    avatar->mCropY = 0.5f;

    CTextArea* help = MakeListingText(panel, "help", 0.0f, 0.0f, 100.0f, 20.0f);
    // The words keep beside the portrait at the panel's top right; the lists below follow the help's width.
    help->SetPosition(0.0f, 0.0f, -kPortraitRoom, 0.0f, GU_PIXELS);
    CTextArea* scheme = MakeListingText(help, "controls-txt", 0.0f, 100.0f, 100.0f, 20.0f);
    MakeListingText(scheme, "abilities-txt-left", 0.0f, 100.0f, 40.0f, 24.0f);
    MakeListingText(scheme, "abilities-txt-right", 40.0f, 100.0f, 60.0f, 24.0f);
    help->SetText(HelpParagraph());
    mControls[i] = window;
}

void CGameScreens::UpdateControlListing(unsigned i)
{
    CPlayer* player = CPlayerManager::GetSingleton()->GetPlayerByNumber(static_cast<int>(i));
    if (!player || i >= PLAYERS || !mControls[i])
        return;
    CWindow* window = mControls[i];
    System::Input::CBindManager* scheme = SchemeOf(i);
    SetListingText(window, "help", HelpParagraph());
    SetListingText(window, "controls-txt", scheme ? scheme->GetControlsDescription() : std::wstring());

    std::wstring left, right;
    for (unsigned slot = 0; slot < SLOTS; ++slot) {
        const CAbility* ability = mAbiBar[i].GetSelectedAbility(slot);
        if (!ability)
            continue;
        left += ability->GetName() + L"\n";
        // The slot keys cast the bar's slots (the bar shows them too); the
        // ability key of the same number uses an inventory slot instead.
        const std::string action = "Slot-" + std::to_string(slot);
        if (scheme && scheme->GetBinds().count(action))
            right += KeyOf(scheme, action) + L"\n";
    }
    left += L"\n";
    right += L"\n";

    std::wstring keys[4];
    SequenceKeys(scheme, keys);
    for (const SAbilityInstance& owned : player->GetAbilityPerformer().GetInstances()) {
        if (!FiredBySequence(owned.mAbility))
            continue;
        left += owned.mAbility->GetName() + L"\n";
        right += SequenceText(owned.mAbility->mTrigger, keys) + L"\n";
    }
    SetListingText(window, "abilities-txt-left", left);
    SetListingText(window, "abilities-txt-right", right);
}

}  // namespace GUI
