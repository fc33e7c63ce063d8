// The boss HUD and the compass follow the boss manager: the bar shows while
// there is a boss, named by its id's key (by its genre's when the locale has
// none) and filled within 0..1, and hides once the boss is deleted; the
// compass points at the boss, then at the map's exit again, slides down under
// player 0 and hides on a map without an exit.
#include "GUI/CBossHud.h"

#include "../Support/ScratchDir.h"
#include "../Support/StderrCapture.h"
#include "GUI/CAbiSlotsBar.h"
#include "GUI/CCompass.h"
#include "GUI/CHud.h"
#include "GUI/CImageBox.h"
#include "GUI/CProgressBar.h"
#include "GUI/CTextArea.h"
#include "GUI/CWindow.h"
#include "GUI/Localization/CLocalizator.h"
#include "Logic/Boss/CBossManager.h"
#include "Logic/CEnemy.h"
#include "Logic/CLogic.h"
#include "Logic/CPhysicalManager.h"
#include "Logic/CPlayer.h"
#include "Logic/CPlayerManager.h"
#include "Logic/Factory/CPhysicalTemplate.h"
#include "Map/CMapManager.h"
#include "Rendering/CCamera.h"
#include "ResourceManager/CResourceManager.h"
#include "SceneManager/CQuadTreeSceneManager.h"
#include "Utils/Directions.h"
#include "WorldWidgetTest.h"

#include <cmath>

namespace {

// Runs the boss HUD and the compass against the real boss, physical, player and map singletons. A
// test first changes the world, by starting a fight, placing a hero or deleting a boss, then calls
// Update by hand with a 0.025 step, and only then reads the widgets. Pixel places also need a
// Layout between Update and the check. Because the singletons outlive a test, the fixture clears
// the fight and unregisters the players again at the end.
class CBossHudTest : public WorldWidgetTest
{
protected:
    // The base SetUp has to come first, since the Init calls build widgets and need the GUI root
    // it provides. The traces are cleared last, so a test starts without a boss left by an earlier
    // one.
    void SetUp() override
    {
        WorldWidgetTest::SetUp();
        Quietly([&] {
            mHud.Init();
            mCompass.Init();
        });
        CBossManager::GetSingleton()->ClearTraces();
    }

    void TearDown() override
    {
        CBossManager::GetSingleton()->ClearTraces();
        // Hero() registers number 0 alone and many tests register nobody, so a number without a
        // player is skipped. This runs before the base TearDown, while the rest of the fixture
        // still stands.
        for (int n : {0, 1})
            if (CPlayerManager::GetSingleton()->GetPlayerByNumber(n))
                CPlayerManager::GetSingleton()->UnregisterPlayer(n);
        Quietly([] { Map::CMapManager::GetSingleton()->SetCurrentMapAsVisited(); });
        WorldWidgetTest::TearDown();
    }

    // Makes an enemy by id, places it in map units and opens a boss fight with it. The fight
    // starts last, when position and health are already set. The physical manager keeps hold of
    // the enemy, so a test that wants it gone goes through DestroyPhysical and must not delete the
    // pointer.
    CEnemy* Boss(const std::wstring& id, sf::Vector2f at)
    {
        CEnemy* boss = CPhysicalManager::GetSingleton()->CreateEnemy(id);
        boss->SetPosition(at, true);
        // A maximum of 100 lets the tests read hit points as percent: 50 points should fill half
        // of the bar.
        boss->GetStats()->SetBaseAspect(aMaxHP, 100.0f);
        CBossManager::GetSingleton()->StartBossFight(boss);
        return boss;
    }

    // Makes the player and registers it as number 0, the one the compass measures from and slides
    // away under. The position is in map units of 64 pixels, as for Boss().
    CPlayer* Hero(sf::Vector2f at)
    {
        CPlayer* hero = nullptr;
        Quietly([&] {
            hero = CPhysicalManager::GetSingleton()->CreatePlayer(L"player0");
            CPlayerManager::GetSingleton()->RegisterPlayer(hero, 0);
        });
        hero->SetPosition(at, true);
        return hero;
    }

    // Both are built anew for each test, but they get their widgets in SetUp, so nothing may call
    // GetWindow on them before that.
    GUI::CBossHud mHud;
    GUI::CCompass mCompass;
};

}  // namespace

