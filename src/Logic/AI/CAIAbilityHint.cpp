/*
 * Decides whether a monster may use an ability now, from limits read out of XML. Load turns absent
 * elements into values that switch a limit off, and UseAbility tests range, distance, facing and
 * health in turn, refusing at the first one that fails. A melee ability must also pass its own
 * range test, whatever the limits say.
 */
#include "Logic/AI/CAIAbilityHint.h"

#include "Logic/Abilities/CAbility.h"
#include "Logic/Abilities/CAbilityPerformer.h"
#include "Logic/CActor.h"
#include "Utils/Assert.h"
#include "Utils/CXml.h"
#include "Utils/Directions.h"

#include <algorithm>
#include <cmath>

namespace {

const char* const kPath = "src/Logic/AI/CAIAbilityHint";

// The fallback covers a missing element only; one that is present goes through GetFloat, with 0 as
// its default.
float Child(CXml& xml, rapidxml::xml_node<char>* node, const char* name, float missing)
{
    rapidxml::xml_node<char>* child = xml.GetChild(node, name);
    return child ? xml.GetFloat(child, "", 0.0f) : missing;
}

sf::Vector2f Normalised(const sf::Vector2f& v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    return length > 0.0f ? v / length : sf::Vector2f(0.0f, 0.0f);
}

}  // namespace

void CAIAbilityHint::Load(CXml& xml, rapidxml::xml_node<char>* node)
{
    mPlayerDistance = Child(xml, node, "player-distance", -1.0f);
    mPlayerAngle = Child(xml, node, "player-angle", -1.0f);
    mHpLess = std::min(1.0f, std::max(0.0f, Child(xml, node, "hp-less", 1.0f)));
    mHpMore = std::min(1.0f, std::max(0.0f, Child(xml, node, "hp-more", 0.0f)));
}

bool CAIAbilityHint::UseAbility(CActor* actor, CActor* player) const
{
    QM_ASSERT(mAbility != nullptr, kPath);
    CAbilityPerformer& performer = actor->GetAbilityPerformer();
    if (mAbility->GetClass() == CAbility::acMelee
        && !mAbility->InMeleeRange(actor, player, performer.GetContext(performer.FindAbilityIndex(mAbility))))
        return false;
    const sf::Vector2f offset = player->GetPosition() - actor->GetPosition();
    if (mPlayerDistance >= 0.0f && std::sqrt(offset.x * offset.x + offset.y * offset.y) > mPlayerDistance)
        return false;
    if (mPlayerAngle >= 0.0f) {
        const sf::Vector2f facing = Normalised(RotationToVector(static_cast<float>(actor->GetRotation())));
        const sf::Vector2f towards = Normalised(offset);
        // Rounding can push the dot product just past 1, where acos gives NaN and the comparison
        // below would let the ability through. A player on the same spot gives a zero vector, so
        // dot 0 and about 90 degrees: a limit of 60 refuses him.
        const float dot = std::max(-1.0f, std::min(1.0f, facing.x * towards.x + facing.y * towards.y));
        if (std::fabs(std::acos(dot) * 180.0f / 3.1415f) > mPlayerAngle)
            return false;
    }
    if (mHpLess < 1.0f || mHpMore > 0.0f) {
        CStats* stats = actor->GetStats();
        const float maxHp = stats->GetBaseAspects()[aMaxHP];
        const float fraction = maxHp > 0.0f ? stats->GetHP() / maxHp : 0.0f;
        if (mHpLess < 1.0f && fraction < mHpLess)
            return false;
        if (mHpMore > 0.0f && fraction > mHpMore)
            return false;
    }
    return true;
}
