// A player's HUD: the empty window before the player exists, one window after
// repeated Inits, rings that stay in 0..1 with a maximum of 0, the mana flare
// while the controller's last attempt lacks mana, and the wounded portrait
// drawn beneath the rings.
#include "GUI/CHud.h"

#include "../Support/StderrCapture.h"
#include "GUI/CImageBox.h"
#include "GUI/CProgressBar.h"
#include "GUI/CRoot.h"
#include "GUI/CTextArea.h"
#include "GUI/CWindow.h"
#include "Input/CPlayerController.h"
#include "Logic/Abilities/CAbilityPerformer.h"
#include "Logic/CLogic.h"
#include "Logic/CPhysicalManager.h"
#include "Logic/CPlayer.h"
#include "Logic/CPlayerManager.h"
#include "Logic/Loots/CItem.h"
#include "Rendering/CDrawableManager.h"
#include "Rendering/CHudSprite.h"
#include "Rendering/CHudStaticText.h"
#include "WorldWidgetTest.h"
#include "../Support/ScratchDir.h"

#include <SFML/Graphics/Image.hpp>
#include <algorithm>
#include <cmath>

namespace {

class CHudTest : public WorldWidgetTest
{
protected:
    CPlayer* MakePlayer(unsigned n)
    {
        StderrCapture captured;
        CPlayer* player = CPhysicalManager::GetSingleton()->CreatePlayer(L"");
        player->GetStats()->SetBaseAspect(aLevel, 1.0f);
        CPlayerManager::GetSingleton()->RegisterPlayer(player, static_cast<int>(n));
        captured.Take();
        return player;
    }

    void Init(unsigned n)
    {
        Quietly([&] { mHud.Init(n); });
    }

    size_t WindowsNamed(const std::string& name) const
    {
        size_t count = 0;
        for (GUI::CGUIObject* child : mRoot->GetChilds())
            count += child->GetName() == name ? 1 : 0;
        return count;
    }

    GUI::CHud mHud;
};

}  // namespace

TEST_F(CHudTest, WithoutAPlayerTheWindowIsEmptyAndUpdateHidesIt)
{
    Init(0);
    ASSERT_NE(mHud.GetWindow(), nullptr);
    EXPECT_TRUE(mHud.GetWindow()->GetChilds().empty());
    EXPECT_TRUE(mHud.GetWindow()->GetVisible());
    mHud.Update(0.025f);
    EXPECT_FALSE(mHud.GetWindow()->GetVisible());
}

TEST_F(CHudTest, InitAgainLeavesOneWindowOnScreen)
{
    MakePlayer(1);
    Init(1);
    Init(1);
    Init(1);
    EXPECT_EQ(WindowsNamed("pl1-hud"), 1u);
    EXPECT_EQ(mRoot->FindObject("pl1-hud"), mHud.GetWindow());
    EXPECT_FALSE(mHud.GetWindow()->GetChilds().empty());
}

TEST_F(CHudTest, RingsStayWithinTheirRangeAlsoWithAMaximumOfZero)
{
    CPlayer* player = MakePlayer(0);
    Init(0);
    const struct
    {
        float maxHP, hp, maxMana, mana;
        float health, manaRing;
    } cases[] = {
        {100, 50, 40, 10, 0.5f, 0.25f},
        {0, 10, 0, 10, 0.0f, 0.0f},   // zero maxima: empty rings, no division
        {100, 100, 0, -3, 1.0f, 0.0f},
        {100, 0, 40, -5, 0.0f, 0.0f},  // negative mana leaves the ring empty
    };
    for (const auto& c : cases) {
        CStats* stats = player->GetStats();
        stats->SetBaseAspect(aMaxHP, c.maxHP);
        stats->SetBaseAspect(aMaxMana, c.maxMana);
        stats->SetHP(c.hp);
        stats->SetMana(c.mana);
        mHud.Update(0.0f);
        EXPECT_FLOAT_EQ(mHud.GetHealthBar()->mProgress, c.health) << c.maxHP << " " << c.hp;
        EXPECT_FLOAT_EQ(mHud.GetManaBar()->mProgress, c.manaRing) << c.maxMana << " " << c.mana;
    }
}

