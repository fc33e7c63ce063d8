// The text form of category masks: reading names and filters, writing the
// shortest-first form, and reading back what was written.
#include "../Support/StderrCapture.h"
#include "Logic/PhysicalCategories.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The warning is compared with all that was printed, so an extra line fails a case just as a
// missing one does.
struct SParseCase
{
    const char* text;
    int mask;
    const char* warning;  // the whole standard error output
};

TEST(PhysicalCategoriesTest, ParsesCategoriesAndFiltersAndWarnsAboutTheRest)
{
    // Masks add up by bit: monster 4 and lair 32 give 36, the value of hostiles, and hostiles with
    // wall 64 gives 100. An unknown piece adds nothing but a warning, and the pieces around it
    // still count.
    const SParseCase cases[] = {
        {"monster,lair", 36, ""},
        {"hostiles,wall", 100, ""},
        {"monster,foo", 4, "WARNING: unrecognised physical filter: foo\n"},
        {"", 0, "WARNING: unrecognised physical filter: \n"},
        {"none", 0, ""},
        {"pathblocker", 2368, ""},
        {"destructible,hook", 2094 | 4096, ""},
        // Pieces are not trimmed.
        {"monster, lair", 4, "WARNING: unrecognised physical filter:  lair\n"},
        {"moving,,static", 31 | 4560, "WARNING: unrecognised physical filter: \n"},
    };
    for (const SParseCase& c : cases) {
        EXPECT_EQ(StderrOf([&] { EXPECT_EQ(ParsePhysicalFilter(c.text), c.mask) << c.text; }), c.warning) << c.text;
    }
}

TEST(PhysicalCategoriesTest, WritesFiltersBeforeSingleCategories)
{
    // Filters are taken in table order and their bits removed. So 31 gives up friendly (10) first,
    // and the 21 left over is written as detector 1, monster 4 and bullet 16. 8192 lies above the
    // thirteen known bits and yields no text.
    const std::pair<int, const char*> cases[] = {
        {36, "hostiles"},
        {2, "player"},
        {46, "hostiles,friendly"},
        {31, "friendly,detector,monster,bullet"},
        {4560, "static"},
        {4576, "nonmoving"},
        {4560 | 32, "static,lair"},
        {0, ""},
        {8192, ""},
        {512 | 1024, "trap,region"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SerializePhysicalFilter(c.first), c.second) << c.first;
}

TEST(PhysicalCategoriesTest, EveryMaskOfTheThirteenBitsSurvivesTheRoundTrip)
{
    StderrCapture captured;
    // Runs through all 8192 masks, 0 to 8191.
    for (int mask = 0; mask < (1 << CATEGORIES_COUNT); ++mask) {
        const std::string text = SerializePhysicalFilter(mask);
        if (mask != 0) {
            ASSERT_EQ(ParsePhysicalFilter(text), mask) << text;
        }
    }
    // Only the empty text of mask 0 was never read, so nothing warned.
    EXPECT_EQ(captured.Take(), "");
}

TEST(PhysicalCategoriesTest, TablesAreInBitAndFilterOrder)
{
    for (int i = 0; i < CATEGORIES_COUNT; ++i)
        EXPECT_EQ(Categories[i], 1 << i);
    EXPECT_STREQ(CategoryNames[12], "hook");
    // The order matters as much as the values, because the writer's choice of names depends on
    // which filter comes first.
    const int masks[FILTERS_COUNT] = {36, 10, 46, 4560, 31, 4576, 2368, 2094, 0};
    for (int i = 0; i < FILTERS_COUNT; ++i)
        EXPECT_EQ(Filters[i], masks[i]) << FilterNames[i];
}

}  // namespace
