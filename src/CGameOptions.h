// The player's settings and the window's video mode. For now the options hold
// the shipped defaults (800x600 windowed) and are not yet read from or written
// to "config.xml".
#pragma once

#include "Utils/CSingleton.h"

#include <string>

class CGameOptions : public CSingleton<CGameOptions>
{
public:
    CGameOptions();

    bool LoadOptions();
    // Replaces the game's window by one in the configured video mode.
    void UpdateWindow();

    int mVersion;
    int mWidth;
    int mHeight;
    int mBpp;
    bool mFullscreen;
    bool mVsync;
    bool mStereo;
    float mSoundVolume;
    float mMusicVolume;
    std::string mLang;
    std::string mUserDir;

    // Empty, or the -mod directory followed by "/".
    static std::string mModDir;
};
