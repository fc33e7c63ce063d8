// The tiles of a random map: tile images at random on the fields' corners,
// smoothed along the rows, and one blended tile per field, kept as a PNG in
// the user directory so later maps find it again. The folder remembers the
// bytes of the tiles and masks its blends came from ("sources"), so edited
// sources are blended afresh, and a cut-off tile file is blended again.
#include "Map/CRandomMapGenerator.h"

#include "ResourceManager/CImage.h"
#include "ResourceManager/CPngWriter.h"
#include "ResourceManager/CResourceManager.h"
#include "Utils/AtomicFile.h"
#include "Utils/CTimer.h"
#include "Utils/FileUtils.h"
#include "Utils/SafeFile.h"
#include "Utils/StringUtils.h"
#include "VFS/VFSReader.h"

#include <SFML/Graphics/Image.hpp>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <unordered_map>

namespace {

// Width and height of a blend in pixels. The plain blend in GenerateIntermediateTile divides by a
// literal 64, which has to change along with this.
constexpr unsigned int kTileSize = 64;

// The image stays with the resource manager, so the pointer must not be deleted. Null means that
// the file gave no image.
const sf::Image* CachedImage(const std::string& file)
{
    System::Resource::CImage* image = System::Resource::CResourceManager::GetSingleton()->GetImage(file);
    return image ? &image->GetPixels() : nullptr;
}

float Clamp01(float v)
{
    return std::clamp(v, 0.0f, 1.0f);
}

// The name must not match IsBlendFile, or the stamp would be cleared away together with the stale
// blends.
const char kSourcesFile[] = "/sources";

// Stretches or shrinks a source to the blend's size by picking the nearest earlier pixel. Column
// 10 reads column 20 of an image 128 wide and column 5 of one 32 wide. Multiplying before dividing
// keeps the fraction, and as x and y stay below kTileSize the result stays inside the image. The
// image must not be empty.
const sf::Uint8* SourcePixel(const sf::Image& image, unsigned int x, unsigned int y)
{
    const sf::Vector2u size = image.getSize();
    return image.getPixelsPtr() + 4 * ((size.y * y / kTileSize) * size.x + size.x * x / kTileSize);
}

// One channel scaled as the colour product does it: truncated, wrapped to a byte.
inline sf::Uint8 Scaled(sf::Uint8 c, float factor)
{
    return static_cast<sf::Uint8>(static_cast<int>(static_cast<float>(c) * factor) & 0xff);
}

// The names PlaceTiles gives its blends, and the temporary files of their writing.
bool IsBlendFile(const std::string& name)
{
    // The whole name has to match, so 123_4.png and 123_4.png.tmp77 count as blends while
    // notes.png is left alone. PlaceTiles and this pattern must change together, or old blends
    // would stay behind.
    static const std::regex blend("[0-9]+_[0-9]+\\.png(\\.tmp[0-9]+(-[A-Za-z0-9]+)?)?");
    return std::regex_match(name, blend);
}

// The writer is made at the first save and kept for later ones, so a map whose tiles are all on
// disk never needs one.
System::Resource::CPngWriter& Writer(std::unique_ptr<System::Resource::CPngWriter>& writer)
{
    if (!writer)
        writer = std::make_unique<System::Resource::CPngWriter>();
    return *writer;
}

}  // namespace

// Products above 255 wrap instead of stopping there: 200 times 1.5 is 300, which leaves 44. The
// colour's own alpha is dropped and the result is opaque.
sf::Color operator*(const sf::Color& colour, float factor)
{
    return sf::Color(Scaled(colour.r, factor), Scaled(colour.g, factor), Scaled(colour.b, factor), 255);
}

std::string CRandomMapGenerator::TileCode(unsigned int index)
{
    std::string code;
    // Writes the index in base 25 with the letters a to y, lowest digit first: 0 is a, 24 is y, 25
    // is ab and 26 is bb. The loop runs at least once so that 0 gets a letter too.
    do {
        code += static_cast<char>('a' + index % 25);
        index /= 25;
    } while (index != 0);
    return code;
}

