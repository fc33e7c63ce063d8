// The options file: version choice, reading, writing and the control schemes.
// Options and bind managers are process-wide singletons that only grow, so each
// case runs in a forked child that starts without them.
#include "Support/Display.h"
#include "CGameOptions.h"

#include "GUI/Localization/CLocalizator.h"
#include "Input/CBindManager.h"
#include "Input/CMouseCaster.h"
#include "ResourceManager/CImage.h"
#include "Utils/CXml.h"
#include "Utils/FileUtils.h"
#include "Support/InChild.h"
#include "Support/ScratchDir.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using System::Input::CBindManager;

namespace {

std::string ReadText(const fs::path& path)
{
    return ReadBytes(path.string());
}

void WriteText(const fs::path& path, const std::string& text)
{
    // An output stream creates no directories, and the locale test writes several levels deep. The
    // stream below is a temporary, so the file is closed and complete before a child reads it.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Builds a whole options file in which version and width vary. The tests give the shipped and the
// user's file different widths, so the width that was loaded tells which file was used. Extra
// elements in schemes go in just before the closing root tag.
std::string Config(int version, int width, const std::string& schemes = "")
{
    return "<root type=\"config\" version=\"" + std::to_string(version) + "\">\n\t<video width=\"" +
           std::to_string(width) + "\" height=\"600\" fs=\"0\" bpp=\"32\" vsync=\"1\" />\n" +
           "\t<audio sound=\"0.5\" music=\"0.25\" stereo=\"0\" />\n\t<locale lang=\"en\" />\n" + schemes + "</root>\n";
}

// A scratch working directory with its own data/ and user directory.
class CGameOptionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mUserDir = mScratch / "user";
        fs::create_directories(mUserDir);
        // Both directories start empty, so a test that writes only one config.xml has no other to
        // fall back on.
        fs::create_directories(mScratch / "data");
    }

    // Runs the body in a child process with fresh options pointed at the scratch
    // user directory; the child's standard error must match the pattern.
    void InChild(const std::function<void(CGameOptions*)>& body, const char* stderrPattern = "")
    {
        ::InChild(
            [&] {
                // The mouse-cast ring's images would make a GL context on the X
                // connection the child shares with the test run: sizes only.
                System::Resource::CImage::dontLoadDataHack = true;
                CGameOptions* options = CGameOptions::GetSingleton();
                // Set after the singleton is made and before the body runs, so the body has to
                // call LoadOptions itself to read anything from the scratch directory.
                options->mUserDir = mUserDir.string();
                body(options);
            },
            stderrPattern);
    }

    // The order of these members matters: mScratch takes its path from mDir, and mCwd takes its
    // own from mScratch. They are destroyed in reverse, so the working directory is given up
    // before the scratch directory is.
    ScratchDir mDir;
    const fs::path mScratch = mDir.Path();
    ScopedWorkingDir mCwd{mScratch};
    fs::path mUserDir;
};

TEST_F(CGameOptionsTest, NewerVersionWins)
{
    QM_NEEDS_DISPLAY();
    // Equal versions go to the user's file (3 and 3 give 1200), and a newer shipped file beats it
    // (4 and 3 give 1000). A user's file that does not parse counts as absent for the choice, but
    // its presence still means that this is no first game.
    const struct
    {
        int dataVersion;
        int userVersion;  // -1: no user file, -2: a user file that does not parse
        // Not compared in the row without a user's file, where the first_game marker is checked
        // instead.
        int expectedWidth;
    } cases[] = {
        {3, 3, 1200}, {4, 3, 1000}, {3, 4, 1200}, {3, -1, 800}, {3, -2, 1000},
    };
    for (const auto& c : cases) {
        WriteText("data/config.xml", Config(c.dataVersion, 1000));
        // The rows share one scratch directory, and a child's files outlast it: the first_game
        // marker of the fourth row would otherwise still be there in the fifth. Removing a file
        // that does not exist is no error.
        fs::remove(mUserDir / "config.xml");
        fs::remove(mUserDir / "first_game");
        if (c.userVersion >= 0)
            WriteText(mUserDir / "config.xml", Config(c.userVersion, 1200));
        // The broken text claims version 9, above the shipped 3, so a version taken from it before
        // the parse has succeeded would win wrongly.
        if (c.userVersion == -2)
            WriteText(mUserDir / "config.xml", "<root version=\"9\"><video");
        InChild([&](CGameOptions* options) {
            EXPECT_TRUE(options->LoadOptions());
            // A first game starts at 800x600 and then asks about the widest fullscreen mode.
            if (c.userVersion == -1)
                EXPECT_TRUE(FileUtils::FileExists(mUserDir / "first_game"));
            else
                EXPECT_EQ(options->mWidth, c.expectedWidth) << c.dataVersion << " " << c.userVersion;
        });
    }
}

