// The player and progress rows of the logic table: players, their experience,
// abilities and attacks, god mode, the difficulty and the score.
#include "Commands/LogicCommands.h"

#include "Commands/CommandArgs.h"
#include "Commands/CommandConsole.h"
#include "GUI/CGameScreens.h"
#include "Input/CBindManager.h"
#include "Logic/Abilities/CAbility.h"
#include "Logic/Abilities/CAbilityPerformer.h"
#include "Logic/Abilities/CAbilityTree.h"
#include "Logic/Abilities/CPinnedAbilityBatch.h"
#include "Logic/Abilities/SAbilityNode.h"
#include "Logic/CActor.h"
#include "Logic/CLogic.h"
#include "Logic/CPlayer.h"
#include "Logic/CPlayerManager.h"
#include "Logic/Loots/CItem.h"
#include "Logic/Stats/CStats.h"
#include "Logic/Stats/EAspect.h"
#include "Utils/StringUtils.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cwchar>
#include <cwctype>
#include <sstream>

namespace {

using CommandConsole::Console;

// Tells the user about a missing player itself, so the callers only have to leave when they get
// null.
CPlayer* FindPlayerOrSay(const std::wstring& id)
{
    CPlayer* player = Find<CPlayer>(id);
    if (!player)
        Console()->Printf(L"player %ls not found", id.c_str());
    return player;
}

// The player (or actor) of argument 1 once the row has its words; null after
// the usage line or the message about the missing one.
CPlayer* PlayerArgument(size_t argc, const CommandArgs& argv, size_t needed, const wchar_t* usage)
{
    // The conditional keeps argv[1] unread until the count has been checked.
    return HasArguments(argc, argv, needed, usage) ? FindPlayerOrSay(argv[1]) : nullptr;
}

// Player, tree and node of the buying rows; false after the message of the missing one.
bool FindAbilityNode(const CommandArgs& argv, CPlayer*& player, int& tree, int& node)
{
    // The three lookups depend on each other: the tree is searched in the player found here, and
    // the node in the tree found after it. On false the earlier outputs may already be set, so
    // callers must use none of them. The caller must also have checked that argv reaches index 3.
    player = FindPlayerOrSay(argv[1]);
    if (!player)
        return false;
    // A negative index is how the player reports a missing tree, and it must not be passed on to
    // FindAbilityInTree.
    tree = player->FindAbilityTree(NarrowArgument(argv[2]));
    if (tree < 0) {
        Console()->Printf(L"ability tree %ls not found in player %ls\n", argv[2].c_str(), argv[1].c_str());
        return false;
    }
    node = player->FindAbilityInTree(tree, NarrowArgument(argv[3]));
    if (node < 0) {
        Console()->Printf(L"ability %ls not found in player's %ls tree %ls\n", argv[3].c_str(), argv[1].c_str(),
                          argv[2].c_str());
        return false;
    }
    return true;
}

// Tree and node of the rows that name the player by number; false after the
// row's own message for a missing tree or node.
bool FindNodeByNumberOrSay(const CPlayer& player, const std::wstring& treeCode, const std::wstring& nodeCode,
                           const wchar_t* noTree, const wchar_t* noNode, int& tree, int& node)
{
    tree = player.FindAbilityTree(NarrowArgument(treeCode));
    // A missing tree sets the node to -1 without a search, so the single test of node below covers
    // both failures. The message is then picked by tree: -1 and -1 print noTree, while tree 2 with
    // node -1 prints noNode.
    node = tree < 0 ? -1 : player.FindAbilityInTree(tree, NarrowArgument(nodeCode));
    if (node < 0)
        Console()->Printf(L"%ls", tree < 0 ? noTree : noNode);
    return node >= 0;
}

// The lookup takes any physical and the cast comes afterwards, so that an unknown identifier and
// an object that cannot attack get different messages. The usage text is printed as it stands,
// with no command word filled in.
CActor* FindAttackerOrSay(size_t argc, const CommandArgs& argv, const wchar_t* usage)
{
    if (argc < 2) {
        Console()->Printf(L"%ls", usage);
        return nullptr;
    }
    CPhysical* physical = FindPhysical(argv[1]);
    if (!physical) {
        Console()->Printf(L"physical %ls not found", argv[1].c_str());
        return nullptr;
    }
    CActor* actor = dynamic_cast<CActor*>(physical);
    if (!actor)
        Console()->Printf(L"physical %ls is not an actor", argv[1].c_str());
    return actor;
}

// Appends to the caller's stream and prints nothing itself. HP and mana are shown against their
// current maximum, and the other lines as current:base, so a speed of 3 raised from 2 reads
// "speed: 3:2".
void PrintStatLines(std::wostringstream& text, const CStats& stats)
{
    const CAspectBatch& curr = stats.GetCurrAspects();
    const CAspectBatch& base = stats.GetBaseAspects();
    text << L"HP: " << stats.GetHP() << L"/" << curr[aMaxHP] << L"\n";
    text << L"mana: " << stats.GetMana() << L"/" << curr[aMaxMana] << L"\n";
    // Each label is paired with its aspect, so a further line needs only a new entry here. The
    // loop reads both batches with the same key.
    const std::pair<const wchar_t*, EAspect> both[] = {
        {L"speed: ", aSpeed},
        {L"aPhysResist: ", aPhysResist},
        {L"aFireResist: ", aFireResist},
        {L"aIceResist: ", aIceResist},
        {L"aLightningResist: ", aLightningResist},
        {L"aPoisonResist: ", aPoisonResist},
    };
    for (const auto& [label, aspect] : both)
        text << label << curr[aspect] << L":" << base[aspect] << L"\n";
}

// "name: ability[file]: level; ..." with the owned level, or 0 for a node not bought.
void PrintTreeLine(std::wostringstream& text, const CAbilityTree& tree, const std::vector<SAbilityInstance>& owned)
{
    // For a tree T whose second node is owned at level 3, the line reads "T: A[a.xml]: 0;
    // B[b.xml]: 3".
    text << tree.GetName() << L": ";
    const std::vector<SAbilityNode>& nodes = tree.GetNodes();
    for (size_t n = 0; n < nodes.size(); ++n) {
        const SAbilityInstance* instance = nullptr;
        for (const SAbilityInstance& candidate : owned)
            if (candidate.mNode == &nodes[n]) {
                instance = &candidate;
                break;
            }
        // The ability of the owned entry is preferred, and the node's own is used for one not
        // bought. Either pointer may be null, which prints an empty name.
        const CAbility* ability = instance ? instance->mAbility : nodes[n].mAbility;
        if (n > 0)
            text << L"; ";
        text << (ability ? ability->GetName() : std::wstring()) << L"[";
        // Going through unsigned char keeps bytes above 127 positive: 0xE9 becomes 233 and is not
        // sign-extended to a negative value where char is signed.
        for (unsigned char byte : nodes[n].mAbilityFile)
            text << static_cast<wchar_t>(byte);
        text << L"]: " << (instance ? instance->mLevel : 0);
    }
}

// "on" and "off" are taken in any letter case; any other word is refused, so
// a typing slip neither grants immortality nor the cheater's mark.
std::wstring Lowered(const std::wstring& word)
{
    std::wstring lower = word;
    for (wchar_t& c : lower)
        c = static_cast<wchar_t>(towlower(c));
    return lower;
}

}  // namespace

