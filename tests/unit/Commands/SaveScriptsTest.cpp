// Scripts from the player's files (saves, the bestiary) are data: a table of
// crafted saves shows that none writes outside the user directory or runs a
// line it did not write, while the same lines from a game script still write.
// Values quoted for such files read back as one word, whatever they hold.
#include "CommandTestSupport.h"

#include "Utils/ConsoleQuoting.h"
#include "Logic/CLogic.h"
#include "Logic/Effects/CEffectHandle.h"
#include "Logic/Effects/CEffectManager.h"
#include "Utils/FileUtils.h"
#include "Utils/StringUtils.h"
#include "VFS/VFSReader.h"
#include "../Support/StderrCapture.h"

#include <SFML/System/Vector2.hpp>
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <thread>
#include <unistd.h>

namespace {

std::wstring Wide(const std::string& text)
{
    return StringUtils::ConvertToWString(text);
}

std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

class SaveScriptsTest : public CCommandsTest
{
protected:
    void SetUp() override
    {
        CCommandsTest::SetUp();
        std::filesystem::create_directories(FileUtils::GetUserDir());
        mOutside = mDir / "planted.xml";
        mGame = mDir.Write("game-script", "save-empty-map " + mOutside + " 2 2\n");
    }
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove(mSave, ignored);
        mCommands->SetRunningSaveGame(false);
    }

    // Runs the text as a file of the user directory, then a few logic steps.
    void RunSave(const std::string& text)
    {
        std::ofstream(mSave, std::ios::binary) << Replace(Replace(text, "OUT", mOutside), "GAME", mGame);
        ConsoleLines([&] {
            Run(L"exec " + Wide(mSave));
            Step(3);
        });
    }

    ScratchDir mDir;
    std::string mOutside;
    std::string mGame;
    std::string mSave = FileUtils::GetUserDir() + "/crafted.first";
};

TEST_F(SaveScriptsTest, NoCraftedSaveWritesOutsideTheUserDirectory)
{
    const std::string scripts[] = {
        // each of the writing commands
        "save-empty-map OUT 2 2\n",
        "save-map OUT\n",
        "generate-random-map OUT none 8 8 10\n",
        "vfs-save OUT\n",
        "vfs-extract OUT\n",
        // a line inside a block runs after the script is over
        "[\nsave-empty-map OUT 2 2\n]\n",
        "[\ndelay 0.01\nsave-empty-map OUT 2 2\n]\n",
        // a block left open is closed at the end of the script, still restricted
        "[\nsave-empty-map OUT 2 2\n",
        // a game script run from a save is held to the save's rule
        "exec GAME\n",
        // a line longer than any buffer must not run its tail
        "test-record \"" + std::string(1023 - 13, 'x') + "save-empty-map OUT 2 2\"\n",
        // a quoted name that holds an escaped line break stays one word
        "test-record \"a\\nsave-empty-map OUT 2 2\"\n",
    };
    for (const std::string& script : scripts) {
        RunSave(script);
        EXPECT_FALSE(std::filesystem::exists(mOutside)) << script;
        std::filesystem::remove(mOutside);
    }
    // The same line from a game script writes, so the probe can see a write.
    ConsoleLines([&] { Run(L"exec " + Wide(mGame)); });
    EXPECT_TRUE(std::filesystem::exists(mOutside));
    EXPECT_FALSE(mCommands->IsRunningSaveGame());
}

