// Item slots: what a slot and its tooltip show, and items moved by drag and
// drop through the GUI root: swaps, moves, a drop back home, double clicks,
// and releases anywhere but on an item slot, which give the item back.
#include "GUI/CItemSlot.h"

#include "GUI/CTextArea.h"
#include "GUI/CWindow.h"
#include "GUI/Localization/CLocalizator.h"
#include "ItemSlotTestSupport.h"
#include "Logic/Abilities/CAbilityTree.h"
#include "Utils/CXml.h"

#include <memory>

namespace {

using namespace GUI;

// Both slots belong to player 0, and a test starts with mX in mA and mY in mB. The slots are given
// bare pointers while the fixture owns the two items, so an item that leaves a slot can still be
// compared with afterwards.
class CItemSlotTest : public ItemSlotTest
{
protected:
    void SetUp() override
    {
        // The base goes first because mRoot has to exist before slots can be made. Layout goes
        // last: mouse events find a slot by its laid-out place, here x 0 to 100 for mA and x 200
        // to 300 for mB.
        ItemSlotTest::SetUp();
        mA = mRoot->CreateItemSlot("a", 0, true, 21);
        mA->SetPosition(0, 0, 100, 100, GU_PIXELS);
        mB = mRoot->CreateItemSlot("b", 0, true, 21);
        mB->SetPosition(200, 0, 100, 100, GU_PIXELS);
        mX.reset(Item(Ability("x", "self", "<effect type=\"heal\"/>")));
        mY.reset(Item(Ability("y", "self", "<effect type=\"heal\"/>")));
        Quietly([&] {
            mA->SetSelectedItem(mX.get());
            mB->SetSelectedItem(mY.get());
        });
        Layout();
    }
    void TearDown() override
    {
        // The player is only given the address of mTrees, so the trees are deleted here by hand.
        // Tests that bind no tree leave the vector empty and the loop does nothing.
        for (CAbilityTree* tree : mTrees)
            delete tree;
        ItemSlotTest::TearDown();
    }

    static std::wstring Tooltip(const CItemSlot* slot)
    {
        // The text sits in a child of the hint window named "desc". The cast is unchecked, so that
        // child has to be a CTextArea.
        return static_cast<CTextArea*>(slot->GetHint()->FindObject("desc"))->GetText();
    }
    static std::wstring Text(const char* key) { return CLocalizator::GetSingleton()->GetText(key); }
    // Colour changes are part of the tooltip's text, so an expected string must hold the same
    // codes in the same places.
    static std::wstring Colour(const sf::Color& color) { return CTextArea::GetNextColorString(color); }

