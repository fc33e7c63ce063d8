// The object rows of the logic table: objects are spawned, placed, changed,
// killed and destroyed by their identifiers.
#include "Commands/LogicCommands.h"

#include "Commands/CommandArgs.h"
#include "Commands/CommandConsole.h"
#include "Logic/AI/CAISchemeManager.h"
#include "Logic/AI/CActorAI.h"
#include "Logic/CActor.h"
#include "Logic/CEnemy.h"
#include "Logic/CPhysicalManager.h"
#include "Logic/Conditions/CCondition.h"
#include "Logic/Effects/CAppliedEffect.h"
#include "Logic/Effects/CEffectSource.h"
#include "Logic/Effects/CExecutionContext.h"
#include "Logic/Effects/CEffectHandle.h"
#include "Logic/Effects/CEffectManager.h"
#include "Logic/Factory/CDoorTemplate.h"
#include "Logic/Factory/CLootTemplate.h"
#include "Logic/Factory/CPhysicalTemplate.h"
#include "Logic/Loots/CLoot.h"
#include "Logic/MapObjects/CDoor.h"
#include "Logic/PhysicalCategories.h"
#include "Logic/Stats/CStats.h"
#include "Logic/Stats/EAspect.h"
#include "Map/CRandomMapGenerator.h"
#include "ResourceManager/CResourceManager.h"
#include "Utils/StringUtils.h"

#include <cwchar>
#include <memory>

namespace {

using CommandConsole::Console;

// Shared worker of the two template-based spawn rows. The object is created first, then placed and
// turned, so both settings act on a finished object. An unknown template is reported, while a null
// result from Create ends the row without a message.
void SpawnPhysical(const std::string& file, const std::wstring& id, float x, float y, int rotation)
{
    CPhysicalTemplate* physicalTemplate = System::Resource::CResourceManager::GetSingleton()->GetPhysicalTemplate(file);
    if (!physicalTemplate) {
        // The %ls conversion needs wide text, so the narrow file name is widened character by
        // character before it is printed.
        Console()->Printf(L"Couldn't find template %ls.\n", std::wstring(file.begin(), file.end()).c_str());
        return;
    }
    CPhysical* physical = physicalTemplate->Create(id);
    if (!physical)
        return;
    physical->SetPosition(sf::Vector2f(x, y), false);
    physical->SetRotation(rotation);
}

// The object of argument 1 when the row has its arguments; the set-physical rows stay silent otherwise.
CPhysical* SilentTarget(size_t argc, const CommandArgs& argv, size_t needed)
{
    // Here needed leaves out the command word, unlike the count given to ActorArgument. A row that
    // reads argv[1] and argv[2] passes 2, so argc must be at least 3.
    if (argc < needed + 1)
        return nullptr;
    return FindPhysical(argv[1]);
}

// A null result has already been reported on the console, so callers just stop and print nothing
// more.
CActor* FindActorOrSay(const std::wstring& id)
{
    CActor* actor = Find<CActor>(id);
    if (!actor)
        Console()->Printf(L"actor %ls not found", id.c_str());
    return actor;
}

// Here needed includes the command word: a row with an id and an aspect passes 3. The count is
// tested before argv[1] is read, and a null result means that the usage line or the missing actor
// was already dealt with.
CActor* ActorArgument(size_t argc, const CommandArgs& argv, size_t needed, const wchar_t* usage)
{
    return HasArguments(argc, argv, needed, usage) ? FindActorOrSay(argv[1]) : nullptr;
}

// The aspect of argument 2, or noAspect after the two lines about an unknown one.
EAspect AspectOrSay(const std::wstring& word)
{
    // The word is returned as an aspect even when it is unknown, so each caller must compare the
    // result with noAspect before it uses it as an index or a key.
    EAspect aspect = parseAspect(word);
    if (aspect == noAspect) {
        Console()->Printf(L"unrecognised aspect: %ls", word.c_str());
        Console()->Printf(L"Available aspects: %ls", availableAspects().c_str());
    }
    return aspect;
}

// Both reading rows end here, and the flag picks the batch that is read as well as the wording of
// the answer. Actor and aspect are resolved before the stats are touched, and each failure has its
// own message.
void PrintAspect(size_t argc, const CommandArgs& argv, bool current)
{
    CActor* actor = ActorArgument(argc, argv, 3, L"usage: %ls id aspect");
    if (!actor)
        return;
    EAspect aspect = AspectOrSay(argv[2]);
    if (aspect == noAspect)
        return;
    CStats* stats = actor->GetStats();
    // The value is held as a double because that is what %lf takes from a variable argument list.
    // The answer repeats the word as typed, not a name looked up from the aspect.
    const double value = current ? stats->GetCurrAspects()[aspect] : stats->GetBaseAspects()[aspect];
    Console()->Printf(current ? L"%ls current value: %lf" : L"%ls base value: %lf", argv[2].c_str(), value);
}

}  // namespace

