// Makes every unit test start as a new process of the game would: the test run
// deletes all singletons after each test, puts the statics back to their start
// values and empties the throw-away home directory. Installed by the test main.
#pragma once

#include <gtest/gtest.h>
#include <string>

class CFreshProcessPerTest : public ::testing::EmptyTestEventListener
{
public:
    // Takes the statics' start values; call before the first test.
    explicit CFreshProcessPerTest(const std::string& homeDir);
    void OnTestEnd(const ::testing::TestInfo&) override { Reset(); }

    void Reset();

private:
    std::string mHomeDir;
};
