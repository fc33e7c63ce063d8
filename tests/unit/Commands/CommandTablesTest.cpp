// What the interpreter registers when it is made, and the help-key rule.
#include "CommandTestSupport.h"

#include "Commands/MapCommands.h"
#include "Commands/MiscCommands.h"
#include "Utils/StringUtils.h"

#include <cctype>

namespace {

// Counts rows up to the one whose mName is null, which is not counted. A table without that
// closing row would be read past its end.
size_t RowCount(const CCommands::SCommandPair* table)
{
    size_t rows = 0;
    while (table[rows].mName)
        ++rows;
    return rows;
}

TEST_F(CCommandsTest, RegistersItsOwnCommandsThenTheMiscAndMapTables)
{
    // The order is part of the check, since row i is compared with entry i below. The three groups
    // hold 3, 39 and 14 names, 56 in all, so a new command needs its name at the same place here.
    const std::vector<std::wstring> expected = {
        // the interpreter's own
        L"help", L"man", L"delay",
        // MiscCommands
        L"exec", L"print-screen", L"capture-screen", L"clean", L"quit", L"clock-info", L"echo",
        L"add-effect-commands", L"load-resource", L"play-music", L"stop-music", L"pause", L"unpause", L"freeze",
        L"unfreeze", L"toggle-fx", L"set-video-mode", L"particles-info", L"play-sound", L"show-gui",
        L"set-logic-state", L"clear-logic", L"load-playlist", L"time", L"start-new-game", L"exit-to-main-menu",
        L"show-cursor", L"show-loadingscreen", L"list-vfs-contents", L"force-load-all", L"vfs-extract", L"vfs-add",
        L"vfs-remove", L"vfs-save", L"vfs-load", L"vfs-contains", L"vfs-clear", L"gui-show-menu",
        L"gui-create-chooser",
        // MapCommands
        L"load-map", L"next-map", L"set-map-level", L"preload-map", L"unload-map", L"print-scene-stats",
        L"create-wall", L"show-region", L"editor-help", L"save-map", L"save-empty-map", L"delete-region",
        L"generate-random-map", L"register-monster-at-lair"};
    // The loop below looks at the first 56 rows only, so a row appended to the map table would go
    // unnoticed without these counts.
    EXPECT_EQ(RowCount(MiscCommands), 39u);
    EXPECT_EQ(RowCount(MapCommands), 14u);

    const std::vector<CCommands::SCommandPair>& commands = mCommands->GetCommands();
    // A lower bound, because the fixture has already added test-record after the built-in rows. It
    // stops the test before the loop can index past the end.
    ASSERT_GE(commands.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(commands[i].mName, expected[i]) << "row " << i;
}

TEST_F(CCommandsTest, EveryHelpKeyIsTheNameInCapitals)
{
    for (const CCommands::SCommandPair& command : mCommands->GetCommands()) {
        std::string name = StringUtils::ConvertToString(command.mName);
        if (name == "test-no-help")
            continue;  // a test's row without help
        // spawn-physical-rot shares the page of spawn-physical.
        if (name == "spawn-physical-rot")
            name = "spawn-physical";
        // The key is built from the name: clock-info becomes $MAN_CLOCK_INFO, with each dash
        // turned into an underscore.
        std::string key = "$MAN_";
        // toupper is undefined for negative values other than EOF, which a plain char may hold,
        // hence the cast to unsigned char first.
        for (char c : name)
            key += c == '-' ? '_' : static_cast<char>(toupper(static_cast<unsigned char>(c)));
        EXPECT_STREQ(command.mHelpKey, key.c_str()) << name;
        EXPECT_NE(command.mHandler, nullptr) << name;
    }
}

}  // namespace
