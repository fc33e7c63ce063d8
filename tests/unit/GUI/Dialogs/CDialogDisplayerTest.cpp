// The dialog window: the walk through a graph by keys and by mouse, the
// children a step chooses among, flags and quest items, effects applied once,
// placeholders, and conversations whose NPC goes away or that a quest action
// replaces by another.
#include "GUI/Dialogs/CDialogDisplayer.h"

#include "../../Support/ScratchDir.h"
#include "../../Support/StderrCapture.h"
#include "../WidgetTestSupport.h"
#include "CGame.h"
#include "Commands/CCommands.h"
#include "Console/CConsole.h"
#include "GUI/CTextArea.h"
#include "GUI/CWindow.h"
#include "GUI/Dialogs/CDialogGraph.h"
#include "Logic/CEquipment.h"
#include "Rendering/CMultiColorString.h"
#include "Logic/CLogic.h"
#include "Logic/CNPC.h"
#include "Logic/CPhysicalManager.h"
#include "Logic/Quests/CQuest.h"
#include "Logic/Quests/CQuestManager.h"
#include "Map/CMapManager.h"
#include "SceneManager/CQuadTreeSceneManager.h"
#include "Utils/KeyCodes.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using GUI::CDialogDisplayer;

namespace {

// One node: its id, type and text, then the given inner elements.
std::string Node(unsigned int id, const std::string& type, const std::string& text, const std::string& inner = "")
{
    // The text and the inner elements go in as they are, unescaped, so a text must not hold
    // characters that mean something in XML. Node(1, "option", "One", Children({4})) gives id 1,
    // type option, string One and then one child element for node 4.
    return "<node><id>" + std::to_string(id) + "</id><type>" + type + "</type><string>" + text + "</string>" + inner +
           "</node>\n";
}

// The order of the numbers is kept in the file, and tests depend on it: it is the order of the
// choices, and among lines the later child wins. An empty list gives an empty string, a node
// without children.
std::string Children(std::initializer_list<unsigned int> numbers)
{
    std::string text;
    for (unsigned int n : numbers)
        text += "<child>" + std::to_string(n) + "</child>";
    return text;
}

// The window is a singleton that outlives a test, while the graph and the scratch files belong to
// one test. Nothing here runs the game loop: a test sends keys or mouse events and then steps the
// window itself, so it can look at the state between an input and the step that acts on it.
class CDialogDisplayerTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        // Made before the fixture counts the root's own children, so its widgets stay for the test.
        Quietly([&] {
            mLogic = CLogic::GetSingleton();
            mWindow = CDialogDisplayer::GetSingleton();
        });
        WidgetTest::SetUp();
        Map::CMapManager::GetSingleton()->GetSceneManager()->Initialize(sf::Vector2i(16, 16));
    }
    void TearDown() override
    {
        // The NPCs a test made go first, and their dialog graphs with them, while the widgets of
        // the base fixture are still there.
        Quietly([] { CPhysicalManager::GetSingleton()->Clear(true); });
        WidgetTest::TearDown();
    }

    // The start node is fixed at 0, so the nodes passed in need one with id 0. The file has to
    // stay as it was written: a graph reads it again whenever its dialogs are loaded, so graphs
    // used side by side need different names.
    std::string DialogFile(const std::string& nodes, const std::string& name = "dialog.xml")
    {
        return mDir.Write(name, "<root type=\"dialog\"><startNode>0</startNode>" + nodes + "</root>");
    }
    // Starts a conversation over the nodes and takes its first step.
    void Start(const std::string& nodes)
    {
        // Displaying only begins the conversation and freezes the game. The start node is reached
        // in the step that follows, so without it no line or choice would stand yet.
        mGraph.AddDialogFile(DialogFile(nodes));
        mWindow->DisplayDialog(&mGraph);
        Step();
    }
    // The object manager owns the NPC and the NPC owns its graph, so the pointer is good only
    // until the NPC is deleted. The file is named after the identifier, which keeps the dialogs of
    // two NPCs apart; the identifier is narrowed character by character and so must be plain
    // ASCII.
    CNPC* MakeNPC(const std::wstring& id, const std::string& nodes)
    {
        CNPC* npc = nullptr;
        Quietly([&] { npc = CPhysicalManager::GetSingleton()->CreateNPC(id); });
        npc->GetDialogGraph()->AddDialogFile(DialogFile(nodes, std::string(id.begin(), id.end()) + ".xml"));
        return npc;
    }
    // Returns the quest at the end of the manager's list, which is the one just loaded only if the
    // body is a valid quest. The manager keeps ownership.
    Quests::CQuest* LoadQuest(const std::string& body)
    {
        Quests::CQuestManager* quests = Quests::CQuestManager::GetSingleton();
        Quietly([&] { quests->LoadQuest(mDir.Write("quest.xml", "<root type=\"quest\">" + body + "</root>")); });
        return quests->GetQuests().back().get();
    }

    // Steps the dialog window alone. The object manager and the widget tree stand still, so a test
    // that needs them to move on has to step them too.
    void Step(int steps = 1)
    {
        for (int i = 0; i < steps; ++i)
            mWindow->FrameStarted(0.025f);
    }
    // The key goes straight to the window and is handled before this returns. What a key does at
    // once can therefore be checked without a step, and what waits for the next step can be told
    // apart from it.
    void Key(int code)
    {
        SKeyEvent key;
        key.Code = code;
        mWindow->KeyPressed(key);
    }
    // Lays the widgets out and sends one mouse event at the middle of a widget.
    void Mouse(GUI::CGUIObject* widget, GUI::mouseEvent event)
    {
        // Twice: automatic heights are known after the first layout.
        mRoot->FrameStarted(0.025f);
        mRoot->FrameStarted(0.025f);
        // Taken after the layouts, as the position and size may be out of date before them. A
        // widget at (100, 50) of size 200 by 40 is hit at (200, 70). The event goes in at the
        // root, so the widget gets it only if nothing in front takes it.
        const sf::Vector2f middle = widget->GetGlobalPosition() + widget->GetGlobalSize() / 2.0f;
        mRoot->SendMouseEvent(middle.x, middle.y, event);
    }

    // An empty result means that no line stands, whatever text the statement widget may still hold
    // from an earlier one.
    std::wstring Line() const
    {
        return mWindow->GetState() == CDialogDisplayer::STATE_LINE ? mWindow->GetStatement()->GetText() : L"";
    }
    // Copies the texts in the order shown, so the result stays good after the window has removed
    // its option widgets.
    std::vector<std::wstring> Choices() const
    {
        std::vector<std::wstring> texts;
        for (const GUI::CTextArea* option : mWindow->GetOptionTexts())
            texts.push_back(option->GetText());
        return texts;
    }
    // An index past the choices throws, which fails the test instead of reading beyond the list.
    sf::Color ChoiceColour(size_t i) const { return mWindow->GetOptionTexts().at(i)->GetSFString()->GetColor(); }
    // True while anyone holds the game still, not only the dialog, so a test that expects false
    // also needs every other hold to be gone.
    static bool Frozen() { return CGame::GetSingleton()->IsFrozen(); }

    CLogic* mLogic = nullptr;
    CDialogDisplayer* mWindow = nullptr;
    // Declared before the graph and so destroyed after it: the files are there as long as the
    // graph that names them.
    ScratchDir mDir;
    CDialogGraph mGraph;
};

