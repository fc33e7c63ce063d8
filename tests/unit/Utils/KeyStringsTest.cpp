/*
 * Checks the table that links key codes and key names, in both directions, against a list rebuilt
 * here, and then the lookup of localised descriptions for key bindings. Codes and names outside
 * the table must be rejected, so a row added to the table needs a change here too.
 */
#include "Utils/KeyStrings.h"

#include "GUI/Localization/CLocalizator.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

struct KeyRow
{
    int code;
    std::string name;
};

std::vector<KeyRow> ExpectedRows()
{
    std::vector<KeyRow> rows;
    // Letters have the codes of the lower-case characters but upper-case names: 'A' is 97 and 'Z'
    // is 122.
    for (char c = 'A'; c <= 'Z'; ++c)
        rows.push_back({c - 'A' + 97, std::string(1, c)});
    for (char c = '0'; c <= '9'; ++c)
        rows.push_back({c, std::string(1, c)});
    const KeyRow named[] = {
        {257, "LCtrl"}, {258, "LShift"}, {259, "LAlt"}, {261, "RCtrl"}, {262, "RShift"}, {263, "RAlt"},
        {266, "["}, {267, "]"}, {268, ";"}, {269, ","}, {270, "."}, {271, "'"}, {272, "/"}, {273, "\\"},
        {274, "~"}, {275, "="}, {276, "_"}, {277, "Space"}, {278, "Enter"}, {279, "Bkspc"}, {280, "Tab"},
        {281, "PgUp"}, {282, "PgDn"}, {283, "End"}, {284, "Home"}, {285, "Ins"}, {286, "Del"},
        {287, "Num+"}, {288, "Num-"}, {289, "Num*"}, {290, "Num/"},
        {291, "Left"}, {292, "Right"}, {293, "Up"}, {294, "Down"},
        {321, "LMB"}, {322, "RMB"}, {323, "MMB"}, {324, "XMB1"}, {325, "XMB2"},
        {326, "WheelDown"}, {327, "WheelUp"}};
    rows.insert(rows.end(), std::begin(named), std::end(named));
    for (int i = 0; i <= 9; ++i)
        rows.push_back({295 + i, "Num" + std::to_string(i)});
    // The loop starts at 1, so F1 is 305 and F12 is 316.
    for (int i = 1; i <= 12; ++i)
        rows.push_back({304 + i, "F" + std::to_string(i)});
    return rows;
}

TEST(KeyStrings, EveryRowBothWays)
{
    const std::vector<KeyRow> rows = ExpectedRows();
    // 26 letters, 10 digits, 42 named keys, 10 number pad digits and 12 function keys.
    ASSERT_EQ(rows.size(), 100u);
    for (const KeyRow& row : rows) {
        EXPECT_EQ(KeyStrings::KeyToString(row.code), row.name) << row.code;
        EXPECT_EQ(KeyStrings::StringToKey(row.name), row.code) << row.name;
    }
}

TEST(KeyStrings, OnlyTheTableRowsHaveNames)
{
    int named = 0;
    for (int code = -2; code < 1000; ++code)
        named += KeyStrings::KeyToString(code).empty() ? 0 : 1;
    EXPECT_EQ(named, 100);
    for (int code : {-1, 256, 260, 264, 265, 317, 318, 319, 320, 328, 428})
        EXPECT_EQ(KeyStrings::KeyToString(code), "") << code;
    // Names must match exactly, including case and spaces; anything else gives -1.
    for (const char* name : {"a", "", "lctrl", "Escape", "F13", " A"})
        EXPECT_EQ(KeyStrings::StringToKey(name), -1) << name;
}

TEST(KeyStrings, BindDescriptionIsTheLocalisedKey)
{
    // The binding's name is upper-cased and placed between "CTRL_" and "_DESC" to form the text
    // key.
    EXPECT_EQ(KeyStrings::GetBindDesc("MoveUp"), CLocalizator::GetSingleton()->GetText("CTRL_MOVEUP_DESC"));
    EXPECT_EQ(KeyStrings::GetBindDesc("ability_1"), CLocalizator::GetSingleton()->GetText("CTRL_ABILITY_1_DESC"));
}

}  // namespace
