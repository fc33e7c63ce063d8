// The random map generator: part sets, placeable physicals and tile masks read
// from "data/generator.xml", the level writer (layout, tiles, population) and
// the loot choice used by generated maps, drops, chests and the console.
// A singleton made by its first user; lives until the program ends.
#pragma once

#include "Map/SRandomMapDesc.h"
#include "Utils/CSingleton.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/System/Vector2.hpp>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

class CLoot;
class CXml;
namespace SafeFile {
class Directory;
}
namespace System::Resource {
class CPngWriter;
}
namespace rapidxml {
template <class Ch>
class xml_node;
}

// Each channel times the factor, truncated and kept to its low 8 bits; alpha 255.
sf::Color operator*(const sf::Color& colour, float factor);

class CRandomMapGenerator : public CSingleton<CRandomMapGenerator>
{
public:
    struct SPartSet
    {
        struct SDoodah
        {
            std::string file;
            int z = 89;  // 87 foreground, 88 background, 89 on the ground
            float scale = 1.0f;
        };
        std::vector<std::string> tiles;
        std::vector<SDoodah> doodahs;
        std::vector<SDoodah> groundDoodahs;
        int minDoodahsOnGround = 2;
        int maxDoodahsOnGround = 5;
        int level = 0;
    };

    struct SPhysical
    {
        std::string type;
        std::string file;
        int minLevel = 0;
        int maxLevel = 0;
        float frequency = 0.0f;
        float triggerRadius = 0.0f;
        std::string triggerAi;
        std::string triggerPlaylist;
        std::string name;  // the object's identifier, for the NPCs that scripts talk to
    };

    using Field = sf::Vector2i;
    using Physicals = std::vector<SPhysical>;

    static constexpr unsigned int kNoWay = 4294967295u;
    static constexpr unsigned int kNoMask = 4294967295u;

    CRandomMapGenerator();
    ~CRandomMapGenerator() override;

    // Part sets: true when the file was read, also when sets were skipped.
    bool LoadPartSets(const std::string& path);
    // Forgets every set, physical and mask (tests load their own data).
    void ClearPartSets();
    std::string GetSetForLevel(unsigned int level) const;
    void ReleaseCurrent();

    // Generates one level and writes it to path; on false nothing was written
    // and GetLastError says why.
    bool GenerateRandomMap(const std::string& path, const SRandomMapDesc& desc);
    const std::string& GetLastError() const { return mLastError; }

    // Layout.
    bool GenerateMap();
    bool GenerateTunnelsGraph();
    bool GenerateTunnelsBossArena();
    bool GenerateTunnelsFromRandomCenter();
    unsigned int GenerateStraightTunnel(Field a, Field b, unsigned int width);
    unsigned int GenerateIrregularCave(int left, int top, int right, int bottom, unsigned int margin);
    unsigned int DistanceDijkstra(Field a, Field b) const;

    // Tiling.
    bool PlaceTiles();
    // directory: the open tile folder, where the file of name's last part is written.
    bool GenerateIntermediateTile(const std::string& name, const std::string& tl, const std::string& tr,
                                  const std::string& bl, const std::string& br, unsigned int mask,
                                  SafeFile::Directory* directory = nullptr);

    // Population.
    bool PlaceRegions();
    bool PlaceWalls();
    bool PlaceDoodahs();
    bool PlaceBossDoors();
    bool PlaceLoots();
    bool PlaceMonsters();
    bool PlaceLairs();
    bool PlaceNPCs();
    bool PlaceMiscEffects();

    // Loot choice.
    static Physicals FilterByType(const Physicals& list, const std::string& type);
    static Physicals FilterByLevel(const Physicals& list, int level);
    static SPhysical ChooseRandomlyRegardingFrequency(const Physicals& list);
    std::string GetRandomWeaponFile(int level) const;
    std::string GenerateNextLootTemplateFile(bool chestsAllowed, float bonus, float x, float y);
    CLoot* GenerateNextLoot(float bonus, float x, float y);
    CLoot* GenerateNextLoot(float bonus, const sf::Vector2f& position) { return GenerateNextLoot(bonus, position.x, position.y); }
    // Replace the ordinary loot or the weapon entries with these files for every level (tests of drops).
    void SetLootFiles(const std::vector<std::string>& files) { ReplaceEntries("loot", files); }
    void SetWeaponAbilities(const std::vector<std::string>& files) { ReplaceEntries("weapon", files); }