// Node 0 offers 1, 2 and 3. Only 1 leads on, to node 4, which has no children and so ends the
// conversation.
const std::string kGreeting = Node(0, "npc", "Hello.", Children({1, 2, 3})) + Node(1, "option", "One", Children({4})) +
                              Node(2, "option", "Two") + Node(3, "option", "Three") + Node(4, "npc", "You chose one.");

}  // namespace

TEST_F(CDialogDisplayerTest, AConversationByKeysFromTheFirstLineToItsEnd)
{
    Start(kGreeting);
    EXPECT_TRUE(Frozen());
    EXPECT_EQ(Line(), L"Hello.");
    EXPECT_TRUE(mWindow->GetStatement()->GetVisible());
    Key(KeyCodes::Return);  // does nothing while a line stands
    Step();
    EXPECT_EQ(Line(), L"Hello.");
    // Space hides the line at once, but what follows it appears only in the next step. The checks
    // on both sides of that step keep the two apart.
    Key(KeyCodes::Space);
    EXPECT_FALSE(mWindow->GetStatement()->GetVisible());
    Step();
    ASSERT_EQ(Choices(), (std::vector<std::wstring>{L"One", L"Two", L"Three"}));
    EXPECT_TRUE(mWindow->GetOptionsWindow()->GetVisible());
    EXPECT_EQ(ChoiceColour(0), sf::Color::Green);

    // Up from the first goes to the last, Down from the last to the first.
    const struct
    {
        int key;
        unsigned int selected;
    } moves[] = {{KeyCodes::Up, 2}, {KeyCodes::Up, 1}, {KeyCodes::Down, 2}, {KeyCodes::Down, 0}};
    // The moves build on each other, starting from choice 0: Up wraps to 2, Up goes to 1, Down to
    // 2, and Down wraps to 0. All three colours are checked after each move, so a former choice
    // that stayed green would be noticed.
    for (const auto& move : moves) {
        Key(move.key);
        EXPECT_EQ(mWindow->GetSelected(), move.selected) << move.key;
        for (unsigned int i = 0; i < 3; ++i)
            EXPECT_EQ(ChoiceColour(i), i == move.selected ? sf::Color::Green : sf::Color::White) << i;
    }
    // The choice is the player's line, then its child follows.
    Key(KeyCodes::Return);
    // No step lies between the key and this line: a choice taken by key is spoken at once, while
    // one taken by mouse waits for the next step.
    EXPECT_EQ(Line(), L"One");
    EXPECT_TRUE(Choices().empty());
    EXPECT_FALSE(mWindow->GetOptionsWindow()->GetVisible());
    Key(KeyCodes::Space);
    Step();
    EXPECT_EQ(Line(), L"You chose one.");
    Key(KeyCodes::Space);
    Step();
    EXPECT_EQ(mWindow->GetState(), CDialogDisplayer::STATE_IDLE);
    EXPECT_EQ(mWindow->GetCurrentDialog(), nullptr);
    EXPECT_FALSE(Frozen());
    // The end of a conversation unloads the nodes, so node pointers taken from the graph during it
    // must not be used afterwards.
    EXPECT_TRUE(mGraph.GetNodes().empty());
}

