// The lair template: what it reads, the draws Create makes and their order,
// the spawn limit's edge ranges, and the map parameter "monster-count".
#include "Logic/Factory/CLairTemplate.h"

#include "../../Support/StderrCapture.h"
#include "Logic/CLair.h"
#include "Logic/Factory/CTemplateParam.h"
#include "ResourceManager/CResourceManager.h"
#include "Utils/CRand.h"
#include "Utils/CXml.h"
#include "../../Support/ScratchDir.h"
#include "../../Support/WorldFixture.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>

namespace {

// Builds lairs from XML templates and checks the stored fields, the random draws and the monster
// count set by the map. Load writes a file, loads it through the resource manager and leaves the
// messages in mPrinted; Make then has the template create a lair. Where chance is involved, CRand
// is seeded, the coming rand() values are noted, and the same seed is set again before Create
// runs. The expected numbers are then worked out from those draws by hand.
class CLairTemplateTest : public WorldFixture
{
protected:
    // The world goes first and the templates after it, because a lair keeps a pointer to its
    // template.
    void TearDown() override
    {
        WorldFixture::TearDown();
        for (const std::string& name : mLoaded)
            System::Resource::CResourceManager::GetSingleton()->DropResource(name);
    }

    // The list's size serves as the file number, so each load in a test gets a new path. The path
    // is noted before loading, so that it is dropped at the end even if the load fails.
    CLairTemplate* Load(const std::string& body, const std::string& type = "lair")
    {
        const std::string name = "lair" + std::to_string(mLoaded.size()) + ".xml";
        const std::string path = mDir.Write(name, "<root type=\"" + type + "\">" + body + "</root>");
        mLoaded.push_back(path);
        StderrCapture captured;
        CPhysicalTemplate* loaded = System::Resource::CResourceManager::GetSingleton()->GetPhysicalTemplate(path);
        mPrinted = captured.Take();
        // Null for any other kind of template, so callers assert before they use it.
        return dynamic_cast<CLairTemplate*>(loaded);
    }

    // Needs a template that is not null, since it is used at once.
    CLair* Make(CLairTemplate* tmpl) { return dynamic_cast<CLair*>(tmpl->Create(L"")); }

    // Scales a draw by 1 / 2^31 to a fraction from 0 to 1: a draw of 1073741824 gives 0.5.
    static float Unit(int draw) { return static_cast<float>(draw) * (1.0f / 2147483648.0f); }

