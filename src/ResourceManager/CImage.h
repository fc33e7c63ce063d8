// An image resource. For now only the switch that turns off pixel decoding.
#pragma once

namespace System {
namespace Resource {

class CImage
{
public:
    // Set by --resource-check: images are looked up but not decoded.
    static bool dontLoadDataHack;
};

}  // namespace Resource
}  // namespace System
