// The particles file reader on crafted files: what each element fills, the
// defaults, and the elements it drops with their messages.
#include "Rendering/Particles/CParticleFileReader.h"

#include "../../Support/StderrCapture.h"
#include "Rendering/Particles/Affectors/CPointMass.h"
#include "Rendering/Particles/Affectors/CRandom.h"
#include "Rendering/Particles/Affectors/CSprayAffector.h"
#include "Rendering/Particles/Affectors/IAffector.h"
#include "Rendering/Particles/Emitters/SEmiterTemplate.h"
#include "Rendering/Particles/SParticleSystemTemplate.h"
#include "Utils/CXml.h"
#include "Utils/StringUtils.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

using namespace part;

namespace {

// Feeds CParticleFileReader small pieces of XML and checks the three tables it fills and the text
// it prints. Read wraps the elements in a valid root and parses them against a number of texture
// rectangles. Emiter, Affector and System then look entries up by the hash of their name and
// answer null for what was dropped. The tables belong to the fixture, so a second Read in one test
// adds to them. The pointers are borrowed from the tables and end with their entries.
class CParticleFileReaderTest : public ::testing::Test
{
protected:
    // Reads the children into the tables against that many rectangles and
    // answers what it printed.
    std::string Read(const std::string& children, size_t rectangles = 5)
    {
        // XML given as a string has no file name, so messages that name the file say *runtime*.
        CXml xml("<root type=\"particles\">" + children + "</root>");
        StderrCapture capture;
        // Read answers true even when it drops elements; false is kept for a root of the wrong
        // type.
        EXPECT_TRUE(CParticleFileReader(xml, rectangles).Read(mEmiters, mAffectors, mSystems));
        return capture.Take();
    }

    const emiter::SEmiterTemplate* Emiter(const std::string& name) const
    {
        auto found = mEmiters.find(StringUtils::GetStringHash(name));
        return found == mEmiters.end() ? nullptr : found->second.get();
    }
    affector::IAffector* Affector(const std::string& name) const
    {
        auto found = mAffectors.find(StringUtils::GetStringHash(name));
        return found == mAffectors.end() ? nullptr : found->second.get();
    }
    const SParticleSystemTemplate* System(const std::string& name) const
    {
        auto found = mSystems.find(StringUtils::GetStringHash(name));
        return found == mSystems.end() ? nullptr : found->second.get();
    }