// A negative version is no version: it must not wrap the sum of the two to 0.
TEST_F(CGameOptionsTest, NegativeVersionIsIgnored)
{
    // With one negative version the other file is used, whichever side it is on. With two, nothing
    // loads and the width stays at the default 800. The last row goes close to the smallest int,
    // where arithmetic on versions could overflow.
    const struct
    {
        int dataVersion;
        int userVersion;
        bool loads;
        int expectedWidth;
    } cases[] = {{1, -1, true, 1000}, {-1, 1, true, 1200}, {-5, -1, false, 800}, {1, -2147483647, true, 1000}};
    for (const auto& c : cases) {
        WriteText("data/config.xml", Config(c.dataVersion, 1000));
        WriteText(mUserDir / "config.xml", Config(c.userVersion, 1200));
        // Each row holds at least one negative version, so one pattern, ending in the minus sign,
        // fits them all.
        InChild(
            [&](CGameOptions* options) {
                EXPECT_EQ(options->LoadOptions(), c.loads) << c.dataVersion << " " << c.userVersion;
                EXPECT_EQ(options->mWidth, c.expectedWidth) << c.dataVersion << " " << c.userVersion;
            },
            "has the invalid version -");
    }
}

// The language names a directory under data/locale; one that could lead
// elsewhere is replaced by the shipped file's.
TEST_F(CGameOptionsTest, LanguageWithSlashOrDotsIsRefused)
{
    // Two dots are refused anywhere, even inside a name as in "a..b". When the shipped language is
    // refused too, the result is empty. An empty user language is not refused: it stays empty and
    // does not take the shipped "en".
    const struct
    {
        const char* userLang;
        const char* dataLang;
        const char* expected;
    } cases[] = {
        {"../../..", "en", "en"}, {"..", "en", "en"}, {"pl/../../x", "en", "en"}, {"/etc", "en", "en"},
        {"a..b", "en", "en"},     {"../x", "../y", ""}, {"pl", "en", "pl"},        {"", "en", ""},
    };
    for (const auto& c : cases) {
        auto withLang = [](const char* lang, int version) {
            std::string text = Config(version, 1000);
            // The 9 is the length of lang="en" with its quotes, the piece of Config()'s text that
            // is swapped out.
            text.replace(text.find("lang=\"en\""), 9, std::string("lang=\"") + lang + "\"");
            return text;
        };
        // Both files have version 1, so the user's file wins the choice and only its language is
        // taken from the shipped one.
        WriteText("data/config.xml", withLang(c.dataLang, 1));
        WriteText(mUserDir / "config.xml", withLang(c.userLang, 1));
        // A row whose expected language equals the user's is one that was accepted, so no warning
        // is asked for; the others must name the reason.
        InChild(
            [&](CGameOptions* options) {
                options->LoadOptions();
                EXPECT_EQ(options->mLang, c.expected) << c.userLang;
            },
            std::string(c.userLang) == c.expected ? "" : "holds \"/\" or \"..\", using");
    }
}

TEST_F(CGameOptionsTest, NoOptionsFileFallsBackToAWindowedMode)
{
    InChild(
        [](CGameOptions* options) {
            // Loading reports failure but still leaves a mode that a window can be opened with.
            EXPECT_FALSE(options->LoadOptions());
            EXPECT_EQ(options->mWidth, 800);
            EXPECT_EQ(options->mHeight, 600);
            EXPECT_FALSE(options->mFullscreen);
        },
        "Cannot open config file\n");
}