bool CRandomMapGenerator::PlaceTiles()
{
    CTimer timer("- tiles: ");
    const auto found = mPartSets.find(mDesc.partsSet);
    if (found == mPartSets.end()) {
        fprintf(stderr, "CRandomMapGenerator::PlaceTiles: map set \"%s\" does not exist!\n", mDesc.partsSet.c_str());
        return false;
    }
    const std::vector<std::string>& tiles = found->second.tiles;
    if (tiles.empty()) {
        fprintf(stderr, "ERROR: no tiles in set \"%s\" (PlaceTiles)\n", mDesc.partsSet.c_str());
        return false;
    }
    // Masks are read afresh for each map, so an edited one shows in the next.
    mMaskImages.clear();
    // Has to come before any tile is made, because GenerateIntermediateTile accepts every whole
    // file it finds under the name, even one blended from sources edited since.
    ForgetStaleTiles();
    const unsigned int sx = mDesc.sizeX;
    const unsigned int sy = mDesc.sizeY;
    // Tiles are chosen for corners, one more than fields each way. Neighbouring fields share their
    // corners, and so their blends meet in the same tile.
    std::vector<std::vector<unsigned int>> drawn(sx + 1, std::vector<unsigned int>(sy + 1));
    for (unsigned int x = 0; x <= sx; ++x)
        for (unsigned int y = 0; y <= sy; ++y)
            drawn[x][y] = static_cast<unsigned int>(rand()) % tiles.size();
    // Averages the positions in the set's tile list, so the order of that list decides what lies
    // between two tiles: neighbours 0 and 2 around a 3 give (0 + 6 + 2) / 4 = 2. Reading from the
    // untouched draws keeps one smoothed corner from feeding the next. Corners on the map's edge
    // keep their draw, and an average can't leave the list.
    std::vector<std::vector<unsigned int>> corners = drawn;
    for (unsigned int x = 1; x + 1 <= sx; ++x)
        for (unsigned int y = 1; y + 1 <= sy; ++y)
            corners[x][y] = (drawn[x - 1][y] + 2 * drawn[x][y] + drawn[x + 1][y]) / 4;

    // The game's own directory: a link at its name gives way to a fresh one.
    // Opened once, every tile is written from it without a look-up on the way.
    SafeFile::Directory folder(mGeneratedTilesDir);
    // The source tiles come first, so blends get the codes after them. The grid holds positions in
    // this list, which TileCode later turns into letters.
    std::vector<std::string> images = tiles;
    std::unordered_map<std::string, unsigned int> known;
    std::vector<std::vector<unsigned int>> grid(sx, std::vector<unsigned int>(sy));
    for (unsigned int x = 0; x < sx; ++x)
        for (unsigned int y = 0; y < sy; ++y) {
            const std::string& tl = tiles[corners[x][y]];
            const std::string& tr = tiles[corners[x + 1][y]];
            const std::string& bl = tiles[corners[x][y + 1]];
            const std::string& br = tiles[corners[x + 1][y + 1]];
            const unsigned int mask =
                mTileMasks.empty() ? kNoMask : static_cast<unsigned int>(rand()) % mTileMasks.size();
            // The same four corners with the same mask give the same name, in this map and in
            // later ones, which is what lets a blend be used again.
            const std::string name = mGeneratedTilesDir + "/" +
                                     std::to_string(StringUtils::GetStringHash(tl + tr + bl + br)) + "_" +
                                     std::to_string(mask) + ".png";
            const auto index = known.find(name);
            if (index != known.end()) {
                grid[x][y] = index->second;
                continue;
            }
            if (!GenerateIntermediateTile(name, tl, tr, bl, br, mask, &folder)) {
                fprintf(stderr, "Error: generating intermediate tile from files:\n- %s\n- %s\n- %s\n- %s\nfailed!\n",
                        tl.c_str(), tr.c_str(), bl.c_str(), br.c_str());
                return false;
            }
            images.push_back(name);
            known[name] = grid[x][y] = static_cast<unsigned int>(images.size() - 1);
        }

    // Nothing is written to the map text until all blends exist, so a failed tile leaves no
    // half-written section behind.
    for (unsigned int i = 0; i < images.size(); ++i)
        mMapText << "\t<tiletype code=\"" << TileCode(i) << "\" image=\"" << images[i] << "\"/>\n";
    mMapText << "\t<tiles>\n";
    for (unsigned int y = 0; y < sy; ++y) {
        mMapText << "\t";
        for (unsigned int x = 0; x < sx; ++x)
            mMapText << TileCode(grid[x][y]) << " ";
        mMapText << "\n";
    }
    mMapText << "\t</tiles>\n";
    return true;
}