TEST_F(CDialogDisplayerTest, AConversationByMouse)
{
    Start(kGreeting);
    Mouse(mWindow->GetStatement(), GUI::ME_LEFT_PRESSED);
    EXPECT_EQ(mWindow->GetState(), CDialogDisplayer::STATE_ADVANCING);
    Step();
    ASSERT_EQ(Choices().size(), 3u);
    // Moving over a choice selects it without taking it. The press that follows is on another
    // choice, which shows that a click takes the one under the mouse and not the one selected
    // before.
    Mouse(mWindow->GetOptionTexts()[2], GUI::ME_MOVED);
    EXPECT_EQ(mWindow->GetSelected(), 2u);
    Mouse(mWindow->GetOptionTexts()[0], GUI::ME_LEFT_PRESSED);
    EXPECT_EQ(mWindow->GetSelected(), 0u);
    Step();  // taken in the step after the click
    EXPECT_EQ(Line(), L"One");
    // A double click moves a line on just as a single press does, so quick clicking does not get
    // stuck.
    Mouse(mWindow->GetStatement(), GUI::ME_DOUBLE_CLICK);
    Step();
    EXPECT_EQ(Line(), L"You chose one.");
    Mouse(mWindow->GetStatement(), GUI::ME_LEFT_PRESSED);
    Step();
    EXPECT_EQ(mWindow->GetState(), CDialogDisplayer::STATE_IDLE);
    EXPECT_FALSE(Frozen());
}

