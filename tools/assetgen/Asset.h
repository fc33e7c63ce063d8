// What one generated file holds before it is written: a picture, a sound clip,
// plain text (atlases) or a copy of a file the system ships (fonts).
#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include <SFML/Graphics/Image.hpp>

namespace assetgen {

struct SoundClip {
    std::vector<float> samples;  // interleaved, -1..1
    unsigned channels = 1;       // positional game sounds must be mono
    unsigned rate = 44100;
};

struct CopyOf {
    std::string source;  // absolute path of the file to copy
};

using Asset = std::variant<sf::Image, SoundClip, std::string, CopyOf>;

struct Output {
    std::string path;  // relative to the data directory
    std::function<Asset()> make;
};

// The table of every file the generator writes, in writing order.
const std::vector<Output>& outputs();

}  // namespace assetgen
