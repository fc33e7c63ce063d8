// A player's HUD: the empty window before the player exists, one window after
// repeated Inits, rings that stay in 0..1 with a maximum of 0, and the mana
// flare while the controller's last attempt lacks mana.
#include "GUI/CHud.h"

#include "../Support/StderrCapture.h"
#include "GUI/CProgressBar.h"
#include "GUI/CWindow.h"
#include "Input/CPlayerController.h"
#include "Logic/Abilities/CAbilityPerformer.h"
#include "Logic/CLogic.h"
#include "Logic/CPhysicalManager.h"
#include "Logic/CPlayer.h"
#include "Logic/CPlayerManager.h"
#include "Logic/Loots/CItem.h"
#include "Map/CMapManager.h"
#include "SceneManager/CQuadTreeSceneManager.h"
#include "WidgetTestSupport.h"
#include "../Support/ScratchDir.h"

#include <algorithm>

namespace {

class CHudTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        Quietly([&] {
            CLogic::GetSingleton();
            CPhysicalManager::GetSingleton()->Clear(true);
            Map::CMapManager::GetSingleton()->GetSceneManager()->Initialize(sf::Vector2i(32, 16));
        });
    }

    void TearDown() override
    {
        CPhysicalManager::GetSingleton()->Clear(true);
        WidgetTest::TearDown();
    }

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