    // A system points at its emitter template without owning it. Members are destroyed in reverse
    // order, so the systems go before the templates they point at.
    EmiterTemplateTable mEmiters;
    AffectorTable mAffectors;
    SystemTemplateTable mSystems;
};

// The type must be exactly "particles"; here the last letter is missing. The affector table stays
// empty as well, so the built-in foo is added only after the type is accepted.
TEST_F(CParticleFileReaderTest, WrongTypeReadsNothing)
{
    CXml xml("<root type=\"particle\"><emiter name=\"e\"/></root>");
    EXPECT_FALSE(CParticleFileReader(xml, 0).Read(mEmiters, mAffectors, mSystems));
    EXPECT_TRUE(mEmiters.empty());
    EXPECT_TRUE(mAffectors.empty());
}

TEST_F(CParticleFileReaderTest, EmiterFillsEveryField)
{
    // Nearly every number is different, so a value stored in the wrong field shows up. The empty
    // message also proves that the element passes the range checks, which run at load time.
    EXPECT_EQ(Read(R"(<emiter name="e"><speed value="0.5"/><life min="1" max="2"/><rotation min="3" max="4"/>
        <size min="5" max="6"/><color r="300"/><textures start="2" end="5"/>
        <circle ang-min="0.1" ang-max="0.2" radius-min="1" radius-max="2"/>
        <mods><life min="7" max="8"/><rotation min="9" max="10"/><size min="11" max="12"/>
        <force x-min="13" y-min="14" x-max="15" y-max="16"/></mods></emiter>)"),
              "");
    const emiter::SEmiterTemplate* e = Emiter("e");
    ASSERT_NE(e, nullptr);
    EXPECT_FLOAT_EQ(e->speed, 0.5f);
    EXPECT_FLOAT_EQ(e->lifeMax, 2.0f);
    EXPECT_FLOAT_EQ(e->rotationMin, 3.0f);
    EXPECT_FLOAT_EQ(e->sizeMax, 6.0f);
    // 300 cut to its low byte; the missing channels read 0, alpha stays.
    EXPECT_EQ(e->colorMin, sf::Color(44, 0, 0, 255));
    // A color element has no min and max, so the one value fills both ends and every particle gets
    // the same colour.
    EXPECT_EQ(e->colorMax, e->colorMin);
    EXPECT_EQ(e->textureStart, 2);
    EXPECT_EQ(e->textureEnd, 5);
    EXPECT_TRUE(e->circle);
    EXPECT_FLOAT_EQ(e->angleMax, 0.2f);
    EXPECT_FLOAT_EQ(e->radiusMin, 1.0f);
    // The children of mods have the same names as those of the emitter but fill the rates of
    // change: life 7 goes to lifeRate, not to lifeMin.
    EXPECT_FLOAT_EQ(e->modsMin.lifeRate, 7.0f);
    EXPECT_FLOAT_EQ(e->modsMax.rotationRate, 10.0f);
    EXPECT_FLOAT_EQ(e->modsMin.sizeRate, 11.0f);
    EXPECT_FLOAT_EQ(e->modsMin.forceX, 13.0f);
    EXPECT_FLOAT_EQ(e->modsMin.forceY, 14.0f);
    EXPECT_FLOAT_EQ(e->modsMax.forceX, 15.0f);
    EXPECT_FLOAT_EQ(e->modsMax.forceY, 16.0f);
}

TEST_F(CParticleFileReaderTest, BareEmiterKeepsTheDefaults)
{
    Read("<emiter name=\"e\"/>");
    const emiter::SEmiterTemplate* e = Emiter("e");
    ASSERT_NE(e, nullptr);
    // This is the speed at which a step of 0.025 s opens a slot, so an emitter without a speed
    // element works.
    EXPECT_FLOAT_EQ(e->speed, 0.01f);
    EXPECT_FALSE(e->circle);
    EXPECT_EQ(e->colorMin, sf::Color::White);
}

// One emitter that must be dropped: the XML inside it, the number of rectangles it is checked
// against and the start of the expected message.
struct SRefusedEmiter
{
    const char* name;
    const char* element;
    size_t rectangles;
    const char* message;
};

void PrintTo(const SRefusedEmiter& c, std::ostream* os)
{
    *os << c.name;
}

// The tests need both the fixture's tables and a parameter, so the parameter interface is added
// next to the existing fixture.
class CParticleFileReaderRefusalTest : public CParticleFileReaderTest,
                                       public ::testing::WithParamInterface<SRefusedEmiter>
{
};

// The system is otherwise correct and names the refused emitter. It has to be dropped too, since
// it would have no template to point at.
TEST_P(CParticleFileReaderRefusalTest, DropsTheEmiterAndItsSystems)
{
    const SRefusedEmiter& c = GetParam();
    const std::string printed =
        Read(std::string("<emiter name=\"e\">") + c.element + "</emiter>" +
                 "<particlesystem name=\"s\" emiter=\"e\" affector=\"foo\" count=\"4\"/>",
             c.rectangles);
    EXPECT_EQ(Emiter("e"), nullptr);
    EXPECT_EQ(System("s"), nullptr);
    // Only the beginning is compared, so the table may shorten long messages. It also means the
    // emitter's message has to be printed first.
    EXPECT_EQ(printed.substr(0, std::string(c.message).size()), c.message);
    EXPECT_NE(printed.find("ERROR: Emiter e doesn't exist (particle system - s)\n"
                           "Critical error - skiping this particle system\n"),
              std::string::npos);
}

// Five rectangles have the indices 0 to 4, so a range of 5 to 5 would draw one past the last. The
// time limit divides the longest life by the smallest rate: 61 / 0.1 is 610 s, over the 600
// allowed. A smallest rate of 0 or less means that a particle may never end. A speed element
// without a value reads as 0 and not as the default.
INSTANTIATE_TEST_SUITE_P(
    BadEmiters, CParticleFileReaderRefusalTest,
    ::testing::Values(
        SRefusedEmiter{"StartPastTheTable", "<textures start=\"6\" end=\"5\"/>", 5,
                       "ERROR: Invalid textures range in emiter e ( range starts at 6 and end at 5 )\n"},
        SRefusedEmiter{"NegativeStart", "<textures start=\"-1\" end=\"2\"/>", 5,
                       "ERROR: Invalid textures range in emiter e ( range starts at -1 and end at 2 )\n"},
        SRefusedEmiter{"EndPastTheTable", "<textures start=\"1\" end=\"6\"/>", 5,
                       "ERROR: Invalid textures range in emiter e ( range starts at 1 and end at 6 )\n"},
        // Ranges that stay within 0..N but would still draw past the table.
        SRefusedEmiter{"Backwards", "<textures start=\"4\" end=\"2\"/>", 5,
                       "ERROR: Invalid textures range in emiter e ( range starts at 4 and end at 2 ) in *runtime*"},
        SRefusedEmiter{"EmptyAtTheEnd", "<textures start=\"5\" end=\"5\"/>", 5,
                       "ERROR: Invalid textures range in emiter e ( range starts at 5 and end at 5 ) in *runtime*"},
        // A speed that could never pay for a slot.
        SRefusedEmiter{"SpeedZero", "<speed value=\"0\"/>", 5, "ERROR: emiter e in *runtime* has speed 0"},
        SRefusedEmiter{"SpeedNegative", "<speed value=\"-0.5\"/>", 5, "ERROR: emiter e in *runtime* has speed -0.5"},
        SRefusedEmiter{"SpeedWithoutValue", "<speed/>", 5, "ERROR: emiter e in *runtime* has speed 0"},
        // Particles that would never end, or only after hours.
        SRefusedEmiter{"HugeLife", "<life min=\"1e30\" max=\"1e30\"/><mods><life min=\"1\" max=\"2\"/></mods>", 5,
                       "ERROR: emiter e in *runtime* has life 1e+30 to 1e+30 at a life rate of 1 to 2; its particles "
                       "must end within 600 seconds"},
        SRefusedEmiter{"NegativeLifeRate", "<life min=\"1\" max=\"1\"/><mods><life min=\"-1\" max=\"0.5\"/></mods>", 5,
                       "ERROR: emiter e in *runtime* has life 1 to 1 at a life rate of -1 to 0.5"},
        SRefusedEmiter{"NoLifeRate", "<life min=\"0.5\" max=\"1\"/>", 5,
                       "ERROR: emiter e in *runtime* has life 0.5 to 1 at a life rate of 0 to 0"},
        SRefusedEmiter{"LongerThanTenMinutes", "<life min=\"1\" max=\"61\"/><mods><life min=\"0.1\" max=\"1\"/></mods>",
                       5, "ERROR: emiter e in *runtime* has life 1 to 61 at a life rate of 0.1 to 1"}),
    [](const ::testing::TestParamInfo<SRefusedEmiter>& info) { return std::string(info.param.name); });

TEST_F(CParticleFileReaderTest, TextureRangesThatFitAreAccepted)
{
    // The end of a range is exclusive, so 2 to 5 uses rectangles 2, 3 and 4 and fits a table of
    // five. A range of 4 to 4 stands for rectangle 4 alone.
    EXPECT_EQ(Read(R"(<emiter name="end"><textures start="2" end="5"/></emiter>
                      <emiter name="one"><textures start="4" end="4"/></emiter>)"),
              "");
    EXPECT_NE(Emiter("end"), nullptr);
    EXPECT_NE(Emiter("one"), nullptr);
    // Before any renderer file only 0 to 0 passes; its particles wait for rectangles.
    mEmiters.clear();
    EXPECT_EQ(Read(R"(<emiter name="zero"><textures start="0" end="0"/></emiter>)", 0), "");
    EXPECT_NE(Emiter("zero"), nullptr);
}

// Tells apart two kinds of missing value. Without the element the affector keeps its own defaults;
// once the element is there, each attribute left out reads as 0.
TEST_F(CParticleFileReaderTest, AffectorDefaults)
{
    Read(R"(<affector type="random" name="r0"/>
            <affector type="random" name="r1"><life min="1"/><velocity x-max="2" y-min="3"/></affector>
            <affector type="spray" name="s0"/>
            <affector type="spray" name="s1"><random/><radius min-x="2" max-y="5"/></affector>
            <affector type="pointmass" name="p0"/>
            <affector type="pointmass" name="p1"><mass value="3"/><field min="2" max="4"/></affector>)");
    // The casts are unchecked and rely on the type attribute in the XML above. The assert that
    // follows catches only a missing entry, not one of another class.
    auto* r0 = static_cast<affector::CRandom*>(Affector("r0"));
    auto* r1 = static_cast<affector::CRandom*>(Affector("r1"));
    ASSERT_TRUE(r0 && r1);
    EXPECT_FLOAT_EQ(r0->mLifeMin, 0.001f);
    EXPECT_FLOAT_EQ(r0->mLifeMax, 0.001f);
    EXPECT_FLOAT_EQ(r1->mLifeMin, 1.0f);
    // With min="1" alone the maximum is 0, not the default 0.001, so a range can come out with its
    // ends reversed.
    EXPECT_FLOAT_EQ(r1->mLifeMax, 0.0f);
    EXPECT_FLOAT_EQ(r1->mVelocityXMin, 0.0f);
    EXPECT_FLOAT_EQ(r1->mVelocityXMax, 2.0f);
    EXPECT_FLOAT_EQ(r1->mVelocityYMin, 3.0f);
    EXPECT_FLOAT_EQ(r1->mVelocityYMax, 0.0f);
    auto* s0 = static_cast<affector::CSprayAffector*>(Affector("s0"));
    auto* s1 = static_cast<affector::CSprayAffector*>(Affector("s1"));
    ASSERT_TRUE(s0 && s1);
    EXPECT_TRUE(s0->mRandomDirection);
    EXPECT_FLOAT_EQ(s0->mYMax, 1.0f);
    // An empty random element turns the random direction off, because its missing value reads as
    // false; leaving the element out keeps it on.
    EXPECT_FALSE(s1->mRandomDirection);
    EXPECT_FLOAT_EQ(s1->mXMin, 2.0f);
    EXPECT_FLOAT_EQ(s1->mXMax, 0.0f);
    EXPECT_FLOAT_EQ(s1->mYMin, 0.0f);
    EXPECT_FLOAT_EQ(s1->mYMax, 5.0f);
    auto* p0 = static_cast<affector::CPointMass*>(Affector("p0"));
    auto* p1 = static_cast<affector::CPointMass*>(Affector("p1"));
    ASSERT_TRUE(p0 && p1);
    EXPECT_FLOAT_EQ(p0->mMass, -666.0f);
    // No squared distance is below a negative number, so a point mass without a field element
    // reaches no object.
    EXPECT_FLOAT_EQ(p0->mOuterRadiusSquared, -666.0f);
    EXPECT_FLOAT_EQ(p1->mMass, 3.0f);
    // The file gives plain radii and the reader stores their squares, 2 as 4 and 4 as 16, so that
    // Modify can compare squared distances without a square root.
    EXPECT_FLOAT_EQ(p1->mInnerRadiusSquared, 4.0f);
    EXPECT_FLOAT_EQ(p1->mOuterRadiusSquared, 16.0f);
}

TEST_F(CParticleFileReaderTest, MergesReachOnlyEarlierAffectors)
{
    // "early" names an affector that is read after it and is dropped. "two" has both a and b but
    // an unknown c, and becomes a merge of two without a message. "three" shows that a merge can
    // itself be merged.
    const std::string printed = Read(R"(<affector type="merge" name="early" a="late" b="foo"/>
            <affector type="incremental" name="late"/>
            <affector type="merge" name="two" a="late" b="foo" c="missing"/>
            <affector type="merge" name="three" a="late" b="foo" c="two"/>)");
    // The whole output is compared, so exactly one of the three merges may complain.
    EXPECT_EQ(printed, "Error at affector merge - not found affectors to merge!\n");
    EXPECT_EQ(Affector("early"), nullptr);
    ASSERT_NE(Affector("late"), nullptr);
    EXPECT_EQ(Affector("two")->AffectorName(), "Merge");
    EXPECT_EQ(Affector("three")->AffectorName(), "Merge3");
}

// A merge of merges doubles at each level: forty levels would run 2^40
// affectors on every particle every step.
TEST_F(CParticleFileReaderTest, MergesOfMergesStopAtTheirLimit)
{
    // The reach doubles with each level: m1 runs 2 affectors, m2 4, m3 8 and m4 16. m5 would run
    // 32 and is refused, so m6 and all later ones name a merge that does not exist.
    std::string file = R"(<affector type="merge" name="m1" a="foo" b="foo"/>)";
    for (int level = 2; level <= 40; ++level)
        file += "<affector type=\"merge\" name=\"m" + std::to_string(level) + "\" a=\"m" + std::to_string(level - 1) +
                "\" b=\"m" + std::to_string(level - 1) + "\"/>";
    // The limit counts affectors, not levels: "wide" would run 16 + 1 + 1 = 18 and is refused,
    // while "fits" runs 8 + 8 = 16 and is allowed.
    file += R"(<affector type="merge" name="wide" a="m4" b="foo" c="foo"/>
               <affector type="merge" name="fits" a="m3" b="m3"/>
               <emiter name="e"/><particlesystem name="s" emiter="e" affector="m40" count="2"/>)";
    const std::string printed = Read(file);
    // Reach is the number of affectors run for one particle in one step; 16 itself is still
    // accepted.
    EXPECT_EQ(Affector("m4")->Reach(), 16u);
    EXPECT_EQ(Affector("fits")->Reach(), 16u);
    for (const char* refused : {"m5", "m40", "wide"})
        EXPECT_EQ(Affector(refused), nullptr) << refused;
    EXPECT_NE(printed.find("ERROR: merge affector m5 in *runtime* would run 32 affectors a step; at most 16 can be "
                           "merged, skipping this affector\n"),
              std::string::npos);
    EXPECT_NE(printed.find("ERROR: merge affector wide in *runtime* would run 18 affectors a step"), std::string::npos);
    // Beyond the first refusal the names are unknown; the system falls back.
    ASSERT_NE(System("s"), nullptr);
    EXPECT_EQ(System("s")->mAffector->AffectorName(), "Foo");
}

