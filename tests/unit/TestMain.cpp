// Unit tests run without a window: singletons need the cleaner that main owns
// in the game, and CGame must not open a window.
#include "CGame.h"
#include "Utils/CSingletonCleaner.h"

#include <clocale>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    setlocale(LC_CTYPE, "C.UTF-8");
    ::testing::InitGoogleTest(&argc, argv);
    CSingletonCleaner cleaner;
    CGame::dontLoadWindowHack = true;
    return RUN_ALL_TESTS();
}