TEST_F(CGameOptionsTest, InvalidVideoModeIsNotStoredOrWrittenBack)
{
    // A width of 0 is the invalid part; the version is valid and there is no shipped file.
    WriteText(mUserDir / "config.xml", Config(1, 0));
    InChild([&](CGameOptions* options) {
        options->LoadOptions();
        EXPECT_EQ(options->mWidth, 800);
        EXPECT_TRUE(options->SaveOptions());
        // Read back from the disk, because a bad width kept in the file would return at the next
        // start even if this run used 800.
        EXPECT_NE(ReadText(mUserDir / "config.xml").find("<video width=\"800\" height=\"600\""), std::string::npos);
    });
}

// A window below the smallest the screens are laid out for reaches no menu:
// the file's mode gives way to the default one, with one line.
TEST_F(CGameOptionsTest, WindowBelowTheSmallestIsRefusedWhenRead)
{
    // One side below the limit is enough to refuse the whole mode: 639x480 becomes 800x600, not
    // 640x480. The limit itself is allowed.
    const struct
    {
        int width, height, wantWidth, wantHeight;
    } rows[] = {{1, 1, 800, 600}, {639, 480, 800, 600}, {640, 479, 800, 600}, {640, 480, 640, 480}};
    for (const auto& row : rows) {
        std::string text = Config(1, row.width);
        // The 12 is the length of height="600" with its quotes.
        text.replace(text.find("height=\"600\""), 12, "height=\"" + std::to_string(row.height) + "\"");
        WriteText(mUserDir / "config.xml", text);
        // Judged by the width alone, which works because no refused row asks for a width of 800. A
        // new row such as 800x400 would need the height compared as well.
        const bool refused = row.wantWidth != row.width;
        InChild(
            [&](CGameOptions* options) {
                options->LoadOptions();
                EXPECT_EQ(options->mWidth, row.wantWidth) << row.width << "x" << row.height;
                EXPECT_EQ(options->mHeight, row.wantHeight) << row.width << "x" << row.height;
            },
            refused ? "window is below the smallest, 640x480, using 800x600" : "");
    }
}

// A display smaller than the smallest window keeps its own size allowed, and
// nothing below it.
TEST(CGameOptionsSizes, TheSmallestWindowIsNeverAboveTheDesktop)
{
    // Each side is limited on its own, so a desktop of 1280x400 gives 640x400. A desktop of 0x0
    // sets no limit and leaves 640x480. The function is static and depends on its arguments, so
    // this test needs neither the fixture nor a child.
    const struct
    {
        unsigned desktopWidth, desktopHeight;
        int width, height;
    } rows[] = {{1024, 768, 640, 480}, {640, 480, 640, 480}, {600, 400, 600, 400},
                {512, 384, 512, 384}, {1280, 400, 640, 400}, {0, 0, 640, 480}};
    for (const auto& row : rows)
        EXPECT_EQ(CGameOptions::SmallestWindow(row.desktopWidth, row.desktopHeight), std::make_pair(row.width, row.height))
            << row.desktopWidth << "x" << row.desktopHeight;
}

TEST_F(CGameOptionsTest, ReadsDefaultsForMissingAttributes)
{
    // There is no audio element at all and no vsync. The defaults expected below all differ from
    // the values that Config() writes, so they cannot be confused with those.
    WriteText(mUserDir / "config.xml", "<root version=\"2\"><video width=\"640\" height=\"480\" bpp=\"32\"/></root>");
    InChild([](CGameOptions* options) {
        options->LoadOptions();
        EXPECT_FALSE(options->mVsync);
        EXPECT_FLOAT_EQ(options->mSoundVolume, 1.0f);
        EXPECT_FLOAT_EQ(options->mMusicVolume, 1.0f);
        EXPECT_TRUE(options->mStereo);
        EXPECT_EQ(options->mVersion, 2);
    });
}