void CommandNewPlayer(size_t argc, const CommandArgs& argv)
{
    // Without an argument player number 0 is loaded.
    const unsigned number = argc >= 2 ? StringUtils::Parse<unsigned int>(argv[1]) : 0;
    CPlayerManager::GetSingleton()->LoadPlayer(number);
}

void CommandSwitchControls(size_t, const CommandArgs&)
{
    System::Input::CBindManager::NextBindManager(0);
}

// The amount must be the first argument, since only argv[1] is scanned for it. Nothing reaches the
// player manager until it has passed as a finite number.
void CommandAddXP(size_t argc, const CommandArgs& argv)
{
    if (!HasArguments(argc, argv, 2, L"usage: %ls value [ignore-skill-points] [silent]"))
        return;
    float value = 0.0f;
    // "nan" and "inf" scan as floats, but a save could not hold what they make.
    if (swscanf(argv[1].c_str(), L"%f", &value) != 1 || !std::isfinite(value)) {
        Console()->Printf(L"failed to parse value: %ls", argv[1].c_str());
        return;
    }
    bool ignore = false, silent = false;
    // The two flag words may come in either order, and words that match neither are ignored. "cmd
    // 50 silent" leaves ignore false and sets silent. The loop also looks at the amount, which
    // cannot match because it has already scanned as a number.
    for (size_t i = 1; i < argc; ++i) {
        ignore = ignore || argv[i] == L"ignore-skill-points";
        silent = silent || argv[i] == L"silent";
    }
    CPlayerManager::GetSingleton()->XPGained(value, ignore, silent);
}

