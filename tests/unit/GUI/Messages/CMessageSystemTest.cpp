// On-screen messages: notices queue and come out one after another, rise,
// fade and end in their steps; floating texts start over their object and end
// within a second; Clear ends them all; locale texts with "%" in them are
// shown as they are written.
#include "GUI/Messages/CMessageSystem.h"

#include "../../Support/CameraFixture.h"
#include "../../Support/NoticeTexts.h"
#include "../../Support/PauseVariants.h"
#include "../../Support/ScratchDir.h"
#include "Commands/CCommands.h"
#include "GUI/CRoot.h"
#include "GUI/CTextArea.h"
#include "GUI/Localization/CLocalizator.h"
#include "Logic/CPlayer.h"
#include "Rendering/CMultiColorString.h"

#include <gtest/gtest.h>
#include <string>

namespace {

const float kStep = 0.025f;

class CMessageSystemTest : public CameraFixture
{
protected:
    void SetUp() override
    {
        CameraFixture::SetUp();
        Quietly([] { Messages()->Clear(); });
    }
    void TearDown() override
    {
        Quietly([] { Messages()->Clear(); });
        CameraFixture::TearDown();
    }

    static CMessageSystem* Messages() { return CMessageSystem::GetSingleton(); }
    static void Steps(int count)
    {
        for (int i = 0; i < count; ++i)
            Messages()->FrameStarted(kStep);
    }
    // Percent of the root, as the message was placed.
    static sf::Vector2f Where(const CMessageSystem::MS_Message* message)
    {
        return message->mTextArea->GetPosition(GUI::GU_PERCENT) * 100.0f;
    }
    static sf::Uint8 Alpha(const CMessageSystem::MS_Message* message)
    {
        return message->mTextArea->GetSFString()->GetColor().a;
    }
    static size_t MessageAreasUnderRoot()
    {
        size_t count = 0;
        for (const GUI::CGUIObject* child : GUI::CRoot::GetSingleton()->GetChilds()) {
            const std::string& name = child->GetName();
            if (name.size() > 3 && name.compare(name.size() - 3, 3, "msg") == 0)
                ++count;
        }
        return count;
    }
};

}  // namespace

TEST_F(CMessageSystemTest, ThreeNoticesAtOnceComeOutOneAfterAnotherAboutOnePointSixSecondsApart)
{
    Messages()->AddMessage(L"one");
    Messages()->AddMessage(L"two");
    Messages()->AddMessage(L"three");
    ASSERT_EQ(Messages()->GetShown().size(), 1u);
    const CMessageSystem::MS_Message* first = Messages()->GetShown().front();
    // The size term of the default character size (30) moves the left edge to 25 percent.
    EXPECT_NEAR(Where(first).x, 25.0f, 1e-4f);
    EXPECT_NEAR(Where(first).y, 8.0f, 1e-4f);
    EXPECT_NEAR(first->mLife, 3.9f, 1e-5f);
    EXPECT_NEAR(first->mDecayRate, 0.9f, 1e-5f);
    EXPECT_NEAR(first->mRiseSpeed, 2.8f, 1e-5f);
    for (const CMessageSystem::MS_Message* queued : Messages()->GetQueue())
        EXPECT_FALSE(queued->mTextArea->GetVisible());

    // The first's top edge passes 3.5 percent in step 65: the second comes out in step 66.
    Steps(65);
    EXPECT_EQ(Messages()->GetQueue().size(), 2u);
    Steps(1);
    ASSERT_EQ(Messages()->GetQueue().size(), 1u);
    EXPECT_TRUE(Messages()->GetShown().back()->mTextArea->GetVisible());
    Steps(64);
    EXPECT_EQ(Messages()->GetQueue().size(), 1u);
    Steps(1);
    EXPECT_TRUE(Messages()->GetQueue().empty());
    EXPECT_EQ(NoticeTexts(), (std::vector<std::wstring>{L"one", L"two", L"three"}));
}

