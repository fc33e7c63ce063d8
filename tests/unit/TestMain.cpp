// Unit tests run without a window: singletons need the cleaner that main owns
// in the game, and CGame must not open a window.
#include "CGame.h"
#include "Utils/CSingletonCleaner.h"

#include <clocale>
#include <cstdlib>
#include <string>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    setlocale(LC_CTYPE, "C.UTF-8");
    // Singletons write into the user directory at exit (the console history):
    // keep them away from the developer's own.
    char home[] = "/tmp/quillmoor-unit-home.XXXXXX";
    if (mkdtemp(home))
        setenv("HOME", home, 1);
    ::testing::InitGoogleTest(&argc, argv);
    CSingletonCleaner cleaner;
    CGame::dontLoadWindowHack = true;
    return RUN_ALL_TESTS();
}
