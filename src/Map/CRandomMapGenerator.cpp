/*
 * Reads part sets, placeable physicals and tile masks from XML, then builds a level as XML text
 * and writes it to disk. GenerateRandomMap checks the size, resets the grid and loot state through
 * PrepareFields, and runs a fixed row of steps that share the grid, the description and one text
 * stream. The first failing step ends the run, and the file is touched only after the last one
 * succeeds. Part sets stay loaded between levels, while grid and text are rebuilt for each.
 */
#include "Map/CRandomMapGenerator.h"

#include "Map/MapLimits.h"
#include "Map/MapWriting.h"
#include "ResourceManager/CPngWriter.h"
#include "Utils/CRand.h"
#include "Utils/CTimer.h"
#include "Utils/CXml.h"
#include "Utils/FileUtils.h"
#include "Utils/SafeFile.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace {

using Node = rapidxml::xml_node<char>;

// Boss arenas put their ends 6 fields from the edges and a cave 10 in: smaller maps have no room.
constexpr unsigned int kSmallestBossMap = 21;

// Compares the lowest level alone, so entries that share one may end up in any order after the
// sort.
bool VectorCompareFunc(const CRandomMapGenerator::SPhysical& a, const CRandomMapGenerator::SPhysical& b)
{
    return a.minLevel < b.minLevel;
}

// Any text other than the two named layers counts as ground, and ReadSet uses that 89 to pick the
// list a doodah goes into.
int DoodahZ(const std::string& z)
{
    if (z == "foreground")
        return 87;
    if (z == "background")
        return 88;
    return 89;
}

}  // namespace

CRandomMapGenerator::CRandomMapGenerator()
    : mFreeFields(0), mEntry(0, 0), mChestsCount(0), mWeaponChance(0.2f), mWeaponsCount(0)
{
    LoadPartSets("data/generator.xml");
    mGeneratedTilesDir = FileUtils::GetUserDir() + "/" + SafeFile::kTilesFolder;
}

CRandomMapGenerator::~CRandomMapGenerator() = default;

// Adds to what is already loaded: a set name seen before is skipped, but physicals and masks are
// appended again. Call ClearPartSets first to replace the data.
bool CRandomMapGenerator::LoadPartSets(const std::string& path)
{
    // Other sources: the blends on disk are checked against them again.
    mCheckedTilesDir.clear();
    CXml xml(path, "root");
    Node* root = xml.GetRootNode();
    if (!root)
        return false;
    // Checked before anything is stored, so a file of another type leaves the loaded data as it
    // was.
    const std::string type = xml.GetString(root, "type");
    if (type != "map-gen") {
        fprintf(stderr, "CRandomMapGenerator::LoadPartSets: invalid XML type \"%s\", \"map-gen\" expected",
                type.c_str());
        return false;
    }
    for (Node* set = xml.GetChild(root, "set"); set; set = xml.GetSibl(set, "set"))
        ReadSet(xml, set);
    // Each element's own name becomes the entry's type, so all names are accepted here; the node
    // type test keeps text and comments between them from becoming entries.
    if (Node* physicals = xml.GetChild(root, "physicals"))
        for (Node* entry = physicals->first_node(); entry; entry = entry->next_sibling())
            if (entry->type() == rapidxml::node_element)
                ReadPhysical(xml, entry);
    if (Node* masks = xml.GetChild(root, "tile-masks"))
        for (Node* mask = xml.GetChild(masks, "tile-mask"); mask; mask = xml.GetSibl(mask, "tile-mask"))
            mTileMasks.push_back(xml.GetString(mask, "file"));
    // Sorts the whole list, including entries from earlier loads.
    std::sort(mPhysicals.begin(), mPhysicals.end(), VectorCompareFunc);
    return true;
}