// A life rate is subtracted from the particle's life, so a rate below 0 adds to it. For a random
// affector the lower end decides: "jitter" is refused although its upper end is 0.2, while "fade"
// passes with a lower end of exactly 0. An affector without a life element passes too.
TEST_F(CParticleFileReaderTest, AffectorsThatGiveLifeBackAreRefused)
{
    const std::string printed = Read(R"(<affector type="incremental" name="up"><life value="-10"/></affector>
            <affector type="random" name="jitter"><life min="-0.5" max="0.2"/></affector>
            <affector type="random" name="fade"><life min="0" max="0.4"/></affector>
            <affector type="incremental" name="drift"><velocity x="1" y="0"/></affector>)");
    EXPECT_EQ(Affector("up"), nullptr);
    EXPECT_EQ(Affector("jitter"), nullptr);
    EXPECT_NE(Affector("fade"), nullptr);
    EXPECT_NE(Affector("drift"), nullptr);
    // An incremental affector has a single rate, which the shared message prints as both ends of
    // the range.
    EXPECT_EQ(printed, "ERROR: affector up in *runtime* has a life rate of -10 to -10; one below 0 keeps particles "
                       "alive for ever, skipping this affector\n"
                       "ERROR: affector jitter in *runtime* has a life rate of -0.5 to 0.2; one below 0 keeps "
                       "particles alive for ever, skipping this affector\n");
}