// Schemes chosen for their edge cases: a name full of XML entities, a key with a platform
// override, a binding without a lock, and schemes without bindings. The index in a controls
// element counts within that player's own schemes, so index 1 of player 1 is "Plain", although it
// is the third scheme in the text.
const char* kTrickySchemes =
    "\t<controlsScheme player=\"0\" name=\"A&amp;B &lt;&quot;x&quot;&gt;\" desc=\"d\" menuDesc=\"m\" flags=\"4\">\n"
    "\t\t<keyBinding name=\"Abi-0\" key=\"65\" lock=\"0.25\">\n"
    "\t\t\t<override platform=\"linux\" key=\"66\" />\n"
    "\t\t</keyBinding>\n"
    "\t\t<keyBinding name=\"MoveUp\" key=\"119\" />\n"
    "\t</controlsScheme>\n"
    "\t<controlsScheme player=\"1\" name=\"Pad\" desc=\"\" menuDesc=\"\" flags=\"18\">\n"
    "\t</controlsScheme>\n"
    "\t<controlsScheme player=\"1\" name=\"Plain\" desc=\"\" menuDesc=\"\" flags=\"8\">\n"
    "\t</controlsScheme>\n"
    "\t<controls controls=\"0\" player=\"0\" />\n"
    "\t<controls controls=\"1\" player=\"1\" />\n";

TEST_F(CGameOptionsTest, SchemesReachTheirBindManagers)
{
    WriteText(mUserDir / "config.xml", Config(1, 1024, kTrickySchemes));
    InChild([](CGameOptions* options) {
        options->LoadOptions();
        ASSERT_EQ(options->GetControlSchemes(0).size(), 1u);
        const CGameOptions::keyBinding& abi = options->GetControlSchemes(0)[0].bindings[0];
        EXPECT_EQ(options->GetControlSchemes(0)[0].name, "A&B <\"x\">");
        EXPECT_EQ(abi.key, 65);  // the record keeps the key as written
        EXPECT_FLOAT_EQ(abi.lock, 0.25f);
        ASSERT_EQ(abi.overrides.size(), 1u);

        // The manager is looked up by the decoded name, so the entities must be resolved before
        // the scheme is registered.
        CBindManager* manager = CBindManager::GetBindManager(L"A&B <\"x\">", 0);
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(manager->GetKey("Abi-0"), 66);  // the live scheme takes the Linux key
        // The lock time follows the binding to the overriding key 66 and is not left on 65.
        EXPECT_FLOAT_EQ(manager->GetKeyRecord(66)->GetLockTime(), 0.25f);
        // In the record -1 stands for a lock that the file did not give, which keeps it apart from
        // a lock of 0.
        EXPECT_EQ(options->GetControlSchemes(0)[0].bindings[1].lock, -1.0f);
        EXPECT_FLOAT_EQ(manager->GetKeyRecord(119)->GetLockTime(), 0.0f);  // no lock: the slot keeps its own

        CBindManager* pad = CBindManager::GetBindManager(L"Pad", 1);
        ASSERT_NE(pad, nullptr);
        // The flags value 18 is 16 + 2, and together the two bits bring the absolute mode, the
        // sync group and the mouse caster checked here. "Plain" with 8 shares no bit with it and
        // must have none of them.
        EXPECT_TRUE(pad->GetIsAbsolute());
        ASSERT_EQ(pad->GetSyncGroups().size(), 1u);
        EXPECT_FLOAT_EQ(pad->GetSyncGroups()[0].mWindow, 0.05f);
        ASSERT_NE(pad->GetMouseCaster(), nullptr);
        EXPECT_EQ(pad->GetMouseCaster()->GetButtons().size(), 4u);
        CBindManager* plain = CBindManager::GetBindManager(L"Plain", 1);
        EXPECT_FALSE(plain->GetIsAbsolute() || plain->GetMouseLook() || plain->GetShowOnFirstGame());
        EXPECT_EQ(plain->GetMouseCaster(), nullptr);
        EXPECT_EQ(CBindManager::GetActualBindManager(1), plain);  // the controls element chose index 1
    });
}