bool CRandomMapGenerator::GenerateIntermediateTile(const std::string& name, const std::string& tl,
                                                   const std::string& tr, const std::string& bl,
                                                   const std::string& br, unsigned int mask,
                                                   SafeFile::Directory* directory)
{
    // With an open directory the file is reached by its bare name inside it, otherwise by the full
    // path.
    const std::string file = directory ? name.substr(name.find_last_of('/') + 1) : std::string();
    // A file cut off by a crash or a full disk would fail every map using it.
    if (directory ? System::Resource::CPngWriter::LooksWhole(directory->Fd(), file)
                  : System::Resource::CPngWriter::LooksWhole(name))
        return true;
    const std::string files[4] = {tl, tr, bl, br};
    // Refuses to blend a blend. Its name would depend on another generated file, which SourcesKey
    // does not watch.
    for (const std::string& file : files)
        if (file.find(mGeneratedTilesDir) != std::string::npos) {
            fprintf(stderr, "CRandomMapGenerator::GenerateIntermediateTile: OMG FATAL ERROR (trying to generate "
                            "from generated)!\n");
            return false;
        }
    const sf::Image* sources[4];
    for (int i = 0; i < 4; ++i) {
        sources[i] = CachedImage(files[i]);
        if (!sources[i] || sources[i]->getSize().x == 0) {
            fprintf(stderr, "ERROR: Tile image not loaded: %s\n", files[i].c_str());
            return false;
        }
    }
    const auto save = [&](const sf::Image& image) {
        return directory ? Writer(mPngWriter).Save(image, *directory, file) : Writer(mPngWriter).Save(image, name);
    };
    // Four equal corners need no blending: the image is saved as it is, at its own size, and the
    // mask plays no part.
    if (sources[0] == sources[1] && sources[0] == sources[2] && sources[0] == sources[3])
        return save(*sources[0]);

    // An index past the masks, a mask that can't be loaded and one that is too small all end in
    // the plain blend below.
    const sf::Image* maskImage = mask < mTileMasks.size() ? MaskImage(mask) : nullptr;
    std::vector<sf::Uint8> out(kTileSize * kTileSize * 4);
    for (unsigned int y = 0; y < kTileSize; ++y)
        for (unsigned int x = 0; x < kTileSize; ++x) {
            float w[4];
            // Red, green and blue weigh the top left, top right and bottom left tile, and missing
            // alpha the bottom right one. That share is taken off the other three: red 255 with
            // alpha 51 gives k = 0.8, so 0.2 for the top left and 0.8 for the bottom right.
            // Channels smaller than k would go negative and are clamped to 0.
            if (maskImage) {
                const sf::Uint8* m = maskImage->getPixelsPtr() + 4 * (y * maskImage->getSize().x + x);
                const float k = 1.0f - static_cast<float>(m[3]) / 255.0f;
                w[0] = Clamp01(static_cast<float>(m[0]) / 255.0f - k);
                w[1] = Clamp01(static_cast<float>(m[1]) / 255.0f - k);
                w[2] = Clamp01(static_cast<float>(m[2]) / 255.0f - k);
                w[3] = k;
            } else {
                // Weights by the distance to each corner, adding up to 1: x = 16, y = 32 gives
                // 0.375, 0.125, 0.375 and 0.125. The last column stops at 63/64, and the next
                // field carries on from the shared corners, so no seam shows.
                const float u = static_cast<float>(x) / 64.0f;
                const float v = static_cast<float>(y) / 64.0f;
                w[0] = (1.0f - u) * (1.0f - v);
                w[1] = u * (1.0f - v);
                w[2] = (1.0f - u) * v;
                w[3] = u * v;
            }
            // Channel sums clamp at 255, as the colour addition does.
            int sum[3] = {0, 0, 0};
            // Bytes straight from the pixels: going through sf::Color costs a library call per channel.
            for (int i = 0; i < 4; ++i) {
                const sf::Uint8* part = SourcePixel(*sources[i], x, y);
                for (int c = 0; c < 3; ++c)
                    sum[c] += Scaled(part[c], w[i]);
            }
            sf::Uint8* pixel = &out[4 * (y * kTileSize + x)];
            for (int c = 0; c < 3; ++c)
                pixel[c] = static_cast<sf::Uint8>(std::min(sum[c], 255));
            pixel[3] = 255;
        }
    sf::Image image;
    image.create(kTileSize, kTileSize, out.data());
    return save(image);
}