    CItemSlot* mA = nullptr;
    CItemSlot* mB = nullptr;
    std::unique_ptr<CItem> mX, mY;
    std::vector<CAbilityTree*> mTrees;
    std::vector<std::string> mCodes;
};

TEST_F(CItemSlotTest, AnEmptySlotReadsEmptyAndStartsNoDrag)
{
    mB->SetSelectedItem(nullptr);
    EXPECT_EQ(Tooltip(mB), Text("SLOT_EMPTY"));
    EXPECT_EQ(mB->GetDragIcon(), nullptr);
    EXPECT_FALSE(mB->GetDragEnabled());
    // (250, 50) is the middle of mB, where a press on a full slot would lift its item at once.
    mRoot->SendMouseEvent(250, 50, ME_LEFT_PRESSED);
    EXPECT_EQ(mRoot->GetDragSource(), nullptr);
    EXPECT_EQ(CItemSlot::GetDraggedItem(), nullptr);
    mRoot->SendMouseEvent(250, 50, ME_LEFT_RELEASED);
}

TEST_F(CItemSlotTest, DropsSwapMoveAndComeHome)
{
    // Each step starts from what the last one left. As mA|mB the slots go from x|y to y|x by the
    // swap, to y|empty by the clearing, to empty|y by the move, and stay there after the drop back
    // home.
    Drag(Middle(mA), Middle(mB));  // onto a full slot: the two swap
    EXPECT_EQ(mA->GetItem(), mY.get());
    EXPECT_EQ(mB->GetItem(), mX.get());
    EXPECT_TRUE(mA->GetDragEnabled() && mB->GetDragEnabled());
    // The tooltip opens with the item's name, and these names are one letter long, so the first
    // character tells the items apart.
    EXPECT_EQ(Tooltip(mA).substr(0, 1), L"y");

    mB->SetSelectedItem(nullptr);
    Drag(Middle(mA), Middle(mB));  // onto an empty slot: a move
    EXPECT_EQ(mA->GetItem(), nullptr);
    EXPECT_FALSE(mA->GetDragEnabled());
    EXPECT_EQ(Tooltip(mA), Text("SLOT_EMPTY"));
    EXPECT_EQ(mB->GetItem(), mY.get());
    EXPECT_TRUE(Drawn(mB->GetDragIcon()));

    // Pressed at (250, 50) and let go at (260, 60), which is still inside mB, so the slot is both
    // source and target and must not end up empty.
    Drag(Middle(mB), Middle(mB) + sf::Vector2f(10, 10));  // back onto itself
    EXPECT_EQ(mB->GetItem(), mY.get());
    EXPECT_TRUE(mB->GetDragEnabled());
    EXPECT_EQ(CItemSlot::GetDraggedItem(), nullptr);
}

TEST_F(CItemSlotTest, AReleaseAnywhereButOnAnItemSlotKeepsTheItem)
{
    CProbe* other = Probe("other", 21, 50, 50, 20, 20);
    Layout();
    const struct
    {
        const char* where;
        sf::Vector2f point;
    } releases[] = {{"on another widget", Middle(other)}, {"over no widget", {790, 590}}};
    // Nothing is reset between the two releases: the second drag can only lift x because the first
    // one gave it back.
    for (const auto& release : releases) {
        Drag(Middle(mA), release.point);
        EXPECT_EQ(mRoot->GetDragSource(), nullptr) << release.where;
        EXPECT_EQ(mA->GetItem(), mX.get()) << release.where;
        EXPECT_TRUE(mA->GetDragEnabled()) << release.where;
        EXPECT_NE(mA->GetDragIcon(), nullptr) << release.where;
        EXPECT_EQ(CItemSlot::GetDraggedItem(), nullptr) << release.where;
        EXPECT_EQ(Tooltip(mA).substr(0, 1), L"x") << release.where;
    }
    // One entry for both passes: the first release drops on the probe, the second is over no
    // widget and must not reach it.
    EXPECT_EQ(other->Seen({ME_DROPPED_ON}), std::vector<mouseEvent>{ME_DROPPED_ON});
}

TEST_F(CItemSlotTest, TheSourceReadsEmptyDuringADragAndADoubleClickLeavesTheItem)
{
    // The press alone lifts the item. From here until the release the item is found through
    // GetDraggedItem, and the slot already reads and draws as empty.
    mRoot->SendMouseEvent(50, 50, ME_LEFT_PRESSED);
    EXPECT_EQ(CItemSlot::GetDraggedItem(), mX.get());
    EXPECT_EQ(Tooltip(mA), Text("SLOT_EMPTY"));
    EXPECT_FALSE(Drawn(mA->GetDragIcon()));
    mRoot->SendMouseEvent(50, 50, ME_LEFT_RELEASED);
    EXPECT_EQ(mA->GetItem(), mX.get());

    // A gap of 0.1 on the test clock makes this a double click; tests that want separate presses
    // move the clock by 1.0.
    mNow += 0.1;  // the second press of a double click lifts nothing
    mRoot->SendMouseEvent(50, 50, ME_LEFT_PRESSED);
    EXPECT_EQ(CItemSlot::GetDraggedItem(), nullptr);
    // The release is over mB. Had the second press lifted x, this would have swapped x and y.
    mRoot->SendMouseEvent(250, 50, ME_LEFT_RELEASED);
    Layout();
    EXPECT_EQ(mA->GetItem(), mX.get());
    EXPECT_EQ(mB->GetItem(), mY.get());
}

TEST_F(CItemSlotTest, TheTooltipDescribesTheItemAndFitsItsText)
{
    CItem focus;
    // The focus-mana-cost element is what brings the focus ability line into the tooltip.
    focus.SetAbility(Ability("beam", "self", "<effect type=\"heal\"/><focus-mana-cost value=\"1\"/>"));
    focus.SetLevel(3);
    Quietly([&] { mA->SetSelectedItem(&focus); });
    const std::wstring text = Tooltip(mA);
    const std::wstring head = L"beam (" + Text("ITEM_LEVEL") + L" 3)" + Colour(sf::Color(231, 216, 46, 255)) +
                              L"\n\n" + Text("ABILITY_IS_FOCUS_ABILITY") + Colour(sf::Color::White) + L"\n\n" +
                              Text("SLOT_DRAG_ITEM_HERE") + L"\n\nabout beam\n\n" + Text("CURRENT_ITEM_POWER");
    // Only the head is compared, because the power's value follows the last label and is not the
    // subject here.
    EXPECT_EQ(text.substr(0, head.size()), head);

    CItemSlot* orphan = mRoot->CreateItemSlot("orphan", 1, true, 21);  // no player 1
    Quietly([&] { orphan->SetSelectedItem(mY.get()); });
    const std::wstring tail = L"\n\nError, player not set :(";
    const std::wstring orphanText = Tooltip(orphan);
    // Without this guard a text shorter than the tail would make the unsigned subtraction below
    // wrap round, and substr would throw.
    ASSERT_GE(orphanText.size(), tail.size());
    EXPECT_EQ(orphanText.substr(orphanText.size() - tail.size()), tail);

    Layout();
    CGUIObject* window = mA->GetHint();
    const CGUIObject* desc = window->FindObject("desc");
    EXPECT_EQ(window->GetSize(GU_PIXELS).x, 400.0f);
    EXPECT_GT(desc->GetSize(GU_PIXELS).y, 0.0f);
    // The window's height follows its text: with 20 pixels above the text, 10 are left below it. A
    // text 200 pixels high gives a window of 230.
    EXPECT_FLOAT_EQ(window->GetSize(GU_PIXELS).y, desc->GetSize(GU_PIXELS).y + 30.0f);
    EXPECT_EQ(desc->GetPosition(GU_PIXELS), sf::Vector2f(20.0f, 20.0f));
    // The item is a local and the slot outlives it, so the slot lets go of it before the function
    // ends.
    mA->SetSelectedItem(nullptr);
}

TEST_F(CItemSlotTest, PowersAfterAnUpgradeAreColouredAgainstTheBest)
{
    // Builds one ability of the tree, whose exported value, named after its code, is its own
    // level. That lets an item's formula refer to the ability by code.
    const auto node = [&](const std::string& code) {
        return "<ability code=\"" + code + "\"><name>" + Ability(code, "export", "<power calc=\"level\"/>") +
               "</name><export><name>" + code + "</name></export></ability>";
    };
    CXml xml("<root>" + node("up") + node("down") + node("flat") + "</root>");
    // The code and the tree are added as a pair at the same index. Both vectors are members
    // because the player is given their addresses, which must stay valid after the test body
    // returns.
    mTrees.push_back(new CAbilityTree());
    mCodes.push_back("fire");
    Quietly([&] {
        mTrees.back()->Load(xml, xml.GetRootNode());
        mPlayer->BindAbilityTrees(&mTrees, &mCodes);
    });
    CItem item;
    // With nothing learned the power is 10 + 0 - 0 = 10. One level of "up" gives 11 and one of
    // "down" gives 9, while "flat" is not in the formula and leaves 10.
    item.SetAbility(Ability("bolt", "self", "<effect type=\"heal\"/><power calc=\"10+up-down\"/>"));
    Quietly([&] { mA->SetSelectedItem(&item); });

    const std::wstring text = Tooltip(mA);
    // The 11 is green, the 9 is red and the unchanged 10 has no colour code. White follows each
    // coloured number so that the colour does not run into the next line.
    const std::wstring expected = Text("CURRENT_ITEM_POWER") + L"10\n\n" + Text("ITEM_POWER_AFTER_UPGRADE") +
                                  L"\nup: " + Colour(sf::Color::Green) + L"11" + Colour(sf::Color::White) +
                                  L"\ndown: " + Colour(sf::Color::Red) + L"9" + Colour(sf::Color::White) +
                                  L"\nflat: 10\n";
    ASSERT_GE(text.size(), expected.size());
    EXPECT_EQ(text.substr(text.size() - expected.size()), expected);
    mA->SetSelectedItem(nullptr);
}

// A player goes, and his items with him, while a slot shows one of them: before
// a drag, or while it is lifted. The slot reads and shows empty afterwards, the
// drag carries nothing, and the other slot keeps its own item.
TEST_F(CItemSlotTest, ASlotOfAPlayerWhoIsGoneShowsEmpty)
{
    const struct
    {
        const char* when;
        bool lifted;
        sf::Vector2f release;
    } cases[] = {
        {"before a drag onto the other slot", false, Middle(mB)},
        {"while lifted, dropped on the other slot", true, Middle(mB)},
        {"while lifted, released over no widget", true, {790, 590}},
    };
    for (const auto& c : cases) {
        CPlayer* owner = nullptr;
        Quietly([&] {
            // Each case makes a new player, because the last one was destroyed together with the
            // item.
            owner = CPhysicalManager::GetSingleton()->CreatePlayer(L"");
            CItem* item = Item(Ability("z", "self", "<effect type=\"heal\"/>"));
            owner->AddItem(item, 0);
            mA->SetSelectedItem(item);
            mB->SetSelectedItem(mY.get());
        });
        Layout();
        // The press comes before the player is destroyed, so in these cases the item is in the
        // air, not in the slot, when it goes.
        if (c.lifted)
            mRoot->SendMouseEvent(Middle(mA).x, Middle(mA).y, ME_LEFT_PRESSED);
        Quietly([&] { CPhysicalManager::GetSingleton()->DestroyPhysical(owner); });
        // The item must read as gone at once. The icon is checked further down, after a Layout.
        EXPECT_EQ(mA->GetItem(), nullptr) << c.when;
        EXPECT_EQ(CItemSlot::GetDraggedItem(), nullptr) << c.when;
        if (c.lifted) {
            mNow += 1.0;
            mRoot->SendMouseEvent(c.release.x, c.release.y, ME_LEFT_RELEASED);
            mNow += 1.0;
            Layout();
        } else {
            Layout();
            EXPECT_EQ(mA->GetDragIcon(), nullptr) << c.when;
            // This drag starts on a slot that is now empty, so it must lift nothing and leave y in
            // mB.
            Drag(Middle(mA), c.release);
        }
        EXPECT_EQ(mA->GetItem(), nullptr) << c.when;
        EXPECT_EQ(mA->GetDragIcon(), nullptr) << c.when;
        EXPECT_FALSE(mA->GetDragEnabled()) << c.when;
        EXPECT_EQ(Tooltip(mA), Text("SLOT_EMPTY")) << c.when;
        EXPECT_EQ(mB->GetItem(), mY.get()) << c.when;
        EXPECT_EQ(Tooltip(mB).substr(0, 1), L"y") << c.when;
        EXPECT_EQ(CItemSlot::GetDraggedItem(), nullptr) << c.when;
    }
}

}  // namespace

