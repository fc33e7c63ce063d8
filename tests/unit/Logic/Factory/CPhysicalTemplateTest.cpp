// The template factory by root type, the common elements and the per-instance
// "perm-effect" parameter: read, applied, written back so that it reads again.
#include "Logic/Factory/CPhysicalTemplate.h"

#include "../../Support/StderrCapture.h"
#include "Logic/CEnemy.h"
#include "Logic/Conditions/CCondition.h"
#include "Logic/Effects/CEffectHandle.h"
#include "Logic/Effects/CEffectManager.h"
#include "Logic/Factory/CTemplateParam.h"
#include "Utils/CXml.h"
#include "TemplateTestSupport.h"

#include <memory>
#include <sstream>
#include <vector>

namespace {

class CPhysicalTemplateTest : public TemplateTest
{
};

// The smallest file these tests count on to load as a bullet: a root type and two sizes.
// AskingTwiceLoadsOnce uses it as the first version of a file it then changes on disk.
const char* const kBullet = "<root type=\"bullet\"><scale min=\"1\" max=\"1\"/><radius min=\"0.1\" max=\"0.2\"/></root>";

TEST_F(CPhysicalTemplateTest, TheRootTypeChoosesTheClass)
{
    struct SKind
    {
        const char* type;
        const char* className;
        // The answer expected from CoreMapObject(), which splits the kinds differently from the
        // class: npc, wall and hook are core, while enemy, bullet and door are not.
        bool core;
    };
    const SKind kinds[] = {{"enemy", "CEnemyTemplate", false},
                           {"npc", "CNPCTemplate", true},
                           {"bullet", "CBulletTemplate", false},
                           {"wall", "CWallTemplate", true},
                           {"hook", "CHookTemplate", true},
                           {"door", "CDoorTemplate", false}};
    for (const SKind& kind : kinds) {
        // One body serves all six kinds, so the type attribute is the only difference between the
        // files and must be what selects the class.
        const std::string xml = std::string("<root type=\"") + kind.type +
                                "\"><scale min=\"1\" max=\"1\"/><radius min=\"0.3\" max=\"0.3\"/>"
                                "<maxhp min=\"5\" max=\"5\"/><mass min=\"1\" max=\"1\"/><speed min=\"1\" max=\"1\"/></root>";
        // The file is named after its kind because the cache goes by path: a name used twice would
        // give back the template of the kind before it.
        CPhysicalTemplate* loaded = LoadTemplate(std::string(kind.type) + ".xml", xml);
        ASSERT_NE(loaded, nullptr) << kind.type;
        EXPECT_EQ(loaded->GetType(), kind.className);
        EXPECT_EQ(loaded->CoreMapObject(), kind.core) << kind.type;
        EXPECT_EQ(loaded->GetFilename(), mDir / (std::string(kind.type) + ".xml"));
    }
}

TEST_F(CPhysicalTemplateTest, AnUnknownTypeIsAnErrorAndTheDeclinedOnesAreNot)
{
    // The cache is a singleton whose count may already hold errors from elsewhere, so the test
    // measures the difference and not the total.
    const int before = Cache()->GetErrorCount();
    // Type names are matched with their case, so "Enemy" is unknown although "enemy" loads. The
    // one failure both prints a line and adds one to the count.
    EXPECT_EQ(LoadTemplate("capital.xml", "<root type=\"Enemy\"/>"), nullptr);
    EXPECT_NE(mStderr.find("ERROR: Resource " + mDir / "capital.xml" + " not found\n"), std::string::npos);
    EXPECT_EQ(Cache()->GetErrorCount(), before + 1);
    // These root types are known but give no physical template. The result is null as for an
    // error, so only the silent mStderr and the unchanged count tell the two apart. LoadTemplate
    // replaces mStderr at each call, so the line printed for capital.xml can't leak into this
    // search.
    for (const char* declined : {"ability-tree", "trigger-effects", "droplist"}) {
        EXPECT_EQ(LoadTemplate(std::string(declined) + ".xml", std::string("<root type=\"") + declined + "\"/>"),
                  nullptr);
        EXPECT_EQ(mStderr.find("ERROR"), std::string::npos) << declined;
    }
    EXPECT_EQ(Cache()->GetErrorCount(), before + 1);
}

TEST_F(CPhysicalTemplateTest, AskingTwiceLoadsOnce)
{
    CPhysicalTemplate* first = LoadTemplate("once.xml", kBullet);
    ASSERT_NE(first, nullptr);
    const std::string path = mDir / "once.xml";
    // The file on disk now describes an enemy. It is written through mDir and not through
    // LoadTemplate, since the path is already in mLoaded and needs dropping once. Reading the file
    // again would produce another object, so the unchanged pointer below shows that the second
    // request was met from the cache.
    mDir.Write("once.xml", "<root type=\"enemy\"/>");
    // A successful load returns the hash of the path, also when the template was there already;
    // LoadTemplate relies on this by taking 0 as failure.
    EXPECT_EQ(Cache()->LoadPhysicalTemplate(path, 0), StringUtils::GetStringHash(path));
    EXPECT_EQ(Cache()->GetPhysicalTemplate(path), first);
}

TEST_F(CPhysicalTemplateTest, CommonElementsAndTheirDefaults)
{
    // A wall with no children at all still loads, which makes it fit for reading the defaults:
    // 0.05 for both shadow offsets, 0 for the sizes and an empty genre.
    CPhysicalTemplate* bare = LoadTemplate("bare.xml", "<root type=\"wall\"/>");
    ASSERT_NE(bare, nullptr);
    EXPECT_FLOAT_EQ(bare->GetShadowOffsetMin(), 0.05f);
    EXPECT_FLOAT_EQ(bare->GetShadowOffsetMax(), 0.05f);
    EXPECT_EQ(bare->GetScaleMin(), 0.0f);
    EXPECT_EQ(bare->GetRadiusMax(), 0.0f);
    EXPECT_EQ(bare->GetGenre(), L"");

    // The six numbers all differ, so a minimum swapped with its maximum, or one element read into
    // another's field, would fail a check.
    CPhysicalTemplate* full = LoadTemplate(
        "full.xml", "<root type=\"wall\"><scale min=\"0.5\" max=\"2\"/><radius min=\"0.25\" max=\"0.75\"/>"
                    "<shadow-offset min=\"0.1\" max=\"0.2\"/><genre>undead</genre></root>");
    ASSERT_NE(full, nullptr);
    EXPECT_FLOAT_EQ(full->GetScaleMin(), 0.5f);
    EXPECT_FLOAT_EQ(full->GetScaleMax(), 2.0f);
    EXPECT_FLOAT_EQ(full->GetRadiusMin(), 0.25f);
    EXPECT_FLOAT_EQ(full->GetRadiusMax(), 0.75f);
    EXPECT_FLOAT_EQ(full->GetShadowOffsetMin(), 0.1f);
    EXPECT_FLOAT_EQ(full->GetShadowOffsetMax(), 0.2f);
    EXPECT_EQ(full->GetGenre(), L"undead");
}

// What the scene index files must have sizes it can place: a shared monster or
// wall named by a map or a save is refused by name, not filed inside out.
TEST_F(CPhysicalTemplateTest, SizesPastTheLargestMapSideAreRefusedByName)
{
    struct SCase
    {
        const char* file;
        const char* xml;
        const char* line;  // empty: the template loads
    };
    // The first case sits exactly on both ends of the range, 4096 and -4096, and has a negative
    // scale as well: the limits are inclusive and a negative size is no error. The wall at -4097
    // is one step past the end and is refused.
    const SCase cases[] = {
        {"flipped.xml", "<root type=\"wall\"><scale min=\"-1\" max=\"-1\"/><size x=\"4096\" y=\"-4096\"/></root>", ""},
        {"huge.xml", "<root type=\"enemy\"><scale min=\"1\" max=\"1e30\"/><radius min=\"1\" max=\"1\"/></root>",
         "the scale (1, 1e+30) is refused; sizes run from -4096 to 4096\n"},
        {"wide.xml", "<root type=\"npc\"><radius min=\"-1e30\" max=\"1\"/></root>",
         "the radius (-1e+30, 1) is refused; sizes run from -4096 to 4096\n"},
        {"wall.xml", "<root type=\"wall\"><size x=\"1\" y=\"-4097\"/></root>",
         "the size (1, -4097) is refused; sizes run from -4096 to 4096\n"},
        // Not numbers the range holds, whatever their case and sign.
        {"nan.xml", "<root type=\"enemy\"><scale min=\"1\" max=\"nan\"/></root>",
         "the scale (1, nan) is refused; sizes run from -4096 to 4096\n"},
        {"inf.xml", "<root type=\"npc\"><radius min=\"-INF\" max=\"1\"/></root>",
         "the radius (-inf, 1) is refused; sizes run from -4096 to 4096\n"},
        {"nanwall.xml", "<root type=\"wall\"><size x=\" NaN \" y=\"1\"/></root>",
         "the size (nan, 1) is refused; sizes run from -4096 to 4096\n"},
    };
    for (const SCase& c : cases) {
        CPhysicalTemplate* loaded = LoadTemplate(c.file, c.xml);
        if (!*c.line) {
            EXPECT_NE(loaded, nullptr) << c.file << mStderr;
            continue;
        }
        EXPECT_EQ(loaded, nullptr) << c.file;
        // The expected text shows the numbers as they print after parsing, not as the file spells
        // them: "-INF" comes out as -inf, " NaN " as nan and 1e30 as 1e+30. Both values of the
        // pair are named even when just one is out of range.
        EXPECT_NE(mStderr.find("ERROR: template " + mDir / c.file + ": " + c.line), std::string::npos) << mStderr;
    }
}

// A colour component outside 0..1 is held to its end, for every kind that
// reads a colour: the sprite's byte would wrap it round to the other end.
TEST_F(CPhysicalTemplateTest, ColourComponentsAreHeldBetweenZeroAndOne)
{
    // One value above the range, one below, one inside and one far above: 1.2 becomes 1, -0.1
    // becomes 0, 0.5 stays and 3 becomes 1.
    const std::string color = "<color r=\"1.2\" g=\"-0.1\" b=\"0.5\" a=\"3\"/>";
    for (const char* type : {"enemy", "obstacle", "wall"}) {
        const std::string xml = std::string("<root type=\"") + type +
                                "\"><scale min=\"1\" max=\"1\"/><radius min=\"0.3\" max=\"0.3\"/>"
                                "<maxhp min=\"5\" max=\"5\"/><mass min=\"1\" max=\"1\"/>" + color + "</root>";
        CPhysicalTemplate* loaded = LoadTemplate(std::string(type) + ".xml", xml);
        ASSERT_NE(loaded, nullptr) << type;
        const std::vector<float> held{1.0f, 0.0f, 0.5f, 1.0f};
        // The components can be compared exactly, because 0, 0.5 and 1 have exact float values.
        // The check is made on the template first and then on an object created from it, so a
        // failure shows at which of the two stages the colour went wrong.
        EXPECT_EQ(std::vector<float>(loaded->GetColor(), loaded->GetColor() + 4), held) << type;
        CPhysical* made = nullptr;
        Quietly([&] { made = loaded->Create(L""); });
        ASSERT_NE(made, nullptr) << type;
        float rgba[4];
        made->GetColor(&rgba[0], &rgba[1], &rgba[2], &rgba[3]);
        EXPECT_EQ(std::vector<float>(rgba, rgba + 4), held) << type;
    }
}

TEST_F(CPhysicalTemplateTest, APermanentEffectIsReadAppliedAndWrittenBackSoItReadsAgain)
{
    CPhysicalTemplate* wall = LoadTemplate("wall.xml", "<root type=\"wall\"/>");
    ASSERT_NE(wall, nullptr);
    CXml map("<object><perm-effect type=\"stun\"/></object>");
    StderrCapture captured;
    // ReadParam hands over a raw pointer that the caller must delete, hence the unique_ptr.
    std::unique_ptr<CTemplateParam> param(wall->ReadParam(map, map.GetRootNode(), nullptr));
    captured.Take();
    ASSERT_NE(param, nullptr);
    CEffectHandle* handle = param->GetEffect("perm-effect");
    ASSERT_NE(handle, nullptr);
    // The handle doesn't carry the type itself; its offset is looked up in the effect manager,
    // which knows what kind of effect lies there.
    EXPECT_EQ(CEffectManager::GetSingleton()->GetType(handle->GetOffset()), EffectTypes::etStun);

    CEnemy* enemy = mManager->CreateEnemy(L"");
    // The wall template parametrises an enemy here: the effect goes to whatever object is passed
    // in, and an enemy has a stun count that shows it arrived.
    wall->Parametrise(enemy, param.get());
    EXPECT_EQ(enemy->GetStunCount(), 1);

    std::ostringstream written;
    wall->SerializeParam(written, param.get(), 1);
    // The last argument is the depth in tabs, so 1 gives a single tab. The text is a bare child
    // element, which is why it is wrapped in an object element before it is read again.
    EXPECT_EQ(written.str(), "\t<perm-effect type=\"stun\"/>\n");
    CXml again("<object>" + written.str() + "</object>");
    std::unique_ptr<CTemplateParam> reread(wall->ReadParam(again, again.GetRootNode(), nullptr));
    CEffectHandle* back = reread->GetEffect("perm-effect");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(CEffectManager::GetSingleton()->GetType(back->GetOffset()), EffectTypes::etStun);
}

TEST_F(CPhysicalTemplateTest, WithoutAPermanentEffectNothingIsAppliedOrWritten)
{
    CPhysicalTemplate* wall = LoadTemplate("wall.xml", "<root type=\"wall\"/>");
    ASSERT_NE(wall, nullptr);
    CXml map("<object><other/></object>");
    // An element without perm-effect still yields a parameter set, only an empty one; the result
    // is not null.
    std::unique_ptr<CTemplateParam> param(wall->ReadParam(map, map.GetRootNode(), nullptr));
    ASSERT_NE(param, nullptr);
    EXPECT_FALSE(param->Has("perm-effect"));
    std::ostringstream written;
    wall->SerializeParam(written, param.get(), 1);
    // A null set is accepted by both SerializeParam and Parametrise and counts as having nothing
    // to write or apply.
    wall->SerializeParam(written, nullptr, 1);
    EXPECT_EQ(written.str(), "");
    CEnemy* enemy = mManager->CreateEnemy(L"");
    wall->Parametrise(enemy, param.get());
    wall->Parametrise(enemy, nullptr);
    EXPECT_EQ(enemy->GetStunCount(), 0);
}

TEST_F(CPhysicalTemplateTest, AParameterSetReleasesWhatItOwnsWhenReplaced)
{
    // Static because the destructor of a local struct can't use an ordinary local variable. It
    // keeps its value between runs of the test in one process, so it is set back to 0 before use.
    static int released = 0;
    released = 0;
    struct SCountedCondition : CCondition
    {
        ~SCountedCondition() override { ++released; }
    };
    {
        CTemplateParam param;
        auto b = std::make_unique<SCountedCondition>();
        // The address is kept before the move, as b is empty afterwards and could no longer
        // identify the second condition.
        CCondition* second = b.get();
        param.SetCondition("x", std::make_unique<SCountedCondition>());
        param.SetCondition("x", std::move(b));
        // Setting "x" again destroys the first condition at once, not when the set goes away.
        EXPECT_EQ(released, 1);
        EXPECT_EQ(param.GetCondition("x"), second);
        // Each name answers only for the kind it holds.
        EXPECT_EQ(param.GetEffect("x"), nullptr);
        EXPECT_EQ(param.GetInteger("x"), std::nullopt);
        param.SetInteger("count", 7);
        EXPECT_EQ(param.GetInteger("count"), 7);
        EXPECT_EQ(param.GetCondition("missing"), nullptr);
        EXPECT_FALSE(param.Has("missing"));
        // A whole number in the place of a condition ends the condition.
        param.SetInteger("x", -1);
        EXPECT_EQ(released, 2);
        param.SetCondition("y", std::make_unique<SCountedCondition>());
    }
    // The third release comes from the end of the scope, where the set destroys "y". The second
    // condition was already gone when the integer took its name, so a count above 3 would mean a
    // double delete.
    EXPECT_EQ(released, 3);
}

}  // namespace
