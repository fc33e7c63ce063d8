// The controls listing: the keys that cast the slots and of the key sequences that
// it pairs with the abilities, the help paragraph with both players' keys,
// and a help text of a locale that does not fit its four key names.
#include "../Support/Display.h"
#include "GUI/CGameScreens.h"

#include "../Support/ScratchDir.h"
#include "../Support/StderrCapture.h"
#include "../Support/WorldFixture.h"
#include "GUI/CInventoryDisplayer.h"
#include "GUI/CRoot.h"
#include "GUI/CTextArea.h"
#include "GUI/CWindow.h"
#include "GUI/Localization/CLocalizator.h"
#include "Input/CBindManager.h"
#include "Logic/Abilities/CAbility.h"
#include "Logic/Abilities/CAbilityPerformer.h"
#include "Logic/CPlayer.h"
#include "Utils/KeyCodes.h"
#include "Utils/KeyStrings.h"
#include "Utils/StringUtils.h"
#include "WidgetTestSupport.h"

namespace {

using System::Input::CBindManager;

const char* const kHelp = "<entry><key>HELP_SCREENS_CONTROLS</key><value>%ls|%ls|%ls|%ls</value></entry>";

std::string Locale(const std::string& code, const std::string& entries)
{
    return "<root type=\"locale\" name=\"" + code + "\" code=\"" + code + "\">"
           "<entry><key>CTRL_UNBOUND</key><value>none</value></entry>"
           "<entry><key>CTRL_STEERING</key><value>Keys</value></entry>" +
           entries + "</root>";
}

class CGameScreensControlsTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        CPhysicalManager::GetSingleton()->Clear(true);
        LoadLocale(kHelp);
        Quietly([&] {
            CBindManager::AddBindManager(L"zero", 0);
            CBindManager::AddBindManager(L"one", 1);
            mScreens = std::make_unique<GUI::CGameScreens>();
        });
        mPlayer = WorldFixture::QuietPlayer(L"", 0);
    }

    void TearDown() override
    {
        Quietly([&] {
            mScreens.reset();
            CPhysicalManager::GetSingleton()->Clear(true);
            CLocalizator::GetSingleton()->Unload();
            WidgetTest::TearDown();
        });
    }

    void LoadLocale(const std::string& entries)
    {
        CLocalizator::GetSingleton()->Unload();
        const std::string path = mDir.Write("en.xml", Locale("en", entries));
        Quietly([&] { CLocalizator::GetSingleton()->Load(path); });
    }

    static CBindManager* Scheme(unsigned player) { return CBindManager::GetActualBindManager(player); }
    static void Bind(unsigned player, std::initializer_list<std::pair<const char*, int>> binds)
    {
        for (const auto& bind : binds)
            Scheme(player)->Add(bind.first, bind.second, 0.0f, false);
    }

    CAbility* Owned(const wchar_t* name, const char* trigger, CAbility::EAbilityClass kind = CAbility::acBullet)
    {
        mAbilities.push_back(std::make_unique<CAbility>());
        CAbility* ability = mAbilities.back().get();
        ability->mName = name;
        ability->mTrigger = trigger;
        ability->mClass = kind;
        SAbilityInstance instance;
        instance.mAbility = ability;
        mPlayer->GetAbilityPerformer().GetInstances().push_back(instance);
        return ability;
    }

    std::wstring Text(unsigned player, const char* name)
    {
        return static_cast<GUI::CTextArea*>(mScreens->GetControls(player)->FindObject(name))->GetText();
    }

    ScratchDir mDir;
    std::unique_ptr<GUI::CGameScreens> mScreens;
    CPlayer* mPlayer = nullptr;
    std::vector<std::unique_ptr<CAbility>> mAbilities;
};