TEST_F(CGameOptionsTest, SavedOptionsReadBackUnchanged)
{
    WriteText(mUserDir / "config.xml", Config(1, 1024, kTrickySchemes));
    // Child processes share no memory with the test or with each other, so the file is all that
    // passes from the first child to the second. The second therefore loads as a restarted game
    // would.
    InChild([&](CGameOptions* options) {
        options->LoadOptions();
        options->mFullscreen = true;
        options->SetVSync(false);
        options->SetSoundVolume(0.75f);
        // "Plain" has no bindings in the file, so these two calls add them. Both pass 0.3, yet the
        // saved text below has a lock of 0.1 for AbiX-3 and none for MoveUp.
        options->SetKeyBinding("Plain", "AbiX-3", 300, 1, 0.3f, false);
        options->SetKeyBinding("Plain", "MoveUp", 301, 1, 0.3f, false);
        EXPECT_TRUE(options->SaveOptions());
    });
    const std::string saved = ReadText(mUserDir / "config.xml");
    EXPECT_NE(saved.find("name=\"A&amp;B &lt;&quot;x&quot;&gt;\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("\t\t<keyBinding name=\"AbiX-3\" key=\"300\" lock=\"0.1\" />\n"), std::string::npos);
    EXPECT_NE(saved.find("\t\t<keyBinding name=\"MoveUp\" key=\"301\" />\n"), std::string::npos);
    // Saving must keep the override beside the key as written. If the live key 66 were saved in
    // place of 65, other platforms would lose their own key.
    EXPECT_NE(saved.find("\t\t\t<override platform=\"linux\" key=\"66\" />\n"), std::string::npos);
    EXPECT_NE(saved.find("\t<controls controls=\"1\" player=\"1\" />\n"), std::string::npos);
    // A completed save leaves no temporary file next to the config.
    EXPECT_FALSE(FileUtils::FileExists(mUserDir / "config.xml.tmp"));

    InChild([&](CGameOptions* options) {
        options->LoadOptions();
        EXPECT_TRUE(options->mFullscreen);
        EXPECT_FALSE(options->mVsync);
        EXPECT_FLOAT_EQ(options->mSoundVolume, 0.75f);
        EXPECT_EQ(options->GetControlSchemes(0)[0].name, "A&B <\"x\">");
        EXPECT_TRUE(options->SaveOptions());
        // Saving what was just loaded has to give the same bytes; otherwise the file would drift a
        // little with each start and exit.
        EXPECT_EQ(ReadText(mUserDir / "config.xml"), saved);
    });
}

TEST_F(CGameOptionsTest, MissingSchemesGetTheFallbacks)
{
    // Player 1 has no scheme here, and neither player has a controls element.
    const std::string onlyPlayer0 = "\t<controlsScheme player=\"0\" name=\"Mine\" flags=\"0\">\n\t</controlsScheme>\n";
    WriteText(mUserDir / "config.xml", Config(1, 1024, onlyPlayer0));
    InChild(
        [](CGameOptions* options) {
        options->LoadOptions();
        // Fallbacks are given per player: player 0 keeps the single scheme from the file, and
        // player 1 gets two.
        ASSERT_EQ(options->GetControlSchemes(0).size(), 1u);
        ASSERT_EQ(options->GetControlSchemes(1).size(), 2u);
        EXPECT_EQ(options->GetControlSchemes(1)[0].name, "$CTRL_SET_USER");
        EXPECT_EQ(options->GetControlSchemes(1)[1].flags, 4);

        // A second scheme of the same name is added at index 2, not merged with the fallback at
        // index 0. The flags set next reach the added one, and the fallback stays at 0.
        options->AddControlScheme(1, "$CTRL_SET_USER", "", "", 0);
        options->SetUserControlsFlags(1, 0x21);
        EXPECT_EQ(options->GetControlSchemes(1)[0].flags, 0);
        EXPECT_EQ(options->GetControlSchemes(1)[2].flags, 0x21);
        },
        "WARNING: no control schemes found! Please update data/config.xml!\n");
}

