/*
 * Implements the console commands that act on the running game: spawning and changing objects,
 * players' stats and abilities, score, quest flags. The table ties each typed name to a handler,
 * which receives the split line with the command name itself as word 0. A handler checks its word
 * count first, then turns ids and codes into objects through the finders of the unnamed namespace,
 * and only then calls the managers or the object. Those finders print their own message and return
 * null, false or noAspect, so a handler just leaves when one fails. Handlers keep no state here;
 * what they change lives in the singletons and in the objects found.
 */
#include "Commands/LogicCommands.h"

#include "Commands/CommandNotAvailableYet.h"
#include "Commands/CommandConsole.h"
#include "Console/CConsole.h"
#include "Input/CBindManager.h"
#include "Logic/AI/CActorAI.h"
#include "GUI/CGameScreens.h"
#include "Logic/Abilities/CAbility.h"
#include "Logic/Abilities/CAbilityPerformer.h"
#include "Logic/Abilities/CAbilityTree.h"
#include "Logic/Abilities/CPinnedAbilityBatch.h"
#include "Logic/CActor.h"
#include "Logic/CLogic.h"
#include "Logic/CPhysicalManager.h"
#include "Logic/CPlayer.h"
#include "Logic/CPlayerManager.h"
#include "Logic/Conditions/CCondition.h"
#include "Logic/Effects/CEffectHandle.h"
#include "Logic/Effects/CEffectManager.h"
#include "Logic/Factory/CDoorTemplate.h"
#include "Logic/Factory/CPhysicalTemplate.h"
#include "Logic/Loots/CItem.h"
#include "Logic/Loots/CLoot.h"
#include "Logic/MapObjects/CDoor.h"
#include "Logic/PhysicalCategories.h"
#include "Logic/Quests/CQuestManager.h"
#include "Logic/SaveGameCommands.h"
#include "Logic/Stats/CStats.h"
#include "Logic/Stats/EAspect.h"
#include "Map/CRandomMapGenerator.h"
#include "ResourceManager/CResourceManager.h"
#include "Utils/StringUtils.h"

#include <cwchar>
#include <memory>
#include <cwctype>
#include <sstream>

