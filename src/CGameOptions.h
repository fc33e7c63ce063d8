// The player's settings: video mode, vertical sync, volumes, stereo, language,
// and each player's control schemes with their key bindings. Read at start-up
// from "data/config.xml" or the user's "config.xml" (the newer version wins),
// and the source of the window's video mode. Nothing saves them at exit: the
// options menu and the console write them to the user's file when they change.
#pragma once

#include "Utils/CSingleton.h"

#include <string>
#include <utility>
#include <vector>

class CXml;

class CGameOptions : public CSingleton<CGameOptions>
{
public:
    static const int PLAYERS = 2;
    // Control schemes read for one player; the rest of the file's are skipped.
    // Each binding finds its scheme by name, so the reading stays linear.
    static const int MAX_CONTROL_SCHEMES = 64;
    // The smallest window the screens are laid out for: below it buttons lie
    // off screen and no menu can be reached.
    static const int MIN_WIDTH = 640;
    static const int MIN_HEIGHT = 480;
    // The smallest window on a desktop of that size: a display smaller than
    // the bound above still has its own size, where the menus lay out whole.
    // A desktop of unknown size (0) lowers nothing.
    static std::pair<int, int> SmallestWindow(unsigned desktopWidth, unsigned desktopHeight);
    // On this display.
    static std::pair<int, int> SmallestWindow();
    static bool IsWindowSizeAllowed(long width, long height);
    // The colour depth a window can be opened in on this display: a depth the
    // display lacks makes the X server refuse the window and end the program.
    static unsigned WindowDepth(unsigned wanted);

    // One binding of an action to an input slot.
    struct keyBinding
    {
        std::string controls;  // display name of the scheme; empty when read from a scheme
        std::string name;      // the action, e.g. "Abi-0"
        int key = 0;           // input slot code
        float lock = -1.0f;    // seconds; -1 none; -2 keeps the slot's lock when handed on
        std::vector<std::pair<std::string, int>> overrides;  // per-platform keys as written
    };

    // One control scheme of one player, as the options file describes it.
    struct controlScheme
    {
        int player = 0;
        std::string name;      // a locale key when it begins with "$"
        std::string desc;
        std::string menuDesc;
        int flags = 0;
        std::vector<keyBinding> bindings;

        std::string Serialize() const;
    };

    // Scheme flag bits.
    enum
    {
        FLAG_MOUSE_LOOK = 0x1,
        FLAG_MOUSE_CASTER = 0x2,
        FLAG_SHOW_ON_FIRST_GAME = 0x4,
        FLAG_ABSOLUTE = 0x10,
        FLAG_POINT_N_CLICK = 0x20
    };

    CGameOptions();
    ~CGameOptions() override;

    bool LoadOptions();
    bool SaveOptions();
    // Replaces the game's window by one in the configured video mode; none
    // once the game has ended.
    void UpdateWindow();

    void SetVSync(bool vsync);
    void SetSoundVolume(float volume);
    void SetMusicVolume(float volume);

    unsigned long AddControlScheme(int player, const std::string& name, const std::string& desc,
                                   const std::string& menuDesc, int flags);
    void AddControlSchemeBind(int player, unsigned long scheme, const std::string& name, int key, float lock,
                              std::vector<std::pair<std::string, int>>& overrides);
    void SetKeyBinding(const std::string& controls, const std::string& name, int key, int player, float lock,
                       bool fromScheme);
    // The scheme by its whole shown name, as the menus have it.
    void SetKeyBinding(const std::wstring& scheme, const std::string& name, int key, int player, float lock,
                       bool fromScheme);
    int GetKeyBinding(const std::string& controls, const std::string& name, int player) const;
    void SetControls(unsigned long index, int player);
    void SetControls(const std::string& controlsName, int player);
    // By the scheme's whole name, as the menus show it.
    void SetControls(const std::wstring& schemeName, int player);
    void SetUserControlsFlags(int player, int flags);

    const std::vector<controlScheme>& GetControlSchemes(int player) const { return mControlSchemes[player]; }
    const std::string& GetControlsName(int player) const { return mControlsName[player]; }
    // The scheme chosen for the player, found by its whole name; -1 when none has it.
    long GetControlsIndex(int player) const;
    std::string GetFirstGameMarkerPath() const { return mUserDir + "/first_game"; }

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
    std::string mControlsName[PLAYERS];
    // The same names kept whole: narrowed names of two schemes can be equal.
    std::wstring mControlsWideName[PLAYERS];
    std::vector<keyBinding> mKeyBindings[PLAYERS];
    std::string mUserDir;
    std::vector<controlScheme> mControlSchemes[PLAYERS];

    // Empty, or the -mod directory followed by "/": the one the data readers use.
    static std::string& mModDir;

private:
    void LoadLocales();
    void LoadAchievements();
    void LoadQuests();
    void ReadVideoAndAudio(CXml& xml, bool firstGame);
    void ReadControlSchemes(CXml& xml);
    void UseFallbackVideoMode();
    // A full screen at a mode the display lists, its own when the options' is not.
    void KeepToListedMode(unsigned& depth);
    bool IsVideoModeUsable() const;
    static bool FitsTheDesktop(int width, int height);
    // Takes the size and depth of the window really opened, which the window
    // library may have changed, for layout, the pointer and the next save.
    void KeepOpenedMode(unsigned width, unsigned height, unsigned bpp);
    // Replaces a language name that is not a plain directory name by the
    // shipped file's (or none).
    void RefuseLanguage(bool readData);
    void DeleteFirstGameMarker();
};

// The first-start fullscreen question; on yes the widest listed mode is written back.
bool UserWantToPlayInFullscreen(unsigned* width, unsigned* height);
bool CanCreateWindowInFullScreen();
