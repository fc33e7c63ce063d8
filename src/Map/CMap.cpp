/*
 * Keeps a map's tiles and the descriptors of its objects, doodahs and regions, and lets them be
 * edited and resized. Tiles lie row by row in one list, so the header's width and the list have to
 * change together. Descriptors make the live things through Create, at a respawn or when one is
 * added. Tile types and regions that something may still point at move to retired lists instead of
 * being destroyed at once. CullVisibility keeps just the tiles around the view visible and
 * remembers that window for the next call.
 */
#include "Map/CMap.h"

#include "Map/MapLimits.h"

#include "Logic/CPhysical.h"
#include "Logic/Factory/CPhysicalTemplate.h"
#include "Logic/MapObjects/CDynamicRegion.h"
#include "Map/CDoodahDescriptor.h"
#include "Map/CMapManager.h"
#include "Map/CMapObjectDescriptor.h"
#include "Map/CMapObjectType.h"
#include "Map/CMapTileType.h"
#include "Map/CRegionDescriptor.h"
#include "Map/CTile.h"
#include "Map/MapLimits.h"
#include "Rendering/CDisplayable.h"
#include "SceneManager/CQuadTreeSceneManager.h"
#include "SceneManager/CQuadTreeSceneNode.h"
#include "SceneManager/CSceneNode.h"
#include "Utils/StringUtils.h"

#include <algorithm>
#include <cstdio>

