// The effect language: effect fragments, valid and broken, against the node
// runs or the messages they give; tags and jumps; deferred loads; and the
// one-line and block writers against what reads their output back.
#include "Logic/Effects/CEffectManager.h"

#include "../../Support/StderrCapture.h"
#include "Logic/Effects/CEffectHandle.h"
#include "Logic/Effects/CExecutionContext.h"
#include "Logic/Effects/EffectObjectKinds.h"
#include "Logic/Effects/IDefferedLoadable.h"
#include "Logic/PhysicalCategories.h"
#include "Logic/Stats/DamageTypes.h"
#include "Utils/CXml.h"

#include <gtest/gtest.h>
#include <memory>
#include <sstream>

namespace {

using namespace EffectTypes;

// The manager keeps loaded effects in one flat array of nodes. An effect is a run in it: a type
// node, then its parameters and sub-effects, with mLast naming the run's last index. The helpers
// load a fragment, return the offset of its type node, and look at the nodes from there. As the
// manager is a singleton, it is reset around each test so that the first run starts at 0.
class CEffectManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mManager = CEffectManager::GetSingleton();
        mManager->Reset();
    }
    // Some tests install makers whose lambdas capture locals by reference. Left in place, they
    // would be called after those locals are gone, so the standard kinds are registered again.
    void TearDown() override
    {
        // The kinds the manager is made with, as later tests expect them.
        Effects::RegisterEffectObjectKinds(*mManager);
        mManager->Reset();
    }

    // Loads the fragment; the handle's offset or -1, and what was printed.
    int Load(const std::string& text, std::string* messages = nullptr)
    {
        CXml xml(text);
        StderrCapture captured;
        // The handle is deleted on return, but the nodes stay in the manager until a reset, so the
        // returned offset remains usable. A null handle means that the parse failed.
        std::unique_ptr<CEffectHandle> handle(mManager->LoadEffect(xml, xml.GetRootNode()));
        const std::string printed = captured.Take();
        if (messages)
            *messages = printed;
        return handle ? handle->GetOffset() : -1;
    }

    // Output is captured only to keep it off the test log; a failure shows as -1.
    int LoadOneLine(const std::string& text)
    {
        StderrCapture captured;
        std::unique_ptr<CEffectHandle> handle(mManager->LoadConsoleFriendly(text));
        captured.Take();
        return handle ? handle->GetOffset() : -1;
    }

    const SEffectNode& Node(int offset) const { return mManager->GetNodes()[offset]; }
    // Evaluates without a context, which suits constants and expressions that read no cells.
    float Computed(int offset) const { return Node(offset).mComputed.Evaluate(ExecutionContextPtr()); }
    // Valid only for a node that holds a string object, since the result is dereferenced
    // unchecked.
    std::string Text(int offset) const { return *Node(offset).GetObject<std::string>(); }
    std::string Block(int offset, int indent = 0)
    {
        std::ostringstream out;
        mManager->Serialize(offset, out, indent);
        return out.str();
    }

    // Not owned; the singleton outlives the fixture.
    CEffectManager* mManager = nullptr;
};

