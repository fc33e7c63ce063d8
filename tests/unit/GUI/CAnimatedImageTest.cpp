// Animated images: the world sprite stands at the widget's place and keeps
// its size on screen whatever the camera's zoom.
#include "GUI/CAnimatedImage.h"

#include "Rendering/CCamera.h"
#include "Rendering/CDisplayable.h"
#include "WidgetTestSupport.h"

namespace {

using namespace GUI;

class CAnimatedImageTest : public WidgetTest
{
};

TEST_F(CAnimatedImageTest, StandsAtTheWidgetUnderAnyZoom)
{
    CCamera* camera = CCamera::GetSingleton();
    CAnimatedImage* image = mRoot->CreateAnimatedImage("anim");
    image->SetPosition(100, 50, 64, 128, GU_PIXELS);
    for (float zoom : {1.0f, 2.0f}) {
        camera->SetZoom(zoom);
        Layout();
        CDisplayable* sprite = image->GetDisplayable();
        const float s = 1.0f / zoom;
        const sf::Vector2f view = camera->GetViewTopLeft();
        EXPECT_EQ(sprite->GetScale(), sf::Vector2f(s, s)) << zoom;
        // World pixels of the point seen at the widget's centre.
        EXPECT_NEAR(sprite->GetPosition().x, view.x + (100 + 32) * s, 1e-2f);
        EXPECT_NEAR(sprite->GetPosition().y, view.y + (50 + 64) * s, 1e-2f);
    }
    image->SetVisible(false);
    EXPECT_FALSE(image->GetDisplayable()->mVisible);
    image->SetVisible(true);
    EXPECT_TRUE(image->GetDisplayable()->mVisible);
}

}  // namespace
