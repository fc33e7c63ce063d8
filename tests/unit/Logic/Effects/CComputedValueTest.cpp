// Computed values: the attribute forms, constants with gains and modifiers,
// expressions over the context's cells, rnd and dot, and the export names of
// pinned abilities, including a batch that dies and names muParser refuses.
#include "Logic/Effects/CComputedValue.h"

#include "../../Support/StderrCapture.h"
#include "Logic/Abilities/CPinnedAbilityBatch.h"
#include "Logic/Effects/CComputedValueFactory.h"
#include "Logic/Effects/CExecutionContext.h"
#include "Logic/Effects/CExprParser.h"
#include "Utils/CRand.h"
#include "Utils/CXml.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

namespace {

using Memory::RefCntPtr;

// The batch is handed over as a raw pointer and stays the test's own. Without one, an evaluation
// leaves the export names of an expression bound as they were.
RefCntPtr<CExecutionContext> Context(int level, CPinnedAbilityBatch* batch = nullptr)
{
    RefCntPtr<CExecutionContext> context(CExecutionContext::Alloc(nullptr, nullptr, level, batch));
    return context;
}

// The value read from the attributes of one element.
CComputedValue FromXml(const std::string& element, float defaultValue = 0)
{
    // The document is gone when the value is returned, so the value must not refer back to its
    // nodes.
    CXml xml(element);
    return CComputedValueFactory::Parse(xml, xml.GetRootNode(), defaultValue);
}

// Builds and parses a fresh value per call, so no binding carries over from one call to the next.
float Calc(const std::string& text, RefCntPtr<CExecutionContext> context = RefCntPtr<CExecutionContext>())
{
    return CComputedValue(text).Evaluate(context);
}

TEST(CComputedValueTest, TheAttributeForms)
{
    // At level 3 the first row gives 2 + 1*3 + 0.5*9 = 9.5, and without a context the gains drop
    // out and leave 2. A value attribute wins over calc. Attribute names are case-sensitive, so
    // VALUE counts as absent and the default 9 applies, whereas a value that is present but not a
    // number reads 0 and not the default.
    struct Case
    {
        std::string element;
        float defaultValue;
        bool expression;
        float atLevel3;
        float withoutContext;
    } cases[] = {
        {"<n value=\"2\" linear-gain=\"1\" square-gain=\"0.5\"/>", 0, false, 2 + 3 + 4.5f, 2},
        {"<n value=\"4\" calc=\"level*100\"/>", 0, false, 4, 4},
        {"<n calc=\"level*2\"/>", 0, true, 6, 0},
        {"<n/>", 9, false, 9, 9},
        {"<n VALUE=\"4\" Calc=\"level\"/>", 9, false, 9, 9},
        {"<n value=\"oops\"/>", 9, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        CComputedValue value = FromXml(c.element, c.defaultValue);
        EXPECT_EQ(value.IsExpression(), c.expression);
        EXPECT_FLOAT_EQ(value.Evaluate(Context(3)), c.atLevel3);
        EXPECT_FLOAT_EQ(value.Evaluate(RefCntPtr<CExecutionContext>()), c.withoutContext);
    }
    CXml none("<n/>");
    // A null node stands for a missing element and gives the default.
    EXPECT_FLOAT_EQ(CComputedValueFactory::Parse(none, nullptr, 7).Evaluate(Context(3)), 7);
}

TEST(CComputedValueTest, GainsGrowWithTheLevel)
{
    // Level 4 gives 2 + 1*4 + 0.5*16 = 14.
    CComputedValue value(2, 0, 1, 0.5f);
    EXPECT_FLOAT_EQ(value.Evaluate(Context(4)), 14);
    EXPECT_FLOAT_EQ(value.Evaluate(RefCntPtr<CExecutionContext>()), 2);
}

TEST(CComputedValueTest, ModifiersScaleByTheContextsAspects)
{
    CComputedValue value = FromXml("<n value=\"10\" modifiers=\"strength\"/>");
    EXPECT_EQ(value.mModifiers, aStrength);
    RefCntPtr<CExecutionContext> weak = Context(1);
    RefCntPtr<CExecutionContext> strong = Context(1);
    // The two contexts share level 1 and differ only in strength, so a larger result can come only
    // from the modifier.
    strong->mAspects.Set(aStrength, 50);
    EXPECT_GT(value.Evaluate(strong), value.Evaluate(weak));
    // The comma-separated words are combined into one bit mask, in which inv and log set flags
    // beside the aspect.
    EXPECT_EQ(FromXml("<n value=\"1\" modifiers=\"intelligence,inv,log\"/>").mModifiers,
              aIntelligence | modifierInverse | modifierPower);
}

TEST(CComputedValueTest, ExpressionsReadTheCellsOfTheContext)
{
    RefCntPtr<CExecutionContext> context = Context(3);
    // Each cell gets a different number, so an expression that read the wrong cell would show it.
    context->mAspects.Set(aIntelligence, 5);
    context->mAspects.Set(aStrength, 7);
    context->mAspects.Set(aPoisonous, 11);
    context->mPower = 13;
    // An unknown name such as foo reads 0, so foo+2 is 2. A comparison yields 1 when true, and the
    // last row is 9 + 4 = 13.
    struct Case
    {
        const char* text;
        float value;
    } cases[] = {
        {"level*2", 6},          {"intelligence", 5}, {"strength", 7}, {"poisonous", 11},
        {"power/13", 1},         {"foo+2", 2},        {"min(level,2)", 2}, {"_pi>3", 1},
        {"level^2+sqrt(16)", 13},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Calc(c.text, context), c.value) << c.text;
    // Without a context every cell reads 0.
    EXPECT_FLOAT_EQ(Calc("level+intelligence+strength+poisonous+power"), 0);
}

TEST(CComputedValueTest, AnUnknownNameIsSilent)
{
    EXPECT_EQ(StderrOf([&] { EXPECT_FLOAT_EQ(Calc("foo+2"), 2); }), "");
}

TEST(CComputedValueTest, AParseErrorIsReportedOnceAndReadsZero)
{
    // Capturing starts before the constructor because the text is parsed there. A second capture
    // then proves that evaluating the broken value prints nothing more.
    StderrCapture parsing;
    CComputedValue broken("2*(");
    const std::string message = parsing.Take();
    // rfind with position 0 tests for a prefix; what follows it is the parser's own wording and is
    // left open.
    EXPECT_EQ(message.rfind("error - parsing of expresion 2*( failed: ", 0), 0u) << message;
    EXPECT_EQ(message.back(), '\n');
    StderrCapture evaluating;
    EXPECT_FLOAT_EQ(broken.Evaluate(Context(3)), 0);
    EXPECT_FLOAT_EQ(broken.Evaluate(RefCntPtr<CExecutionContext>()), 0);
    EXPECT_EQ(evaluating.Take(), "");
    EXPECT_FALSE(broken.GetExpression()->IsParsed());
}

TEST(CComputedValueTest, CopiesShareTheirExpression)
{
    CComputedValue first("level+1");
    CComputedValue copy = first;
    EXPECT_EQ(copy.GetExpression(), first.GetExpression());
    { CComputedValue gone = first; }
    // The copy made and destroyed in the inner block must not take the shared expression with it.
    EXPECT_FLOAT_EQ(copy.Evaluate(Context(2)), 3);
}

TEST(CComputedValueTest, RndDrawsAnewEachTime)
{
    // Created ahead of the seeding, so that nothing its creation may do to the generator can fall
    // between srand and the draw.
    CRand::GetSingleton();
    EXPECT_FLOAT_EQ(Calc("rnd(5,5)"), 5);
    CComputedValue value("rnd(0,1)");
    // Draws the reference number, then seeds again so that the expression gets the same one.
    // rnd(0,1) is that number divided by 2^31.
    srand(1);
    const int first = rand();
    srand(1);
    EXPECT_FLOAT_EQ(value.Evaluate(RefCntPtr<CExecutionContext>()), static_cast<float>(first) / 2147483648.0f);
    // Repeated draws show that the call is not folded into a constant at parse time. The upper
    // bound 1 is included because a draw close to 2^31 rounds up to it as a float.
    bool differs = false;
    for (int i = 0; i < 8; ++i) {
        const float r = value.Evaluate(RefCntPtr<CExecutionContext>());
        EXPECT_GE(r, 0);
        EXPECT_LE(r, 1);
        differs = differs || r != static_cast<float>(first) / 2147483648.0f;
    }
    EXPECT_TRUE(differs);
}

TEST(CComputedValueTest, DotProjectsWOnU)
{
    // The first two rows differ only in the first argument, 1 against 2, and both give 1: the
    // length of u does not scale the result.
    EXPECT_FLOAT_EQ(Calc("dot(1,1,0,0,0,0,0,0)"), 1);
    EXPECT_FLOAT_EQ(Calc("dot(2,1,0,0,0,0,0,0)"), 1);
    EXPECT_FLOAT_EQ(Calc("dot(1,0,0,1,0,0,0,0)"), 0);
    EXPECT_FLOAT_EQ(Calc("dot(0,3,0,4,0,0,0,0)"), 0);
}

// The rebind counter is static and shared by all expressions, so it is zeroed on both sides of a
// test: before, for exact counts, and after, so that later tests do not inherit them.
class CExportNamesTest : public ::testing::Test
{
protected:
    void SetUp() override { CExprParser::ResetRebindCount(); }
    void TearDown() override { CExprParser::ResetRebindCount(); }
};

TEST_F(CExportNamesTest, ExportNamesReadTheBatchLevels)
{
    CPinnedAbilityBatch batch(nullptr);
    batch.AddEntry("fire", "bolt", "firebolt", nullptr).mLevel = 3;
    batch.AddEntry("fire", "wall", "", nullptr).mLevel = 9;
    CComputedValue value("firebolt*10+level");
    RefCntPtr<CExecutionContext> context = Context(1, &batch);
    // 3*10 + 1 = 31. Raising the entry to 4 below gives 41 without parsing again, as the levels
    // are read from the batch at evaluation. Each evaluation with a batch counts as one rebind,
    // hence 2.
    EXPECT_FLOAT_EQ(value.Evaluate(context), 31);
    batch.GetEntries()[0].mLevel = 4;
    EXPECT_FLOAT_EQ(value.Evaluate(context), 41);
    EXPECT_EQ(CExprParser::GetRebindCount(), 2);
    // A context without a batch keeps the binding; no rebind.
    EXPECT_FLOAT_EQ(value.Evaluate(Context(1)), 41);
    EXPECT_EQ(CExprParser::GetRebindCount(), 2);
}

TEST_F(CExportNamesTest, ADeadBatchLeavesItsNamesOnZero)
{
    // Held by pointer so that it can die while the value bound to it lives on. Afterwards firebolt
    // must read 0, giving 0 + 1, and not the freed entry.
    auto batch = std::make_unique<CPinnedAbilityBatch>(nullptr);
    batch->AddEntry("fire", "bolt", "firebolt", nullptr).mLevel = 3;
    CComputedValue value("firebolt+1");
    EXPECT_FLOAT_EQ(value.Evaluate(Context(1, batch.get())), 4);
    batch.reset();
    EXPECT_FLOAT_EQ(value.Evaluate(Context(1)), 1);
    EXPECT_FLOAT_EQ(value.Evaluate(RefCntPtr<CExecutionContext>()), 1);
}

TEST_F(CExportNamesTest, ASecondBatchReplacesTheNamesOfTheFirst)
{
    CPinnedAbilityBatch first(nullptr);
    first.AddEntry("fire", "bolt", "firebolt", nullptr).mLevel = 3;
    auto second = std::make_unique<CPinnedAbilityBatch>(nullptr);
    second->AddEntry("ice", "nova", "nova", nullptr).mLevel = 2;
    CComputedValue value("firebolt*10+nova");
    // 3*10 + 0 = 30, as nova is unknown to the first batch. With the second batch firebolt falls
    // back to 0 and the result is 2, not 32, although the first batch is still alive.
    EXPECT_FLOAT_EQ(value.Evaluate(Context(1, &first)), 30);
    EXPECT_FLOAT_EQ(value.Evaluate(Context(1, second.get())), 2);
    second.reset();
    EXPECT_FLOAT_EQ(value.Evaluate(Context(1)), 0);
}

TEST_F(CExportNamesTest, ARefusedNameIsReportedOnceAndReadsZero)
{
    CPinnedAbilityBatch batch(nullptr);
    // The hyphen would read as a minus sign in an expression. The refused entry comes first to
    // show that the one after it is still bound: 2 + 1 = 3.
    batch.AddEntry("fire", "ball", "fire-ball", nullptr).mLevel = 3;
    batch.AddEntry("fire", "bolt", "firebolt", nullptr).mLevel = 2;
    CComputedValue value("firebolt+1");
    const std::string messages = StderrOf([&] {
        EXPECT_FLOAT_EQ(value.Evaluate(Context(1, &batch)), 3);
        EXPECT_FLOAT_EQ(value.Evaluate(Context(1, &batch)), 3);
    });
    EXPECT_EQ(messages.find("error - export name fire-ball can't be an expression variable: "), 0u) << messages;
    // The search starts at 1 to step over the message at position 0, so a hit would be a repeat
    // from the second evaluation.
    EXPECT_EQ(messages.find("error - export name", 1), std::string::npos) << messages;
}

TEST_F(CExportNamesTest, ExportNamesAreCheckedWhereTheyAreLoaded)
{
    // An empty name is valid, as for an ability that exports nothing. Refused are a hyphen, a
    // leading digit, a space, and _pi, a name that expressions already know.
    struct Case
    {
        const char* name;
        bool valid;
    } cases[] = {{"firebolt", true}, {"fire_bolt2", true}, {"", true},       {"fire-ball", false},
                 {"2fast", false},   {"_pi", false},       {"a b", false}};
    for (const Case& c : cases) {
        const std::string message = StderrOf([&] {
            EXPECT_EQ(CExprParser::CheckExportName("data/trees/fire.xml", c.name), c.valid) << c.name;
        });
        if (c.valid)
            EXPECT_EQ(message, "");
        else
            EXPECT_EQ(message.rfind(std::string("ERROR: data/trees/fire.xml: export name \"") + c.name + "\"", 0), 0u)
                << message;
    }
}

TEST_F(CExportNamesTest, EveryTenThousandthRebindIsCounted)
{
    CPinnedAbilityBatch batch(nullptr);
    CComputedValue value("level");
    RefCntPtr<CExecutionContext> context = Context(1, &batch);
    StderrCapture captured;
    // Each round rebinds even though the expression uses no export name and the batch is empty.
    // The one line appears at the 10000th, which depends on the counter starting from 0.
    for (int i = 0; i < 10000; ++i)
        value.Evaluate(context);
    EXPECT_EQ(captured.Take(), "CExprParser::Rebind() performed total 10000 times\n");
}

}  // namespace
