// The population of a random map: entry and exit, invisible walls along the
// rock, rock and ground sprites, boss doors, loot, monsters with the boss,
// lairs and the end of the final level, each appended to the map text.
#include "Map/CRandomMapGenerator.h"

#include "Map/RandomDraws.h"

#include "Map/MapWriting.h"
#include "Utils/CTimer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

using Field = CRandomMapGenerator::Field;
using Map::Attribute;
using Map::FormatFloat;

// Number of entry and exit pairs PlaceRegions draws when no boss mode is set. The pair with the
// longest way between them wins, so a larger number tends to spread the two further apart, at the
// price of one more distance search for each try.
constexpr unsigned int kRegionTries = 100;

using Map::RandomDraws::Factor;
using Map::RandomDraws::Draw;

sf::Vector2f Centre(Field f)
{
    return sf::Vector2f(static_cast<float>(f.x) + 0.5f, static_cast<float>(f.y) + 0.5f);
}

std::string Position(sf::Vector2f at)
{
    return Attribute("x", at.x) + Attribute("y", at.y);
}

// Layer numbers other than 87 to 89 don't stop the map: the word UNKNOWN goes into the sprite's z
// attribute.
const char* ZName(int z)
{
    switch (z) {
        case 87: return "foreground";
        case 88: return "background";
        case 89: return "onground";
        default: return "UNKNOWN";
    }
}

// The first field down a column that is not rock, and the middle of its open run.
bool ColumnRun(const std::vector<std::vector<int>>& fields, int x, Field& out)
{
    const std::vector<int>& column = fields[x];
    const int sy = static_cast<int>(column.size());
    int j = 0;
    while (j < sy && column[j] == 0)
        ++j;
    if (j == sy)
        return false;
    int g = j;
    // Here g moves one past the last free field, so (j + g) / 2 is the middle of the run: free
    // fields 3 to 6 give j = 3, g = 7 and row 5. A run of one gives j itself, and a run down to
    // the map's edge still gives a row inside the column. A first field with another mark than 1
    // is taken as it is.
    if (column[j] == 1) {
        g = j + 1;
        while (g < sy && column[g] == 1)
            ++g;
    }
    out = Field(x, (j + g) / 2);
    return true;
}

// Opens a condition and an effect but closes only the condition. Whoever writes this must add the
// text and the closing effect-on-open tag. The parameter "boss" has to stay equal to the name
// PlaceMonsters gives the boss object, or the condition would refer to nothing on the map.
const char* const kEffectHeader =
    "\t\t<cond check=\"once\">\n"
    "\t\t\t<type>killed</type>\n"
    "\t\t\t<param>boss</param>\n"
    "\t\t</cond>\n"
    "\t\t<effect-on-open type=\"console\">\n";

}  // namespace

// Looks at the four straight neighbours only, and fields outside the map count as neither open nor
// rock. PlaceWalls uses this to find the rim of the rock, PlaceDoodahs to limit sprites beside
// open ground.
bool CRandomMapGenerator::HasOpenNeighbour(int x, int y) const
{
    static const Field around[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const Field& d : around)
        if (InMap(x + d.x, y + d.y) && !IsRock(x + d.x, y + d.y))
            return true;
    return false;
}

// The map's edge is not rock here, so a free field on the border can still count as away from
// rock.
bool CRandomMapGenerator::HasRockNeighbour(int x, int y) const
{
    static const Field around[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const Field& d : around)
        if (InMap(x + d.x, y + d.y) && IsRock(x + d.x, y + d.y))
            return true;
    return false;
}

// Measures from mEntry, so PlaceRegions has to set the entry before this gives a meaningful
// answer.
bool CRandomMapGenerator::TooCloseToEntry(int x, int y) const
{
    const float s = mDesc.safeDistance;
    // The distance is ignored when its circle would be as wide as the shorter side of the map or
    // wider, since few or no fields might be left outside it. A distance of 10 is off on a map 20
    // fields wide and on at 21, where a field 6 across and 8 down from the entry is still too
    // close, as the limit itself counts.
    if (!(2.0f * s < static_cast<float>(std::min(mDesc.sizeX, mDesc.sizeY))))
        return false;
    const float dx = static_cast<float>(x - mEntry.x);
    const float dy = static_cast<float>(y - mEntry.y);
    return dx * dx + dy * dy <= s * s;
}