// The slot keys cast the bar's slots; the ability key of the same number uses
// an inventory slot, so it is not the slot's key.
TEST_F(CGameScreensControlsTest, ASlotTakesTheKeyThatCastsItElseNone)
{
    struct Case
    {
        std::initializer_list<std::pair<const char*, int>> binds;
        const wchar_t* right;
    } cases[] = {
        {{{"Slot-1", 'x'}}, L"X\n\n"},
        {{{"Slot-1", 'x'}, {"Abi-1", 'k'}}, L"X\n\n"},
        {{{"Abi-1", 'k'}}, L"\n"},   // the name stays on the left with no key beside it
        {{{"Slot-0", 'z'}}, L"\n"},
    };
    CAbility* slotted = Owned(L"Bolt", "a");
    mScreens->SetSlotAbility(0, 1, slotted);
    for (const Case& c : cases) {
        for (const char* action : {"Slot-0", "Slot-1", "Abi-1"})
            Scheme(0)->Remove(action);
        Bind(0, c.binds);
        Quietly([&] { mScreens->Show(L"controls0"); });
        EXPECT_EQ(Text(0, "abilities-txt-left"), L"Bolt\n\n");
        EXPECT_EQ(Text(0, "abilities-txt-right"), c.right);
    }
    EXPECT_TRUE(mScreens->GetControls(0)->GetVisible());
}

TEST_F(CGameScreensControlsTest, KeySequenceAbilitiesListTheKeysOfTheirLetters)
{
    Bind(0, {{"Abi-0", 'j'}, {"Abi-1", 'k'}, {"AbiX-2", 'm'}, {"Abi-3", 'i'}, {"AbiX-3", 'o'}});
    Owned(L"Nova", "abd");
    Owned(L"Chain", "cca");
    Owned(L"Strike", "b");                              // one letter: the slot keys fire it
    Owned(L"Aura", "ab", CAbility::acPassive);          // never fired
    Owned(L"Shared", "abc", CAbility::acExport);
    Quietly([&] { mScreens->Show(L"controls0"); });
    EXPECT_EQ(Text(0, "abilities-txt-left"), L"\nNova\nChain\n");
    EXPECT_EQ(Text(0, "abilities-txt-right"), L"\nJ, K, I\nM, M, J\n");
    EXPECT_EQ(Text(0, "controls-txt"), Scheme(0)->GetControlsDescription());

    // Without any ability key bound, the commas still stand between the letters.
    for (const char* action : {"Abi-0", "Abi-1", "AbiX-2", "Abi-3", "AbiX-3"})
        Scheme(0)->Remove(action);
    mScreens->UpdateControlListing(0);
    EXPECT_EQ(Text(0, "abilities-txt-right"), L"\n, , \n, , \n");
}

TEST_F(CGameScreensControlsTest, TheHelpNamesBothPlayersKeysAndSaysWhichAreUnbound)
{
    Bind(0, {{"Help", 305}, {"Abilities", 'b'}});
    Bind(1, {{"Help", 306}});
    const std::wstring help = L"F1|F2|B|none";
    EXPECT_EQ(GUI::CGameScreens::HelpParagraph(), help);
    EXPECT_EQ(Text(1, "help"), L"none|none|none|none");  // built before the keys were bound
    WorldFixture::QuietPlayer(L"", 1);
    Quietly([&] { mScreens->Show(L"controls1"); });
    EXPECT_EQ(Text(1, "help"), help);  // player 1's listing names player 0's keys first
}

TEST_F(CGameScreensControlsTest, WithoutItsPlayerAListingStaysAsItWas)
{
    Bind(1, {{"Abi-0", 'j'}});
    const std::wstring before = Text(1, "controls-txt");
    mScreens->UpdateControlListing(1);
    EXPECT_EQ(Text(1, "controls-txt"), before);
    EXPECT_EQ(Text(1, "abilities-txt-right"), L"");
}

TEST_F(CGameScreensControlsTest, AHelpTextThatDoesNotFitTheKeysFallsBackToTheOtherLanguage)
{
    Bind(0, {{"Help", 305}});
    const std::string other = mDir.Write("pl/controls.xml", Locale("pl", kHelp));
    for (const char* bad : {"%d %ls %ls %ls", "%ls %ls %ls %ls %ls", "%n", "%2$ls"}) {
        LoadLocale(std::string("<entry><key>HELP_SCREENS_CONTROLS</key><value>") + bad + "</value></entry>");
        CLocalizator::GetSingleton()->SetFallbackFiles({other});
        std::wstring help;
        const std::string log = StderrOf([&] { help = GUI::CGameScreens::HelpParagraph(); });
        EXPECT_EQ(help, L"F1|none|none|none") << bad;
        EXPECT_NE(log.find("WARNING: locale text of HELP_SCREENS_CONTROLS does not fit its values"), std::string::npos)
            << log;
        EXPECT_NE(log.find("showing the text of pl"), std::string::npos) << log;
    }
    // With no fitting text in either language the key itself is shown.
    CLocalizator::GetSingleton()->SetFallbackFiles({mDir.Write("pl/bad.xml", Locale("pl", ""))});
    StderrCapture quiet;
    EXPECT_EQ(GUI::CGameScreens::HelpParagraph(), L"HELP_SCREENS_CONTROLS");
}

}  // namespace

