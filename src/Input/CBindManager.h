// One live control scheme of one player. For now only the release of held keys
// that the main loop needs on focus loss; schemes arrive with the input subsystem.
#pragma once

namespace System {
namespace Input {

class CBindManager
{
public:
    // Releases every key of both players' current schemes.
    static void ReleaseKeys();
};

}  // namespace Input
}  // namespace System
