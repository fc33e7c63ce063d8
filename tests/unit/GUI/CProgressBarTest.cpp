// Progress bars: the cutting edge at progress 0, a half and 1, the dial that
// turns round its anchor, the fill's opacity, and bars that cannot divide.
#include "GUI/CProgressBar.h"

#include "WidgetTestSupport.h"

#include <cmath>
#include <limits>

namespace {

using namespace GUI;

class CProgressBarTest : public WidgetTest
{
protected:
    // 200 x 20 pixels at (100, 100), filled from the left: the edge stands upright
    // and moves from the left end to the right end.
    CProgressBar* Bar()
    {
        CProgressBar* bar = mRoot->CreateProgressBar("bar");
        bar->SetPosition(100, 100, 200, 20, GU_PIXELS);
        bar->SetProgressImage("data/GUI/boss-hud/bar.png");
        bar->SetBorderImage("data/GUI/boss-hud/bg.png");
        bar->mAngleAt0 = bar->mAngleAt1 = 270.0f;
        bar->mAnchorAt0 = sf::Vector2f(0.0f, 0.5f);
        bar->mAnchorAt1 = sf::Vector2f(1.0f, 0.5f);
        return bar;
    }
    // Whether the fill is drawn at a point, by its clip plane.
    static bool Filled(const CProgressBar* bar, float x, float y)
    {
        const double* plane = bar->GetClipPlane();
        return plane[0] * x + plane[1] * y + plane[3] >= 0.0;
    }
};

TEST_F(CProgressBarTest, FillAtNoneHalfAndFull)
{
    const struct
    {
        float progress;
        bool quarter, threeQuarters;
    } cases[] = {{0.0f, false, false}, {0.5f, true, false}, {1.0f, true, true}};
    CProgressBar* bar = Bar();
    for (const auto& c : cases) {
        bar->mProgress = c.progress;
        Layout();
        EXPECT_EQ(Filled(bar, 150, 110), c.quarter) << c.progress;
        EXPECT_EQ(Filled(bar, 250, 110), c.threeQuarters) << c.progress;
    }
    ExpectCovers(bar->GetFill(), sf::FloatRect(100, 100, 200, 20));
    ExpectCovers(bar->GetBorder(), sf::FloatRect(100, 100, 200, 20));
    EXPECT_EQ(bar->GetBorder()->GetZIndex(), bar->GetFill()->GetZIndex() - 1);
}

TEST_F(CProgressBarTest, DialTurnsHalfARoundItsCentre)
{
    CProgressBar* bar = Bar();
    bar->mAnchorAt0 = bar->mAnchorAt1 = sf::Vector2f(0.5f, 0.5f);
    bar->mAngleAt0 = 60.0f;
    bar->mAngleAt1 = 240.0f;
    bar->mProgress = 0.0f;
    Layout();
    const double a0 = bar->GetClipPlane()[0], b0 = bar->GetClipPlane()[1];
    EXPECT_NEAR(bar->GetClipPlane()[0] * 200 + bar->GetClipPlane()[1] * 110 + bar->GetClipPlane()[3], 0.0, 1e-6);
    bar->mProgress = 1.0f;
    Layout();
    // The edge still runs through the centre, its drawn side turned round.
    EXPECT_NEAR(bar->GetClipPlane()[0] * 200 + bar->GetClipPlane()[1] * 110 + bar->GetClipPlane()[3], 0.0, 1e-6);
    // (Degrees turn into radians with pi as 3.14: half a turn is a little short.)
    EXPECT_NEAR(bar->GetClipPlane()[0], -a0, 5e-3);
    EXPECT_NEAR(bar->GetClipPlane()[1], -b0, 5e-3);
}

TEST_F(CProgressBarTest, NothingToDivideShowsTheBarEmpty)
{
    CProgressBar* bar = Bar();
    bar->SetProgress(30.0f, 60.0f);
    EXPECT_FLOAT_EQ(bar->mProgress, 0.5f);
    bar->SetProgress(5.0f, 0.0f);
    EXPECT_EQ(bar->mProgress, 0.0f);
    bar->mProgress = std::numeric_limits<float>::quiet_NaN();
    Layout();
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(std::isfinite(bar->GetClipPlane()[i])) << i;
    EXPECT_FALSE(Filled(bar, 101, 110));
}

TEST_F(CProgressBarTest, FillOpacityAndAMissingFill)
{
    CProgressBar* bar = Bar();
    bar->mFillAlpha = 0.5f;
    Layout();
    EXPECT_EQ(bar->GetFill()->GetSFSprite()->GetColor().a, 127);

    CProgressBar* bordered = mRoot->CreateProgressBar("bordered");
    bordered->SetBorderImage("data/GUI/boss-hud/bg.png");
    Layout();
    EXPECT_EQ(bordered->GetFill(), nullptr);
    EXPECT_TRUE(Drawn(bordered->GetBorder()));
    bordered->SetVisible(false);
    Layout();
    EXPECT_FALSE(Drawn(bordered->GetBorder()));
}

}  // namespace