namespace Map {

namespace {

const char* const kInvisibleWallImage = "data/physicals/walls/invisible-wall.png";
const int kCodeCandidates = 500;

// Removes the first entry whose number is given; the entry goes to retired when it is given.
template <typename List>
bool EraseByNumber(List& list, int number, List* retired = nullptr)
{
    auto found = std::find_if(list.begin(), list.end(), [number](const auto& d) { return d->GetNumber() == number; });
    if (found == list.end())
        return false;
    // The moved entry leaves an empty pointer in the list, which the erase then removes.
    if (retired)
        retired->push_back(std::move(*found));
    list.erase(found);
    return true;
}

// Drops what lies at or past the right or bottom edge: at a width of 20, an entry at 20.0 goes and
// one at 19.9 stays.
template <typename List>
void EraseOutside(List& list, int width, int height, List* retired = nullptr)
{
    // Runs backwards, so an erase shifts only entries that were already looked at.
    for (std::size_t i = list.size(); i-- > 0;) {
        const auto& d = list[i];
        const sf::Vector2f p = d->GetPosition();
        if (p.x < width && p.y < height)
            continue;
        if (retired)
            retired->push_back(std::move(list[i]));
        list.erase(list.begin() + static_cast<long>(i));
    }
}

}  // namespace

CMap::CMap() : mMaxLivingMonsters(DEFAULT_MAX_LIVING_MONSTERS)
{
    fprintf(stderr, "CMap::CMap()\n");
}

CMap::~CMap()
{
    fprintf(stderr, "CMap::~CMap()\n");
}

bool CMap::Load(System::Resource::ResourceParams& params)
{
    return LoadFromXML(params["name"]);
}

// Deletes the map itself, so it must live on the heap and not be used afterwards. The tiles go
// before their types, whose image names they point at. Regions are destroyed here too, so no
// trigger region may still need their texts.
void CMap::Drop()
{
    fprintf(stderr, "CMap::Drop()\n");
    mTiles.clear();
    ClearTiles();
    mRetiredTileTypes.clear();
    ClearMapObjects();
    ClearDoodahs();
    mRetiredRegions.clear();
    delete this;
}

// An unknown code falls back to the first type. The answer is also 0 when there are no types, so
// check for an empty list before using it as an index.
int CMap::GetTileTypeIndex(const std::string& code) const
{
    for (std::size_t i = 0; i < mTileTypes.size(); ++i)
        if (mTileTypes[i]->mCode == code)
            return static_cast<int>(i);
    fprintf(stderr, "failed to find image code %s\n", code.c_str());
    return 0;
}

// Unlike the tile types there is no fallback: -1 means unknown.
int CMap::GetMapObjectTypeIndex(const std::string& code) const
{
    for (std::size_t i = 0; i < mObjectTypes.size(); ++i)
        if (mObjectTypes[i]->mCode == code)
            return static_cast<int>(i);
    return -1;
}

// Looks through the regions in use; a retired one is not found.
CRegionDescriptor* CMap::GetRegionDescriptorById(int number) const
{
    for (const std::unique_ptr<CRegionDescriptor>& region : mRegions)
        if (region->GetNumber() == number)
            return region.get();
    return nullptr;
}

// The first region with a next map is taken as the exit. Without one the answer is (0, 0), which
// cannot be told from an exit in that corner.
sf::Vector2f CMap::GetExitPos() const
{
    for (const std::unique_ptr<CRegionDescriptor>& region : mRegions)
        if (!region->mNextMap.empty())
            return region->mPosition;
    return sf::Vector2f(0.0f, 0.0f);
}

// Without tile types the tile gets its code but no image or position, which also keeps the type
// look-up off an empty list.
std::unique_ptr<CTile> CMap::MakeTile(const std::string& code, int number) const
{
    auto tile = std::make_unique<CTile>(code);
    if (mTileTypes.empty())
        return tile;
    const CMapTileType& type = *mTileTypes[GetTileTypeIndex(code)];
    tile->InitializeTile(type.mImage, type.mIndex);
    // Tiles are placed by their centre: at a width of 20, number 45 is column 5 of row 2 and
    // stands at (5.5, 2.5).
    tile->SetPosition(number % mHeader.width + 0.5f, number / mHeader.width + 0.5f);
    return tile;
}

// With all false only the core objects are made, but the regions are made either way.
void CMap::RespawnMapObjects(bool all)
{
    for (const std::unique_ptr<CMapObjectDescriptor>& object : mObjects)
        if (all || object->CoreMapObject())
            object->Create();
    for (const std::unique_ptr<CRegionDescriptor>& region : mRegions)
        region->Create();
}

void CMap::RespawnDoodahs()
{
    for (const std::unique_ptr<CDoodahDescriptor>& doodah : mDoodahs)
        doodah->Create();
}

// Both ends of the window are included; one whose first column or row lies past its last touches
// no tile.
void CMap::ShowWindow(bool visible)
{
    if (mTiles.empty())
        return;
    for (int row = mVisible.top; row <= mVisible.bottom; ++row)
        for (int column = mVisible.left; column <= mVisible.right; ++column)
            mTiles[column + row * mHeader.width]->SetVisible(visible);
}

// Touches only the old and the new window, not the whole map. A view from 3.2 to 10.7 on a wide
// enough map shows columns 3 to 11.
void CMap::CullVisibility(const Rect<float>& view)
{
    if (mTiles.empty() || mHeader.width <= 0 || mHeader.height <= 0)
        return;
    // The old window is hidden before its bounds are overwritten, or its tiles would stay visible.
    ShowWindow(false);
    mVisible.left = std::max(0, static_cast<int>(view.left));
    mVisible.top = std::max(0, static_cast<int>(view.top));
    mVisible.right = std::min(static_cast<int>(view.right) + 1, mHeader.width - 1);
    mVisible.bottom = std::min(static_cast<int>(view.bottom) + 1, mHeader.height - 1);
    // A view past the right or bottom edge leaves a first column or row beyond the map.
    mVisible.left = std::min(mVisible.left, mHeader.width);
    mVisible.top = std::min(mVisible.top, mHeader.height);
    ShowWindow(true);
}

// Takes away the tile types, not the tiles. If there are no tiles, nothing needs the types and
// they are destroyed directly.
void CMap::ClearTiles()
{
    // The tiles point at their types' image names, so those wait for the tiles.
    if (!mTiles.empty())
        for (std::unique_ptr<CMapTileType>& type : mTileTypes)
            mRetiredTileTypes.push_back(std::move(type));
    mTileTypes.clear();
}

// Object descriptors are destroyed at once, while the regions wait for ReleaseRetiredRegions or
// Drop.
void CMap::ClearMapObjects()
{
    mObjects.clear();
    // Their trigger regions may still point at their texts.
    for (std::unique_ptr<CRegionDescriptor>& region : mRegions)
        mRetiredRegions.push_back(std::move(region));
    mRegions.clear();
}

void CMap::ClearDoodahs()
{
    mDoodahs.clear();
}

// Call it only when no trigger region made from these descriptors is left.
void CMap::ReleaseRetiredRegions()
{
    mRetiredRegions.clear();
}

// Makes a doodah with a still image, as no animation name is set. With create false it is only
// recorded and appears at the next RespawnDoodahs.
void CMap::AddDoodah(const std::string& file, float x, float y, int layer, float rotation, float scale, bool create)
{
    auto doodah = std::make_unique<CDoodahDescriptor>();
    doodah->mFile = file;
    doodah->mX = x;
    doodah->mY = y;
    doodah->mLayer = layer;
    doodah->mRot = rotation;
    doodah->mScale = scale;
    if (create)
        doodah->Create();
    mDoodahs.push_back(std::move(doodah));
}

// The map takes over the descriptor, so it must come from new and have no other owner.
void CMap::AddRegion(CRegionDescriptor* descriptor, bool)
{
    mRegions.emplace_back(descriptor);
    // A region placed by hand shows where it lies.
    if (CDynamicRegion* region = descriptor->Create())
        region->SetDebugDrawing(true);
}

void CMap::AddMapObject(const std::string& code, float x, float y, float rotation, bool create,
                        const std::string& name)
{
    // Resolved before anything is made, so an unknown code leaves the map unchanged.
    const int type = GetMapObjectTypeIndex(code);
    if (type < 0)
        return;
    auto object = std::make_unique<CMapObjectDescriptor>();
    object->mCode = code;
    object->mName = name;
    object->mX = x;
    object->mY = y;
    // The turn is kept as a whole number: 45.9 becomes 45.
    object->mRot = static_cast<int>(rotation);
    object->mTemplate = mObjectTypes[type]->mTemplate;
    if (create)
        object->Create();
    mObjects.push_back(std::move(object));
}

// Removes the descriptor only. A scene node it has filed belongs to the scene index and is not
// touched here.
void CMap::EraseDoodah(int number)
{
    EraseByNumber(mDoodahs, number);
}

void CMap::EraseMapObject(int number)
{
    EraseByNumber(mObjects, number);
}

void CMap::EraseRegion(int number)
{
    // Retired, not destroyed, because the region's trigger may still point at its texts.
    EraseByNumber(mRegions, number, &mRetiredRegions);
}

// Replaces the tile at that place. A code that no type has still succeeds and gets the first
// type's image, through GetTileTypeIndex.
bool CMap::SetTile(int column, int row, const std::string& code)
{
    if (mTileTypes.empty() || column < 0 || row < 0 || column >= mHeader.width || row >= mHeader.height) {
        fprintf(stderr, "ERROR: cannot set tile (%d, %d) of map %s: %s\n", column, row, mFilename.c_str(),
                mTileTypes.empty() ? "the map has no tile types" : "outside the map");
        return false;
    }
    const int number = column + row * mHeader.width;
    mTiles[number] = MakeTile(code, number);
    return true;
}

// Resizes each axis on its own, keeping the top-left corner in place: going from 20 by 10 to 15 by
// 12 first cuts five columns and then adds two rows. The tiles that stay keep their column and
// row, so their positions remain right.
bool CMap::Resize(int width, int height, const std::string& image)
{
    if (width <= 0 || height <= 0) {
        fprintf(stderr, "ERROR: Invalid new map size: %d x %d (CMap::Resize())\n", width, height);
        return false;
    }
    if (!CheckMapSize(width, height, mFilename))
        return false;
    // Hides the current window while the old width still leads to its tiles.
    CullVisibility(Rect<float>());
    const int oldWidth = mHeader.width;
    if (width < mHeader.width || height < mHeader.height) {
        EraseOutside(mRegions, width, height, &mRetiredRegions);
        EraseOutside(mDoodahs, width, height);
        EraseOutside(mObjects, width, height);
        if (height < mHeader.height) {
            // Whole rows are cut off the end of the list first, so the column loop below passes
            // only the rows that stay.
            mTiles.resize(static_cast<std::size_t>(mHeader.width * height));
            mHeader.height = height;
        }
        if (width < mHeader.width) {
            // From the last row up, so the offsets of the rows above stay valid. Going from 4 to 3
            // columns with two rows erases tile 7 and then tile 3.
            for (int row = mHeader.height - 1; row >= 0; --row)
                mTiles.erase(mTiles.begin() + row * oldWidth + width, mTiles.begin() + (row + 1) * oldWidth);
            mHeader.width = width;
        }
        // The old window may reach past the smaller grid, and ShowWindow would then index tiles
        // that are gone.
        mVisible = IntRect();
    }
    if (width <= mHeader.width && height <= mHeader.height)
        return true;
    // New tiles need a code: that of the given image, else that of the first type.
    std::string fill;
    if (!image.empty()) {
        fill = GetOrCreateTileCode(image);
    } else if (!mTileTypes.empty()) {
        fill = mTileTypes.front()->mCode;
    } else {
        fprintf(stderr, "ERROR: couldn't find any tile type! (CMap::Resize())\n");
        return false;
    }
    if (width > mHeader.width) {
        // Also from the last row up, and the header keeps the old width until the loop ends, as
        // the row ends are worked out from it. Going from 3 to 5 columns with two rows inserts
        // twice at 6, then twice at 3.
        for (int row = mHeader.height - 1; row >= 0; --row)
            for (int i = mHeader.width; i < width; ++i)
                mTiles.insert(mTiles.begin() + (row + 1) * mHeader.width, std::make_unique<CTile>(fill));
        mHeader.width = width;
    }
    // The width is the new one by now, so this appends whole rows: 5 by 2 growing to 5 by 4 adds
    // tiles 10 to 19.
    for (int i = mHeader.width * mHeader.height; i < width * height; ++i)
        mTiles.push_back(std::make_unique<CTile>(fill));
    mHeader.height = std::max(mHeader.height, height);
    return true;
}

// Finds the walls by their template's name among the scene's moving and static nodes, so it
// affects only objects that are in the scene now.
void CMap::ShowInvisibleWalls(bool show)
{
    for (CQuadTreeSceneNode& node : CMapManager::GetSingleton()->GetSceneManager()->GetQuadTreeNodes()) {
        for (CQuadTreeSceneNode::Entries* list : {&node.GetMovingNodes(), &node.GetStaticNodes()}) {
            for (CSceneNode* entry : *list) {
                CPhysical* physical = entry->GetPhysical();
                if (!physical || !physical->GetTemplate() ||
                    physical->GetTemplate()->mName.find("invisible-wall") == std::string::npos)
                    continue;
                // A wall without a picture gets one the first time, even when the call is to hide
                // it.
                if (!physical->GetDisplayable())
                    physical->SetImage(kInvisibleWallImage);
                // Asked again, as the wall may still have no picture after SetImage.
                if (physical->GetDisplayable())
                    physical->GetDisplayable()->mVisible = show;
            }
        }
    }
}

// Returns the first candidate that no entry of the list uses, or "error" when all of them are
// taken. Callers have to compare with that word before they store a type.
template <typename List>
std::string CMap::AllocateCode(const List& taken)
{
    std::vector<char> alphabet;
    for (char c = 'a'; c <= 'z'; ++c)
        alphabet.push_back(c);
    for (int n = 0; n < kCodeCandidates; ++n) {
        const std::string code = StringUtils::GenerateCode(alphabet, 2, n);
        if (std::none_of(taken.begin(), taken.end(), [&code](const auto& t) { return t->mCode == code; }))
            return code;
    }
    return "error";
}

// Types are shared by image: asking twice for the same file gives the same code. When the codes
// run out no type is added, and "error" goes back to the caller.
std::string CMap::GetOrCreateTileCode(const std::string& image)
{
    for (const std::unique_ptr<CMapTileType>& type : mTileTypes)
        if (type->mImage == image)
            return type->mCode;
    const std::string code = AllocateCode(mTileTypes);
    if (code != "error")
        mTileTypes.push_back(std::make_unique<CMapTileType>(code, image, -1));
    return code;
}

// Templates are compared by address, not by name. The map keeps ownership of the returned type,
// and the pointer stays valid while the list grows, since the list holds pointers.
CMapObjectType* CMap::GetOrCreateMapObjectCode(CPhysicalTemplate* tmpl)
{
    for (const std::unique_ptr<CMapObjectType>& type : mObjectTypes)
        if (type->mTemplate == tmpl)
            return type.get();
    const std::string code = AllocateCode(mObjectTypes);
    if (code == "error") {
        mErrorObjectType = std::make_unique<CMapObjectType>(code, nullptr);
        return mErrorObjectType.get();
    }
    mObjectTypes.push_back(std::make_unique<CMapObjectType>(code, tmpl));
    return mObjectTypes.back().get();
}

}  // namespace Map