// Draws fields at random until one fits, giving up after kMaxDraws so that a crowded map can't
// hang the generator. The field found is not marked: a caller that wants it for itself must change
// its value in mFields, or a later draw may return it again. After false, the field holds just the
// last rejected draw and must not be used.
bool CRandomMapGenerator::DrawFreeField(Field& field, const char* what, bool awayFromEntry, bool awayFromRock)
{
    for (unsigned int draws = 0; draws < kMaxDraws; ++draws) {
        // The row is drawn before the column. Swapping the two would turn the same sequence of
        // rand() values into another map.
        field.y = static_cast<int>(Draw(mDesc.sizeY));
        field.x = static_cast<int>(Draw(mDesc.sizeX));
        if (mFields[field.x][field.y] != 1)
            continue;
        if (awayFromRock && HasRockNeighbour(field.x, field.y))
            continue;
        if (awayFromEntry && TooCloseToEntry(field.x, field.y))
            continue;
        return true;
    }
    fprintf(stderr, "warning: CRandomMapGenerator: no fitting free field for %s after %u draws, skipping it\n", what,
            kMaxDraws);
    return false;
}

sf::Vector2f CRandomMapGenerator::RandomSpot(Field field)
{
    // Each factor gets its own statement because the order in which a call's arguments are
    // evaluated is not fixed, and the x draw has to come first. The sum keeps objects off the
    // field's borders: a factor of 0 lands at 0.25 within the field, a factor of 1 at 0.75.
    const float r1 = Factor(rand());
    const float r2 = Factor(rand());
    return sf::Vector2f(static_cast<float>(field.x) + (r1 + 0.5f) * 0.5f,
                        static_cast<float>(field.y) + (r2 + 0.5f) * 0.5f);
}

void CRandomMapGenerator::WriteObjType(const std::string& code, const std::string& file)
{
    mMapText << "\t<objtype" << Attribute("code", code) << Attribute("file", file) << " />\n";
}

void CRandomMapGenerator::WriteSprite(const SPartSet::SDoodah& doodah, sf::Vector2f at, float scale, int rot)
{
    mMapText << "\t<sprite" << Attribute("file", doodah.file) << Position(at) << Attribute("scale", scale)
             << Attribute("rot", rot) << Attribute("z", std::string(ZName(doodah.z))) << " />\n";
}

bool CRandomMapGenerator::PlaceRegions()
{
    CTimer timer("- regions: ");
    // Boss mode 2 has an entry but no exit, so one free field is enough. This check also keeps the
    // subtraction from mFreeFields at the end from wrapping below zero.
    const unsigned int need = mDesc.bossMode == 2 ? 1 : 2;
    if (mFreeFields < need)
        return false;
    Field entry(0, 0);
    Field exit(0, 0);
    if (mDesc.bossMode == 1 || mDesc.bossMode == 2) {
        // With a boss the entry lies in the leftmost column, and in mode 1 the exit lies in the
        // rightmost, behind the doors PlaceBossDoors sets. A column of nothing but rock makes the
        // placement fail.
        if (!ColumnRun(mFields, 0, entry))
            return false;
        if (mDesc.bossMode == 1 && !ColumnRun(mFields, static_cast<int>(mDesc.sizeX) - 1, exit))
            return false;
    } else {
        unsigned int best = 0;
        for (unsigned int i = 0; i < kRegionTries; ++i) {
            Field a;
            Field b;
            if (!DrawFreeField(a, "the entry", false, false) || !DrawFreeField(b, "the exit", false, false))
                return false;
            // Rock in the 3 by 3 block around the possible exit is opened and counted as free.
            // This happens on every try, before the distance is known, so the surroundings of
            // exits that lose stay open as well.
            for (int x = b.x - 1; x <= b.x + 1; ++x)
                for (int y = b.y - 1; y <= b.y + 1; ++y)
                    if (InMap(x, y) && IsRock(x, y)) {
                        mFields[x][y] = 1;
                        ++mFreeFields;
                    }
            const unsigned int d = DistanceDijkstra(a, b);
            // Pairs without a way between them are left out here. Otherwise kNoWay could pass for
            // a distance and put the exit out of reach.
            if (d > best && d != kNoWay) {
                best = d;
                entry = a;
                exit = b;
            }
        }
    }
    mEntry = entry;
    mMapText << "\t<region" << Attribute("name", std::string("entry")) << Position(Centre(entry))
             << " rot=\"0\" scale=\"1\"></region>\n";
    // Any value other than 1 takes a field out of DrawFreeField, so nothing drawn later lands on
    // the entry. The exit gets the same mark below.
    mFields[entry.x][entry.y] = 2;
    if (mDesc.bossMode != 2) {
        mMapText << "\t<region" << Attribute("name", std::string("exit")) << Position(Centre(exit))
                 << " rot=\"0\" scale=\"1\">\n"
                 << "\t\t<next-map>" << mDesc.nextMap << "</next-map>\n"
                 << "\t</region>\n";
        WriteObjType("exit-portal", "data/physicals/walls/test-barrier.xml");
        mMapText << "\t<obj" << Attribute("code", std::string("exit-portal")) << Position(Centre(exit)) << " />\n";
        mFields[exit.x][exit.y] = 2;
    }
    mFreeFields -= need;
    return true;
}

