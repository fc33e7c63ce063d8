#include "Rendering/PostProcessing/CPostFX.h"

#include "CGame.h"
#include "Rendering/CScreenSpaceView.h"
#include "VFS/VFSReader.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <cstdio>

namespace pfx {

sf::RenderWindow* CPostFX::Window() { return CGame::GetSingleton()->GetRenderWindow(); }

const sf::Texture& CPostFX::GetScreen()
{
    static sf::Texture* screen = new sf::Texture();
    sf::RenderWindow* window = Window();
    if (!window)
        return *screen;
    const sf::Vector2u size = window->getSize();
    if (screen->getSize() != size)
        screen->create(size.x, size.y);
    screen->setSmooth(false);
    screen->update(*window);
    return *screen;
}

void CPostFX::SetSpriteToScreen(sf::Sprite& sprite)
{
    sf::RenderWindow* window = Window();
    const sf::IntRect rect = sprite.getTextureRect();
    if (!window || rect.width == 0 || rect.height == 0)
        return;
    const sf::Vector2u size = window->getSize();
    sprite.setPosition(0.0f, 0.0f);
    sprite.setScale(static_cast<float>(size.x) / static_cast<float>(rect.width),
                    static_cast<float>(size.y) / static_cast<float>(rect.height));
}

std::unique_ptr<sf::Shader> CPostFX::LoadShader(const std::string& path)
{
    auto shader = std::make_unique<sf::Shader>();
    System::IO::VFSFile file = System::IO::VFSReader::GetSingleton()->GetFile(path.c_str());
    if (!file.mData || !shader->loadFromMemory(std::string(file.mData.get(), static_cast<size_t>(file.mSize)),
                                               sf::Shader::Fragment))
        fprintf(stderr, "warning: pfx: unable to load the shader %s\n", path.c_str());
    return shader;
}

void CPostFX::DrawOnScreen(const sf::Sprite& sprite, const sf::Shader* shader, const sf::BlendMode& blend)
{
    sf::RenderWindow* window = Window();
    if (!window)
        return;
    CScreenSpaceView pixels(*window);
    sf::RenderStates states(blend);
    states.shader = shader;
    window->draw(sprite, states);
}

}  // namespace pfx