// The line stands between the two HUDs' portrait rings (180 px at either top
// corner) and the choices above the compass and the ability bars (the compass
// rises to 90 px above the bottom), on a small window as on the usual one.
TEST_F(CDialogDisplayerTest, TheBoxesKeepClearOfTheHudsAndTheBottomRow)
{
    // At 800 by 600 the line has to fit between x 180 and 620 and the choices have to end by y
    // 510. At 640 by 480 that leaves x 180 to 460, only 280 pixels, and y 390.
    for (const auto& [w, h] : {std::pair{800, 600}, std::pair{640, 480}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        SetScreen(w, h);
        const float width = static_cast<float>(w), height = static_cast<float>(h);
        Start(Node(0, "npc", "A line long enough to wrap in the box between the two portraits of the players.",
                   Children({1, 2, 3})) +
              Node(1, "option", "One") + Node(2, "option", "Two") + Node(3, "option", "Three"));
        Layout();
        Layout();  // automatic heights are known after the first layout
        const GUI::CGUIObject* line = mWindow->GetStatement();
        EXPECT_GE(line->GetGlobalPosition().x, 180.0f);
        EXPECT_LE(line->GetGlobalPosition().x + line->GetGlobalSize().x, width - 180.0f);
        Key(KeyCodes::Space);
        Step();
        ASSERT_EQ(Choices().size(), 3u);
        Layout();
        Layout();
        const GUI::CGUIObject* choices = mWindow->GetOptionsWindow();
        EXPECT_LE(choices->GetGlobalPosition().y + choices->GetGlobalSize().y, height - 90.0f);
        const GUI::CGUIObject* last = mWindow->GetOptionTexts().back();
        // The last choice must also lie inside its window: a window that ends high enough proves
        // little if its texts stick out below it.
        EXPECT_LE(last->GetGlobalPosition().y + last->GetGlobalSize().y,
                  choices->GetGlobalPosition().y + choices->GetGlobalSize().y);
        // Ends the conversation while its choices are still open, so the next screen size starts
        // from an idle window.
        mWindow->ExitDialog();
    }
}

TEST_F(CDialogDisplayerTest, ChoicesComeFirstAndOtherwiseTheLastLineOrSilentStepWins)
{
    // Node 0 is silent in each case, so its children decide what is seen. An option beats lines of
    // either speaker; of two lines the later one stands. Of the silent steps 1 and 2 the later one
    // is followed, which leads to node 4 and "by two". Child 7 does not exist and is passed over,
    // which leaves node 1.
    const struct
    {
        const char* label;
        std::string nodes;
        std::wstring line;
        std::vector<std::wstring> choices;
    } cases[] = {
        {"player, npc and option", Node(0, "", "", Children({1, 2, 3})) + Node(1, "player", "P") +
                                       Node(2, "npc", "N") + Node(3, "option", "O"),
         L"", {L"O"}},
        {"two npc lines", Node(0, "", "", Children({1, 2})) + Node(1, "npc", "first") + Node(2, "npc", "second"),
         L"second", {}},
        {"silent steps", Node(0, "", "", Children({1, 2})) + Node(1, "jump", "", Children({3})) +
                             Node(2, "", "", Children({4})) + Node(3, "npc", "by one") + Node(4, "npc", "by two"),
         L"by two", {}},
        {"a child past the nodes", Node(0, "", "", Children({7, 1})) + Node(1, "npc", "there"), L"there", {}},
    };
    for (const auto& c : cases) {
        // A fresh graph for each case, so that no file added for the case before is still listed
        // in it.
        mGraph = CDialogGraph();
        Start(c.nodes);
        // Silent steps need more than the one step that starting takes. The surplus does no harm
        // in the shorter cases, since a line or a set of choices stands until it is answered.
        Step(3);
        EXPECT_EQ(Line(), c.line) << c.label;
        EXPECT_EQ(Choices(), c.choices) << c.label;
        mWindow->ExitDialog();
    }
}

TEST_F(CDialogDisplayerTest, AGraphWithoutStartNodesEndsInItsFirstStep)
{
    mGraph.AddDialogFile(mDir.Write("empty.xml", "<root type=\"dialog\"/>"));
    mWindow->DisplayDialog(&mGraph);
    // The freeze is taken on display, before it is known that there is nothing to say. The first
    // step finds no start node and has to give it back.
    EXPECT_TRUE(Frozen());
    Step();
    EXPECT_EQ(mWindow->GetState(), CDialogDisplayer::STATE_IDLE);
    EXPECT_FALSE(Frozen());
    mWindow->DisplayDialog(nullptr);  // only ends, and leaves nothing frozen
    EXPECT_FALSE(Frozen());
}

TEST_F(CDialogDisplayerTest, FlagsAndQuestItemsDecideWhatIsOffered)
{
    Quests::CQuestManager* quests = Quests::CQuestManager::GetSingleton();
    CEquipment* items = CEquipment::GetSingleton();
    Start(Node(0, "npc", "Hi", Children({1, 2, 3, 4})) +
          Node(1, "option", "needs f", "<requiredFlag>f</requiredFlag>") +
          Node(2, "option", "not with g", "<forbiddenFlag>g</forbiddenFlag>") +
          Node(3, "option", "hand over the amulet", "<itemId>amulet</itemId>") +
          Node(4, "option", "bye", Children({5})) +
          Node(5, "npc", "take a ring", "<itemId>ring</itemId><itemName>Ring</itemName>"));
    // Asks about each child of node 0 directly instead of reading the window. Leaving the dialog
    // empties the graph, so the nodes are loaded again and looked up anew before they are asked
    // about.
    const auto offered = [&] {
        mWindow->SetCurrentNode(mGraph.GetNode(0));
        mWindow->ExitDialog();
        mGraph.LoadDialogs();
        std::vector<std::wstring> texts;
        for (unsigned int n : mGraph.GetNode(0)->mChildren)
            if (mWindow->IsNodeAvailable(mGraph.GetNode(n)))
                texts.push_back(mGraph.GetNode(n)->mText);
        return texts;
    };
    // Without flags or items, node 1 lacks f and node 3 lacks the amulet, while node 2 passes
    // because g is not set. Once f, g and the amulet are there, 1 and 3 come in and 2 drops out.
    // Node 4 has no condition and is there both times.
    EXPECT_EQ(offered(), (std::vector<std::wstring>{L"not with g", L"bye"}));
    quests->DefineFlag(L"f");
    quests->DefineFlag(L"g");
    items->AddItem(L"amulet", L"Amulet");
    EXPECT_EQ(offered(), (std::vector<std::wstring>{L"needs f", L"hand over the amulet", L"bye"}));
    // An "npc" node with an item is always offered: it gives the item.
    EXPECT_TRUE(mWindow->IsNodeAvailable(mGraph.GetNode(5)));
}

TEST_F(CDialogDisplayerTest, ReachingANodeRaisesItsEventsAndMovesItsItemOnce)
{
    // A chain of three quest nodes, each waiting for a different event: the statement shown, the
    // amulet taken, the ring given. The quest's number thus tells how far the events of the dialog
    // have carried it.
    Quests::CQuest* quest = LoadQuest(
        "<startNode>1</startNode>"
        "<node><id>1</id><req><type>StatementDisplay</type><param>handed</param></req><child>2</child></node>"
        "<node><id>2</id><req><type>ItemTaken</type><param>amulet</param></req><child>3</child></node>"
        "<node><id>3</id><req><type>ItemGiven</type><param>ring</param></req></node>");
    CEquipment* items = CEquipment::GetSingleton();
    items->AddItem(L"amulet", L"Amulet");
    // An item on an option is handed over by the player, and one on an npc node is given to the
    // player. The start node is itself an option, so the conversation opens with a choice.
    Start(Node(0, "option", "Here.", "<uniqueId>handed</uniqueId><itemId>amulet</itemId>" + Children({1})) +
          Node(1, "npc", "A ring for you.", "<itemId>ring</itemId><itemName>Ring</itemName>"));
    ASSERT_EQ(Choices(), std::vector<std::wstring>{L"Here."});
    Key(KeyCodes::Space);
    EXPECT_FALSE(items->ContainsItem(L"amulet"));
    EXPECT_EQ(quest->GetCurrentNumber(), 2);
    // The same node again applies nothing twice.
    items->AddItem(L"amulet", L"Amulet");
    // The amulet is back in the equipment, so a second run of the node's effects would take it
    // again. That it is still there afterwards shows that they ran once.
    mWindow->SetCurrentNode(mWindow->GetCurrentNode());
    EXPECT_TRUE(items->ContainsItem(L"amulet"));
    Key(KeyCodes::Space);
    Step();
    EXPECT_EQ(Line(), L"A ring for you.");
    EXPECT_TRUE(items->ContainsItem(L"ring"));
    EXPECT_EQ(quest->GetCurrentNumber(), 3);
}

TEST_F(CDialogDisplayerTest, PlaceholdersAreFilledInLinesButNotInChoices)
{
    const std::string params = "<param>PLAYER0_BIND_NoSuchAction</param><param>nonsense</param>";
    // Error output is gathered from the start of the conversation on, and the later part is added
    // to it, so the check that player 1's name is never reported covers the whole run.
    std::string said = StderrOf([&] {
        Start(Node(0, "option", "Say %1", "<param>PLAYER1_BIND_NoSuchAction</param>" + Children({1})) +
              Node(1, "npc", "%1 and %2", params));
    });
    ASSERT_EQ(Choices(), std::vector<std::wstring>{L"Say %1"});
    said += StderrOf([&] {
        // The first Space takes the choice, whose own text is then spoken as a line. The second
        // ends that line, and the step reaches node 1.
        Key(KeyCodes::Space);
        Key(KeyCodes::Space);
        Step();
    });
    // Nothing was collected, so the placeholders stay as they are.
    EXPECT_EQ(Line(), L"%1 and %2");
    EXPECT_NE(said.find("ERROR: invalid bind name: NoSuchAction\n"), std::string::npos) << said;
    EXPECT_NE(said.find("ERROR: invalid cutscene text parameter: nonsense\n"), std::string::npos) << said;
    EXPECT_EQ(said.find("PLAYER1"), std::string::npos) << said;  // player 1's unbound names are silent

}

TEST_F(CDialogDisplayerTest, KeysTypedOnTheConsoleAreNoAnswer)
{
    Start(kGreeting);
    Quietly([] { CConsole::GetSingleton()->SetVisible(true); });
    Key(KeyCodes::Space);
    EXPECT_EQ(Line(), L"Hello.");
    CConsole::GetSingleton()->SetVisible(false);
    // The same key that was ignored a moment ago now works, so it was the open console that held
    // it back and not the state of the dialog.
    Key(KeyCodes::Space);
    EXPECT_EQ(mWindow->GetState(), CDialogDisplayer::STATE_ADVANCING);
}

// "clear-logic" (as a new game and a load run it) or another command typed on
// the console, or "clear-logic" run by a quest action in the middle of
// reaching a node, deletes the NPC and its graph with it.
TEST_F(CDialogDisplayerTest, AConversationWhoseNPCIsDeletedEndsWithoutTouchingItsGraph)
{
    const struct
    {
        const wchar_t* typed;  // null: the quest action deletes it
    } cases[] = {{L"clear-logic"}, {L"clear-physicals"}, {L"destroy-physical elder"}, {nullptr}};
    for (const auto& c : cases) {
        const bool fromQuest = !c.typed;
        const std::wstring label = fromQuest ? L"quest action" : c.typed;
        // Drops quests left from an earlier case, so that only the quest loaded for this case can
        // react to the statement.
        Quests::CQuestManager::GetSingleton()->ResetQuests();
        if (fromQuest)
            LoadQuest("<startNode>1</startNode><node><id>1</id><req><type>StatementDisplay</type><param>bye</param>"
                      "</req><action>clear-logic</action></node>");
        // Made anew in each case, as the case before deleted its elder. After the command or the
        // quest action this pointer is dangling, and nothing below uses it.
        CNPC* npc = MakeNPC(L"elder", Node(0, "npc", "Hello.", Children({1})) +
                                          Node(1, "option", "Bye.", "<uniqueId>bye</uniqueId>" + Children({2})) +
                                          Node(2, "npc", "Farewell."));
        mWindow->DisplayDialog(npc->GetDialogGraph());
        Step();
        Key(KeyCodes::Space);
        Step();
        ASSERT_EQ(Choices(), std::vector<std::wstring>{L"Bye."}) << label;
        if (!fromQuest) {
            Quietly([&] {
                CCommands::GetSingleton()->ParseCommand(c.typed);
                // What a command only marks goes at the object manager's next step.
                CPhysicalManager::GetSingleton()->FrameStarted(0.025f);
            });
            // Stepped even with the console open, to end the conversation.
            EXPECT_TRUE(mWindow->FramesDuringPause(EPV_CONSOLE));
        }
        // In the typed cases the graph is already gone and the key must find nothing to answer. In
        // the quest case this key takes the choice, the statement sets off the action, and the NPC
        // is deleted while its node is still being reached.
        Quietly([&] { Key(KeyCodes::Space); });
        // The graph is let go of before the next step. That step then brings the window back to
        // idle and ends the freeze.
        EXPECT_EQ(mWindow->GetCurrentDialog(), nullptr) << label;
        Step();
        EXPECT_EQ(mWindow->GetState(), CDialogDisplayer::STATE_IDLE) << label;
        EXPECT_FALSE(Frozen()) << label;
        EXPECT_FALSE(mWindow->GetStatement()->GetVisible()) << label;
        EXPECT_TRUE(Choices().empty()) << label;
        EXPECT_EQ(CPhysicalManager::GetSingleton()->GetPhysicalById(L"elder"), nullptr) << label;
    }
}

// A quest action may start another conversation while this one reaches a node.
TEST_F(CDialogDisplayerTest, AConversationStartedByAQuestActionReplacesTheRunningOne)
{
    // The action runs inside the key press that takes the elder's choice, so the new conversation
    // begins before the old one has finished reaching its node.
    LoadQuest("<startNode>1</startNode><node><id>1</id><req><type>StatementDisplay</type><param>ask</param></req>"
              "<action>start-dialog hermit</action></node>");
    MakeNPC(L"hermit", Node(0, "npc", "I am the hermit."));
    CNPC* elder = MakeNPC(L"elder", Node(0, "option", "Ask the hermit.", "<uniqueId>ask</uniqueId>" + Children({1})) +
                                        Node(1, "npc", "Not me."));
    mWindow->DisplayDialog(elder->GetDialogGraph());
    Step();
    Quietly([&] { Key(KeyCodes::Return); });
    // Empty nodes show that the elder's conversation was ended properly and not just covered. His
    // node 1 is never spoken, and the hermit's first line comes with the next step, as in any new
    // conversation.
    EXPECT_TRUE(elder->GetDialogGraph()->GetNodes().empty());
    EXPECT_TRUE(Choices().empty());
    Step();
    EXPECT_EQ(Line(), L"I am the hermit.");
    EXPECT_TRUE(Frozen());
}

TEST_F(CDialogDisplayerTest, StartDialogWantsTheIdentifierOfAnNPC)
{
    MakeNPC(L"elder", Node(0, "npc", "Hello."));
    // The hero exists but is a player, so the command has to check the kind of object as well as
    // the identifier. It answers with the same message as for an unknown name.
    Quietly([&] { CPhysicalManager::GetSingleton()->CreatePlayer(L"hero"); });
    const struct
    {
        const wchar_t* line;
        const char* said;
    } cases[] = {
        {L"start-dialog", "Usage: start-dialog npc-id"},
        {L"start-dialog hero", "hero doesn't exist, or it is not a NPC"},
        {L"start-dialog nobody", "nobody doesn't exist, or it is not a NPC"},
    };
    for (const auto& c : cases) {
        const std::string said = StderrOf([&] { CCommands::GetSingleton()->ParseCommand(c.line); });
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        // A refused command leaves the window idle, so no case can affect the next one or the
        // valid command at the end.
        EXPECT_EQ(mWindow->GetState(), CDialogDisplayer::STATE_IDLE);
    }
    Quietly([] { CCommands::GetSingleton()->ParseCommand(L"start-dialog elder"); });
    Step();
    EXPECT_EQ(Line(), L"Hello.");
}