// Each row holds the typed name, the "$" key of its manual text and the handler. The row of null
// pointers marks the end, since the array carries no count, so new rows must go above it. Names
// map to what the handler does, not to its spelling: "get-aspect" reads the current value, while
// "set-aspect" writes the base one. Rows on CommandNotAvailableYet keep their name known to the
// console.
CCommands::SCommandPair LogicCommands[] = {
    {L"set-physical-category", "$MAN_SET_PHYSICAL_CATEGORY", CommandSetPhysicalCategory},
    {L"set-physical-image", "$MAN_SET_PHYSICAL_IMAGE", CommandSetPhysicalImage},
    {L"set-physical-animation", "$MAN_SET_PHYSICAL_ANIMATION", CommandSetPhysicalAnimation},
    {L"set-physical-position", "$MAN_SET_PHYSICAL_POSITION", CommandSetPhysicalPosition},
    {L"set-physical-velocity", "$MAN_SET_PHYSICAL_VELOCITY", CommandSetPhysicalVelocity},
    {L"spawn-loot", "$MAN_SPAWN_LOOT", CommandSpawnLoot},
    {L"spawn-physical", "$MAN_SPAWN_PHYSICAL", CommandSpawnPhysical},
    {L"spawn-physical-rot", "$MAN_SPAWN_PHYSICAL", CommandSpawnPhysicalRot},
    {L"spawn-raw-physical", "$MAN_SPAWN_RAW_PHYSICAL", CommandSpawnRawPhysical},
    {L"spawn-weapon", "$MAN_SPAWN_WEAPON", CommandSpawnWeapon},
    {L"spawn-door", "$MAN_SPAWN_DOOR", CommandSpawnDoor},
    {L"destroy-physical", "$MAN_DESTROY_PHYSICAL", CommandDestroyPhysical},
    {L"set-ai-scheme", "$MAN_SET_AI_SCHEME", CommandSetAIScheme},
    {L"new-player", "$MAN_NEW_PLAYER", CommandNewPlayer},
    {L"kill-actor", "$MAN_KILL_ACTOR", CommandKillActor},
    {L"get-aspect", "$MAN_GET_ASPECT", CommandGetCurrAspect},
    {L"get-base-aspect", "$MAN_GET_BASE_ASPECT", CommandGetBaseAspect},
    {L"set-aspect", "$MAN_SET_ASPECT", CommandSetBaseAspect},
    {L"clear-physicals", "$MAN_CLEAR_PHYSICALS", CommandClearPhysicals},
    {L"switch-controls", "$MAN_SWITCH_CONTROLS", CommandSwitchControls},
    {L"add-xp", "$MAN_ADD_XP", CommandAddXP},
    {L"god-mode", "$MAN_GOD_MODE", CommandGodMode},
    {L"display-effect-debug-data", "$MAN_DISPLAY_EFFECT_DEBUG_DATA", CommandNotAvailableYet},
    {L"kill-all", "$MAN_KILL_ALL", CommandKillAll},
    {L"display-abilities", "$MAN_DISPLAY_ABILITIES", CommandDisplayAbilities},
    {L"buy-ability", "$MAN_BUY_ABILITY", CommandBuyAbility},
    {L"set-ability", "$MAN_SET_ABILITY", CommandSetAbility},
    {L"add-skill-points", "$MAN_ADD_SKILL_POINTS", CommandAddSkillPoints},
    {L"force-buy-ability", "$MAN_FORCE_BUY_ABILITY", CommandForceBuyAbility},
    {L"play-cutscene", "$MAN_PLAY_CUTSCENE", CommandNotAvailableYet},
    {L"define-quest-flag", "$MAN_DEFINE_QUEST_FLAG", CommandDefineQuestFlag},
    {L"undef-quest-flag", "$MAN_UNDEF_QUEST_FLAG", CommandUndefQuestFlag},
    {L"get-pinned-abis", "$MAN_GET_PINNED_ABIS", CommandGetPinnedAbis},
    {L"do-default-attack", "$MAN_DO_DEFAULT_ATTACK", CommandDoDefaultAttack},
    {L"randomize-default-attack", "$MAN_RANDOMIZE_DEFAULT_ATTACK", CommandRandomizeDefaultAttack},
    {L"show-fps", "$MAN_SHOW_FPS", CommandNotAvailableYet},
    {L"set-active-ability", "$MAN_SET_ACTIVE_ABILITY", CommandSetActiveAbility},
    {L"start-dialog", "$MAN_START_DIALOG", CommandNotAvailableYet},
    {L"start-boss-fight", "$MAN_START_BOSS_FIGHT", CommandNotAvailableYet},
    {L"show-boid-debug", "$MAN_SHOW_BOID_DEBUG", CommandNotAvailableYet},
    {L"add-achievement", "$MAN_ADD_ACHIEVEMENT", CommandNotAvailableYet},
    {L"set-slot-ability", "$MAN_SET_SLOT_ABILITY", CommandSetSlotAbility},
    {L"set-difficulty-factor", "$MAN_SET_DIFFICULTY_FACTOR", CommandSetDifficultyFactor},
    {L"set-score", "$MAN_SET_SCORE", CommandSetScore},
    {L"show-score", "$MAN_SHOW_SCORE", CommandShowScore},
    {L"add-score", "$MAN_ADD_SCORE", CommandAddScore},
    {L"bestiary-add", "$MAN_BESTIARY_ADD", SaveGameCommands::CommandBestiaryAdd},
    {L"set-boss", "$MAN_SET_BOSS", CommandNotAvailableYet},
    {nullptr, nullptr, nullptr}};

// Keeps the low byte of each character and converts no encoding, so the length never changes.
// Characters up to 0xFF survive as one byte, and higher ones lose their upper bits: 0x0142 becomes
// 0x42, the letter "B". File names, ability codes and tree codes typed here all pass through it,
// so both sides of a comparison must use the same bytes.
std::string NarrowArgument(const std::wstring& text)
{
    std::string narrow(text.size(), '\0');
    for (size_t i = 0; i < text.size(); ++i)
        narrow[i] = static_cast<char>(text[i] & 0xff);
    return narrow;
}

