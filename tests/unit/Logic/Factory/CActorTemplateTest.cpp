// The actor template through its enemy and NPC kinds: stats and ranges at one
// factor, colour, animation sets, default ability, sounds, fallbacks for what
// must not be 0, the bestiary summary, the "cond" parameter, and the random
// draws of Create; then the shipped monsters and NPCs.
#include "Logic/Factory/CActorTemplate.h"

#include "../../Support/SourceDir.h"
#include "../../Support/StderrCapture.h"
#include "Logic/AI/CAISchemeManager.h"
#include "Logic/CEnemy.h"
#include "Logic/CNPC.h"
#include "Logic/Conditions/CCondition.h"
#include "Logic/Factory/CEnemyTemplate.h"
#include "Logic/Factory/CNPCTemplate.h"
#include "Logic/Factory/CTemplateParam.h"
#include "Logic/Stats/CStats.h"
#include "Rendering/Animations/CAnimSet.h"
#include "Utils/CXml.h"
#include "TemplateTestSupport.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>

namespace {

// Takes actor templates from XML text to finished actors and checks what arrives. LoadTemplate
// puts the text in a scratch file and loads it, leaving the messages of that load in mStderr; Fill
// then sets up an enemy at a given factor between each minimum and maximum, while Create draws the
// factor itself. ReadParam, Parametrise and SerializeParam carry the settings of a single placed
// object from the map to the actor and back to text. Tests of the draws seed the generator, note
// the numbers to come, seed it again and compare. The constant supplies scale, radius, mass and
// speed, so that most loads run without "has no" warnings.
const std::string kSized = "<scale min=\"1\" max=\"2\"/><radius min=\"0.2\" max=\"0.6\"/>"
                           "<mass min=\"1\" max=\"1\"/><speed min=\"1\" max=\"3\"/>";

class CActorTemplateTest : public TemplateTest
{
protected:
    // The running number gives each template its own path, because loaded templates are looked up
    // by path and a reused name could return an earlier one. It starts at 0 in each test, so the
    // first file is enemy0.xml, which the warning test relies on.
    CEnemyTemplate* Enemy(const std::string& body)
    {
        return LoadTemplate<CEnemyTemplate>("enemy" + std::to_string(mCount++) + ".xml",
                                            "<root type=\"enemy\">" + body + "</root>");
    }
    int mCount = 0;
};

TEST_F(CActorTemplateTest, OneFactorPlacesEveryRange)
{
    CEnemyTemplate* tmpl = Enemy(kSized + "<maxhp min=\"40\" max=\"60\"/><xp min=\"8\" max=\"16\"/>"
                                          "<shadow-offset min=\"0\" max=\"0.4\"/>");
    ASSERT_NE(tmpl, nullptr);
    struct SCase
    {
        float f, hp, xp, radius, shadow;
    };
    // Each value is min * (1 - f) + max * f with the same f. At 0.25 that is 40 * 0.75 + 60 * 0.25
    // = 45 hit points, 10 experience, a radius of 0.3 and a shadow offset of 0.1.
    for (const SCase& c : {SCase{0.0f, 40.0f, 8.0f, 0.2f, 0.0f}, SCase{1.0f, 60.0f, 16.0f, 0.6f, 0.4f},
                           SCase{0.25f, 45.0f, 10.0f, 0.3f, 0.1f}}) {
        CEnemy* enemy = mManager->CreateEnemy(L"");
        tmpl->Fill(enemy, c.f);
        EXPECT_EQ(enemy->GetTemplate(), tmpl);
        EXPECT_FLOAT_EQ(enemy->GetStats()->GetBaseAspects()[aMaxHP], c.hp) << c.f;
        // Current hit points must equal the maximum: a filled actor starts at full health.
        EXPECT_FLOAT_EQ(enemy->GetStats()->GetHP(), c.hp) << c.f;
        EXPECT_FLOAT_EQ(enemy->GetXPValue(), c.xp) << c.f;
        EXPECT_FLOAT_EQ(enemy->GetCircleRadius(), c.radius) << c.f;
        EXPECT_FLOAT_EQ(enemy->GetShadowOffset(), c.shadow) << c.f;
    }
}

TEST_F(CActorTemplateTest, ColourAnimationSetsAndDefaults)
{
    // An anim element directly under the root, with no animset around it, still counts as one set.
    CEnemyTemplate* plain = Enemy(kSized + "<maxhp min=\"5\" max=\"5\"/><anim type=\"default\" name=\"slime-idle\"/>");
    ASSERT_NE(plain, nullptr);
    ASSERT_EQ(plain->GetAnimSets().size(), 1u);
    EXPECT_EQ(plain->GetDefaultAnimSet()->GetAnimName(CAnimSet::acDefault), "slime-idle");
    CEnemy* white = mManager->CreateEnemy(L"");
    plain->Fill(white, 0.5f);
    float rgba[4];
    white->GetColor(&rgba[0], &rgba[1], &rgba[2], &rgba[3]);
    // Without a color element all four channels are 1.
    EXPECT_EQ(std::vector<float>(rgba, rgba + 4), std::vector<float>(4, 1.0f));

    // Only red and green are given; blue and alpha must fall back to 1 one by one.
    CEnemyTemplate* two = Enemy(kSized + "<maxhp min=\"5\" max=\"5\"/><color r=\"0.5\" g=\"0.25\"/>"
                                         "<animset><anim type=\"default\" name=\"hero-idle\"/></animset>"
                                         "<animset><anim type=\"default\" name=\"hero2-idle\"/></animset>");
    ASSERT_NE(two, nullptr);
    ASSERT_EQ(two->GetAnimSets().size(), 2u);
    CEnemy* tinted = mManager->CreateEnemy(L"");
    two->Fill(tinted, 0.0f);
    // At factor 0 the actor takes the first of the two sets.
    EXPECT_EQ(tinted->GetAnimSet(), two->GetAnimSets()[0]);
    tinted->GetColor(&rgba[0], &rgba[1], &rgba[2], &rgba[3]);
    EXPECT_EQ(std::vector<float>(rgba, rgba + 4), (std::vector<float>{0.5f, 0.25f, 1.0f, 1.0f}));
}

TEST_F(CActorTemplateTest, TheLastMarkedAbilityIsTheDefaultWithOneWarning)
{
    // Counted from 0, the marked abilities are b at 1 and d at 3, so the later mark wins and the
    // default is 3.
    const std::string abilities = "<ability name=\"a.xml\"/><ability name=\"b.xml\" default=\"1\"/>"
                                  "<ability name=\"c.xml\"/><ability name=\"d.xml\" default=\"1\" anim=\"attack\"/>";
    CEnemyTemplate* tmpl = Enemy(kSized + "<maxhp min=\"5\" max=\"5\"/>" + abilities);
    ASSERT_NE(tmpl, nullptr);
    EXPECT_EQ(tmpl->GetAbilities().size(), 4u);
    // An ability without an animation leaves an empty string, which keeps this list in step with
    // the abilities, index for index.
    EXPECT_EQ(tmpl->GetAbilityAnims(), (std::vector<std::string>{"", "", "", "attack"}));
    EXPECT_EQ(tmpl->GetDefaultAbility(), 3);
    const std::string warning = "has multiple default abilities";
    const size_t first = mStderr.find(warning);
    ASSERT_NE(first, std::string::npos);
    // The second search starts just past the first hit, so finding nothing proves that the warning
    // was printed once.
    EXPECT_EQ(mStderr.find(warning, first + 1), std::string::npos);

    CEnemyTemplate* none = Enemy(kSized + "<maxhp min=\"5\" max=\"5\"/><ability name=\"a.xml\"/>");
    ASSERT_NE(none, nullptr);
    // With no ability marked, the first one is the default.
    EXPECT_EQ(none->GetDefaultAbility(), 0);
}

TEST_F(CActorTemplateTest, SoundsJoinTheActorsListsByEvent)
{
    CEnemyTemplate* tmpl = Enemy(kSized + "<maxhp min=\"5\" max=\"5\"/><sound filename=\"x.ogg\" type=\"death\"/>"
                                          "<sound filename=\"y.ogg\" type=\"death\"/><sound filename=\"z.ogg\" type=\"damaged\"/>");
    ASSERT_NE(tmpl, nullptr);
    EXPECT_EQ(tmpl->GetSounds().at("death").size(), 2u);
    CEnemy* enemy = mManager->CreateEnemy(L"");
    tmpl->Fill(enemy, 0.0f);
    // A second sound for the same event is added to the list and does not replace the first.
    EXPECT_EQ(enemy->GetSounds()["death"].size(), 2u);
    EXPECT_EQ(enemy->GetSounds()["damaged"].size(), 1u);
}

TEST_F(CActorTemplateTest, WhatMustNotBeZeroWarnsWithFileAndFieldAndTakesADefault)
{
    // Leaves out the usual sizes and writes a maximum of 0 outright, so a written zero is treated
    // like a missing element.
    CEnemyTemplate* tmpl = Enemy("<maxhp min=\"0\" max=\"0\"/>");
    ASSERT_NE(tmpl, nullptr);
    // All five fields must be reported from this one load, each with the full path of the file.
    for (const char* field : {"scale", "radius", "mass", "speed", "maxhp"})
        EXPECT_NE(mStderr.find(std::string("template ") + (mDir / "enemy0.xml") + " has no " + field), std::string::npos)
            << field;
    CEnemy* enemy = mManager->CreateEnemy(L"");
    tmpl->Fill(enemy, 0.5f);
    // Only being above 0 is checked, so the defaults themselves can change without breaking this
    // test.
    EXPECT_GT(enemy->GetCircleRadius(), 0.0f);
    EXPECT_GT(enemy->GetStats()->GetHP(), 0.0f);
    EXPECT_GT(enemy->GetStats()->GetCurrAspects()[aMass], 0.0f);
    EXPECT_GT(enemy->GetStats()->GetCurrAspects()[aSpeed], 0.0f);

    // The counter-check: with every field filled in there is no warning. It works because mStderr
    // holds the latest load alone; otherwise the warnings from above would still be found.
    Enemy(kSized + "<maxhp min=\"5\" max=\"9\"/>");
    EXPECT_EQ(mStderr.find("has no"), std::string::npos);
}

TEST_F(CActorTemplateTest, TheBestiarySummaryListsRangesOnlyWhereTheyDiffer)
{
    // One differing range and two equal ones: strength must show as "5 - 8", while maximum hit
    // points and fire resistance show a single number.
    CEnemyTemplate* tmpl =
        Enemy(kSized + "<maxhp min=\"5\" max=\"5\"/><strength min=\"5\" max=\"8\"/><fireresist min=\"2.5\" max=\"2.5\"/>");
    ASSERT_NE(tmpl, nullptr);
    const std::wstring text = tmpl->GetStatsWString();
    EXPECT_NE(text.find(L":  5 - 8\n"), std::wstring::npos);
    // The line break in the search text matters: it keeps "5 - 8" from passing as the plain 5.
    EXPECT_NE(text.find(L":  5\n"), std::wstring::npos);
    EXPECT_NE(text.find(L":  2.5\n"), std::wstring::npos);
    // Eight aspects, the blank line and the heading, five resistances.
    EXPECT_EQ(std::count(text.begin(), text.end(), L'\n'), 8 + 2 + 5);
}

TEST_F(CActorTemplateTest, AConditionOfAPlacedActorSurvivesWritingAndReadingTheMap)
{
    CEnemyTemplate* tmpl = Enemy(kSized + "<maxhp min=\"5\" max=\"5\"/>");
    ASSERT_NE(tmpl, nullptr);
    CXml map("<object><cond check=\"isnt\"><type>killed</type><param>boss</param></cond></object>");
    // ReadParam hands over ownership, so the result goes straight into a unique_ptr. The condition
    // fetched from it is a borrowed pointer.
    std::unique_ptr<CTemplateParam> param(tmpl->ReadParam(map, map.GetRootNode(), nullptr));
    CCondition* condition = param->GetCondition("cond");
    ASSERT_NE(condition, nullptr);
    EXPECT_EQ(condition->GetId(), "boss");

    CEnemy* enemy = mManager->CreateEnemy(L"");
    tmpl->Parametrise(enemy, param.get());
    // The actor must get the same condition object that the parameter holds, so the pointers are
    // compared.
    EXPECT_EQ(enemy->GetActivationCondition(), condition);

    std::ostringstream written;
    tmpl->SerializeParam(written, param.get(), 1);
    // Searching backwards from position 0 is a "starts with" test. A depth argument of 1 gives two
    // tabs.
    EXPECT_EQ(written.str().rfind("\t\t<cond check=\"isnt\">", 0), 0u);
    // The written text is only a fragment, so it needs an object element around it before it can
    // be parsed.
    CXml again("<object>" + written.str() + "</object>");
    std::unique_ptr<CTemplateParam> reread(tmpl->ReadParam(again, again.GetRootNode(), nullptr));
    std::ostringstream rewritten;
    tmpl->SerializeParam(rewritten, reread.get(), 1);
    // Comparing the two texts covers everything that was written, so a detail lost or altered on
    // reading shows up here.
    EXPECT_EQ(rewritten.str(), written.str());
}

TEST_F(CActorTemplateTest, EnemyReadsSchemesAndBestiaryAndRefusesOtherKinds)
{
    // Both schemes must be kept, in file order. The bestiary name stays as written, dollar sign
    // included, and the missing description reads as an empty string.
    CEnemyTemplate* tmpl = Enemy(kSized + "<maxhp min=\"5\" max=\"5\"/><ai name=\"chaser\"/><ai name=\"guard\"/>"
                                          "<bestiary><name value=\"$BESTIARY_SLIME\"/></bestiary>");
    ASSERT_NE(tmpl, nullptr);
    EXPECT_EQ(tmpl->GetAISchemes(), (std::vector<std::wstring>{L"chaser", L"guard"}));
    EXPECT_EQ(tmpl->GetBestiaryName(), "$BESTIARY_SLIME");
    EXPECT_EQ(tmpl->GetBestiaryDesc(), "");
    // The root's type decides: an NPC file gives no enemy template, even though its sizes are
    // complete.
    EXPECT_EQ(LoadTemplate<CEnemyTemplate>("npc-as-enemy.xml", "<root type=\"npc\">" + kSized + "</root>"), nullptr);
}

TEST_F(CActorTemplateTest, CreateDrawsTheFactorThenTheScheme)
{
    struct SCase
    {
        std::string schemes;
        int draws;
    };
    // A single scheme costs a second draw just as two do; only an empty list saves it. Code that
    // skipped the draw for one scheme would shift all later random numbers.
    for (const SCase& c : {SCase{"", 1}, SCase{"<ai name=\"chaser\"/>", 2}, SCase{"<ai name=\"a\"/><ai name=\"b\"/>", 2}}) {
        CEnemyTemplate* tmpl = Enemy(kSized + "<maxhp min=\"10\" max=\"20\"/>" + c.schemes);
        ASSERT_NE(tmpl, nullptr);
        // One number more than Create should use, so that the next rand() can be matched. With no
        // scheme, Create uses the first number and rand() must return the second.
        const std::vector<int> expected = DrawsAfterSeed(5, c.draws + 1);
        // The scheme registry draws for its path fields when it is first made.
        CAISchemeManager::GetSingleton();
        srand(5);
        CPhysical* made = tmpl->Create(L"grunt");
        EXPECT_EQ(rand(), expected.back()) << c.schemes;
        CEnemy* enemy = dynamic_cast<CEnemy*>(made);
        ASSERT_NE(enemy, nullptr);
        EXPECT_EQ(enemy->GetCategory(), PHYSICAL_MONSTER);
        // The first draw is the factor. If the scheme were drawn first, the cases with schemes
        // would miss this value.
        EXPECT_FLOAT_EQ(enemy->GetStats()->GetBaseAspects()[aMaxHP], 10.0f * (1 - Factor(expected[0])) +
                                                                           20.0f * Factor(expected[0]));
        // Empties the manager, so that the next case starts without this enemy.
        mManager->Clear(true);
    }
}

TEST_F(CActorTemplateTest, NPCGetsItsCategoryOneDrawAndItsDialogs)
{
    CNPCTemplate* tmpl = LoadTemplate<CNPCTemplate>(
        "npc.xml", "<root type=\"npc\">" + kSized +
                       "<maxhp min=\"5\" max=\"5\"/><dialog file=\"a.xml\"/><dialog file=\"b.xml\"/></root>");
    ASSERT_NE(tmpl, nullptr);
    EXPECT_EQ(tmpl->GetDialogs(), (std::vector<std::string>{"a.xml", "b.xml"}));
    EXPECT_TRUE(tmpl->CoreMapObject());
    // An NPC draws only its factor, so the second number must be the next one out.
    const std::vector<int> expected = DrawsAfterSeed(3, 2);
    srand(3);
    CPhysical* npc = tmpl->Create(L"elder");
    EXPECT_EQ(rand(), expected[1]);
    ASSERT_NE(dynamic_cast<CNPC*>(npc), nullptr);
    EXPECT_EQ(npc->GetCategory(), PHYSICAL_NPC);
    EXPECT_EQ(npc->GetUniqueId(), L"elder");
}

TEST_F(CActorTemplateTest, TheShippedMonstersAndNPCsLoadCleanly)
{
    // The data paths below are relative to the source directory.
    ScopedWorkingDir inside(SourceDir());
    int checked = 0;
    for (const char* dir : {"data/physicals/monsters", "data/physicals/npcs"})
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            if (entry.path().extension() != ".xml")
                continue;
            const std::string path = std::string(dir) + "/" + entry.path().filename().string();
            mLoaded.push_back(path);
            // Taken per file and before the assertions, so the text belongs to this load alone and
            // can be shown when one fails.
            StderrCapture captured;
            // Cast to the common base, because the two directories hold different kinds of
            // template.
            CActorTemplate* tmpl = dynamic_cast<CActorTemplate*>(Cache()->GetPhysicalTemplate(path));
            const std::string printed = captured.Take();
            ASSERT_NE(tmpl, nullptr) << path << printed;
            EXPECT_EQ(printed.find("has no"), std::string::npos) << path << printed;
            EXPECT_EQ(printed.find("ERROR"), std::string::npos) << path << printed;
            CPhysical* made = tmpl->Create(L"");
            EXPECT_GT(made->GetCircleRadius(), 0.0f) << path;
            EXPECT_GT(made->GetStats()->GetHP(), 0.0f) << path;
            ++checked;
        }
    // Without this the test would also pass if the directories held no XML files at all.
    EXPECT_GE(checked, 5);
}

}  // namespace
