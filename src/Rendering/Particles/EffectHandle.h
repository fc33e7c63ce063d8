// The key by which particle-system templates are started: the 64-bit name
// hash of the template's name (StringUtils::GetStringHash).
#pragma once

#include <cstdint>

typedef uint64_t EffectHandle;
