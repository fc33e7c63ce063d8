// The tiles of a random map: tile images at random on the fields' corners,
// smoothed along the rows, and one blended tile per field, kept as a PNG in
// the user directory so later maps find it again.
#include "Map/CRandomMapGenerator.h"

#include "ResourceManager/CImage.h"
#include "ResourceManager/CResourceManager.h"
#include "Utils/CTimer.h"
#include "Utils/FileUtils.h"
#include "Utils/StringUtils.h"

#include <SFML/Graphics/Image.hpp>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unordered_map>

namespace {

constexpr unsigned int kTileSize = 64;

const sf::Image* CachedImage(const std::string& file)
{
    return System::Resource::CResourceManager::GetSingleton()->GetImage(file);
}

float Clamp01(float v)
{
    return std::clamp(v, 0.0f, 1.0f);
}

sf::Color SourcePixel(const sf::Image& image, unsigned int x, unsigned int y)
{
    const sf::Vector2u size = image.getSize();
    return image.getPixel(size.x * x / kTileSize, size.y * y / kTileSize);
}

}  // namespace

sf::Color operator*(const sf::Color& colour, float factor)
{
    auto channel = [factor](sf::Uint8 c) {
        return static_cast<sf::Uint8>(static_cast<int>(static_cast<float>(c) * factor) & 0xff);
    };
    return sf::Color(channel(colour.r), channel(colour.g), channel(colour.b), 255);
}

std::string CRandomMapGenerator::TileCode(unsigned int index)
{
    std::string code;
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
    const unsigned int sx = mDesc.sizeX;
    const unsigned int sy = mDesc.sizeY;
    std::vector<std::vector<unsigned int>> drawn(sx + 1, std::vector<unsigned int>(sy + 1));
    for (unsigned int x = 0; x <= sx; ++x)
        for (unsigned int y = 0; y <= sy; ++y)
            drawn[x][y] = static_cast<unsigned int>(rand()) % tiles.size();
    std::vector<std::vector<unsigned int>> corners = drawn;
    for (unsigned int x = 1; x + 1 <= sx; ++x)
        for (unsigned int y = 1; y + 1 <= sy; ++y)
            corners[x][y] = (drawn[x - 1][y] + 2 * drawn[x][y] + drawn[x + 1][y]) / 4;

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
            std::error_code error;
            if (!std::filesystem::exists(mGeneratedTilesDir, error))
                std::filesystem::create_directories(mGeneratedTilesDir, error);
            const std::string name = mGeneratedTilesDir + "/" +
                                     std::to_string(StringUtils::GetStringHash(tl + tr + bl + br)) + "_" +
                                     std::to_string(mask) + ".png";
            const auto index = known.find(name);
            if (index != known.end()) {
                grid[x][y] = index->second;
                continue;
            }
            if (!GenerateIntermediateTile(name, tl, tr, bl, br, mask)) {
                fprintf(stderr, "Error: generating intermediate tile from files:\n- %s\n- %s\n- %s\n- %s\nfailed!\n",
                        tl.c_str(), tr.c_str(), bl.c_str(), br.c_str());
                return false;
            }
            images.push_back(name);
            known[name] = grid[x][y] = static_cast<unsigned int>(images.size() - 1);
        }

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
                                                   const std::string& br, unsigned int mask)
{
    if (FileUtils::FileExists(name))
        return true;
    const std::string files[4] = {tl, tr, bl, br};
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
    if (sources[0] == sources[1] && sources[0] == sources[2] && sources[0] == sources[3])
        return sources[0]->saveToFile(name);

    sf::Image out;
    out.create(kTileSize, kTileSize, sf::Color(0, 0, 0, 255));
    sf::Image maskImage;
    bool haveMask = false;
    if (mask < mTileMasks.size())
        haveMask = maskImage.loadFromFile(mTileMasks[mask]) && maskImage.getSize().x >= kTileSize &&
                   maskImage.getSize().y >= kTileSize;
    for (unsigned int y = 0; y < kTileSize; ++y)
        for (unsigned int x = 0; x < kTileSize; ++x) {
            float w[4];
            if (haveMask) {
                const sf::Color m = maskImage.getPixel(x, y);
                const float k = 1.0f - static_cast<float>(m.a) / 255.0f;
                w[0] = Clamp01(static_cast<float>(m.r) / 255.0f - k);
                w[1] = Clamp01(static_cast<float>(m.g) / 255.0f - k);
                w[2] = Clamp01(static_cast<float>(m.b) / 255.0f - k);
                w[3] = k;
            } else {
                const float u = static_cast<float>(x) / 64.0f;
                const float v = static_cast<float>(y) / 64.0f;
                w[0] = (1.0f - u) * (1.0f - v);
                w[1] = u * (1.0f - v);
                w[2] = (1.0f - u) * v;
                w[3] = u * v;
            }
            sf::Color pixel = sf::Color(0, 0, 0, 0);
            for (int i = 0; i < 4; ++i)
                pixel += SourcePixel(*sources[i], x, y) * w[i];
            pixel.a = 255;
            out.setPixel(x, y, pixel);
        }
    return out.saveToFile(name);
}
