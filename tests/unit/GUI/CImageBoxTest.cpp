// Image boxes: the cross-fade between neighbours of the sequence, cropping,
// spinning and stretching over the laid-out rectangle.
#include "GUI/CImageBox.h"

#include "Rendering/CDrawableManager.h"
#include "WidgetTestSupport.h"

namespace {

using namespace GUI;

// Three pictures are the fewest that give the cross-fade a middle one, with a neighbour on either
// side.
const char* const kImages[] = {"data/GUI/btn-up.png", "data/GUI/btn-hover.png", "data/GUI/btn-down.png"};

class CImageBoxTest : public WidgetTest
{
protected:
    // The box holds the whole sequence and covers x 100 to 228 and y 100 to 132 in pixels. Tests
    // that need another rectangle or picture set their own.
    CImageBox* Box()
    {
        CImageBox* box = mRoot->CreateImageBox("box");
        for (const char* image : kImages)
            box->AddImageToSequence(image);
        box->SetPosition(100, 100, 128, 32, GU_PIXELS);
        return box;
    }
};

TEST_F(CImageBoxTest, BetweenTwoImagesTheNextFadesIn)
{
    // The state spans the whole sequence: with three images 0.75 falls at 0.75 * 2 = 1.5, so image
    // 1 is shown and image 2 lies over it at half opacity, 127. The upper end does not switch to
    // image 2 as the shown one: it stays the blended one, at 254, so the shown image still has a
    // successor.
    const struct
    {
        float state;
        int index;  // or -1: by state
        int shown, blended, opacity;
    } cases[] = {
        {0.75f, -1, 1, 2, 127},
        {0.0f, 2, 1, 2, 254},
        {0.0f, 0, 0, 1, 0},
        {0.5f, -1, 1, 2, 0},
        {1.5f, -1, 1, 2, 254},  // clamped
    };
    CImageBox* box = Box();
    for (const auto& c : cases) {
        if (c.index < 0)
            box->SetSequenceState(c.state);
        else
            box->SetSequenceState(c.index);
        Layout();
        EXPECT_EQ(Shown(box->GetImageSprite()), Image(kImages[c.shown])) << c.state << " " << c.index;
        EXPECT_EQ(Shown(box->GetBlendSprite()), Image(kImages[c.blended]));
        EXPECT_EQ(box->GetBlendSprite()->GetSFSprite()->GetColor(), sf::Color(255, 255, 255, c.opacity));
    }
    // The lower Z index puts the blended picture in front, where its opacity alone sets how much
    // of the shown one remains.
    EXPECT_EQ(box->GetBlendSprite()->GetZIndex(), box->GetImageSprite()->GetZIndex() - 1);
}

TEST_F(CImageBoxTest, IndexWithFewerThanTwoImagesShowsTheFirst)
{
    CImageBox* box = mRoot->CreateImageBox("box");
    box->AddImageToSequence("");
    box->AddImageToSequence(kImages[2]);
    EXPECT_EQ(box->GetImages().size(), 1u);
    // A single image has no neighbour to fade to, so an index past the end, here 3, falls back to
    // state 0.
    box->SetSequenceState(3);
    EXPECT_EQ(box->GetSequenceState(), 0.0f);
    Layout();
    EXPECT_EQ(Shown(box->GetImageSprite()), Image(kImages[2]));

    // An empty sequence keeps what was shown.
    box->ReleaseImages();
    Layout();
    EXPECT_EQ(Shown(box->GetImageSprite()), Image(kImages[2]));
}

// One box has no sequence and the other names a file that does not exist. Both have a size, so it
// is the lack of a picture that keeps their sprites from being drawn.
TEST_F(CImageBoxTest, WithoutAnImageNothingIsDrawn)
{
    CImageBox* empty = mRoot->CreateImageBox("empty");
    empty->SetPosition(0, 0, 64, 64, GU_PIXELS);
    CImageBox* missing = mRoot->CreateImageBox("missing");
    missing->AddImageToSequence("data/GUI/no-such-picture.png");
    missing->SetPosition(0, 0, 100, 100);
    Layout();
    for (CImageBox* box : {empty, missing}) {
        EXPECT_FALSE(Drawn(box->GetImageSprite())) << box->GetName();
        EXPECT_FALSE(Drawn(box->GetBlendSprite())) << box->GetName();
    }

    // Handed a sprite with a picture, as the root's dragged image is: that one only.
    CHudSprite* icon = CDrawableManager::GetSingleton()->CreateHudSprite(2);
    icon->GetSFSprite()->SetImage(Image(kImages[0]));
    empty->SetImageSprite(icon);
    Layout();
    EXPECT_TRUE(Drawn(empty->GetImageSprite()));
    EXPECT_FALSE(Drawn(empty->GetBlendSprite()));
}

TEST_F(CImageBoxTest, StretchedOverTheLaidOutRectangle)
{
    for (auto screen : {std::make_pair(800, 600), std::make_pair(1024, 768)}) {
        SetScreen(screen.first, screen.second);
        CImageBox* box = Box();
        // Clears the pixel rectangle that Box() set, so that the percentages on the next line
        // alone decide the place.
        box->SetPosition(0, 0, 0, 0, GU_PIXELS);
        box->SetPosition(10, 10, 25, 50);
        Layout();
        CQMSprite* sprite = box->GetImageSprite()->GetSFSprite();
        const float w = screen.first * 0.25f, h = screen.second * 0.5f;
        // A sprite is placed by its centre: at 800 x 600 the left edge is 80 and the width 200,
        // which gives x = 180.
        EXPECT_NEAR(sprite->GetPosition().x, screen.first * 0.1f + w / 2, 1e-3f);
        EXPECT_NEAR(sprite->GetPosition().y, screen.second * 0.1f + h / 2, 1e-3f);
        EXPECT_NEAR(sprite->GetSize().x, w, 1e-3f);
        EXPECT_NEAR(sprite->GetSize().y, h, 1e-3f);
        // The centre is in the picture's own pixels, so it stays the same on both screens.
        EXPECT_EQ(sprite->GetCenter(), sf::Vector2f(128, 32));
        box->Remove();
    }
}

TEST_F(CImageBoxTest, ZoomCropsAndNoSizeKeepsTheScale)
{
    CImageBox* box = mRoot->CreateImageBox("box");
    box->AddImageToSequence("data/GUI/hook-icon.png");  // 64 x 64
    box->mZoom = 0.5f;
    box->mCropX = 0.5f;
    box->mCropY = 1.0f;
    Layout();
    CQMSprite* sprite = box->GetImageSprite()->GetSFSprite();
    // Zoom 0.5 cuts 32 x 32 out of 64 x 64, leaving 32 pixels to shift. Crop 0.5 starts at 16
    // across and crop 1 at 32 down; the rectangle lists left, top, right, bottom.
    EXPECT_EQ(sprite->GetSubRect(), (IntRect{16, 32, 48, 64}));
    EXPECT_EQ(sprite->GetCenter(), sf::Vector2f(16, 16));
    EXPECT_EQ(sprite->GetScale(), sf::Vector2f(1, 1));  // a box of 0 x 0 shows the cut-out at its own size

    box->SetPosition(0, 0, 64, 0, GU_PIXELS);
    Layout();
    // Each axis scales by itself: 64 / 32 = 2 across, while the height of 0 leaves 1.
    EXPECT_EQ(sprite->GetScale(), sf::Vector2f(2, 1));
}

TEST_F(CImageBoxTest, SpinsWhileVisible)
{
    CImageBox* box = Box();
    box->mRotationSpeed = 90.0f;
    // Two half seconds at 90 degrees a second make 90. Both sprites must turn alike, or a
    // cross-fade would show two angles.
    mRoot->FrameStarted(0.5f);
    mRoot->FrameStarted(0.5f);
    EXPECT_FLOAT_EQ(box->GetImageSprite()->GetSFSprite()->GetRotation(), 90.0f);
    EXPECT_FLOAT_EQ(box->GetBlendSprite()->GetSFSprite()->GetRotation(), 90.0f);
    box->SetVisible(false);
    mRoot->FrameStarted(0.5f);
    EXPECT_FALSE(Drawn(box->GetImageSprite()));
    EXPECT_FALSE(Drawn(box->GetBlendSprite()));
    // A hidden box does not turn on: this third half second would have made it 135.
    EXPECT_FLOAT_EQ(box->GetImageSprite()->GetSFSprite()->GetRotation(), 90.0f);
}

TEST_F(CImageBoxTest, APressClearsTheActiveObject)
{
    CImageBox* box = Box();
    CProbe* other = Probe("other", 28, 90, 90, 5, 5);
    other->mPassEvents = true;
    Layout();
    // Set beforehand so that the null below can only come from the press.
    mRoot->SetActiveObject(other);
    mRoot->SendMouseEvent(110, 110, ME_LEFT_PRESSED);
    EXPECT_EQ(mRoot->GetActiveObject(), nullptr);
    EXPECT_EQ(mRoot->GetFocusedObject(), box);
}

}  // namespace
