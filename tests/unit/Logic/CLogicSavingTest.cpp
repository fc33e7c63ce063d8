// Save games: every player's experience to the last digit, quest items with
// their full names, quest flags, the map copy beside a numbered save, the date of a save,
// a save that fails keeping the previous one, and save, load, save giving the
// same text.
#include "../Support/Display.h"
#include "Logic/CLogic.h"

#include "../Support/StderrCapture.h"
#include "Commands/CCommands.h"
#include "CGame.h"
#include "GUI/CGameScreens.h"
#include "GUI/CTextArea.h"
#include "GUI/Localization/CLocalizator.h"
#include "GUI/Messages/CMessageSystem.h"
#include "GUI/CNotepad.h"
#include "Input/CPlayerController.h"
#include "Logic/Abilities/CAbility.h"
#include "Logic/Abilities/CAbilityTree.h"
#include "Logic/CEquipment.h"
#include "Utils/CXml.h"
#include "Utils/DataPaths.h"
#include "Logic/CPlayer.h"
#include "Logic/CPlayerManager.h"
#include "Logic/Conditions/CCondition.h"
#include "Logic/Conditions/CConditionManager.h"
#include "Logic/Loots/CItem.h"
#include "Logic/Loots/CLoot.h"
#include "Logic/MapObjects/CDoor.h"
#include "Logic/MapObjects/CDynamicRegion.h"
#include "Logic/Factory/CPhysicalTemplate.h"
#include "Logic/Quests/CQuestEvent.h"
#include "Logic/Quests/CQuestManager.h"
#include "Utils/FileUtils.h"
#include "Utils/StringUtils.h"
#include "../Map/MapTestSupport.h"

#include <fstream>
#include <functional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class CLogicSavingTest : public MapTest
{
protected:
    CLogicSavingTest()
    {
        StderrCapture captured;
        mLogic = CLogic::GetSingleton();
        mScratch.Write("data/maps/a.xml", MapText(6, 4));
        // The least heroes a loaded game's new-player lines can make.
        for (const char* file : {"data/player/player0.xml", "data/player/player1.xml"})
            mScratch.Write(file, "<root type=\"player\"><hud/></root>");
        Map::CMapManager::GetSingleton()->SetMap("data/maps/a.xml", true, "");
        std::filesystem::create_directories("saves");
        captured.Take();
        mLogic->SetState(L"playing");
        CEquipment::GetSingleton()->Clear();
        ClearFlags();
    }
    ~CLogicSavingTest() override
    {
        mLogic->SetState(L"main-menu");
        CEquipment::GetSingleton()->Clear();
        ClearFlags();
        for (unsigned n : {0u, 1u})
            for (unsigned slot = 0; slot < GUI::CGameScreens::SLOTS; ++slot)
                mLogic->GetGameScreens()->SetSlotAbility(n, slot, nullptr);
        for (int n : {0, 1})
            if (CPlayerManager::GetSingleton()->GetPlayerByNumber(n))
                CPlayerManager::GetSingleton()->UnregisterPlayer(n);
    }

    CPlayer* MakePlayer(int number, float xp)
    {
        CPlayer* player = CPhysicalManager::GetSingleton()->CreatePlayer(L"player" + std::to_wstring(number));
        player->GetStats()->SetBaseAspect(aLevel, 1.0f);
        CPlayerManager::GetSingleton()->RegisterPlayer(player, static_cast<unsigned>(number));
        player->XPGained(xp, true, true);
        return player;
    }

    static void ClearFlags()
    {
        const Quests::CQuestManager::Flags flags = Quests::CQuestManager::GetSingleton()->GetFlags();
        for (const auto& flag : flags)
            Quests::CQuestManager::GetSingleton()->UndefFlag(flag.first);
    }

    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The text without its first line, the time stamp.
    static std::string Body(const std::string& text) { return text.substr(text.find('\n') + 1); }

    // A map with a door named with a line break that would plant a command, a
    // named door under a condition, an unnamed door, and a region players face
    // 90 degrees from.
    static std::string DoorsMap(const std::string& planted)
    {
        return MapText(6, 4,
                                "<objtype code=\"dr\" file=\"data/physicals/door.xml\"/>"
                                "<obj code=\"dr\" x=\"1.5\" y=\"1.5\" name=\"gate&#10;" + planted + "\"/>"
                                "<obj code=\"dr\" x=\"2.5\" y=\"1.5\" name=\"vault door\">"
                                "<cond check=\"once\"><type>killed</type><param>keeper</param></cond>"
                                "<effect-on-open type=\"console\"><text>test-record opened</text></effect-on-open>"
                                "</obj>"
                                "<obj code=\"dr\" x=\"3.5\" y=\"1.5\"/>"
                                "<region name=\"porch\" x=\"4.5\" y=\"2.5\" rot=\"90\" scale=\"1\"/>");
    }

    CLogic* mLogic = nullptr;
};

}  // namespace

TEST_F(CLogicSavingTest, EveryPlayersExperienceAndTheQuestItemsAreWrittenInFull)
{
    StderrCapture captured;
    MakePlayer(0, 1234567.0f);
    MakePlayer(1, 250.5f);
    CEquipment::GetSingleton()->AddItem(L"key", L"The old key");
    Quests::CQuestManager::GetSingleton()->DefineFlag(L"the old bridge");
    Quests::CQuestManager::GetSingleton()->DefineFlag(L"Bridge");
    const bool saved = mLogic->SaveGame("saves/game3.save", false, true);
    captured.Take();
    ASSERT_TRUE(saved);
    const std::string text = Read("saves/game3.save");
    EXPECT_EQ(text, mLogic->GetSaveText());
    EXPECT_NE(text.find("\nadd-player-xp player0 1234567\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nadd-player-xp player1 250.5\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nadd-quest-item \"key\" \"The old key\"\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\npreload-map \"saves/map3.xml\" entry false\n"), std::string::npos) << text;
    // The flags in their map's order, right after the map level.
    EXPECT_NE(text.find("\nset-map-level 0\ndefine-quest-flag \"Bridge\"\ndefine-quest-flag \"the old bridge\"\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\nset-physical-position player1 "), std::string::npos) << text;
    EXPECT_EQ(Read("saves/map3.xml"), Read("data/maps/a.xml"));
    EXPECT_EQ(text.compare(0, 1, "#"), 0);
    EXPECT_EQ(text.substr(text.size() - 19), "exec post-new-game\n");
}

