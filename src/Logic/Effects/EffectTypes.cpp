/*
 * Defines the effect vocabulary and answers lookups on it: names to types, types to parameter
 * offsets, and default timing. BuildData walks the master table once and fills the per-type index,
 * parameter list and count that the offset functions read, so it must run before them. Parsing,
 * names, recasts and durations use constant tables alone and do not depend on it. The tables are
 * indexed by enum value, which ties their order to the enums.
 */
#include "Logic/Effects/EffectTypes.h"

#include "Utils/StringUtils.h"

#include <cstdio>
#include <limits>

namespace EffectTypes {

// Position is meaning here: parseEffect returns the index of the match as the type, so a name out
// of enum order would silently turn one effect into another.
const std::wstring effectNames[effectTypeCount] = {
    L"noEffect", L"timed", L"recastable", L"area", L"chance", L"graphical-effect", L"list",
    L"delayed", L"retarget", L"non-cumulative", L"check-level", L"ray", L"damage", L"heal",
    L"modify", L"AIState", L"restore-mana", L"drain-mana", L"console", L"bullet", L"stun",
    L"knockback", L"linked-graphical-effect", L"jump", L"summon", L"inject", L"sound",
    L"transfer-life", L"transfer-mana", L"annihilate", L"healthcast",
    L"increase-next-ability-level", L"heal-target"};

const std::string paramNames[paramTypeCount] = {
    "badparam", "effect", "time", "recast", "area", "filter", "chance", "name", "amount", "aspect",
    "text", "emitter", "target-chooser", "offset-x", "offset-y", "damage-type", "summoner", "tree",
    "code", "show-amount"};

// The order inside a block fixes the node offsets. Where ptEffect occurs it comes last, because a
// nested effect takes a varying number of nodes and a parameter behind it would have no fixed
// offset. AIState and healthcast have no block and so no parameters.
const int paramList[paramListSize] = {
    etNoEffect,
    etTimed, ptTime, ptEffect,
    etRecastable, ptRecast, ptTime, ptEffect,
    etArea, ptArea, ptFilter, ptEffect,
    etChance, ptChance, ptEffect,
    etGraphicalEffect, ptTime, ptName,
    etList, ptEffect,
    etDelayed, ptTime, ptEffect,
    etRetarget, ptTargetChooser, ptEffect,
    etNonCumulative, ptEffect,
    etCheckLevel, ptAmount, ptEffect,
    etRay, ptArea, ptFilter, ptOffsetX, ptOffsetY, ptEffect,
    etDamage, ptAmount, ptDamageType,
    etHeal, ptAmount, ptShowAmount,
    etRestoreMana, ptAmount,
    etDrainMana, ptAmount,
    etModify, ptAspect, ptAmount,
    etConsole, ptText,
    etBullet, ptEmitter,
    etStun,
    etKnockback, ptAmount,
    etLinkedGraphicalEffect, ptOffsetX, ptOffsetY, ptTime, ptName,
    etJump, ptName,
    etSummon, ptSummoner,
    etInject, ptTree, ptCode, ptName,
    etSound, ptName,
    etTransferLife, ptAmount,
    etTransferMana, ptAmount,
    etAnnihilate,
    etIncreaseNextAbilityLevel, ptAmount,
    etHealTarget, ptAmount};

namespace {
const float kInf = std::numeric_limits<float>::infinity();
// Types 5 to 32.
const float kRecasts[28] = {
    kInf, 1, 1, 1, 1, 1, 1, 0, 0, kInf, kInf, 0, 0, 1,
    1, kInf, 1, 1, 1, 1, 1, kInf, 0, 0, 1, kInf, 1, 0};
// Types 1 to 20.
const bool kDurations[20] = {
    true, true, false, false, true, false, true, false, false, false,
    false, false, false, true, true, false, false, false, false, true};

// One row per type, one column per parameter. Until BuildData has run the entries are zero, and
// hasParam would report every parameter as present.
int paramIndexes[effectTypeCount][paramTypeCount];
std::vector<ParamType> effectParamVectors[effectTypeCount];
int effectTotalOffsets[effectTypeCount];
bool built = false;

// Turns the negative parameter values into array columns: ptBadParam, -1, gives 0, ptTime, -3,
// gives 2 and ptShowAmount, -20, gives 19.
int Column(ParamType param) { return -static_cast<int>(param) - 1; }

bool HasBody(int param)
{
    return param == ptEmitter || param == ptBadParam || param == ptEffect || param == ptTargetChooser
           || param == ptSummoner;
}
}  // namespace

const std::wstring& effectName(EffectType type) { return effectNames[type]; }

const std::string& paramName(ParamType param) { return paramNames[Column(param)]; }

int paramOffset(EffectType type, ParamType param) { return paramIndexes[type][Column(param)]; }

bool hasParam(EffectType type, ParamType param) { return paramOffset(type, param) >= 0; }

const std::vector<ParamType>& availableParams(EffectType type) { return effectParamVectors[type]; }

int totalStaticOffset(EffectType type) { return effectTotalOffsets[type]; }

void BuildData()
{
    // The effect manager is a singleton, but the tests make several.
    if (built)
        return;
    // A second pass would append every parameter to effectParamVectors again, so the flag keeps
    // the lists free of duplicates.
    built = true;
    // -1 stands for "not a parameter of this type". Zero could not be told apart by hasParam,
    // which accepts any offset from 0 up.
    for (auto& row : paramIndexes)
        for (int& entry : row)
            entry = -1;
    int current = 0;
    int counter = 0;
    for (int entry : paramList) {
        if (entry >= 0) {
            current = entry;
            // Counting starts at 1 because offset 0 is the effect node itself. For damage, amount
            // gets 1 and damage-type gets 2.
            counter = 1;
            continue;
        }
        ParamType param = static_cast<ParamType>(entry);
        paramIndexes[current][Column(param)] = counter++;
        effectParamVectors[current].push_back(param);
    }
    for (int type = 0; type < effectTypeCount; ++type) {
        effectTotalOffsets[type] = 0;
        // The count equals the last offset, as offsets run from 1 without gaps and no type lists a
        // parameter twice. A ray has five.
        for (int entry : paramIndexes[type])
            if (entry >= 0)
                ++effectTotalOffsets[type];
    }
}

EffectType parseEffect(const std::wstring& name, const std::string& file)
{
    for (int type = 0; type < effectTypeCount; ++type)
        if (effectNames[type] == name)
            return static_cast<EffectType>(type);
    // Reached only after the search, since no entry in the name table is empty; it merely
    // suppresses the warning.
    if (name.empty())
        return etNoEffect;
    std::string narrow = StringUtils::ConvertToString(name);
    if (!file.empty())
        fprintf(stderr, "WARNING: unknown effect type: %s, in file: %s\n", narrow.c_str(), file.c_str());
    else
        fprintf(stderr, "WARNING: unknown effect type: %s\n", narrow.c_str());
    return etNoEffect;
}

void PrintOutSyntax()
{
    fprintf(stderr, "<effect type=\"list\">\n");
    for (int i = 0; i < paramListSize; ++i) {
        int entry = paramList[i];
        if (entry >= 0) {
            // The list's own block is left out, so its line joins the block before it.
            if (entry == etList)
                continue;
            // A block is closed when the next one opens. The first has none before it, and the
            // last is closed after the loop.
            if (i != 0)
                fprintf(stderr, "\t</effect>\n");
            fprintf(stderr, "\t<effect type=\"%ls\">\n", effectNames[entry].c_str());
        } else if (HasBody(entry)) {
            fprintf(stderr, "\t\t<%s ...>\n", paramNames[-entry - 1].c_str());
        } else {
            fprintf(stderr, "\t\t<%s value=\"...\"/>\n", paramNames[-entry - 1].c_str());
        }
    }
    fprintf(stderr, "\t</effect>\n");
    fprintf(stderr, "</effect>\n");
}

// The table starts at type 5, hence the shift: damage, 12, reads index 7 and gets 0, while modify,
// 14, reads index 9 and gets infinity. Types below 5 get 1.
float DefaultRecast(EffectType type)
{
    if (type >= 5 && type <= 32)
        return kRecasts[type - 5];
    return 1;
}

// Type 1 is at index 0, so stun, 20, reads the last entry, which is true. Types after it have no
// entry and may be instant; a new type that needs a duration means extending both the table and
// this range.
bool RequiresDuration(EffectType type)
{
    if (type >= 1 && type <= 20)
        return kDurations[type - 1];
    return false;
}

}  // namespace EffectTypes