// There are three outcomes: a known word is obeyed, no word prints the usage line and turns the
// mode on, and an unknown word prints the usage line and changes nothing. "OFF" counts as "off"
// because the word is lowered first.
void CommandGodMode(size_t argc, const CommandArgs& argv)
{
    const std::wstring word = argc >= 2 ? Lowered(argv[1]) : L"on";
    const bool known = word == L"on" || word == L"off";
    // Without a word it says how to use it and then does what "on" does.
    if (argc < 2 || !known)
        Console()->Printf(L"usage: god-mode [on|off]");
    // This must come before the test for "off", since everything that passes that test is treated
    // as "on".
    if (!known)
        return;
    if (word == L"off") {
        CPlayerManager::GetSingleton()->SetGodMode(false);
        Console()->Printf(L"immortality lost");
        return;
    }
    CPlayerManager::GetSingleton()->SetGodMode(true);
    Console()->Printf(L"immortality acquired");
    // The achievement goes through the command interpreter like a typed line, and only while the
    // console is visible. A script that turns the mode on with the console hidden does not trigger
    // it.
    if (Console()->GetVisible())
        CCommands::GetSingleton()->ParseCommand(L"add-achievement $ACH_CHEATER");
}

// The player object decides whether the purchase is allowed, and this row only turns its answer
// into text. Results without a case of their own print nothing.
void CommandBuyAbility(size_t argc, const CommandArgs& argv)
{
    if (!HasArguments(argc, argv, 4, L"usage: %ls id tree-code abi-code"))
        return;
    CPlayer* player = nullptr;
    int tree = -1, node = -1;
    if (!FindAbilityNode(argv, player, tree, node))
        return;
    switch (player->TryBuyAbilityLevel(tree, node)) {
    case CPlayer::brCanBuy: Console()->Printf(L"ability bought!"); break;
    case CPlayer::brNoSkillPoints: Console()->Printf(L"not enough skill points available"); break;
    case CPlayer::brLevelTooLow: Console()->Printf(L"player level not high enough"); break;
    case CPlayer::brPrerequisites: Console()->Printf(L"too low prequisitive level"); break;
    default: break;
    }
}

// Unlike CommandBuyAbility, this row never asks TryBuyAbilityLevel; it advances the level
// directly, once for each level asked.
void CommandForceBuyAbility(size_t argc, const CommandArgs& argv)
{
    if (!HasArguments(argc, argv, 4, L"usage: %ls id tree-code abi-code [count]"))
        return;
    CPlayer* player = nullptr;
    int tree = -1, node = -1;
    if (!FindAbilityNode(argv, player, tree, node))
        return;
    int count = 1;
    // A count that cannot be parsed is treated like a missing one and gives a single level.
    if (argc > 4 && !StringUtils::FromString(NarrowArgument(argv[4]), count))
        count = 1;
    // The cap bounds the number of rounds in the loop below, so a huge count cannot stall the
    // game. It limits the levels given by this call and does not look at the level already held.
    // Zero and negative counts pass, and the loop then does nothing.
    if (count > SAbilityNode::MAX_LEVELS) {
        Console()->Printf(L"%ls: %d levels asked, giving %d", argv[0].c_str(), count, SAbilityNode::MAX_LEVELS);
        count = SAbilityNode::MAX_LEVELS;
    }
    for (int i = 0; i < count; ++i)
        player->AdvanceAbilityLevel(tree, node);
}

