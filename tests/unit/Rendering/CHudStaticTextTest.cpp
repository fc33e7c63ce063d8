// Screen texts: whole-pixel placement and fonts by file and size through the cache.
#include "Rendering/CHudStaticText.h"

#include "../Support/StderrCapture.h"
#include "Rendering/CMultiColorString.h"
#include "ResourceManager/CResourceManager.h"

#include <gtest/gtest.h>

namespace {

const char* const kFont = "data/GUI/verdana.ttf";

// Rounding is towards minus infinity: -0.5 goes to -1 and -2.01 to -3, where a plain cast to int
// would give 0 and -2.
TEST(CHudStaticTextTest, PositionsAreRoundedDown)
{
    CHudStaticText text;
    const struct
    {
        float x, y;
        sf::Vector2f placed;
    } cases[] = {{10.7f, 5.2f, {10, 5}}, {-0.5f, 0.0f, {-1, 0}}, {3.0f, -2.01f, {3, -3}}};
    for (const auto& c : cases) {
        text.SetPosition(c.x, c.y);
        EXPECT_EQ(text.GetMultiColorString()->GetPosition(), c.placed) << c.x << ", " << c.y;
    }
}

TEST(CHudStaticTextTest, FontsComeFromTheCacheByFileAndSize)
{
    System::Resource::CResourceManager* cache = System::Resource::CResourceManager::GetSingleton();
    CHudStaticText text;
    CMultiColorString* string = text.GetMultiColorString();
    EXPECT_EQ(text.GetSFString(), string);

    text.SetFont(kFont, 14);
    // The cache key is the file, a colon and the size, here data/GUI/verdana.ttf:14. Both sides
    // would also be equal if both were null, hence the next check.
    EXPECT_EQ(string->GetFont(), cache->GetFont(std::string(kFont) + ":14"));
    EXPECT_NE(string->GetFont(), nullptr);
    EXPECT_EQ(string->GetSize(), 14.0f);

    // The file from SetFont is kept and only the size part of the key changes.
    text.SetFontSize(16);
    EXPECT_EQ(string->GetFont(), cache->GetFont(std::string(kFont) + ":16"));
    EXPECT_EQ(string->GetSize(), 16.0f);

    // A font that cannot be had leaves the text as it was.
    Quietly([&] {
        text.SetFont("data/GUI/missing.ttf", 20);
        text.SetFontSize(22);
    });
    // Both calls fail: after the missing file, asking for size 22 does not bring back verdana at
    // 22. Font and size must stay together at 16.
    EXPECT_EQ(string->GetFont(), cache->GetFont(std::string(kFont) + ":16"));
    EXPECT_EQ(string->GetSize(), 16.0f);
}

}  // namespace