void CommandSetPhysicalCategory(size_t argc, const CommandArgs& argv)
{
    // Two arguments after the command word are needed, the id and the category. With fewer,
    // SilentTarget gives null and nothing is printed or changed.
    if (CPhysical* physical = SilentTarget(argc, argv, 2))
        physical->SetCategory(argv[2]);
}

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

void CommandSetPhysicalPosition(size_t argc, const CommandArgs& argv)
{
    // Three arguments are needed here, the id and both coordinates, so argc must be at least 4
    // before argv[3] may be read.
    if (CPhysical* physical = SilentTarget(argc, argv, 3))
        physical->SetPosition(sf::Vector2f(ScanFloat(argv[2]), ScanFloat(argv[3])), false);
}

void CommandSetPhysicalVelocity(size_t argc, const CommandArgs& argv)
{
    if (CPhysical* physical = SilentTarget(argc, argv, 3))
        physical->SetVelocity(sf::Vector2f(ScanFloat(argv[2]), ScanFloat(argv[3])));
}

// The coordinates are given to the generator and then set again on the loot it returns. The
// generator may return null, in which case nothing is placed and nothing is said.
void CommandSpawnLoot(size_t argc, const CommandArgs& argv)
{
    if (!HasArguments(argc, argv, 3, L"usage: %ls x y"))
        return;
    // Both start at zero so that they hold a defined value before the words are parsed.
    float x = 0.0f, y = 0.0f;
    StringUtils::FromString(NarrowArgument(argv[1]), x);
    StringUtils::FromString(NarrowArgument(argv[2]), y);
    const sf::Vector2f position(x, y);
    if (CLoot* loot = CRandomMapGenerator::GetSingleton()->GenerateNextLoot(0.0f, position))
        loot->SetPosition(position, false);
}