TEST_F(CEffectManagerTest, FragmentsCompileIntoTheirRuns)
{
    // Parameters take their places by type, not by their order in the XML: the ray's filter comes
    // after the sub-effect in the text but before it in the run. A missing parameter still gets a
    // node with its default. In a list, node 1 counts the children that are effects, so the long
    // row has 3 there with <x/> skipped, then stun at 2, annihilate at 3, and chance at 4 with its
    // value at 5 and its stun at 6.
    struct Case
    {
        const char* xml;
        std::vector<int> ints;  // mData of every node as an integer, -999 for a value node
        int last;
    } cases[] = {
        {"<effect type=\"damage\"><amount value=\"5\"/><damage-type value=\"fire\"/></effect>",
         {etDamage, -999, DamageTypes::dtFire}, 2},
        {"<effect type=\"damage\"/>", {etDamage, -999, DamageTypes::dtPhysical}, 2},
        {"<effect type=\"timed\"><time value=\"3\"/><effect type=\"damage\"><amount value=\"2\"/></effect></effect>",
         {etTimed, -999, etDamage, -999, DamageTypes::dtPhysical}, 4},
        {"<effect type=\"heal\"><show-amount/></effect>", {etHeal, -999, 1}, 2},
        {"<effect type=\"heal\"/>", {etHeal, -999, 0}, 2},
        {"<effect type=\"modify\"><aspect value=\"speed\"/><amount value=\"2\"/></effect>",
         {etModify, aSpeed, -999}, 2},
        {"<effect type=\"area\"><area value=\"2\"/><filter value=\"hostiles\"/><effect type=\"stun\"/></effect>",
         {etArea, -999, PHYSICAL_HOSTILES, etStun}, 3},
        {"<effect type=\"stun\"/>", {etStun}, 0},
        {"<effect/>", {etNoEffect}, 0},
        {"<effect type=\"list\"/>", {etList, 0}, 1},
        {"<effect type=\"list\"><effect type=\"stun\"/><x/><effect type=\"annihilate\"/>"
         "<effect type=\"chance\"><chance value=\"1\"/><effect type=\"stun\"/></effect></effect>",
         {etList, 3, etStun, etAnnihilate, etChance, -999, etStun}, 6},
        {"<effect type=\"ray\"><effect type=\"annihilate\"/><filter value=\"player\"/></effect>",
         {etRay, -999, PHYSICAL_PLAYER, -999, -999, etAnnihilate}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        // Starts each row at offset 0, so that mLast, an index into the whole array, equals the
        // position within the row.
        mManager->Reset();
        ASSERT_EQ(Load(c.xml), 0);
        ASSERT_EQ(mManager->GetNodes().size(), c.ints.size());
        for (size_t i = 0; i < c.ints.size(); ++i) {
            if (c.ints[i] != -999) {
                EXPECT_EQ(Node(i).GetInt(), c.ints[i]) << "node " << i;
            }
        }
        EXPECT_EQ(Node(0).mLast, c.last);
        // A fragment parsed from a string has no data file to name.
        EXPECT_EQ(Node(0).mFile, "*runtime*");
    }
}

TEST_F(CEffectManagerTest, ParametersKeepTheirValues)
{
    // The run is timed 0, time 1, damage 2, amount 3, damage type 4.
    ASSERT_EQ(Load("<effect type=\"timed\"><time value=\"3\"/><effect type=\"damage\"><amount calc=\"2+3\"/>"
                   "</effect></effect>"),
              0);
    EXPECT_FLOAT_EQ(Computed(1), 3);
    EXPECT_FLOAT_EQ(Computed(3), 5);
    // The inner effect has a run of its own, and its end is an index into the whole array, not a
    // length.
    EXPECT_EQ(Node(2).mLast, 4);
    // Finds a parameter by its kind from the effect's offset: the amount of the damage at 2 is
    // node 3.
    EXPECT_FLOAT_EQ(mManager->GetParamNode(2, ptAmount).mComputed.Evaluate(ExecutionContextPtr()), 5);
    EXPECT_EQ(mManager->GetParamNode(0, ptTime).mComputed.mValue, 3);

    mManager->Reset();
    ASSERT_EQ(Load("<effect type=\"inject\"><tree value=\"fire\"/><code value=\"bolt\"/><name value=\"t\"/></effect>"),
              0);
    EXPECT_EQ(Text(1), "fire");
    EXPECT_EQ(Text(2), "bolt");
    EXPECT_EQ(Text(3), "t");
    // A missing amount is the constant 0.
    mManager->Reset();
    ASSERT_EQ(Load("<effect type=\"knockback\"/>"), 0);
    EXPECT_FALSE(Node(1).mComputed.IsExpression());
    EXPECT_FLOAT_EQ(Computed(1), 0);
}

TEST_F(CEffectManagerTest, SoundsAndConsoleLines)
{
    // Node 1 counts the names and each name has its own node after it, so two names end the run at
    // 3. The foreign element is passed over.
    ASSERT_EQ(Load("<effect type=\"sound\"><name value=\"a.wav\"/><x/><name value=\"b.wav\"/></effect>"), 0);
    EXPECT_EQ(Node(1).GetInt(), 2);
    EXPECT_EQ(Text(2), "a.wav");
    EXPECT_EQ(Text(3), "b.wav");
    EXPECT_EQ(Node(0).mLast, 3);

    // Nothing was reset, so this run starts behind the first and is checked relative to its
    // offset. Without names only the count node follows the type.
    const int sound = Load("<effect type=\"sound\"/>");
    EXPECT_EQ(Node(sound).mLast, sound + 1);

    // Four newlines split the text into five lines. Empty lines and leading tabs are kept at this
    // stage, and all the lines share one node after the count, so the run ends at console + 2.
    const int console = Load("<effect type=\"console\"><text>\n\tsay hi\n\n\tquit\n</text></effect>");
    EXPECT_EQ(Node(console + 1).GetInt(), 5);
    EXPECT_EQ(mManager->GetConsoleLines(console), (std::vector<std::wstring>{L"", L"\tsay hi", L"", L"\tquit", L""}));
    EXPECT_EQ(Node(console).mLast, console + 2);
}

TEST_F(CEffectManagerTest, BrokenFragmentsFailWithTheirMessages)
{
    // The failure of a nested effect fails everything around it, but only the effect that lacks
    // its sub-effect is named, followed by one closing line. A list gives up at its first bad
    // child: the timed effect after delayed is not reported.
    struct Case
    {
        const char* xml;
        const char* messages;
    } cases[] = {
        {"<effect type=\"timed\"><time value=\"3\"/></effect>",
         "WARNING: Failed to find sub-effect for timed, in *runtime*\nWARNING: Effect parsing aborted\n"},
        {"<effect type=\"chance\"><effect type=\"timed\"/></effect>",
         "WARNING: Failed to find sub-effect for timed, in *runtime*\nWARNING: Effect parsing aborted\n"},
        {"<effect type=\"list\"><effect type=\"stun\"/><effect type=\"delayed\"/><effect type=\"timed\"/></effect>",
         "WARNING: Failed to find sub-effect for delayed, in *runtime*\n"
         "WARNING: Failed to parse sub-effects for list effect in *runtime*\nWARNING: Effect parsing aborted\n"},
    };
    for (const Case& c : cases) {
        std::string messages;
        EXPECT_EQ(Load(c.xml, &messages), -1) << c.xml;
        EXPECT_EQ(messages, c.messages) << c.xml;
    }
}

TEST_F(CEffectManagerTest, AnUnknownTypeLoadsAsNoEffect)
{
    std::string messages;
    // Type names are case-sensitive, so Damage is unknown. Unlike a missing sub-effect this does
    // not abort the load: a no-effect node takes the place at 2 and the chance effect stays whole.
    const int offset = Load("<effect type=\"chance\"><chance value=\"1\"/><effect type=\"Damage\"/></effect>", &messages);
    EXPECT_EQ(offset, 0);
    EXPECT_EQ(messages, "WARNING: unknown effect type: Damage, in file: *runtime*\n");
    EXPECT_EQ(Node(2).GetInt(), etNoEffect);
    EXPECT_EQ(Node(0).mLast, 2);
}

TEST_F(CEffectManagerTest, JumpsReachOnlyTagsReadBefore)
{
    const int first = Load("<effect type=\"stun\" tag=\"freeze\"/>");
    const int second = Load("<effect type=\"annihilate\" tag=\"freeze\"/>");
    // A later effect with the same tag takes the tag over.
    EXPECT_EQ(mManager->FindTag("freeze"), second);
    const int jump = Load("<effect type=\"jump\"><name value=\"freeze\"/></effect>");
    // The target offset is stored in the jump when it is loaded, so a tag taken over later would
    // not redirect it.
    EXPECT_EQ(Node(jump + 1).GetInt(), second);
    EXPECT_NE(first, second);

    std::string messages;
    // The jump is compiled before the stun that carries the tag, so it stores -1 and is not
    // patched later. The run is list, count, jump, target, stun, which puts the target at list + 3
    // and the tagged stun at list + 4.
    const int list = Load("<effect type=\"list\"><effect type=\"jump\"><name value=\"later\"/></effect>"
                          "<effect type=\"stun\" tag=\"later\"/></effect>",
                          &messages);
    EXPECT_EQ(messages, "WARNING: can't find tag \"later\"in *runtime*\n");
    EXPECT_EQ(Node(list + 3).GetInt(), -1);
    EXPECT_EQ(mManager->FindTag("later"), list + 4);
}

// A jump into the effect that holds it would perform itself without end: it
// is refused and jumps nowhere, and the rest of the effect loads.
TEST_F(CEffectManagerTest, JumpsIntoTheirOwnEnclosingEffectAreRefused)
{
    // The name node follows its jump directly. In the list row the run is list 0, count 1, stun 2,
    // jump 3, name 4; in the timed row it is timed 0, time 1, jump 2, name 3. From the second row
    // on, the tag also belongs to a finished effect of the row before, yet the enclosing effect
    // takes precedence and the jump is refused.
    const struct
    {
        const char* what;
        std::string text;
        int jumpNode;  // the jump's name node, from the effect's offset
    } cases[] = {
        {"itself", "<effect type=\"jump\" tag=\"loop\"><name value=\"loop\"/></effect>", 1},
        {"its list", "<effect type=\"list\" tag=\"loop\"><effect type=\"stun\"/>"
                     "<effect type=\"jump\"><name value=\"loop\"/></effect></effect>", 4},
        {"its timed effect", "<effect type=\"timed\" tag=\"loop\"><time value=\"1\"/>"
                             "<effect type=\"jump\"><name value=\"loop\"/></effect></effect>", 3},
    };
    for (const auto& c : cases) {
        std::string messages;
        const int offset = Load(c.text, &messages);
        ASSERT_GE(offset, 0) << c.what;
        EXPECT_EQ(messages,
                  "ERROR: jump to tag \"loop\" inside its own effect in *runtime*: a loop, the jump does nothing\n")
            << c.what;
        EXPECT_EQ(Node(offset + c.jumpNode).GetInt(), -1) << c.what;
    }
    // A tag of an earlier, finished effect is still a jump's target.
    const int earlier = mManager->FindTag("loop");
    const int jump = Load("<effect type=\"jump\"><name value=\"loop\"/></effect>");
    EXPECT_EQ(Node(jump + 1).GetInt(), earlier);
}

TEST_F(CEffectManagerTest, TwoLoadsOfOneElementGiveTwoRuns)
{
    const char* xml = "<effect type=\"heal\"><amount value=\"1\"/></effect>";
    EXPECT_EQ(Load(xml), 0);
    // A heal run takes three nodes, 0 to 2, so the second load starts at 3 and does not reuse the
    // first.
    EXPECT_EQ(Load(xml), 3);
}

// An emitter or summoner stand-in: notes when it is read and, like an emitter
// with effects of its own, may load a further effect from its element.
class Recorder : public IDefferedLoadable
{
public:
    // The log is borrowed from the test, which must keep it alive for as long as recorders may be
    // read.
    explicit Recorder(std::vector<std::string>* log) : mLog(log) {}
    void Load(CXml& xml, rapidxml::xml_node<char>* node) override
    {
        CEffectManager* manager = CEffectManager::GetSingleton();
        // A null node means that the effect had no such element; the object is made and read all
        // the same.
        mLog->push_back(node ? xml.GetString(node, "id") : "(none)");
        // Taken before the inner load, so it tells how far the array had grown when reading began.
        mSizeWhenRead = manager->GetNodes().size();
        // Only the handle is deleted, as the inner effect's nodes belong to the manager.
        if (auto* inner = node ? xml.GetChild(node, "effect") : nullptr)
            delete manager->LoadEffect(xml, inner);
    }
    std::vector<std::string>* mLog;
    size_t mSizeWhenRead = 0;
};

TEST_F(CEffectManagerTest, EmittersAndSummonersAreReadAfterTheirEffectCompiled)
{
    std::vector<std::string> log;
    std::vector<Recorder*> made;
    // Keeps the recorders in the order they were made, so made[0] belongs to e1.
    auto maker = [&] {
        made.push_back(new Recorder(&log));
        return made.back();
    };
    mManager->SetDeferredMaker(ptEmitter, maker);
    mManager->SetDeferredMaker(ptSummoner, maker);
    // The run is list 0, count 1, bullet 2, emitter 3, summon 4, summoner 5, summon 6, summoner 7.
    // Reading is put off until these eight nodes stand; otherwise the effect inside e1 would be
    // written into the middle of the list's run.
    const int offset = Load("<effect type=\"list\">"
                            "<effect type=\"bullet\"><emitter id=\"e1\"><effect type=\"bullet\"><emitter id=\"e2\"/>"
                            "</effect></emitter></effect>"
                            "<effect type=\"summon\"><summoner id=\"s1\"/></effect>"
                            "<effect type=\"summon\"/></effect>");
    ASSERT_EQ(offset, 0);
    // e1's own effect is loaded, and its emitter read, while e1 is read.
    EXPECT_EQ(log, (std::vector<std::string>{"e1", "e2", "s1", "(none)"}));
    // The list's run ends before anything its emitters loaded.
    EXPECT_EQ(Node(0).mLast, 7);
    EXPECT_EQ(made[0]->mSizeWhenRead, 8u);
    EXPECT_EQ(Node(3).GetObject<Recorder>(), made[0]);
    // The bullet effect inside e1 starts right behind the list's run.
    EXPECT_EQ(Node(8).GetInt(), etBullet);
}

TEST_F(CEffectManagerTest, AFailedParseReadsNoneOfItsEmitters)
{
    std::vector<std::string> log;
    mManager->SetDeferredMaker(ptEmitter, [&] { return new Recorder(&log); });
    // The bullet compiles before the timed effect fails, so e1 is already waiting to be read at
    // that point. It must be dropped, and not be left over for the next load that succeeds.
    EXPECT_EQ(Load("<effect type=\"list\"><effect type=\"bullet\"><emitter id=\"e1\"/></effect>"
                   "<effect type=\"timed\"/></effect>"),
              -1);
    // The failed parse's seven nodes stay, unreferenced.
    EXPECT_EQ(Load("<effect type=\"bullet\"><emitter id=\"e2\"/></effect>"), 7);
    // Only the successful load reached a reader. Had e1 stayed queued, it would stand before e2.
    EXPECT_EQ(log, std::vector<std::string>{"e2"});
}

TEST_F(CEffectManagerTest, TargetChoosersAreReadAtOnce)
{
    std::vector<std::string> read;
    // The reader hands back a type-erased object together with its deleter, which has to cast the
    // void pointer to the type that was allocated.
    mManager->SetTargetChooserReader([&](CXml& xml, rapidxml::xml_node<char>* node) {
        read.push_back(node ? xml.GetString(node, "range") : "(none)");
        return CEffectManager::OwnedObject(new int(7), [](void* p) { delete static_cast<int*>(p); });
    });
    ASSERT_EQ(Load("<effect type=\"retarget\"><target-chooser range=\"4\"/><effect type=\"stun\"/></effect>"), 0);
    EXPECT_EQ(read, std::vector<std::string>{"4"});
    EXPECT_EQ(*Node(1).GetObject<int>(), 7);
}

TEST_F(CEffectManagerTest, OneLineFormsReadAndWriteBack)
{
    // A tilde stands for a space and a semicolon separates commands. Several commands are stored
    // between bracket lines, a single one without them, and the writer leaves the brackets out
    // again. The one-line form is not parsed as XML, so < and & need no escaping.
    struct Case
    {
        const char* oneLine;
        std::vector<std::wstring> lines;
    } cases[] = {
        {"spawn~monster;quit", {L"[", L"spawn monster", L"quit", L"]"}},
        {"spawn~monster", {L"spawn monster"}},
        {"echo~a<b~&~c", {L"echo a<b & c"}},
        {"a;b;c", {L"[", L"a", L"b", L"c", L"]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.oneLine);
        const int offset = LoadOneLine(c.oneLine);
        ASSERT_GE(offset, 0);
        EXPECT_EQ(mManager->GetConsoleLines(offset), c.lines);
        EXPECT_EQ(mManager->SerializeConsoleFriendly(offset), c.oneLine);
    }
}

TEST_F(CEffectManagerTest, TheOneLineWriterKeepsEveryCommand)
{
    // Empty lines and bracket lines are dropped, and so are tabs, even inside a line: say, tab, it
    // becomes sayit. Spaces are kept as tildes, including leading ones, so the two before quit
    // come out as ~~.
    struct Case
    {
        const char* text;
        const char* oneLine;
    } cases[] = {
        {"\nsay hi\n  quit\n", "say~hi;~~quit"},
        {"first\nsecond", "first;second"},
        {"\t[\n\tsay\tit\n\t]", "sayit"},
        {"only", "only"},
        {"", ""},
        {"[\n]", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const int offset = Load(std::string("<effect type=\"console\"><text>") + c.text + "</text></effect>");
        EXPECT_EQ(mManager->SerializeConsoleFriendly(offset), c.oneLine);
    }
}

TEST_F(CEffectManagerTest, TheBlockWriterKeepsEveryCommandAndEscapes)
{
    // Even a single command gets brackets here. With indent 1 the lines after the opening bracket
    // start with two tabs, while the bracket itself has none, as it directly follows the opening
    // text tag. Markup characters and quotes are escaped because the block is meant for an XML
    // file.
    struct Case
    {
        const char* oneLine;
        const char* block;
    } cases[] = {
        {"say~hi", "[\n\t\tsay hi\n\t\t]"},
        {"say~hi;quit", "[\n\t\tsay hi\n\t\tquit\n\t\t]"},
        {"echo~<b>&\"q\"", "[\n\t\techo &lt;b&gt;&amp;&quot;q&quot;\n\t\t]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.oneLine);
        const int offset = LoadOneLine(c.oneLine);
        const std::string block = Block(offset, 1);
        EXPECT_EQ(block, c.block);
        // Read back from a data file, the block gives the same commands.
        const int again = Load("<effect type=\"console\"><text>" + block + "</text></effect>");
        EXPECT_EQ(mManager->SerializeConsoleFriendly(again), c.oneLine);
        // Writing the reloaded block must change nothing: tabs that piled up or entities escaped
        // twice would show here.
        EXPECT_EQ(Block(again, 1), block);
    }
}

TEST_F(CEffectManagerTest, OtherEffectsAreNotWritten)
{
    const int offset = Load("<effect type=\"stun\"/>");
    // An effect of another type gives a warning and an empty string, so the caller gets no partial
    // text.
    EXPECT_EQ(StderrOf([&] { EXPECT_EQ(mManager->SerializeConsoleFriendly(offset), ""); }),
              "warning: trying to serialize effect of non-console type (not implemented)\n");
    // The placeholder is an XML comment, so a document that contains it still parses. At indent 0
    // it is preceded by one tab.
    EXPECT_EQ(Block(offset, 0), "\t<!-- CCondition::Serialize is not fully implemented! -->\n");
    std::unique_ptr<CEffectHandle> handle(new CEffectHandle(offset));
    // The handle reports a general word for its kind and not the type of the effect it points to,
    // which is stun here.
    EXPECT_EQ(handle->GetType(), "CEffect");
}

}  // namespace