// Only rock with an open field straight beside it gets a wall; rock enclosed on all four sides
// can't be touched and would just add objects. This has to follow PlaceRegions, which may turn
// rock around the exit into ground where a wall would then stand.
bool CRandomMapGenerator::PlaceWalls()
{
    CTimer timer("- walls: ");
    WriteObjType("iw", "data/physicals/walls/invisible-wall.xml");
    for (int y = 0; y < static_cast<int>(mDesc.sizeY); ++y)
        for (int x = 0; x < static_cast<int>(mDesc.sizeX); ++x)
            if (IsRock(x, y) && HasOpenNeighbour(x, y))
                mMapText << "\t<obj" << Attribute("code", std::string("iw")) << Position(Centre(Field(x, y)))
                         << " />\n";
    return true;
}

bool CRandomMapGenerator::PlaceDoodahs()
{
    CTimer timer("- doodahs: ");
    const auto found = mPartSets.find(mDesc.partsSet);
    if (found == mPartSets.end()) {
        fprintf(stderr, "CRandomMapGenerator::PlaceDoodahs: map set \"%s\" does not exist!\n", mDesc.partsSet.c_str());
        return false;
    }
    const SPartSet& set = found->second;
    if (set.doodahs.empty()) {
        fprintf(stderr, "ERROR: no doodahs in set \"%s\" (PlaceDoodahs)\n", mDesc.partsSet.c_str());
        return false;
    }
    // Takes all its random numbers in a fixed order, whichever sprite comes out, so the draws that
    // follow don't depend on the choice. The list must not be empty, because its size is the
    // divisor of the pick.
    auto sprite = [this](const std::vector<SPartSet::SDoodah>& from, Field f, double shrink) {
        const unsigned int r1 = static_cast<unsigned int>(rand());
        const sf::Vector2f at = RandomSpot(f);
        const int r4 = rand();
        const int r5 = rand();
        const SPartSet::SDoodah& doodah = from[r1 % from.size()];
        // A factor of 0 gives 1.1 and a factor of 0.6 gives 1.3; ground sprites subtract 0.4 from
        // that. Beside open ground the result is cut to 1.1, so rim rocks cover less of the
        // walkable fields. The sprite's own scale is multiplied in afterwards and is not limited.
        float s = static_cast<float>((Factor(r4) + 3.3f) / 3.0f - shrink);
        if (HasOpenNeighbour(f.x, f.y))
            s = std::clamp(s, 0.0f, 1.1f);
        WriteSprite(doodah, at, s * doodah.scale, r5 % 360);
    };
    for (int y = 0; y < static_cast<int>(mDesc.sizeY); ++y)
        for (int x = 0; x < static_cast<int>(mDesc.sizeX); ++x)
            if (IsRock(x, y))
                sprite(set.doodahs, Field(x, y), 0.0);
    if (!set.groundDoodahs.empty()) {
        // Without room between the bounds the fewest is the count.
        int n = set.minDoodahsOnGround;
        if (set.maxDoodahsOnGround > set.minDoodahsOnGround)
            n = static_cast<int>(Draw(static_cast<unsigned int>(set.maxDoodahsOnGround - set.minDoodahsOnGround))) +
                set.minDoodahsOnGround;
        // One failed search ends the loop, as the next would face the same crowded map. Fewer
        // ground sprites than wanted is no error.
        for (int i = 0; i < n; ++i) {
            Field f;
            if (!DrawFreeField(f, "a ground doodah", false, false))
                break;
            sprite(set.groundDoodahs, f, 0.4);
            mFields[f.x][f.y] = 32;
        }
    }
    return true;
}

// Finishes what kEffectHeader opened, so the text between a door's obj tags is complete once this
// returns.
void CRandomMapGenerator::WriteDoorBlock(std::ostringstream& out)
{
    out << kEffectHeader << "\t\t\t<text>load-playlist data/music/testpl.xml</text>\n"
        << "\t\t</effect-on-open>\n";
}

