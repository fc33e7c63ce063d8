// Player 0's ability bar under the pointer: an ability dragged from one slot
// and let go on another slot's key name lands in that slot.
#include "GUI/CAbiSlotsBar.h"

#include "GUI/CAbilitySlot.h"
#include "GUI/CTextArea.h"
#include "GUI/CWindow.h"
#include "Logic/Abilities/CAbility.h"
#include "Rendering/CHudStaticText.h"
#include "WidgetTestSupport.h"

namespace {

using namespace GUI;

class CAbiSlotsBarTest : public WidgetTest
{
protected:
    void Drag(sf::Vector2f from, sf::Vector2f to)
    {
        mRoot->SendMouseEvent(from.x, from.y, ME_LEFT_PRESSED);
        mNow += 1.0;
        mRoot->SendMouseEvent(to.x, to.y, ME_MOVED);
        mRoot->SendMouseEvent(to.x, to.y, ME_LEFT_RELEASED);
        mNow += 1.0;
        Layout();
    }
};

TEST_F(CAbiSlotsBarTest, AnAbilityLetGoOnASlotsKeyNameLandsInThatSlot)
{
    CAbiSlotsBar bar;
    bar.Init(0);
    bar.Show();
    CAbility bolt;
    bar.SetSlotAbility(0, &bolt);
    Layout();
    // On 800 x 600 the bar spans (180, 540) to (360, 600); slot k's window
    // starts at 6 + 30 k percent of it and its key name fills its lowest rows.
    const CGUIObject* key = bar.GetBar()->FindObject("slot-bg-2")->FindObject("key");
    ASSERT_NE(key, nullptr);
    const sf::Vector2f letter = key->GetGlobalPosition() + 0.5f * key->GetGlobalSize();
    ASSERT_GT(letter.y, 575.0f);
    Drag({216, 560}, letter);
    EXPECT_EQ(bar.GetSelectedAbility(2), &bolt);
    EXPECT_EQ(bar.GetSelectedAbility(0), nullptr);

    // And back onto the key name of the first slot.
    const CGUIObject* first = bar.GetBar()->FindObject("slot-bg-0")->FindObject("key");
    Drag(letter - sf::Vector2f(0, 20), first->GetGlobalPosition() + 0.5f * first->GetGlobalSize());
    EXPECT_EQ(bar.GetSelectedAbility(0), &bolt);
    EXPECT_EQ(bar.GetSelectedAbility(2), nullptr);
}

// A slotted ability's icon lies over its slot's scroll and under the key
// name, whatever else came and went in their layers: the icon, made when the
// ability is slotted, is the last of its layer, and a layer fills a freed
// place with its last drawable.
TEST_F(CAbiSlotsBarTest, TheIconLiesBetweenTheScrollAndTheKeyName)
{
    for (int neighbours : {0, 8}) {
        SCOPED_TRACE(neighbours);
        const std::vector<IDrawable*> made = FillLayers(18, 22, neighbours);
        CAbiSlotsBar bar;
        bar.Init(0);
        CAbility bolt;
        bar.SetSlotAbility(1, &bolt);
        DestroyAll(made);
        auto* holder = static_cast<CWindow*>(bar.GetBar()->FindObject("slot-bg-1"));
        auto* key = static_cast<CTextArea*>(holder->FindObject("key"));
        ASSERT_NE(bar.GetSlot(1)->GetDragIcon(), nullptr);
        ExpectBackToFront({{holder->GetBackground()}, {bar.GetSlot(1)->GetDragIcon()}, {key->GetTextDrawable()}});
        bar.GetBar()->Remove();
    }
}

}  // namespace

namespace {

bool Overlap(const sf::FloatRect& a, const sf::FloatRect& b)
{
    sf::FloatRect both;
    return a.intersects(b, both) && both.width > 0.5f && both.height > 0.5f;
}

sf::FloatRect Area(const GUI::CGUIObject* widget)
{
    return sf::FloatRect(widget->GetGlobalPosition(), widget->GetGlobalSize());
}

// Both players' bars lie either side of the compass at the bottom centre
// (80 px wide), on a small window as on the usual one, and a long key name
// keeps to its strip under the slot's icon.
TEST_F(CAbiSlotsBarTest, BarsCompassAndKeyNamesKeepApart)
{
    for (const auto& [w, h] : {std::pair{800, 600}, std::pair{640, 480}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        SetScreen(w, h);
        CAbiSlotsBar bars[2];
        CAbility bolt;
        bolt.mIcon = "data/GUI/compass-arrow.png";
        for (unsigned player = 0; player < 2; ++player) {
            bars[player].Init(player);
            bars[player].Show();
            bars[player].SetSlotAbility(0, &bolt);
        }
        Layout();
        const float width = static_cast<float>(w), height = static_cast<float>(h);
        const sf::FloatRect compass(width / 2.0f - 40.0f, height - 90.0f, 80.0f, 80.0f);
        const sf::FloatRect left = Area(bars[0].GetBar()), right = Area(bars[1].GetBar());
        EXPECT_FALSE(Overlap(left, right));
        for (const sf::FloatRect& bar : {left, right}) {
            EXPECT_FALSE(Overlap(bar, compass));
            EXPECT_GE(bar.left, 0.0f);
            EXPECT_LE(bar.left + bar.width, width);
        }
        for (CAbiSlotsBar& bar : bars) {
            const CGUIObject* key = bar.GetBar()->FindObject("slot-bg-0")->FindObject("key");
            // The icon is placed by its centre.
            const sf::FloatRect drawn = Covered(bar.GetSlot(0)->GetDragIcon());
            const sf::FloatRect icon(drawn.left - drawn.width / 2.0f, drawn.top - drawn.height / 2.0f, drawn.width,
                                     drawn.height);
            EXPECT_GT(icon.width, 25.0f);
            EXPECT_FALSE(Overlap(icon, Area(key)));
            bar.GetBar()->Remove();
        }
    }
}

}  // namespace
