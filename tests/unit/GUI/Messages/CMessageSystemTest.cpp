#include "GUI/Messages/CMessageSystem.h"

#include "../../Rendering/RenderingTestSupport.h"
#include "Rendering/CHudStaticText.h"
#include "Rendering/CMultiColorString.h"

#include <gtest/gtest.h>

namespace {

const float kStep = 0.025f;

// Under the window's own view, map point (2, 1.5) is 40 percent across and down.
class CMessageSystemTest : public CWindowTest
{
protected:
    void SetUp() override
    {
        CWindowTest::SetUp();
        CapturedStderr([] { Messages()->Clear(); });
    }
    void TearDown() override
    {
        CapturedStderr([] { Messages()->Clear(); });
        CWindowTest::TearDown();
    }

    static CMessageSystem* Messages() { return CMessageSystem::GetSingleton(); }
    static CMessageSystem::MS_Message* Newest() { return Messages()->GetFloating().back(); }
};

TEST_F(CMessageSystemTest, ATextStartsOverItsPoint)
{
    Messages()->AddMessageTof(sf::Vector2f(2.0f, 1.5f), sf::Color(0, 255, 0), L"%.0f", 12.6f);
    ASSERT_EQ(Messages()->GetFloating().size(), 1u);
    CMessageSystem::MS_Message* message = Newest();
    CMultiColorString* text = message->mText->GetMultiColorString();
    EXPECT_EQ(text->GetText(), L"13");
    EXPECT_EQ(text->GetColor(), sf::Color(0, 255, 0));
    EXPECT_EQ(text->GetSize(), 22.0f);
    EXPECT_EQ(message->mText->GetZIndex(), 32);
    // 40 percent less the glyph nudge of 100 / 128 percent, and 5 percent higher.
    EXPECT_FLOAT_EQ(message->mPosition.x, 40.0f - 100.0f / 128.0f);
    EXPECT_FLOAT_EQ(message->mPosition.y, 35.0f);
    EXPECT_EQ(text->GetPosition(), sf::Vector2f(125.0f, 84.0f));
    EXPECT_EQ(message->mLife, 3.0f);
}

TEST_F(CMessageSystemTest, PointsOutsideTheViewStayAtItsEdge)
{
    Messages()->AddMessageTo(sf::Vector2f(-10.0f, 100.0f), sf::Color::White, L"x");
    EXPECT_FLOAT_EQ(Newest()->mPosition.x, -100.0f / 128.0f);
    EXPECT_FLOAT_EQ(Newest()->mPosition.y, 95.0f);
    Messages()->AddMessageTo(sf::Vector2f(50.0f, -3.0f), sf::Color::White, L"y");
    EXPECT_FLOAT_EQ(Newest()->mPosition.x, 100.0f - 100.0f / 128.0f);
    EXPECT_FLOAT_EQ(Newest()->mPosition.y, -5.0f);
}

TEST_F(CMessageSystemTest, ATextRisesFadesAndEndsWithinASecond)
{
    Messages()->AddMessageTo(sf::Vector2f(2.0f, 1.5f), sf::Color(255, 0, 0), L"7");
    CMessageSystem::MS_Message* message = Newest();
    CMultiColorString* text = message->mText->GetMultiColorString();
    for (int step = 1; step <= 36; ++step) {
        Messages()->FrameStarted(kStep);
        ASSERT_EQ(Messages()->GetFloating().size(), 1u) << step;
        if (step == 12) {
            EXPECT_EQ(text->GetColor().a, 255);
        }
        if (step == 13) {
            EXPECT_EQ(text->GetColor().a, 251);
        }
    }
    EXPECT_NEAR(message->mPosition.y, 35.0f - 5.4f, 1e-3f);
    EXPECT_EQ(text->GetColor().r, 255);
    EXPECT_LT(text->GetColor().a, 25);
    Messages()->FrameStarted(kStep);
    EXPECT_TRUE(Messages()->GetFloating().empty());
}

TEST_F(CMessageSystemTest, EmptyFormatsAddNothingAndClearEndsEverything)
{
    Messages()->AddMessageTof(sf::Vector2f(), sf::Color::Red, L"");
    Messages()->AddMessageTof(sf::Vector2f(), sf::Color::Red, nullptr);
    EXPECT_TRUE(Messages()->GetFloating().empty());

    Messages()->AddMessageTo(sf::Vector2f(), sf::Color::Red, L"1");
    Messages()->AddMessageTo(sf::Vector2f(), sf::Color::Red, L"2");
    EXPECT_EQ(CapturedStderr([] { Messages()->Clear(); }), "Clearing messages\n");
    EXPECT_TRUE(Messages()->GetFloating().empty());
}

TEST_F(CMessageSystemTest, TheNumberIsDrawnInItsColour)
{
    Messages()->AddMessageTof(sf::Vector2f(2.0f, 1.5f), sf::Color(255, 0, 0), L"%.0f", 88.0f);
    // Only this text: the drawing list may still hold other tests' drawables.
    mWindow->clear(sf::Color::Black);
    Newest()->mText->Draw(mWindow);
    sf::Image frame = Capture();
    int red = 0;
    for (unsigned y = 84; y < 120; ++y) {
        for (unsigned x = 125; x < 170; ++x) {
            sf::Color pixel = frame.getPixel(x, y);
            if (pixel.r > 128 && pixel.g < 64 && pixel.b < 64)
                ++red;
        }
    }
    EXPECT_GT(red, 20);
}

}  // namespace