TEST_F(CBossHudTest, TheBarSpansTheScreenWhileThereIsABossAndHidesWhenItIsDeleted)
{
    mHud.Update(0.025f);
    EXPECT_FALSE(mHud.GetWindow()->GetVisible());
    CEnemy* boss = Boss(L"golem", {3.0f, 3.0f});
    mHud.Update(0.025f);
    Layout();
    ASSERT_TRUE(mHud.GetWindow()->GetVisible());
    // On the 800 x 600 screen the bar leaves 10 pixels at either side, 10 + 780 + 10 = 800. Its
    // lower edge is at 475 + 25 = 500, which is 10 pixels above the compass at its highest place,
    // 510.
    EXPECT_EQ(mHud.GetWindow()->GetGlobalPosition(), sf::Vector2f(10.0f, 475.0f));
    EXPECT_EQ(mHud.GetWindow()->GetGlobalSize(), sf::Vector2f(780.0f, 25.0f));
    // Nobody ends the fight here: the enemy is simply destroyed. The next Update has to find no
    // boss at all, since reading the old pointer would touch a deleted object.
    Quietly([&] { CPhysicalManager::GetSingleton()->DestroyPhysical(boss); });
    mHud.Update(0.025f);
    EXPECT_FALSE(mHud.GetWindow()->GetVisible());
    // Showing the screen "hud" brings it back only with a boss.
    mHud.Show();
    EXPECT_FALSE(mHud.GetWindow()->GetVisible());
}

TEST_F(CBossHudTest, TheFillStaysWithinZeroAndOne)
{
    CEnemy* boss = Boss(L"golem", {3.0f, 3.0f});
    // With a maximum of 100 the plain quotients are 0.5, 2.5 and -0.2; the last two must come out
    // as 1 and 0. The test reads the bar's progress, so it does not matter which class does the
    // limiting.
    const struct
    {
        float hp, shown;
    } cases[] = {{50.0f, 0.5f}, {250.0f, 1.0f}, {-20.0f, 0.0f}};
    for (const auto& c : cases) {
        Quietly([&] { boss->GetStats()->SetHP(c.hp); });
        // Below zero it dies and the fight ends; made the boss again it still shows.
        CBossManager::GetSingleton()->StartBossFight(boss);
        mHud.Update(0.025f);
        EXPECT_FLOAT_EQ(mHud.GetBar()->mProgress, c.shown) << c.hp;
    }
}

TEST_F(CBossHudTest, TheNameIsTheIdsKeyOrElseTheGenresAndANewBossRenamesTheBar)
{
    ScratchDir dir;
    // The keys are PHYSICAL_ followed by the id or genre in capitals, hyphens kept:
    // "stone-golem-2" is looked up as PHYSICAL_STONE-GOLEM-2. A real file is written because the
    // localizator loads from a path.
    const std::string locale = dir.Write(
        "bosses.xml", "<root type=\"locale\" name=\"English\" code=\"en\">"
                      "<entry><key>PHYSICAL_STONE-GOLEM-2</key><value>Stone golem</value></entry>"
                      "<entry><key>PHYSICAL_BROOD-MOTHER</key><value>Brood mother</value></entry></root>");
    Quietly([&] { CLocalizator::GetSingleton()->Load(locale); });
    Boss(L"stone-golem-2", {3.0f, 3.0f});
    mHud.Update(0.025f);
    EXPECT_EQ(mHud.GetNameText()->GetText(), L"Stone golem");
    // The second fight starts while the first boss is still alive, so the bar has to switch to the
    // newer one. The locale has no entry for the id "boss", which leaves the genre to supply the
    // name.
    CEnemy* generated = Boss(L"boss", {4.0f, 3.0f});
    // The genre is set after the fight began, so the name must be worked out in Update and not at
    // the start of the fight.
    generated->SetGenre(L"brood-mother");
    mHud.Update(0.025f);
    EXPECT_TRUE(mHud.GetWindow()->GetVisible());
    EXPECT_EQ(mHud.GetNameText()->GetText(), L"Brood mother");
    // The boss stays the same and only its genre goes. A name remembered per boss would still read
    // "Brood mother" here; with neither key found the bar falls back to question marks.
    generated->SetGenre(L"");
    mHud.Update(0.025f);
    EXPECT_EQ(mHud.GetNameText()->GetText(), L"???");
    // The localizator is a singleton, so these entries would otherwise still be loaded for the
    // tests that follow.
    CLocalizator::GetSingleton()->Unload();
}