namespace {

using CommandConsole::Console;

// The id lookup shared by the finders below; callers must expect null.
CPhysical* FindPhysical(const std::wstring& id)
{
    return CPhysicalManager::GetSingleton()->GetPhysicalById(id);
}

// Gives null both for an unknown id and for an object of another class, because dynamic_cast of a
// null pointer is null. Callers that need to tell the two apart must do the steps separately, as
// FindAttackerOrSay does.
template <typename T>
T* Find(const std::wstring& id)
{
    return dynamic_cast<T*>(FindPhysical(id));
}

// Text that does not start with a number gives 0, because the scan then leaves the initial value
// alone. Trailing characters are ignored, so "12px" reads as 12.
float ScanFloat(const std::wstring& text)
{
    float value = 0.0f;
    swscanf(text.c_str(), L"%f", &value);
    return value;
}

// Reads through a stream, so the number format follows the C++ global locale, while ScanFloat
// follows the C one. Unreadable text gives 0 here too.
float StreamFloat(const std::wstring& text)
{
    std::wistringstream stream(text);
    float value = 0.0f;
    stream >> value;
    return value;
}

// False, after the usage line (argument 0 for its "%ls"), when fewer than
// `needed` words (the name included) were given.
bool HasArguments(size_t argc, const CommandArgs& argv, size_t needed, const wchar_t* usage)
{
    // The count includes the command name: a row that takes x and y needs 3. Handlers may index
    // argv up to needed - 1 after this returns true.
    if (argc >= needed)
        return true;
    Console()->Printf(usage, argv[0].c_str());
    return false;
}

// Shared end of the spawn-physical rows, which differ only in how they read their words. An
// unknown template is reported, while a template that creates nothing ends the command without a
// message.
void SpawnPhysical(const std::string& file, const std::wstring& id, float x, float y, int rotation)
{
    CPhysicalTemplate* physicalTemplate = System::Resource::CResourceManager::GetSingleton()->GetPhysicalTemplate(file);
    if (!physicalTemplate) {
        // The file name was narrowed byte by byte, so it is widened the same way to fit "%ls".
        Console()->Printf(L"Couldn't find template %ls.\n", std::wstring(file.begin(), file.end()).c_str());
        return;
    }
    CPhysical* physical = physicalTemplate->Create(id);
    if (!physical)
        return;
    // Placement comes after creation, because the template takes nothing but the id.
    physical->SetPosition(sf::Vector2f(x, y), false);
    physical->SetRotation(rotation);
}

// The object of argument 1 when the row has its arguments; the set-physical rows stay silent otherwise.
CPhysical* SilentTarget(size_t argc, const CommandArgs& argv, size_t needed)
{
    // Here `needed` leaves out the command name, unlike in HasArguments, hence the + 1: a row with
    // an id and one value passes 2 and requires argc of at least 3.
    if (argc < needed + 1)
        return nullptr;
    return FindPhysical(argv[1]);
}

// An object that exists but is not an actor gets the same message as a missing one.
CActor* FindActorOrSay(const std::wstring& id)
{
    CActor* actor = Find<CActor>(id);
    if (!actor)
        Console()->Printf(L"actor %ls not found", id.c_str());
    return actor;
}

// Accepts only a CPlayer; the id of another kind of actor is reported as not found.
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
    // The count is tested before argv[1] is read, so `needed` must be at least 2 for the index to
    // be valid.
    return HasArguments(argc, argv, needed, usage) ? FindPlayerOrSay(argv[1]) : nullptr;
}

// The counterpart of PlayerArgument for commands that work on any actor, players included if they
// derive from CActor.
CActor* ActorArgument(size_t argc, const CommandArgs& argv, size_t needed, const wchar_t* usage)
{
    return HasArguments(argc, argv, needed, usage) ? FindActorOrSay(argv[1]) : nullptr;
}

// The aspect of argument 2, or noAspect after the two lines about an unknown one.
EAspect AspectOrSay(const std::wstring& word)
{
    // noAspect is the single failure value; callers must test for it before they use the result as
    // an index into an aspect batch.
    EAspect aspect = parseAspect(word);
    if (aspect == noAspect) {
        Console()->Printf(L"unrecognised aspect: %ls", word.c_str());
        Console()->Printf(L"Available aspects: %ls", availableAspects().c_str());
    }
    return aspect;
}

// Body of both reading commands; `current` picks the batch and the wording together, so the label
// always fits the number. The actor is resolved before the aspect, so with both words wrong only
// the actor is reported.
void PrintAspect(size_t argc, const CommandArgs& argv, bool current)
{
    CActor* actor = ActorArgument(argc, argv, 3, L"usage: %ls id aspect");
    if (!actor)
        return;
    EAspect aspect = AspectOrSay(argv[2]);
    if (aspect == noAspect)
        return;
    CStats* stats = actor->GetStats();
    // Widened to double because the format prints with "%lf".
    const double value = current ? stats->GetCurrAspects()[aspect] : stats->GetBaseAspects()[aspect];
    Console()->Printf(current ? L"%ls current value: %lf" : L"%ls base value: %lf", argv[2].c_str(), value);
}

// Player, tree and node of the buying rows; false after the message of the missing one.
bool FindAbilityNode(const CommandArgs& argv, CPlayer*& player, int& tree, int& node)
{
    // The steps depend on each other: the tree index belongs to this player, and the node index to
    // that tree. The references are written as the search goes on, so after a false result they
    // may be partly filled and must not be used.
    player = FindPlayerOrSay(argv[1]);
    if (!player)
        return false;
    tree = player->FindAbilityTree(NarrowArgument(argv[2]));
    // A negative index means not found; 0 is a valid first tree, so a test for zero would be wrong
    // here. The same holds for the node below.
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
    // Unlike FindAbilityNode, this starts from a player already found and leaves the wording to
    // the caller, because the two commands that use it print different texts.
    tree = player.FindAbilityTree(NarrowArgument(treeCode));
    // A missing tree forces the node to -1 without a search, so the one test on `node` covers both
    // failures, and `tree` then tells which message to print.
    node = tree < 0 ? -1 : player.FindAbilityInTree(tree, NarrowArgument(nodeCode));
    if (node < 0)
        Console()->Printf(L"%ls", tree < 0 ? noTree : noNode);
    return node >= 0;
}

// Looks up and casts in two steps, so that an unknown id and an object that cannot attack get
// different messages. The usage text is printed as it stands, through "%ls", and not as a format
// that takes the command name.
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