TEST_F(CLogicSavingTest, SaveLoadSaveGivesTheSameText)
{
    QM_NEEDS_DISPLAY();
    StderrCapture captured;
    MakePlayer(0, 1234567.0f);
    MakePlayer(1, 0.1f);
    CEquipment::GetSingleton()->AddItem(L"key", L"The old key");
    CEquipment::GetSingleton()->AddItem(L"ring", L"Ring");
    // Letters of the cheat sheet go as their byte pairs and come back whole.
    struct SLetters
    {
        std::vector<StringUtils::STranslator> mSaved = StringUtils::translators;
        ~SLetters() { StringUtils::translators = mSaved; }
    } restoreLetters;
    StringUtils::translators = {{'\xC5', '\xBC', 0x17C}, {'\xC3', '\xB3', 0xF3}, {'\xC5', '\x82', 0x142}};
    Quests::CQuestManager::GetSingleton()->DefineFlag(L"met the ferryman");
    Quests::CQuestManager::GetSingleton()->DefineFlag(L"\u017c\u00f3\u0142w");
    ASSERT_TRUE(mLogic->SaveGame("saves/game.save", false, false));
    const std::string first = Read("saves/game.save");
    // Fresh players and no items, as the pre-game script leaves them.
    CPlayerManager::GetSingleton()->UnregisterPlayer(0);
    CPlayerManager::GetSingleton()->UnregisterPlayer(1);
    CPhysicalManager::GetSingleton()->Clear(true);
    MakePlayer(0, 0.0f);
    MakePlayer(1, 0.0f);
    ClearFlags();
    mLogic->LoadGame("saves/game.save");
    ASSERT_TRUE(mLogic->SaveGame("saves/game.save", false, false));
    captured.Take();
    EXPECT_EQ(Body(Read("saves/game.save")), Body(first));
    EXPECT_NE(first.find("\ndefine-quest-flag \"met the ferryman\"\n"), std::string::npos) << first;
    EXPECT_EQ(CEquipment::GetSingleton()->GetItems().size(), 2u);
    EXPECT_TRUE(Quests::CQuestManager::GetSingleton()->FlagDefined(L"met the ferryman"));
    EXPECT_TRUE(Quests::CQuestManager::GetSingleton()->FlagDefined(L"\u017c\u00f3\u0142w"));
    EXPECT_FALSE(CCommands::GetSingleton()->IsRunningSaveGame());
}

// Before the first capture there is no picture: the save goes without one and
// without a complaint; once a capture is kept it is written beside the save.
TEST_F(CLogicSavingTest, TheThumbnailIsWrittenOnceThereIsACapture)
{
    mLogic->SetGameThumbnail(sf::Image());
    std::string printed = StderrOf([&] { ASSERT_TRUE(mLogic->SaveGame("saves/game1.save", true, false)); });
    EXPECT_EQ(printed.find("thumbnail"), std::string::npos) << printed;
    EXPECT_FALSE(FileUtils::FileExists("saves/game1.jpg"));

    sf::Image capture;
    capture.create(4, 3, sf::Color::Red);
    mLogic->SetGameThumbnail(capture);
    printed = StderrOf([&] { ASSERT_TRUE(mLogic->SaveGame("saves/game1.save", true, false)); });
    EXPECT_EQ(printed.find("thumbnail"), std::string::npos) << printed;
    EXPECT_TRUE(FileUtils::FileExists("saves/game1.jpg"));
}

TEST_F(CLogicSavingTest, TheEditorNeverOverwritesASaveWithAnEmptyOne)
{
    StderrCapture captured;
    MakePlayer(0, 10.0f);
    ASSERT_TRUE(mLogic->SaveGame("saves/game.save", false, true));
    const std::string previous = Read("saves/game.save");
    mLogic->SetState(L"editor");
    EXPECT_FALSE(mLogic->SaveGame("saves/game.save", false, true));
    captured.Take();
    EXPECT_EQ(Read("saves/game.save"), previous);
}

// A map viewed by --quick-load-map has no hero: saving it would replace the
// player's autosave and its picture with an empty game. A new game or a load
// ends the view, and saves again.
TEST_F(CLogicSavingTest, AViewedMapSavesNothingUntilANewGameOrALoad)
{
    QM_NEEDS_DISPLAY();  // a new game and a load build the menus, which list the display's video modes
    sf::Image capture;
    capture.create(4, 3, sf::Color::Red);
    Quietly([&] {
        MakePlayer(0, 10.0f);
        mLogic->SetGameThumbnail(capture);
        ASSERT_TRUE(mLogic->SaveGame("saves/game.save", true, true));
    });
    const std::string save = Read("saves/game.save");
    const std::string picture = Read("saves/game.jpg");
    const std::string map = Read("saves/map.xml");

    const struct
    {
        const char* name;
        std::function<void()> end;
    } ends[] = {
        {"a new game", [&] { mLogic->StartNewGame(L"new-game"); }},
        {"a load", [&] { mLogic->LoadGame("saves/game.save"); }},
    };
    for (const auto& end : ends) {
        Quietly([&] { mLogic->ViewMap("data/maps/a.xml"); });
        capture.create(4, 3, sf::Color::Blue);
        mLogic->SetGameThumbnail(capture);
        bool saved = true;
        EXPECT_EQ(StderrOf([&] { saved = mLogic->SaveGame("saves/game.save", true, true); }),
                  "The map viewed with --quick-load-map is no game to save; saves/game.save is left as it was.\n")
            << end.name;
        EXPECT_FALSE(saved) << end.name;
        EXPECT_EQ(Read("saves/game.save"), save) << end.name;
        EXPECT_EQ(Read("saves/game.jpg"), picture) << end.name;
        EXPECT_EQ(Read("saves/map.xml"), map) << end.name;
        EXPECT_FALSE(FileUtils::FileExists("saves/game.save.new")) << end.name;

        Quietly([&] {
            end.end();
            EXPECT_TRUE(mLogic->SaveGame("saves/other.save", false, true)) << end.name;
        });
    }
}

TEST_F(CLogicSavingTest, AFailedWriteKeepsThePreviousSaveAndReportsFailure)
{
    StderrCapture captured;
    MakePlayer(0, 10.0f);
    ASSERT_TRUE(mLogic->SaveGame("saves/game.save", false, true));
    const std::string previous = Read("saves/game.save");
    // A directory where the written save waits for its map copy makes the write fail, whoever runs the test.
    std::filesystem::create_directory("saves/game.save.new");
    const bool saved = mLogic->SaveGame("saves/game.save", false, true);
    captured.Take();
    EXPECT_FALSE(saved);
    EXPECT_EQ(Read("saves/game.save"), previous);
}

// What the message system shows or has queued, in the game and over the menus.
std::vector<std::wstring> Notices()
{
    std::vector<std::wstring> texts;
    CMessageSystem* messages = CMessageSystem::GetSingleton();
    for (const CMessageSystem::MessageList* list : {&messages->GetShown(), &messages->GetQueue(), &messages->GetOverMenus()})
        for (const CMessageSystem::MS_Message* message : *list)
            texts.push_back(message->mTextArea->GetText());
    return texts;
}

// An autosave the player did not ask for says on screen, once, that it failed,
// in the game and over a menu alike; one that worked, the editor's or a viewed
// map's (which save nothing by design) says nothing.
TEST_F(CLogicSavingTest, AFailedAutosaveSaysSoOnceOnScreen)
{
    QM_NEEDS_DISPLAY();  // a viewed map and a new game build the menus, which list the display's video modes
    StderrCapture captured;
    MakePlayer(0, 10.0f);
    mScratch.Write("locale.xml", "<root type=\"locale\"><entry><key>MSG_GAME_NOT_SAVED</key>"
                                 "<value>Not saved.</value></entry></root>");
    CLocalizator::GetSingleton()->Load("locale.xml");
    const std::wstring failed = L"Not saved.";
    CMessageSystem::GetSingleton()->Clear();
    EXPECT_TRUE(mLogic->Autosave("saves/game.save", true));
    EXPECT_TRUE(Notices().empty());

    std::filesystem::create_directory("saves/game.save.new");
    for (const bool paused : {false, true}) {
        CMessageSystem::GetSingleton()->Clear();
        CGame::GetSingleton()->SetPaused(paused);
        EXPECT_FALSE(mLogic->Autosave("saves/game.save", true));
        EXPECT_EQ(Notices(), std::vector<std::wstring>{failed}) << "paused " << paused;
        CGame::GetSingleton()->SetPaused(false);
    }

    for (const bool viewing : {false, true}) {
        if (viewing)
            mLogic->ViewMap("data/maps/a.xml");
        else
            mLogic->SetState(L"editor");
        CMessageSystem::GetSingleton()->Clear();
        EXPECT_FALSE(mLogic->Autosave("saves/game.save", true)) << "viewing " << viewing;
        EXPECT_TRUE(Notices().empty()) << "viewing " << viewing;
    }
    mLogic->StartNewGame(L"new-game");  // ends the view
    captured.Take();
}

