#include "Utils/FileUtils.h"

#include "../Support/ScratchDir.h"

#include <gtest/gtest.h>

namespace {

TEST(FileUtils, ExistsAndSize)
{
    ScratchDir dir;
    std::string file = dir.Write("five.bin", std::string("ab\0cd", 5));
    EXPECT_TRUE(FileUtils::FileExists(file));
    EXPECT_TRUE(FileUtils::FileExists(dir.Path().string()));  // directories count
    EXPECT_FALSE(FileUtils::FileExists(dir / "missing"));
    EXPECT_EQ(FileUtils::GetFileSize(file), 5);
    EXPECT_EQ(FileUtils::GetFileSize(file.c_str()), 5);
    EXPECT_EQ(FileUtils::GetFileSize(dir / "missing"), 0);
    EXPECT_EQ(FileUtils::GetFileSize(dir.Path().string()), 0);
}

TEST(FileUtils, ReadFromFile)
{
    ScratchDir dir;
    testing::internal::CaptureStderr();
    EXPECT_EQ(FileUtils::ReadFromFile(dir.Write("text.txt", "line 1\nline 2\n")), "line 1\nline 2\n");
    EXPECT_EQ(FileUtils::ReadFromFile(dir.Write("nul.bin", std::string("ab\0cd", 5))), "ab");
    EXPECT_EQ(FileUtils::ReadFromFile(dir.Write("empty.txt", "")), "");
    EXPECT_EQ(FileUtils::ReadFromFile(dir / "missing"), "");
    EXPECT_EQ(FileUtils::ReadFromFile(dir.Path().string()), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(FileUtils, WriteToFile)
{
    ScratchDir dir;
    const std::string bytes("x\0y\r\n", 5);
    EXPECT_TRUE(FileUtils::WriteToFile(dir / "out.bin", bytes));
    EXPECT_EQ(ReadBytes(dir / "out.bin"), bytes);
    EXPECT_TRUE(FileUtils::WriteToFile(dir / "out.bin", ""));  // truncates
    EXPECT_TRUE(FileUtils::FileExists(dir / "out.bin"));
    EXPECT_EQ(FileUtils::GetFileSize(dir / "out.bin"), 0);

    testing::internal::CaptureStderr();
    EXPECT_FALSE(FileUtils::WriteToFile(dir / "no/such/dir/out.bin", "x"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(FileUtils, WriteToFullDiskFails)
{
    if (!FileUtils::FileExists("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    testing::internal::CaptureStderr();
    EXPECT_FALSE(FileUtils::WriteToFile("/dev/full", "some bytes"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error while writing to /dev/full file\n");
}

}  // namespace