// HP and mana are shown as amount over current maximum, such as "HP: 40/100". The aspects below
// are shown as current value, colon, base value, so "speed: 6:5" means a base of 5 with a current
// value of 6.
void PrintStatLines(std::wostringstream& text, const CStats& stats)
{
    const CAspectBatch& curr = stats.GetCurrAspects();
    const CAspectBatch& base = stats.GetBaseAspects();
    text << L"HP: " << stats.GetHP() << L"/" << curr[aMaxHP] << L"\n";
    text << L"mana: " << stats.GetMana() << L"/" << curr[aMaxMana] << L"\n";
    // Only aspects that need both values belong in this list; a new row here is enough to add a
    // line.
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
    // The text has no line break at its end, so the caller decides where a tree's output stops. A
    // line looks like "Fire: Bolt[bolt.xml]: 2; Wall[wall.xml]: 0".
    text << tree.GetName() << L": ";
    const std::vector<SAbilityNode>& nodes = tree.GetNodes();
    for (size_t n = 0; n < nodes.size(); ++n) {
        const SAbilityInstance* instance = nullptr;
        // An owned ability is matched by the address of its node, not by name. This works only
        // while `nodes` refers to the tree's own vector; a copy would have other addresses, and
        // every level would show as 0.
        for (const SAbilityInstance& candidate : owned)
            if (candidate.mNode == &nodes[n]) {
                instance = &candidate;
                break;
            }
        // The owned instance has its own ability object, which is preferred; a node not bought
        // falls back on the one stored in the tree. Either may be null, and the name is then left
        // blank.
        const CAbility* ability = instance ? instance->mAbility : nodes[n].mAbility;
        if (n > 0)
            text << L"; ";
        text << (ability ? ability->GetName() : std::wstring()) << L"[";
        // The loop variable is unsigned so that bytes above 0x7F widen to 0x80 to 0xFF. A signed
        // char would be extended to a negative value first. This undoes NarrowArgument for
        // characters of one byte.
        for (unsigned char byte : nodes[n].mAbilityFile)
            text << static_cast<wchar_t>(byte);
        text << L"]: " << (instance ? instance->mLevel : 0);
    }
}

// Works on a lowered copy, so the caller's word is left as typed. Only the whole word counts:
// "Off" matches, "offline" does not.
bool IsOff(const std::wstring& word)
{
    std::wstring lower = word;
    for (wchar_t& c : lower)
        c = static_cast<wchar_t>(towlower(c));
    return lower == L"off";
}

}  // namespace

// Takes the category as the typed wide word; turning it into the value that GetCategory returns is
// left to the object.
void CommandSetPhysicalCategory(size_t argc, const CommandArgs& argv)
{
    if (CPhysical* physical = SilentTarget(argc, argv, 2))
        physical->SetCategory(argv[2]);
}

// The image name is narrowed, because SetImage takes byte text.
void CommandSetPhysicalImage(size_t argc, const CommandArgs& argv)
{
    if (CPhysical* physical = SilentTarget(argc, argv, 2))
        physical->SetImage(NarrowArgument(argv[2]));
}

void CommandSetPhysicalAnimation(size_t argc, const CommandArgs& argv)
{
    if (CPhysical* physical = SilentTarget(argc, argv, 2))
        physical->SetAnimation(NarrowArgument(argv[2]));
}

// Needs three words after the name. A coordinate that cannot be read becomes 0 instead of stopping
// the command, so "set-physical-position box 10 abc" moves the object to (10, 0).
void CommandSetPhysicalPosition(size_t argc, const CommandArgs& argv)
{
    if (CPhysical* physical = SilentTarget(argc, argv, 3))
        physical->SetPosition(sf::Vector2f(ScanFloat(argv[2]), ScanFloat(argv[3])), false);
}

// Reads its components just as the position command does, so unreadable text stops movement along
// that axis.
void CommandSetPhysicalVelocity(size_t argc, const CommandArgs& argv)
{
    if (CPhysical* physical = SilentTarget(argc, argv, 3))
        physical->SetVelocity(sf::Vector2f(ScanFloat(argv[2]), ScanFloat(argv[3])));
}

// The generator chooses the loot; the command supplies only the place. It may return nothing, and
// then no object is moved.
void CommandSpawnLoot(size_t argc, const CommandArgs& argv)
{
    if (!HasArguments(argc, argv, 3, L"usage: %ls x y"))
        return;
    float x = 0.0f, y = 0.0f;
    StringUtils::FromString(NarrowArgument(argv[1]), x);
    StringUtils::FromString(NarrowArgument(argv[2]), y);
    const sf::Vector2f position(x, y);
    if (CLoot* loot = CRandomMapGenerator::GetSingleton()->GenerateNextLoot(0.0f, position))
        loot->SetPosition(position, false);
}

