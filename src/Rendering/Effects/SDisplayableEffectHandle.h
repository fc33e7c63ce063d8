// Names one running graphical effect by a serial number that is never given
// out twice, so a handle kept past its effect's end names nothing, even when
// a new record takes the old one's memory.
#pragma once

#include <cstdint>

struct SDisplayableEffectHandle
{
    uint64_t mSerial = 0;  // 0 names no effect

    explicit operator bool() const { return mSerial != 0; }
    bool operator==(const SDisplayableEffectHandle& other) const { return mSerial == other.mSerial; }
};
