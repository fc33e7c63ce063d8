// The cutscene player: actions start in the first step whose clock passes
// their time, subtitles end unless replaced, the last action's end ends the
// cutscene, camera moves reach their view, Escape skips (and only skips), a
// file of another type stops what plays, and the cutscene's freeze hold follows.
#include "../../Support/Display.h"
#include "GUI/Cutscene/CCutscenePlayer.h"

#include "../../Support/FreezeHolds.h"
#include "../../Support/PauseVariants.h"
#include "../../Support/ScratchDir.h"
#include "../../Support/StderrCapture.h"
#include "../WidgetTestSupport.h"
#include "CGame.h"
#include "GUI/CTextArea.h"
#include "GUI/Localization/CLocalizator.h"
#include "Logic/CLogic.h"
#include "Utils/KeyCodes.h"

using namespace GUI;

namespace {

const char* const kCutscenePicture = "data/GUI/bg-mainmenu.jpg";
const char* const kCutsceneOtherPicture = "data/GUI/bg-options.jpg";

class CCutscenePlayerTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        ReleaseEveryHold();
        // The player's picture and captions are drawn as it is made.
        QM_NEEDS_DISPLAY();
    }

    static CCutscenePlayer* Player() { return CCutscenePlayer::GetSingleton(); }

    // Plays a cutscene file of these actions.
    void Play(const std::string& actions, const std::string& type = "cutscene")
    {
        const std::string path = mFiles.Write("cutscene.xml", "<root type=\"" + type + "\">" + actions + "</root>");
        Quietly([&] { Player()->PlayCutscene(path); });
    }

    // Steps of a quarter second: the clock then sums exactly.
    static void StepTo(float clock)
    {
        while (Player()->IsPlaying() && Player()->GetClock() < clock)
            Player()->FrameStarted(0.25f);
    }

    static std::wstring Subtitle() { return Player()->GetTextArea()->GetText(); }
    static bool Frozen() { return CGame::GetSingleton()->IsFrozen(); }

    static SKeyEvent Key(int code)
    {
        SKeyEvent key;
        key.Code = code;
        return key;
    }

    ScratchDir mFiles;
};

}  // namespace

TEST_F(CCutscenePlayerTest, ActionsAtTimeZeroOrBeforeStartInTheFirstStep)
{
    Play(std::string("<setImage time=\"0\" path=\"") + kCutscenePicture +
         "\"/><showText time=\"-1\" duration=\"5\" content=\"hello\"/>");
    ASSERT_TRUE(Player()->IsPlaying());
    EXPECT_TRUE(Frozen());
    EXPECT_TRUE(Player()->GetImageBox()->GetVisible());
    EXPECT_EQ(Player()->GetPendingCount(), 2u);
    EXPECT_TRUE(Player()->GetImageBox()->GetImages().empty());
    Player()->FrameStarted(0.025f);
    EXPECT_EQ(Player()->GetImageBox()->GetImages(), std::vector<std::string>{kCutscenePicture});
    EXPECT_EQ(Subtitle(), L"hello");
    EXPECT_EQ(Player()->GetPendingCount(), 0u);
    // The picture ended as it started; the text runs on.
    EXPECT_EQ(Player()->GetRunningCount(), 1u);
}

// A text with time 1 and duration 2 is cleared by the first step past 3, unless
// a text of other content replaced it; one of the same content is cleared with it.
TEST_F(CCutscenePlayerTest, ASubtitleEndsUnlessAnotherReplacedIt)
{
    const struct
    {
        const char* second;
        const wchar_t* after;
    } cases[] = {{"", L""}, {"<showText time=\"2\" duration=\"5\" content=\"b\"/>", L"b"},
                 {"<showText time=\"2\" duration=\"5\" content=\"a\"/>", L""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.second);
        Play(std::string("<showText time=\"1\" duration=\"2\" content=\"a\"/>") + c.second);
        StepTo(1.0f);
        EXPECT_EQ(Subtitle(), L"");
        StepTo(1.25f);
        EXPECT_EQ(Subtitle(), L"a");
        StepTo(3.0f);
        EXPECT_NE(Subtitle(), L"");
        StepTo(3.25f);
        EXPECT_EQ(Subtitle(), c.after);
    }
}

TEST_F(CCutscenePlayerTest, TheLastActionsEndEndsTheCutscene)
{
    Play(std::string("<setImage time=\"5\" path=\"") + kCutscenePicture + "\"/>");
    StepTo(5.0f);
    EXPECT_TRUE(Player()->IsPlaying());
    Player()->FrameStarted(0.25f);
    EXPECT_FALSE(Player()->IsPlaying());
    EXPECT_FALSE(Frozen());
    EXPECT_FALSE(Player()->GetImageBox()->GetVisible());
    EXPECT_EQ(Player()->GetClock(), 0.0f);

    // A later text keeps the picture on the screen.
    Play(std::string("<setImage time=\"5\" path=\"") + kCutscenePicture +
         "\"/><showText time=\"5\" duration=\"2\" content=\"x\"/>");
    StepTo(5.25f);
    EXPECT_TRUE(Player()->IsPlaying());
    EXPECT_EQ(Player()->GetImageBox()->GetImages(), std::vector<std::string>{kCutscenePicture});
    StepTo(7.25f);
    EXPECT_FALSE(Player()->IsPlaying());
}

