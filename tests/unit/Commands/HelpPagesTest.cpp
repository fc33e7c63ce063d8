// Every registered command has its help page in every shipped language: the
// whole command list, whatever the tables hold, is walked through "man".
#include "CommandTestSupport.h"

#include "Commands/EffectsCommands.h"

#include "../Support/StderrCapture.h"
#include "GUI/Localization/CLocalizator.h"
#include "Rendering/Animations/CAnimationManager.h"
#include "Rendering/CCamera.h"
#include "Utils/FileUtils.h"
#include "Utils/StringUtils.h"

#include <algorithm>

namespace {

class HelpPagesTest : public CCommandsTest, public ::testing::WithParamInterface<const char*>
{
protected:
    void SetUp() override
    {
        CCommandsTest::SetUp();
        Quietly([&] {
            // The tables that register as their owners are made.
            CCamera::GetSingleton();
            CAnimationManager::GetSingleton();
            Run(L"add-effect-commands");
            LoadLanguage(GetParam());
        });
    }

    static void LoadLanguage(const std::string& language)
    {
        // The game reads its letters first; without them a page's letters would not print.
        StringUtils::InitializeValidChars();
        CLocalizator* localizator = CLocalizator::GetSingleton();
        localizator->Unload();
        std::vector<std::string> files = FileUtils::ListFilesInTree("data/locale/" + language);
        std::sort(files.begin(), files.end());
        for (const std::string& path : files)
            localizator->Load(path);
    }
};

TEST_P(HelpPagesTest, EveryRegisteredCommandHasItsPage)
{
    const std::vector<CCommands::SCommandPair> commands = mCommands->GetCommands();
    // The interpreter's own, misc, map, logic, camera and animation rows at least.
    ASSERT_GE(commands.size(), 3u + 39u + 14u + 48u + 5u + 11u);
    for (const CCommands::SCommandPair& command : commands) {
        const std::wstring name = command.mName;
        if (name == L"test-record")
            continue;  // the fixture's own row
        const std::vector<std::string> page = ConsoleLines([&] { Run(L"man " + name); });
        ASSERT_EQ(page.size(), 1u) << StringUtils::ConvertToString(name);
        EXPECT_NE(page[0], "This command has no mercy nor help page.") << StringUtils::ConvertToString(name);
        // A page opens with its own syntax, so pages cannot be swapped unseen.
        EXPECT_NE(page[0].find(StringUtils::ConvertToString(name)), std::string::npos) << page[0];
    }
}

TEST_P(HelpPagesTest, ThePageOfAddEffectCommandsNamesTheCommandsItAdds)
{
    const std::vector<std::string> page = ConsoleLines([&] { Run(L"man add-effect-commands"); });
    ASSERT_EQ(page.size(), 1u);
    for (const CCommands::SCommandPair* row = EffectsCommands; row->mName; ++row)
        EXPECT_NE(page[0].find(StringUtils::ConvertToString(row->mName)), std::string::npos) << page[0];
}

// A page's syntax, up to its colon, is the arguments the command reads.
TEST_P(HelpPagesTest, PagesNameTheArgumentsTheirCommandsRead)
{
    const struct
    {
        const char* language;
        const wchar_t* command;
        const char* syntax;
    } rows[] = {
        {"en", L"create-wall", "create-wall template [identifier]"},
        {"en", L"unload-map", "unload-map"},
        {"en", L"show-region", "show-region name [on|off]"},
        {"pl", L"create-wall", "create-wall szablon [identyfikator]"},
        {"pl", L"unload-map", "unload-map"},
        {"pl", L"show-region", "show-region nazwa [on|off]"},
    };
    for (const auto& row : rows) {
        if (std::string(row.language) != GetParam())
            continue;
        const std::vector<std::string> page = ConsoleLines([&] { Run(std::wstring(L"man ") + row.command); });
        ASSERT_EQ(page.size(), 1u);
        EXPECT_EQ(page[0].substr(0, page[0].find(':')), row.syntax) << page[0];
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedLanguages, HelpPagesTest, ::testing::Values("en", "pl"));

}  // namespace