TEST_F(CLogicSavingTest, GameInfoIsTheSavesDateOrThePath)
{
    mScratch.Write("saves/a.save", "#20240131235959\nexec pre-new-game\n");
    mScratch.Write("saves/b.save", "#short\n");
    EXPECT_EQ(mLogic->GetGameInfo("saves/a.save"), L"2024.01.31 23:59:59\n");
    EXPECT_EQ(mLogic->GetGameInfo("saves/b.save"), L"#short\n");
    EXPECT_EQ(mLogic->GetGameInfo("saves/none.save"), L"saves/none.save");
    EXPECT_TRUE(mLogic->CanLoadGame("saves/a.save"));
    EXPECT_FALSE(mLogic->CanLoadGame("saves/none.save"));
}

TEST_F(CLogicSavingTest, FilledAbilitySlotsAreWrittenByTreeAndNodeAndANewGameEmptiesThem)
{
    QM_NEEDS_DISPLAY();
    StderrCapture captured;
    CPlayer* player = MakePlayer(0, 0.0f);
    CXml xml("<root><ability code=\"bolt\"><name>bolt.xml</name></ability>"
             "<ability code=\"nova\"><name>nova.xml</name></ability></root>");
    CAbilityTree tree;
    tree.Load(xml, xml.GetRootNode());
    CAbility bolt, nova, stray;
    tree.GetNodes()[0].mAbility = &bolt;
    tree.GetNodes()[1].mAbility = &nova;
    const std::vector<CAbilityTree*> trees{&tree};
    const std::vector<std::string> codes{"fire"};
    player->BindAbilityTrees(&trees, &codes);
    // Slot 0 holds an ability no tree of the player has, slot 1 is empty.
    GUI::CGameScreens* screens = mLogic->GetGameScreens();
    screens->SetSlotAbility(0, 0, &stray);
    screens->SetSlotAbility(0, 2, &nova);
    const bool saved = mLogic->SaveGame("saves/game.save", false, false);
    mLogic->StartNewGame(L"no-such-script");
    captured.Take();
    ASSERT_TRUE(saved);
    const std::string text = Read("saves/game.save");
    EXPECT_NE(text.find("\nadd-skill-points player0 0\nset-slot-ability 0 2 fire nova\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("set-slot-ability 0 0"), std::string::npos) << text;
    EXPECT_EQ(text.find("set-slot-ability 0 1"), std::string::npos) << text;
    for (unsigned slot = 0; slot < GUI::CGameScreens::SLOTS; ++slot)
        EXPECT_EQ(screens->GetSlotAbility(0, slot), nullptr) << slot;
}

TEST_F(CLogicSavingTest, SaveLoadSaveKeepsNamedDoorsConditionsLongNamesAndALonePlayerOne)
{
    QM_NEEDS_DISPLAY();
    ScratchDir outside;
    const std::string planted = "save-empty-map " + (outside / "planted.xml") + " 2 2";
    mScratch.Write("data/physicals/door.xml", "<root type=\"door\"/>");
    mScratch.Write("data/maps/doors.xml", DoorsMap(planted));
    StderrCapture capture;
    ASSERT_TRUE(Map::CMapManager::GetSingleton()->SetMap("data/maps/doors.xml", true, ""));
    // Only player 1 plays.
    MakePlayer(1, 75.0f);
    const std::wstring longName(3000, L'q');
    CEquipment::GetSingleton()->AddItem(L"scroll", longName + L" \"the\nlast\"");
    Quests::CQuestManager::GetSingleton()->DefineFlag(L"gate\n" + StringUtils::ConvertToWString(planted));
    ASSERT_TRUE(mLogic->SaveGame("saves/game.save", false, true));
    const std::string first = Read("saves/game.save");
    // One line per command written, none of them planted.
    std::istringstream lines(first);
    for (std::string line; std::getline(lines, line);)
        EXPECT_NE(line.compare(0, 14, "save-empty-map"), 0) << line;
    EXPECT_NE(first.find("\nspawn-door \"data/physicals/door.xml\" 1.5 1.5 false \"\" \"\" \"gate\\n"),
              std::string::npos)
        << first;
    EXPECT_NE(first.find("\" \"vault door\"\n"), std::string::npos) << first;
    EXPECT_NE(first.find("\nspawn-door \"data/physicals/door.xml\" 3.5 1.5 false\n"), std::string::npos) << first;
    EXPECT_EQ(first.find("new-player 0"), std::string::npos) << first;

    // A fresh start: nothing of the first game is left but the files.
    CPlayerManager::GetSingleton()->UnregisterPlayer(1);
    Leave();
    CEquipment::GetSingleton()->Clear();
    ClearFlags();
    mLogic->LoadGame("saves/game.save");
    EXPECT_FALSE(std::filesystem::exists(outside / "planted.xml"));
    ASSERT_TRUE(mLogic->SaveGame("saves/game.save", false, true));
    const std::string second = Read("saves/game.save");
    capture.Take();
    EXPECT_EQ(Body(second), Body(first));
    EXPECT_TRUE(Quests::CQuestManager::GetSingleton()->FlagDefined(L"gate\n" + StringUtils::ConvertToWString(planted)));
    ASSERT_EQ(CEquipment::GetSingleton()->GetItems().size(), 1u);
    EXPECT_EQ(CEquipment::GetSingleton()->GetItems()[0].mName, longName + L" \"the\nlast\"");
    EXPECT_EQ(CPlayerManager::GetSingleton()->GetPlayerByNumber(0), nullptr);
    ASSERT_NE(CPlayerManager::GetSingleton()->GetPlayerByNumber(1), nullptr);
    CPhysical* vault = CPhysicalManager::GetSingleton()->GetPhysicalById(L"vault door");
    ASSERT_NE(vault, nullptr);
    ASSERT_NE(static_cast<CDoor*>(vault)->GetCondition(), nullptr);
    EXPECT_EQ(static_cast<CDoor*>(vault)->GetCondition()->SerializeConsoleFriendly(), "once;killed;keeper");
}

// One of every kind of object a map holds, each with what a quest, a door or
// a region can name: its identifier, its template (and so its genre), its
// place and its turn; a weapon lying as a loot of its own.
TEST_F(CLogicSavingTest, SaveLoadSaveKeepsEveryKindOfObjectAndWhatQuestsNameItBy)
{
    QM_NEEDS_DISPLAY();
    const std::pair<const char*, const char*> templates[] = {
        {"data/physicals/monster.xml", "<root type=\"enemy\"><genre>slime</genre></root>"},
        {"data/physicals/lair.xml", "<root type=\"lair\"><monster filename=\"data/physicals/monster.xml\"/></root>"},
        {"data/physicals/chest.xml", "<root type=\"obstacle\"><genre>chest</genre></root>"},
        {"data/physicals/potion.xml", "<root type=\"loot\"><genre>potion</genre></root>"},
        {"data/physicals/staff.xml", "<root type=\"loot\"><name name=\"Staff\"/><genre>staff</genre></root>"},
        {"data/loots/weapon.xml", "<root type=\"loot\"><name name=\"Sword\"/><genre>weapon</genre></root>"},
        {"data/physicals/door.xml", "<root type=\"door\"/>"},
        {"data/physicals/npc.xml", "<root type=\"npc\"/>"},
    };
    for (const auto& file : templates)
        mScratch.Write(file.first, file.second);
    const std::string codes[][2] = {{"wa", "wall"}, {"mo", "monster"}, {"la", "lair"}, {"ob", "chest"},
                                    {"po", "potion"}, {"st", "staff"}, {"dr", "door"}, {"np", "npc"}};
    std::string objects;
    for (const auto& code : codes)
        objects += "<objtype code=\"" + code[0] + "\" file=\"data/physicals/" + code[1] + ".xml\"/>";
    objects += "<obj code=\"wa\" x=\"0.5\" y=\"0.5\"/>"
               "<obj code=\"mo\" name=\"slime\" x=\"1.1\" y=\"1.3\" rot=\"90\"/>"
               "<obj code=\"la\" name=\"burrow\" x=\"2.5\" y=\"1.5\"/>"
               "<obj code=\"ob\" name=\"chest\" x=\"3.5\" y=\"1.5\" rot=\"45\"/>"
               "<obj code=\"po\" name=\"potion\" x=\"4.5\" y=\"1.5\"/>"
               "<obj code=\"st\" name=\"elder-staff\" x=\"1.6\" y=\"3.3\"><ability>bolt.xml</ability></obj>"
               "<obj code=\"po\" x=\"5.5\" y=\"1.5\"/>"
               "<obj code=\"dr\" name=\"gate\" x=\"2.5\" y=\"2.5\" rot=\"90\">"
               "<cond check=\"once\"><type>killed</type><param>burrow</param></cond></obj>"
               "<obj code=\"dr\" x=\"4.5\" y=\"2.5\" rot=\"270\"/>"
               "<obj code=\"np\" name=\"elder\" x=\"3.5\" y=\"2.5\"/>"
               "<region name=\"porch\" x=\"4.5\" y=\"3.5\" rot=\"90\" scale=\"1\"/>";
    mScratch.Write("data/maps/kinds.xml", MapText(6, 4, objects));
    StderrCapture quiet;
    ASSERT_TRUE(Map::CMapManager::GetSingleton()->SetMap("data/maps/kinds.xml", true, ""));
    // A plain weapon as the random loot leaves it: no name, the plain template.
    CCommands::GetSingleton()->ParseCommand(L"spawn-weapon blade.xml 5.25 3.75");
    MakePlayer(0, 5.0f);
    ASSERT_TRUE(mLogic->SaveGame("saves/game.save", false, true));
    const std::string first = Read("saves/game.save");

    CPlayerManager::GetSingleton()->UnregisterPlayer(0);
    Leave();
    mLogic->LoadGame("saves/game.save");
    ASSERT_TRUE(mLogic->SaveGame("saves/game.save", false, true));
    const std::string second = Read("saves/game.save");
    quiet.Take();
    EXPECT_EQ(Body(second), Body(first));
    for (const char* line : {"\nspawn-weapon \"bolt.xml\" 1.6 3.3 \"elder-staff\" \"data/physicals/staff.xml\"\n",
                             "\nspawn-weapon \"blade.xml\" 5.25 3.75\n",
                             "\nspawn-physical-rot \"data/physicals/monster.xml\" \"slime\" 1.1 1.3 90\n",
                             "\nspawn-physical-rot \"data/physicals/chest.xml\" \"chest\" 3.5 1.5 45\n",
                             "\nspawn-door \"data/physicals/door.xml\" 2.5 2.5 false \"once;killed;burrow\" \"\" \"gate\" 90\n"})
        EXPECT_NE(first.find(line), std::string::npos) << line << first;

    CPhysicalManager* objects_ = CPhysicalManager::GetSingleton();
    const struct
    {
        const wchar_t* id;
        const char* templateFile;
        const wchar_t* genre;
        sf::Vector2f position;
        int rotation;
    } kept[] = {
        {L"slime", "data/physicals/monster.xml", L"slime", {1.1f, 1.3f}, 90},
        {L"burrow", "data/physicals/lair.xml", L"", {2.5f, 1.5f}, 0},
        {L"chest", "data/physicals/chest.xml", L"chest", {3.5f, 1.5f}, 45},
        {L"potion", "data/physicals/potion.xml", L"potion", {4.5f, 1.5f}, 0},
        {L"elder-staff", "data/physicals/staff.xml", L"staff", {1.6f, 3.3f}, 0},
        {L"gate", "data/physicals/door.xml", L"", {2.5f, 2.5f}, 90},
        {L"elder", "data/physicals/npc.xml", L"", {3.5f, 2.5f}, 0},
    };
    for (const auto& k : kept) {
        const std::string id = StringUtils::ConvertToString(k.id);
        CPhysical* physical = objects_->GetPhysicalById(k.id);
        ASSERT_NE(physical, nullptr) << id;
        ASSERT_NE(physical->GetTemplate(), nullptr) << id;
        EXPECT_EQ(physical->GetTemplate()->mName, k.templateFile) << id;
        EXPECT_EQ(physical->GetGenre(), k.genre) << id;
        EXPECT_EQ(physical->GetPosition(), k.position) << id;
        EXPECT_EQ(physical->GetRotation(), k.rotation) << id;
    }
    const CLoot* staff = dynamic_cast<const CLoot*>(objects_->GetPhysicalById(L"elder-staff"));
    ASSERT_NE(staff, nullptr);
    ASSERT_NE(staff->GetItem(), nullptr);
    EXPECT_EQ(staff->GetItem()->GetAbility(), "bolt.xml");
    const CDoor* gate = dynamic_cast<const CDoor*>(objects_->GetPhysicalById(L"gate"));
    ASSERT_NE(gate, nullptr);
    ASSERT_NE(gate->GetCondition(), nullptr);
    EXPECT_EQ(gate->GetCondition()->SerializeConsoleFriendly(), "once;killed;burrow");
}

// The dungeon's closet: a door and a region that wait, once, for the burrow's
// fall. The burrow is not in a save made after it fell, so what held must be
// written as held, and a save from before that still loads as it did.
TEST_F(CLogicSavingTest, WhatOnceHeldStillHoldsAfterALoadWhenWhatItWaitedForIsGone)
{
    QM_NEEDS_DISPLAY();
    mScratch.Write("data/physicals/door.xml", "<root type=\"door\"/>");
    mScratch.Write("data/physicals/lair.xml", "<root type=\"lair\"/>");
    const std::string once = "<cond check=\"once\"><type>killed</type><param>burrow</param></cond>";
    mScratch.Write("data/maps/closet.xml",
                   MapText(6, 4,
                           "<objtype code=\"la\" file=\"data/physicals/lair.xml\"/>"
                           "<objtype code=\"dr\" file=\"data/physicals/door.xml\"/>"
                           "<obj code=\"la\" name=\"burrow\" x=\"4.5\" y=\"1.5\"/>"
                           "<obj code=\"dr\" name=\"closet\" x=\"3.5\" y=\"2.5\" rot=\"90\">" + once + "</obj>"
                           "<region name=\"way-down\" x=\"1.5\" y=\"2.5\" rot=\"0\" scale=\"1\">" + once + "</region>"));
    StderrCapture capture;
    ASSERT_TRUE(Map::CMapManager::GetSingleton()->SetMap("data/maps/closet.xml", true, ""));
    MakePlayer(0, 5.0f);
    CPhysicalManager* objects = CPhysicalManager::GetSingleton();
    auto step = [&] {
        CConditionManager::GetSingleton()->FrameStarted(0.025f);
        objects->FrameStarted(0.025f);
        if (CDoor* door = dynamic_cast<CDoor*>(objects->GetPhysicalById(L"closet")))
            door->Update(0.025f);
    };
    auto closet = [&] { return dynamic_cast<CDoor*>(objects->GetPhysicalById(L"closet")); };
    auto wayDown = [&] { return dynamic_cast<CDynamicRegion*>(objects->GetPhysicalById(L"way-down")); };
    step();
    ASSERT_NE(closet(), nullptr);
    ASSERT_FALSE(closet()->LetThrough());
    ASSERT_TRUE(mLogic->SaveGame("saves/before.save", false, true));
    // Destroyed as by a bolt: dead for a step, then gone.
    objects->GetPhysicalById(L"burrow")->MarkForDelete();
    step();
    step();
    ASSERT_EQ(objects->GetPhysicalById(L"burrow"), nullptr);
    ASSERT_TRUE(closet()->LetThrough());
    ASSERT_TRUE(mLogic->SaveGame("saves/after.save", false, true));
    const std::string after = Read("saves/after.save");
    EXPECT_NE(after.find("\nspawn-door \"data/physicals/door.xml\" 3.5 2.5 true \"once;killed;burrow;held\" \"\" "
                         "\"closet\" 90\n"),
              std::string::npos)
        << after;
    EXPECT_NE(after.find("\nlatch-region-condition \"way-down\"\n"), std::string::npos) << after;

    CPlayerManager::GetSingleton()->UnregisterPlayer(0);
    Leave();
    mLogic->LoadGame("saves/after.save");
    for (int i = 0; i < 3; ++i)
        step();
    ASSERT_NE(closet(), nullptr);
    EXPECT_TRUE(closet()->LetThrough());
    ASSERT_NE(wayDown(), nullptr);
    ASSERT_NE(wayDown()->GetCondition(), nullptr);
    EXPECT_TRUE(wayDown()->GetCondition()->SpecificCheck());
    ASSERT_TRUE(mLogic->SaveGame("saves/again.save", false, true));
    EXPECT_EQ(Body(Read("saves/again.save")), Body(after));

    // Saved before the fall, both wait for the burrow again, which is back.
    CPlayerManager::GetSingleton()->UnregisterPlayer(0);
    Leave();
    mLogic->LoadGame("saves/before.save");
    step();
    ASSERT_NE(closet(), nullptr);
    EXPECT_FALSE(closet()->LetThrough());
    ASSERT_NE(wayDown(), nullptr);
    EXPECT_FALSE(wayDown()->GetCondition()->SpecificCheck());
    EXPECT_NE(objects->GetPhysicalById(L"burrow"), nullptr);
    capture.Take();
}

// Saved while the burrow still falls (the closet open already, the burrow left
// out of the save), the game that is loaded hears of its death as the saved
// one did once it was gone: by its name and by its genre, once, and the
// burrow stays down. An NPC, which the map copy brings back alive whatever
// it was, is told of as no death.
TEST_F(CLogicSavingTest, ADeathUnderWayWhenSavedStillReachesTheQuestsOfTheLoadedGame)
{
    QM_NEEDS_DISPLAY();
    mScratch.Write("data/physicals/lair.xml", "<root type=\"lair\"><genre>burrows</genre></root>");
    mScratch.Write("data/physicals/npc.xml", "<root type=\"npc\"/>");
    mScratch.Write("data/maps/burrow.xml", MapText(6, 4,
                                                   "<objtype code=\"la\" file=\"data/physicals/lair.xml\"/>"
                                                   "<objtype code=\"np\" file=\"data/physicals/npc.xml\"/>"
                                                   "<obj code=\"la\" name=\"burrow\" x=\"4.5\" y=\"1.5\"/>"
                                                   "<obj code=\"np\" name=\"elder\" x=\"2.5\" y=\"1.5\"/>"));
    auto quest = [](const std::string& type, const std::string& key) {
        return "<root type=\"quest\"><startNode>1</startNode><node><id>1</id><req><type>" + type +
               "</type><param>" + key + "</param></req><action>add-xp 10</action>"
               "<action>define-quest-flag " + key + "-fell</action></node></root>";
    };
    Quests::CQuestManager* quests = Quests::CQuestManager::GetSingleton();
    quests->LoadQuest(mScratch.Write("data/plot/by-id.xml", quest("PhysicalDeathById", "burrow")));
    quests->LoadQuest(mScratch.Write("data/plot/by-genre.xml", quest("PhysicalDeathByGenre", "burrows")));
    const auto fell = [&] {
        return std::make_pair(quests->FlagDefined(L"burrow-fell"), quests->FlagDefined(L"burrows-fell"));
    };
    StderrCapture quiet;
    ASSERT_TRUE(Map::CMapManager::GetSingleton()->SetMap("data/maps/burrow.xml", true, ""));
    MakePlayer(0, 0.0f);
    CPhysicalManager* objects = CPhysicalManager::GetSingleton();
    objects->GetPhysicalById(L"burrow")->MarkForDelete();
    ASSERT_NE(objects->GetPhysicalById(L"elder"), nullptr);
    objects->GetPhysicalById(L"elder")->MarkForDelete();
    ASSERT_TRUE(mLogic->SaveGame("saves/falling.save", false, true));
    EXPECT_EQ(Read("saves/falling.save").find("report-death \"elder\""), std::string::npos);
    objects->FrameStarted(0.025f);
    ASSERT_EQ(objects->GetPhysicalById(L"burrow"), nullptr);
    ASSERT_EQ(fell(), std::make_pair(true, true));

    CPlayerManager::GetSingleton()->UnregisterPlayer(0);
    Leave();
    ClearFlags();
    mLogic->LoadGame("saves/falling.save");
    quiet.Take();
    EXPECT_EQ(fell(), std::make_pair(true, true)) << Read("saves/falling.save");
    EXPECT_EQ(objects->GetPhysicalById(L"burrow"), nullptr);
    const CPlayer* hero = CPlayerManager::GetSingleton()->GetPlayerByNumber(0);
    ASSERT_NE(hero, nullptr);
    // Each quest moved on once.
    EXPECT_FLOAT_EQ(hero->GetXP(), 20.0f);
}

// The quest begun last in the files was played first: its page comes first
// again after a load, and the next save keeps that order.
TEST_F(CLogicSavingTest, TheNotepadsPagesComeBackInTheOrderTheyWereFirstWritten)
{
    QM_NEEDS_DISPLAY();
    System::Resource::CImage::dontLoadDataHack = true;
    auto quest = [](const std::string& target, const std::string& page) {
        return "<root type=\"quest\"><startNode>1</startNode><node><id>1</id><req><type>PhysicalDeathById</type>"
               "<param>" + target + "</param></req><note><page>" + page + "</page><content>" + target +
               " fell</content></note></node></root>";
    };
    Quests::CQuestManager* quests = Quests::CQuestManager::GetSingleton();
    for (const char* name : {"first", "second", "third"})
        quests->LoadQuest(mScratch.Write(std::string("data/plot/") + name + ".xml", quest(name, name)));
    StderrCapture quiet;
    MakePlayer(0, 5.0f);
    for (const wchar_t* target : {L"second", L"first"}) {
        Quests::CPhysicalDeathById event(target);
        quests->HandleEvent(&event);
    }
    auto pages = [] {
        std::vector<std::wstring> captions;
        for (const GUI::CNotepad::SPage& page : GUI::CNotepad::GetSingleton()->GetPages())
            captions.push_back(page.mCaption);
        return captions;
    };
    ASSERT_EQ(pages(), (std::vector<std::wstring>{L"second", L"first"}));
    ASSERT_TRUE(mLogic->SaveGame("saves/game.save", false, true));
    const std::string first = Read("saves/game.save");
    CPlayerManager::GetSingleton()->UnregisterPlayer(0);
    mLogic->LoadGame("saves/game.save");
    EXPECT_EQ(pages(), (std::vector<std::wstring>{L"second", L"first"}));
    ASSERT_TRUE(mLogic->SaveGame("saves/game.save", false, true));
    quiet.Take();
    EXPECT_EQ(Body(Read("saves/game.save")), Body(first));
    const size_t second = first.find("set-quest-state \"" + (mScratch / "data/plot/second.xml"));
    const size_t firstQuest = first.find("set-quest-state \"" + (mScratch / "data/plot/first.xml"));
    const size_t third = first.find("set-quest-state \"" + (mScratch / "data/plot/third.xml"));
    EXPECT_LT(second, firstQuest) << first;
    EXPECT_LT(firstQuest, third) << first;
    EXPECT_NE(third, std::string::npos) << first;
}

// A save taken at a death brings the heroes back, without their positions,
// among the monsters that stood over them. A player who has not pressed a key
// yet keeps his hero however long he is bitten; once he has given an order
// the grace runs out and the next bite kills as any other. Each hero's grace
// waits for his own player.
TEST_F(CLogicSavingTest, ALoadedHeroLivesUntilHeHasActedAndDiesOnceTheGraceIsOver)
{
    QM_NEEDS_DISPLAY();
    StderrCapture capture;
    MakePlayer(0, 5.0f);
    MakePlayer(1, 5.0f);
    ASSERT_TRUE(mLogic->SaveGame("saves/game.save", false, false));
    for (int n : {0, 1})
        CPlayerManager::GetSingleton()->UnregisterPlayer(n);
    Leave();
    mLogic->LoadGame("saves/game.save");
    CPlayerManager* roster = CPlayerManager::GetSingleton();
    CPlayer* const heroes[] = {roster->GetPlayerByNumber(0), roster->GetPlayerByNumber(1)};
    ASSERT_NE(heroes[0], nullptr);
    ASSERT_NE(heroes[1], nullptr);
    const float loadedHP = heroes[0]->GetStats()->GetHP();
    ASSERT_GT(loadedHP, 0.0f);
    // A dead hero leaves the roster when the next step deletes him.
    auto alive = [&](int n) { return roster->GetPlayerByNumber(n) == heroes[n] && !heroes[n]->WasKilled(); };
    // Logic steps with every hero bitten for more than he has before each.
    const float step = 0.025f;
    auto bitten = [&](float seconds) {
        for (float t = 0.0f; t < seconds; t += step) {
            for (int n : {0, 1})
                if (alive(n))
                    heroes[n]->DoDamage(loadedHP + 50.0f, DamageTypes::dtPhysical, Memory::RefCntPtr<CEffectSource>());
            CLogic::UpdatePhysicals(step);
        }
    };

    bitten(10.0f);
    for (int n : {0, 1}) {
        ASSERT_TRUE(alive(n)) << n;
        EXPECT_TRUE(heroes[n]->IsSpared()) << n;
        EXPECT_EQ(heroes[n]->GetStats()->GetHP(), loadedHP) << n;
    }

    heroes[0]->GetPlayerController()->SetWalking(true, false);
    bitten(step);
    heroes[0]->GetPlayerController()->SetWalking(false, false);
    bitten(2.0f);
    ASSERT_TRUE(alive(0));
    EXPECT_EQ(heroes[0]->GetStats()->GetHP(), loadedHP);
    for (float t = 0.0f; t < 2.0f; t += step)
        CLogic::UpdatePhysicals(step);
    EXPECT_FALSE(heroes[0]->IsSpared());
    EXPECT_TRUE(heroes[1]->IsSpared());
    heroes[0]->DoDamage(loadedHP + 50.0f, DamageTypes::dtPhysical, Memory::RefCntPtr<CEffectSource>());
    EXPECT_TRUE(heroes[0]->WasKilled());
    EXPECT_TRUE(alive(1));
    CPhysicalManager::GetSingleton()->DestroyPhysical(heroes[0]);
}

// However often and however quickly a save runs, the world it leaves is the one it saved.
TEST_F(CLogicSavingTest, RunningASaveTwiceInOneStepLeavesOneWorld)
{
    QM_NEEDS_DISPLAY();
    mScratch.Write("data/physicals/door.xml", "<root type=\"door\"/>");
    mScratch.Write("data/maps/doors.xml", DoorsMap("echo planted"));
    mScratch.Write("data/console/pre-new-game.console", "clear-logic\n");
    StderrCapture capture;
    ASSERT_TRUE(Map::CMapManager::GetSingleton()->SetMap("data/maps/doors.xml", true, ""));
    MakePlayer(0, 5.0f);
    ASSERT_TRUE(mLogic->SaveGame("saves/game.save", false, true));
    const size_t saved = CPhysicalManager::GetSingleton()->GetPhysicals().size();
    for (int run = 0; run < 2; ++run)
        CCommands::GetSingleton()->ParseCommand(L"exec saves/game.save");
    EXPECT_EQ(CPhysicalManager::GetSingleton()->GetPhysicals().size(), saved);
    mLogic->LoadGame("saves/game.save");
    mLogic->LoadGame("saves/game.save");
    capture.Take();
    EXPECT_EQ(CPhysicalManager::GetSingleton()->GetPhysicals().size(), saved);
}

TEST_F(CLogicSavingTest, ASaveWhoseMapIsGoneLeavesTheGameAsItWas)
{
    StderrCapture capture;
    CPlayer* hero = MakePlayer(0, 5.0f);
    ASSERT_TRUE(mLogic->SaveGame("saves/game.save", false, true));
    std::filesystem::remove("saves/map.xml");
    Quests::CQuestManager::GetSingleton()->DefineFlag(L"still here");
    mLogic->LoadGame("saves/game.save");
    const std::string errors = capture.Take();
    EXPECT_NE(errors.find("cannot be loaded: its map saves/map.xml cannot be read"), std::string::npos) << errors;
    EXPECT_EQ(CPlayerManager::GetSingleton()->GetPlayerByNumber(0), hero);
    EXPECT_EQ(Map::CMapManager::GetSingleton()->GetCurrentMap()->GetFilename(), "data/maps/a.xml");
    EXPECT_TRUE(Quests::CQuestManager::GetSingleton()->FlagDefined(L"still here"));
}

// A save's map copy is the save's too: a region in it that writes outside
// the user directory is held to the save's restriction once the save is loaded.
TEST_F(CLogicSavingTest, TheMapCopyOfALoadedSaveRunsUnderTheSavesRestriction)
{
    QM_NEEDS_DISPLAY();
    ScratchDir outside;
    const std::string planted = outside / "planted.xml";
    StderrCapture capture;
    MakePlayer(0, 5.0f);
    ASSERT_TRUE(mLogic->SaveGame("saves/game.save", false, true));
    mScratch.Write("saves/map.xml", MapText(6, 4, "<region name=\"spot\" x=\"2\" y=\"2\"><effect-on-enter "
                                                  "type=\"console\"><text>save-empty-map " + planted +
                                                  " 2 2</text></effect-on-enter></region>"));
    mLogic->LoadGame("saves/game.save");
    auto* spot = dynamic_cast<CDynamicRegion*>(CPhysicalManager::GetSingleton()->GetPhysicalById(L"spot"));
    ASSERT_NE(spot, nullptr) << capture.Take();
    spot->Trigger(nullptr);
    const std::string err = capture.Take();
    EXPECT_FALSE(std::filesystem::exists(planted)) << err;
    EXPECT_NE(err.find("a save game may not write to `" + planted + "'"), std::string::npos) << err;
    EXPECT_FALSE(CCommands::GetSingleton()->IsRunningSaveGame());
}

// A game played on a save's map copy named otherwise ("saves/./map.xml")
// saves without copying the map onto itself: the map being played stays the
// cache's, and the file is the one it was.
TEST_F(CLogicSavingTest, AMapCopyNamedOtherwiseIsNotCopiedOntoItself)
{
    StderrCapture capture;
    MakePlayer(0, 5.0f);
    mScratch.Write("saves/map.xml", MapText(6, 4));
    ASSERT_TRUE(Map::CMapManager::GetSingleton()->SetMap("saves/./map.xml", true, ""));
    Map::CMap* played = Map::CMapManager::GetSingleton()->GetCurrentMap();
    const auto inode = [] {
        struct stat info {};
        return stat("saves/map.xml", &info) == 0 ? info.st_ino : 0;
    };
    const auto before = inode();
    ASSERT_TRUE(mLogic->SaveGame("saves/game.save", false, true));
    capture.Take();
    EXPECT_EQ(inode(), before);
    EXPECT_FALSE(std::filesystem::exists("saves/map.xml.new"));
    EXPECT_EQ(System::Resource::CResourceManager::GetSingleton()->GetMap("saves/map.xml"), played);
    EXPECT_EQ(Map::CMapManager::GetSingleton()->GetCurrentMap(), played);
}

// A mod's maps are saved as the game read them: its new map at all, its
// replacement of a base map instead of the base game's copy.
TEST_F(CLogicSavingTest, TheMapCopyIsTheModsMapThatWasPlayed)
{
    struct Case
    {
        const char* name;
        const char* map;
        bool inBaseGame;
    };
    const Case cases[] = {{"a mod's new map", "data/maps/mod-new.xml", false},
                          {"a mod's replacement map", "data/maps/replaced.xml", true}};
    MakePlayer(0, 5.0f);
    for (const Case& c : cases) {
        const std::string modMap = MapText(3, 2, "<region name=\"mod\" x=\"1\" y=\"1\" scale=\"1\"/>");
        mScratch.Write(std::string("mod/") + c.map, modMap);
        if (c.inBaseGame)
            mScratch.Write(c.map, MapText(6, 4));
        DataPaths::ModDir() = "mod/";
        StderrCapture capture;
        const bool switched = Map::CMapManager::GetSingleton()->SetMap(c.map, true, "");
        const bool saved = switched && mLogic->SaveGame("saves/game.save", false, true);
        DataPaths::ModDir().clear();
        const std::string errors = capture.Take();
        ASSERT_TRUE(switched) << c.name << ": " << errors;
        EXPECT_TRUE(saved) << c.name << ": " << errors;
        EXPECT_EQ(Read("saves/map.xml"), modMap) << c.name;
        EXPECT_NE(Read("saves/game.save").find("preload-map \"saves/map.xml\" entry false"), std::string::npos)
            << c.name;
    }
}

// A save cut short (a full disk, a copy broken off) would load its first half
// without a word: it is refused by name, and the file and the game stay as they were.
TEST_F(CLogicSavingTest, ASaveCutShortIsRefusedByNameAndKeptAsItIs)
{
    QM_NEEDS_DISPLAY();
    StderrCapture capture;
    CPlayer* hero = MakePlayer(0, 5.0f);
    Quests::CQuestManager::GetSingleton()->DefineFlag(L"saved");
    ASSERT_TRUE(mLogic->SaveGame("saves/game.save", false, true));
    capture.Take();
    const std::string whole = Read("saves/game.save");
    const size_t lastLine = whole.rfind("exec post-new-game");
    ASSERT_NE(lastLine, std::string::npos);
    Quests::CQuestManager::GetSingleton()->UndefFlag(L"saved");
    const std::pair<const char*, std::string> cuts[] = {
        {"empty", ""},
        {"half", whole.substr(0, whole.size() / 2)},
        {"before its last line", whole.substr(0, lastLine)},
        {"inside its last line", whole.substr(0, lastLine + 10)},
    };
    for (const auto& cut : cuts) {
        mScratch.Write("saves/game.save", cut.second);
        const std::string err = StderrOf([&] { mLogic->LoadGame("saves/game.save"); });
        EXPECT_NE(err.find("ERROR: the save saves/game.save cannot be loaded: it is cut short"), std::string::npos)
            << cut.first << ": " << err;
        EXPECT_EQ(Read("saves/game.save"), cut.second) << cut.first;
        EXPECT_EQ(CPlayerManager::GetSingleton()->GetPlayerByNumber(0), hero) << cut.first;
        EXPECT_FALSE(Quests::CQuestManager::GetSingleton()->FlagDefined(L"saved")) << cut.first;
    }
    // Whole again, with trailing blank lines as an editor leaves them, it loads.
    mScratch.Write("saves/game.save", whole + "\n\n");
    const std::string err = StderrOf([&] { mLogic->LoadGame("saves/game.save"); });
    EXPECT_EQ(err.find("cut short"), std::string::npos) << err;
    EXPECT_TRUE(Quests::CQuestManager::GetSingleton()->FlagDefined(L"saved"));
}

// A slot that is a FIFO would hold the load screen and the load for ever.
TEST_F(CLogicSavingTest, ASaveSlotThatIsAFifoIsRefusedByNameAndTheGameRunsOn)
{
    CPlayer* hero = MakePlayer(0, 5.0f);
    ASSERT_EQ(mkfifo("saves/game1.save", 0600), 0);
    EXPECT_EQ(mLogic->GetGameInfo("saves/game1.save"), L"saves/game1.save");
    const std::string err = StderrOf([&] { mLogic->LoadGame("saves/game1.save"); });
    EXPECT_NE(err.find("ERROR: the save saves/game1.save cannot be loaded: it is not a regular file"),
              std::string::npos)
        << err;
    EXPECT_EQ(CPlayerManager::GetSingleton()->GetPlayerByNumber(0), hero);
}

// A save in the user directory names its map copy from the home directory,
// so moving the home keeps the save loadable.
TEST_F(CLogicSavingTest, TheMapCopyIsNamedFromTheHomeDirectory)
{
    const std::string user = FileUtils::GetUserDir();
    std::filesystem::create_directories(user);
    StderrCapture capture;
    MakePlayer(0, 5.0f);
    const bool saved = mLogic->SaveGame(user + "/game7.save", false, true);
    capture.Take();
    ASSERT_TRUE(saved);
    EXPECT_NE(Read(user + "/game7.save").find("\npreload-map \"~/.Quillmoor/map7.xml\" entry false\n"),
              std::string::npos);
    EXPECT_EQ(FileUtils::ExpandHome("~/.Quillmoor/map7.xml"), user + "/map7.xml");
    EXPECT_EQ(FileUtils::ToHomeRelative(user + "/map7.xml"), "~/.Quillmoor/map7.xml");
    EXPECT_EQ(FileUtils::ToHomeRelative("saves/map7.xml"), "saves/map7.xml");
    for (const char* file : {"/game7.save", "/map7.xml"})
        std::filesystem::remove(user + file);
}

// Each state a kill can leave the files in: the next start finds the old pair
// or the new pair, never a mix, and no temporary file.
TEST_F(CLogicSavingTest, AStartFinishesOrDropsAHalfWrittenPair)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<const char*, const char*>> files;  // name and text over the old pair
        std::string save, map;                                   // what the pair holds afterwards
    };
    const Case cases[] = {
        {"nothing pending", {}, "old", "old"},
        {"map copy written, save not yet", {{"map.xml.new", "new"}}, "old", "old"},
        {"map copy cut short", {{"map.xml.new.tmp999999999", "ne"}}, "old", "old"},
        {"save cut short", {{"map.xml.new", "new"}, {"game.save.new.tmp999999999", "ne"}}, "old", "old"},
        {"both written, neither in place", {{"map.xml.new", "new"}, {"game.save.new", "new"}}, "new", "new"},
        {"map copy in place, save not", {{"map.xml", "new"}, {"game.save.new", "new"}}, "new", "new"},
        {"a slot's pair", {{"map3.xml.new", "new"}, {"game3.save.new", "new"}}, "old", "old"},
    };
    for (const Case& c : cases) {
        ScratchDir dir;
        dir.Write("game.save", "old");
        dir.Write("map.xml", "old");
        for (const auto& file : c.files)
            dir.Write(file.first, file.second);
        StderrCapture capture;
        CLogic::RecoverSaves(dir.Path().string());
        capture.Take();
        EXPECT_EQ(Read(dir / "game.save"), c.save) << c.name;
        EXPECT_EQ(Read(dir / "map.xml"), c.map) << c.name;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name.find(".new") == std::string::npos && name.find(".tmp") == std::string::npos)
                << c.name << ": " << name;
        }
    }
}

