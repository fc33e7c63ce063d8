/*
 * Checks file reading, writing and path comparison against real files in scratch directories.
 * Besides ordinary files, the cases use directories, FIFOs and links to devices, because those can
 * block, never end or be replaced by mistake. The helpers report failure in different ways: some
 * return an empty value silently, some return a status, and some also print a message, so the
 * tests capture stderr to pin down which does what.
 */
#include "Utils/FileUtils.h"

#include "../Support/ScratchDir.h"
#include "../Support/StderrCapture.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

TEST(FileUtils, ExistsAndSize)
{
    ScratchDir dir;
    // The explicit length keeps the embedded NUL; built from the bare literal, the string would
    // end after "ab".
    std::string file = dir.Write("five.bin", std::string("ab\0cd", 5));
    EXPECT_TRUE(FileUtils::FileExists(file));
    EXPECT_TRUE(FileUtils::FileExists(dir.Path().string()));  // directories count
    EXPECT_FALSE(FileUtils::FileExists(dir / "missing"));
    EXPECT_EQ(FileUtils::GetFileSize(file), 5);
    EXPECT_EQ(FileUtils::GetFileSize(file.c_str()), 5);
    // A missing file and a directory both report 0, so a size of 0 does not prove that an empty
    // file exists.
    EXPECT_EQ(FileUtils::GetFileSize(dir / "missing"), 0);
    EXPECT_EQ(FileUtils::GetFileSize(dir.Path().string()), 0);
}

TEST(FileUtils, ReadFromFile)
{
    ScratchDir dir;
    StderrCapture captured;
    EXPECT_EQ(FileUtils::ReadFromFile(dir.Write("text.txt", "line 1\nline 2\n")), "line 1\nline 2\n");
    // Text reading stops at the first NUL, so five bytes on disk come back as two.
    EXPECT_EQ(FileUtils::ReadFromFile(dir.Write("nul.bin", std::string("ab\0cd", 5))), "ab");
    EXPECT_EQ(FileUtils::ReadFromFile(dir.Write("empty.txt", "")), "");
    EXPECT_EQ(FileUtils::ReadFromFile(dir / "missing"), "");
    EXPECT_EQ(FileUtils::ReadFromFile(dir.Path().string()), "");
    // None of the failures above may print anything; the caller sees only an empty string.
    EXPECT_EQ(captured.Take(), "");
}

// Special files are refused before a byte is read: a FIFO without a writer
// would block for ever and /dev/zero would never end.
TEST(FileUtils, ReadsOnlyRegularFilesUpToTheLimit)
{
    ScratchDir dir;
    dir.Write("ten.txt", "0123456789");
    std::filesystem::create_directories(dir.Path() / "sub");
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", dir.Path() / "zero");
    const struct
    {
        const char* name;
        // The limit is inclusive: ten bytes pass with a limit of 10 and are too large for 9.
        size_t limit;
        FileUtils::ReadStatus status;
        std::string bytes;
    } cases[] = {
        {"ten.txt", 10, FileUtils::ReadStatus::Ok, "0123456789"},
        {"ten.txt", 9, FileUtils::ReadStatus::TooLarge, ""},
        {"missing", 10, FileUtils::ReadStatus::CannotOpen, ""},
        {"sub", 10, FileUtils::ReadStatus::CannotOpen, ""},
        {"fifo", 10, FileUtils::ReadStatus::NotRegular, ""},
        {"zero", 10, FileUtils::ReadStatus::NotRegular, ""},
    };
    for (const auto& c : cases) {
        // The vector starts with one byte in it, so the comparison with an empty result shows that
        // a failed read clears old contents.
        std::vector<char> bytes{'x'};
        EXPECT_EQ(FileUtils::ReadRegularFile(dir / c.name, c.limit, bytes), c.status) << c.name;
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.bytes) << c.name;
    }
    EXPECT_EQ(FileUtils::GetFileSize(dir / "fifo"), 0);
    EXPECT_EQ(FileUtils::ReadFromFile(dir / "fifo"), "");
    EXPECT_EQ(FileUtils::DescribeReadFailure(FileUtils::ReadStatus::TooLarge, "f", 9), "file f is larger than 9 bytes");
}