// Puts an ability on the player by wrapping it in a new item. The item gets its ability and level
// before AddItem, so the player receives it complete.
void CommandSetAbility(size_t argc, const CommandArgs& argv)
{
    CPlayer* player = PlayerArgument(argc, argv, 4, L"usage: %ls id ability.xml trigger [level = 1]");
    if (!player)
        return;
    int slot = 0;
    std::istringstream(NarrowArgument(argv[3])) >> slot;
    // The cast to unsigned lets one comparison catch both ends: 7 becomes 3, and -1 turns into a
    // huge number and becomes 3 as well. Text that is no number leaves 0, since a failed stream
    // extraction stores zero.
    const unsigned long clamped = static_cast<unsigned>(slot) > 3 ? 3 : static_cast<unsigned long>(slot);
    int level = argc > 4 ? StringUtils::Parse<int>(NarrowArgument(argv[4])) : 1;
    CItem* item = new CItem();
    item->SetAbility(NarrowArgument(argv[2]));
    // Levels start at 1, so 0 and negative values are raised to it.
    item->SetLevel(level < 1 ? 1 : level);
    player->AddItem(item, clamped);
}

void CommandAddSkillPoints(size_t argc, const CommandArgs& argv)
{
    CPlayer* player = PlayerArgument(argc, argv, 3, L"usage: %ls id amount");
    if (!player)
        return;
    int amount = 0;
    // The amount may be negative, which takes points away. A word that does not parse leaves the
    // points as they were.
    if (!StringUtils::FromString(NarrowArgument(argv[2]), amount)) {
        Console()->Printf(L"failed to parse %ls as integer", argv[2].c_str());
        return;
    }
    // Summed wide, so a crafted amount stops at the ends of int instead of wrapping.
    const long long sum = static_cast<long long>(player->GetSkillPoints()) + amount;
    // With 2147483640 points and an amount of 100, the sum is 2147483740 and the result is cut to
    // 2147483647. The difference between the two values is what triggers the message.
    const long long clamped = std::clamp<long long>(sum, INT_MIN, INT_MAX);
    if (clamped != sum)
        Console()->Printf(L"%ls: skill points capped at %lld", argv[0].c_str(), clamped);
    player->SetSkillPoints(static_cast<int>(clamped));
}

// The player is named by number here, not by identifier as in the buying rows, so
// GetPlayerByNumber replaces FindPlayerOrSay and the messages are this row's own.
void CommandSetActiveAbility(size_t argc, const CommandArgs& argv)
{
    if (argc < 4) {
        Console()->Printf(L"Usage: set-active-ability player-number tree ability-id");
        return;
    }
    int number = 0;
    std::istringstream(NarrowArgument(argv[1])) >> number;
    CPlayer* player = CPlayerManager::GetSingleton()->GetPlayerByNumber(number);
    if (!player) {
        Console()->Printf(L"Invalid player number");
        return;
    }
    int tree = -1, node = -1;
    if (FindNodeByNumberOrSay(*player, argv[2], argv[3], L"Invalid tree name", L"Invalid ability id", tree, node))
        player->EnableTriggerInAbility(tree, node);
}

// The checks run from player to slot to tree and node, and the first failure ends the row with its
// message. The slot is changed through the game screens, by player number, and not through the
// player object.
void CommandSetSlotAbility(size_t argc, const CommandArgs& argv)
{
    if (!HasArguments(argc, argv, 5, L"usage: %ls player-number slot-number tree ability"))
        return;
    const unsigned number = StringUtils::Parse<unsigned int>(argv[1]);
    CPlayer* player = CPlayerManager::GetSingleton()->GetPlayerByNumber(static_cast<int>(number));
    if (!player) {
        Console()->Printf(L"Invalid player number!");
        return;
    }
    const unsigned slot = StringUtils::Parse<unsigned int>(argv[2]);
    // Slots run from 0 to 2. The value is unsigned, so the upper bound is the only one to test.
    if (slot > 2) {
        Console()->Printf(L"Invalid slot number!");
        return;
    }
    int tree = -1, node = -1;
    if (!FindNodeByNumberOrSay(*player, argv[3], argv[4], L"Invalid tree name!", L"Invalid ability code!", tree, node))
        return;
    // Both indices were found in this player's trees just above and are not negative, so they can
    // be used directly. That holds only as long as this line stays behind the lookup.
    CAbility* ability = (*player->GetAbilityTrees())[tree]->GetNodes()[node].mAbility;
    CLogic::GetSingleton()->GetGameScreens()->SetSlotAbility(number, slot, ability);
}

