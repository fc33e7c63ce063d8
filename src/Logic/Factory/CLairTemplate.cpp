/*
 * Turns a lair's XML file into finished lairs and carries one setting per placed lair, the monster
 * count. Load fills the ranges and the monster list; Create reads them and draws a limit, a rate
 * and a fill factor for the lair it makes. The count travels separately: ReadParam stores it in a
 * parameter record, Parametrise moves it to the lair and SerializeParam writes it out again. These
 * three then hand the same record on to the actor template.
 */
#include "Logic/Factory/CLairTemplate.h"

#include "Logic/CLair.h"
#include "Logic/CPhysicalManager.h"
#include "Logic/Factory/CTemplateParam.h"
#include "Utils/CRand.h"
#include "Utils/CXml.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ostream>

namespace {

const char* const kMonsterCount = "monster-count";

}  // namespace

bool CLairTemplate::Load(CXml& xml)
{
    // The root type is tested first, so a file of another kind is refused before any field
    // changes.
    if (!HasRootType(xml, "lair") || !CActorTemplate::Load(xml))
        return false;
    // Stored in 16 bits as the file format has them: larger values wrap.
    mSpawnLimitMin = static_cast<int16_t>(xml.GetInt("spawnLimit", "min", 0));
    mSpawnLimitMax = static_cast<int16_t>(xml.GetInt("spawnLimit", "max", 0));
    mSpawnRateMin = xml.GetFloat("spawnRate", "min", 0.0f);
    mSpawnRateMax = xml.GetFloat("spawnRate", "max", 0.0f);
    mSpawnPosition = sf::Vector2f(xml.GetFloat("spawnPosition", "x", 0.0f), xml.GetFloat("spawnPosition", "y", 0.0f));
    rapidxml::xml_node<char>* root = xml.GetRootNode();
    // Without the element the group size keeps its default of 1; text that does not begin with a
    // number becomes 0 through atoi.
    if (rapidxml::xml_node<char>* hint = xml.GetChild(root, "grouping-hint"))
        mGroupingHint = static_cast<int32_t>(std::atoi(xml.GetString(hint, "").c_str()));
    mSpawnSound = xml.GetString("spawnSound", "filename");
    for (rapidxml::xml_node<char>* monster = xml.GetChild(root, "monster"); monster;
         monster = monster->next_sibling("monster")) {
        const std::string file = xml.GetString(monster, "filename");
        // A lair that spawns itself would make a lair every step, for ever.
        if (file == GetFilename()) {
            fprintf(stderr, "ERROR: lair %s names itself as its monster; that monster is left out\n", file.c_str());
            continue;
        }
        mMonsters.push_back(file);
    }
    return true;
}

int CLairTemplate::DrawSpawnLimit() const
{
    const int lo = mSpawnLimitMin;
    // A minimum above the maximum clamps the range to the minimum alone, so
    // the remainder never works on a negative width.
    const int hi = mSpawnLimitMax < lo ? lo : mSpawnLimitMax;
    // A maximum exactly one below the minimum, such as 4 and 3, returns without calling rand();
    // other inverted ranges get width 1 and still use up one random number.
    if (static_cast<int>(mSpawnLimitMax) + 1 == lo)
        return lo;
    // Both ends can be drawn: 2 to 5 gives width 4, and a rand() of 10 leaves 2, so the limit is
    // 4.
    const uint32_t width = static_cast<uint32_t>(hi - lo) + 1u;
    return lo + static_cast<int>(static_cast<uint32_t>(rand()) % width);
}

CPhysical* CLairTemplate::Create(const std::wstring& id)
{
    CLair* lair = CPhysicalManager::GetSingleton()->CreateLair(id);
    // DrawSpawnLimit calls rand() without fetching the CRand singleton, which DrawFactor does for
    // itself, so it is fetched here first.
    CRand::GetSingleton();
    const int limit = DrawSpawnLimit();
    const float rate = DrawFactor() * (mSpawnRateMax - mSpawnRateMin) + mSpawnRateMin;
    Fill(lair, DrawFactor());
    lair->SetCategory(PHYSICAL_LAIR);
    lair->SetSpawnLimit(limit);
    lair->SetSpawnRate(rate);
    lair->SetSpawnOffset(mSpawnPosition);
    lair->SetSpawnSound(mSpawnSound);
    lair->SetGroupSize(mGroupingHint);
    lair->SetGenre(mGenre);
    for (const std::string& monster : mMonsters)
        lair->AddEnemyType(monster);
    lair->Ready();
    return lair;
}

CTemplateParam* CLairTemplate::ReadParam(CXml& xml, rapidxml::xml_node<char>* element, CTemplateParam* params)
{
    if (!params)
        params = new CTemplateParam();
    if (rapidxml::xml_node<char>* count = element ? xml.GetChild(element, kMonsterCount) : nullptr) {
        const std::string text = xml.GetString(count, "");
        // An empty element is stored as -1, while an absent one stores nothing, and Parametrise
        // then leaves the lair's count alone.
        const int64_t value = text.empty() ? -1 : std::strtoll(text.c_str(), nullptr, 10);
        params->SetInteger(kMonsterCount, value);
    }
    return CActorTemplate::ReadParam(xml, element, params);
}

void CLairTemplate::Parametrise(CPhysical* physical, CTemplateParam* params)
{
    CLair* lair = dynamic_cast<CLair*>(physical);
    if (lair && params) {
        if (std::optional<int64_t> count = params->GetInteger(kMonsterCount))
            lair->SetMonsterCount(static_cast<int>(*count));
    }
    CActorTemplate::Parametrise(physical, params);
}

void CLairTemplate::SerializeParam(std::ostream& out, CTemplateParam* params, int indent)
{
    if (params) {
        if (std::optional<int64_t> count = params->GetInteger(kMonsterCount))
            out << "<monster-count>" << *count << "</monster-count>\n";
    }
    CActorTemplate::SerializeParam(out, params, indent);
}