    // Read access for tests, the console and the benchmark.
    const std::map<std::string, SPartSet>& GetPartSets() const { return mPartSets; }
    const Physicals& GetPhysicals() const { return mPhysicals; }
    const std::vector<std::string>& GetTileMasks() const { return mTileMasks; }
    const SRandomMapDesc& GetDesc() const { return mDesc; }
    int GetField(int x, int y) const { return mFields[x][y]; }
    unsigned int GetFreeFields() const { return mFreeFields; }
    Field GetEntry() const { return mEntry; }
    std::string GetMapText() const { return mMapText.str(); }
    const std::string& GetGeneratedTilesDir() const { return mGeneratedTilesDir; }
    void SetGeneratedTilesDir(const std::string& dir) { mGeneratedTilesDir = dir; }
    unsigned int GetChestsCount() const { return mChestsCount; }
    unsigned int GetWeaponsCount() const { return mWeaponsCount; }
    float GetWeaponChance() const { return mWeaponChance; }
    // Starts a map's loot choice afresh (every generation does).
    void ResetLootChoice();
    // Sets the grid and description without a layout (tests of single steps).
    void PrepareFields(const SRandomMapDesc& desc);

    // The tile code of an image index: base 25, digits "a".."y", least significant first.
    static std::string TileCode(unsigned int index);
    // How many draws a search for a fitting field may take before it gives up.
    static constexpr unsigned int kMaxDraws = 100000;

private:
    void ReplaceEntries(const std::string& type, const std::vector<std::string>& files);
    void ReadSet(CXml& xml, rapidxml::xml_node<char>* node);
    void ReadPhysical(CXml& xml, rapidxml::xml_node<char>* node);
    bool InMap(int x, int y) const;
    bool IsRock(int x, int y) const { return mFields[x][y] == 0; }
    bool HasOpenNeighbour(int x, int y) const;
    bool HasRockNeighbour(int x, int y) const;
    bool TooCloseToEntry(int x, int y) const;
    // A free field; false (after the warning) when none turned up in kMaxDraws draws.
    bool DrawFreeField(Field& field, const char* what, bool awayFromEntry, bool awayFromRock);
    sf::Vector2f RandomSpot(Field field);
    void WriteSprite(const SPartSet::SDoodah& doodah, sf::Vector2f at, float scale, int rot);
    void WriteObjType(const std::string& code, const std::string& file);
    static void WriteDoorBlock(std::ostringstream& out);
    bool WriteMapFile(const std::string& path);
    bool Fail(const std::string& message);
    // Tiling (RandomMapTiling.cpp). The mask's pixels, read once per map; null
    // when it does not load.
    const sf::Image* MaskImage(unsigned int mask);
    // Once per run and folder: blends made from other bytes of the source
    // tiles or masks than the present ones are removed, so they are made anew.
    void ForgetStaleTiles();
    unsigned long long SourcesKey() const;

    std::map<std::string, SPartSet> mPartSets;
    Physicals mPhysicals;
    std::vector<std::string> mTileMasks;
    std::vector<std::vector<int>> mFields;
    unsigned int mFreeFields;
    SRandomMapDesc mDesc;
    std::ostringstream mMapText;
    std::string mGeneratedTilesDir;
    Field mEntry;
    unsigned int mChestsCount;
    float mWeaponChance;
    unsigned int mWeaponsCount;
    std::string mLastError;
    std::map<unsigned int, sf::Image> mMaskImages;
    std::string mCheckedTilesDir;
    std::unique_ptr<System::Resource::CPngWriter> mPngWriter;
};
