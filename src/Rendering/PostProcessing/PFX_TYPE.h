// The post-processing modes: none, GLSL shaders, or software (sprites and a
// copy of the screen, for machines without shader support).
#pragma once

namespace pfx {
namespace PFX_TYPE {

enum Type
{
    NONE = 0,
    SHADERS = 1,
    SOFTWARE = 2
};

}  // namespace PFX_TYPE
}  // namespace pfx
