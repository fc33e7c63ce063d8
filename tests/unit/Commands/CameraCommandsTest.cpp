// The camera commands: their usage lines, the blend times they give, and
// identifiers that name no object.
#include "../Support/CameraFixture.h"
#include "CommandTestSupport.h"

#include "../Support/StderrCapture.h"
#include "Commands/CameraCommands.h"
#include "Console/CConsole.h"
#include "GUI/Localization/CLocalizator.h"

namespace {

// Runs camera commands against the fixture's camera. The console and the localizer are created
// quietly during setup, because their first use inside a test could otherwise add lines to the
// captured output.
class CameraCommandsTest : public CameraFixture
{
protected:
    void SetUp() override
    {
        CameraFixture::SetUp();
        Quietly([&] {
            CConsole::GetSingleton();
            CLocalizator::GetSingleton();
        });
    }
    // Returns what the line printed; tests that look only at the camera ignore the result, and the
    // capture still keeps the output out of the way.
    std::vector<std::string> Run(const std::wstring& line)
    {
        return ConsoleLines([&] { CCommands::GetSingleton()->ParseCommand(line); });
    }
};

// Pins the order and the end of the table: after five commands comes a row with a null name.
TEST_F(CameraCommandsTest, TableRowsInOrder)
{
    const wchar_t* names[] = {L"trail-physical", L"trail-stop", L"set-camera-position", L"trail-players",
                              L"camera-sway-to"};
    for (size_t row = 0; row < 5; ++row)
        EXPECT_STREQ(CameraCommands[row].mName, names[row]);
    EXPECT_EQ(CameraCommands[5].mName, nullptr);
}

TEST_F(CameraCommandsTest, UsageLines)
{
    // line | usage
    const std::pair<const wchar_t*, const char*> cases[] = {
        {L"trail-physical", "usage: trail-physical name [sway [t]]"},
        {L"trail-physical orc glide", "usage: trail-physical name [sway [t]]"},
        {L"set-camera-position 3", "usage: set-camera-position <x> <y>"},
        {L"camera-sway-to", "usage: camera-sway-to <x> <y> [time]"},
    };
    // Only the last printed line is compared, so a command may say more before its usage. The
    // camera must still be stopped after each bad line.
    for (const auto& [line, usage] : cases) {
        const std::vector<std::string> lines = Run(line);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), usage);
        EXPECT_EQ(mCamera->GetCameraTask(), CCamera::TASK_STOP);
    }
}

TEST_F(CameraCommandsTest, PositionAndSwayEndInTheSameState)
{
    // One map unit is 64 camera units, so 10 and 5 become 640 and 320.
    Run(L"set-camera-position 10 5");
    EXPECT_EQ(mCamera->GetCameraTask(), CCamera::TASK_GO_TO);
    Step();
    const sf::Vector2f placed = mCamera->GetPosition();
    EXPECT_EQ(placed, sf::Vector2f(640.0f, 320.0f));
    Reset();
    Run(L"camera-sway-to 10 5 0");
    Step();
    EXPECT_EQ(mCamera->GetPosition(), placed);

    // Without a time the sway does not blend either; with one it does.
    Reset();
    Run(L"camera-sway-to 10 5");
    Step();
    EXPECT_EQ(mCamera->GetPosition(), placed);
    Reset();
    // The target is 20 times 64, or 1280. After 40 steps the two-second blend is still short of it
    // by more than 1, and after 80 it has arrived, within rounding.
    Run(L"camera-sway-to 20 20 2");
    Step(40);
    EXPECT_LT(mCamera->GetPosition().x, 1280.0f - 1.0f);
    Step(40);
    EXPECT_NEAR(mCamera->GetPosition().x, 1280.0f, 0.01f);
}

TEST_F(CameraCommandsTest, TrailPhysicalBlendTimes)
{
    CPhysical* orc = mManager->CreatePhysical(L"orc");
    orc->SetPosition(sf::Vector2f(20.0f, 20.0f), true);

    // line | a blend: not there after one step
    const std::pair<const wchar_t*, bool> cases[] = {
        {L"trail-physical orc", false}, {L"trail-physical orc sway", false}, {L"trail-physical orc sway 2", true}};
    // A sway without a time jumps like no sway at all; only the row with 2 seconds is still away
    // from 1280, 1280 after one step.
    for (const auto& [line, blends] : cases) {
        Reset();
        Run(line);
        EXPECT_EQ(mCamera->GetCameraTask(), CCamera::TASK_TRAIL_PHYSICAL) << line;
        EXPECT_EQ(mCamera->GetTrailedPhysical(), orc);
        Step();
        EXPECT_EQ(mCamera->GetPosition() != sf::Vector2f(1280.0f, 1280.0f), blends) << line;
    }
}

TEST_F(CameraCommandsTest, UnknownObjectLeavesTheCameraAsItWas)
{
    // Gives the camera a task of its own first, so that the unknown name has something to disturb.
    // The task must still be the move, not a trail or a stop.
    Run(L"camera-sway-to 10 5 3");
    Run(L"trail-physical nobody sway 1");
    EXPECT_EQ(mCamera->GetCameraTask(), CCamera::TASK_GO_TO);
    Run(L"trail-players");
    EXPECT_EQ(mCamera->GetCameraTask(), CCamera::TASK_TRAIL_PLAYERS);
    Run(L"trail-stop");
    EXPECT_EQ(mCamera->GetCameraTask(), CCamera::TASK_STOP);
}

}  // namespace
