// Shared by the tests of the concrete widgets: the root fixture with images
// read without textures (sizes only, no GL context), and small readers of
// what a widget's sprites show.
#pragma once

#include "GUITestSupport.h"
#include "Rendering/CDrawableManager.h"
#include "Rendering/CHudSprite.h"
#include "Rendering/CQMSprite.h"
#include "ResourceManager/CImage.h"
#include "ResourceManager/CResourceManager.h"

#include <string>
#include <vector>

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
    // Where a drawable comes in the frame's drawing order: back layers first,
    // then each layer's list in order; -1 when it is not drawn at all.
    static int DrawRank(const IDrawable* drawable)
    {
        int rank = 0;
        for (int z = CDrawableManager::Z_MAX; z >= 0; --z)
            for (const IDrawable* d : CDrawableManager::GetSingleton()->GetLayer(z)) {
                if (d == drawable)
                    return rank;
                ++rank;
            }
        return -1;
    }
    // Back to front: every drawable of a row is drawn before each one of the next row.
    static void ExpectBackToFront(const std::vector<std::vector<const IDrawable*>>& rows)
    {
        for (size_t row = 0; row + 1 < rows.size(); ++row)
            for (const IDrawable* behind : rows[row])
                for (const IDrawable* front : rows[row + 1]) {
                    ASSERT_GE(DrawRank(behind), 0) << "row " << row;
                    ASSERT_GE(DrawRank(front), 0) << "row " << row + 1;
                    EXPECT_LT(DrawRank(behind), DrawRank(front)) << "row " << row << " before row " << row + 1;
                }
    }
    // Pictures in every layer from..to, to be made before a widget and
    // destroyed after it, as a window's that was built first and rebuilt
    // later: a layer fills a freed place with its last drawable, so what the
    // widget made last comes forward in its layers, in reverse order.
    static std::vector<IDrawable*> FillLayers(int from, int to, int each)
    {
        std::vector<IDrawable*> made;
        for (int z = from; z <= to; ++z)
            for (int i = 0; i < each; ++i)
                made.push_back(CDrawableManager::GetSingleton()->CreateHudSprite(z));
        return made;
    }
    static void DestroyAll(const std::vector<IDrawable*>& drawables)
    {
        for (IDrawable* drawable : drawables)
            CDrawableManager::GetSingleton()->DestroyDrawable(drawable);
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
