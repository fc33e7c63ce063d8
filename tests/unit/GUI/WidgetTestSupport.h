// Shared by the tests of the concrete widgets: the root fixture with images
// read without textures (sizes only, no GL context), and small readers of
// what a widget's sprites show.
#pragma once

#include "GUITestSupport.h"
#include "Rendering/CHudSprite.h"
#include "Rendering/CQMSprite.h"
#include "ResourceManager/CImage.h"
#include "ResourceManager/CResourceManager.h"

#include <string>

class WidgetTest : public GUITest
{
protected:
    void SetUp() override
    {
        GUITest::SetUp();
        System::Resource::CImage::dontLoadDataHack = true;
    }
    void TearDown() override
    {
        GUITest::TearDown();
        System::Resource::CImage::dontLoadDataHack = false;
    }

    static const System::Resource::CImage* Image(const std::string& path)
    {
        return System::Resource::CResourceManager::GetSingleton()->GetImage(path);
    }
    static const System::Resource::CImage* Shown(CHudSprite* sprite)
    {
        return sprite ? sprite->GetSFSprite()->GetImage() : nullptr;
    }
    static bool Drawn(CHudSprite* sprite) { return sprite && sprite->mVisible; }
    // The rectangle the sprite covers: position and drawn size (for sprites with their origin at the corner).
    static sf::FloatRect Covered(CHudSprite* sprite)
    {
        CQMSprite* picture = sprite->GetSFSprite();
        return sf::FloatRect(picture->GetPosition(), picture->GetSize());
    }
    static void ExpectCovers(CHudSprite* sprite, const sf::FloatRect& rect)
    {
        const sf::FloatRect covered = Covered(sprite);
        EXPECT_NEAR(covered.left, rect.left, 1e-3f);
        EXPECT_NEAR(covered.top, rect.top, 1e-3f);
        EXPECT_NEAR(covered.width, rect.width, 1e-3f);
        EXPECT_NEAR(covered.height, rect.height, 1e-3f);
    }
};