// A small save pack must not fill the disk: what restricted lines write is
// bounded in all, said once, until a new game or a load forgets the count.
TEST_F(SaveScriptsTest, WhatRestrictedLinesWriteIsBoundedInAll)
{
    // Room left for the folders made and the lines printed, which count too.
    const int part = static_cast<int>(CCommands::MAX_RESTRICTED_WRITE_BYTES / 2 - 65536);
    const std::string zeros(static_cast<size_t>(part), '\0');
    System::IO::VFSReader* archive = System::IO::VFSReader::GetSingleton();
    for (const char* name : {"a.bin", "b.bin", "c.bin"})
        ASSERT_TRUE(archive->AddFile(name, zeros.data(), part));
    const std::string user = FileUtils::GetUserDir();
    std::ofstream(mSave, std::ios::binary) << "vfs-extract " << user << "/x\nvfs-extract " << user << "/y\n";
    const std::vector<std::string> lines = ConsoleLines([&] { Run(L"exec " + Wide(mSave)); });
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.find("may write 64 MB in all") != std::string::npos; }),
              1)
        << testing::PrintToString(lines);
    std::error_code error;
    EXPECT_EQ(std::filesystem::file_size(user + "/x/a.bin", error), static_cast<uintmax_t>(part));
    EXPECT_EQ(std::filesystem::file_size(user + "/x/b.bin", error), static_cast<uintmax_t>(part));
    EXPECT_FALSE(std::filesystem::exists(user + "/x/c.bin"));
    EXPECT_FALSE(std::filesystem::exists(user + "/y"));
    // The player's own lines are not counted; his new game or load starts the count again.
    EXPECT_TRUE(mCommands->AllowsWritingBytes(L"test", CCommands::MAX_RESTRICTED_WRITE_BYTES));
    {
        CCommands::CRestrictedScope restricted;
        bool allowed = true;
        EXPECT_TRUE(ConsoleLines([&] { allowed = mCommands->AllowsWritingBytes(L"test", 4096); }).empty());
        EXPECT_FALSE(allowed);
    }
    mCommands->ForgetWrittenBytes();
    {
        CCommands::CRestrictedScope restricted;
        EXPECT_TRUE(mCommands->AllowsWritingBytes(L"test", 1));
    }
    std::filesystem::remove_all(user + "/x");
    archive->Clear();
}

