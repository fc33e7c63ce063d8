// Unit tests run without a window: singletons need the cleaner that main owns
// in the game, and CGame must not open a window. Every test starts fresh, so
// the binary passes whole, shuffled and one test at a time alike.
#include "CGame.h"
#include "Support/FreshProcess.h"
#include "Utils/CSingletonCleaner.h"

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    setlocale(LC_CTYPE, "C.UTF-8");
    // Singletons write into the user directory (the console history, the
    // options): keep them away from the developer's own.
    char home[] = "/tmp/quillmoor-unit-home.XXXXXX";
    if (!mkdtemp(home))
        return 2;
    setenv("HOME", home, 1);
    // OpenAL's null device, unless the caller chose one (the no-device and
    // the wave-output children do): no test depends on the machine having one.
    setenv("ALSOFT_DRIVERS", "null", 0);
    ::testing::InitGoogleTest(&argc, argv);
    CSingletonCleaner cleaner;
    CGame::dontLoadWindowHack = true;
    ::testing::UnitTest::GetInstance()->listeners().Append(new CFreshProcessPerTest(home));
    const int result = RUN_ALL_TESTS();
    cleaner.DestroyAll();
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    return result;
}
