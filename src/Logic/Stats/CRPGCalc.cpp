#include "Logic/Stats/CRPGCalc.h"

#include "Logic/Stats/CAspectBatch.h"
#include "Utils/CXml.h"

#include <cmath>
#include <cstdio>

namespace {
const char* const kRulesFile = "data/rpg.xml";
const double kMinusLn2 = -0.6931471805599453;

// The int text of a level's child element, 0 when the element is missing.
int LevelInt(const CXml& xml, rapidxml::xml_node<char>* level, const char* child)
{
    rapidxml::xml_node<char>* node = xml.GetChild(level, child);
    return node ? xml.GetInt(node, "", 0) : 0;
}
}  // namespace

CRPGCalc::CRPGCalc() : mLevelReference(0.0f), mNormalisation(1.0f), mMissingLevel{1073741824, 0, 0}
{
    Load(kRulesFile);
}

void CRPGCalc::Load(const std::string& path)
{
    CXml xml(path, "root");
    // A file that cannot be had leaves the defaults: no level gains, no table.
    if (!xml.GetRootNode())
        fprintf(stderr, "WARNING: %s could not be read; the rules use their defaults\n", path.c_str());
    // N: this many points of an aspect make a factor of 1, of a resistance halve damage.
    mNormalisation = xml.GetFloat("normalisation-factor", "", 0.0f);
    // R: the level factor is ((level + R) / (R + 1))^2, 1 at level 1.
    mLevelReference = xml.GetFloat("level-reference-value", "", 0.0f);
    // Every resistance and aspect factor divides by N: 0 would make them NaN or
    // infinite and leave damaged characters with NaN health that never dies.
    if (mNormalisation == 0.0f) {
        if (xml.GetRootNode())
            fprintf(stderr, "ERROR: %s: normalisation-factor must not be 0; using 1\n", path.c_str());
        mNormalisation = 1.0f;
    }
    // The level factor divides by R + 1.
    if (mLevelReference == -1.0f) {
        fprintf(stderr, "ERROR: %s: level-reference-value must not be -1; using 0\n", path.c_str());
        mLevelReference = 0.0f;
    }

    mLevels.assign(1, SLevelDescr{0, 0, 0});
    for (rapidxml::xml_node<char>* level = xml.GetChild(nullptr, "level"); level;
         level = xml.GetSibl(level, "level")) {
        // req-xp: total experience at which the level is reached; the points
        // are kept for the table's sake, the game gives its own skill points.
        mLevels.push_back(SLevelDescr{LevelInt(xml, level, "req-xp"), LevelInt(xml, level, "attr-points"),
                                      LevelInt(xml, level, "skill-points")});
    }
}

const CRPGCalc::SLevelDescr* CRPGCalc::GetLevelDescr(unsigned n) const
{
    if (n == 0 || n > mLevels.size())
        return &mMissingLevel;
    return &mLevels[n - 1];
}

float CRPGCalc::CalculateDamageAfterResistance(float damage, DamageTypes::EDamageType type,
                                                const CAspectBatch& target) const
{
    EAspect resistance = DamageTypes::ResistanceAspect(type);
    if (resistance == noAspect)
        return damage;
    float q = target[resistance] / mNormalisation;
    return static_cast<float>(damage * std::exp(q * kMinusLn2));
}

float CRPGCalc::CalculateModifiedValue(float value, const CAspectBatch& aspects, int flags) const
{
    if (flags == 0)
        return value;
    float b = 1.0f;
    if (flags & aLevel) {
        float ratio = (aspects[aLevel] + mLevelReference) / (mLevelReference + 1.0f);
        b = ratio * ratio;
    }
    for (int aspect = aScale; aspect <= aPoisonResist; aspect <<= 1) {
        if (flags & aspect)
            b *= aspects[static_cast<EAspect>(aspect)] / mNormalisation;
    }
    if ((flags & modifierInverse) && b != 0.0f)
        return value / b;
    if (!(flags & modifierPower))
        return value * b;
    if (value > 0.0f)
        return static_cast<float>(std::exp(std::log(static_cast<double>(value)) * b));
    fprintf(stderr, "[WARNING] CRPGCalc::CalculateModifiedValue - cant calculate logarithm from non-positive value %f\n",
            value);
    return value;
}
