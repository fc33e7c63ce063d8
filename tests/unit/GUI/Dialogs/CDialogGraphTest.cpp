// Dialog graphs: files joined with their own numbering, gaps and repeated ids,
// every field of a node, files that add nothing, the same numbers at every
// conversation, and node numbers too large to hold.
#include "GUI/Dialogs/CDialogGraph.h"

#include "../../Support/ScratchDir.h"
#include "../../Support/StderrCapture.h"
#include "GUI/Localization/CLocalizator.h"

#include <gtest/gtest.h>
#include <string>

namespace {

std::string DialogFile(const std::string& body, const std::string& type = "dialog")
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root type=\"" + type + "\">\n" + body + "</root>\n";
}

// The text repeats the file's own number, so a node that was moved on loading still shows where it
// came from: "n0" found at number 5 is node 0 of a later file. The closing newline keeps one node
// to a line.
std::string Node(unsigned int id, const std::string& inner = "")
{
    return "<node><id>" + std::to_string(id) + "</id><string>n" + std::to_string(id) + "</string>" + inner +
           "</node>\n";
}

class CDialogGraphTest : public ::testing::Test
{
protected:
    std::string File(const std::string& name, const std::string& body, const std::string& type = "dialog")
    {
        return mDir.Write(name, DialogFile(body, type));
    }
    // The start node is read without a null check, because it stays in the graph even when no
    // dialog is loaded; only its children come and go.
    std::vector<unsigned int> StartChildren() { return mGraph.GetStartNode()->mChildren; }

    ScratchDir mDir;
    CDialogGraph mGraph;
};

}  // namespace

TEST_F(CDialogGraphTest, EachFileNumbersFromZeroAfterTheNodesOfTheFilesBefore)
{
    // Numbers 0 to 4 make this file five nodes long, so 5 is added to every number of the next
    // file.
    mGraph.AddDialogFile(File("a.xml", "<startNode>0</startNode>" + Node(0, "<child>4</child>") + Node(1) +
                                           Node(2) + Node(3) + Node(4)));
    // With 5 added, the start node 0 becomes 5 and the child 2 becomes 7. Both kinds of reference
    // must move together with the ids, or they would point into a.xml.
    mGraph.AddDialogFile(File("b.xml", "<startNode>0</startNode>" + Node(0, "<child>2</child>") + Node(1) + Node(2)));
    mGraph.LoadDialogs();
    ASSERT_EQ(mGraph.GetNodes().size(), 8u);
    EXPECT_EQ(StartChildren(), (std::vector<unsigned int>{0, 5}));
    EXPECT_EQ(mGraph.GetNode(0)->mChildren, std::vector<unsigned int>{4});
    EXPECT_EQ(mGraph.GetNode(5)->mText, L"n0");
    EXPECT_EQ(mGraph.GetNode(5)->mChildren, std::vector<unsigned int>{7});
    EXPECT_EQ(mGraph.GetNode(7)->mText, L"n2");
    // Eight nodes have the numbers 0 to 7, so 8 is the first one past the end and gives null.
    EXPECT_EQ(mGraph.GetNode(8), nullptr);

    // A second conversation reads the files again into the same numbers.
    mGraph.LoadDialogs();
    // If the earlier nodes were kept, the second load would leave 16 nodes and four start
    // children.
    EXPECT_EQ(mGraph.GetNodes().size(), 8u);
    EXPECT_EQ(StartChildren(), (std::vector<unsigned int>{0, 5}));
    mGraph.UnloadDialogs();
    EXPECT_TRUE(mGraph.GetNodes().empty());
    EXPECT_TRUE(StartChildren().empty());
    EXPECT_EQ(mGraph.GetStartNode()->mType, "start");
}

TEST_F(CDialogGraphTest, GapsHoldEmptyNodesAndARepeatedIdReplacesTheEarlierNode)
{
    // The highest id decides the size: ids 0 and 3 give four nodes, with 1 and 2 as fillers. The
    // second node 0 takes the place of the first one and adds nothing to the count.
    mGraph.LoadDialog(File("a.xml", Node(0) + Node(3, "<type>npc</type>") + "<node><id>0</id><string>again</string></node>"));
    ASSERT_EQ(mGraph.GetNodes().size(), 4u);
    EXPECT_EQ(mGraph.GetNode(0)->mText, L"again");
    for (unsigned int gap : {1u, 2u}) {
        EXPECT_EQ(mGraph.GetNode(gap)->mType, "") << gap;
        EXPECT_TRUE(mGraph.GetNode(gap)->mChildren.empty()) << gap;
    }
    // The next file starts after the highest number, gaps included.
    mGraph.LoadDialog(File("b.xml", "<startNode>1</startNode>"));
    // Four numbers are taken, so start node 1 becomes 4 + 1 = 5. It is recorded although b.xml
    // defines no node at all.
    EXPECT_EQ(StartChildren(), std::vector<unsigned int>{5});
}