void CommandDisplayAbilities(size_t argc, const CommandArgs& argv)
{
    CPlayer* player = PlayerArgument(argc, argv, 2, L"usage: %ls id");
    if (!player)
        return;
    std::wostringstream text;
    PrintStatLines(text, *player->GetStats());
    const std::vector<CAbilityTree*>* trees = player->GetAbilityTrees();
    // The list pointer may be null, which the loop condition tests before it asks for the size.
    for (size_t t = 0; trees && t < trees->size(); ++t) {
        PrintTreeLine(text, *(*trees)[t], player->GetAbilityPerformer().GetInstances());
        // The stat lines go out with the first tree; each later print holds one tree.
        Console()->Print(text.str());
        // Emptying the stream is what keeps the next print from repeating the trees before it.
        text.str(std::wstring());
    }
}

void CommandGetPinnedAbis(size_t, const CommandArgs&)
{
    // This row takes no arguments and looks only at player 0. Without that player, or without a
    // batch, it ends silently.
    CPlayer* player = CPlayerManager::GetSingleton()->GetPlayerByNumber(0);
    CPinnedAbilityBatch* batch = player ? player->GetPinnedAbilityBatch() : nullptr;
    if (!batch)
        return;
    for (const CPinnedAbilityBatch::SExportedAbility& entry : batch->GetEntries()) {
        const std::wstring name = entry.mAbility ? entry.mAbility->GetName() : std::wstring();
        // The cast to int selects one definite overload of to_wstring and prints the level as a
        // whole number.
        Console()->Print(name + L" - " + std::to_wstring(static_cast<int>(entry.mLevel)));
    }
}

void CommandDoDefaultAttack(size_t argc, const CommandArgs& argv)
{
    if (CActor* actor = FindAttackerOrSay(argc, argv, L"usage: do-default-attack physical")) {
        // Held by reference, so that the attack is looked up in and performed by the actor's own
        // performer and not a copy.
        CAbilityPerformer& performer = actor->GetAbilityPerformer();
        performer.PerformAbility(performer.GetDefaultAttack(), 0.0f);
    }
}

void CommandRandomizeDefaultAttack(size_t argc, const CommandArgs& argv)
{
    if (CActor* actor = FindAttackerOrSay(argc, argv, L"usage: randomize-default-attack physical"))
        actor->GetAbilityPerformer().RandomizeDefaultAttack();
}

void CommandSetDifficultyFactor(size_t argc, const CommandArgs& argv)
{
    if (!HasArguments(argc, argv, 2, L"usage: %ls factor"))
        return;
    // Zero or less would heal players with every hit and make them immune.
    const float factor = StringUtils::Parse<float>(argv[1]);
    // Written as a negated comparison because NaN compares false with everything: !(nan > 0) is
    // true, so it is refused together with 0 and -1. Infinity passes that test and is stopped by
    // isfinite.
    if (!(factor > 0.0f) || !std::isfinite(factor)) {
        Console()->Printf(L"%ls: the factor must be a positive number, not %ls", argv[0].c_str(), argv[1].c_str());
        return;
    }
    CLogic::GetSingleton()->SetDifficultyFactor(factor);
}

// The remark for a visible console is only text: the score is set either way.
void CommandSetScore(size_t argc, const CommandArgs& argv)
{
    if (!HasArguments(argc, argv, 2, L"usage: %ls score"))
        return;
    if (Console()->GetVisible())
        Console()->Printf(L"What are you doing?\n");
    // The word is read as unsigned and stored as int, and CommandShowScore casts back. 3000000000
    // is passed on as -1294967296, which that cast turns into 3000000000 again.
    CLogic::GetSingleton()->SetScore(static_cast<int>(StringUtils::Parse<unsigned int>(argv[1])));
}

void CommandAddScore(size_t argc, const CommandArgs& argv)
{
    if (!HasArguments(argc, argv, 2, L"usage: %ls points"))
        return;
    if (Console()->GetVisible()) {
        Console()->Printf(L"Me no english, no touch.\n");
        // With the console visible the score is wiped before the points are added, so a player who
        // types the command starts again from zero. Scripts run with the console hidden keep the
        // score they had. The order matters, since clearing afterwards would lose the new points
        // too.
        CLogic::GetSingleton()->SetScore(0);
    }
    CLogic::GetSingleton()->ScoreGained(StringUtils::Parse<unsigned int>(argv[1]));
}

void CommandShowScore(size_t, const CommandArgs&)
{
    Console()->Printf(L"%u", static_cast<unsigned>(CLogic::GetSingleton()->GetScore()));
}
