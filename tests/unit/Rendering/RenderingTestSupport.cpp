#include "RenderingTestSupport.h"

#include "../Support/Display.h"
#include "../Support/StderrCapture.h"
#include "CGame.h"
#include "CGameOptions.h"
#include "Rendering/CDrawableManager.h"
#include "ResourceManager/CResourceManager.h"

#include <SFML/Graphics/Texture.hpp>
#include <cstdlib>

System::Resource::CImage* MakeTestImage(const ScratchDir& dir, const std::string& name, unsigned width,
                                        unsigned height, const std::function<sf::Color(unsigned, unsigned)>& pixel)
{
    sf::Image image;
    image.create(width, height);
    for (unsigned y = 0; y < height; ++y) {
        for (unsigned x = 0; x < width; ++x)
            image.setPixel(x, y, pixel(x, y));
    }
    const std::string path = dir / (name + ".png");
    EXPECT_TRUE(image.saveToFile(path));
    return System::Resource::CResourceManager::GetSingleton()->GetImage(path);
}

System::Resource::CImage* MakeSolidImage(const ScratchDir& dir, const std::string& name, const sf::Color& color)
{
    return MakeTestImage(dir, name, 64, 64, [color](unsigned, unsigned) { return color; });
}

std::string CapturedStderr(const std::function<void()>& action)
{
    return StderrOf([&] { action(); });
}

void CWindowTest::SetUp()
{
    QM_NEEDS_DISPLAY();
    // Mesa's software renderer otherwise keeps worker threads that may still be
    // winding down at exit, where LeakSanitizer then fails to stop the world.
    // Read when the first context is made, which is this window's.
    setenv("LP_NUM_THREADS", "0", 0);
    CGame::GetSingleton()->SetRenderWindow(
        std::make_unique<sf::RenderWindow>(sf::VideoMode(kWidth, kHeight, 24), "rendering test", sf::Style::None));
    mWindow = CGame::GetSingleton()->GetRenderWindow();
    ASSERT_EQ(mWindow->getSize(), sf::Vector2u(kWidth, kHeight));
    CGameOptions* options = CGameOptions::GetSingleton();
    options->mWidth = kWidth;
    options->mHeight = kHeight;
}

void CWindowTest::TearDown()
{
    CGame::GetSingleton()->SetRenderWindow(nullptr);
    mWindow = nullptr;
}

sf::Image CWindowTest::DrawAndCapture()
{
    mWindow->clear(sf::Color::Black);
    CDrawableManager::GetSingleton()->DrawFrame(nullptr);
    return Capture();
}

// Read before display(): the back buffer holds the frame just drawn.
sf::Image CWindowTest::Capture()
{
    sf::Texture texture;
    texture.create(kWidth, kHeight);
    texture.update(*mWindow);
    return texture.copyToImage();
}