TEST_F(CMessageSystemTest, ANoticeStaysOpaqueForAboutTwoSecondsThenFadesAndEndsInStep167)
{
    Messages()->AddMessage(L"saved");
    const CMessageSystem::MS_Message* notice = Messages()->GetShown().front();
    Steps(84);
    EXPECT_EQ(Alpha(notice), 255);
    Steps(1);
    EXPECT_LT(Alpha(notice), 255);
    Steps(81);
    ASSERT_EQ(Messages()->GetShown().size(), 1u);
    EXPECT_NEAR(Where(notice).y, 8.0f - 166 * kStep * 2.8f, 1e-3f);
    EXPECT_LT(Alpha(notice), 25);
    Steps(1);
    EXPECT_TRUE(Messages()->GetShown().empty());
    EXPECT_EQ(MessageAreasUnderRoot(), 0u);
}

TEST_F(CMessageSystemTest, ANoticeAddedOnceTheNewestHasRisenGoesAheadOfTheWaitingOne)
{
    Messages()->AddMessage(L"first");
    Messages()->AddMessage(L"waiting");
    Steps(65);
    Messages()->AddMessage(L"at once");
    EXPECT_EQ(NoticeTexts(), (std::vector<std::wstring>{L"first", L"at once", L"waiting"}));
    // The newest shown is low again, so the waiting one waits for it.
    Steps(1);
    EXPECT_EQ(Messages()->GetQueue().size(), 1u);
}

// The game loop's steps neither raise nor age a notice, nor let a waiting
// one out, while anything holds the game still; the next step of
// play moves it again.
TEST_F(CMessageSystemTest, NothingMovesWhileTheGameIsPausedFrozenOrInTheConsole)
{
    Messages()->AddMessage(L"shown");
    Messages()->AddMessage(L"waiting");
    // Six steps before the waiting one would come out.
    Steps(60);
    ASSERT_EQ(Messages()->GetShown().size(), 1u);
    const CMessageSystem::MS_Message* notice = Messages()->GetShown().front();
    const float y = Where(notice).y;
    const float life = notice->mLife;
    for (EPauseVariant variant : kEveryPauseVariant) {
        ScopedPauseVariant pause(variant);
        for (int i = 0; i < 20; ++i)
            StepTheGameOnce();
        EXPECT_EQ(Where(notice).y, y) << variant;
        EXPECT_EQ(notice->mLife, life) << variant;
        EXPECT_EQ(Messages()->GetQueue().size(), 1u) << variant;
    }
    StepTheGameOnce();
    EXPECT_LT(Where(notice).y, y);
    EXPECT_LT(notice->mLife, life);
}

TEST_F(CMessageSystemTest, EmptyTextsMakeBlankNoticesButEmptyFormatsMakeNone)
{
    Messages()->AddMessagef(L"");
    Messages()->AddMessagef(nullptr);
    EXPECT_TRUE(NoticeTexts().empty());
    Messages()->AddMessage(L"");
    EXPECT_EQ(NoticeTexts(), (std::vector<std::wstring>{L""}));
}

TEST_F(CMessageSystemTest, AFormattedNoticeIsCutTo2047Characters)
{
    const std::wstring longText(3000, L'x');
    Messages()->AddMessagef(L"%ls", longText.c_str());
    Messages()->AddMessagef(L"%d%%", 100);
    ASSERT_EQ(NoticeTexts().size(), 2u);
    EXPECT_EQ(NoticeTexts()[0], std::wstring(2047, L'x'));
    EXPECT_EQ(NoticeTexts()[1], L"100%");
}