void CommandSpawnPhysical(size_t argc, const CommandArgs& argv)
{
    using StringUtils::Parse;
    // The file word is read only if it is there, since this line runs before the word count has
    // been judged.
    const std::string file = argc >= 2 ? NarrowArgument(argv[1]) : std::string();
    // The number of words alone decides what they mean. "spawn-physical a.xml box" has 3 and takes
    // "box" as id at (0, 0). "spawn-physical a.xml 10 20" has 4 and gives an empty id at (10, 20).
    // With 5 words the id comes before the coordinates. Any other count prints the usage.
    if (argc == 3)
        SpawnPhysical(file, argv[2], 0.0f, 0.0f, 0);
    else if (argc == 4)
        SpawnPhysical(file, L"", Parse<float>(argv[2]), Parse<float>(argv[3]), 0);
    else if (argc == 5)
        SpawnPhysical(file, argv[2], Parse<float>(argv[3]), Parse<float>(argv[4]), 0);
    else {
        Console()->Printf(L"usage: %ls scheme [id]", argv[0].c_str());
        Console()->Printf(L"usage: %ls scheme [x y]", argv[0].c_str());
    }
}

// The rotation is always the last word, so the optional id shifts everything after it by one: 5
// words mean no id, 6 mean an id in argument 2. The rotation is parsed as a whole number.
void CommandSpawnPhysicalRot(size_t argc, const CommandArgs& argv)
{
    using StringUtils::Parse;
    if (argc == 5)
        SpawnPhysical(NarrowArgument(argv[1]), L"", Parse<float>(argv[2]), Parse<float>(argv[3]), Parse<int>(argv[4]));
    else if (argc == 6)
        SpawnPhysical(NarrowArgument(argv[1]), argv[2], Parse<float>(argv[3]), Parse<float>(argv[4]),
                      Parse<int>(argv[5]));
    else
        Console()->Printf(L"usage: %ls scheme [id] x y rot", argv[0].c_str());
}

// Makes an object without a template. The id is optional, and an empty one is passed when it is
// left out.
void CommandSpawnRawPhysical(size_t argc, const CommandArgs& argv)
{
    CPhysicalManager::GetSingleton()->CreatePhysical(argc >= 2 ? argv[1] : std::wstring());
}

void CommandSpawnWeapon(size_t argc, const CommandArgs& argv)
{
    if (!HasArguments(argc, argv, 4, L"usage: %ls weapon.xml x y"))
        return;
    // The template is fixed: it supplies the loot object, and the file typed by the user is set on
    // it afterwards as its ability.
    const std::string path = "data/loots/weapon.xml";
    CPhysicalTemplate* lootTemplate = System::Resource::CResourceManager::GetSingleton()->GetPhysicalTemplate(path);
    if (!lootTemplate) {
        Console()->Printf(L"Error: couldn't load physical template %s", path.c_str());
        return;
    }
    CLoot* loot = dynamic_cast<CLoot*>(lootTemplate->Create(L""));
    // True both when the template creates nothing and when it creates something other than loot.
    if (!loot) {
        Console()->Printf(L"Error: couldn't create loot");
        return;
    }
    const float y = StreamFloat(argv[3]);
    const float x = StreamFloat(argv[2]);
    loot->SetPosition(sf::Vector2f(x, y), true);
    loot->SetAbility(NarrowArgument(argv[1]));
}

void CommandSpawnDoor(size_t argc, const CommandArgs& argv)
{
    if (argc < 4) {
        Console()->Printf(L"usage: %ls door.xml x y [opened|true|false(default)] [console-friendly serialized "
                          L"conditional] [console-friendly serialized effect-on-open] [id]",
                          argv[0].c_str());
        return;
    }
    CPhysicalTemplate* doorTemplate = System::Resource::CResourceManager::GetSingleton()->GetPhysicalTemplate(NarrowArgument(argv[1]));
    // Saves name a named door last; an empty condition stands for none.
    const std::wstring id = argc > 7 ? argv[7] : std::wstring();
    // The template's class is tested before Create is called, so the file of another kind of
    // object leaves nothing behind in the world. An unknown file ends here too, since the cast of
    // null is null.
    CDoor* door = dynamic_cast<CDoorTemplate*>(doorTemplate) ? dynamic_cast<CDoor*>(doorTemplate->Create(id))
                                                             : nullptr;
    if (!door) {
        Console()->Printf(L"invalid door xml file");
        return;
    }
    const float y = StreamFloat(argv[3]);
    const float x = StreamFloat(argv[2]);
    door->SetPosition(sf::Vector2f(x, y), true);
    // Only these two exact words open the door; "false", any other word or no word leaves it
    // closed.
    door->SetOpened(argc > 4 && (argv[4] == L"opened" || argv[4] == L"true"));
    door->SetOpenedAuto();
    // The optional words are positional, so a named door without a condition must still pass empty
    // words for the places before its id. The id was read above, which is why returning here does
    // not lose it.
    if (argc < 6 || argv[5].empty())
        return;
    // Held by a unique_ptr so that a condition that fails to load is freed on the early return.
    // Once loaded, it is moved and belongs to the door.
    std::unique_ptr<CCondition> condition(new CCondition());
    if (!condition->LoadConsoleFriendly(NarrowArgument(argv[5])))
        return;
    door->TakeCondition(std::move(condition));
    // Reached only with a loaded condition. The effect returned by the manager is wrapped at once,
    // so the door becomes its owner.
    if (argc > 6 && !argv[6].empty())
        door->TakeOnOpened(std::unique_ptr<CEffectHandle>(
            CEffectManager::GetSingleton()->LoadConsoleFriendly(NarrowArgument(argv[6]))));
}

