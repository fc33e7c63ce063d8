/*
 * Turns the words of a console line into calls on the map manager, the physical manager, the
 * resource cache and the random map generator. The table at the top leads from a typed name to its
 * handler. Handlers that need arguments check argc before they read argv, print a usage line and
 * return when words are missing. Those that write a map build a CWriteScope first and stop unless
 * it allows the write. Nothing is remembered here between two commands: the lasting state is in
 * the singletons.
 */
#include "Commands/MapCommands.h"

#include "Commands/CommandArgs.h"
#include "Commands/CommandConsole.h"
#include "Console/CConsole.h"
#include "Logic/CEnemy.h"
#include "Logic/CLair.h"
#include "Logic/CPhysicalManager.h"
#include "Logic/Factory/CPhysicalTemplate.h"
#include "Logic/MapObjects/CDynamicRegion.h"
#include "Map/CMapManager.h"
#include "Map/CRandomMapGenerator.h"
#include "Map/MapLimits.h"
#include "Map/MapMessages.h"
#include "Map/SRandomMapDesc.h"
#include "ResourceManager/CResourceManager.h"
#include "SceneManager/CQuadTreeSceneManager.h"
#include "Utils/FileUtils.h"
#include "Utils/StringUtils.h"

#include <algorithm>
#include <cmath>
#include <locale>
#include <sstream>

// Each row holds the typed name, the "$MAN_" string of its manual text and the handler. The array
// is exported without its length, so the null row is the end mark: a new row goes before it, since
// a walk that stops at null would not reach one placed after.
CCommands::SCommandPair MapCommands[] = {
    {L"load-map", "$MAN_LOAD_MAP", CommandLoadMap},
    {L"next-map", "$MAN_NEXT_MAP", CommandNextMap},
    {L"set-map-level", "$MAN_SET_MAP_LEVEL", CommandSetMapLevel},
    {L"preload-map", "$MAN_PRELOAD_MAP", CommandPreloadMap},
    {L"unload-map", "$MAN_UNLOAD_MAP", CommandUnloadMap},
    {L"print-scene-stats", "$MAN_PRINT_SCENE_STATS", CommandPrintSceneStats},
    {L"create-wall", "$MAN_CREATE_WALL", CommandCreateWall},
    {L"show-region", "$MAN_SHOW_REGION", CommandShowRegion},
    {L"editor-help", "$MAN_EDITOR_HELP", CommandEditorHelp},
    {L"save-map", "$MAN_SAVE_MAP", CommandSaveMap},
    {L"save-empty-map", "$MAN_SAVE_EMPTY_MAP", CommandSaveEmptyMap},
    {L"delete-region", "$MAN_DELETE_REGION", CommandDeleteRegion},
    {L"generate-random-map", "$MAN_GENERATE_RANDOM_MAP", CommandGenerateRandomMap},
    {L"register-monster-at-lair", "$MAN_REGISTER_MONSTER_AT_LAIR", CommandRegisterMonsterAtLair},
    {nullptr, nullptr, nullptr}};

namespace {

using CommandConsole::Console;

Map::CMapManager* Maps()
{
    return Map::CMapManager::GetSingleton();
}

void PrintLoadUsage(const std::wstring& name)
{
    Console()->Printf(L"usage: %ls folder_name/file_name [region] [saveGame]", name.c_str());
    Console()->Printf(L"       or file_name [region] [saveGame] if you want to load it from data/maps");
}

// "~/" names the home directory, as saves write their map copy.
std::string InMapsFolder(const std::string& file)
{
    // A bare "town.xml" becomes "data/maps/town.xml". One slash anywhere means a path was given,
    // so "maps/town.xml" gets no prefix and is passed on to ExpandHome.
    return file.find('/') == std::string::npos ? "data/maps/" + file : FileUtils::ExpandHome(file);
}

// Schedules the switch, or switches at once when asked to.
void SwitchMap(const std::string& file, bool respawnAll, const std::string& region, bool immediately)
{
    if (immediately)
        Maps()->SetMap(file, respawnAll, region);
    else
        Maps()->ScheduleSetMap(file, respawnAll, region);
}

// The region of argument 1, or null after the message about what was found instead.
CDynamicRegion* FindRegionOrSay(const std::wstring& name)
{
    CPhysical* physical = CPhysicalManager::GetSingleton()->GetPhysicalById(name);
    if (!physical) {
        Console()->Printf(L"region %ls not found in physical manager", name.c_str());
        return nullptr;
    }
    // The manager looks up physicals of every kind by id, so the id of some other object also gets
    // this far. The cast tells them apart, and the two messages let the user see whether the id is
    // unknown or merely belongs to something else.
    CDynamicRegion* region = dynamic_cast<CDynamicRegion*>(physical);
    if (!region)
        Console()->Printf(L"region %ls found in physical manager, but is not a region!", name.c_str());
    return region;
}

}  // namespace

