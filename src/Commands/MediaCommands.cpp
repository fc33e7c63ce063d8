/*
 * Carries out the console commands for screenshots, clock figures, resource loading, music,
 * sounds, playlists and the video mode. Handlers that require arguments check their number first
 * and print a usage line when too few came. They then convert the wide words and pass them to the
 * game's singletons, which hold the lasting state. Taking a screenshot and setting the video mode
 * write files, so both ask a CWriteScope for permission beforehand. The two capture commands share
 * one helper that copies the window into an image.
 */
#include "Commands/MediaCommands.h"

#include "Audio/CAudioManager.h"
#include "Audio/CPlayList.h"
#include "CGame.h"
#include "CGameOptions.h"
#include "Commands/CCommands.h"
#include "Console/CConsole.h"
#include "Logic/CLogic.h"
#include "ResourceManager/CMusic.h"
#include "ResourceManager/CResourceManager.h"
#include "Utils/CClock.h"
#include "Utils/CRand.h"
#include "Utils/FileUtils.h"
#include "Utils/SafeFile.h"
#include "Utils/StringUtils.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Window/VideoMode.hpp>
#include <utility>
#include <cstdlib>
#include <cwchar>

using System::Resource::CResourceManager;

namespace {

// The leading unsigned decimal number, or 0.
unsigned ScanUnsigned(const std::wstring& argument)
{
    // The zero stays when no number can be read, because swscanf then leaves the variable alone.
    // "800px" gives 800 and "wide" gives 0, which set-video-mode refuses as a size and takes as
    // "not fullscreen" for its third argument.
    unsigned value = 0;
    swscanf(argument.c_str(), L"%u", &value);
    return value;
}

// sf::Window::capture is deprecated in SFML 2.5; a texture copy does the same.
bool CaptureWindow(sf::Image& image)
{
    sf::RenderWindow* window = CGame::GetSingleton()->GetRenderWindow();
    sf::Texture texture;
    // The window is tested before its size is read. The texture must have the window's size before
    // the copy, since update takes the whole picture. On false the caller's image is untouched.
    if (!window || !texture.create(window->getSize().x, window->getSize().y))
        return false;
    texture.update(*window);
    image = texture.copyToImage();
    return true;
}

}  // namespace

void CommandPrintScreen(size_t argc, const std::vector<std::wstring>& argv)
{
    // Without an argument the name is built from the user directory and a timestamp. SFML picks
    // the image format from the extension, so a name typed by hand needs one that it knows.
    const std::string file = argc >= 2 ? StringUtils::ConvertToString(argv[1])
                                       : FileUtils::GetUserDir() + "/screenshot" + CClock::GenerateTimestamp() + ".jpg";
    const CCommands::CWriteScope writing(argv[0], file);
    if (!writing.Allowed())
        return;
    sf::Image image;
    // Without a captured picture no write is attempted; either failure gives the same message. The
    // callback saves under the name WriteByName hands it, which need not be the final one.
    if (!CaptureWindow(image) ||
        !SafeFile::WriteByName(file, [&image](const std::string& name) { return image.saveToFile(name); }))
        CConsole::GetSingleton()->Printf(L"Unable to save screenshot: %s", file.c_str());
}

void CommandCaptureScreen(size_t, const std::vector<std::wstring>&)
{
    // If the capture fails, the thumbnail set earlier stays in place and nothing is printed.
    sf::Image image;
    if (CaptureWindow(image))
        CLogic::GetSingleton()->SetGameThumbnail(image);
}

void CommandGetClockInfo(size_t, const std::vector<std::wstring>&)
{
    CClock* clock = CClock::GetSingleton();
    CRand::GetSingleton();
    const float total = clock->GetTotalTime();
    // Before any time has passed the total is zero, and the average is given as 0 to avoid the
    // division.
    const double average = total > 0.0f ? clock->GetFrameCount() / total : 0.0;
    CConsole::GetSingleton()->Printf(L"Current FPS=%f Average FPS=%f", clock->GetFrameRate(), average);
    CConsole::GetSingleton()->Printf(L"Frames count: %u Time: %f", clock->GetFrameCount(), total);
    // The draws are stored one by one because C++ does not fix the order in which call arguments
    // are evaluated. They come from the shared rand() sequence, so this command moves it on by
    // four numbers for other users.
    const int first = rand();
    const int second = rand();
    // The divisors are 2^30 and 2^31, which fit a RAND_MAX of 2^31 - 1. A draw of 1610612736 gives
    // 1.5 - 1.0 = 0.5 in the first range and 0.75 in the second.
    CConsole::GetSingleton()->Printf(L"Float Random num(-1..1): %f num(0..1): %f", second / 1073741824.0 - 1.0, first / 2147483648.0);
    const int third = rand();
    const int fourth = rand();
    CConsole::GetSingleton()->Printf(L"Random num(0..RAND_MAX): %d num(1..10): %d", fourth, third % 10 + 1);
}