// A mask that fails to load is kept as an empty image, so the file is tried once per map and not
// for every tile. Larger masks are not scaled: the blend reads just their top left 64 by 64
// pixels.
const sf::Image* CRandomMapGenerator::MaskImage(unsigned int mask)
{
    auto found = mMaskImages.find(mask);
    if (found == mMaskImages.end()) {
        found = mMaskImages.emplace(mask, sf::Image()).first;
        if (!found->second.loadFromFile(mTileMasks[mask]))
            found->second = sf::Image();
    }
    const sf::Vector2u size = found->second.getSize();
    return size.x >= kTileSize && size.y >= kTileSize ? &found->second : nullptr;
}

// Covers the tiles of all part sets, not only the current one, because their blends share a
// folder. The set sorts the paths and drops repeats, so a tile used by two part sets counts once.
// Path, size and a hash of the bytes go in for each file, and a change in any of them gives
// another key.
unsigned long long CRandomMapGenerator::SourcesKey() const
{
    std::set<std::string> files(mTileMasks.begin(), mTileMasks.end());
    for (const auto& [name, set] : mPartSets)
        files.insert(set.tiles.begin(), set.tiles.end());
    std::string all;
    for (const std::string& file : files) {
        const System::IO::VFSFile bytes = System::IO::VFSReader::GetSingleton()->GetFile(file.c_str());
        all += file + '\n' + std::to_string(bytes.mSize) + '\n';
        if (bytes.mData)
            all += std::to_string(StringUtils::GetStringHash(std::string(bytes.mData.get(), bytes.mSize)));
        all += '\n';
    }
    return StringUtils::GetStringHash(all);
}

void CRandomMapGenerator::ForgetStaleTiles()
{
    // The sources are read and hashed at most once per folder after a successful check, not for
    // each map.
    if (mCheckedTilesDir == mGeneratedTilesDir)
        return;
    const std::string stamp = mGeneratedTilesDir + kSourcesFile;
    const std::string key = std::to_string(SourcesKey()) + "\n";
    if (FileUtils::ReadFromFile(stamp) == key) {
        mCheckedTilesDir = mGeneratedTilesDir;
        return;
    }
    namespace fs = std::filesystem;
    // With an error code the walk ends quietly at a failure instead of throwing.
    std::error_code error;
    if (!SafeFile::MakeDir(mGeneratedTilesDir))
        return;
    // Names are gathered first and removed afterwards, since deleting during the walk could affect
    // which entries it still meets.
    std::vector<fs::path> stale;
    for (fs::directory_iterator entry(mGeneratedTilesDir, error), end; !error && entry != end; entry.increment(error))
        if (entry->is_regular_file(error) && IsBlendFile(entry->path().filename().string()))
            stale.push_back(entry->path());
    int removed = 0;
    for (const fs::path& file : stale)
        removed += SafeFile::Remove(file.string()) ? 1 : 0;
    if (removed > 0)
        fprintf(stderr, "Removed %d blended tiles made from other tile or mask files\n", removed);
    // A restricted line may neither remove the game's tiles nor replace the
    // stamp: the next of the game's own levels checks again.
    if (AtomicFile::Replace(stamp, key))
        mCheckedTilesDir = mGeneratedTilesDir;
}