TEST_F(CDialogGraphTest, ANodeReadsEveryFieldAndLocalisesItsText)
{
    ScratchDir locale;
    Quietly([&] {
        CLocalizator::GetSingleton()->Load(locale.Write(
            "general.xml", "<root type=\"locale\" name=\"T\" code=\"en\"><entry><key>HELLO</key><value>Hello!</value>"
                           "</entry></root>"));
    });
    // A text that begins with $ is looked up by the key after it, here HELLO, while the plain text
    // of node 1 is kept as written. Child 2 names a node the file does not have.
    mGraph.LoadDialog(File("a.xml",
                           "<node><id>0</id><type>player</type><uniqueId>greeted</uniqueId>"
                           "<requiredFlag>r</requiredFlag><forbiddenFlag>f</forbiddenFlag><itemId>amulet</itemId>"
                           "<itemName>Gold amulet</itemName><string>$HELLO</string>"
                           "<param>PLAYER0_BIND_Abi-0</param><param>x</param><child>2</child><child>1</child></node>"
                           "<node><id>1</id><string>plain</string></node>"));
    const SDialogNode* node = mGraph.GetNode(0);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->mType, "player");
    EXPECT_EQ(node->mUniqueId, L"greeted");
    EXPECT_EQ(node->mRequiredFlag, L"r");
    EXPECT_EQ(node->mForbiddenFlag, L"f");
    EXPECT_EQ(node->mItemId, L"amulet");
    EXPECT_EQ(node->mItemName, L"Gold amulet");
    EXPECT_EQ(node->mText, L"Hello!");
    EXPECT_EQ(node->mParams, (std::vector<std::string>{"PLAYER0_BIND_Abi-0", "x"}));
    // Children keep the order of the file, 2 before 1, and the number without a node is not
    // dropped.
    EXPECT_EQ(node->mChildren, (std::vector<unsigned int>{2, 1}));
    EXPECT_EQ(mGraph.GetNode(1)->mText, L"plain");
    EXPECT_EQ(mGraph.GetNode(1)->mType, "");  // a silent step
    // The localizer is shared by the whole program, so the entry is removed before other tests
    // run.
    CLocalizator::GetSingleton()->Unload();
}

TEST_F(CDialogGraphTest, FilesOfAnotherTypeOrMissingAddNothingAndTheOthersStillLoad)
{
    mGraph.AddDialogFile(File("quest.xml", "<startNode>0</startNode>" + Node(0), "quest"));
    mGraph.AddDialogFile(mDir / "missing.xml");
    mGraph.AddDialogFile(File("ok.xml", "<startNode>0</startNode>" + Node(0)));
    const std::string said = StderrOf([&] { mGraph.LoadDialogs(); });
    EXPECT_NE(said.find("missing.xml"), std::string::npos) << said;
    // The one node has number 0, which shows that the two files before it used up no numbers.
    EXPECT_EQ(mGraph.GetNodes().size(), 1u);
    EXPECT_EQ(StartChildren(), std::vector<unsigned int>{0});
}

// A typo in a number must not make the game try to hold billions of nodes.
TEST_F(CDialogGraphTest, NodesWithoutAnIdOrPastTheLastNumberAreLeftOutWithAMessage)
{
    // The child 4000000000 still fits a 32-bit unsigned number but not a signed one.
    // MAX_NODES_PER_FILE itself is the first id refused, since ids start at zero.
    const std::string said = StderrOf([&] {
        mGraph.LoadDialog(File("a.xml", "<startNode>99999999</startNode>" + Node(0, "<child>4000000000</child>") +
                                            Node(CDialogGraph::MAX_NODES_PER_FILE) + "<node><string>x</string></node>"));
    });
    EXPECT_NE(said.find("a.xml, line"), std::string::npos) << said;
    EXPECT_NE(said.find("without an id"), std::string::npos) << said;
    ASSERT_EQ(mGraph.GetNodes().size(), 1u);
    // Numbers past any file name no node.
    EXPECT_EQ(mGraph.GetNode(StartChildren().at(0)), nullptr);
    EXPECT_EQ(mGraph.GetNode(mGraph.GetNode(0)->mChildren.at(0)), nullptr);
}