void CommandDestroyPhysical(size_t argc, const CommandArgs& argv)
{
    if (!HasArguments(argc, argv, 2, L"usage: %ls [physicalId]"))
        return;
    // During an object pass (effects, quest actions) the manager defers the deletion.
    CPhysicalManager::GetSingleton()->DestroyPhysical(argv[1]);
}

void CommandClearPhysicals(size_t, const CommandArgs&)
{
    CPhysicalManager::GetSingleton()->Clear(false);
}

void CommandSetAIScheme(size_t argc, const CommandArgs& argv)
{
    CActor* actor = ActorArgument(argc, argv, 3, L"usage: %ls id scheme");
    if (!actor)
        return;
    // An actor may be driven by a controller that is not a CActorAI, or by none; both give null
    // here, and no scheme can be set.
    CActorAI* ai = dynamic_cast<CActorAI*>(actor->GetController());
    if (!ai) {
        Console()->Printf(L"%ls has no AI", argv[1].c_str());
        return;
    }
    std::string message;
    // The reason for a refusal comes back in `message`. It is passed as an argument and not as the
    // format, so a percent sign in it is printed as it is.
    if (!ai->SetScheme(argv[2], &message))
        Console()->Printf(L"%ls", StringUtils::ConvertToWString(message).c_str());
}

void CommandKillActor(size_t argc, const CommandArgs& argv)
{
    if (CActor* actor = ActorArgument(argc, argv, 2, L"usage: %ls id"))
        actor->Kill();
}

// The filter word becomes a bit mask, and an object is killed when its category shares at least
// one bit with it: with mask 6, categories 2 and 4 match and 1 does not.
void CommandKillAll(size_t argc, const CommandArgs& argv)
{
    if (argc < 2) {
        Console()->Printf(L"usage: %ls filter", argv[0].c_str());
        Console()->Printf(L"example: %ls enemies", argv[0].c_str());
        return;
    }
    const int mask = ParsePhysicalFilter(NarrowArgument(argv[1]));
    CPhysicalManager* manager = CPhysicalManager::GetSingleton();
    // The list is fetched and its size read again on every pass, because Kill runs game code that
    // may change the list; a stored iterator or count could become invalid.
    for (size_t i = 0; i < manager->GetPhysicals().size(); ++i) {
        CPhysical* physical = manager->GetPhysicals()[i];
        if (physical->GetCategory() & mask)
            physical->Kill();
    }
}

void CommandGetCurrAspect(size_t argc, const CommandArgs& argv)
{
    PrintAspect(argc, argv, true);
}

void CommandGetBaseAspect(size_t argc, const CommandArgs& argv)
{
    PrintAspect(argc, argv, false);
}

void CommandSetBaseAspect(size_t argc, const CommandArgs& argv)
{
    CActor* actor = ActorArgument(argc, argv, 4, L"usage: %ls id aspect value");
    if (!actor)
        return;
    EAspect aspect = AspectOrSay(argv[2]);
    if (aspect == noAspect)
        return;
    // Parsed here and not with ScanFloat, because a wrong number must be reported instead of
    // silently setting the aspect to 0.
    float value = 0.0f;
    // Comparing with 1 covers both failures: 0 for text that is no number, and EOF for an empty
    // word.
    if (swscanf(argv[3].c_str(), L"%f", &value) != 1) {
        Console()->Printf(L"failed to parse value: %ls", argv[3].c_str());
        return;
    }
    actor->GetStats()->SetBaseAspect(aspect, value);
}

void CommandNewPlayer(size_t argc, const CommandArgs& argv)
{
    // Without an argument the number is 0.
    const unsigned number = argc >= 2 ? StringUtils::Parse<unsigned int>(argv[1]) : 0;
    CPlayerManager::GetSingleton()->LoadPlayer(number);
}

void CommandSwitchControls(size_t, const CommandArgs&)
{
    System::Input::CBindManager::NextBindManager(0);
}

