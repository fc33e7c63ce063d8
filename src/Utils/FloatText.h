// Floats as text that saves and scripts read back exactly.
#pragma once

#include <string>

namespace FloatText {

// The fewest digits that read back as the same float (7.3, not 7.30000019).
std::string Shortest(float value);

}  // namespace FloatText