TEST_F(CBossHudTest, ACommonMonsterMadeABossIsCalledWhatTheBestiaryCallsItsKind)
{
    ScratchDir dir;
    const std::string locale =
        dir.Write("monsters.xml", "<root type=\"locale\" name=\"English\" code=\"en\">"
                                  "<entry><key>BESTIARY_SPIDER</key><value>Spider</value></entry></root>");
    const std::string spider = "data/physicals/monsters/spider.xml";
    System::Resource::CResourceManager* cache = System::Resource::CResourceManager::GetSingleton();
    CPhysicalTemplate* kind = nullptr;
    CEnemy* boss = nullptr;
    Quietly([&] {
        CLocalizator::GetSingleton()->Load(locale);
        // The monster comes from its own template file, which is why Boss() is not used. A
        // template that fails to load leaves both pointers null, and the assertion after the block
        // stops the test before anything is dereferenced.
        kind = cache->LoadPhysicalTemplate(spider, 0) ? cache->GetPhysicalTemplate(spider) : nullptr;
        // The id "spider7" and the genre "spider" both lack a PHYSICAL_ entry in this locale, so
        // the lookup has to go on to BESTIARY_SPIDER.
        if (kind)
            boss = dynamic_cast<CEnemy*>(kind->Create(L"spider7"));
    });
    ASSERT_NE(boss, nullptr);
    ASSERT_EQ(boss->GetGenre(), L"spider");  // a genre without a boss name
    boss->GetStats()->SetBaseAspect(aMaxHP, 100.0f);
    CBossManager::GetSingleton()->StartBossFight(boss);
    mHud.Update(0.025f);
    EXPECT_EQ(mHud.GetNameText()->GetText(), L"Spider");
    CLocalizator::GetSingleton()->Unload();
}

TEST_F(CBossHudTest, TheCompassPointsAtTheBossThenAtTheExitAgain)
{
    // A failed load shows up as a message on stderr, so the captured text is searched for it.
    // Without the map there is no exit, and the later checks would fail for the wrong reason.
    ASSERT_TRUE(StderrOf([] { Map::CMapManager::GetSingleton()->SetMap("data/maps/dungeon.xml", false, ""); })
                    .find("Cannot load map") == std::string::npos);
    Hero({1.5f, 2.5f});
    CEnemy* boss = Boss(L"golem", {6.5f, 2.5f});
    mCompass.Update(0.025f);
    // Hero and boss share the row 2.5, the boss 5 units to the right. Only the direction counts,
    // so the unit vector (1, 0) gives the same angle as (5, 0).
    EXPECT_EQ(mCompass.GetAngle(), static_cast<float>(RotationFromVector({1.0f, 0.0f})));
    Quietly([&] { CPhysicalManager::GetSingleton()->DestroyPhysical(boss); });
    mCompass.Update(0.025f);
    // The dungeon's exit is its way down to the random levels, not the way back
    // to the town: a hero lost in the dungeon looks for the way on.
    EXPECT_EQ(mCompass.GetExitPos(), sf::Vector2f(544.0f, 912.0f));
    // The exit in map units is 544 / 64 = 8.5 and 912 / 64 = 14.25. Less the hero's (1.5, 2.5)
    // that leaves (7, 11.75).
    EXPECT_EQ(mCompass.GetAngle(), static_cast<float>(RotationFromVector({7.0f, 11.75f})));
    // The angle is a whole number, which is also why the float comparisons above can be exact.
    EXPECT_EQ(mCompass.GetAngle(), std::floor(mCompass.GetAngle()));
    mCompass.Show();
    EXPECT_TRUE(mCompass.GetWindow()->GetVisible());
}

// The arrow lies over the dial whatever else came and went in their layers
// (a layer fills a freed place with its last drawable).
TEST_F(CBossHudTest, TheCompassArrowIsDrawnOverItsDial)
{
    // Zero neighbours is the plain case. With eight, the freed places are refilled from the end of
    // the layer, which could swap dial and arrow if their order rested on the order of creation.
    for (int neighbours : {0, 8}) {
        SCOPED_TRACE(neighbours);
        const std::vector<IDrawable*> made = FillLayers(20, 28, neighbours);
        // A compass of its own is needed: the fixture's was already built in SetUp, before the
        // neighbours, and would not lie behind them in the layers.
        GUI::CCompass compass;
        Quietly([&] { compass.Init(); });
        // The neighbours must go after Init, so that the places they free are refilled while the
        // dial and the arrow are already there.
        DestroyAll(made);
        ASSERT_EQ(compass.GetWindow()->GetChilds().size(), 2u);
        auto* dial = static_cast<GUI::CImageBox*>(compass.GetWindow()->GetChilds()[0]);
        ASSERT_EQ(dial->GetName(), "compass-bg");
        ExpectBackToFront({{dial->GetImageSprite()}, {compass.GetArrow()->GetImageSprite()}});
        // Takes this round's window out of the GUI, so the next round does not draw beside an old
        // dial and arrow.
        compass.GetWindow()->Remove();
    }
}