// Loads with respawnAll set, where preload-map passes false. The third word is the region. For the
// fourth only its presence counts, not its text: "load-map a.xml gate 0" switches at once just as
// "load-map a.xml gate 1" does, while "load-map a.xml gate" schedules the switch.
void CommandLoadMap(size_t argc, const std::vector<std::wstring>& argv)
{
    if (argc < 2) {
        PrintLoadUsage(argv[0]);
        return;
    }
    const std::string region = argc >= 3 ? NarrowArgument(argv[2]) : std::string();
    SwitchMap(InMapsFolder(NarrowArgument(argv[1])), true, region, argc >= 4);
}

void CommandNextMap(size_t, const std::vector<std::wstring>&)
{
    Maps()->NextMap();
}

void CommandSetMapLevel(size_t argc, const std::vector<std::wstring>& argv)
{
    if (argc < 2) {
        Console()->Printf(L"usage: %ls newLevel", argv[0].c_str());
        return;
    }
    Maps()->SetCurrentMapLevel(StringUtils::Parse<int>(NarrowArgument(argv[1])));
}

// Works like load-map but keeps respawnAll false and accepts a file name with spaces. The words
// after the file name have the same meaning: first the region, then any word at all for an
// immediate switch.
void CommandPreloadMap(size_t argc, const std::vector<std::wstring>& argv)
{
    if (argc < 2) {
        PrintLoadUsage(argv[0]);
        return;
    }
    // A path with spaces arrives in several words; it ends at the word holding ".xml".
    std::string file, separator, region;
    bool immediately = false;
    // For "preload-map my maps/a.xml gate now" argc is 5. The loop joins "my" and "maps/a.xml",
    // stops at i = 2, takes "gate" as the region, and finds i + 2 = 4 below 5, so the switch is
    // immediate.
    for (size_t i = 1; i < argc; ++i) {
        file += separator + NarrowArgument(argv[i]);
        separator = " ";
        // Without a word holding ".xml" the loop runs to the end: all the words become the file
        // name, the region stays empty and the switch is scheduled. The match is case-sensitive
        // and may lie anywhere in the word.
        if (argv[i].find(L".xml") != std::wstring::npos) {
            if (i + 1 < argc)
                region = NarrowArgument(argv[i + 1]);
            immediately = i + 2 < argc;
            break;
        }
    }
    SwitchMap(InMapsFolder(file), false, region, immediately);
}

void CommandUnloadMap(size_t, const std::vector<std::wstring>&)
{
    Maps()->SetCurrentMapAsVisited();
    Console()->Printf(L"Map with scene unloaded");
}

void CommandPrintSceneStats(size_t, const std::vector<std::wstring>&)
{
    // Both counts start at zero because there may be no scene manager; the command then reports
    // zeros. SceneStats fills visible first and total second, while the message prints them the
    // other way round.
    int visible = 0, total = 0;
    if (CQuadTreeSceneManager* scene = Maps()->GetSceneManager())
        scene->SceneStats(visible, total);
    Console()->Printf(L"Scene stats:\n Total scene objects: %i\n Total draw objects: %i\n", total, visible);
}

void CommandCreateWall(size_t argc, const std::vector<std::wstring>& argv)
{
    if (argc < 2) {
        Console()->Printf(L"usage: %ls scheme id", argv[0].c_str());
        return;
    }
    CPhysicalTemplate* physicalTemplate =
        System::Resource::CResourceManager::GetSingleton()->GetPhysicalTemplate(NarrowArgument(argv[1]));
    if (!physicalTemplate) {
        Console()->Printf(L"Couldn't find template %ls.\n", argv[1].c_str());
        return;
    }
    // The id is optional. Without a third word the template gets an empty one.
    physicalTemplate->Create(argc >= 3 ? argv[2] : std::wstring());
}

void CommandShowRegion(size_t argc, const std::vector<std::wstring>& argv)
{
    // Accepts the region alone or a third word that is exactly "on" or "off"; words after that are
    // ignored. A third word such as "yes" prints the usage and leaves the region as it was.
    const bool valid = argc == 2 || (argc >= 3 && (argv[2] == L"on" || argv[2] == L"off"));
    if (!valid) {
        Console()->Printf(L"usage: %ls region_name [on|off]", argv[0].c_str());
        return;
    }
    // The region name alone means "on". The argc test has to stay first: with two words there is
    // no argv[2] to compare.
    if (CDynamicRegion* region = FindRegionOrSay(argv[1]))
        region->SetDebugDrawing(argc == 2 || argv[2] == L"on");
}