// The number of words alone tells the forms apart. Three words are scheme and id, placed at 0, 0;
// four are scheme, x and y with an empty id; five are scheme, id, x and y. So "cmd a.xml 10 20"
// puts an unnamed object at 10, 20, and any other count prints both usage lines.
void CommandSpawnPhysical(size_t argc, const CommandArgs& argv)
{
    using StringUtils::Parse;
    // The file is read before the count is checked, so a bare command must fall back to an empty
    // string here instead of reading past the end of argv.
    const std::string file = argc >= 2 ? NarrowArgument(argv[1]) : std::string();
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

// As in CommandSpawnPhysical, the count decides what argument 2 means: with five words it is x and
// the object gets an empty id, with six it is the id and the numbers move one place to the right.
// Rotation is read as a whole number.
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

// This row uses no template: the manager makes the object directly from the identifier, which is
// empty when no argument is given.
void CommandSpawnRawPhysical(size_t argc, const CommandArgs& argv)
{
    CPhysicalManager::GetSingleton()->CreatePhysical(argc >= 2 ? argv[1] : std::wstring());
}

// A weapon in the world is a loot object that carries the weapon's ability file. The row therefore
// creates the loot first, from argument 5 or the default file, and then gives it argument 1 as its
// ability.
void CommandSpawnWeapon(size_t argc, const CommandArgs& argv)
{
    if (!HasArguments(argc, argv, 4, L"usage: %ls weapon.xml x y [id [loot.xml]]"))
        return;
    // Saves give a weapon its identifier, and the loot it lies as when that is not the plain weapon.
    const std::wstring id = argc > 4 ? argv[4] : std::wstring();
    const std::string path = argc > 5 ? NarrowArgument(argv[5]) : std::string("data/loots/weapon.xml");
    // The cast turns a template of another kind into null, so a file that is not a loot template
    // ends with the same message as one that could not be loaded.
    CPhysicalTemplate* lootTemplate = dynamic_cast<CLootTemplate*>(
        System::Resource::CResourceManager::GetSingleton()->GetPhysicalTemplate(path));
    if (!lootTemplate) {
        Console()->Printf(L"Error: couldn't load physical template %s", path.c_str());
        return;
    }
    CLoot* loot = dynamic_cast<CLoot*>(lootTemplate->Create(id));
    if (!loot) {
        Console()->Printf(L"Error: couldn't create loot");
        return;
    }
    const float y = Extract<float>(argv[3]);
    const float x = Extract<float>(argv[2]);
    loot->SetPosition(sf::Vector2f(x, y), true);
    loot->SetAbility(NarrowArgument(argv[1]));
}

// Only the door file and its position are required. The optional words are positional, so to give
// a later one the earlier ones must be filled, with an empty string for a condition or effect that
// is not wanted.
void CommandSpawnDoor(size_t argc, const CommandArgs& argv)
{
    if (argc < 4) {
        Console()->Printf(L"usage: %ls door.xml x y [opened|true|false(default)] [console-friendly serialized "
                          L"conditional] [console-friendly serialized effect-on-open] [id] [rotation]",
                          argv[0].c_str());
        return;
    }
    CPhysicalTemplate* doorTemplate = System::Resource::CResourceManager::GetSingleton()->GetPhysicalTemplate(NarrowArgument(argv[1]));
    // Saves name a named door last; an empty condition stands for none.
    const std::wstring id = argc > 7 ? argv[7] : std::wstring();
    // A dynamic_cast of null yields null, so a missing template and a template of another kind
    // both skip Create and reach the one error message below.
    CDoor* door = dynamic_cast<CDoorTemplate*>(doorTemplate) ? dynamic_cast<CDoor*>(doorTemplate->Create(id))
                                                             : nullptr;
    if (!door) {
        Console()->Printf(L"invalid door xml file");
        return;
    }
    const float y = Extract<float>(argv[3]);
    const float x = Extract<float>(argv[2]);
    door->SetPosition(sf::Vector2f(x, y), true);
    // Rotation is the last argument but is applied before the condition is looked at, because the
    // returns below would otherwise skip it for a door without a condition.
    if (argc > 8)
        door->SetRotation(StringUtils::Parse<int>(NarrowArgument(argv[8])));
    // Only the exact words "opened" and "true" open the door. Any other word, or none, sets it
    // closed, which is the default that the usage line states.
    door->SetOpened(argc > 4 && (argv[4] == L"opened" || argv[4] == L"true"));
    door->SetOpenedAuto();
    if (argc < 6 || argv[5].empty())
        return;
    std::unique_ptr<CCondition> condition(new CCondition());
    // When the text cannot be loaded the unique_ptr frees the half-built condition, and the door
    // stays in place with its position, rotation and state already set.
    if (!condition->LoadConsoleFriendly(NarrowArgument(argv[5])))
        return;
    // Ownership of the condition moves to the door here, so the local pointer must not be used
    // afterwards. The effect for opening is handed over in the same way.
    door->TakeCondition(std::move(condition));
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

void CommandDisplayEffectDebugData(size_t, const CommandArgs&)
{
    // The cast matters: %d reads an int from the variable arguments, while size() gives a wider
    // type on 64-bit platforms.
    Console()->Printf(L"Total CPhysical instances: %d",
                      static_cast<int>(CPhysicalManager::GetSingleton()->GetPhysicals().size()));
    Console()->Printf(L"Total CEffectSource instances: %d", CEffectSource::InstancesCount);
    Console()->Printf(L"Total CAppliedEffect instances: %d", CAppliedEffect::InstancesCount);
    Console()->Printf(L"Total CExecutionContext instances: %d", CExecutionContext::InstancesCount);
}

// Both lookups come before any change, so an unknown enemy or scheme is reported and the enemy
// keeps the scheme it has.
void CommandSetAIScheme(size_t argc, const CommandArgs& argv)
{
    if (!HasArguments(argc, argv, 3, L"usage: %ls id scheme"))
        return;
    CEnemy* enemy = Find<CEnemy>(argv[1]);
    if (!enemy) {
        Console()->Printf(L"enemy %ls not found", argv[1].c_str());
        return;
    }
    CAIScheme* scheme = CAISchemeManager::GetSingleton()->GetScheme(argv[2]);
    if (!scheme) {
        Console()->Printf(L"scheme %ls not found", argv[2].c_str());
        return;
    }
    // Every enemy is made with an AI; a foreign controller is left alone.
    if (CActorAI* ai = dynamic_cast<CActorAI*>(enemy->GetController()))
        ai->SetScheme(scheme, 1.0f);
}

void CommandKillActor(size_t argc, const CommandArgs& argv)
{
    // ActorArgument has already printed the usage line or the message about the missing actor, so
    // a null needs no further branch.
    if (CActor* actor = ActorArgument(argc, argv, 2, L"usage: %ls id"))
        actor->Kill();
}

void CommandKillAll(size_t argc, const CommandArgs& argv)
{
    if (argc < 2) {
        Console()->Printf(L"usage: %ls filter", argv[0].c_str());
        Console()->Printf(L"example: %ls enemies", argv[0].c_str());
        return;
    }
    // The filter word becomes a set of category bits. An object matches when it shares at least
    // one bit: with a mask of 6, categories 2 and 4 are hit and 1 is not. A mask of 0 matches
    // nothing.
    const int mask = ParsePhysicalFilter(NarrowArgument(argv[1]));
    CPhysicalManager* manager = CPhysicalManager::GetSingleton();
    // The size and the element are fetched anew in each round, so no iterator into the manager's
    // list is held across a call to Kill.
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

// Actor, aspect and value are checked in that order, and the stats change only after all three are
// good.
void CommandSetBaseAspect(size_t argc, const CommandArgs& argv)
{
    CActor* actor = ActorArgument(argc, argv, 4, L"usage: %ls id aspect value");
    if (!actor)
        return;
    EAspect aspect = AspectOrSay(argv[2]);
    if (aspect == noAspect)
        return;
    float value = 0.0f;
    // swscanf returns the number of fields it filled, so 1 means that a number was read from the
    // start of the word. "12.5" gives 12.5, while "abc" fills nothing and is refused.
    if (swscanf(argv[3].c_str(), L"%f", &value) != 1) {
        Console()->Printf(L"failed to parse value: %ls", argv[3].c_str());
        return;
    }
    actor->GetStats()->SetBaseAspect(aspect, value);
}