TEST_F(CMessageSystemTest, AFloatingTextStartsOverItsObjectAndEndsWithinASecond)
{
    // The camera's centre is at the map's origin, and with it the object.
    CPhysical* object = Spawn(PHYSICAL_MONSTER, 0.0f, 0.0f);
    Messages()->AddMessageTof(object, sf::Color(0, 255, 0), L"%.0f", 12.6f);
    ASSERT_EQ(Messages()->GetFloating().size(), 1u);
    const CMessageSystem::MS_Message* message = Messages()->GetFloating().back();
    const CMultiColorString* text = message->mTextArea->GetSFString();
    EXPECT_EQ(message->mTextArea->GetText(), L"13");
    EXPECT_EQ(text->GetColor(), sf::Color(0, 255, 0));
    EXPECT_EQ(text->GetSize(), 22.0f);
    EXPECT_EQ(message->mTextArea->GetLayer(), 32u);
    // Half across less the glyph nudge of 100 / 128 percent, and 5 percent higher.
    EXPECT_NEAR(Where(message).x, 50.0f - 100.0f / 128.0f, 1e-3f);
    EXPECT_NEAR(Where(message).y, 45.0f, 1e-3f);
    EXPECT_FLOAT_EQ(message->mLife, 3.0f);
    Steps(12);
    EXPECT_EQ(Alpha(message), 255);
    Steps(1);
    EXPECT_LT(Alpha(message), 255);
    Steps(23);
    ASSERT_EQ(Messages()->GetFloating().size(), 1u);
    EXPECT_NEAR(Where(message).y, 45.0f - 36 * kStep * 6.0f, 1e-3f);
    Steps(1);
    EXPECT_TRUE(Messages()->GetFloating().empty());
}

TEST_F(CMessageSystemTest, AFloatingTextFarOutsideTheViewStandsAtItsEdge)
{
    Messages()->AddMessageTo(sf::Vector2f(-100.0f, 100.0f), sf::Color::White, L"x");
    const CMessageSystem::MS_Message* message = Messages()->GetFloating().back();
    EXPECT_NEAR(Where(message).x, -100.0f / 128.0f, 1e-3f);
    EXPECT_NEAR(Where(message).y, 95.0f, 1e-3f);
    EXPECT_TRUE(NoticeTexts().empty());  // floating texts are never queued
}

TEST_F(CMessageSystemTest, ClearEndsEveryMessageAndTheNextNoticeShowsAtOnce)
{
    Messages()->AddMessage(L"a");
    Messages()->AddMessage(L"b");
    Messages()->AddMessageTo(sf::Vector2f(), sf::Color::Red, L"1");
    ASSERT_EQ(Messages()->GetQueue().size(), 1u);
    EXPECT_EQ(StderrOf([] { Messages()->Clear(); }), "Clearing messages\n");
    EXPECT_EQ(MessageAreasUnderRoot(), 0u);
    EXPECT_TRUE(Messages()->GetFloating().empty());
    Messages()->AddMessage(L"c");
    EXPECT_EQ(Messages()->GetShown().size(), 1u);
    EXPECT_TRUE(Messages()->GetQueue().empty());
}

// A translation may hold "%" anywhere: the player reads it as written.
TEST_F(CMessageSystemTest, PercentSignsInLocaleTextsAreShownAsText)
{
    ScratchDir dir;
    const std::string locale = dir.Write(
        "general.xml",
        "<root type=\"locale\" name=\"Test\" code=\"en\">"
        "<entry><key>MSG_LEVEL_UP</key><value>Level %d!</value></entry>"
        "<entry><key>MSG_SKILLPOINT_GET</key><value>100% of a point %s%n %ls</value></entry>"
        "</root>");
    Quietly([&] { CLocalizator::GetSingleton()->Load(locale); });
    CPlayer* player = WorldFixture::QuietPlayer(L"hero");
    Quietly([&] {
        player->GetStats()->SetBaseAspect(aLevel, 1.0f);
        player->NextLevel(false, true);
    });
    Quietly([] { CCommands::GetSingleton()->ParseCommand(L"add-effect-commands"); });
    Quietly([] { CCommands::GetSingleton()->ParseCommand(L"msg 50% %s"); });
    EXPECT_EQ(NoticeTexts(), (std::vector<std::wstring>{L"Level 2!", L"100% of a point %s%n %ls", L"50% %s"}));
    CLocalizator::GetSingleton()->Unload();
}
