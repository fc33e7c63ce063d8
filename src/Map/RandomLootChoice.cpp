// The loot choice of the random map generator: chests, weapons and ordinary
// loot by level and frequency, with a running chance that spaces out weapons.
#include "Map/CRandomMapGenerator.h"

#include "Map/RandomDraws.h"

#include "Logic/Factory/CLootTemplate.h"
#include "Logic/Loots/CLoot.h"
#include "ResourceManager/CResourceManager.h"
#include "Utils/CRand.h"

#include <algorithm>
#include <cstdlib>

namespace {

const char kChestFile[] = "data/physicals/obstacles/chest.xml";
const char kWeaponLootFile[] = "data/loots/weapon.xml";
constexpr float kEdge = 4.5f;

using Map::RandomDraws::Factor;
}  // namespace

CRandomMapGenerator::Physicals CRandomMapGenerator::FilterByType(const Physicals& list, const std::string& type)
{
    Physicals out;
    for (const SPhysical& p : list)
        if (p.type == type)
            out.push_back(p);
    return out;
}

CRandomMapGenerator::Physicals CRandomMapGenerator::FilterByLevel(const Physicals& list, int level)
{
    Physicals out;
    for (const SPhysical& p : list)
        if (p.minLevel <= level && level <= p.maxLevel)
            out.push_back(p);
    return out;
}

// Weighted draw: a point in the summed frequencies is chosen and each entry's share taken off
// until it is used up. With frequencies 1 and 3 and a factor of 0.5, c goes 2, 1, -2, so the
// second entry is returned.
CRandomMapGenerator::SPhysical CRandomMapGenerator::ChooseRandomlyRegardingFrequency(const Physicals& list)
{
    CRand::GetSingleton();
    float sum = 0.0f;
    for (const SPhysical& p : list)
        sum += p.frequency;
    // Drawn before the empty check, so an empty list uses up one random number as well.
    const int r = rand();
    if (list.empty())
        return SPhysical();
    float c = Factor(r) * sum;
    for (const SPhysical& p : list) {
        c -= p.frequency;
        if (c <= 0.0f)
            return p;
    }
    // Reached when rounding leaves c slightly above zero after the last subtraction.
    return list.back();
}

std::string CRandomMapGenerator::GetRandomWeaponFile(int level) const
{
    const Physicals weapons = FilterByLevel(FilterByType(mPhysicals, "weapon"), level);
    return ChooseRandomlyRegardingFrequency(weapons).file;
}

std::string CRandomMapGenerator::GenerateNextLootTemplateFile(bool chestsAllowed, float bonus, float x, float y)
{
    CRand::GetSingleton();
    // On a map 50 wide, x below 4.5 or above 45.5 is near the edge.
    const bool nearEdge = x < kEdge || x > static_cast<float>(mDesc.sizeX) - kEdge || y < kEdge ||
                          y > static_cast<float>(mDesc.sizeY) - kEdge;
    float penalty = 0.0f;
    if (nearEdge) {
        // Large enough to sink the weapon term under ordinary bonuses; the branch also passes over
        // the chest and its draw.
        penalty = -100000.0f;
    } else if (chestsAllowed && mChestsCount < 3 && Factor(rand()) < 0.25f) {
        ++mChestsCount;
        return kChestFile;
    }
    const float r = Factor(rand());
    // Signed, because a fourth weapon makes it -1, and a positive bonus then lowers the chance.
    const int left = 3 - static_cast<int>(mWeaponsCount);
    const float weaponTerm = static_cast<float>(left) * bonus + mWeaponChance + penalty;
    if (weaponTerm > r) {
        ++mWeaponsCount;
        // Starts again lower with each weapon: -0.05 after the first, -0.35 after the second,
        // -0.65 after the third.
        mWeaponChance = static_cast<float>(mWeaponsCount) * -0.3f + 0.25f;
        return kWeaponLootFile;
    }
    // Each miss raises the chance by 0.05 with no weapon placed, 0.03 with one and 0.01 with two;
    // from three on it falls.
    mWeaponChance += static_cast<float>(mWeaponsCount) * -0.02f + 0.05f;
    const Physicals loots = FilterByLevel(FilterByType(mPhysicals, "loot"), static_cast<int>(mDesc.mapLevel));
    if (loots.empty())
        return std::string();
    return ChooseRandomlyRegardingFrequency(loots).file;
}

CLoot* CRandomMapGenerator::GenerateNextLoot(float bonus, float x, float y)
{
    // Chests are ruled out because the file must yield a CLoot below.
    const std::string file = GenerateNextLootTemplateFile(false, bonus, x, y);
    if (file.empty())
        return nullptr;
    auto* tmpl = dynamic_cast<CLootTemplate*>(System::Resource::CResourceManager::GetSingleton()->GetPhysicalTemplate(file));
    if (!tmpl)
        return nullptr;
    auto* loot = dynamic_cast<CLoot*>(tmpl->Create(L""));
    if (!loot)
        return nullptr;
    // The weapon itself is a separate draw among those allowed at the map's level, handed over as
    // the ability.
    if (loot->GetGenre() == L"weapon")
        loot->SetAbility(GetRandomWeaponFile(static_cast<int>(mDesc.mapLevel)));
    return loot;
}

void CRandomMapGenerator::ReplaceEntries(const std::string& type, const std::vector<std::string>& files)
{
    mPhysicals.erase(std::remove_if(mPhysicals.begin(), mPhysicals.end(),
                                    [&type](const SPhysical& p) { return p.type == type; }),
                     mPhysicals.end());
    // Taken after the erase, which invalidates iterators, and renewed from each insert for the
    // same reason. The new entries end up at the front in the order of the files, with equal
    // frequencies.
    auto at = mPhysicals.begin();
    for (const std::string& file : files) {
        SPhysical entry;
        entry.type = type;
        entry.file = file;
        entry.maxLevel = 1000000;
        entry.frequency = 1.0f;
        at = mPhysicals.insert(at, entry) + 1;
    }
}