// Thousands of schemes kept the game from its menu for minutes: each binding
// looks its scheme up by name. Past the limit they are skipped, with one line.
TEST_F(CGameOptionsTest, SchemesPastTheLimitAreSkippedWithOneLine)
{
    std::string schemes;
    // With a limit of 64 this makes 70 schemes, S0 to S69. The key is 100 + i, so S63, the last
    // one kept, has 163, and the six from S64 on are skipped.
    for (int i = 0; i < CGameOptions::MAX_CONTROL_SCHEMES + 6; ++i)
        schemes += "\t<controlsScheme player=\"0\" name=\"S" + std::to_string(i) +
                   "\" flags=\"0\">\n\t\t<keyBinding name=\"MoveUp\" key=\"" + std::to_string(100 + i) +
                   "\" />\n\t</controlsScheme>\n";
    // Comes after the surplus of player 0, to show that the limit counts per player and that
    // reading goes on past it.
    schemes += "\t<controlsScheme player=\"1\" name=\"Pad\" flags=\"0\">\n\t</controlsScheme>\n";
    WriteText(mUserDir / "config.xml", Config(1, 1024, schemes));
    InChild(
        [](CGameOptions* options) {
            options->LoadOptions();
            ASSERT_EQ(options->GetControlSchemes(0).size(), 64u);
            // The limit has to hold for the live managers as well as for the records, since
            // bindings are looked up among them by name.
            EXPECT_EQ(CBindManager::GetBindManagersCount(0), 64u);
            EXPECT_EQ(CBindManager::GetBindManager(L"S63", 0)->GetKey("MoveUp"), 163);
            EXPECT_EQ(CBindManager::GetBindManager(L"S64", 0), nullptr);
            EXPECT_EQ(options->GetControlSchemes(1).size(), 1u);
        },
        "WARNING: [^\n]*user/config.xml: player 0 has more than 64 control schemes; the other 6 are skipped\n");
}

TEST_F(CGameOptionsTest, ControlsChoiceEndsTheFirstGame)
{
    QM_NEEDS_DISPLAY();
    // Only the shipped file exists, which makes this a first game, so loading creates the marker.
    // Choosing controls by name then removes it.
    WriteText("data/config.xml", Config(1, 1024, kTrickySchemes));
    InChild([&](CGameOptions* options) {
        options->LoadOptions();
        EXPECT_TRUE(FileUtils::FileExists(mUserDir / "first_game"));
        options->SetControls("Plain", 1);
        EXPECT_FALSE(FileUtils::FileExists(mUserDir / "first_game"));
        EXPECT_EQ(options->GetControlsName(1), "Plain");
        // The cast turns -1 into the largest unsigned long, an index past the end of any list.
        options->SetControls(static_cast<unsigned long>(-1), 1);
        EXPECT_EQ(options->GetControlsName(1), "incorrect bind id!");
    },
    "warning: CBindManager::SetActualBindManager: nr >= mBindManager.size\\(\\), returning\n");
}

TEST_F(CGameOptionsTest, LocaleFilesLoadInSortedOrder)
{
    // Written in reverse, so a listing in creation order would load them the other way round.
    const auto locale = [](const std::string& value) {
        // All files define the same key, so the text found at the end shows which file was loaded
        // last.
        return "<root type=\"locale\"><entry><key>SHARED</key><value>" + value + "</value></entry></root>";
    };
    WriteText("data/locale/zz-plain.xml", locale("plain z"));
    WriteText("data/locale/aa-plain.xml", locale("plain a"));
    WriteText("data/locale/en/sub/b.xml", locale("en b"));
    WriteText("data/locale/en/a.xml", locale("en a"));
    // Sorts between a.xml and sub/b.xml, so the order of the messages also shows that a file of
    // another kind is reported and passed over without ending the load.
    WriteText("data/locale/en/notes.txt", "not a locale");
    WriteText(mUserDir / "config.xml", Config(1, 1024));
    InChild(
        [](CGameOptions* options) {
            options->LoadOptions();
            // The top-level files load first, aa before zz, then those of the language, with the
            // subdirectory after a.xml. The value goes from "plain a" to "plain z", "en a" and at
            // last "en b". The language's files report 0 keys because the key is already there.
            EXPECT_EQ(CLocalizator::GetSingleton()->GetText("SHARED"), L"en b");
        },
        "Locale: 1 keys in data/locale/aa-plain.xml\n.*"
        "WARNING: locale key 'SHARED' in data/locale/zz-plain.xml replaces an earlier entry\n.*"
        "Locale: 0 keys in data/locale/en/a.xml\n.*"
        "Localizator: found some non .xml file in locale, data/locale/en/notes.txt\n.*"
        "Locale: 0 keys in data/locale/en/sub/b.xml\n");
}

