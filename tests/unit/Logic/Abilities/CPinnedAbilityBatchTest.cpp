/*
 * Checks the batch that tracks a player's levels in the exported nodes of several ability trees
 * and offers them to computed values by export name. The fixture makes the player, two trees and
 * their codes. Init collects the exported nodes and Update then fetches the index and level of
 * those the player owns, so Init has to come first and Update has to follow a change in the
 * player's abilities. Entries are found by tree code and node code through a hash of both.
 */
#include "Logic/Abilities/CPinnedAbilityBatch.h"

#include "Logic/Abilities/CAbility.h"
#include "Logic/Abilities/CAbilityTree.h"
#include "Logic/CPlayer.h"
#include "Logic/Effects/CComputedValue.h"
#include "Logic/Effects/CExecutionContext.h"
#include "Utils/CXml.h"
#include "../../Support/WorldFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

class CPinnedAbilityBatchTest : public WorldFixture
{
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        mPlayer = Spawn<CPlayer>(PHYSICAL_PLAYER, 3, 3);
        mBatch.reset(new CPinnedAbilityBatch(mPlayer));
        AddTree("<ability code=\"firebolt\"><name>data/abilities/hero/firebolt.xml</name>"
                "<export><name>firebolt</name></export></ability>"
                "<ability code=\"nova\"><name>data/abilities/hero/fire-nova.xml</name></ability>");
        AddTree("<ability code=\"heal\"><name>data/abilities/hero/heal.xml</name><export/></ability>"
                "<ability code=\"toughness\"><name>data/abilities/hero/toughness.xml</name>"
                "<export><name>tough</name></export></ability>");
        // Runs parallel to mTrees: "fire" is the code of the first tree, "support" that of the
        // second.
        mCodes = {"fire", "support"};
    }

    void TearDown() override
    {
        // The batch was built on the player, so it goes before the world that holds the player is
        // torn down.
        mBatch.reset();
        WorldFixture::TearDown();
    }

    void AddTree(const std::string& children)
    {
        CXml xml("<root>" + children + "</root>");
        // Trees live on the heap because their addresses are handed out; growing the vector then
        // moves only the owning pointers.
        mTrees.emplace_back(new CAbilityTree());
        mTrees.back()->Load(xml, xml.GetRootNode());
    }

    std::vector<CAbilityTree*> Trees() const
    {
        std::vector<CAbilityTree*> trees;
        for (const auto& tree : mTrees)
            trees.push_back(tree.get());
        return trees;
    }

    // Gives the player the ability of a node at level 1; its index.
    int Own(size_t tree, size_t node)
    {
        SAbilityInstance instance;
        instance.mLevel = 1;
        instance.mAbility = mTrees[tree]->GetNodes()[node].mAbility;
        // Points into the tree's own node list, so the tree has to outlive the player's use of the
        // instance.
        instance.mNode = &mTrees[tree]->GetNodes()[node];
        return mPlayer->GetAbilityPerformer().AddAbility(instance, "", ~0ul);
    }

    CPlayer* mPlayer = nullptr;
    std::unique_ptr<CPinnedAbilityBatch> mBatch;
    std::vector<std::unique_ptr<CAbilityTree>> mTrees;
    std::vector<std::string> mCodes;
};

TEST_F(CPinnedAbilityBatchTest, InitCollectsExportedNodesInTreeAndNodeOrder)
{
    // Before Init an Update does nothing and is not counted. Init then updates once itself, which
    // gives the count of 1 at the end.
    mBatch->Update();
    EXPECT_EQ(mBatch->GetUpdateCount(), 0);
    mBatch->Init(Trees(), mCodes);
    ASSERT_EQ(mBatch->GetEntries().size(), 3u);
    const auto& entries = mBatch->GetEntries();
    EXPECT_EQ(entries[0].mNodeCode, "firebolt");
    EXPECT_EQ(entries[0].mTreeCode, "fire");
    EXPECT_EQ(entries[0].mExportName, "firebolt");
    EXPECT_EQ(entries[1].mNodeCode, "heal");
    EXPECT_EQ(entries[1].mExportName, "");
    EXPECT_EQ(entries[2].mExportName, "tough");
    // The hash takes the node's code "toughness", not its export name "tough".
    EXPECT_EQ(entries[2].mHash, CPinnedAbilityBatch::GetHash("support", "toughness"));
    for (const auto& entry : entries) {
        // Index -1 and level 0 stand for an ability the player does not own yet.
        EXPECT_EQ(entry.mIndex, -1);
        EXPECT_EQ(entry.mLevel, 0.0);
    }
    EXPECT_EQ(mBatch->GetUpdateCount(), 1);
}

