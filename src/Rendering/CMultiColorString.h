// The text of screen texts: glyph quads from a font, with inline colour
// changes. U+1680 followed by four characters switches the colour, for the
// rest of the text and its underlines, to (red, green, blue, alpha) made of
// their low bytes; with fewer than four after it, it is an ordinary glyph.
// Angles turn counter-clockwise, as everywhere in the game. The font is the
// cache's; the text does not own it.
#pragma once

#include "Utils/Rect.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Drawable.hpp>
#include <SFML/Graphics/Transformable.hpp>
#include <SFML/Graphics/VertexArray.hpp>
#include <string>

namespace sf {
class Font;
}

class CMultiColorString : public sf::Drawable, private sf::Transformable
{
public:
    enum EStyle
    {
        Regular = 0,
        Bold = 1,
        Italic = 2,
        Underlined = 4
    };
    static const wchar_t ColorEscape = 0x1680;

    CMultiColorString();
    ~CMultiColorString() override {}

    // The five characters that switch a text to that colour.
    static std::wstring NextColor(const sf::Color& color);

    void SetText(const std::wstring& text);
    const std::wstring& GetText() const { return mText; }
    // Without a font nothing is drawn.
    void SetFont(const sf::Font& font);
    void ClearFont();
    const sf::Font* GetFont() const { return mFont; }
    // Pixels per line; 30 at construction.
    void SetSize(float size);
    float GetSize() const { return mSize; }
    void SetStyle(unsigned int style);
    unsigned int GetStyle() const { return mStyle; }
    void SetColor(const sf::Color& color);
    const sf::Color& GetColor() const { return mColor; }

    void SetPosition(float x, float y) { setPosition(x, y); }
    sf::Vector2f GetPosition() const { return getPosition(); }
    void SetScale(float x, float y) { setScale(x, y); }
    sf::Vector2f GetScale() const { return getScale(); }
    // Degrees, counter-clockwise.
    void SetRotation(float degrees) { setRotation(-degrees); }
    float GetRotation() const;

    // The measured box, positioned and scaled. Every character counts as what
    // it is, the colour escapes included, as the old window library measured.
    Rect<float> GetRect() const;
    // The quads as drawn (six vertices each), in the text's own pixels.
    const sf::VertexArray& GetGeometry() const;

private:
    struct SLayout;
    void draw(sf::RenderTarget& target, sf::RenderStates states) const override;
    unsigned int CharacterSize() const;
    void BuildGeometry() const;
    void AddGlyph(wchar_t character, SLayout& layout) const;
    void AddQuad(float left, float top, float right, float bottom, const sf::Vector2f& lean,
                 const sf::IntRect& texture, const sf::Color& color) const;

    std::wstring mText;
    const sf::Font* mFont;
    float mSize;
    unsigned int mStyle;
    sf::Color mColor;
    mutable sf::VertexArray mVertices;
    mutable bool mGeometryDirty;
};