// Half the picture's side, at its lower right corner; the view stays for the next cutscene.
TEST_F(CCutscenePlayerTest, ACameraMoveArrivesAtItsView)
{
    Play("<setCamera time=\"0\" duration=\"2\" size=\"50\" positionx=\"100\" positiony=\"100\"/>");
    StepTo(1.0f);
    CImageBox* box = Player()->GetImageBox();
    EXPECT_GT(box->mZoom, 0.5f);
    EXPECT_LT(box->mZoom, 1.0f);
    StepTo(10.0f);
    EXPECT_FALSE(Player()->IsPlaying());
    EXPECT_NEAR(box->mZoom, 0.5f, 1e-5f);
    EXPECT_NEAR(box->mCropX, 1.0f, 1e-5f);
    EXPECT_NEAR(box->mCropY, 1.0f, 1e-5f);
    // Duration 0 jumps in the step it starts.
    Play("<setCamera time=\"0\" size=\"100\"/>");
    Player()->FrameStarted(0.025f);
    EXPECT_NEAR(box->mZoom, 1.0f, 1e-5f);
    EXPECT_NEAR(box->mCropX, 0.0f, 1e-5f);
}

TEST_F(CCutscenePlayerTest, AnEmptyOrUnreadablePictureShowsNone)
{
    for (const std::string& path : {std::string(), std::string("data/GUI/no-such-picture.png")}) {
        Play(std::string("<setImage time=\"0\" path=\"") + kCutscenePicture + "\"/><setImage time=\"1\" path=\"" + path +
             "\"/><showText time=\"0\" duration=\"3\" content=\"x\"/>");
        StepTo(0.25f);
        Layout();
        EXPECT_EQ(Shown(Player()->GetImageBox()->GetImageSprite()), Image(kCutscenePicture));
        Quietly([] { StepTo(1.25f); });
        Layout();
        EXPECT_TRUE(Player()->GetImageBox()->GetImages().empty());
        EXPECT_EQ(Shown(Player()->GetImageBox()->GetImageSprite()), nullptr);
    }
}

TEST_F(CCutscenePlayerTest, PathsAndTextsPassThroughTheLocale)
{
    const std::string locale = mFiles.Write(
        "locale.xml", std::string("<root type=\"locale\" name=\"T\" code=\"t\"><entry><key>CS_PIC</key><value>") +
                          kCutsceneOtherPicture + "</value></entry><entry><key>CS_LINE</key><value>The elder</value></entry></root>");
    Quietly([&] { CLocalizator::GetSingleton()->Load(locale); });
    Play("<setImage time=\"0\" path=\"$CS_PIC\"/><showText time=\"0\" duration=\"1\" content=\"$CS_LINE\"/>");
    StepTo(0.25f);
    EXPECT_EQ(Player()->GetImageBox()->GetImages(), std::vector<std::string>{kCutsceneOtherPicture});
    EXPECT_EQ(Subtitle(), L"The elder");
}

// Elements of other names are ignored; a cutscene with no action plays one step.
TEST_F(CCutscenePlayerTest, ACutsceneWithoutActionsPlaysForOneStep)
{
    Play("<wait time=\"3\"/>");
    EXPECT_TRUE(Player()->IsPlaying());
    Player()->FrameStarted(0.025f);
    EXPECT_FALSE(Player()->IsPlaying());
    EXPECT_FALSE(Frozen());
}

TEST_F(CCutscenePlayerTest, AFileOfAnotherTypeStopsThePlayingOneAndShowsNothing)
{
    Play("<showText time=\"0\" duration=\"9\" content=\"x\"/>");
    StepTo(0.25f);
    Play("<showText time=\"0\" duration=\"9\" content=\"y\"/>", "dialog");
    EXPECT_FALSE(Player()->IsPlaying());
    EXPECT_FALSE(Frozen());
    EXPECT_FALSE(Player()->GetImageBox()->GetVisible());
    EXPECT_EQ(Subtitle(), L"");
    EXPECT_EQ(Player()->GetPendingCount() + Player()->GetRunningCount(), 0u);
    // A missing file as well, reported by the reader.
    Play("<showText time=\"0\" duration=\"9\" content=\"x\"/>");
    const std::string missing = mFiles / "no-such-cutscene.xml";
    const std::string err = StderrOf([&] { Player()->PlayCutscene(missing); });
    EXPECT_NE(err.find("ERROR while reading file " + missing + ": cannot open file " + missing + "\n"),
              std::string::npos)
        << err;
    EXPECT_FALSE(Player()->IsPlaying());
}