// The weapons the game hands out say what they are worth: their power is the
// damage they deal, not the 0 of an ability without one.
TEST_F(CItemSlotTest, AShippedWeaponsTooltipShowsItsPower)
{
    // The numbers come from the shipped ability files, so a change of power there needs a change
    // here.
    const struct {
        const char* ability;
        const wchar_t* power;
    } cases[] = {
        {"data/abilities/hero/fire-staff.xml", L"16"},
        {"data/abilities/hero/firebolt.xml", L"12"},
        {"data/abilities/hero/strike.xml", L"7"},
        {"data/abilities/hero/lightning.xml", L"15"},
        {"data/abilities/hero/fire-nova.xml", L"11"},
    };
    for (const auto& c : cases) {
        CItem item;
        item.SetAbility(c.ability);
        Quietly([&] { mA->SetSelectedItem(&item); });
        const std::wstring text = Tooltip(mA);
        // The label in front and the line break behind pin the whole number: 7 matches neither 17
        // nor 70.
        const std::wstring power = Text("CURRENT_ITEM_POWER") + c.power + L"\n";
        EXPECT_NE(text.find(power), std::wstring::npos) << c.ability;
        mA->SetSelectedItem(nullptr);
    }
}

// A slot low in the window shows its long tooltip above the window's bottom
// edge, also the first time the pointer comes after the item changed.
TEST_F(CItemSlotTest, ATooltipShownNearTheBottomStaysInsideTheWindow)
{
    CItemSlot* low = mRoot->CreateItemSlot("low", 0, true, 21);
    low->SetPosition(100, 540, 50, 50, GU_PIXELS);
    Layout();
    CItem item;
    item.SetAbility("data/abilities/hero/fire-staff.xml");
    Quietly([&] { low->SetSelectedItem(&item); });
    // No Layout runs between the new item and the pointer's arrival, so the tooltip is asked for
    // before it has been laid out with its new text.
    low->OnMouseEvent(120, 560, ME_FOCUS_GAINED);
    Layout();
    const CGUIObject* tip = low->GetHint();
    EXPECT_TRUE(tip->GetVisible());
    EXPECT_GT(tip->GetGlobalSize().y, 100.0f);
    // The window is 600 pixels high. A tooltip over 100 pixels high that started at the pointer's
    // y of 560 would end below 660.
    EXPECT_LE(tip->GetGlobalPosition().y + tip->GetGlobalSize().y, 600.0f);
    EXPECT_GE(tip->GetGlobalPosition().y, 0.0f);
    low->OnMouseEvent(120, 560, ME_FOCUS_LOST);
    low->SetSelectedItem(nullptr);
}