// A save pack's links where the autosave writes: at every name its temporary
// file once had, and at the thumbnail. Neither is written through.
TEST_F(CLogicSavingTest, TheAutosaveWritesThroughNoLinkOfTheUserDirectory)
{
    const std::string user = FileUtils::GetUserDir();
    std::filesystem::create_directories(user);
    ScratchDir outside;
    const std::string save = user + "/game.save";
    const std::string planted[] = {save + ".new.tmp" + std::to_string(getpid()), user + "/game.jpg"};
    for (const std::string& link : planted)
        std::filesystem::create_symlink(outside.Write(std::filesystem::path(link).filename().string(), "theirs"),
                                        link);
    sf::Image capture;
    capture.create(4, 3, sf::Color::Red);
    mLogic->SetGameThumbnail(capture);
    StderrCapture captured;
    MakePlayer(0, 10.0f);
    EXPECT_TRUE(mLogic->SaveGame(save, true, true));
    captured.Take();
    for (const std::string& link : planted)
        EXPECT_EQ(Read(outside / std::filesystem::path(link).filename().string()), "theirs") << link;
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(user + "/game.jpg")));
    EXPECT_NE(Read(save).find("exec post-new-game"), std::string::npos);
}

// A player who keeps ~/.Quillmoor on another disk saves and loads there.
TEST_F(CLogicSavingTest, AUserDirectoryThatIsALinkStillSavesAndLoads)
{
    QM_NEEDS_DISPLAY();  // a load builds the menus, which list the display's video modes
    const std::string user = FileUtils::GetUserDir();
    std::filesystem::remove_all(user);
    ScratchDir disk;
    std::filesystem::create_directory_symlink(disk.Path(), user);
    StderrCapture captured;
    MakePlayer(0, 10.0f);
    ASSERT_TRUE(mLogic->SaveGame(user + "/game.save", false, true));
    const std::string first = Body(Read(disk / "game.save"));
    mLogic->LoadGame(user + "/game.save");
    ASSERT_TRUE(mLogic->SaveGame(user + "/game.save", false, true));
    captured.Take();
    EXPECT_EQ(Body(Read(disk / "game.save")), first);
    EXPECT_TRUE(std::filesystem::is_symlink(user));
    std::filesystem::remove(user);
}

