// What a loot template tells every loot it makes: level, pick-up effect, drop
// rate, name and image. Owned by the CLootTemplate; loot only points at it.
#pragma once

#include <cstdint>
#include <string>

class CEffectHandle;

struct SLootTemplate
{
    // What the pick-up effect refills, so a potion stays on the ground while that is full.
    enum ERestores
    {
        RESTORES_NOTHING,
        RESTORES_HP,
        RESTORES_MANA
    };

    int32_t mLevel = 0;
    // Not owned; null for loot without effect.
    CEffectHandle* mEffect = nullptr;
    ERestores mRestores = RESTORES_NOTHING;
    float mDropRate = 0.0f;
    std::wstring mName;
    std::string mImage;

    // Loot orders by level, compared as unsigned numbers.
    bool operator<(const SLootTemplate& other) const { return Level() < other.Level(); }
    bool operator>(const SLootTemplate& other) const { return Level() > other.Level(); }
    bool operator==(const SLootTemplate& other) const { return Level() == other.Level(); }
    uint32_t Level() const { return static_cast<uint32_t>(mLevel); }
};
