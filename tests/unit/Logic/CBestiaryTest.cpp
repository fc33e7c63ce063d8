// The bestiary: new kinds go into the file sorted and once, a known kind
// writes nothing, a template that is no actor is refused, and loading keeps
// every entry the file held without rewriting it line by line.
#include "Logic/CBestiary.h"

#include "../Support/StderrCapture.h"
#include "Commands/CCommands.h"
#include "Logic/Factory/CEnemyTemplate.h"
#include "Commands/LogicCommands.h"
#include "../Support/ScratchDir.h"
#include "Utils/FileUtils.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

namespace {

const char* const kSpider = "data/physicals/monsters/spider.xml";
const char* const kSlime = "data/physicals/monsters/slime.xml";
const char* const kSkeleton = "data/physicals/monsters/skeleton.xml";

// The bestiary file is a script of "bestiary-add" lines: the row must be there once.
void RegisterBestiaryAdd()
{
    CCommands* commands = CCommands::GetSingleton();
    for (const CCommands::SCommandPair& command : commands->GetCommands())
        if (std::wstring(command.mName) == L"bestiary-add")
            return;
    commands->RegisterCommand(L"bestiary-add", "$MAN_BESTIARY_ADD", CommandBestiaryAdd);
}

class CBestiaryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterBestiaryAdd();
        CBestiary::GetSingleton()->Reset();
    }
    void TearDown() override { CBestiary::GetSingleton()->Reset(); }

    std::string FileText() const
    {
        std::ifstream in(mPath);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    ScratchDir mDir;
    std::string mPath = mDir / "bestiary.save";
    CBestiary* mBestiary = CBestiary::GetSingleton();
};

}  // namespace

TEST_F(CBestiaryTest, LoadingSortsDropsDoublesAndKeepsEveryEntry)
{
    mDir.Write("bestiary.save", std::string("bestiary-add ") + kSpider + "\nbestiary-add " + kSlime +
                                    "\nbestiary-add " + kSpider + "\nbestiary-add " + kSkeleton + "\n");
    Quietly([&] { mBestiary->Load(mPath); });
    EXPECT_EQ(mBestiary->GetEntries(), (std::set<std::string>{kSkeleton, kSlime, kSpider}));
    // Written back quoted; the older unquoted lines were read all the same.
    EXPECT_EQ(FileText(), std::string("bestiary-add \"") + kSkeleton + "\"\nbestiary-add \"" + kSlime +
                              "\"\nbestiary-add \"" + kSpider + "\"\n");
    EXPECT_FALSE(CCommands::GetSingleton()->IsRunningSaveGame());
}

// A FIFO would hold the start of the game until something wrote to it, and a
// sparse giant would be read whole; either is refused and left as it is.
TEST_F(CBestiaryTest, AFifoOrAGiantInPlaceOfTheFileIsRefusedWithoutReadingIt)
{
    const struct
    {
        const char* what;
        std::function<void(const std::string&)> make;
        std::string said;
    } cases[] = {
        {"fifo", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, " is not a regular file"},
        {"giant",
         [&](const std::string& path) {
             mDir.Write("bestiary.save", std::string("bestiary-add ") + kSlime + "\n");
             std::filesystem::resize_file(path, FileUtils::kMaxTextFile + 1);
         },
         " is larger than 67108864 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(mPath);
        mBestiary->Reset();
        c.make(mPath);
        struct stat before, after;
        ASSERT_EQ(lstat(mPath.c_str(), &before), 0);
        const std::string err = StderrOf([&] { mBestiary->Load(mPath); });
        EXPECT_NE(err.find("ERROR: " + mPath + c.said + "; it is not run"), std::string::npos) << err;
        EXPECT_TRUE(mBestiary->GetEntries().empty());
        ASSERT_EQ(lstat(mPath.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_size, before.st_size);
    }
}

TEST_F(CBestiaryTest, ANewKindIsWrittenAKnownOneWritesNothingAndBothSurviveAReload)
{
    mBestiary->Load(mPath);
    CEnemyTemplate slime;
    slime.mName = kSlime;
    EXPECT_TRUE(mBestiary->EnableMonster(&slime));
    const std::string once = FileText();
    EXPECT_EQ(once, std::string("bestiary-add \"") + kSlime + "\"\n");
    std::filesystem::remove(mPath);
    EXPECT_FALSE(mBestiary->EnableMonster(&slime));
    EXPECT_FALSE(std::filesystem::exists(mPath));
    mDir.Write("bestiary.save", once);
    mBestiary->Reset();
    mBestiary->Load(mPath);
    EXPECT_EQ(mBestiary->GetEntries(), (std::set<std::string>{kSlime}));
    EXPECT_EQ(FileText(), once);
}

// Template files named with a space, a quote or a line break come back whole
// at the next start, and such a name plants no line of its own.
TEST_F(CBestiaryTest, NamesOfAnyBytesSurviveAReload)
{
    std::ifstream spider(kSpider, std::ios::binary);
    std::ostringstream bytes;
    bytes << spider.rdbuf();
    ASSERT_FALSE(bytes.str().empty());
    std::set<std::string> names;
    for (const char* file : {"cave spider.xml", "a\"b.xml", "x.xml\nprint-screen planted.jpg"})
        names.insert(mDir.Write(file, bytes.str()));
    mBestiary->Load(mPath);
    for (const std::string& name : names)
        EXPECT_TRUE(mBestiary->EnableMonster(name)) << name;
    const std::string text = FileText();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3) << text;
    mBestiary->Reset();
    StderrCapture capture;
    mBestiary->Load(mPath);
    const std::string errors = capture.Take();
    EXPECT_EQ(mBestiary->GetEntries(), names);
    EXPECT_EQ(FileText(), text);
    EXPECT_EQ(errors.find("Unrecognized command"), std::string::npos) << errors;
}

TEST_F(CBestiaryTest, ATemplateThatIsNoActorIsRefused)
{
    const std::string errors = StderrOf([&] {
        EXPECT_FALSE(mBestiary->EnableMonster(static_cast<const CActorTemplate*>(nullptr)));
        EXPECT_FALSE(mBestiary->EnableMonster(std::string("data/physicals/no-such.xml")));
    });
    EXPECT_NE(errors.find("Cannot enable monster in bestiary, its template is NULL"), std::string::npos);
    EXPECT_TRUE(mBestiary->GetEntries().empty());
}