TEST(ControlScheme, SerializesAsTheOptionsFileWritesIt)
{
    // The player is not set, so the player="0" expected below is the struct's own default.
    CGameOptions::controlScheme scheme;
    scheme.name = "$CTRL_SET_USER";
    scheme.desc = "$CTRL_SET_USER_DESC";
    scheme.menuDesc = "$CTRL_SET_USER_MENU_DESC";
    scheme.flags = 4;
    // A scheme without bindings still gets its opening and closing tags on separate lines.
    EXPECT_EQ(scheme.Serialize(),
              "\t<controlsScheme player=\"0\" name=\"$CTRL_SET_USER\" desc=\"$CTRL_SET_USER_DESC\" "
              "menuDesc=\"$CTRL_SET_USER_MENU_DESC\" flags=\"4\">\n\t</controlsScheme>\n");
    CGameOptions::keyBinding binding;
    binding.name = "Abi-0";
    binding.key = 65;
    // Must be written as 0.1: std::to_string would give 0.100000, and printing every digit of the
    // float would show its rounding error.
    binding.lock = 0.1f;
    scheme.bindings.push_back(binding);
    EXPECT_NE(scheme.Serialize().find("\n\t\t<keyBinding name=\"Abi-0\" key=\"65\" lock=\"0.1\" />\n"),
              std::string::npos);
}

TEST_F(CGameOptionsTest, UnwritableUserDirectoryReportsFailure)
{
    InChild(
        [&](CGameOptions* options) {
            // Replaces the directory the helper has just set. A missing directory stops every
            // user, root included, whereas a read-only one would not stop root.
            options->mUserDir = (mScratch / "missing").string();
            EXPECT_FALSE(options->SaveOptions());
        },
        "options not saved!");
}

}  // namespace

TEST_F(CGameOptionsTest, ASchemeChosenByItsWholeNameComesBackAfterARestart)
{
    // In the file the names differ in plain ASCII; the clash arises only once the second manager
    // is renamed below.
    const std::string schemes = "\t<controlsScheme player=\"0\" name=\"Pad A\" desc=\"\" menuDesc=\"\" flags=\"4\">\n"
                                "\t</controlsScheme>\n"
                                "\t<controlsScheme player=\"0\" name=\"Pad L\" desc=\"\" menuDesc=\"\" flags=\"4\">\n"
                                "\t</controlsScheme>\n";
    WriteText(mUserDir / "config.xml", Config(1, 1024, schemes));
    // As a Polish locale names the second: its low bytes read "Pad A" as well.
    const std::wstring polish = L"Pad \u0141";
    InChild([&](CGameOptions* options) {
        options->LoadOptions();
        // Only the live manager is renamed here, as a translation would do it. Index 1 is the
        // second scheme of player 0.
        CBindManager::GetBindManagerAt(1, 0)->SetName(polish);
        options->SetControls(polish, 0);
        // A comparison of narrowed names would stop at index 0, the real "Pad A".
        EXPECT_EQ(CBindManager::GetActualBindManager(0), CBindManager::GetBindManagerAt(1, 0));
        EXPECT_TRUE(options->SaveOptions());
    });
    // This child does not repeat the renaming, so its second manager has the file's name "Pad L"
    // again. The choice must still lead to it, which a saved translated name could not do.
    InChild([&](CGameOptions* options) {
        options->LoadOptions();
        EXPECT_EQ(CBindManager::GetActualBindManager(0), CBindManager::GetBindManagerAt(1, 0));
    });
}