// The listing's words keep beside the portrait, which stands at the panel's
// top right: at 800 x 600 no line of the help runs under it.
TEST_F(CGameScreensControlsTest, TheHelpKeepsClearOfThePortrait)
{
    QM_NEEDS_DISPLAY();
    GUI::CWindow* window = mScreens->GetControls(0);
    ASSERT_NE(window, nullptr);
    window->SetVisible(true, true);
    Layout();
    const GUI::CGUIObject* help = window->FindObject("help");
    const GUI::CGUIObject* avatar = window->FindObject("avatar");
    ASSERT_NE(help, nullptr);
    ASSERT_NE(avatar, nullptr);
    EXPECT_GT(help->GetGlobalSize().x, 300.0f);
    EXPECT_LE(help->GetGlobalPosition().x + help->GetGlobalSize().x, avatar->GetGlobalPosition().x);
    for (const char* name : {"controls-txt", "abilities-txt-left", "abilities-txt-right"}) {
        const GUI::CGUIObject* text = window->FindObject(name);
        ASSERT_NE(text, nullptr) << name;
        EXPECT_LE(text->GetGlobalPosition().x + text->GetGlobalSize().x, avatar->GetGlobalPosition().x) << name;
    }
    window->SetVisible(false, true);
}

// The close button keeps its picture's proportions (four to one): squeezed
// into a square, the picture's side studs read as a dot before the X.
TEST_F(CGameScreensControlsTest, TheCloseButtonKeepsItsPicturesShape)
{
    QM_NEEDS_DISPLAY();
    for (const auto& [w, h] : {std::pair{800, 600}, std::pair{640, 480}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        SetScreen(w, h);
        GUI::CWindow* window = mScreens->GetControls(0);
        ASSERT_NE(window, nullptr);
        window->SetVisible(true, true);
        Layout();
        const GUI::CGUIObject* close = window->FindObject("close-button");
        ASSERT_NE(close, nullptr);
        const sf::Vector2f size = close->GetGlobalSize();
        EXPECT_NEAR(size.x / size.y, 4.0f, 0.5f);
        EXPECT_LE(close->GetGlobalPosition().x + size.x, static_cast<float>(w));
        window->SetVisible(false, true);
    }
}

// The character window is made once, with the scheme then in use; a scheme
// chosen later (the first game's choice) shows its keys on the slots next time.
TEST_F(CGameScreensControlsTest, TheCharacterWindowShowsTheKeysOfTheSchemeInUse)
{
    QM_NEEDS_DISPLAY();
    Bind(0, {{"Abi-0", 'j'}});
    Quietly([] { CBindManager::AddBindManager(L"mouse", 0); });
    Bind(0, {{"Abi-0", KeyCodes::LeftMouse}});
    auto firstKey = [] {
        GUI::CGUIObject* inventory = GUI::CRoot::GetSingleton()->FindObject("inventory0");
        EXPECT_NE(inventory, nullptr);
        if (!inventory)
            return std::wstring();
        static_cast<GUI::CInventoryDisplayer*>(inventory)->UpdateSprites(0.0f);
        GUI::CGUIObject* holder = inventory->FindObject("slot-bg-0");
        EXPECT_NE(holder, nullptr);
        return holder ? static_cast<GUI::CTextArea*>(holder->FindObject("key"))->GetText() : std::wstring();
    };
    const auto named = [](int key) { return StringUtils::ConvertToWString(KeyStrings::KeyToString(key)); };
    Quietly([&] { mScreens->Show(L"abilities0"); });
    EXPECT_EQ(firstKey(), named(KeyCodes::LeftMouse));
    Quietly([&] { mScreens->Hide(L"abilities0"); });
    CBindManager::SetActualBindManager(0, 0);
    Quietly([&] { mScreens->Show(L"abilities0"); });
    EXPECT_EQ(firstKey(), named('j'));
    Quietly([&] { mScreens->Hide(L"abilities0"); });
}
