/*
 * Loads ability trees from XML texts and from the shipped files, and checks the nodes, the
 * requirements between them and the warnings printed on the way. Nodes keep their order in the
 * XML, and their index in that order is what requirements store and lookups return. Read wraps the
 * given elements in a root, loads them into the tree and hands back stderr, so one call serves
 * tests of the result and tests of the messages.
 */
#include "Logic/Abilities/CAbilityTree.h"

#include "Logic/Abilities/CAbility.h"
#include "ResourceManager/CResourceManager.h"
#include "Utils/CXml.h"

#include "../../Support/StderrCapture.h"
#include "VFS/VFSReader.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

// A requirement is a pair of node index and needed level, in that order.
typedef std::vector<std::pair<int, int>> Reqs;

// Reads the tree and answers what it printed.
std::string Read(CAbilityTree& tree, const std::string& children)
{
    CXml xml("<root>" + children + "</root>");
    return StderrOf([&] { tree.Load(xml, xml.GetRootNode()); });
}

TEST(CAbilityTreeTest, NodesReadEveryFieldAndTheirDefaults)
{
    CAbilityTree tree;
    // The second node has nothing but its code, so it shows the default of each field that the
    // first one fills.
    Read(tree, "<name>Fire</name><background>data/GUI/fire.jpg</background>"
               "<ability code=\"bolt\"><name>data/abilities/hero/firebolt.xml</name><req-level>2</req-level>"
               "<shared-trigger/><anim>attack</anim><export><name>firebolt</name></export>"
               "<start-level>1</start-level><row>3</row></ability>"
               "<ability code=\"bare\"/>");
    EXPECT_EQ(tree.GetName(), L"Fire");
    EXPECT_EQ(tree.GetBackground(), L"data/GUI/fire.jpg");
    ASSERT_EQ(tree.GetNodes().size(), 2u);
    const SAbilityNode& bolt = tree.GetNodes()[0];
    EXPECT_EQ(bolt.mCode, "bolt");
    EXPECT_EQ(bolt.mAbilityFile, "data/abilities/hero/firebolt.xml");
    ASSERT_NE(bolt.mAbility, nullptr);
    // The node points at the very object that the resource manager gives out for this file, not at
    // a copy of its own.
    EXPECT_EQ(bolt.mAbility, System::Resource::CResourceManager::GetSingleton()->GetAbility(bolt.mAbilityFile));
    EXPECT_EQ(bolt.mReqLevel, 2);
    EXPECT_TRUE(bolt.mSharedTrigger);
    EXPECT_EQ(bolt.mAnim, "attack");
    EXPECT_TRUE(bolt.mExported);
    EXPECT_EQ(bolt.mExportName, "firebolt");
    EXPECT_EQ(bolt.mStartLevel, 1);
    EXPECT_EQ(bolt.mRow, 3);
    const SAbilityNode& bare = tree.GetNodes()[1];
    EXPECT_EQ(bare.mAbility, nullptr);
    EXPECT_EQ(bare.mReqLevel, 0);
    EXPECT_EQ(bare.mStartLevel, 0);
    // -1 marks a node without a row; 0 would be a real row.
    EXPECT_EQ(bare.mRow, -1);
    EXPECT_FALSE(bare.mExported);
    EXPECT_FALSE(bare.mSharedTrigger);
    // The count is the highest row plus one: 3 + 1 = 4.
    EXPECT_EQ(tree.GetRowCount(), 4);
}

TEST(CAbilityTreeTest, RowCountAndBackgroundDefaults)
{
    CAbilityTree none;
    Read(none, "<ability code=\"a\"/><ability code=\"b\"/>");
    // With no row given, the highest is -1, which makes the count 0.
    EXPECT_EQ(none.GetRowCount(), 0);
    EXPECT_EQ(none.GetBackground(), L"data/GUI/skills-bkg.jpg");
    CAbilityTree rows;
    // Rows 1 and 2 hold no node but still count, so rows 0 and 3 give 4. The node without a row
    // changes nothing.
    Read(rows, "<ability code=\"a\"><row>0</row></ability><ability code=\"b\"/><ability code=\"c\"><row>3</row></ability>");
    EXPECT_EQ(rows.GetRowCount(), 4);
    CAbilityTree empty;
    Read(empty, "");
    EXPECT_TRUE(empty.GetNodes().empty());
}

// A requirement is resolved while its node is being read, so it can only name nodes that came
// before. For "b", neither "c", which follows, nor "b" itself is known yet; both are reported and
// left out.
TEST(CAbilityTreeTest, RequirementsNameEarlierNodesOnly)
{
    CAbilityTree tree;
    const std::string err = Read(tree, "<ability code=\"a\"/>"
                                       "<ability code=\"b\"><name>b.xml</name><req ability=\"a\"/>"
                                       "<req ability=\"c\" level=\"2\"/><req ability=\"b\"/>"
                                       "<req ability=\"a\" level=\"3\"/></ability>"
                                       "<ability code=\"c\"/>");
    // "a" has index 0. The first entry has no level and gets 1, and the second mention of "a" is
    // kept as an entry of its own with level 3.
    EXPECT_EQ(tree.GetNodes()[1].mReqs, (Reqs{{0, 1}, {0, 3}}));
    // The warning names the ability by its file, not by its code. The tree came from a string, and
    // *runtime* stands where its source is named.
    EXPECT_NE(err.find("WARNING: invalid req: \"c\" at *runtime*, abi b.xml, omitting..\n"), std::string::npos);
    EXPECT_NE(err.find("WARNING: invalid req: \"b\" at *runtime*, abi b.xml, omitting..\n"), std::string::npos);
}

// Duplicate codes are allowed, but lookups find only the first: "x" is at 0 and 2 and gives 0. An
// unknown code gives -1.
TEST(CAbilityTreeTest, LookupsGiveTheFirstNodeOfACode)
{
    CAbilityTree tree;
    Read(tree, "<ability code=\"x\"/><ability code=\"y\"/><ability code=\"x\"/>"
               "<ability code=\"z\"><export/></ability>");
    EXPECT_EQ(tree.FindAbility("x"), 0);
    EXPECT_EQ(tree.FindByCode("x"), 0);
    EXPECT_EQ(tree.FindByCode("y"), 1);
    EXPECT_EQ(tree.FindAbility("w"), -1);
    EXPECT_TRUE(tree.GetNodes()[3].mExported);
    // An empty export element still exports the node; only the name stays empty, so mExported is
    // the field to test.
    EXPECT_EQ(tree.GetNodes()[3].mExportName, "");
}

TEST(CAbilityTreeTest, TheShippedTreesLoadWithTheirAbilities)
{
    // The archive reader warns once when it first looks for "data.vfs"; not a tree's fault.
    System::IO::VFSReader::GetSingleton();
    for (const char* file : {"data/player/trees/fire.xml", "data/player/trees/electricity.xml", "data/player/trees/support.xml",
                             "data/player/trees/special.xml"}) {
        CAbilityTree tree;
        // The capture starts after the reader above exists, so its warning falls outside the text
        // checked below.
        StderrCapture captured;
        ASSERT_TRUE(tree.Load(file)) << file;
        const std::string err = captured.Take();
        EXPECT_EQ(err.find("WARNING"), std::string::npos) << file << ": " << err;
        ASSERT_FALSE(tree.GetNodes().empty()) << file;
        for (const SAbilityNode& node : tree.GetNodes())
            EXPECT_NE(node.mAbility, nullptr) << file << " " << node.mCode;
    }
}

}  // namespace
