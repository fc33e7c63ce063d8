// No link a save pack put below the user directory leads a write of the game
// outside it: each writer, with a link where it writes, leaves the file
// outside alone and writes its own file inside.
#include "Utils/SafeFile.h"

#include "CGameOptions.h"
#include "Console/CConsole.h"
#include "Map/MapWriting.h"
#include "Utils/AtomicFile.h"
#include "Utils/FileUtils.h"
#include "VFS/VFSReader.h"

#include "../Support/Display.h"
#include "../Support/Emulator.h"
#include "../Support/FailingSync.h"
#include "../Support/FullDisk.h"
#include "../Support/ScratchDir.h"
#include "../Support/StderrCapture.h"

#include <SFML/Graphics/Image.hpp>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class SafeFileTest : public ::testing::Test
{
protected:
    SafeFileTest() : mUser(FileUtils::GetUserDir()) { fs::create_directories(mUser); }

    std::string User(const std::string& name) const { return mUser + "/" + name; }

    std::string mUser;
    ScratchDir mOutside;
};

}  // namespace

TEST_F(SafeFileTest, AWriterNeverFollowsALinkTheUserDirectoryHolds)
{
    struct Case
    {
        std::string link;      // planted in the user directory, to a file outside
        const char* written;   // the file the writer puts in the user directory
        std::function<bool(const std::string& user)> write;
    };
    const Case cases[] = {
        {"config.xml.tmp", "config.xml", [](const std::string&) { return CGameOptions::GetSingleton()->SaveOptions(); }},
        {"pwn.xml.tmp", "pwn.xml",
         [](const std::string& user) { return Map::WriteFileReplacing(user + "/pwn.xml", "<map/>"); }},
        {"a.vfs.tmp", "a.vfs",
         [](const std::string& user) {
             System::IO::VFSReader* reader = System::IO::VFSReader::GetSingleton();
             reader->AddFile("x", "x", 1);
             return reader->SaveToFile((user + "/a.vfs").c_str());
         }},
        {"last_commands.console.tmp", "last_commands.console",
         [](const std::string&) {
             CConsole::GetSingleton()->AddCommandToHistory(L"echo typed");
             CConsole::GetSingleton()->SaveHistory();
             return true;
         }},
        {"bestiary.save.tmp" + std::to_string(getpid()) /* the name it once had */, "bestiary.save",
         [](const std::string& user) { return AtomicFile::Replace(user + "/bestiary.save", "seen\n"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        const std::string outside = mOutside.Write(c.link + ".outside", "theirs");
        fs::create_symlink(outside, User(c.link));
        StderrCapture captured;
        EXPECT_TRUE(c.write(mUser));
        captured.Take();
        EXPECT_EQ(ReadBytes(outside), "theirs");
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(User(c.written))));
        EXPECT_GT(fs::file_size(User(c.written)), 0u);
    }
}

TEST_F(SafeFileTest, TheFirstGameMarkerReplacesALinkAtItsName)
{
    QM_NEEDS_DISPLAY();  // a first game offers the display's widest full-screen mode
    const std::string outside = mOutside.Write("x", "theirs");
    fs::create_symlink(outside, User("first_game"));
    StderrCapture captured;
    CGameOptions::GetSingleton()->LoadOptions();
    captured.Take();
    EXPECT_EQ(ReadBytes(outside), "theirs");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(User("first_game"))));
}

// A hard link is a second name of a file outside: replaced, not written through.
TEST_F(SafeFileTest, AReplacedFileThatIsAHardLinkLeavesTheOtherNameAlone)
{
    const std::string outside = mOutside.Write("hard", "theirs");
    ASSERT_EQ(link(outside.c_str(), User("pwn.xml").c_str()), 0);
    StderrCapture captured;
    EXPECT_TRUE(Map::WriteFileReplacing(User("pwn.xml"), "<map/>"));
    EXPECT_EQ(ReadBytes(outside), "theirs");
    EXPECT_EQ(ReadBytes(User("pwn.xml")), "<map/>");
}

TEST_F(SafeFileTest, ExtractionRefusesALinkInsideItsTarget)
{
    fs::create_directories(User("y"));
    fs::create_directory_symlink(mOutside.Path(), User("y/data"));
    mOutside.Write("keep.txt", "theirs");
    fs::create_directories(User("z"));
    fs::create_symlink(mOutside / "keep.txt", User("z/keep.txt"));
    System::IO::VFSReader* reader = System::IO::VFSReader::GetSingleton();
    reader->AddFile("data/f.txt", "ours", 4);
    reader->AddFile("keep.txt", "ours", 4);
    StderrCapture captured;
    EXPECT_FALSE(reader->ExtractFiles(User("y")));
    EXPECT_FALSE(reader->ExtractFiles(User("z")));
    const std::string said = captured.Take();
    EXPECT_FALSE(fs::exists(mOutside / "f.txt"));
    EXPECT_EQ(ReadBytes(mOutside / "keep.txt"), "theirs");
    EXPECT_NE(said.find("data/f.txt"), std::string::npos) << said;
    EXPECT_NE(said.find("is a link"), std::string::npos) << said;
    // What no link stands in the way of is still written.
    EXPECT_EQ(ReadBytes(User("y/keep.txt")), "ours");
}

