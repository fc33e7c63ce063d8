/*
 * Turns a string into coloured triangles that use one page of a font's glyph texture, so a whole
 * text is a single draw call. The setters for text, font, size, style and colour only mark the
 * geometry dirty; GetGeometry rebuilds it when it is next asked for, which draw does too.
 * BuildGeometry walks the string with an SLayout as its pen, AddGlyph moves that pen, and AddQuad
 * writes the vertices. Position, scale and rotation are applied at drawing and need no rebuild.
 * GetRect measures separately from the string, so a change to how characters advance has to be
 * made in both places.
 */
#include "Rendering/CMultiColorString.h"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Sideways shift per pixel of height: a corner 20 pixels above the baseline moves 4.16 pixels to
// the right.
const float kItalicShear = 0.208f;
// The window library keeps a white square at the top left of every glyph page.
const sf::IntRect kWhiteTexel(1, 1, 0, 0);

sf::Uint8 LowByte(wchar_t character)
{
    return static_cast<sf::Uint8>(character & 0xFF);
}

}  // namespace

// The pen of one layout run. y is the baseline, not the top of the line; each underline entry
// holds the x where its line ends and the y of the stroke's upper edge.
struct CMultiColorString::SLayout
{
    float x = 0.0f;
    float y = 0.0f;
    float shear = 0.0f;
    sf::Color color;
    std::vector<sf::Vector2f> underlines;
};

CMultiColorString::CMultiColorString()
    : mFont(nullptr), mSize(30.0f), mStyle(Regular), mColor(sf::Color::White), mVertices(sf::Triangles),
      mGeometryDirty(true)
{
}

std::wstring CMultiColorString::NextColor(const sf::Color& color)
{
    // A component of 0 becomes a null character inside the string, so the result has to be joined
    // as a std::wstring; passing it on as a C string would cut it there.
    return std::wstring{ColorEscape, static_cast<wchar_t>(color.r), static_cast<wchar_t>(color.g),
                        static_cast<wchar_t>(color.b), static_cast<wchar_t>(color.a)};
}

void CMultiColorString::SetText(const std::wstring& text)
{
    mText = text;
    mGeometryDirty = true;
}

void CMultiColorString::SetFont(const sf::Font& font)
{
    mFont = &font;
    mGeometryDirty = true;
}

void CMultiColorString::ClearFont()
{
    mFont = nullptr;
    mGeometryDirty = true;
}

void CMultiColorString::SetSize(float size)
{
    mSize = size;
    mGeometryDirty = true;
}

void CMultiColorString::SetStyle(unsigned int style)
{
    mStyle = style;
    mGeometryDirty = true;
}

void CMultiColorString::SetColor(const sf::Color& color)
{
    mColor = color;
    mGeometryDirty = true;
}

float CMultiColorString::GetRotation() const
{
    // getRotation answers clockwise degrees in [0, 360): SetRotation(90) is stored as 270 and
    // comes back as 360 - 270 = 90. Zero is handled apart because it would come back as 360.
    const float rotation = getRotation();
    return rotation == 0.0f ? 0.0f : 360.0f - rotation;
}

// Glyphs are rasterised at whole sizes; a fractional size scales them.
unsigned int CMultiColorString::CharacterSize() const
{
    return static_cast<unsigned int>(std::max(1L, std::lround(mSize)));
}

const sf::VertexArray& CMultiColorString::GetGeometry() const
{
    if (mGeometryDirty)
        BuildGeometry();
    return mVertices;
}

void CMultiColorString::BuildGeometry() const
{
    // Cleared before the early return, so a text without font or characters is not rebuilt on
    // every request; the next setter marks it again.
    mGeometryDirty = false;
    mVertices.clear();
    if (!mFont || mText.empty())
        return;
    const unsigned int size = CharacterSize();
    SLayout layout;
    // The first baseline lies one character size below the text's origin, because glyphs rise from
    // the baseline and the position means the top left.
    layout.y = static_cast<float>(size);
    layout.shear = (mStyle & Italic) ? kItalicShear : 0.0f;
    layout.color = mColor;

    for (size_t i = 0; i < mText.size(); ++i) {
        // The escape needs four characters after it: at i = 0 a text of five switches the colour,
        // while one of four draws all of them as glyphs. Adding 4 here and the loop's own step
        // together pass over the five.
        if (mText[i] == ColorEscape && i + 4 < mText.size()) {
            layout.color = sf::Color(LowByte(mText[i + 1]), LowByte(mText[i + 2]), LowByte(mText[i + 3]),
                                     LowByte(mText[i + 4]));
            i += 4;
            continue;
        }
        AddGlyph(mText[i], layout);
    }

    if (mStyle & Underlined) {
        // The last line has no newline to record its end, so its underline is added here.
        layout.underlines.push_back(sf::Vector2f(layout.x, layout.y + 2.0f));
        const float thickness = (mStyle & Bold) ? 3.0f : 2.0f;
        for (const sf::Vector2f& line : layout.underlines)
            AddQuad(0.0f, line.y, line.x, line.y + thickness, sf::Vector2f(), kWhiteTexel, layout.color);
    }

    // With mSize 12.4 the glyphs are laid out at 12 and every vertex is multiplied by 12.4 / 12,
    // which brings the first baseline from 12 to 12.4.
    const float factor = mSize / size;
    if (factor != 1.0f) {
        for (size_t v = 0; v < mVertices.getVertexCount(); ++v)
            mVertices[v].position *= factor;
    }
}

