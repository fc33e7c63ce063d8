#include "Rendering/PostProcessing/CPostFX.h"

#include "CGame.h"
#include "Rendering/CScreenSpaceView.h"
#include "VFS/VFSReader.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <cstdio>
#include <regex>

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

std::string CPostFX::RefusalOf(const std::string& source)
{
    if (source.size() > MAX_SHADER_BYTES)
        return "it is larger than " + std::to_string(MAX_SHADER_BYTES) + " bytes";
    // The compiler joins a line that ends in a backslash to the next before
    // it reads a word or a comment: "wh", a backslash, a new line and "ile"
    // are a loop.
    std::string joined;
    for (size_t i = 0; i < source.size(); ++i) {
        if (source[i] == '\\') {
            size_t next = i + 1;
            if (next < source.size() && source[next] == '\r')
                ++next;
            if (next < source.size() && source[next] == '\n') {
                i = next;
                continue;
            }
        }
        joined += source[i];
    }
    // Comments may name the words freely.
    std::string code;
    for (size_t i = 0; i < joined.size(); ++i) {
        if (joined.compare(i, 2, "//") == 0) {
            i = joined.find('\n', i);
            if (i == std::string::npos)
                break;
        } else if (joined.compare(i, 2, "/*") == 0) {
            i = joined.find("*/", i + 2);
            if (i == std::string::npos)
                break;
            ++i;
            code += ' ';
            continue;
        }
        code += joined[i];
    }
    if (code.find("##") != std::string::npos)
        return "it pastes tokens (##)";
    static const std::regex loop("\\b(for|while|do)\\b");
    std::smatch found;
    if (std::regex_search(code, found, loop))
        return "it holds a loop (" + found.str(1) + ")";
    return std::string();
}

std::unique_ptr<sf::Shader> CPostFX::LoadShader(const std::string& path)
{
    auto shader = std::make_unique<sf::Shader>();
    System::IO::VFSFile file = System::IO::VFSReader::GetSingleton()->GetFile(path.c_str());
    if (!file.mData) {
        fprintf(stderr, "warning: pfx: unable to load the shader %s\n", path.c_str());
        return shader;
    }
    const std::string source(file.mData.get(), static_cast<size_t>(file.mSize));
    const std::string refusal = RefusalOf(source);
    if (!refusal.empty())
        fprintf(stderr, "warning: pfx: the shader %s is not used: %s\n", path.c_str(), refusal.c_str());
    else if (!shader->loadFromMemory(source, sf::Shader::Fragment))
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
