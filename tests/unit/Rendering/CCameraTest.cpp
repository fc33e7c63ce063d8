// The camera over maps of several sizes: easing, clamping at the edges, the
// view area, the view answers, and an object that goes away while trailed.
#include "../Support/CameraFixture.h"

#include "Logic/CPhysical.h"
#include "Logic/CPhysicalManager.h"

#include <tuple>

namespace {

const float kPixelTolerance = 0.01f;

// Checks the camera's own position and the centre of its SFML view, because the two must agree
// after each move.
void ExpectCentre(const CCamera* camera, float x, float y)
{
    EXPECT_NEAR(camera->GetPosition().x, x, kPixelTolerance);
    EXPECT_NEAR(camera->GetPosition().y, y, kPixelTolerance);
    EXPECT_NEAR(camera->GetView().getCenter().x, x, kPixelTolerance);
    EXPECT_NEAR(camera->GetView().getCenter().y, y, kPixelTolerance);
}

class CCameraTest : public CameraFixture
{
};

TEST_F(CCameraTest, GlidesToAPointOverItsBlendTime)
{
    ExpectCentre(mCamera, 0.0f, 0.0f);
    // Positions are given in tiles of 64 pixels, so the target is 10 * 64 = 640 and 5 * 64 = 320.
    mCamera->GoTo(10.0f, 5.0f, 2.0f);
    EXPECT_EQ(mCamera->GetCameraTask(), CCamera::TASK_GO_TO);
    Step();
    ExpectCentre(mCamera, 400.0f, 300.0f);  // a twelfth of the way, raised to the lower limit
    Step(78);
    // After 79 steps the camera must still be more than a pixel short, which rules out arriving
    // early.
    EXPECT_GT(640.0f - mCamera->GetPosition().x, 1.0f);
    Step();  // the 80th step: 2 s
    ExpectCentre(mCamera, 640.0f, 320.0f);
    Step(10);
    ExpectCentre(mCamera, 640.0f, 320.0f);
    EXPECT_NEAR(mCamera->GetPositionInGame().x, 10.0f, 1e-4f);
    EXPECT_NEAR(mCamera->GetPositionInGame().y, 5.0f, 1e-4f);
}

TEST_F(CCameraTest, NoBlendTimeMovesAtTheNextStep)
{
    mCamera->GoTo(sf::Vector2f(10.0f, 5.0f), 0.0f);
    // GoTo only sets the task. Even without a blend time the centre stays at the origin until the
    // next step.
    ExpectCentre(mCamera, 0.0f, 0.0f);
    Step();
    ExpectCentre(mCamera, 640.0f, 320.0f);
    mCamera->StopCamera();
    Step(5);
    ExpectCentre(mCamera, 640.0f, 320.0f);
    EXPECT_EQ(mCamera->GetCameraTask(), CCamera::TASK_STOP);
}

// Maps smaller and larger than the 800 by 600 view, targets at every edge.
class CCameraClampTest : public CameraFixture,
                         public ::testing::WithParamInterface<std::tuple<int, int, float, float, float, float>>
{
protected:
    // The map size goes to the base fixture, so each case runs on a map of its own.
    CCameraClampTest() : CameraFixture(std::get<0>(GetParam()), std::get<1>(GetParam())) {}
};

TEST_P(CCameraClampTest, KeepsTheViewInsideTheMap)
{
    // The centre keeps half a view from every edge. A map of 20 tiles is 1280 pixels, so x runs
    // from 400 to 1280 - 400 = 880 and y from 300 to 1280 - 300 = 980. A map 10 tiles wide has 640
    // pixels, less than the view's 800, and x is fixed at 320.
    const auto& [width, height, targetX, targetY, x, y] = GetParam();
    // SetPosition applies the limits at once, without a step.
    mCamera->SetPosition(sf::Vector2f(targetX, targetY));
    ExpectCentre(mCamera, x, y);
}

// map width, height | target | centre in pixels
INSTANTIATE_TEST_SUITE_P(
    Edges, CCameraClampTest,
    ::testing::Values(std::make_tuple(20, 20, 0.0f, 0.0f, 400.0f, 300.0f),
                      std::make_tuple(20, 20, 20.0f, 20.0f, 880.0f, 980.0f),
                      std::make_tuple(20, 20, -5.0f, 30.0f, 400.0f, 980.0f),
                      std::make_tuple(20, 20, 30.0f, -5.0f, 880.0f, 300.0f),
                      std::make_tuple(20, 20, 10.0f, 10.0f, 640.0f, 640.0f),
                      std::make_tuple(100, 100, 50.0f, 50.0f, 3200.0f, 3200.0f),
                      std::make_tuple(100, 100, 100.0f, 100.0f, 6000.0f, 6100.0f),
                      std::make_tuple(100, 100, 0.0f, 100.0f, 400.0f, 6100.0f),
                      // narrower than the view: the map's middle, whatever the target
                      std::make_tuple(10, 40, 0.0f, 20.0f, 320.0f, 1280.0f),
                      std::make_tuple(10, 40, 10.0f, 20.0f, 320.0f, 1280.0f),
                      std::make_tuple(5, 5, 3.0f, 4.0f, 160.0f, 160.0f)));

TEST_F(CCameraTest, ViewAreaLetsTheMapScrollToItsEdge)
{
    // The area is given in percent of the view. A left border of 20 % is 160 of 800 pixels, so the
    // lowest centre drops from 400 to 240.
    mCamera->SetViewArea(20.0f, 0.0f, 100.0f, 100.0f);
    mCamera->SetPosition(sf::Vector2f(-10.0f, 10.0f));
    ExpectCentre(mCamera, 240.0f, 640.0f);  // the map's left edge at 20 % of the view
    mCamera->SetViewArea(0.0f, 0.0f, 100.0f, 100.0f);
    mCamera->SetPosition(sf::Vector2f(-10.0f, 10.0f));
    ExpectCentre(mCamera, 400.0f, 640.0f);
}

TEST_F(CCameraTest, WithoutAMapTheViewStaysWhereItWas)
{
    mCamera->SetPosition(sf::Vector2f(10.0f, 10.0f));
    mScene->DropResources();
    // With a map this would move the centre to 1920 on both axes at the next step.
    mCamera->GoTo(30.0f, 30.0f, 0.0f);
    Step();
    ExpectCentre(mCamera, 640.0f, 640.0f);
}

TEST_F(CCameraTest, ViewRectangleZoomAndScreenPercentages)
{
    mCamera->SetPosition(sf::Vector2f(10.0f, 10.0f));
    // Zoom 2 halves the visible part to 400 by 300 pixels. Around the centre 640, 640 it spans 440
    // to 840 across and 490 to 790 down, and dividing by 64 gives tiles.
    mCamera->SetZoom(2.0f);
    EXPECT_FLOAT_EQ(mCamera->GetZoom(), 2.0f);
    EXPECT_EQ(mCamera->GetView().getSize(), sf::Vector2f(400.0f, 300.0f));
    const Rect<float> rect = mCamera->GetViewRectInGame();
    EXPECT_FLOAT_EQ(rect.left, 440.0f / 64.0f);
    EXPECT_FLOAT_EQ(rect.top, 490.0f / 64.0f);
    EXPECT_FLOAT_EQ(rect.right, 840.0f / 64.0f);
    EXPECT_FLOAT_EQ(rect.bottom, 790.0f / 64.0f);
    EXPECT_EQ(mCamera->GetViewTopLeft(), sf::Vector2f(440.0f, 490.0f));

    // point | percentages
    const std::tuple<sf::Vector2f, float, float> points[] = {
        {sf::Vector2f(10.0f, 10.0f), 50.0f, 50.0f},
        {sf::Vector2f(0.0f, 10.0f), 0.0f, 50.0f},
        {sf::Vector2f(840.0f / 64.0f, 40.0f), 100.0f, 100.0f},
        {sf::Vector2f(540.0f / 64.0f, 565.0f / 64.0f), 25.0f, 25.0f},
    };
    for (const auto& [point, x, y] : points) {
        // Percentages count from the top left of the view: pixel 540 gives (540 - 440) / 400 = 25
        // %. Points outside are held at the border, so tile 0 gives 0 and tile 40 gives 100.
        const sf::Vector2f gui = CCamera::TileToGui(point);
        EXPECT_NEAR(gui.x, x, 1e-3f) << point.x;
        EXPECT_NEAR(gui.y, y, 1e-3f) << point.y;
    }
}

TEST_F(CCameraTest, MovesOnlyWhileRunningOrFrozen)
{
    // variant | stepped
    const std::pair<EPauseVariant, bool> variants[] = {
        {EPV_PAUSED, false}, {EPV_CONSOLE, false}, {EPV_FROZEN, true}, {EPV_PAUSE_MENU, false}, {EPV_LOADING, false}};
    for (const auto& [variant, stepped] : variants)
        EXPECT_EQ(mCamera->FramesDuringPause(variant), stepped) << variant;
}

TEST_F(CCameraTest, TrailsAnObjectAndSurvivesItsDeletion)
{
    // Trailing null is accepted and leaves the camera stopped.
    mCamera->TrailPhysical(nullptr, 0.0f);
    EXPECT_EQ(mCamera->GetCameraTask(), CCamera::TASK_STOP);

    CPhysical* orc = Spawn(PHYSICAL_MONSTER, 12.0f, 14.0f);
    mCamera->TrailPhysical(orc, 0.0f);
    EXPECT_EQ(mCamera->GetCameraTask(), CCamera::TASK_TRAIL_PHYSICAL);
    Step();
    ExpectCentre(mCamera, 768.0f, 896.0f);
    // The position is read anew at each step, and with no blend time the camera is there after
    // one: 15 * 64 = 960.
    orc->SetPosition(sf::Vector2f(15.0f, 15.0f));
    Step();
    ExpectCentre(mCamera, 960.0f, 960.0f);

    // Deleted the way a game deletes: flagged, then gone in the manager's step.
    orc->MarkForDelete();
    mManager->FrameStarted(0.025f);
    ASSERT_TRUE(mManager->GetPhysicals().empty());
    // The camera must have let go of the object by now, or the steps below would read freed
    // memory.
    EXPECT_EQ(mCamera->GetTrailedPhysical(), nullptr);
    Step(3);
    ExpectCentre(mCamera, 960.0f, 960.0f);

    // Deleted at once, in the middle of a blend.
    CPhysical* bat = Spawn(PHYSICAL_MONSTER, 30.0f, 30.0f);
    // A blend of 1 s takes 40 steps, so after 10 the camera is still on its way.
    mCamera->TrailPhysical(bat, 1.0f);
    Step(10);
    const sf::Vector2f midway = mCamera->GetPosition();
    mManager->DestroyPhysical(bat);
    // 50 steps are more than the blend had left. Had it gone on, the centre would have moved away
    // from the midway point.
    Step(50);
    ExpectCentre(mCamera, midway.x, midway.y);
}

TEST_F(CCameraTest, TrailingPlayersWithoutPlayersStaysPut)
{
    mCamera->SetPosition(sf::Vector2f(10.0f, 10.0f));
    // No step follows, so this shows that the call by itself neither moves the centre nor falls
    // back to the stopped task when there is nobody to trail.
    mCamera->TrailPlayers(0.0f);
    EXPECT_EQ(mCamera->GetCameraTask(), CCamera::TASK_TRAIL_PLAYERS);
    ExpectCentre(mCamera, 640.0f, 640.0f);
}

}  // namespace