void CommandAddXP(size_t argc, const CommandArgs& argv)
{
    if (!HasArguments(argc, argv, 2, L"usage: %ls value [ignore-skill-points] [silent]"))
        return;
    float value = 0.0f;
    if (swscanf(argv[1].c_str(), L"%f", &value) != 1) {
        Console()->Printf(L"failed to parse value: %ls", argv[1].c_str());
        return;
    }
    // The two options may come in any order. The scan starts at the value itself, which does no
    // harm: a word that was just read as a number cannot equal either option.
    bool ignore = false, silent = false;
    for (size_t i = 1; i < argc; ++i) {
        ignore = ignore || argv[i] == L"ignore-skill-points";
        silent = silent || argv[i] == L"silent";
    }
    CPlayerManager::GetSingleton()->XPGained(value, ignore, silent);
}

void CommandGodMode(size_t argc, const CommandArgs& argv)
{
    if (argc < 2)
        Console()->Printf(L"usage: god-mode [on|off]");
    // "off" in any letter case, so "OFF" does not grant immortality by mistake.
    if (argc >= 2 && IsOff(argv[1])) {
        CPlayerManager::GetSingleton()->SetGodMode(false);
        Console()->Printf(L"immortality lost");
        return;
    }
    // Every case but "off" ends here, a missing word included, so the command alone is enough to
    // switch the mode on.
    CPlayerManager::GetSingleton()->SetGodMode(true);
    Console()->Printf(L"immortality acquired");
    // The achievement is requested only while the console is visible, so a call made with it
    // closed does not ask for it. It goes through the command parser like a typed line, and so
    // reaches whatever handler the name has in the table.
    if (Console()->GetVisible())
        CCommands::GetSingleton()->ParseCommand(L"add-achievement $ACH_CHEATER");
}

void CommandBuyAbility(size_t argc, const CommandArgs& argv)
{
    if (!HasArguments(argc, argv, 4, L"usage: %ls id tree-code abi-code"))
        return;
    CPlayer* player = nullptr;
    int tree = -1, node = -1;
    if (!FindAbilityNode(argv, player, tree, node))
        return;
    // The player decides whether the purchase is allowed and carries it out; this only words the
    // outcome. Results not listed print nothing.
    switch (player->TryBuyAbilityLevel(tree, node)) {
    case CPlayer::brCanBuy: Console()->Printf(L"ability bought!"); break;
    case CPlayer::brNoSkillPoints: Console()->Printf(L"not enough skill points available"); break;
    case CPlayer::brLevelTooLow: Console()->Printf(L"player level not high enough"); break;
    case CPlayer::brPrerequisites: Console()->Printf(L"too low prequisitive level"); break;
    default: break;
    }
}

void CommandForceBuyAbility(size_t argc, const CommandArgs& argv)
{
    if (!HasArguments(argc, argv, 4, L"usage: %ls id tree-code abi-code [count]"))
        return;
    CPlayer* player = nullptr;
    int tree = -1, node = -1;
    if (!FindAbilityNode(argv, player, tree, node))
        return;
    int count = 1;
    // FromString may have touched `count` before failing, so the default is set again.
    if (argc > 4 && !StringUtils::FromString(NarrowArgument(argv[4]), count))
        count = 1;
    // Goes straight to the advance and never looks at the results that CommandBuyAbility reports,
    // such as missing skill points. A count of 0 or below leaves the loop unentered.
    for (int i = 0; i < count; ++i)
        player->AdvanceAbilityLevel(tree, node);
}

void CommandSetAbility(size_t argc, const CommandArgs& argv)
{
    CPlayer* player = PlayerArgument(argc, argv, 4, L"usage: %ls id ability.xml trigger [level = 1]");
    if (!player)
        return;
    int slot = 0;
    std::istringstream(NarrowArgument(argv[3])) >> slot;
    // The cast folds both ends of the range into one test: -1 becomes a huge unsigned value, so it
    // ends at 3 just as 7 does. Text that is no number was read as 0 and selects slot 0.
    const unsigned long clamped = static_cast<unsigned>(slot) > 3 ? 3 : static_cast<unsigned long>(slot);
    int level = argc > 4 ? StringUtils::Parse<int>(NarrowArgument(argv[4])) : 1;
    CItem* item = new CItem();
    item->SetAbility(NarrowArgument(argv[2]));
    // Levels start at 1, so 0 and negative input are raised to it. The item is filled in
    // completely before the player receives it.
    item->SetLevel(level < 1 ? 1 : level);
    player->AddItem(item, clamped);
}

void CommandAddSkillPoints(size_t argc, const CommandArgs& argv)
{
    CPlayer* player = PlayerArgument(argc, argv, 3, L"usage: %ls id amount");
    if (!player)
        return;
    int amount = 0;
    if (!StringUtils::FromString(NarrowArgument(argv[2]), amount)) {
        Console()->Printf(L"failed to parse %ls as integer", argv[2].c_str());
        return;
    }
    // The amount is added to what the player has, and a negative one takes points away: 3 points
    // and "-2" leave 1.
    player->SetSkillPoints(player->GetSkillPoints() + amount);
}

