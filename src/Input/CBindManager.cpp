#include "Input/CBindManager.h"

namespace System {
namespace Input {

void CBindManager::ReleaseKeys() {}

}  // namespace Input
}  // namespace System
