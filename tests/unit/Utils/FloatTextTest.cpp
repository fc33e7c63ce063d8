// Floats written for saves: the shortest text that reads back the same float.
#include "Utils/FloatText.h"

#include "Utils/StringUtils.h"

#include <gtest/gtest.h>

// Saves write numbers that a reader brings back as the very same float.
TEST(FloatText, ShortestIsTheShortestTextThatReadsBackTheSameFloat)
{
    const struct
    {
        float value;
        std::string expected;
    } cases[] = {
        {7.3f, "7.3"}, {1.6f, "1.6"}, {13.3f, "13.3"}, {0.1f, "0.1"}, {-0.5f, "-0.5"}, {0.0f, "0"},
        {1234567.0f, "1234567"}, {0.333333343f, "0.33333334"}, {1e-7f, "1e-07"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FloatText::Shortest(c.value), c.expected);
        float back = 0.0f;
        ASSERT_TRUE(StringUtils::FromString(FloatText::Shortest(c.value), back)) << c.expected;
        EXPECT_EQ(back, c.value) << c.expected;
    }
}
