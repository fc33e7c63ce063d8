#include "Commands/MapCommands.h"

#include "Commands/CommandNotAvailableYet.h"
#include "Map/CMapManager.h"
#include "Utils/StringUtils.h"

#include <cstdio>

namespace {
// load-map file [region]: every object of the map is spawned afresh.
void CommandLoadMap(size_t argc, const std::vector<std::wstring>& argv)
{
    if (argc < 2) {
        fprintf(stderr, "load-map: needs a map file\n");
        return;
    }
    const std::string region = argc >= 3 ? StringUtils::ConvertToString(argv[2]) : "";
    Map::CMapManager::GetSingleton()->SetMap(StringUtils::ConvertToString(argv[1]), true, region);
}
}  // namespace

CCommands::SCommandPair MapCommands[] = {
    {L"load-map", "$MAN_LOAD_MAP", CommandLoadMap},
    {L"next-map", "$MAN_NEXT_MAP", CommandNotAvailableYet},
    {L"set-map-level", "$MAN_SET_MAP_LEVEL", CommandNotAvailableYet},
    {L"preload-map", "$MAN_PRELOAD_MAP", CommandNotAvailableYet},
    {L"unload-map", "$MAN_UNLOAD_MAP", CommandNotAvailableYet},
    {L"print-scene-stats", "$MAN_PRINT_SCENE_STATS", CommandNotAvailableYet},
    {L"create-wall", "$MAN_CREATE_WALL", CommandNotAvailableYet},
    {L"show-region", "$MAN_SHOW_REGION", CommandNotAvailableYet},
    {L"editor-help", "$MAN_EDITOR_HELP", CommandNotAvailableYet},
    {L"save-map", "$MAN_SAVE_MAP", CommandNotAvailableYet},
    {L"save-empty-map", "$MAN_SAVE_EMPTY_MAP", CommandNotAvailableYet},
    {L"delete-region", "$MAN_DELETE_REGION", CommandNotAvailableYet},
    {L"generate-random-map", "$MAN_GENERATE_RANDOM_MAP", CommandNotAvailableYet},
    {L"register-monster-at-lair", "$MAN_REGISTER_MONSTER_AT_LAIR", CommandNotAvailableYet},
    {nullptr, nullptr, nullptr}};