    ScratchDir mDir;
    std::vector<std::string> mLoaded;
    std::string mPrinted;
};

TEST_F(CLairTemplateTest, ReadsItsElementsWithTheirDefaults)
{
    CLairTemplate* full = Load(
        "<spawnLimit min=\"2\" max=\"6\"/><spawnRate min=\"0.5\" max=\"1.5\"/><spawnPosition x=\"1\" y=\"-2\"/>"
        "<grouping-hint>3</grouping-hint><spawnSound filename=\"data/sounds/lair-spawn.ogg\"/>"
        "<monster filename=\"a.xml\"/><monster filename=\"b.xml\"/>");
    ASSERT_NE(full, nullptr) << mPrinted;
    EXPECT_EQ(full->GetType(), "CLairTemplate");
    EXPECT_FALSE(full->CoreMapObject());
    EXPECT_EQ(full->mSpawnLimitMin, 2);
    EXPECT_EQ(full->mSpawnLimitMax, 6);
    EXPECT_FLOAT_EQ(full->mSpawnRateMin, 0.5f);
    EXPECT_FLOAT_EQ(full->mSpawnRateMax, 1.5f);
    EXPECT_EQ(full->mSpawnPosition, sf::Vector2f(1.0f, -2.0f));
    EXPECT_EQ(full->mGroupingHint, 3);
    EXPECT_EQ(full->mSpawnSound, "data/sounds/lair-spawn.ogg");
    EXPECT_EQ(full->mMonsters, (std::vector<std::string>{"a.xml", "b.xml"}));

    // With no elements at all the load still succeeds. The numbers are 0, except for the grouping
    // hint, which is 1.
    CLairTemplate* bare = Load("");
    ASSERT_NE(bare, nullptr) << mPrinted;
    EXPECT_EQ(bare->mSpawnLimitMin, 0);
    EXPECT_EQ(bare->mSpawnLimitMax, 0);
    EXPECT_FLOAT_EQ(bare->mSpawnRateMax, 0.0f);
    EXPECT_EQ(bare->mGroupingHint, 1);
    EXPECT_TRUE(bare->mSpawnSound.empty());
    EXPECT_TRUE(bare->mMonsters.empty());
    // A rate of 0 must not stop a lair from being created.
    EXPECT_FLOAT_EQ(Make(bare)->GetSpawnRate(), 0.0f);

    // Beyond 16 bits the stored limit wraps.
    CLairTemplate* wide = Load("<spawnLimit min=\"70000\" max=\"70001\"/>");
    ASSERT_NE(wide, nullptr);
    // 70000 - 65536 leaves 4464.
    EXPECT_EQ(wide->mSpawnLimitMin, static_cast<int16_t>(70000));
}

TEST_F(CLairTemplateTest, OnlyALairFileIsALairTemplate)
{
    // Calls Load directly on XML in memory, so its return value can be seen without the resource
    // manager in between.
    std::unique_ptr<CLairTemplate> tmpl(new CLairTemplate());
    CXml xml("<root type=\"enemy\"><spawnLimit min=\"2\" max=\"6\"/></root>");
    EXPECT_FALSE(tmpl->Load(xml));
    // The limit in the file was not taken over, so the type is checked before the elements are
    // read.
    EXPECT_EQ(tmpl->mSpawnLimitMax, 0);
}

TEST_F(CLairTemplateTest, CreateDrawsLimitRateFactorAndTimerInThatOrder)
{
    CLairTemplate* tmpl = Load("<spawnLimit min=\"3\" max=\"5\"/><spawnRate min=\"0.5\" max=\"2\"/>"
                               "<spawnPosition x=\"1\" y=\"2\"/><grouping-hint>2</grouping-hint>"
                               "<spawnSound filename=\"s.ogg\"/>");
    ASSERT_NE(tmpl, nullptr) << mPrinted;
    CRand::GetSingleton()->Seed(11);
    // The elements of a braced list are evaluated from left to right, so the array holds the draws
    // in the order they were made.
    const int draws[] = {rand(), rand(), rand(), rand()};
    CRand::GetSingleton()->Seed(11);
    CLair* lair = Make(tmpl);
    ASSERT_NE(lair, nullptr);
    EXPECT_EQ(lair->GetCategory(), PHYSICAL_LAIR);
    // Both ends of the range count, so three values are possible: a draw of 7 gives 3 + 7 % 3 = 4.
    EXPECT_EQ(lair->GetSpawnLimit(), 3 + static_cast<int>(static_cast<uint32_t>(draws[0]) % 3u));
    const float rate = Unit(draws[1]) * 1.5f + 0.5f;
    EXPECT_FLOAT_EQ(lair->GetSpawnRate(), rate);
    // The timer starts at half an interval less a random share of a whole one. At a rate of 2 and
    // a fraction of 0.25 that is 0.25 - 0.125 = 0.125. It uses the fourth draw because the third
    // goes to the factor.
    EXPECT_FLOAT_EQ(lair->GetSpawnTimer(), 0.5f / rate - Unit(draws[3]) / rate);
    EXPECT_EQ(lair->GetSpawnOffset(), sf::Vector2f(1.0f, 2.0f));
    EXPECT_EQ(lair->GetGroupSize(), 2);
    EXPECT_EQ(lair->GetSpawnSound(), "s.ogg");
    EXPECT_EQ(lair->GetTemplate(), tmpl);
}

TEST_F(CLairTemplateTest, SpawnLimitRanges)
{
    // The number of choices is max - min + 1. For 4 to 3 that is 0, so the minimum is taken
    // without a draw; for 9 to 2 the range shrinks to the single value 9, which still costs one. A
    // negative limit passes through unchanged.
    const struct
    {
        const char* limit;
        int expected;
        bool draws;
    } cases[] = {
        {"<spawnLimit min=\"3\" max=\"3\"/>", 3, true},
        {"<spawnLimit min=\"4\" max=\"3\"/>", 4, false},  // max + 1 = min
        {"<spawnLimit min=\"9\" max=\"2\"/>", 9, true},   // clamped to the minimum
        {"<spawnLimit min=\"-3\" max=\"-3\"/>", -3, true},
    };
    for (const auto& c : cases) {
        // A fixed rate of 1 drops out of the timer's formula, leaving 0.5 minus the drawn
        // fraction. The rate still uses up its draw.
        CLairTemplate* tmpl = Load(std::string(c.limit) + "<spawnRate min=\"1\" max=\"1\"/>");
        ASSERT_NE(tmpl, nullptr) << mPrinted;
        CRand::GetSingleton()->Seed(3);
        const int draws[] = {rand(), rand(), rand(), rand()};
        CRand::GetSingleton()->Seed(3);
        CLair* lair = Make(tmpl);
        EXPECT_EQ(lair->GetSpawnLimit(), c.expected) << c.limit;
        // The timer's phase is the last draw: it shows how many came before it.
        EXPECT_FLOAT_EQ(lair->GetSpawnTimer(), 0.5f - Unit(draws[c.draws ? 3 : 2])) << c.limit;
        mManager->Clear(true);
    }
}

TEST_F(CLairTemplateTest, MonsterCountIsReadAppliedAndWritten)
{
    CLairTemplate* tmpl = Load("<spawnLimit min=\"1\" max=\"1\"/><spawnRate min=\"1\" max=\"1\"/>");
    ASSERT_NE(tmpl, nullptr) << mPrinted;
    // Zero and negative counts are kept as they are. An element without text reads as -1, and that
    // -1 is then written out.
    const struct
    {
        const char* element;
        int count;
        const char* written;
    } cases[] = {
        {"<monster-count>7</monster-count>", 7, "<monster-count>7</monster-count>\n"},
        {"<monster-count>0</monster-count>", 0, "<monster-count>0</monster-count>\n"},
        {"<monster-count>-5</monster-count>", -5, "<monster-count>-5</monster-count>\n"},
        {"<monster-count/>", -1, "<monster-count>-1</monster-count>\n"},
    };
    for (const auto& c : cases) {
        CXml xml(std::string("<object>") + c.element + "</object>");
        std::unique_ptr<CTemplateParam> params(tmpl->ReadParam(xml, xml.GetRootNode(), nullptr));
        ASSERT_NE(params, nullptr);
        CLair* lair = Make(tmpl);
        tmpl->Parametrise(lair, params.get());
        EXPECT_EQ(lair->GetMonsterCount(), c.count) << c.element;
        std::ostringstream out;
        tmpl->SerializeParam(out, params.get(), 1);
        // Tests only the start of the text, so other parameters may follow the count.
        EXPECT_EQ(out.str().rfind(c.written, 0), 0u) << out.str();
        mManager->Clear(true);
    }

    // Without the element the lair keeps no limit.
    CXml xml("<object><other/></object>");
    std::unique_ptr<CTemplateParam> params(tmpl->ReadParam(xml, xml.GetRootNode(), nullptr));
    CLair* lair = Make(tmpl);
    tmpl->Parametrise(lair, params.get());
    EXPECT_EQ(lair->GetMonsterCount(), -1);
    std::ostringstream out;
    tmpl->SerializeParam(out, params.get(), 1);
    // Unlike the empty element above, a missing one leaves nothing in the written map, although
    // the lair's count is -1 in both cases.
    EXPECT_EQ(out.str().find("monster-count"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(CLairTemplateTest, TheShippedLairsSpawnTheShippedMonsters)
{
    for (const char* name : {"data/physicals/lairs/slime-burrow.xml", "data/physicals/lairs/spider-nest.xml"}) {
        StderrCapture captured;
        CLairTemplate* tmpl =
            dynamic_cast<CLairTemplate*>(System::Resource::CResourceManager::GetSingleton()->GetPhysicalTemplate(name));
        // The lair is made while stderr is still captured, so messages from Create are checked
        // along with those of the load. A failed load gives a null lair, which lets the one
        // assertion below report both failures with the text.
        CLair* lair = tmpl ? Make(tmpl) : nullptr;
        const std::string printed = captured.Take();
        ASSERT_NE(lair, nullptr) << name << printed;
        // Each monster file named by the template must have become an enemy type of the lair.
        EXPECT_EQ(lair->GetEnemyTypes().size(), tmpl->mMonsters.size()) << name;
        EXPECT_GT(lair->GetLargestRadius(), 0.0f) << name;
        EXPECT_GE(lair->GetSpawnLimit(), tmpl->mSpawnLimitMin) << name;
        // Both ends are allowed, as the limit is drawn from the whole range.
        EXPECT_LE(lair->GetSpawnLimit(), tmpl->mSpawnLimitMax) << name;
        EXPECT_EQ(printed.find("WARNING: template"), std::string::npos) << printed;
        EXPECT_EQ(printed.find("ERROR"), std::string::npos) << printed;
        mManager->Clear(true);
    }
}

}  // namespace