TEST_F(CHudTest, AnAbilityWithoutEnoughManaFlaresTheManaRing)
{
    CPlayer* player = MakePlayer(0);
    player->GetStats()->SetBaseAspect(aMaxMana, 10.0f);
    player->GetStats()->SetMana(0.0f);
    ScratchDir files;
    const std::string path = files.Write("bolt.xml",
                                         "<root type=\"ability\" class=\"self\"><name>bolt</name>"
                                         "<effect type=\"heal\"/><manacost value=\"5\"/></root>");
    CItem* item = new CItem();
    item->SetAbility(path);
    Quietly([&] { player->AddItem(item, 1); });
    GUI::CHud& hud = *CLogic::GetSingleton()->GetHud(0);
    Quietly([&] { hud.Init(0); });

    CPlayerController* controller = player->GetPlayerController();
    const auto step = [&]() {
        Quietly([&] { player->Update(0.025f); });
    };
    controller->AbiKeyPressed(1, true);
    step();
    ASSERT_EQ(controller->GetLastResult(), CAbilityPerformer::prNoMana);
    hud.Update(0.0f);  // starts the flare; a step of 0 does not advance it
    EXPECT_FLOAT_EQ(hud.GetManaBar()->mFillAlpha, 1.0f);
    hud.Update(0.0f);
    EXPECT_FLOAT_EQ(hud.GetManaBar()->mFillAlpha, 1.0f);

    // While the failure stands every step sets the flare back: it stays at its first step.
    for (int i = 0; i < 3; ++i) {
        hud.Update(0.025f);
        EXPECT_NEAR(hud.GetManaBar()->mFillAlpha, 0.8333f, 1e-3f);
        EXPECT_NEAR(hud.GetFlaredManaBar()->mFillAlpha, 0.1667f, 1e-3f);
        EXPECT_FLOAT_EQ(hud.GetFlaredManaBar()->mProgress, 1.0f);
    }

    // With mana the next attempt succeeds and the flare runs out in 0.3 s.
    player->GetStats()->SetMana(10.0f);
    controller->AbiKeyPressed(1, true);
    step();
    ASSERT_EQ(controller->GetLastResult(), CAbilityPerformer::prStarted);
    float least = 1.0f;
    for (int i = 0; i < 12; ++i) {
        hud.Update(0.025f);
        least = std::min(least, hud.GetManaBar()->mFillAlpha);
    }
    EXPECT_LT(least, 0.2f);
    EXPECT_NEAR(hud.GetManaBar()->mFillAlpha, 1.0f, 1e-4f);
    EXPECT_NEAR(hud.GetFlaredManaBar()->mFillAlpha, 0.0f, 1e-4f);
}