// A player who keeps ~/.Quillmoor on another disk: a link to it.
TEST_F(SafeFileTest, AUserDirectoryThatIsItselfALinkIsWrittenThrough)
{
    fs::remove_all(mUser);
    const std::string disk = mOutside / "disk";
    fs::create_directories(disk);
    fs::create_directory_symlink(disk, mUser);
    StderrCapture captured;
    EXPECT_TRUE(CGameOptions::GetSingleton()->SaveOptions());
    EXPECT_TRUE(Map::WriteFileReplacing(User("maps/m.xml"), "<map/>") == false);
    fs::create_directories(disk + "/maps");
    EXPECT_TRUE(Map::WriteFileReplacing(User("maps/m.xml"), "<map/>"));
    captured.Take();
    EXPECT_TRUE(fs::is_regular_file(disk + "/config.xml"));
    EXPECT_EQ(ReadBytes(disk + "/maps/m.xml"), "<map/>");
    EXPECT_TRUE(fs::is_symlink(mUser));
    fs::remove(mUser);
}

TEST(SafeFile, TemporaryNamesAreFreshAndGoneAfterwards)
{
    ScratchDir dir;
    const std::string path = dir / "f";
    SafeFile::Temporary first(path);
    SafeFile::Temporary second(path);
    ASSERT_GE(first.Fd(), 0);
    ASSERT_GE(second.Fd(), 0);
    EXPECT_NE(first.Name(), second.Name());
    EXPECT_TRUE(first.Write("one") && first.Commit());
    EXPECT_EQ(ReadBytes(path), "one");
    {
        SafeFile::Temporary dropped(path);
        ASSERT_TRUE(dropped.Write("never"));
    }
    EXPECT_EQ(ReadBytes(path), "one");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), {}), 2);  // f and second's temporary
}

// Under the rule of restricted writes every writer takes the user directory
// only as written: through /proc it makes nothing, though the path resolves
// inside. As written, it makes new files and replaces its own, never one it
// did not make, and charges each byte first: a refused charge leaves nothing.
TEST_F(SafeFileTest, TheRestrictedRuleTakesThePathAsWrittenAndChargesFirst)
{
    uint64_t charged = 0;
    uint64_t room = 1 << 20;
    const auto charge = [&](uint64_t bytes) {
        if (bytes > room - charged)
            return false;
        charged += bytes;
        return true;
    };
    const std::string respelt = "/proc/self/root" + mUser;
    const std::function<bool(const std::string& dir)> writers[] = {
        [](const std::string& dir) { return SafeFile::Replace(dir + "/w/f.xml", "<map/>"); },
        [](const std::string& dir) {
            return SafeFile::WriteByName(dir + "/w/f.jpg",
                                         [](const std::string& name) { return !!(std::ofstream(name) << "jpg"); });
        },
        [](const std::string& dir) { return SafeFile::MakeDirs(dir + "/w/made/deeper"); },
        [](const std::string& dir) { return SafeFile::MakeDir(dir + "/w/dir"); },
        [](const std::string& dir) { return SafeFile::Directory(dir + "/w/tiles").Fd() >= 0; },
        [](const std::string& dir) {
            std::string why;
            return SafeFile::WriteInside(dir + "/w", "in/f.txt", "ours", why);
        },
    };
    fs::create_directories(User("w"));
    StderrCapture captured;
    {
        SafeFile::Restricted rule(charge, [&](uint64_t bytes) { charged -= bytes; });
        for (const auto& write : writers) {
            EXPECT_FALSE(write(respelt));
            EXPECT_TRUE(fs::is_empty(User("w")));
            EXPECT_EQ(charged, 0u);
        }
        for (const auto& write : writers)
            EXPECT_TRUE(write(mUser));
        EXPECT_GE(charged, 6 * 4096u);
        // Its own files again; not the game's, which it may not remove either.
        EXPECT_TRUE(SafeFile::Replace(User("w/f.xml"), "<map>again</map>"));
        std::ofstream(User("w/game.save")) << "theirs";
        EXPECT_FALSE(SafeFile::Replace(User("w/game.save"), "ours"));
        EXPECT_FALSE(SafeFile::Remove(User("w/game.save")));
        EXPECT_FALSE(SafeFile::Rename(User("w/game.save"), User("w/moved.save")));
        EXPECT_TRUE(SafeFile::Remove(User("w/f.xml")));
        // Past the bound nothing is written, nor a temporary left.
        room = charged + 100;
        EXPECT_FALSE(SafeFile::Replace(User("w/big.xml"), std::string(1000, 'x')));
    }
    captured.Take();
    EXPECT_EQ(ReadBytes(User("w/game.save")), "theirs");
    EXPECT_FALSE(fs::exists(User("w/big.xml")));
    for (const auto& entry : fs::directory_iterator(User("w")))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
    // The player's own writes are free again.
    EXPECT_TRUE(SafeFile::Replace(User("w/game.save"), "ours"));
    fs::remove_all(User("w"));
}

