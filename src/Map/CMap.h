// A map: the tile grid, its tile and object types and the descriptors of what
// is put into the world when it becomes current, read from and written to the
// version-3 map file. A resource made and owned by the resource cache; it draws
// its own tiles and offers the editor's operations.
#pragma once

#include "Map/SMapHeader.h"
#include "ResourceManager/IResource.h"
#include "Utils/Rect.h"

#include <SFML/System/Vector2.hpp>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

class CPhysicalTemplate;
class CXml;

namespace Map {

class CMapTileType;
class CTile;
class CMapObjectType;
class CMapObjectDescriptor;
class CDoodahDescriptor;
class CRegionDescriptor;

class CMap : public System::Resource::IResource
{
public:
    static const int MAP_VERSION = 3;
    static const int DEFAULT_MAX_LIVING_MONSTERS = 99999;

    typedef std::vector<std::unique_ptr<CTile>> Tiles;
    typedef std::vector<std::unique_ptr<CMapTileType>> TileTypes;
    typedef std::vector<std::unique_ptr<CMapObjectType>> ObjectTypes;
    typedef std::vector<std::unique_ptr<CMapObjectDescriptor>> ObjectDescriptors;
    typedef std::vector<std::unique_ptr<CDoodahDescriptor>> DoodahDescriptors;
    typedef std::vector<std::unique_ptr<CRegionDescriptor>> RegionDescriptors;

    CMap();
    ~CMap() override;

    std::string GetType() override { return "CMap"; }
    bool Load(System::Resource::ResourceParams& params) override;
    void Drop() override;

    // The file (CMapFile.cpp).
    bool LoadFromXML(const std::string& path);
    void Serialize(std::ostream& out) const;
    // Through path + ".tmp", so the old file survives a failed write.
    bool Save(const std::string& path) const;

    sf::Vector2i GetSize() const { return sf::Vector2i(mHeader.width, mHeader.height); }
    const std::string& GetFilename() const { return mFilename; }
    int GetVersion() const { return mHeader.version; }
    // The most monsters the map allows at once; lairs stop at it.
    int GetMaxLivingMonsters() const { return mMaxLivingMonsters; }
    void SetMaxLivingMonsters(int count) { mMaxLivingMonsters = count; }
    Tiles& GetMapTiles() { return mTiles; }
    const TileTypes& GetTileTypes() const { return mTileTypes; }
    const ObjectTypes& GetObjectTypes() const { return mObjectTypes; }
    const ObjectDescriptors& GetObjectDescriptors() const { return mObjects; }
    const DoodahDescriptors& GetDoodahDescriptors() const { return mDoodahs; }
    const RegionDescriptors& GetRegionDescriptors() const { return mRegions; }
    const IntRect& GetVisibleWindow() const { return mVisible; }

    int GetTileTypeIndex(const std::string& code) const;
    int GetMapObjectTypeIndex(const std::string& code) const;
    CRegionDescriptor* GetRegionDescriptorById(int number) const;
    sf::Vector2f GetExitPos() const;

    // The world (called by the map manager).
    void RespawnMapObjects(bool all);
    void RespawnDoodahs();
    void CullVisibility(const Rect<float>& view);

    void ClearTiles();
    void ClearMapObjects();
    void ClearDoodahs();
    // Frees the erased region descriptors once their trigger regions are gone with the scene.
    void ReleaseRetiredRegions();

    // The editor's operations.
    void AddDoodah(const std::string& file, float x, float y, int layer, float rotation, float scale, bool create);
    void AddRegion(CRegionDescriptor* descriptor, bool flag);
    void AddMapObject(const std::string& code, float x, float y, float rotation, bool create,
                      const std::string& name);
    void EraseDoodah(int number);
    void EraseMapObject(int number);
    void EraseRegion(int number);
    // False, with a line naming the file, when the map has no tile type or the place is outside.
    bool SetTile(int column, int row, const std::string& code);
    bool Resize(int width, int height, const std::string& image);
    void ShowInvisibleWalls(bool show);
    // "error" when no code is free.
    std::string GetOrCreateTileCode(const std::string& image);
    CMapObjectType* GetOrCreateMapObjectCode(CPhysicalTemplate* tmpl);

private:
    // Reader steps (CMapFile.cpp).
    bool ReadHeader(CXml& xml);
    bool ReadTileTypes(CXml& xml);
    bool ReadTiles(CXml& xml);
    bool ReadObjectTypes(CXml& xml);
    bool ReadObjects(CXml& xml);
    bool ReadRegions(CXml& xml);
    bool ReadDoodahs(CXml& xml);
    void SerializeTiles(std::ostream& out) const;
    void SerializeObjects(std::ostream& out) const;

    std::unique_ptr<CTile> MakeTile(const std::string& code, int number) const;
    void ShowWindow(bool visible);
    // The first of the 500 two-letter codes that taken does not hold; "error" when none.
    template <typename List>
    static std::string AllocateCode(const List& taken);

    std::string mFilename;
    SMapHeader mHeader;
    int mMaxLivingMonsters;
    TileTypes mTileTypes;
    // Types cleared while tiles still pointed at them; freed with the tiles.
    TileTypes mRetiredTileTypes;
    Tiles mTiles;
    ObjectTypes mObjectTypes;
    ObjectDescriptors mObjects;
    DoodahDescriptors mDoodahs;
    RegionDescriptors mRegions;
    RegionDescriptors mRetiredRegions;
    std::unique_ptr<CMapObjectType> mErrorObjectType;
    IntRect mVisible;
};

}  // namespace Map