void CommandEditorHelp(size_t, const std::vector<std::wstring>&)
{
    Console()->Printf(L"load-map <map-name>");
    Console()->Printf(L"save-map <map-name>");
    Console()->Printf(L"save-empty-map <map-name> <width> <height>");
}

void CommandSaveMap(size_t argc, const std::vector<std::wstring>& argv)
{
    if (argc < 2) {
        Console()->Printf(L"usage: %ls folder_name/file_name", argv[0].c_str());
        return;
    }
    // "~/" as load-map reads it, so the map is saved where it would be opened.
    const std::string file = FileUtils::ExpandHome(NarrowArgument(argv[1]));
    // The scope is built from the expanded name, the same string that SaveMap gets, so the
    // permission and the write concern one path. It stays alive until the handler returns, which
    // covers the whole save.
    const CCommands::CWriteScope writing(argv[0], file);
    if (!writing.Allowed())
        return;
    if (!Maps()->SaveMap(file))
        Console()->Printf(L"Cannot save map: %ls", argv[1].c_str());
}

namespace {

// A side as typed, the whole word: "1e9" is a billion tiles, not 1. False
// for a word that is no whole number; a huge one is held at 10^18, which the
// size check refuses with the rest. With leadingOnly, what follows the number
// is ignored ("24x" is 24), as the random map's numbers are read.
bool ReadMapSide(const std::wstring& word, long long& side, bool leadingOnly = false)
{
    // The number is read as a double so that the exponent form is understood. The classic locale
    // keeps the decimal point and digit grouping independent of the player's language settings.
    std::wistringstream stream(word);
    stream.imbue(std::locale::classic());
    double value = 0.0;
    // The rest of the word is judged by eof(), not by whether the read succeeded: after "24" the
    // stream already stands at its end, and skipping blanks there may set the fail bit. "24x"
    // fails this part unless leadingOnly is set, and "24.5" fails the floor comparison in both
    // modes. On false, side is left untouched.
    if (!(stream >> value) || (!leadingOnly && !(stream >> std::ws).eof()) || value != std::floor(value))
        return false;
    // Converting a double outside the range of long long is undefined, so the value is clamped
    // before the cast. 10^18 still fits, as the type reaches about 9.2 * 10^18.
    const double largest = 1e18;
    side = static_cast<long long>(std::max(-largest, std::min(value, largest)));
    return true;
}

}  // namespace

void CommandSaveEmptyMap(size_t argc, const std::vector<std::wstring>& argv)
{
    if (argc < 4) {
        Console()->Printf(L"usage: %ls dir_name/file_name width height", argv[0].c_str());
        return;
    }
    // "~/" as load-map reads it, so the new map can be opened by the same name.
    const std::string file = FileUtils::ExpandHome(NarrowArgument(argv[1]));
    const CCommands::CWriteScope writing(argv[0], file);
    if (!writing.Allowed())
        return;
    long long width = 0, height = 0;
    if (!ReadMapSide(argv[2], width) || !ReadMapSide(argv[3], height)) {
        // The words are wide strings and the file name a narrow one, hence %ls for the first two
        // and %s for the last. Swapping them would make the formatter read the wrong character
        // type.
        Map::ReportMapProblem(L"Invalid map size (%ls x %ls) for map %s", argv[2].c_str(), argv[3].c_str(),
                              file.c_str());
        return;
    }
    // The check comes before the narrowing to int, so 2^32 + 1 is not taken for 1.
    if (!Map::CheckMapSize(width, height, file))
        return;
    if (!Maps()->SaveEmptyMap(file, sf::Vector2i(static_cast<int>(width), static_cast<int>(height))))
        Console()->Printf(L"Cannot save map: %ls", argv[1].c_str());
}

void CommandDeleteRegion(size_t argc, const std::vector<std::wstring>& argv)
{
    if (argc < 2) {
        Console()->Printf(L"usage: %ls region_name", argv[0].c_str());
        return;
    }
    // Only an object that really is a region is destroyed. The id of a monster typed by mistake
    // ends in a message, not in its removal.
    if (CDynamicRegion* region = FindRegionOrSay(argv[1]))
        CPhysicalManager::GetSingleton()->DestroyPhysical(region);
}

