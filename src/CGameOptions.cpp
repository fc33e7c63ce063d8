#include "CGameOptions.h"

#include "Achievements/CAchievementManager.h"
#include "Audio/CAudioManager.h"
#include "CGame.h"
#include "GUI/Localization/CLocalizator.h"
#include "Input/CInputHandler.h"
#include "LinuxPlatform.h"
#include "Logic/CPlayerManager.h"
#include "Logic/Quests/CQuestManager.h"
#include "Rendering/CCamera.h"
#include "Utils/CXml.h"
#include "Utils/FileUtils.h"
#include "Utils/AtomicFile.h"
#include "Utils/SafeFile.h"
#include "Utils/StringUtils.h"
#include "Utils/XmlEscape.h"
#include "Input/CBindManager.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <algorithm>
#include <cstdint>
#include "Utils/DataPaths.h"

#include <cstdio>
#include <filesystem>
#include <unistd.h>
#include <vector>

std::string& CGameOptions::mModDir = DataPaths::ModDir();

namespace fs = std::filesystem;

namespace {

const char* kDataConfig = "data/config.xml";
const int kFallbackWidth = 800;
const int kFallbackHeight = 600;
const int kFallbackBpp = 32;

// A negative version would wrap the sum of the two versions to 0 and make
// both files count as missing; it is read as no version at all.
int ReadVersion(const std::string& path)
{
    CXml xml(path, "root");
    const int version = xml.GetInt(nullptr, "version", 0);
    if (version >= 0)
        return version;
    fprintf(stderr, "WARNING: CGameOptions::LoadOptions: %s has the invalid version %d, ignoring the file\n",
            path.c_str(), version);
    return 0;
}

// The language names a directory under "data/locale/"; a name that could
// climb out of it, or into another directory, is not a language.
bool IsLanguageName(const std::string& lang)
{
    return lang.find('/') == std::string::npos && lang.find("..") == std::string::npos;
}

std::string ReadLanguage(CXml& xml)
{
    return xml.GetString(xml.GetChild(nullptr, "locale"), "lang");
}

bool IsXmlFile(const std::string& path)
{
    return path.size() >= 4 && path.compare(path.size() - 4, 4, ".xml") == 0;
}

// Every file of a language's locale folder, in name order.
std::vector<std::string> LanguageFiles(const std::string& lang)
{
    std::vector<std::string> files = FileUtils::ListFilesInTree("data/locale/" + lang);
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

CGameOptions::CGameOptions()
    : mVersion(0),
      mWidth(0),
      mHeight(0),
      mBpp(0),
      mFullscreen(false),
      mVsync(true),
      mStereo(true),
      mSoundVolume(100.0f),
      mMusicVolume(100.0f),
      mUserDir(FileUtils::GetUserDir())
{
    fprintf(stderr, "CGameOptions::CGameOptions(), userDir = %s\n", mUserDir.c_str());
    CInputHandler::GetSingleton();
}

CGameOptions::~CGameOptions()
{
    fprintf(stderr, "CGameOptions::~CGameOptions()\n");
    SaveOptions();
}

bool CGameOptions::LoadOptions()
{
    const int dataVersion = FileUtils::FileExists(kDataConfig) ? ReadVersion(kDataConfig) : 0;

    const std::string userConfig = mUserDir + "/config.xml";
    int userVersion = 0;
    bool firstGame = false;
    if (FileUtils::FileExists(userConfig)) {
        userVersion = ReadVersion(userConfig);
    } else {
        firstGame = true;
        const int marker = SafeFile::CreateFresh(GetFirstGameMarkerPath());
        if (marker >= 0)
            close(marker);
        else
            fprintf(stderr, "FATAL ERROR: couldn't create first_game file in userDir!\n");
    }

    if (static_cast<uint32_t>(dataVersion) + static_cast<uint32_t>(userVersion) == 0) {
        fprintf(stderr, "Cannot open config file\n");
        // Without any options file the window would have no size at all.
        fprintf(stderr, "WARNING: CGameOptions::LoadOptions: no options read, using %dx%d windowed\n",
                kFallbackWidth, kFallbackHeight);
        UseFallbackVideoMode();
        return false;
    }

    const bool readData = static_cast<uint32_t>(userVersion) < static_cast<uint32_t>(dataVersion);
    CXml xml(readData ? std::string(kDataConfig) : userConfig, "root");

    mLang = ReadLanguage(xml);
    if (!IsLanguageName(mLang))
        RefuseLanguage(readData);
    LoadLocales();
    LoadAchievements();
    LoadQuests();
    CInputHandler::GetSingleton()->InitControlSets();
    ReadVideoAndAudio(xml, firstGame);
    ReadControlSchemes(xml);
    return true;
}

void CGameOptions::RefuseLanguage(bool readData)
{
    std::string fallback;
    if (!readData && FileUtils::FileExists(kDataConfig)) {
        CXml shipped(kDataConfig, "root");
        fallback = ReadLanguage(shipped);
    }
    if (!IsLanguageName(fallback))
        fallback.clear();
    fprintf(stderr,
            "WARNING: CGameOptions::LoadOptions: the language \"%s\" holds \"/\" or \"..\", using \"%s\" instead\n",
            mLang.c_str(), fallback.c_str());
    mLang = fallback;
}

void CGameOptions::LoadLocales()
{
    CLocalizator* localizator = CLocalizator::GetSingleton();
    // Sorted, so that which of two entries with one key wins does not depend
    // on the file system's listing order.
    std::vector<std::string> plainFiles;
    std::error_code error;
    for (fs::directory_iterator it("data/locale/", error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        std::error_code typeError;
        if (name != ".svn" && !it->is_directory(typeError))
            plainFiles.push_back("data/locale/" + name);
    }
    std::sort(plainFiles.begin(), plainFiles.end());
    for (const std::string& path : plainFiles)
        localizator->Load(path);

    for (const std::string& path : LanguageFiles(mLang)) {
        if (IsXmlFile(path))
            localizator->Load(path);
        else
            fprintf(stderr, "Localizator: found some non .xml file in locale, %s\n", path.c_str());
    }
    // A text of this language that cannot be formatted falls back to the other shipped one.
    std::vector<std::string> fallback = LanguageFiles(mLang == "en" ? "pl" : "en");
    fallback.erase(std::remove_if(fallback.begin(), fallback.end(), [](const std::string& path) { return !IsXmlFile(path); }),
                   fallback.end());
    localizator->SetFallbackFiles(std::move(fallback));
}

void CGameOptions::LoadAchievements()
{
    // The list is the data file's, so achievements added to it later appear;
    // the user's file only brings its marks.
    const std::string userFile = mUserDir + "/achievements.xml";
    CAchievementManager::GetSingleton()->LoadWithMarks("data/achievements.xml",
                                                       FileUtils::FileExists(userFile) ? userFile : "");
}

void CGameOptions::LoadQuests()
{
    Quests::CQuestManager* quests = Quests::CQuestManager::GetSingleton();
    for (const std::string& path : FileUtils::ListFilesInTree("data/plot/achievements"))
        quests->LoadQuest(path);
}

void CGameOptions::ReadVideoAndAudio(CXml& xml, bool firstGame)
{
    auto* video = xml.GetChild(nullptr, "video");
    mVersion = xml.GetInt(nullptr, "version", 0);
    mWidth = xml.GetInt(video, "width", 0);
    mHeight = xml.GetInt(video, "height", 0);
    mBpp = xml.GetInt(video, "bpp", 0);
    mFullscreen = xml.GetInt(video, "fs", 0) != 0;
    if (!IsVideoModeUsable()) {
        fprintf(stderr, "WARNING: CGameOptions::LoadOptions: invalid video mode %dx%dx%d, using %dx%dx%d\n", mWidth,
                mHeight, mBpp, kFallbackWidth, kFallbackHeight, kFallbackBpp);
        UseFallbackVideoMode();
    } else if (!IsWindowSizeAllowed(mWidth, mHeight)) {
        const std::pair<int, int> smallest = SmallestWindow();
        fprintf(stderr, "WARNING: CGameOptions::LoadOptions: a %dx%d window is below the smallest, %dx%d, using %dx%dx%d\n",
                mWidth, mHeight, smallest.first, smallest.second, kFallbackWidth, kFallbackHeight, kFallbackBpp);
        UseFallbackVideoMode();
    }

    if (firstGame) {
        unsigned width = kFallbackWidth, height = kFallbackHeight;
        mFullscreen = UserWantToPlayInFullscreen(&width, &height);
        mWidth = static_cast<int>(width);
        mHeight = static_cast<int>(height);
    }

    SetVSync(xml.GetInt(video, "vsync", 0) != 0);

    auto* audio = xml.GetChild(nullptr, "audio");
    SetSoundVolume(xml.GetFloat(audio, "sound", 1.0f));
    SetMusicVolume(xml.GetFloat(audio, "music", 1.0f));
    mStereo = xml.GetInt(audio, "stereo", 1) != 0;
}

bool CGameOptions::IsVideoModeUsable() const
{
    return mWidth > 0 && mHeight > 0 && mBpp > 0;
}

std::pair<int, int> CGameOptions::SmallestWindow(unsigned desktopWidth, unsigned desktopHeight)
{
    const auto lower = [](int bound, unsigned desktop) {
        return desktop > 0 && desktop < static_cast<unsigned>(bound) ? static_cast<int>(desktop) : bound;
    };
    return {lower(MIN_WIDTH, desktopWidth), lower(MIN_HEIGHT, desktopHeight)};
}

std::pair<int, int> CGameOptions::SmallestWindow()
{
    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    return SmallestWindow(desktop.width, desktop.height);
}

bool CGameOptions::IsWindowSizeAllowed(long width, long height)
{
    const std::pair<int, int> smallest = SmallestWindow();
    return width >= smallest.first && height >= smallest.second;
}

// A 32-bit mode on a 24-bit display is the same colours with alpha, which the
// window library opens; any depth the display does not reach is refused.
unsigned CGameOptions::WindowDepth(unsigned wanted)
{
    const unsigned display = sf::VideoMode::getDesktopMode().bitsPerPixel;
    if (display == 0 || wanted <= display || (wanted == 32 && display == 24))
        return wanted;
    fprintf(stderr, "WARNING: CGameOptions: the display has %u bits per pixel, not %u: opening the window in %u\n",
            display, wanted, display);
    return display;
}

void CGameOptions::KeepOpenedMode(unsigned width, unsigned height, unsigned bpp)
{
    if (static_cast<int>(width) != mWidth || static_cast<int>(height) != mHeight)
        fprintf(stderr, "WARNING: CGameOptions::UpdateWindow: the window opened at %ux%u, not %dx%d: using %ux%u\n", width,
                height, mWidth, mHeight, width, height);
    mWidth = static_cast<int>(width);
    mHeight = static_cast<int>(height);
    mBpp = static_cast<int>(bpp);
}

// A window larger than the screen cannot be shown or closed properly, and the
// X server fails on huge ones. A desktop of unknown size bounds nothing.
bool CGameOptions::FitsTheDesktop(int width, int height)
{
    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    if (desktop.width == 0 || desktop.height == 0)
        return true;
    return static_cast<unsigned>(width) <= desktop.width && static_cast<unsigned>(height) <= desktop.height;
}

// SFML 2.5's X11 windows place their top edge by the screen's width, not its
// height, which puts the bottom of the window (the ability bars) off a wide
// screen when no window manager moves it.
static void CentreOnTheDesktop(sf::RenderWindow& window)
{
    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    const sf::Vector2u size = window.getSize();
    if (desktop.width < size.x || desktop.height < size.y)
        return;
    window.setPosition(sf::Vector2i(static_cast<int>(desktop.width - size.x) / 2,
                                    static_cast<int>(desktop.height - size.y) / 2));
}

// For a mode the display does not list the window library takes the first it
// lists, whatever its depth, and a depth the display lacks ends the program
// in the X server's refusal: the display's own mode is taken instead.
void CGameOptions::KeepToListedMode(unsigned& depth)
{
    if (sf::VideoMode(static_cast<unsigned>(mWidth), static_cast<unsigned>(mHeight), depth).isValid())
        return;
    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    fprintf(stderr, "WARNING: CGameOptions::UpdateWindow: the display lists no full-screen mode %dx%dx%u, using its own, %ux%ux%u\n",
            mWidth, mHeight, depth, desktop.width, desktop.height, desktop.bitsPerPixel);
    mWidth = static_cast<int>(desktop.width);
    mHeight = static_cast<int>(desktop.height);
    depth = desktop.bitsPerPixel;
}

void CGameOptions::UseFallbackVideoMode()
{
    mWidth = kFallbackWidth;
    mHeight = kFallbackHeight;
    mBpp = kFallbackBpp;
    mFullscreen = false;
}

void CGameOptions::SetVSync(bool vsync)
{
    mVsync = vsync;
    if (sf::RenderWindow* window = CGame::GetSingleton()->GetRenderWindow())
        window->setVerticalSyncEnabled(vsync);
}

void CGameOptions::SetSoundVolume(float volume)
{
    mSoundVolume = volume;
    Audio::CAudioManager::GetSingleton()->mSoundPlayer.mVolume = volume;
}

void CGameOptions::SetMusicVolume(float volume)
{
    mMusicVolume = volume;
    Audio::CAudioManager::GetSingleton()->mMusicPlayer.SetMusicVolume(volume);
}

bool CGameOptions::SaveOptions()
{
    std::string text;
    char line[256];
    snprintf(line, sizeof(line), "<root type=\"config\" version=\"%d\">\n", mVersion);
    text += line;
    text += "\t<!-- VideoMode Config -->\n";
    snprintf(line, sizeof(line), "\t<video width=\"%d\" height=\"%d\" fs=\"%d\" bpp=\"%d\" vsync=\"%d\" />\n", mWidth,
             mHeight, mFullscreen ? 1 : 0, mBpp, mVsync ? 1 : 0);
    text += line;
    snprintf(line, sizeof(line), "\t<audio sound=\"%f\" music=\"%f\" stereo=\"%d\" />\n", mSoundVolume, mMusicVolume,
             mStereo ? 1 : 0);
    text += line;
    text += "\t<locale lang=\"" + EscapeXmlAttribute(mLang) + "\" />\n\n";
    for (int player = 0; player < PLAYERS; ++player) {
        for (const controlScheme& scheme : mControlSchemes[player])
            text += scheme.Serialize();
    }
    for (int player = 0; player < PLAYERS; ++player) {
        snprintf(line, sizeof(line), "\t<controls controls=\"%ld\" player=\"%d\" />\n",
                 GetControlsIndex(player), player);
        text += line;
    }
    text += "</root>\n";

    // Write beside the old file and swap it in, so a failed write never leaves
    // a truncated options file behind.
    if (!AtomicFile::Replace(mUserDir + "/config.xml", text)) {
        fprintf(stderr, "Error opening %s/config.xml for writing, options not saved!\n", mUserDir.c_str());
        return false;
    }
    return true;
}

void CGameOptions::UpdateWindow()
{
    CGame* game = CGame::GetSingleton();
    // A game closed, or asked to close by a request still waiting on the
    // window, gets no new window.
    game->TakeWaitingClose();
    if (game->HasEnded())
        return;
    game->SetRenderWindow(nullptr);
    if (!IsVideoModeUsable()) {
        fprintf(stderr, "WARNING: CGameOptions::UpdateWindow: invalid video mode %dx%dx%d, using %dx%dx%d\n", mWidth,
                mHeight, mBpp, kFallbackWidth, kFallbackHeight, kFallbackBpp);
        UseFallbackVideoMode();
    }

    sf::Uint32 style = sf::Style::Close;
    if (mFullscreen && CanCreateWindowInFullScreenOnLinux())
        style = sf::Style::Fullscreen;
    if (style != sf::Style::Fullscreen && !FitsTheDesktop(mWidth, mHeight)) {
        // On a desktop smaller than the fallback, the whole desktop.
        const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
        const bool fallbackFits = FitsTheDesktop(kFallbackWidth, kFallbackHeight);
        const int width = fallbackFits ? kFallbackWidth : static_cast<int>(desktop.width);
        const int height = fallbackFits ? kFallbackHeight : static_cast<int>(desktop.height);
        fprintf(stderr, "WARNING: CGameOptions::UpdateWindow: window %dx%d is larger than the desktop, using %dx%dx%d\n",
                mWidth, mHeight, width, height, kFallbackBpp);
        UseFallbackVideoMode();
        mWidth = width;
        mHeight = height;
    }

    const std::string title = StringUtils::ConvertToString(CLocalizator::GetSingleton()->GetText("GAME_TITLE"));
    sf::ContextSettings settings(24, 8, 0);
    unsigned depth = WindowDepth(static_cast<unsigned>(mBpp));
    if (style == sf::Style::Fullscreen)
        KeepToListedMode(depth);
    game->SetRenderWindow(std::make_unique<sf::RenderWindow>(sf::VideoMode(mWidth, mHeight, depth), title, style, settings));
    sf::RenderWindow* window = game->GetRenderWindow();
    KeepOpenedMode(window->getSize().x, window->getSize().y, depth);
    window->setVerticalSyncEnabled(mVsync);
    if (style != sf::Style::Fullscreen)
        CentreOnTheDesktop(*window);

    CPlayerManager::GetSingleton()->MovePlayersToFirstPlayer();
    CCamera* camera = CCamera::GetSingleton();
    camera->UpdateSettings();
    camera->Update(0.0f);
}

bool UserWantToPlayInFullscreen(unsigned* width, unsigned* height)
{
    unsigned bestWidth = *width, bestHeight = *height;
    for (const sf::VideoMode& mode : sf::VideoMode::getFullscreenModes()) {
        if (mode.width > bestWidth) {
            bestWidth = mode.width;
            bestHeight = mode.height;
        }
    }
    CLocalizator* localizator = CLocalizator::GetSingleton();
    bool yes = AskForFullscreen(localizator->GetText("FULLSCREEN_TITLE").c_str(),
                                localizator->GetText("FULLSCREEN_MESSAGE").c_str(), static_cast<int>(bestWidth),
                                static_cast<int>(bestHeight));
    if (yes) {
        *width = bestWidth;
        *height = bestHeight;
    }
    return yes;
}

bool CanCreateWindowInFullScreen()
{
    return CanCreateWindowInFullScreenOnLinux();
}
