// A list of music tracks and whether they play shuffled, read from a playlist
// file and handed by value to the music player. The tracks belong to the cache.
#pragma once

#include <string>
#include <vector>

namespace System {
namespace Resource {
class CMusic;
}
}  // namespace System

namespace Audio {

class CPlayList
{
public:
    explicit CPlayList(bool random = true) : mRandom(random) {}

    // True when the list then holds at least one track; a missing or broken
    // file is reported and leaves the list as it was.
    bool Load(const std::wstring& name);
    void AddSong(System::Resource::CMusic* music) { mSongs.push_back(music); }

    std::vector<System::Resource::CMusic*> mSongs;
    bool mRandom;
};

}  // namespace Audio
