/*
 * Defines a table of console commands and their handlers, which turn the words of a command line
 * into calls on the game logic's singletons. A handler checks the number of words first, then
 * whatever it has to look up or parse, and on failure prints a message and returns before it
 * touches the game. Nothing is kept here between commands, so a failed one does not stop those
 * after it. The messages read argv[0], so argv must hold at least the command's name.
 */
#include "Commands/SaveGameCommands.h"

#include "Commands/CommandConsole.h"
#include "Logic/CEquipment.h"
#include "Logic/CPlayer.h"
#include "Logic/CPhysicalManager.h"
#include "Logic/CPlayerManager.h"
#include "Logic/Conditions/CCondition.h"
#include "Logic/MapObjects/CDynamicRegion.h"
#include "Logic/Quests/CQuest.h"
#include "Logic/Quests/CQuestEvent.h"
#include "Logic/Quests/CQuestManager.h"
#include "Utils/StringUtils.h"

#include <cmath>
#include <cwchar>

// The header declares this array without a size, so the row of nulls marks its end; new rows
// belong before it.
CCommands::SCommandPair SaveGameCommands[] = {
    {L"add-player-xp", "$MAN_ADD_PLAYER_XP", CommandAddPlayerXP},
    {L"add-quest-item", "$MAN_ADD_QUEST_ITEM", CommandAddQuestItem},
    {L"set-quest-state", "$MAN_SET_QUEST_STATE", CommandSetQuestState},
    {L"latch-region-condition", "$MAN_LATCH_REGION_CONDITION", CommandLatchRegionCondition},
    {L"report-death", "$MAN_REPORT_DEATH", CommandReportDeath},
    {nullptr, nullptr, nullptr}};

namespace {

using CommandConsole::Console;

// "player1" or "1"; -1 when it names no number.
int PlayerNumber(const std::wstring& word)
{
    // Comparing at most six characters works for shorter words too: "player12" becomes "12", while
    // "12" stays as it is.
    const std::wstring digits = word.compare(0, 6, L"player") == 0 ? word.substr(6) : word;
    // Digits alone are accepted, so "player", "player-1" and "1x" all give -1.
    if (digits.empty() || digits.find_first_not_of(L"0123456789") != std::wstring::npos)
        return -1;
    return static_cast<int>(wcstol(digits.c_str(), nullptr, 10));
}

}  // namespace

void CommandAddPlayerXP(size_t argc, const std::vector<std::wstring>& argv)
{
    // Too few words and a player who isn't found both end as null and share the usage line;
    // argv[1] is read only when it exists.
    CPlayer* player = argc >= 3 ? CPlayerManager::GetSingleton()->GetPlayerByNumber(PlayerNumber(argv[1])) : nullptr;
    if (!player) {
        Console()->Printf(L"usage: %ls player<n> <xp>", argv[0].c_str());
        return;
    }
    float xp = 0.0f;
    // The finite check stands apart from the parsing, so an infinity or a NaN cannot get into the
    // player's experience, where it would spoil every later sum.
    if (!StringUtils::FromString(StringUtils::ConvertToString(argv[2]), xp) || !std::isfinite(xp)) {
        Console()->Printf(L"ERROR: %ls: `%ls' is no number", argv[0].c_str(), argv[2].c_str());
        return;
    }
    player->XPGained(xp, true, true);
}

void CommandAddQuestItem(size_t argc, const std::vector<std::wstring>& argv)
{
    if (argc < 3) {
        Console()->Printf(L"usage: %ls <id> <name>", argv[0].c_str());
        return;
    }
    CEquipment::GetSingleton()->AddItem(argv[1], argv[2]);
}

// The words after the path are the quest's own (CQuest::SerializeConsoleFriendly).
void CommandSetQuestState(size_t argc, const std::vector<std::wstring>& argv)
{
    // Six words are the command, the quest file and four words of state; further words are
    // ignored.
    if (argc < 6) {
        Console()->Printf(L"usage: %ls <quest file> <current node> <executed nodes> <counts> <global nodes>",
                          argv[0].c_str());
        return;
    }
    Quests::CQuest* quest = Quests::CQuestManager::GetSingleton()->FindQuest(StringUtils::ConvertToString(argv[1]));
    if (!quest) {
        Console()->Printf(L"ERROR: %ls: no quest was loaded from %ls", argv[0].c_str(), argv[1].c_str());
        return;
    }
    // The range stops before argv[6], so RestoreState gets four words: current node, executed
    // nodes, counts and global nodes, in that order.
    if (!quest->RestoreState(std::vector<std::wstring>(argv.begin() + 2, argv.begin() + 6)))
        Console()->Printf(L"ERROR: %ls: the saved state does not fit the quest %ls; it starts again",
                          argv[0].c_str(), argv[1].c_str());
}

void CommandLatchRegionCondition(size_t argc, const std::vector<std::wstring>& argv)
{
    if (argc < 2) {
        Console()->Printf(L"usage: %ls <region>", argv[0].c_str());
        return;
    }
    // A cast from null gives null, so an unknown id, an object that is no region and a region
    // without a condition all reach the one error below.
    CDynamicRegion* region = dynamic_cast<CDynamicRegion*>(CPhysicalManager::GetSingleton()->GetPhysicalById(argv[1]));
    CCondition* condition = region ? region->GetCondition() : nullptr;
    if (!condition) {
        Console()->Printf(L"ERROR: %ls: no region `%ls' with a condition", argv[0].c_str(), argv[1].c_str());
        return;
    }
    condition->Latch();
}

// The events the object's deletion would have raised, in the same order.
void CommandReportDeath(size_t argc, const std::vector<std::wstring>& argv)
{
    if (argc < 3) {
        Console()->Printf(L"usage: %ls <id> <genre>", argv[0].c_str());
        return;
    }
    Quests::CQuestManager* quests = Quests::CQuestManager::GetSingleton();
    // An empty word skips only its own event, so an object with no id can still be reported by its
    // genre. The events are locals passed by address and end with their block.
    if (!argv[1].empty()) {
        Quests::CPhysicalDeathById event(argv[1]);
        quests->HandleEvent(&event);
    }
    if (!argv[2].empty()) {
        Quests::CPhysicalDeathByGenre event(argv[2]);
        quests->HandleEvent(&event);
    }
}
