#include "CGameOptions.h"

#include "CGame.h"
#include "GUI/Localization/CLocalizator.h"
#include "LinuxPlatform.h"
#include "Rendering/CCamera.h"
#include "Utils/FileUtils.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <cstdio>

std::string CGameOptions::mModDir;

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
    fprintf(stderr, "CGameOptions::CGameOptions()\n");
}

bool CGameOptions::LoadOptions()
{
    mWidth = 800;
    mHeight = 600;
    mBpp = 32;
    mFullscreen = false;
    return true;
}

void CGameOptions::UpdateWindow()
{
    CGame* game = CGame::GetSingleton();
    if (sf::RenderWindow* old = game->GetRenderWindow()) {
        old->close();
        delete old;
        game->SetRenderWindow(nullptr);
    }

    sf::Uint32 style = sf::Style::Close;
    if (mFullscreen && CanCreateWindowInFullScreenOnLinux())
        style = sf::Style::Fullscreen;

    const std::wstring& wideTitle = CLocalizator::GetSingleton()->GetText("GAME_TITLE");
    std::string title;
    for (wchar_t c : wideTitle)
        title += static_cast<char>(c & 0xFF);

    sf::ContextSettings settings(24, 8, 0);
    auto* window = new sf::RenderWindow(sf::VideoMode(mWidth, mHeight, mBpp), title, style, settings);
    game->SetRenderWindow(window);
    window->setVerticalSyncEnabled(mVsync);

    CCamera* camera = CCamera::GetSingleton();
    camera->UpdateSettings();
    camera->Update(0.0f);
}
