#include "ResourceManager/CImage.h"

namespace System {
namespace Resource {

bool CImage::dontLoadDataHack = false;

}  // namespace Resource
}  // namespace System