// A hurt hero's portrait blends towards its next picture; that picture must not
// cover the health, mana and experience rings, or the rings fade out as the
// hero is hit. The order must hold whatever else came and went in the HUD's
// layers: a layer's list fills a freed place with its last drawable, so a
// window built before the HUD and rebuilt after it reorders the HUD's pictures.
TEST_F(CHudTest, TheWoundedPortraitIsDrawnBeneathTheRings)
{
    const struct
    {
        const char* what;
        int neighboursPerLayer;  // made before the HUD, destroyed after it
    } cases[] = {
        {"nothing else in the HUD's layers", 0},
        {"a window's pictures in every layer, built before the HUD and gone after it", 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CPlayer* player = MakePlayer(0);
        player->GetStats()->SetBaseAspect(aMaxHP, 120.0f);
        player->GetStats()->SetBaseAspect(aMaxMana, 100.0f);
        player->GetStats()->SetHP(120.0f);
        player->GetStats()->SetMana(100.0f);
        const std::vector<IDrawable*> neighbours = FillLayers(15, 28, c.neighboursPerLayer);
        Init(0);
        DestroyAll(neighbours);
        // One hit in: the next picture shows through at a third.
        player->GetStats()->SetHP(110.0f);
        player->SetSkillPoints(1);
        mHud.Update(0.0f);
        Quietly([] { GUI::CRoot::GetSingleton()->FrameStarted(0.0f); });
        GUI::CImageBox* portrait = mHud.GetPortrait();
        ASSERT_NE(portrait, nullptr);
        ASSERT_GT(portrait->GetBlendSprite()->GetSFSprite()->GetColor().a, 60);
        auto* background = static_cast<GUI::CImageBox*>(mRoot->FindObject("pl0-hud-bg"));
        auto* frame = static_cast<GUI::CImageBox*>(mRoot->FindObject("pl0-hud-fg"));
        ASSERT_NE(background, nullptr);
        ASSERT_NE(frame, nullptr);
        ExpectBackToFront({
            {background->GetImageSprite()},
            {portrait->GetImageSprite()},
            {portrait->GetBlendSprite()},
            {mHud.GetHealthBar()->GetFill(), mHud.GetManaBar()->GetFill(), mHud.GetFlaredManaBar()->GetFill(),
             mHud.GetXPBar()->GetFill()},
            {frame->GetImageSprite()},
            {frame->GetBlendSprite()},
            {mHud.GetSkillPointText()->GetTextDrawable()},
        });
        Quietly([] { CPhysicalManager::GetSingleton()->Clear(true); });
    }
}

namespace {

// The drawn pixels of a shipped HUD fill that its bar's wipe shows at progress
// p: the side of the edge through the anchor the design's clip plane keeps.
size_t ShownPixels(const sf::Image& image, float angle0, float angle1, sf::Vector2f anchor, float p)
{
    const double theta = (angle0 * (1.0f - p) + angle1 * p) * 3.14 / 180.0;
    const double ax = anchor.x * image.getSize().x, ay = anchor.y * image.getSize().y;
    size_t shown = 0;
    for (unsigned y = 0; y < image.getSize().y; ++y)
        for (unsigned x = 0; x < image.getSize().x; ++x)
            if (image.getPixel(x, y).a > 8 && std::sin(theta) * (x - ax) - std::cos(theta) * (y - ay) >= 0.0)
                ++shown;
    return shown;
}

}  // namespace

TEST(CHudRings, EachFillShowsNothingWhenEmptyAndAllOfItselfWhenFull)
{
    const struct
    {
        const char* file;
        float angle0, angle1;
        sf::Vector2f anchor;
    } fills[] = {
        {"data/GUI/hud/hp.png", 60, 240, {0.55f, 0.45f}},
        {"data/GUI/hud/mana.png", 60, 240, {0.55f, 0.45f}},
        {"data/GUI/hud/mana-flared.png", 60, 240, {0.55f, 0.45f}},
        {"data/GUI/hud/xp.png", 225, 85, {0.5f, 0.5f}},
    };
    for (const auto& f : fills) {
        sf::Image image;
        ASSERT_TRUE(image.loadFromFile(f.file)) << f.file;
        size_t all = 0;
        for (unsigned y = 0; y < image.getSize().y; ++y)
            for (unsigned x = 0; x < image.getSize().x; ++x)
                all += image.getPixel(x, y).a > 8;
        ASSERT_GT(all, 500u) << f.file;
        EXPECT_EQ(ShownPixels(image, f.angle0, f.angle1, f.anchor, 0.0f), 0u) << f.file;
        EXPECT_GT(ShownPixels(image, f.angle0, f.angle1, f.anchor, 1.0f), all * 99 / 100) << f.file;
        const size_t half = ShownPixels(image, f.angle0, f.angle1, f.anchor, 0.5f);
        EXPECT_GT(half, all / 4) << f.file;
        EXPECT_LT(half, all * 3 / 4) << f.file;
    }
}

TEST(CHudRings, HealthAndManaDoNotCoverEachOther)
{
    sf::Image health, mana;
    ASSERT_TRUE(health.loadFromFile("data/GUI/hud/hp.png"));
    ASSERT_TRUE(mana.loadFromFile("data/GUI/hud/mana.png"));
    ASSERT_EQ(health.getSize(), mana.getSize());
    size_t both = 0;
    for (unsigned y = 0; y < health.getSize().y; ++y)
        for (unsigned x = 0; x < health.getSize().x; ++x)
            both += health.getPixel(x, y).a > 8 && mana.getPixel(x, y).a > 8;
    EXPECT_EQ(both, 0u);
}
