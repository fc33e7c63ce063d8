// The effect language's vocabulary: the effect types, the parameter types, the
// master table of each type's parameters in their fixed order and the lookups
// derived from it. Process-wide constant tables; BuildData fills the derived
// ones once, when the effect manager is made.
#pragma once

#include <string>
#include <vector>

namespace EffectTypes {

enum EffectType
{
    etNoEffect = 0,
    etTimed,
    etRecastable,
    etArea,
    etChance,
    etGraphicalEffect,
    etList,
    etDelayed,
    etRetarget,
    etNonCumulative,
    etCheckLevel,
    etRay,
    etDamage,
    etHeal,
    etModify,
    etAIState,
    etRestoreMana,
    etDrainMana,
    etConsole,
    etBullet,
    etStun,
    etKnockback,
    etLinkedGraphicalEffect,
    etJump,
    etSummon,
    etInject,
    etSound,
    etTransferLife,
    etTransferMana,
    etAnnihilate,
    etHealthcast,
    etIncreaseNextAbilityLevel,
    etHealTarget
};

enum ParamType
{
    ptBadParam = -1,
    ptEffect = -2,
    ptTime = -3,
    ptRecast = -4,
    ptArea = -5,
    ptFilter = -6,
    ptChance = -7,
    ptName = -8,
    ptAmount = -9,
    ptAspect = -10,
    ptText = -11,
    ptEmitter = -12,
    ptTargetChooser = -13,
    ptOffsetX = -14,
    ptOffsetY = -15,
    ptDamageType = -16,
    ptSummoner = -17,
    ptTree = -18,
    ptCode = -19,
    ptShowAmount = -20
};

const int effectTypeCount = 33;
const int paramTypeCount = 20;
const int paramListSize = 81;

extern const std::wstring effectNames[effectTypeCount];
// The name of parameter P is at index -P-1.
extern const std::string paramNames[paramTypeCount];
// A non-negative entry opens a type's block; the negative ones after it are
// that type's parameters in order.
extern const int paramList[paramListSize];

const std::wstring& effectName(EffectType type);
const std::string& paramName(ParamType param);
// The parameter's node offset behind the effect node, -1 when the type has none.
int paramOffset(EffectType type, ParamType param);
bool hasParam(EffectType type, ParamType param);
const std::vector<ParamType>& availableParams(EffectType type);
// The number of parameters, which is also the offset of the last one.
int totalStaticOffset(EffectType type);

void BuildData();

// Exact, case-sensitive; an unknown name warns (with the file when given) and
// gives noEffect, an empty one gives noEffect silently.
EffectType parseEffect(const std::wstring& name, const std::string& file);

// The syntax of every type, as an XML sketch on standard error.
void PrintOutSyntax();

// How often a lasting instance is performed again (0: every step, infinity: once).
float DefaultRecast(EffectType type);
// Whether an instant application must last a second instead.
bool RequiresDuration(EffectType type);

}  // namespace EffectTypes