// Builds the set in a local and stores it only at the end, so a set refused halfway leaves no
// trace.
void CRandomMapGenerator::ReadSet(CXml& xml, Node* node)
{
    const std::string name = xml.GetString(node, "name");
    if (mPartSets.count(name)) {
        fprintf(stderr, "CRandomMapGenerator::LoadPartSets: set %s already loaded, omitting...\n", name.c_str());
        return;
    }
    SPartSet set;
    if (Node* tiles = xml.GetChild(node, "tiles"))
        for (Node* tile = xml.GetChild(tiles, "tile"); tile; tile = xml.GetSibl(tile, "tile"))
            set.tiles.push_back(xml.GetString(tile, "image"));
    if (set.tiles.empty()) {
        fprintf(stderr, "CRandomMapGenerator::LoadPartSets: set %s doesn't contain any tiles, omitting...\n",
                name.c_str());
        return;
    }
    if (Node* doodahs = xml.GetChild(node, "doodahs"))
        for (Node* d = xml.GetChild(doodahs, "doodah"); d; d = xml.GetSibl(d, "doodah")) {
            SPartSet::SDoodah doodah;
            doodah.z = DoodahZ(xml.GetString(d, "z"));
            doodah.scale = xml.GetFloat(d, "scale", 1.0f);
            doodah.file = xml.GetString(d, "file");
            (doodah.z == 89 ? set.groundDoodahs : set.doodahs).push_back(doodah);
        }
    set.maxDoodahsOnGround = xml.GetInt(xml.GetChild(node, "max-doodahs-on-ground"), "value", 5);
    set.minDoodahsOnGround = xml.GetInt(xml.GetChild(node, "min-doodahs-on-ground"), "value", 2);
    set.level = xml.GetInt(node, "level", 0);
    // Ground doodahs don't count here: a set that has only those is dropped too.
    if (set.doodahs.empty()) {
        fprintf(stderr, "CRandomMapGenerator::LoadPartSets: set %s doesn't contain any doodahs, omitting...\n",
                name.c_str());
        return;
    }
    mPartSets[name] = set;
}

void CRandomMapGenerator::ReadPhysical(CXml& xml, Node* node)
{
    SPhysical entry;
    entry.type = node->name();
    const int level = xml.GetInt(node, "level", 0);
    entry.minLevel = xml.GetInt(node, "minLevel", 0);
    entry.maxLevel = xml.GetInt(node, "maxLevel", 0);
    // A single level overrides the range: level 5 with minLevel 2 and maxLevel 9 gives 5 to 5.
    // Zero counts as not given.
    if (level != 0)
        entry.minLevel = entry.maxLevel = level;
    entry.frequency = xml.GetFloat(node, "frequency", 1.0f);
    entry.file = xml.GetString(node, "file");
    entry.triggerRadius = xml.GetFloat(node, "trigger-radius", 0.0f);
    entry.triggerAi = xml.GetString(node, "trigger-ai");
    entry.triggerPlaylist = xml.GetString(node, "trigger-playlist");
    entry.name = xml.GetString(node, "name");
    mPhysicals.push_back(entry);
}

void CRandomMapGenerator::ClearPartSets()
{
    mPartSets.clear();
    mPhysicals.clear();
    mTileMasks.clear();
    mCheckedTilesDir.clear();
}

// Picks the set with the highest level not above the one asked for: with sets at 0, 5 and 10,
// level 7 gets the set at 5. On a tie the last name in map order wins. The answer is empty when no
// set fits.
std::string CRandomMapGenerator::GetSetForLevel(unsigned int level) const
{
    std::string answer;
    unsigned int best = 0;
    for (const auto& [name, set] : mPartSets) {
        const unsigned int setLevel = static_cast<unsigned int>(set.level);
        if (setLevel <= level && setLevel >= best) {
            answer = name;
            best = setLevel;
        }
    }
    return answer;
}

void CRandomMapGenerator::ReleaseCurrent()
{
    mFields.clear();
    mMapText.str(std::string());
    // Emptying the text doesn't reset the stream's error flags; with one still set, later writes
    // would be dropped.
    mMapText.clear();
}

void CRandomMapGenerator::ResetLootChoice()
{
    mChestsCount = 0;
    mWeaponChance = 0.2f;
    mWeaponsCount = 0;
}

// The grid is indexed x first, then y, and starts as solid rock, since 0 means rock. The free
// field count starts at the full area, so 30 by 20 gives 600.
void CRandomMapGenerator::PrepareFields(const SRandomMapDesc& desc)
{
    ReleaseCurrent();
    ResetLootChoice();
    mDesc = desc;
    mFreeFields = desc.sizeX * desc.sizeY;
    mFields.assign(desc.sizeX, std::vector<int>(desc.sizeY, 0));
    mEntry = Field(0, 0);
}