// What a game left waiting, the player's or a save's, does not run in the next
// one, and what a save wrote no longer counts against the next.
TEST_F(CLogicSavingTest, ANewGameALoadAndTheMainMenuEndEveryWaitingBlock)
{
    QM_NEEDS_DISPLAY();  // each ending builds the menus, which list the display's video modes
    StderrCapture capture;
    MakePlayer(0, 5.0f);
    ASSERT_TRUE(mLogic->SaveGame("saves/game.save", false, true));
    const std::pair<const char*, std::function<void()>> endings[] = {
        {"new game", [&] { mLogic->StartNewGame(L"no-such-script"); }},
        {"load", [&] { mLogic->LoadGame("saves/game.save"); }},
        {"main menu", [&] { mLogic->ExitToMainMenu(); }},
    };
    CCommands* commands = CCommands::GetSingleton();
    const auto openWaitingBlock = [commands] {
        for (const wchar_t* line : {L"[", L"delay 5", L"define-quest-flag late", L"]"})
            commands->ParseCommand(line);
    };
    for (const auto& [name, ending] : endings) {
        openWaitingBlock();
        {
            CCommands::CRestrictedScope restricted;
            openWaitingBlock();
            commands->AllowsWritingBytes(L"test", CCommands::MAX_RESTRICTED_WRITE_BYTES);
        }
        commands->FrameStarted(0.1f);
        ending();
        {
            CCommands::CRestrictedScope restricted;
            EXPECT_TRUE(commands->AllowsWritingBytes(L"test", 1)) << name;
        }
        for (int step = 0; step < 60; ++step)
            commands->FrameStarted(0.1f);
        EXPECT_EQ(commands->GetRunningBlockCount(), 0u) << name;
        EXPECT_FALSE(Quests::CQuestManager::GetSingleton()->FlagDefined(L"late")) << name;
    }
    capture.Take();
}

// Only the player's own new game or main menu forgets what restricted lines
// wrote: a save pack's lines that start one between their writes keep the count.
TEST_F(CLogicSavingTest, ARestrictedNewGameOrMainMenuKeepsTheWriteCount)
{
    QM_NEEDS_DISPLAY();  // a new game and the main menu build the menus, which list the display's video modes
    StderrCapture capture;
    CCommands* commands = CCommands::GetSingleton();
    for (const wchar_t* line : {L"start-new-game no-such-script", L"exit-to-main-menu"}) {
        CCommands::CRestrictedScope restricted;
        ASSERT_TRUE(commands->AllowsWritingBytes(L"test", CCommands::MAX_RESTRICTED_WRITE_BYTES));
        commands->ParseCommand(line);
        EXPECT_FALSE(commands->AllowsWritingBytes(L"test", 1)) << line;
        commands->SetRunningSaveGame(false);
        commands->ForgetWrittenBytes();
    }
    capture.Take();
}