TEST_F(CBossHudTest, WithoutAnExitTheCompassHidesAndAResetOneStaysUntilTheNextShow)
{
    mCompass.Show();
    EXPECT_FALSE(mCompass.GetWindow()->GetVisible());
    // Forced visible by hand, so the next Update has something it could hide. Update leaves the
    // window alone after ClearExit; the following Show is what looks for an exit again and hides
    // it.
    mCompass.GetWindow()->SetVisible(true, true);
    mCompass.ClearExit();
    mCompass.Update(0.025f);
    EXPECT_TRUE(mCompass.GetWindow()->GetVisible());
    mCompass.Show();
    EXPECT_FALSE(mCompass.GetWindow()->GetVisible());
}

TEST_F(CBossHudTest, TheCompassSlidesDownUnderPlayerZero)
{
    const sf::Vector2f camera = CCamera::GetSingleton()->GetPosition();
    // The point 40 px above the bottom centre of an 800 x 600 screen, in map units.
    const sf::Vector2f under(camera.x / 64.0f, (camera.y + 300.0f - 40.0f) / 64.0f);
    CPlayer* hero = Hero(under);
    mCompass.Update(0.025f);
    Layout();
    // A top edge at 600 puts the window wholly below the screen: the full slide is 90 pixels, from
    // 510 to 600.
    EXPECT_FLOAT_EQ(mCompass.GetWindow()->GetGlobalPosition().y, 600.0f);
    hero->SetPosition(under + sf::Vector2f(0.0f, 0.85f), true);
    mCompass.Update(0.025f);
    Layout();
    // The hero is now 0.85 * 64 = 54.4 pixels lower, and the compass has come part of the way
    // back: 0.555 of the 90 pixels puts its top at 559.95.
    EXPECT_NEAR(mCompass.GetWindow()->GetGlobalPosition().y, 510.0f + 90.0f * 0.555f, 0.01f);
    hero->SetPosition(under + sf::Vector2f(3.0f, 0.0f), true);
    mCompass.Update(0.025f);
    Layout();
    // Three units, or 192 pixels, to the side is far enough for no slide at all, so the compass is
    // back at its resting place.
    EXPECT_EQ(mCompass.GetWindow()->GetGlobalPosition(), sf::Vector2f(360.0f, 510.0f));
}

// What lies along the bottom edge and in the corners: no widget covers another.
TEST_F(CBossHudTest, TheBossBarTheAbilityBarsTheCompassThePortraitsAndTheFrameRateLeaveEachOtherClear)
{
    GUI::CAbiSlotsBar bars[2];
    GUI::CHud portraits[2];
    Quietly([&] {
        for (unsigned n : {0u, 1u}) {
            bars[n].Init(n);
            portraits[n].Init(n);
        }
    });
    Boss(L"golem", {3.0f, 3.0f});
    // A hero away from the bottom centre: the compass at its highest.
    const sf::Vector2f camera = CCamera::GetSingleton()->GetPosition();
    Hero(sf::Vector2f(camera.x / 64.0f + 3.0f, camera.y / 64.0f));
    // The second size shows that the places follow the screen. After SetScreen each widget gets
    // its own update, and Layout comes last, because the global rectangles are read from its
    // result.
    for (auto screen : {std::make_pair(800, 600), std::make_pair(1024, 768)}) {
        SetScreen(screen.first, screen.second);
        mHud.Update(0.025f);
        mCompass.Update(0.025f);
        for (GUI::CAbiSlotsBar& bar : bars)
            bar.UpdatePosition();
        Layout();
        const struct
        {
            const char* name;
            const GUI::CGUIObject* widget;
        } widgets[] = {
            {"boss bar", mHud.GetWindow()},          {"compass", mCompass.GetWindow()},
            {"ability bar 0", bars[0].GetBar()},     {"ability bar 1", bars[1].GetBar()},
            {"portrait 0", portraits[0].GetWindow()}, {"portrait 1", portraits[1].GetWindow()},
            {"frame rate", mRoot->FindObject("fpstext")},
        };
        // Starting b after a compares each pair once and no widget with itself, 21 pairs for the
        // seven widgets.
        for (size_t a = 0; a < std::size(widgets); ++a)
            for (size_t b = a + 1; b < std::size(widgets); ++b) {
                const sf::FloatRect one(widgets[a].widget->GetGlobalPosition(), widgets[a].widget->GetGlobalSize());
                const sf::FloatRect two(widgets[b].widget->GetGlobalPosition(), widgets[b].widget->GetGlobalSize());
                // SFML does not count rectangles that merely share an edge as intersecting, so
                // widgets may touch.
                EXPECT_FALSE(one.intersects(two))
                    << widgets[a].name << " and " << widgets[b].name << " at " << screen.first << " x " << screen.second;
            }
    }
}