bool CRandomMapGenerator::PlaceBossDoors()
{
    CTimer timer("- boss doors: ");
    if (mDesc.bossMode != 1)
        return true;
    const Physicals doors = FilterByType(mPhysicals, "door");
    if (doors.empty())
        return false;
    const SPhysical& door = doors[Draw(static_cast<unsigned int>(doors.size()))];
    WriteObjType("door", door.file);
    // The doors fill each open field of the third column from the right, closing the exit's side
    // off from the rest. On a map 40 wide that is column 37, and the doors stand at x = 37.5, the
    // middle of the field. All of them share the one door type drawn above.
    const int x = static_cast<int>(mDesc.sizeX) - 3;
    for (int y = 0; y < static_cast<int>(mDesc.sizeY); ++y) {
        if (IsRock(x, y))
            continue;
        mMapText << "\t<obj" << Attribute("code", std::string("door"))
                 << Position(sf::Vector2f(static_cast<float>(mDesc.sizeX) - 2.5f, static_cast<float>(y) + 0.5f))
                 << ">\n";
        WriteDoorBlock(mMapText);
        mMapText << "\t</obj>\n";
        mFields[x][y] = 16;
    }
    return true;
}

bool CRandomMapGenerator::PlaceLoots()
{
    CTimer timer("- loots: ");
    const unsigned int n = std::min(mDesc.lootsCount, mFreeFields);
    unsigned int placed = 0;
    for (unsigned int i = 0; i < n; ++i) {
        Field f;
        if (!DrawFreeField(f, "a loot", false, false))
            break;
        // The field is taken and counted before the template is known, so a loot skipped for want
        // of a template still uses up its field and its turn.
        mFields[f.x][f.y] = 8;
        ++placed;
        const sf::Vector2f at = RandomSpot(f);
        const std::string file = GenerateNextLootTemplateFile(true, 0.0f, at.x, at.y);
        // An object without a template would make the reader refuse the whole map.
        if (file.empty()) {
            fprintf(stderr, "warning: CRandomMapGenerator::PlaceLoots: no loot for level %u, skipping!\n",
                    mDesc.mapLevel);
            continue;
        }
        mMapText << "\t<obj" << Attribute("templateFile", file) << Position(at);
        if (file == "data/loots/weapon.xml")
            mMapText << " ><ability>" << GetRandomWeaponFile(static_cast<int>(mDesc.mapLevel)) << "</ability></obj>\n";
        else
            mMapText << " />\n";
    }
    // The count drops only after the loop. At most n fields were placed and n was capped by
    // mFreeFields, so it can't wrap.
    mFreeFields -= placed;
    return true;
}

bool CRandomMapGenerator::PlaceMonsters()
{
    CTimer timer("- monsters: ");
    const int level = static_cast<int>(mDesc.mapLevel);
    if (mDesc.bossMode == 1 || mDesc.bossMode == 2) {
        const Physicals bosses = FilterByLevel(FilterByType(mPhysicals, "boss"), level);
        if (bosses.empty())
            return false;
        const Field centre(static_cast<int>(mDesc.sizeX / 2), static_cast<int>(mDesc.sizeY / 2));
        const int value = mFields[centre.x][centre.y];
        // A blocked centre is only worth a warning. Both boss modes write an effect that waits for
        // the boss to be killed, in the doors or at the end of the level, so a map without one
        // could not be finished.
        if (value != 1)
            fprintf(stderr, "warning: field in the centre [%d][%d] is blocked! (%ud) trying to put the boss there "
                            "anyway...\n", centre.x, centre.y, static_cast<unsigned int>(value));
        const SPhysical& boss = bosses[Draw(static_cast<unsigned int>(bosses.size()))];
        WriteObjType("boss", boss.file);
        const int r = rand();
        mMapText << "\t<obj" << Attribute("code", std::string("boss")) << Attribute("x", centre.x)
                 << Attribute("y", centre.y) << Attribute("rot", r % 360) << Attribute("name", std::string("boss"))
                 << Attribute("trigger-radius", boss.triggerRadius) << Attribute("trigger-ai", boss.triggerAi)
                 << Attribute("trigger-playlist", boss.triggerPlaylist) << " />\n";
    }
    // Having no ordinary monster for the level is fine, unlike having no boss in a boss mode,
    // which fails above.
    const Physicals monsters = FilterByLevel(FilterByType(mPhysicals, "monster"), level);
    if (monsters.empty())
        return true;
    std::map<std::string, unsigned int> codes;
    // Monsters keep their distance from the entry but don't mark their fields, so several may
    // share one. That is why their number is not capped by mFreeFields.
    for (unsigned int i = 0; i < mDesc.monstersCount; ++i) {
        Field f;
        if (!DrawFreeField(f, "a monster", true, false))
            break;
        const sf::Vector2f at = RandomSpot(f);
        const int rot = rand() % 360;
        const SPhysical monster = ChooseRandomlyRegardingFrequency(monsters);
        if (monster.file.empty()) {
            fprintf(stderr, "warning: CRandomMapGenerator::PlaceMonsters: monster.file is empty, skipping!\n");
            continue;
        }
        const auto known = codes.find(monster.file);
        // The number is read before the map grows, so files are numbered from 0 in the order they
        // first turn up. Drawing files A, B, A gives monster0, monster1, monster0 and two objtype
        // lines, each written ahead of the first object using its code.
        const unsigned int number = known != codes.end() ? known->second : static_cast<unsigned int>(codes.size());
        const std::string code = "monster" + std::to_string(number);
        if (known == codes.end()) {
            codes[monster.file] = number;
            WriteObjType(code, monster.file);
        }
        mMapText << "\t<obj" << Attribute("code", code) << Position(at) << Attribute("rot", rot) << " />\n";
    }
    return true;
}

