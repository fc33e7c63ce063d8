// One sound now playing. The sound player owns the sf::Sound from its start
// until the step that finds it finished; the description is the player's.
#pragma once

namespace sf {
class Sound;
}

namespace Audio {

struct SSoundDesc;

struct SSoundSource
{
    sf::Sound* mSound = nullptr;
    SSoundDesc* mDesc = nullptr;
};

}  // namespace Audio