TEST_F(CDialogGraphTest, FilesPastTheLastNodeOfAConversationAreLeftOutWithAMessage)
{
    // One node with the highest allowed id fills the conversation through its gaps, so the first
    // copy already takes all 65536 numbers. Without the limit the 2000 copies would ask for about
    // 131 million nodes.
    const std::string last = File("last.xml", Node(CDialogGraph::MAX_NODES_PER_FILE - 1));
    for (int i = 0; i < 2000; ++i)
        mGraph.AddDialogFile(last);
    const std::string said = StderrOf([&] { mGraph.LoadDialogs(); });
    EXPECT_EQ(mGraph.GetNodes().size(), size_t(CDialogGraph::MAX_NODES));
    EXPECT_NE(said.find("last.xml: the dialog files before it already hold"), std::string::npos) << said;

    // A file that starts below the end keeps the nodes that fit.
    mGraph.UnloadDialogs();
    // Id 65534 takes 65535 numbers and leaves exactly one free, number 65535.
    mGraph.LoadDialog(File("low.xml", Node(CDialogGraph::MAX_NODES - 2)));
    const std::string cut = StderrOf([&] { mGraph.LoadDialog(File("two.xml", Node(0) + Node(1) + Node(5))); });
    EXPECT_EQ(mGraph.GetNodes().size(), size_t(CDialogGraph::MAX_NODES));
    // Node 0 of two.xml gets that last place. Nodes 1 and 5 would become 65536 and 65540, which
    // makes the two counted in the message.
    EXPECT_EQ(mGraph.GetNodes().back().mText, L"n0");
    EXPECT_NE(cut.find("dialog node 1 would be node 65536 of the conversation, past the last 65535; it is left out "
                       "(2 like it in this file)\n"),
              std::string::npos)
        << cut;
}

// A file of thousands of choices past the last number says so in one line with
// the count, not in one line a node.
TEST_F(CDialogGraphTest, NodesLeftOutAreToldOnceAFileWithTheirCount)
{
    std::string nodes;
    // The ids run from 65530 to 65545. The first six fit and the other ten do not, and each of the
    // 16 rounds also adds a node without an id.
    for (unsigned int id = CDialogGraph::MAX_NODES_PER_FILE - 6; id < CDialogGraph::MAX_NODES_PER_FILE + 10; ++id)
        nodes += Node(id) + "<node><string>x</string></node>\n";
    const std::string said = StderrOf([&] { mGraph.LoadDialog(File("choices.xml", nodes)); });
    EXPECT_NE(said.find(": dialog node 65536 is past the last node number 65535; it is left out (10 like it in this "
                        "file)\n"),
              std::string::npos)
        << said;
    EXPECT_NE(said.find(": a dialog node without an id is left out (16 like it in this file)\n"), std::string::npos)
        << said;
    size_t errors = 0;
    // Each search starts one character after the last hit, so the loop moves on and ends at npos.
    // Two kinds of omission must give two errors, however many nodes they cover.
    for (size_t at = said.find("ERROR"); at != std::string::npos; at = said.find("ERROR", at + 1))
        ++errors;
    EXPECT_EQ(errors, 2u) << said;
    EXPECT_EQ(mGraph.GetNodes().size(), size_t(CDialogGraph::MAX_NODES_PER_FILE));
}

TEST_F(CDialogGraphTest, ALineLongerThanTheLimitIsCutThereWithAMessage)
{
    // Node 0 is far over the limit and node 1 is exactly at it, which tests both sides of the
    // boundary.
    const std::string huge(1400000, 'w');
    const std::string said = StderrOf([&] {
        mGraph.LoadDialog(File("long.xml", "<node><id>0</id><string>" + huge + "</string></node>\n" +
                                               "<node><id>1</id><string>" + huge.substr(0, CDialogGraph::MAX_TEXT_LENGTH) +
                                               "</string></node>\n"));
    });
    ASSERT_EQ(mGraph.GetNodes().size(), 2u);
    EXPECT_EQ(mGraph.GetNode(0)->mText, std::wstring(CDialogGraph::MAX_TEXT_LENGTH, L'w'));
    EXPECT_EQ(mGraph.GetNode(1)->mText, std::wstring(CDialogGraph::MAX_TEXT_LENGTH, L'w'));
    EXPECT_NE(said.find("long.xml, line 3: a dialog line of 1400000 characters is cut at 4096"), std::string::npos)
        << said;
    EXPECT_EQ(said.find("line 4"), std::string::npos) << said;
}