// Names the player by number and not by object id, unlike the buying commands.
void CommandSetActiveAbility(size_t argc, const CommandArgs& argv)
{
    if (argc < 4) {
        Console()->Printf(L"Usage: set-active-ability player-number tree ability-id");
        return;
    }
    int number = 0;
    // A word that is no number leaves 0, so it selects player 0 instead of being refused.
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
    // Valid slots are 0 to 2. The value is unsigned, so the upper bound is the only one to test.
    if (slot > 2) {
        Console()->Printf(L"Invalid slot number!");
        return;
    }
    int tree = -1, node = -1;
    if (!FindNodeByNumberOrSay(*player, argv[3], argv[4], L"Invalid tree name!", L"Invalid ability code!", tree, node))
        return;
    // Both indexes were checked by the finder just above, which is what makes this chain of
    // lookups valid. The ability comes from the tree's node and not from the player's bought
    // instances, so owning it is not required here.
    CAbility* ability = (*player->GetAbilityTrees())[tree]->GetNodes()[node].mAbility;
    CLogic::GetSingleton()->GetGameScreens()->SetSlotAbility(number, slot, ability);
}

void CommandDisplayAbilities(size_t argc, const CommandArgs& argv)
{
    CPlayer* player = PlayerArgument(argc, argv, 2, L"usage: %ls id");
    if (!player)
        return;
    // One stream serves all the trees; it is emptied after each print so that no tree is repeated.
    std::wostringstream text;
    PrintStatLines(text, *player->GetStats());
    const std::vector<CAbilityTree*>* trees = player->GetAbilityTrees();
    for (size_t t = 0; trees && t < trees->size(); ++t) {
        PrintTreeLine(text, *(*trees)[t], player->GetAbilityPerformer().GetInstances());
        // The stat lines go out with the first tree; each later print holds one tree.
        Console()->Print(text.str());
        text.str(std::wstring());
    }
}

void CommandGetPinnedAbis(size_t, const CommandArgs&)
{
    // Works on player 0 only; without that player or a batch the command is silent.
    CPlayer* player = CPlayerManager::GetSingleton()->GetPlayerByNumber(0);
    CPinnedAbilityBatch* batch = player ? player->GetPinnedAbilityBatch() : nullptr;
    if (!batch)
        return;
    for (const CPinnedAbilityBatch::SExportedAbility& entry : batch->GetEntries()) {
        // An entry may have no ability, and its line then starts with the dash. The level is
        // printed as a whole number.
        const std::wstring name = entry.mAbility ? entry.mAbility->GetName() : std::wstring();
        Console()->Print(name + L" - " + std::to_wstring(static_cast<int>(entry.mLevel)));
    }
}

void CommandDoDefaultAttack(size_t argc, const CommandArgs& argv)
{
    if (CActor* actor = FindAttackerOrSay(argc, argv, L"usage: do-default-attack physical")) {
        // The performer is taken by reference, because the attack must run on the actor's own
        // state, and it is asked for its own default attack.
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
    CLogic::GetSingleton()->SetDifficultyFactor(StringUtils::Parse<float>(argv[1]));
}

void CommandSetScore(size_t argc, const CommandArgs& argv)
{
    if (!HasArguments(argc, argv, 2, L"usage: %ls score"))
        return;
    // The remark is only text: the score is set whether the console is visible or not.
    if (Console()->GetVisible())
        Console()->Printf(L"What are you doing?\n");
    CLogic::GetSingleton()->SetScore(static_cast<int>(StringUtils::Parse<unsigned int>(argv[1])));
}

void CommandAddScore(size_t argc, const CommandArgs& argv)
{
    if (!HasArguments(argc, argv, 2, L"usage: %ls points"))
        return;
    // With the console visible the old score is dropped before the points are handed over. At 500,
    // "add-score 20" typed there sets 0 and then gains 20; the same command run with the console
    // closed gains 20 on top of the 500.
    if (Console()->GetVisible()) {
        Console()->Printf(L"Me no english, no touch.\n");
        CLogic::GetSingleton()->SetScore(0);
    }
    CLogic::GetSingleton()->ScoreGained(StringUtils::Parse<unsigned int>(argv[1]));
}

void CommandShowScore(size_t, const CommandArgs&)
{
    // The cast gives the argument the type that "%u" expects.
    Console()->Printf(L"%u", static_cast<unsigned>(CLogic::GetSingleton()->GetScore()));
}

// Flags keep the case and the characters in which they are typed.
void CommandDefineQuestFlag(size_t argc, const CommandArgs& argv)
{
    if (argc < 2) {
        Console()->Printf(L"usage: define-quest-flag flag");
        return;
    }
    // The flag is passed as the wide word, not narrowed, so a later undef-quest-flag must be given
    // the same text to name it.
    Quests::CQuestManager::GetSingleton()->DefineFlag(argv[1]);
}

void CommandUndefQuestFlag(size_t argc, const CommandArgs& argv)
{
    if (argc < 2) {
        Console()->Printf(L"usage: undef-quest-flag flag");
        return;
    }
    Quests::CQuestManager::GetSingleton()->UndefFlag(argv[1]);
}
