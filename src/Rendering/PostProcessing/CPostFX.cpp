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

namespace {

// The length of the new line at `at` as the shader compiler reads one: LF, CR,
// CR LF or LF CR; 0 when there is none.
size_t NewlineLength(const std::string& text, size_t at)
{
    const char c = text[at];
    if (c != '\r' && c != '\n')
        return 0;
    const bool pair = at + 1 < text.size() && (text[at + 1] == '\r' || text[at + 1] == '\n') && text[at + 1] != c;
    return pair ? 2 : 1;
}

}  // namespace

std::string CPostFX::RefusalOf(const std::string& source)
{
    if (source.size() > MAX_SHADER_BYTES)
        return "it is larger than " + std::to_string(MAX_SHADER_BYTES) + " bytes";
    // The compiler joins a line that ends in a backslash to the next before
    // it reads a word or a comment: "wh", a backslash, a new line and "ile"
    // are a loop. Its new line is any of LF, CR, CR LF and LF CR.
    std::string joined;
    for (size_t i = 0; i < source.size(); ++i) {
        const size_t newline = i + 1 < source.size() ? NewlineLength(source, i + 1) : 0;
        if (source[i] == '\\' && newline > 0) {
            i += newline;
            continue;
        }
        joined += source[i];
    }
    // Comments may name the words freely; a line comment ends at any new line.
    std::string code;
    for (size_t i = 0; i < joined.size(); ++i) {
        if (joined.compare(i, 2, "//") == 0) {
            i = joined.find_first_of("\r\n", i);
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