// Returns false so that a caller can report and leave in one statement.
bool CRandomMapGenerator::Fail(const std::string& message)
{
    mLastError = message;
    fprintf(stderr, "%s\n", message.c_str());
    return false;
}

bool CRandomMapGenerator::GenerateRandomMap(const std::string& path, const SRandomMapDesc& desc)
{
    CTimer timer("Whole map: ");
    ReleaseCurrent();
    mLastError.clear();
    CRand::GetSingleton();
    if (desc.sizeX == 0 || desc.sizeY == 0)
        return Fail("CRandomMapGenerator::GenerateRandomMap: invalid width and/or height: w=" +
                    std::to_string(desc.sizeX) + " h=" + std::to_string(desc.sizeY));
    // Sets the error directly instead of through Fail, so nothing is printed from here.
    if (!Map::CheckMapSize(desc.sizeX, desc.sizeY, path)) {
        mLastError = "the map size is out of range";
        return false;
    }
    // The arena's draws take sizes modulo sizeY - 15 and the cave's sizeX - 20.
    if ((desc.bossMode == 1 || desc.bossMode == 2) && (desc.sizeX < kSmallestBossMap || desc.sizeY < kSmallestBossMap))
        return Fail("CRandomMapGenerator::GenerateRandomMap: boss maps need at least 21x21 fields: w=" +
                    std::to_string(desc.sizeX) + " h=" + std::to_string(desc.sizeY));
    // Comes after the size checks because later steps rely on them: at 21 fields the cave's
    // divisor is 21 - 20 = 1, while 20 would give a modulo by zero.
    PrepareFields(desc);
    mMapText << "<map>\n"
             << "\t<version>" << 3 << "</version>\n"
             << "\t<width>" << mDesc.sizeX << "</width>\n"
             << "\t<height>" << mDesc.sizeY << "</height>\n";
    using Step = bool (CRandomMapGenerator::*)();
    // The order is both the running order and the order in which the steps' output lands in the
    // file. The names serve only the error message.
    static const std::pair<Step, const char*> steps[] = {
        {&CRandomMapGenerator::GenerateMap, "layout"},       {&CRandomMapGenerator::PlaceTiles, "tiles"},
        {&CRandomMapGenerator::PlaceRegions, "regions"},     {&CRandomMapGenerator::PlaceWalls, "walls"},
        {&CRandomMapGenerator::PlaceDoodahs, "doodahs"},     {&CRandomMapGenerator::PlaceBossDoors, "boss doors"},
        {&CRandomMapGenerator::PlaceLoots, "loots"},         {&CRandomMapGenerator::PlaceMonsters, "monsters"},
        {&CRandomMapGenerator::PlaceLairs, "lairs"},         {&CRandomMapGenerator::PlaceNPCs, "npcs"},
        {&CRandomMapGenerator::PlaceMiscEffects, "effects"},
    };
    for (const auto& [step, name] : steps)
        if (!(this->*step)()) {
            // Replaces any message the step itself left, for example with "the walls step failed".
            // The partial text stays in memory until the next run or ReleaseCurrent.
            mLastError = std::string("the ") + name + " step failed";
            return false;
        }
    mMapText << "</map>";
    return WriteMapFile(path);
}

bool CRandomMapGenerator::WriteMapFile(const std::string& path)
{
    // The old level stays until the new text is on disk.
    const size_t slash = path.find_last_of("/\\");
    // For "maps/a/0.xml" this makes "maps/a". A bare file name or one directly under the root
    // needs no folder made.
    if (slash != std::string::npos && slash > 0)
        SafeFile::MakeDirs(path.substr(0, slash));
    if (!Map::WriteFileReplacing(path, mMapText.str())) {
        char line[1024];
        // A very long path is cut to fit the buffer, in the message only.
        snprintf(line, sizeof line, "CRandomMapGenerator::GenerateRandomMap: couldn't write file \"%s\"!",
                 path.c_str());
        return Fail(line);
    }
    return true;
}
