// Plays sound effects at map positions. For now only the volume that the
// options set; playing comes with the audio subsystem.
#pragma once

namespace Audio {

class CSoundPlayer
{
public:
    float mVolume = 1.0f;  // 1 is full volume
};

}  // namespace Audio
