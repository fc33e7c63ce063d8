// Widgets drawn into a window under the virtual display and read back: a
// progress bar's fill, a scroll panel clipping and shifting its content, and
// a button's state images.
#include "../Support/Display.h"
#include "../Rendering/RenderingTestSupport.h"

#include "GUI/CButton.h"
#include "GUI/CImageBox.h"
#include "GUI/CProgressBar.h"
#include "GUI/CRoot.h"
#include "GUI/CScrollBar.h"
#include "GUI/CScrollPanel.h"

namespace {

using namespace GUI;

// Builds a few widgets on the shared root, runs a frame and compares single pixels of the captured
// window with pure colours. Solid writes a one-colour picture for a widget to load, and Frame
// steps the root and draws it, so a change to a widget must come before the Frame that is to show
// it. The root is a singleton: the fixture notes how many children it has at the start and takes
// the surplus off again at the end. Black marks the places where nothing was drawn.
const sf::Color kRed(255, 0, 0);
const sf::Color kGreen(0, 255, 0);
const sf::Color kBlue(0, 0, 255);

class CWidgetRenderingTest : public CWindowTest
{
protected:
    void SetUp() override
    {
        CWindowTest::SetUp();
        mRoot = CRoot::GetSingleton();
        mFixedChildren = mRoot->GetChilds().size();
        // The cursor is an object of the root too and could cover a sampled pixel.
        mRoot->FindObject("cursor")->SetVisible(false);
    }
    void TearDown() override
    {
        // Takes children off from the back, where the test's own were added; the loop ends because
        // Remove shortens the list.
        while (mRoot->GetChilds().size() > mFixedChildren)
            mRoot->GetChilds().back()->Remove();
        mRoot->SetFocusedObject(nullptr);
        CWindowTest::TearDown();
    }
    std::string Solid(const std::string& name, const sf::Color& color)
    {
        MakeSolidImage(mDir, name, color);
        return mDir / (name + ".png");
    }
    sf::Image Frame()
    {
        mRoot->FrameStarted(0.0f);
        return DrawAndCapture();
    }

    CRoot* mRoot = nullptr;
    size_t mFixedChildren = 0;
};

TEST_F(CWidgetRenderingTest, ProgressBarFillsFromTheLeft)
{
    QM_NEEDS_DISPLAY();
    CProgressBar* bar = mRoot->CreateProgressBar("bar");
    bar->SetPosition(40, 100, 240, 40, GU_PIXELS);
    bar->SetProgressImage(Solid("fill", kGreen));
    bar->mAngleAt0 = bar->mAngleAt1 = 270.0f;
    bar->mAnchorAt0 = sf::Vector2f(0.0f, 0.5f);
    bar->mAnchorAt1 = sf::Vector2f(1.0f, 0.5f);
    const struct
    {
        float progress;
        sf::Color quarter, threeQuarters;
    } cases[] = {{0.0f, sf::Color::Black, sf::Color::Black},
                 {0.5f, kGreen, sf::Color::Black},
                 {1.0f, kGreen, kGreen}};
    for (const auto& c : cases) {
        bar->mProgress = c.progress;
        // The bar spans x 40 to 280, so 100 and 220 are its quarter and three-quarter points. At
        // progress 0.5 the fill ends at 160, between them.
        const sf::Image frame = Frame();
        EXPECT_EQ(frame.getPixel(100, 120), c.quarter) << c.progress;
        EXPECT_EQ(frame.getPixel(220, 120), c.threeQuarters) << c.progress;
        EXPECT_EQ(frame.getPixel(20, 120), sf::Color::Black);
    }
}

TEST_F(CWidgetRenderingTest, ScrollPanelClipsAndShiftsItsContent)
{
    QM_NEEDS_DISPLAY();
    CScrollPanel* panel = mRoot->CreateScrollPanel("panel");
    panel->SetPosition(100, 60, 100, 100, GU_PIXELS);
    CScrollBar* bar = mRoot->CreateScrollBar("bar");
    bar->mOrientation = 1;
    panel->SetVerticalBar(bar);
    CImageBox* wide = panel->CreateImageBox("wide");
    wide->AddImageToSequence(Solid("red", kRed));
    wide->SetPosition(0, 0, 200, 40, GU_PIXELS);
    CImageBox* low = panel->CreateImageBox("low");
    low->AddImageToSequence(Solid("blue", kBlue));
    low->SetPosition(0, 150, 100, 50, GU_PIXELS);

    sf::Image frame = Frame();
    EXPECT_EQ(frame.getPixel(150, 80), kRed);
    EXPECT_EQ(frame.getPixel(250, 80), sf::Color::Black);  // beyond the panel's right edge
    EXPECT_EQ(frame.getPixel(150, 215), sf::Color::Black);  // below its bottom

    // The content is 200 high (150 + 50) in a panel of 100, so the far end moves it up by 100: the
    // blue strip goes from y 210..260 to 110..160 and covers y 130.
    bar->mValue = 1.0f;
    Frame();  // measured now, from the last layout
    frame = Frame();
    EXPECT_EQ(frame.getPixel(150, 130), kBlue);
    EXPECT_EQ(frame.getPixel(150, 55), sf::Color::Black);  // the shifted red strip is clipped away
}

TEST_F(CWidgetRenderingTest, ButtonShowsItsStateImage)
{
    QM_NEEDS_DISPLAY();
    CButton* button = mRoot->CreateButton("button");
    button->SetPosition(50, 50, 100, 40, GU_PIXELS);
    button->SetImage(Solid("up", kBlue), Solid("over", kGreen), Solid("down", kRed));
    EXPECT_EQ(Frame().getPixel(100, 70), kBlue);
    // The pointer moves over the button before the press, and a frame is drawn after each event to
    // show the new image.
    mRoot->SendMouseEvent(100, 70, ME_MOVED);
    EXPECT_EQ(Frame().getPixel(100, 70), kGreen);
    mRoot->SendMouseEvent(100, 70, ME_LEFT_PRESSED);
    EXPECT_EQ(Frame().getPixel(100, 70), kRed);
    EXPECT_EQ(Frame().getPixel(160, 70), sf::Color::Black);
}

}  // namespace
