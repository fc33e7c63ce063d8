// The effect language's types. For now only the syntax listing that --effect-syntax prints.
#pragma once

namespace EffectTypes {

void PrintOutSyntax();

}  // namespace EffectTypes
