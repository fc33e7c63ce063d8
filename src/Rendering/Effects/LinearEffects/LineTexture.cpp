/*
 * Looks the image up once, reads its texture at each draw, and draws line quads with or without
 * it.
 */
#include "Rendering/Effects/LinearEffects/LineTexture.h"

#include "ResourceManager/CImage.h"
#include "ResourceManager/CResourceManager.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/VertexArray.hpp>

LineTexture::LineTexture(const std::string& image)
    : mImage(System::Resource::CResourceManager::GetSingleton()->GetImage(image))
{
}

const sf::Texture* LineTexture::Get() const
{
    System::Resource::CImage* image = mImage;
    return image ? image->GetTexture() : nullptr;
}

void DrawLineQuads(sf::RenderWindow& window, sf::VertexArray& quads, const sf::Texture* texture)
{
    if (texture) {
        // SFML takes texture coordinates in pixels: with a 64 by 32 texture (1, 1) becomes (64,
        // 32). The caller's array is changed, so drawing it twice would scale it twice.
        const sf::Vector2f size(texture->getSize());
        for (size_t i = 0; i < quads.getVertexCount(); ++i) {
            quads[i].texCoords.x *= size.x;
            quads[i].texCoords.y *= size.y;
        }
    }
    sf::RenderStates states(sf::BlendAlpha);
    states.texture = texture;
    window.draw(quads, states);
}
