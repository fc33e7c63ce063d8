#include "GUI/Localization/CLocaleIntegrityChecker.h"

#include "../../Support/ScratchDir.h"

#include <gtest/gtest.h>

namespace {

TEST(CLocaleIntegrityChecker, NothingToCompareIsAProblem)
{
    ScratchDir dir;
    dir.Write("data/locale/en/texts.xml", "<root/>");
    dir.Write("data/locale/de/readme.txt", "not a locale file");
    ScopedWorkingDir inside(dir.Path());
    const struct
    {
        std::vector<std::string> languages;
        bool problem;
        std::string log;
    } cases[] = {
        {{"en"}, false, ""},
        {{"pl", "en"}, true, "ERROR: no locale files for language pl in data/locale/pl\n"},
        {{"de"}, true, "ERROR: no locale files for language de in data/locale/de\n"},
        {{}, true, ""},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(CLocaleIntegrityChecker::Check(c.languages), c.problem) << c.log;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "--- Performing locale check ---\n" + c.log);
    }
}

}  // namespace