void CMultiColorString::AddGlyph(wchar_t character, SLayout& layout) const
{
    const unsigned int size = CharacterSize();
    switch (character) {
    case L'\n':
        // The line's width is known only now, so its underline is recorded before the pen returns
        // to the left edge.
        if (mStyle & Underlined)
            layout.underlines.push_back(sf::Vector2f(layout.x, layout.y + 2.0f));
        layout.y += size;
        layout.x = 0.0f;
        return;
    case L' ':
        layout.x += mFont->getGlyph(L' ', size, false).advance;
        return;
    case L'\t':
        // The tab has no glyph of its own: four spaces.
        layout.x += 4.0f * mFont->getGlyph(L' ', size, false).advance;
        return;
    case L'\v':
        layout.y += 4.0f * size;
        return;
    default:
        break;
    }

    // Bold is never asked of the font; the advance therefore stays that of the regular glyph, and
    // GetRect is right to ignore the style.
    const sf::Glyph& glyph = mFont->getGlyph(static_cast<sf::Uint32>(character), size, false);
    const float left = layout.x + glyph.bounds.left;
    const float top = layout.y + glyph.bounds.top;
    const float right = left + glyph.bounds.width;
    const float bottom = top + glyph.bounds.height;
    // The lean is measured from the glyph's own baseline, so every line leans alike.
    const sf::Vector2f lean(layout.shear * glyph.bounds.top, layout.shear * (glyph.bounds.top + glyph.bounds.height));
    // bounds.top is negative above the baseline: for a glyph from -20 to 0 the lean is (-4.16, 0),
    // and as AddQuad subtracts it, the top moves right and the foot stays.
    AddQuad(left, top, right, bottom, lean, glyph.textureRect, layout.color);
    // Bold is the same glyph drawn four more times, half a pixel to each side, which makes 30
    // vertices instead of 6.
    if (mStyle & Bold) {
        static const sf::Vector2f kBoldOffsets[] = {{-0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, -0.5f}, {0.0f, 0.5f}};
        for (const sf::Vector2f& d : kBoldOffsets)
            AddQuad(left + d.x, top + d.y, right + d.x, bottom + d.y, lean, glyph.textureRect, layout.color);
    }
    layout.x += glyph.advance;
}

// The top corners move left by lean.x, the bottom ones by lean.y (italic).
void CMultiColorString::AddQuad(float left, float top, float right, float bottom, const sf::Vector2f& lean,
                                const sf::IntRect& texture, const sf::Color& color) const
{
    // Texture coordinates are pixels of the glyph page. An underline's rectangle has no size, so
    // its four corners read the same white point and show the plain vertex colour.
    const float u1 = static_cast<float>(texture.left);
    const float v1 = static_cast<float>(texture.top);
    const float u2 = static_cast<float>(texture.left + texture.width);
    const float v2 = static_cast<float>(texture.top + texture.height);
    const sf::Vertex topLeft(sf::Vector2f(left - lean.x, top), color, sf::Vector2f(u1, v1));
    const sf::Vertex topRight(sf::Vector2f(right - lean.x, top), color, sf::Vector2f(u2, v1));
    const sf::Vertex bottomLeft(sf::Vector2f(left - lean.y, bottom), color, sf::Vector2f(u1, v2));
    const sf::Vertex bottomRight(sf::Vector2f(right - lean.y, bottom), color, sf::Vector2f(u2, v2));
    mVertices.append(topLeft);
    mVertices.append(topRight);
    mVertices.append(bottomLeft);
    mVertices.append(bottomLeft);
    mVertices.append(topRight);
    mVertices.append(bottomRight);
}

Rect<float> CMultiColorString::GetRect() const
{
    float width = 0.0f;
    float lineWidth = 0.0f;
    float lines = 1.0f;
    // Without a font no character is visited: a text that is not empty then measures zero wide and
    // one line high.
    if (mFont) {
        const unsigned int size = CharacterSize();
        const float factor = mSize / size;
        const float space = mFont->getGlyph(L' ', size, false).advance * factor;
        for (wchar_t character : mText) {
            switch (character) {
            case L'\n':
                width = std::max(width, lineWidth);
                lineWidth = 0.0f;
                lines += 1.0f;
                break;
            case L'\v':
                lines += 4.0f;
                break;
            case L'\t':
                lineWidth += 4.0f * space;
                break;
            default:
                lineWidth += mFont->getGlyph(static_cast<sf::Uint32>(character), size, false).advance * factor;
                break;
            }
        }
    }
    // Takes in the last line, which no newline has closed. "ab\ncd" at size 20 is as wide as its
    // wider line and 2 * 20 = 40 high.
    width = std::max(width, lineWidth);
    const float height = mText.empty() ? 0.0f : lines * mSize;
    const sf::Vector2f position = getPosition();
    const sf::Vector2f scale = getScale();
    return Rect<float>{position.x, position.y, position.x + width * scale.x, position.y + height * scale.y};
}

void CMultiColorString::draw(sf::RenderTarget& target, sf::RenderStates states) const
{
    if (!mFont)
        return;
    const sf::VertexArray& vertices = GetGeometry();
    if (vertices.getVertexCount() == 0)
        return;
    states.transform *= getTransform();
    // Fetched after the geometry, since asking for glyphs may add them to this page. The size must
    // be the one the glyphs were asked for, as each character size has its own page.
    states.texture = &mFont->getTexture(CharacterSize());
    target.draw(vertices, states);
}