// A bad affector or blend mode can be replaced, so system "a" survives with foo and alpha
// blending. A missing emitter cannot be, so "b" is dropped. The affector is looked up before the
// emitter, which fixes the order of the last two messages.
TEST_F(CParticleFileReaderTest, UnknownNamesAndModes)
{
    const std::string printed = Read(R"(<emiter name="e"/>
            <affector type="gravity" name="g"/>
            <particlesystem name="a" emiter="e" affector="none" count="3" blendmode="Add"/>
            <particlesystem name="b" emiter="gone" affector="nothing"/>)");
    EXPECT_EQ(printed,
              "Not known affector type - gravity\n"
              "ERROR: Affector none doesn't exist (particle system - a)\nSetting foo affector instead.\n"
              "WARNING: incorrect blend mode (particle system - a, assuming normal blend mode."
              "ERROR: Affector nothing doesn't exist (particle system - b)\nSetting foo affector instead.\n"
              "ERROR: Emiter gone doesn't exist (particle system - b)\nCritical error - skiping this particle system\n");
    const SParticleSystemTemplate* a = System("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->mAffector->AffectorName(), "Foo");
    // Mode names are case-sensitive: "Add" is unknown, although "add" is a mode.
    EXPECT_EQ(a->mBlendMode, BLEND_ALPHA);
    EXPECT_EQ(a->mCount, 3u);
    // No duration is given in the file, so these are the defaults, 10 to 15 seconds.
    EXPECT_FLOAT_EQ(a->mDurationMin, 10.0f);
    EXPECT_FLOAT_EQ(a->mDurationMax, 15.0f);
    // The system shares the template in the emitter table and makes no copy, so that table must
    // live at least as long as the system.
    EXPECT_EQ(a->mEmiterTemplate, Emiter("e"));
    EXPECT_EQ(System("b"), nullptr);
}

// "none" is a mode of its own and must not be confused with the fallback for unknown names, which
// is alpha blending.
TEST_F(CParticleFileReaderTest, BlendModesByName)
{
    Read(R"(<emiter name="e"/>
            <particlesystem name="n" emiter="e" affector="foo" blendmode="normal"/>
            <particlesystem name="a" emiter="e" affector="foo" blendmode="add"/>
            <particlesystem name="m" emiter="e" affector="foo" blendmode="multiply"/>
            <particlesystem name="x" emiter="e" affector="foo" blendmode="none"/>)");
    EXPECT_EQ(System("n")->mBlendMode, BLEND_ALPHA);
    EXPECT_EQ(System("a")->mBlendMode, BLEND_ADD);
    EXPECT_EQ(System("m")->mBlendMode, BLEND_MULTIPLY);
    EXPECT_EQ(System("x")->mBlendMode, BLEND_NONE);
}

// The count is stored unsigned, so -1 has to be caught before it is converted, or it would become
// a huge number. 2000000000 fits an int and is refused for its size alone. A missing count reads
// as 0 and is accepted.
TEST_F(CParticleFileReaderTest, CountOutsideItsRangeDropsTheSystem)
{
    const std::string printed = Read(R"(<emiter name="e"/>
            <particlesystem name="negative" emiter="e" affector="foo" count="-1"/>
            <particlesystem name="huge" emiter="e" affector="foo" count="2000000000"/>
            <particlesystem name="none" emiter="e" affector="foo"/>)");
    EXPECT_EQ(System("negative"), nullptr);
    EXPECT_EQ(System("huge"), nullptr);
    ASSERT_NE(System("none"), nullptr);
    EXPECT_EQ(System("none")->mCount, 0u);
    EXPECT_NE(printed.find("ERROR: particle system negative in *runtime* has count -1"), std::string::npos);
    EXPECT_NE(printed.find("ERROR: particle system huge in *runtime* has count 2000000000"), std::string::npos);
}

// A later element with a known name is ignored, not merged or put in place of the first. The
// built-in foo is in the table before the file is read, so the incremental affector called foo
// loses to it.
TEST_F(CParticleFileReaderTest, FirstDefinitionOfANameCounts)
{
    Read(R"(<emiter name="e"><speed value="1"/></emiter><emiter name="e"><speed value="2"/></emiter>
            <affector type="incremental" name="foo"/>
            <particlesystem name="s" emiter="e" affector="foo" count="1"/>
            <particlesystem name="s" emiter="e" affector="foo" count="2"/>)");
    EXPECT_FLOAT_EQ(Emiter("e")->speed, 1.0f);
    EXPECT_EQ(Affector("foo")->AffectorName(), "Foo");
    EXPECT_EQ(System("s")->mCount, 1u);
}

}  // namespace