// The writer takes the user directory as written and walks what follows it
// without links. Spelt another way (through /proc, /dev/fd, a link to the
// home, a working directory holding a link to it), the directory is refused,
// though each spelling resolves inside while a second thread turns the link a
// between a folder inside and one outside.
TEST_F(SaveScriptsTest, NoOtherSpellingOfTheUserDirectoryLeadsAWriteOutside)
{
    namespace fs = std::filesystem;
    const std::string user = FileUtils::GetUserDir();
    const ScratchDir out;
    fs::create_directories(user + "/in");
    fs::create_directory_symlink("in", user + "/a");
    fs::create_directory_symlink(fs::path(user).parent_path(), mDir / "home");
    fs::create_directory_symlink(user, mDir / "q");
    const int fd = open(user.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    const std::string spellings[] = {"/proc/self/root" + user, "/proc/thread-self/root" + user,
                                     "/proc/" + std::to_string(getpid()) + "/root" + user,
                                     "/dev/fd/" + std::to_string(fd), mDir / "home/.Quillmoor", "q"};
    const std::string writers[] = {"save-empty-map \"P/a/L.xml\" 2 2", "vfs-save \"P/a/L.vfs\"", "vfs-extract \"P/a/D\""};
    System::IO::VFSReader::GetSingleton()->AddFile("f.txt", "ours", 4);
    std::atomic<bool> done{false};
    std::thread turner([&] {
        for (bool outward = false; !done; outward = !outward) {
            const std::string turned = user + "/a.turned";
            fs::remove(turned);
            if (symlink(outward ? out.Path().c_str() : "in", turned.c_str()) == 0)
                rename(turned.c_str(), (user + "/a").c_str());
        }
    });
    {
        const ScopedWorkingDir here(mDir.Path());
        for (const std::string& spelling : spellings)
            for (const std::string& writer : writers)
                for (int run = 0; run < 20; ++run)
                    RunSave(Replace(writer, "P", spelling) + "\n");
    }
    done = true;
    turner.join();
    close(fd);
    EXPECT_TRUE(fs::is_empty(out.Path())) << "written outside: " << fs::directory_iterator(out.Path())->path();
    // Climbing out with "..", and through a link below the directory, stays refused.
    fs::remove(user + "/a");
    fs::create_directory_symlink(out.Path(), user + "/a");
    for (const std::string& path : {user + "/x/../../L.xml", user + "/a/L.xml"}) {
        RunSave("save-empty-map \"" + path + "\" 2 2\n");
        EXPECT_TRUE(fs::is_empty(out.Path())) << path;
    }
    // ".." is read as written: into the link a, and back, is inside.
    RunSave("save-empty-map \"" + user + "/a/../lexical.xml\" 2 2\n");
    EXPECT_TRUE(fs::is_regular_file(user + "/lexical.xml"));
    EXPECT_TRUE(fs::is_empty(out.Path()));
    for (const char* name : {"a", "in", "lexical.xml"})
        fs::remove_all(user + "/" + name);
    System::IO::VFSReader::GetSingleton()->Clear();
}

// A shared save pack neither replaces the player's saves, options, marks,
// history and logs, nor the game's random levels; it still makes new files,
// and replaces what its own lines made.
TEST_F(SaveScriptsTest, ASavePackReplacesNoneOfThePlayersFiles)
{
    namespace fs = std::filesystem;
    const std::string user = FileUtils::GetUserDir();
    const char* const players[] = {"game.save", "game1.save", "game1.jpg", "map1.xml", "config.xml",
                                   "achievements.xml", "bestiary.save", "last_commands.console", "stderr.log",
                                   "first_game", "generated_maps/rnd1.xml", "generated_tiles/1_0.png"};
    for (const char* name : players) {
        fs::create_directories(fs::path(user + "/" + name).parent_path());
        std::ofstream(user + "/" + name, std::ios::binary) << "theirs";
    }
    System::IO::VFSReader* archive = System::IO::VFSReader::GetSingleton();
    archive->AddFile("config.xml", "ours", 4);
    archive->AddFile("generated_maps/rnd1.xml", "ours", 4);
    for (const char* name : players) {
        const std::string path = user + "/" + name;
        RunSave("save-empty-map \"" + path + "\" 2 2\nvfs-save \"" + path + "\"\n");
        EXPECT_EQ(ReadBytes(path), "theirs") << name;
    }
    RunSave("vfs-extract \"" + user + "\"\n");
    for (const char* name : players)
        EXPECT_EQ(ReadBytes(user + "/" + name), "theirs") << name;
    // Nor by the next start: a slot and its map copy left waiting by the pack
    // would be put in place of the player's as a save cut short.
    archive->AddFile("game1.save.new", "ours", 4);
    RunSave("save-empty-map \"" + user + "/map1.xml.new\" 2 2\nvfs-extract \"" + user + "\"\n");
    Quietly([&] { CLogic::RecoverSaves(user); });
    EXPECT_EQ(ReadBytes(user + "/game1.save"), "theirs");
    EXPECT_EQ(ReadBytes(user + "/map1.xml"), "theirs");
    // Nor a random level: a tile the pack put beside the game's, under a name
    // the game's own levels take back unread, would show in them.
    archive->AddFile("generated_tiles/2_0.png", "ours", 4);
    RunSave("save-empty-map \"" + user + "/generated_tiles/3_0.png\" 2 2\nvfs-extract \"" + user + "\"\n");
    EXPECT_FALSE(fs::exists(user + "/generated_tiles/2_0.png"));
    EXPECT_FALSE(fs::exists(user + "/generated_tiles/3_0.png"));
    // New files, and the same files again.
    const std::string made = user + "/made.xml";
    RunSave("save-empty-map \"" + made + "\" 2 2\n");
    const std::string first = ReadBytes(made);
    RunSave("save-empty-map \"" + made + "\" 3 3\nvfs-extract \"" + user + "/pack\"\nvfs-extract \"" + user +
            "/pack\"\n");
    EXPECT_FALSE(first.empty());
    EXPECT_NE(ReadBytes(made), first);
    EXPECT_EQ(ReadBytes(user + "/pack/config.xml"), "ours");
    archive->Clear();
    for (const char* name : players)
        fs::remove(user + "/" + name);
    fs::remove(made);
    fs::remove_all(user + "/pack");
}

// The bound is kept by the writer: a map that would pass it is not written
// at all, neither its file nor a piece of it.
TEST_F(SaveScriptsTest, AWritePastTheBoundIsRefusedWhole)
{
    namespace fs = std::filesystem;
    const std::string user = FileUtils::GetUserDir();
    fs::create_directories(user + "/bounded");
    {
        CCommands::CRestrictedScope restricted;
        ASSERT_TRUE(mCommands->AllowsWritingBytes(L"test", CCommands::MAX_RESTRICTED_WRITE_BYTES - 65536));
    }
    RunSave("save-empty-map \"" + user + "/bounded/small.xml\" 2 2\nsave-empty-map \"" + user +
            "/bounded/large.xml\" 300 300\n");
    EXPECT_TRUE(fs::is_regular_file(user + "/bounded/small.xml"));
    EXPECT_EQ(std::distance(fs::directory_iterator(user + "/bounded"), {}), 1);
    mCommands->ForgetWrittenBytes();
    fs::remove_all(user + "/bounded");
}

// What restricted lines print counts to their bound: a file that runs itself
// twice from a block does not flood the log, and the bound is said once.
TEST_F(SaveScriptsTest, WhatRestrictedLinesPrintIsBoundedToo)
{
    {
        CCommands::CRestrictedScope restricted;
        ASSERT_TRUE(mCommands->AllowsWritingBytes(L"test", CCommands::MAX_RESTRICTED_WRITE_BYTES - (256 << 10)));
    }
    std::ofstream(mSave, std::ios::binary) << "echo " << std::string(4000, 'x') << "\n[\nexec " << mSave
                                           << "\n]\n[\nexec " << mSave << "\n]\n";
    const std::string printed = StderrOf([&] {
        Run(L"exec " + Wide(mSave));
        Step(16);
    });
    EXPECT_LT(printed.size(), size_t(1) << 20);
    size_t said = 0;
    for (size_t at = printed.find("may write 64 MB in all"); at != std::string::npos;
         at = printed.find("may write 64 MB in all", at + 1))
        ++said;
    EXPECT_EQ(said, 1u);
    mCommands->EndRunningBlocks();
    mCommands->ForgetWrittenBytes();
    // The player's own lines print again.
    EXPECT_NE(StderrOf([&] { Run(L"echo heard"); }).find("heard"), std::string::npos);
}

TEST_F(SaveScriptsTest, AnyFileNamedSaveIsRestrictedWhereverItLies)
{
    const std::string save = mDir.Write("slot.save", "save-empty-map " + mOutside + " 2 2\n");
    ConsoleLines([&] { Run(L"exec " + Wide(save)); });
    EXPECT_FALSE(std::filesystem::exists(mOutside));
    // Inside the user directory a save may still write.
    const std::string inside = FileUtils::GetUserDir() + "/written.xml";
    std::filesystem::remove(inside);
    RunSave("save-empty-map " + inside + " 2 2\n");
    EXPECT_TRUE(std::filesystem::exists(inside));
    std::filesystem::remove(inside);
}

TEST_F(SaveScriptsTest, AConsoleEffectReadWhileASaveRunsStaysRestrictedWhenItRunsLater)
{
    std::unique_ptr<CEffectHandle> fromSave, fromGame;
    StderrCapture capture;
    {
        CCommands::CRestrictedScope restricted;
        fromSave.reset(CEffectManager::GetSingleton()->LoadConsoleFriendly("save-empty-map~" + mOutside + "~2~2"));
    }
    fromGame.reset(CEffectManager::GetSingleton()->LoadConsoleFriendly("save-empty-map~" + mOutside + "~2~2"));
    capture.Take();
    ASSERT_TRUE(fromSave && fromGame);
    ConsoleLines([&] { fromSave->PerformAt(sf::Vector2f(), {}, {}); });
    EXPECT_FALSE(std::filesystem::exists(mOutside));
    EXPECT_FALSE(mCommands->IsRunningSaveGame());
    ConsoleLines([&] { fromGame->PerformAt(sf::Vector2f(), {}, {}); });
    EXPECT_TRUE(std::filesystem::exists(mOutside));
}

TEST_F(CCommandsTest, QuotedValuesReadBackAsOneWordWhateverTheyHold)
{
    const std::string values[] = {"",
                                  "plain",
                                  "two words",
                                  "say \"hi\"",
                                  "back\\slash\\",
                                  "line\nbreak",
                                  "\r\t\x01\x1f\x7f",
                                  "\"",
                                  "caf\xC3\xA9 \xFF",
                                  "x\nexec evil"};
    for (const std::string& value : values) {
        const std::string quoted = ConsoleQuoting::Quote(value);
        EXPECT_EQ(quoted.find('\n'), std::string::npos) << quoted;
        const std::vector<std::wstring> words =
            CCommands::SplitWords(StringUtils::ReinterpretFromUTF8("test-record " + quoted + " tail"));
        ASSERT_EQ(words.size(), 3u) << quoted;
        EXPECT_EQ(StringUtils::ConvertToString(words[1]), value) << quoted;
        EXPECT_EQ(words[2], L"tail");
    }
}

TEST_F(CCommandsTest, OlderQuotedWordsKeepTheirBackslashes)
{
    const std::vector<std::wstring> words = CCommands::SplitWords(L"cmd \"C:\\maps\\a.xml\" \"end\\\"");
    ASSERT_EQ(words.size(), 3u);
    EXPECT_EQ(words[1], L"C:\\maps\\a.xml");
    // An escaped quote at the end of the line leaves the word open to the end.
    EXPECT_EQ(words[2], L"end\"");
}

}  // namespace