// One holder at a time, the second refused; the kernel frees the lock when its
// holder's process ends, however it ends.
TEST_F(SafeFileTest, ALockHasOneHolderUntilItsProcessEnds)
{
    const std::string path = User("quillmoor.lock");
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        bool held = false;
        std::string why;
        const char taken = SafeFile::Lock(path, held, why) >= 0 ? 'y' : 'n';
        if (write(ready[1], &taken, 1) == 1)
            pause();
        _exit(1);
    }
    char taken = 0;
    EXPECT_EQ(read(ready[0], &taken, 1), 1);
    EXPECT_EQ(taken, 'y');
    bool held = false;
    std::string why;
    EXPECT_EQ(SafeFile::Lock(path, held, why), -1);
    EXPECT_TRUE(held) << why;

    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    const int fd = SafeFile::Lock(path, held, why);
    EXPECT_GE(fd, 0) << why;
    EXPECT_FALSE(held);
    EXPECT_EQ(SafeFile::Lock(path, held, why), -1);
    EXPECT_TRUE(held) << why;
    close(fd);
}

TEST_F(SafeFileTest, ALockNeverOpensThroughALink)
{
    const std::string outside = mOutside.Write("kept", "kept");
    fs::create_symlink(outside, User("quillmoor.lock"));
    bool held = true;
    std::string why;
    EXPECT_EQ(SafeFile::Lock(User("quillmoor.lock"), held, why), -1);
    EXPECT_FALSE(held);
    EXPECT_EQ(why, "`quillmoor.lock' is a link");
    EXPECT_EQ(ReadBytes(outside), "kept");
    fs::remove(User("quillmoor.lock"));
}

// A picture library reports success over a file cut short by a full disk; the
// picture is written whole or not at all, the old one kept and the failure said.
TEST(SafeFile, APictureIsWrittenWholeOrNotAtAll)
{
    QM_SKIP_UNDER_EMULATOR("a forked child's thread reading a FIFO is not reliable there");
    // The user directory's first look-up says where it is: not a line of the writer's.
    Quietly([] { FileUtils::GetUserDir(); });
    ScratchDir dir;
    const std::string path = dir.Write("game.jpg", "the old picture");
    sf::Image image;
    image.create(64, 48, sf::Color(200, 40, 40));
    const auto save = [&] {
        return SafeFile::WriteByName(path, [&](const std::string& name) { return image.saveToFile(name); });
    };
    std::string said;
    EXPECT_TRUE(FailsOnAFullDisk(save, &said));
    EXPECT_EQ(ReadBytes(path), "the old picture");
    EXPECT_EQ(said, "Cannot write " + path + ": File too large\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), {}), 1);  // no temporary left
    StderrCapture captured;
    ASSERT_TRUE(save());
    EXPECT_EQ(captured.Take(), "");
    sf::Image back;
    ASSERT_TRUE(back.loadFromFile(path));
    EXPECT_EQ(back.getSize(), sf::Vector2u(64, 48));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), {}), 1);
}

// The options, a picture and a synced file are reported written only once
// they and their directory are on disk: where the disk cannot flush, each
// reports failure.
TEST_F(SafeFileTest, WritersReportAFileWrittenOnlyOnceItAndItsDirectoryAreOnDisk)
{
    QM_SKIP_UNDER_EMULATOR("its seccomp filter sees the host's system call numbers, so no flush can be made to fail");
    ScratchDir dir;
    sf::Image image;
    image.create(8, 8, sf::Color::Blue);
    const std::pair<const char*, std::function<bool()>> writers[] = {
        {"directory", [&] { return SafeFile::SyncDirectoryOf(dir / "game.save"); }},
        {"options", [] { return CGameOptions::GetSingleton()->SaveOptions(); }},
        {"picture",
         [&] {
             return SafeFile::WriteByName(dir / "p.jpg", [&](const std::string& n) { return image.saveToFile(n); });
         }},
        {"save text", [&] { return AtomicFile::Replace(dir / "game.save", "exec post-new-game\n"); }},
    };
    Quietly([] { CGameOptions::GetSingleton(); });
    for (const auto& writer : writers) {
        bool failed = false;
        bool wrote = false;
        Quietly([&] { failed = FailsWhenSyncsFail(writer.second); });
        Quietly([&] { wrote = writer.second(); });
        EXPECT_TRUE(failed) << writer.first;
        EXPECT_TRUE(wrote) << writer.first;
    }
}