// Stopping, also when nothing plays, leaves a freeze that another owner took.
TEST_F(CCutscenePlayerTest, StoppingGivesBackTheCutscenesHoldOnly)
{
    CGame* game = CGame::GetSingleton();
    game->TakeHold(FH_COMMAND);
    Player()->StopCutscene();
    EXPECT_TRUE(Frozen());
    Play("<showText time=\"0\" duration=\"9\" content=\"x\"/>");
    EXPECT_TRUE(game->HasHold(FH_CUTSCENE));
    Player()->StopCutscene();
    EXPECT_FALSE(game->HasHold(FH_CUTSCENE));
    EXPECT_TRUE(Frozen());
    game->ReleaseHold(FH_COMMAND);
    EXPECT_FALSE(Frozen());
}

TEST_F(CCutscenePlayerTest, EscapeEndsAPlayingCutsceneOnly)
{
    CGame::GetSingleton()->TakeHold(FH_COMMAND);
    Player()->KeyPressed(Key(KeyCodes::Escape));
    EXPECT_TRUE(Frozen());
    EXPECT_FALSE(Player()->WasSkippedThisStep());
    CGame::GetSingleton()->ReleaseHold(FH_COMMAND);

    Play("<showText time=\"0\" duration=\"9\" content=\"x\"/>");
    StepTo(0.25f);
    Player()->KeyPressed(Key('a'));
    EXPECT_TRUE(Player()->IsPlaying());
    Player()->KeyPressed(Key(KeyCodes::Escape));
    EXPECT_FALSE(Player()->IsPlaying());
    EXPECT_EQ(Subtitle(), L"");
    EXPECT_FALSE(Frozen());
    EXPECT_TRUE(Player()->WasSkippedThisStep());
    Player()->FrameStarted(0.025f);
    EXPECT_FALSE(Player()->WasSkippedThisStep());
}

// The game loop's steps move the cutscene on whatever holds the game still.
TEST_F(CCutscenePlayerTest, ItRunsInEveryPauseVariant)
{
    Play("<showText time=\"0\" duration=\"600\" content=\"x\"/><showText time=\"0.1\" duration=\"600\" "
         "content=\"y\"/>");
    ASSERT_TRUE(Player()->IsPlaying());
    for (EPauseVariant variant : kEveryPauseVariant) {
        const float before = Player()->GetClock();
        {
            ScopedPauseVariant pause(variant);
            StepTheGameOnce();
        }
        EXPECT_FLOAT_EQ(Player()->GetClock(), before + 0.025f) << variant;
    }
    // The second subtitle came once the clock passed its time.
    EXPECT_EQ(Subtitle(), L"y");
}

// The game logic gets the same Escape, before or after the player: skipping a
// cutscene in play must not also open the pause menu.
TEST_F(CCutscenePlayerTest, EscapeThatSkipsDoesNotAlsoPause)
{
    CLogic* logic = nullptr;
    Quietly([&] { logic = CLogic::GetSingleton(); });
    for (bool playerFirst : {true, false}) {
        SCOPED_TRACE(playerFirst);
        logic->SetState(L"playing");
        Play("<showText time=\"0\" duration=\"9\" content=\"x\"/>");
        StepTo(0.25f);
        Quietly([&] {
            if (playerFirst)
                Player()->KeyPressed(Key(KeyCodes::Escape));
            logic->KeyPressed(Key(KeyCodes::Escape));
            if (!playerFirst)
                Player()->KeyPressed(Key(KeyCodes::Escape));
        });
        EXPECT_FALSE(Player()->IsPlaying());
        EXPECT_EQ(logic->GetState(), L"playing");
        EXPECT_FALSE(CGame::GetSingleton()->IsPaused());
    }
    // Once a step has passed, Escape pauses again.
    Player()->FrameStarted(0.025f);
    Quietly([&] { logic->KeyPressed(Key(KeyCodes::Escape)); });
    EXPECT_EQ(logic->GetState(), L"pause-menu");
}

// A player who holds Escape gets the system's repeated presses: the press that
// skipped is the only one, and only a new press pauses.
TEST_F(CCutscenePlayerTest, AHeldEscapeThatSkippedDoesNotPauseAsItRepeats)
{
    CLogic* logic = nullptr;
    Quietly([&] { logic = CLogic::GetSingleton(); });
    logic->SetState(L"playing");
    Play("<showText time=\"0\" duration=\"9\" content=\"x\"/>");
    StepTo(0.25f);
    sf::Event escape;
    escape.type = sf::Event::KeyPressed;
    escape.key = {sf::Keyboard::Escape, false, false, false, false};
    CGame* game = CGame::GetSingleton();
    Quietly([&] { game->DispatchEvent(escape); });
    EXPECT_FALSE(Player()->IsPlaying());
    for (int step = 0; step < 20; ++step)
        Player()->FrameStarted(0.025f);
    Quietly([&] { game->DispatchEvent(escape); });  // still held
    EXPECT_EQ(logic->GetState(), L"playing");
    EXPECT_FALSE(game->IsPaused());
    sf::Event release = escape;
    release.type = sf::Event::KeyReleased;
    Quietly([&] {
        game->DispatchEvent(release);
        game->DispatchEvent(escape);
    });
    EXPECT_EQ(logic->GetState(), L"pause-menu");
    Quietly([&] {
        game->DispatchEvent(release);
        logic->ReturnToGame();
    });
}