namespace {

// The shipped files: every system the game starts by name loads without a
// message against the renderer's rectangles.
TEST_F(CParticleFileReaderTest, ShippedFilesHoldEverySystemTheGameStarts)
{
    // The number of rectangles has to come first, because the reader checks every texture range
    // against it while loading.
    CXml renderer("data/effects/particle-renderer.xml", "root");
    size_t rectangles = 0;
    rapidxml::xml_node<char>* sheet = renderer.GetChild(nullptr, "spriterenderer");
    for (auto* img = renderer.GetChild(sheet, "img"); img; img = renderer.GetSibl(img, "img"))
        ++rectangles;
    // A fixed number, so adding or removing a rectangle in the shipped renderer file needs a
    // change here too.
    EXPECT_EQ(rectangles, 8u);
    CXml particles("data/effects/particles.xml", "root");
    // The capture starts after both files are parsed, so only the reader's own messages count, and
    // a single warning fails the test.
    StderrCapture capture;
    EXPECT_TRUE(CParticleFileReader(particles, rectangles).Read(mEmiters, mAffectors, mSystems));
    EXPECT_EQ(capture.Take(), "");
    // The list is kept by hand: a system that the game newly starts by name is covered only once
    // it is added here.
    for (const char* name : {"fire-trail", "fire-burst", "sparks", "healing-motes", "slime-splash", "bloodsplatter",
                             "lair-dust", "loot-glint", "frost-trail"})
        EXPECT_NE(System(name), nullptr) << name;
}

}  // namespace