TEST_F(CPinnedAbilityBatchTest, LevelsFollowTheOwnedAbilitiesAndTheirExpressions)
{
    mBatch->Init(Trees(), mCodes);
    // The expression uses export names. The context carries the batch, which is where the names
    // get their values.
    CComputedValue value("firebolt * 10 + tough");
    Memory::RefCntPtr<CExecutionContext> context(CExecutionContext::Alloc(mPlayer, mPlayer, 1, mBatch.get()));
    EXPECT_FLOAT_EQ(value.Evaluate(context), 0.0f);

    // Nova goes in first, so mIndex is compared with the index that AddAbility returned and not
    // just with the node's place in the tree.
    Own(0, 1);
    const int bolt = Own(0, 0);
    mBatch->Update();
    EXPECT_EQ(mBatch->GetEntries()[0].mIndex, bolt);
    EXPECT_EQ(mBatch->GetAbilityLevel("fire", "firebolt"), 1);
    mPlayer->GetAbilityPerformer().AdvanceAbilityLevel(bolt);
    mBatch->Update();
    EXPECT_EQ(mBatch->GetAbilityLevel("fire", "firebolt"), 2);
    // Firebolt is at level 2 and tough is not owned: 2 * 10 + 0 = 20.
    EXPECT_FLOAT_EQ(value.Evaluate(context), 20.0f);
    EXPECT_EQ(mBatch->GetAbility("fire", "firebolt"), mTrees[0]->GetNodes()[0].mAbility);
}

TEST_F(CPinnedAbilityBatchTest, MissingPairsGiveNothingAndMorphingTakesTheLevel)
{
    mBatch->Init(Trees(), mCodes);
    Own(1, 1);
    mBatch->Update();
    // Nova is in the tree but not exported, so the batch has no entry for it.
    EXPECT_EQ(mBatch->GetAbility("fire", "nova"), nullptr);
    EXPECT_EQ(mBatch->GetAbilityLevel("fire", "nova"), 0);
    EXPECT_EQ(mBatch->GetByHash(CPinnedAbilityBatch::GetHash("ice", "x")), nullptr);

    Memory::RefCntPtr<CExecutionContext> context(CExecutionContext::Alloc(mPlayer, mPlayer, 7, nullptr));
    // The new context keeps the caster but takes the owned level 1 in place of 7, and this batch
    // in place of none. For a pair without an entry there is still a context, with level 0.
    Memory::RefCntPtr<CExecutionContext> owned = mBatch->MorphContext("support", "toughness", context);
    EXPECT_FLOAT_EQ(owned->mAspects[aLevel], 1.0f);
    EXPECT_EQ(owned->GetCaster(), mPlayer);
    EXPECT_EQ(owned->GetPinnedBatch(), mBatch.get());
    Memory::RefCntPtr<CExecutionContext> missing = mBatch->MorphContext("fire", "nova", context);
    EXPECT_FLOAT_EQ(missing->mAspects[aLevel], 0.0f);
}

TEST(CPinnedAbilityBatchHashTest, CodesSwapAndBytesAboveSevenBitsSignExtend)
{
    EXPECT_EQ(CPinnedAbilityBatch::GetHash("fire", "bolt"), CPinnedAbilityBatch::GetHash("bolt", "fire"));
    EXPECT_EQ(CPinnedAbilityBatch::GetHash("", ""), 0);
    // Characters are shifted by their position and combined with xor: 97 ^ (98 << 1) = 97 ^ 196 =
    // 165. The xor also makes swapped codes collide.
    EXPECT_EQ(CPinnedAbilityBatch::GetHash("ab", ""), 'a' ^ ('b' << 1));
    // The byte 0xC3 is 195 unsigned but -61 as a signed char; the hash must use the signed value
    // on platforms where plain char is unsigned too.
    EXPECT_EQ(CPinnedAbilityBatch::GetHash("\xC3", ""), -61);
    // The shift starts again at 0 after four characters, so 'e' goes in unshifted like 'a'.
    EXPECT_EQ(CPinnedAbilityBatch::GetHash("abcde", ""), 'a' ^ ('b' << 1) ^ ('c' << 2) ^ ('d' << 3) ^ 'e');
}

}  // namespace