// For readers that open a file by name: a FIFO is refused without blocking.
TEST(FileUtils, OpensAndChecksOnlyRegularFilesWithoutBlocking)
{
    ScratchDir dir;
    dir.Write("ten.txt", "0123456789");
    std::filesystem::create_directories(dir.Path() / "sub");
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", dir.Path() / "zero");
    const std::pair<const char*, FileUtils::ReadStatus> cases[] = {
        {"ten.txt", FileUtils::ReadStatus::Ok},      {"missing", FileUtils::ReadStatus::CannotOpen},
        {"sub", FileUtils::ReadStatus::CannotOpen},  {"fifo", FileUtils::ReadStatus::NotRegular},
        {"zero", FileUtils::ReadStatus::NotRegular},
    };
    for (const auto& [name, expected] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(FileUtils::CheckRegularFile(dir / name), expected);
        // No case expects ReadError, so a call that left the status unset would be noticed.
        FileUtils::ReadStatus status = FileUtils::ReadStatus::ReadError;
        FILE* file = FileUtils::OpenRegularFile(dir / name, status);
        EXPECT_EQ(status, expected);
        EXPECT_EQ(file != nullptr, expected == FileUtils::ReadStatus::Ok);
        if (file) {
            char text[16] = "";
            EXPECT_NE(fgets(text, sizeof text, file), nullptr);
            EXPECT_STREQ(text, "0123456789");
            fclose(file);
        }
        // With a limit of 9 the ten-byte file is refused and no handle is returned. The other
        // cases keep their own status, so the kind of file is decided before its size.
        file = FileUtils::OpenRegularFile(dir / name, status, 9);
        EXPECT_EQ(status, expected == FileUtils::ReadStatus::Ok ? FileUtils::ReadStatus::TooLarge : expected);
        EXPECT_EQ(file, nullptr);
        bool refused = false;
        // Only the special files are refused with a message here. A missing file and a directory
        // return false, so this check alone does not mean that a file can be opened.
        const std::string err = StderrOf([&] { refused = FileUtils::RefuseNotRegular(dir / name); });
        EXPECT_EQ(refused, expected == FileUtils::ReadStatus::NotRegular);
        EXPECT_EQ(err, refused ? "ERROR: cannot open file " + (dir / name) + " (not a regular file)\n" : "");
    }
}

TEST(FileUtils, WriteToFile)
{
    ScratchDir dir;
    // Five bytes with a NUL and a CR LF pair: they must reach the disk unchanged, with no cut at
    // the NUL and no line-end translation.
    const std::string bytes("x\0y\r\n", 5);
    EXPECT_TRUE(FileUtils::WriteToFile(dir / "out.bin", bytes));
    EXPECT_EQ(ReadBytes(dir / "out.bin"), bytes);
    EXPECT_TRUE(FileUtils::WriteToFile(dir / "out.bin", ""));  // truncates
    EXPECT_TRUE(FileUtils::FileExists(dir / "out.bin"));
    EXPECT_EQ(FileUtils::GetFileSize(dir / "out.bin"), 0);

    const std::string missing = dir / "no/such/dir/out.bin";
    // Missing parent directories are not created; the write fails and the message carries the
    // system's reason.
    EXPECT_EQ(StderrOf([&] { EXPECT_FALSE(FileUtils::WriteToFile(missing, "x")); }),
              "Cannot write " + missing + ": " + strerror(ENOENT) + "\n");
}

TEST(FileUtils, WriteToFullDiskFails)
{
    if (!FileUtils::FileExists("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    // A write asks whether its path lies below the user directory; its first
    // look says where that is, a line this test does not check.
    FileUtils::ResolvedUserDir();
    StderrCapture captured;
    EXPECT_FALSE(FileUtils::WriteToFile("/dev/full", "some bytes"));
    EXPECT_EQ(captured.Take(), "Cannot write /dev/full: not a regular file\n");
    // Refused before the rename, which would have put a file in the device's place.
    struct stat info;
    // lstat looks at the path itself and does not follow a link, so a replacement of the device
    // would show.
    ASSERT_EQ(lstat("/dev/full", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
}

// One file, however its path is spelt: ".", "..", a link, relative or absolute.
TEST(FileUtils, OneFileIsOneFileHoweverItsPathIsSpelt)
{
    ScratchDir dir;
    ScopedWorkingDir inside(dir.Path());
    dir.Write("maps/map1.xml", "map");
    dir.Write("maps/map2.xml", "other");
    std::filesystem::create_symlink(dir / "maps/map1.xml", dir / "alias.xml");
    const std::string map1 = dir / "maps/map1.xml";
    for (const std::string& same : {map1, dir / "maps/./map1.xml", dir / "maps/../maps/map1.xml",
                                    std::string("maps/map1.xml"), std::string("./maps//map1.xml"),
                                    dir / "alias.xml"}) {
        EXPECT_TRUE(FileUtils::IsSameFile(map1, same)) << same;
        EXPECT_EQ(FileUtils::CanonicalPath(same), FileUtils::CanonicalPath(map1)) << same;
    }
    // The second path has the same file name in another directory, and the empty path must equal
    // nothing.
    for (const std::string& other : {dir / "maps/map2.xml", dir / "map1.xml", std::string("")})
        EXPECT_FALSE(FileUtils::IsSameFile(map1, other)) << other;
    // A relative path is taken from the working directory. In the second check the path begins
    // with the directory's name, but its two ".." steps leave it, so comparing prefixes as text
    // would give the wrong answer.
    EXPECT_TRUE(FileUtils::IsInside("maps/./map1.xml", dir.Path().string()));
    EXPECT_FALSE(FileUtils::IsInside(dir / "maps/../../elsewhere.xml", dir.Path().string()));
}

}  // namespace