void CommandLoadResource(size_t argc, const std::vector<std::wstring>& argv)
{
    // Command, type and name make three words and every key brings its value, so a complete line
    // has an odd count. Five words hold one pair; four would leave a key without a value and are
    // refused.
    if (argc < 3 || argc % 2 == 0) {
        CConsole::GetSingleton()->Printf(L"usage: load-resource <type> <name> <key1> <value1> <key2> <value2> ...");
        return;
    }
    System::Resource::ResourceParams params;
    // The name goes in first, so a later pair whose key is "name" replaces it.
    params["name"] = StringUtils::ConvertToString(argv[2]);
    for (size_t i = 3; i + 1 < argc; i += 2)
        params[StringUtils::ConvertToString(argv[i])] = StringUtils::ConvertToString(argv[i + 1]);
    const std::string type = StringUtils::ConvertToString(argv[1]);
    CResourceManager* cache = CResourceManager::GetSingleton();
    if (type == "image")
        cache->LoadImage(params, 0);
    else if (type == "map")
        cache->LoadMap(params, 0);
    else if (type == "font")
        cache->LoadFont(params, 0);
    else if (type == "sound")
        cache->LoadSound(params, 0);
    else if (type == "music")
        cache->LoadMusic(params, 0);
    else if (type == "atlas")
        cache->LoadAtlas(params, 0);
    else
        CConsole::GetSingleton()->Printf(L"Unknown resource type: %s", type.c_str());
}

void CommandForceLoadAll(size_t, const std::vector<std::wstring>&)
{
    CResourceManager::GetSingleton()->ForceLoadAll(true);
}

void CommandPlayMusic(size_t argc, const std::vector<std::wstring>& argv)
{
    if (argc < 2) {
        CConsole::GetSingleton()->Printf(L"usage: music-play <name>");
        return;
    }
    const std::string name = StringUtils::ConvertToString(argv[1]);
    if (System::Resource::CMusic* music = CResourceManager::GetSingleton()->GetMusic(name))
        Audio::CAudioManager::GetSingleton()->mMusicPlayer.Play(music);
    else
        CConsole::GetSingleton()->Printf(L"failed to play music - %s not found (is this resource loaded?)", name.c_str());
}

void CommandStopMusic(size_t argc, const std::vector<std::wstring>& argv)
{
    if (argc < 2) {
        CConsole::GetSingleton()->Printf(L"usage: music-stop <name>");
        return;
    }
    const std::string name = StringUtils::ConvertToString(argv[1]);
    if (System::Resource::CMusic* music = CResourceManager::GetSingleton()->GetMusic(name)) {
        // A known piece of music may have no stream yet. There is then nothing to stop, and the
        // command ends without a message.
        if (music->HasStream())
            music->GetStream().stop();
    } else
        CConsole::GetSingleton()->Printf(L"failed to stop music - %s not found", name.c_str());
}

void CommandPlaySound(size_t argc, const std::vector<std::wstring>& argv)
{
    if (argc < 2) {
        CConsole::GetSingleton()->Printf(L"usage: play-sound <filename>");
        return;
    }
    const std::string name = StringUtils::ConvertToString(argv[1]);
    if (System::Resource::CSound* sound = CResourceManager::GetSingleton()->GetSound(name))
        Audio::CAudioManager::GetSingleton()->mSoundPlayer.Play(sound, sf::Vector2f(0.0f, 0.0f));
    else
        CConsole::GetSingleton()->Printf(L"failed to play sound - %s not found", name.c_str());
}

void CommandLoadPlaylist(size_t argc, const std::vector<std::wstring>& argv)
{
    if (argc < 2) {
        CConsole::GetSingleton()->Printf(L"usage: <filename>");
        return;
    }
    // The list is filled locally and handed to the player only after it loaded, so a file that
    // cannot be read leaves the current playlist as it is.
    Audio::CPlayList list(true);
    if (list.Load(argv[1]))
        Audio::CAudioManager::GetSingleton()->mMusicPlayer.SetPlayList(list);
}

// All the checks come before the first change to the options, so a refused mode leaves both the
// settings and the window as they were.
void CommandSetVideoMode(size_t argc, const std::vector<std::wstring>& argv)
{
    if (argc < 5) {
        CConsole::GetSingleton()->Printf(L"usage: set-video-mode <width> <height> <fullscreen> <bpp>");
        return;
    }
    const unsigned width = ScanUnsigned(argv[1]);
    const unsigned height = ScanUnsigned(argv[2]);
    const bool fullscreen = ScanUnsigned(argv[3]) != 0;
    const unsigned bpp = ScanUnsigned(argv[4]);
    // An invalid mode kept in the options would reach config.xml with the next
    // save and open a broken window at the next start. Only fullscreen needs a
    // mode of the display's list; a window takes any size (one larger than the
    // desktop falls back when it opens).
    const bool valid = fullscreen ? sf::VideoMode(width, height, bpp).isValid() : width > 0 && height > 0 && bpp > 0;
    if (!valid) {
        CConsole::GetSingleton()->Printf(L"set-video-mode: %ux%u at %u bits per pixel is not a valid video mode", width, height,
                          bpp);
        return;
    }
    // This limit applies to fullscreen modes too: one that the display lists is still refused when
    // it is below the smallest window.
    if (!CGameOptions::IsWindowSizeAllowed(width, height)) {
        const std::pair<int, int> smallest = CGameOptions::SmallestWindow();
        CConsole::GetSingleton()->Printf(L"set-video-mode: a %ux%u window is below the smallest, %dx%d", width, height,
                                         smallest.first, smallest.second);
        return;
    }
    CGameOptions* options = CGameOptions::GetSingleton();
    // The mode is kept in the player's config.xml: a writer of it like any other.
    const CCommands::CWriteScope writing(argv[0], options->mUserDir + "/config.xml");
    if (!writing.Allowed())
        return;
    // UpdateWindow and SaveOptions take no arguments and work from the options object, so all four
    // fields have to be set before either call.
    options->mWidth = static_cast<int>(width);
    options->mHeight = static_cast<int>(height);
    options->mFullscreen = fullscreen;
    options->mBpp = static_cast<int>(bpp);
    options->UpdateWindow();
    options->SaveOptions();
}