// Takes five required words and up to six optional ones. The optional ones are known by position
// alone, so setting lootsCount means giving mapLevel, monstersCount and lairsCount as well.
void CommandGenerateRandomMap(size_t argc, const std::vector<std::wstring>& argv)
{
    if (argc < 6) {
        Console()->Printf(L"usage: %ls filename partsSet sizeX sizeY obstaclesPercent [mapLevel monstersCount "
                          L"lairsCount lootsCount maxMonsters maxLivingMonsters]",
                          argv[0].c_str());
        return;
    }
    // The tiles are written under the same rule and bound as the map.
    const CCommands::CWriteScope writing(argv[0], NarrowArgument(argv[1]));
    if (!writing.Allowed())
        return;
    // Read as the empty map's sides are: -1 stays -1 and 1e9 is a billion,
    // both refused, not taken for 65535 and 1.
    long long sizeX = 0, sizeY = 0;
    if (!ReadMapSide(argv[3], sizeX, true) || !ReadMapSide(argv[4], sizeY, true)) {
        Map::ReportMapProblem(L"Invalid map size (%ls x %ls) for map %s", argv[3].c_str(), argv[4].c_str(),
                              NarrowArgument(argv[1]).c_str());
        Console()->Printf(L"Generating map %ls: FAILED!", argv[1].c_str());
        return;
    }
    // A zero side is the generator's to refuse, with its own line.
    const bool zeroSide = (sizeX == 0 && sizeY >= 0) || (sizeY == 0 && sizeX >= 0);
    if (!zeroSide && !Map::CheckMapSize(sizeX, sizeY, NarrowArgument(argv[1]))) {
        Console()->Printf(L"Generating map %ls: FAILED!", argv[1].c_str());
        return;
    }
    // Fields whose words are left out keep the values the description starts with.
    SRandomMapDesc desc;
    desc.partsSet = NarrowArgument(argv[2]);
    desc.sizeX = static_cast<unsigned int>(sizeX);
    desc.sizeY = static_cast<unsigned int>(sizeY);
    desc.obstaclesPercent = Extract<float>(argv[5]);
    // Words after the six optional numbers are ignored; the numbers are still read.
    const size_t given = std::min<size_t>(argc, 12);
    // Argument i exists when given is greater than i. With eight words the last index is 7, so
    // mapLevel and monstersCount are read and the other four are not.
    if (given > 6)
        desc.mapLevel = Extract<unsigned int>(argv[6]);
    if (given > 7)
        desc.monstersCount = Extract<unsigned short>(argv[7]);
    if (given > 8)
        desc.lairsCount = Extract<unsigned short>(argv[8]);
    if (given > 9)
        desc.lootsCount = Extract<unsigned int>(argv[9]);
    if (given > 10)
        desc.maxMonsters = StringUtils::Parse<unsigned int>(argv[10]);
    if (given > 11)
        desc.maxLivingMonsters = StringUtils::Parse<unsigned int>(argv[11]);
    const bool made = CRandomMapGenerator::GetSingleton()->GenerateRandomMap(NarrowArgument(argv[1]), desc);
    Console()->Printf(L"Generating map %ls: %ls", argv[1].c_str(), made ? L"OK!" : L"FAILED!");
}

// Links a monster to a lair as if the lair had spawned it. Both indices start at 0 and count
// separately within their own category, in the order GetPhysicals yields the objects. They are
// positions, not ids, so they can name other objects once something has been created or destroyed.
void CommandRegisterMonsterAtLair(size_t argc, const std::vector<std::wstring>& argv)
{
    if (argc < 3) {
        Console()->Printf(L"usage: %ls monsterIndex lairIndex", argv[0].c_str());
        return;
    }
    const int monsterIndex = StringUtils::Parse<int>(argv[1]);
    const int lairIndex = StringUtils::Parse<int>(argv[2]);
    CPhysical* monster = nullptr;
    CPhysical* lair = nullptr;
    int monsters = 0, lairs = 0;
    // Each counter is compared first and raised afterwards. For monsterIndex 1 the first object of
    // category 4 compares 0 with 1 and is passed over, and the second compares 1 with 1 and is
    // kept. Both searches share one walk, so finding one object does not end it.
    for (CPhysical* physical : CPhysicalManager::GetSingleton()->GetPhysicals()) {
        if (physical->GetCategory() == 4 && monsters++ == monsterIndex && !monster)
            monster = physical;
        else if (physical->GetCategory() == 32 && lairs++ == lairIndex && !lair)
            lair = physical;
    }
    // A cast of null gives null, so an index that is negative or too large ends here quietly, as
    // does an object of the right category but another class. The link is made only when both
    // casts succeed.
    CLair* asLair = dynamic_cast<CLair*>(lair);
    CEnemy* asEnemy = dynamic_cast<CEnemy*>(monster);
    if (asLair && asEnemy)
        asLair->RegisterMonsterAsSpawned(asEnemy);
}