bool CRandomMapGenerator::PlaceLairs()
{
    CTimer timer("- lairs: ");
    const Physicals lairs = FilterByLevel(FilterByType(mPhysicals, "lair"), static_cast<int>(mDesc.mapLevel));
    if (lairs.empty() || mDesc.lairsCount == 0 || mFreeFields == 0)
        return true;
    const unsigned int n = std::min(mDesc.lairsCount, mFreeFields);
    std::map<std::string, unsigned int> codes;
    unsigned int placed = 0;
    for (unsigned int i = 0; i < n; ++i) {
        Field f;
        // Lairs need room on all four sides as well as distance from the entry. Unlike monsters
        // they then mark their field, so no two share one.
        if (!DrawFreeField(f, "a lair", true, true))
            break;
        mFields[f.x][f.y] = 4;
        ++placed;
        const sf::Vector2f at = RandomSpot(f);
        const int rot = rand() % 360;
        const SPhysical lair = ChooseRandomlyRegardingFrequency(lairs);
        const auto known = codes.find(lair.file);
        const unsigned int number = known != codes.end() ? known->second : static_cast<unsigned int>(codes.size());
        const std::string code = "lair" + std::to_string(number);
        if (known == codes.end()) {
            codes[lair.file] = number;
            WriteObjType(code, lair.file);
        }
        mMapText << "\t<obj" << Attribute("code", code) << Position(at) << Attribute("rot", rot) << " />\n";
    }
    mFreeFields -= placed;
    return true;
}

// Each NPC of the level once, on a free field away from rocks, under its name.
bool CRandomMapGenerator::PlaceNPCs()
{
    CTimer timer("- npcs: ");
    const Physicals npcs = FilterByLevel(FilterByType(mPhysicals, "npc"), static_cast<int>(mDesc.mapLevel));
    unsigned int number = 0;
    for (const SPhysical& npc : npcs) {
        Field f;
        // A failed search skips this NPC only, and the others still get their try. The number
        // grows just for those placed, so the codes have no gaps.
        if (npc.file.empty() || !DrawFreeField(f, "an npc", false, true))
            continue;
        const std::string code = "npc" + std::to_string(number++);
        WriteObjType(code, npc.file);
        // The spot is drawn before the rotation, since C++17 evaluates a chain of << from left to
        // right.
        mMapText << "\t<obj" << Attribute("code", code) << Position(RandomSpot(f)) << Attribute("rot", rand() % 360);
        if (!npc.name.empty())
            mMapText << Attribute("name", npc.name);
        mMapText << " />\n";
    }
    return true;
}

bool CRandomMapGenerator::PlaceMiscEffects()
{
    if (mDesc.bossMode != 2)
        return true;
    // Mode 2 has no exit region, so this object carries the end of the level: once the boss is
    // killed, its commands run from the delay to the closing cutscene. It sits at -5, -5, outside
    // the map, where it needs no field and blocks no way.
    WriteObjType("invisible-door", "data/physicals/doors/invisible-door.xml");
    mMapText << "\t<obj" << Attribute("code", std::string("invisible-door")) << " x=\"-5\" y=\"-5\">\n"
             << kEffectHeader
             << "\t\t\t<text>[\n"
                "\t\t\t\tdelay 3\n"
                "\t\t\t\tclear-physicals\n"
                "\t\t\t\tclear-logic\n"
                "\t\t\t\tunload-map\n"
                "\t\t\t\texit-to-main-menu\n"
                "\t\t\t\tplay-cutscene data/cutscene/enddemo.xml\n"
                "\t\t\t]</text>\n"
                "\t\t</effect-on-open>\n"
             << "\t</obj>\n";
    return true;
}
