#include "Logic/Effects/EffectTypes.h"

namespace EffectTypes {

void PrintOutSyntax() {}

}  // namespace EffectTypes
