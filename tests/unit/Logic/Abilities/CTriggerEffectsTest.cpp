/*
 * Builds trigger tables from small XML files and looks up nodes by lists of keys, where the
 * letters a to d stand for the keys 0 to 3. The fixture writes the given sequences into a scratch
 * file and returns its path, from which the table is then constructed. Messages go to stderr, so a
 * capture opened before the table is constructed collects them. The last test reads the game's own
 * data file in place of a scratch one.
 */
#include "Logic/Abilities/CTriggerEffects.h"

#include "../../Support/StderrCapture.h"
#include "Rendering/Animations/CAnimSet.h"
#include "Rendering/Animations/CAnimationManager.h"
#include "../../Support/ScratchDir.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class CTriggerEffectsTest : public ::testing::Test
{
protected:
    std::string Write(const std::string& sequences, const std::string& type = "trigger-effects")
    {
        return mDir.Write("triggers.xml", "<root type=\"" + type + "\">" + sequences + "</root>");
    }

    ScratchDir mDir;
};

TEST_F(CTriggerEffectsTest, PrefixesAreNodesOfTheirOwnAndTheLaterSequenceWins)
{
    CAnimSet set;
    set.SetAnimation(CAnimSet::acAttack, "hero-attack");
    StderrCapture captured;
    CTriggerEffects table(Write("<sequence trigger=\"ab\"><anim>attack</anim></sequence>"
                                "<sequence trigger=\"abc\"><effect type=\"stun\"/></sequence>"
                                "<sequence trigger=\"d\"><effect type=\"stun\"/></sequence>"
                                "<sequence trigger=\"d\"><anim>attack</anim></sequence>"
                                "<sequence><effect type=\"stun\"/></sequence>"),
                          &set);
    captured.Take();
    const CTriggerEffects::SEntry* ab = table.Find({0, 1});
    ASSERT_NE(ab, nullptr);
    EXPECT_EQ(ab->mAnimation, set.GetAnim("attack"));
    EXPECT_EQ(ab->mEffect, nullptr);
    const CTriggerEffects::SEntry* abc = table.Find({0, 1, 2});
    ASSERT_NE(abc, nullptr);
    EXPECT_NE(abc->mEffect, nullptr);
    EXPECT_EQ(abc->mAnimation, nullptr);
    // No sequence is named a. The node exists because ab and abc pass through it, and it carries
    // neither an effect nor an animation.
    const CTriggerEffects::SEntry* a = table.Find({0});
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->mEffect, nullptr);
    EXPECT_EQ(a->mAnimation, nullptr);
    // The second d sequence replaces the first one's entry as a whole: the stun is gone, not kept
    // beside the animation.
    const CTriggerEffects::SEntry* d = table.Find({3});
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->mEffect, nullptr);
    EXPECT_NE(d->mAnimation, nullptr);
    // An empty key list finds the root, and the sequence without a trigger has put no effect on
    // it.
    ASSERT_NE(table.Find({}), nullptr);
    EXPECT_EQ(table.Find({})->mEffect, nullptr);
    // The b node hangs under a, not under the root, and nothing continues abc with d, so both
    // lookups give null.
    EXPECT_EQ(table.Find({1}), nullptr);
    EXPECT_EQ(table.Find({0, 1, 2, 3}), nullptr);
}

TEST_F(CTriggerEffectsTest, LettersAndKeysOutsideTheFourAreRefused)
{
    StderrCapture captured;
    CTriggerEffects table(Write("<sequence trigger=\"ae\"><effect type=\"stun\"/></sequence>"
                                "<sequence trigger=\"aB\"><effect type=\"stun\"/></sequence>"
                                "<sequence trigger=\"b\"><effect type=\"stun\"/></sequence>"),
                          nullptr);
    const std::string err = captured.Take();
    EXPECT_NE(err.find("trigger \"ae\""), std::string::npos) << err;
    EXPECT_NE(err.find("trigger \"aB\""), std::string::npos) << err;
    // Nothing of a refused sequence is made, not even its first letter's node.
    EXPECT_EQ(table.Find({0}), nullptr);
    ASSERT_NE(table.Find({1}), nullptr);
    // Key 4 would be the letter e and -1 lies before a. Both give null, the first even below a
    // node that exists.
    EXPECT_EQ(table.Find({1, 4}), nullptr);
    EXPECT_EQ(table.Find({-1}), nullptr);
}

TEST_F(CTriggerEffectsTest, AFileOfAnotherTypeGivesAnEmptyTable)
{
    StderrCapture captured;
    // The path is kept because the expected warning quotes it.
    const std::string path = Write("<sequence trigger=\"a\"><effect type=\"stun\"/></sequence>", "ability");
    CTriggerEffects table(path, nullptr);
    const std::string err = captured.Take();
    EXPECT_NE(err.find("WARNING: trying to load file " + path +
                       " as \"trigger-effects\", but its \"ability\". ABORTING\n"),
              std::string::npos)
        << err;
    EXPECT_EQ(table.Find({0}), nullptr);
}

TEST_F(CTriggerEffectsTest, TheShippedTableLoadsCleanly)
{
    StderrCapture captured;
    CTriggerEffects table("data/trigger-effects.xml", nullptr);
    const std::string err = captured.Take();
    EXPECT_EQ(err.find("WARNING"), std::string::npos) << err;
    ASSERT_NE(table.Find({1, 1}), nullptr);
    EXPECT_NE(table.Find({1, 1})->mEffect, nullptr);
}

}  // namespace
