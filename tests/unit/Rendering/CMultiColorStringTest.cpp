// The multi-colour text's layout: colour escapes, white space, line breaks,
// styles and underlines, and how the text is measured.
#include "../Support/Display.h"
#include "Rendering/CMultiColorString.h"

#include <SFML/Graphics/Font.hpp>
#include <gtest/gtest.h>

namespace {

const unsigned kSize = 20;
// Two triangles of three vertices each.
const size_t kQuad = 6;  // vertices per quad

// Expected positions are worked out from the metrics of the same font at the same size, so the
// tests do not depend on the numbers in the font file.
class CMultiColorStringTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The path is relative, so the tests have to run from the directory that holds data. A
        // failure here keeps the test body from running.
        ASSERT_TRUE(mFont.loadFromFile("data/GUI/verdana.ttf"));
        mText.SetFont(mFont);
        mText.SetSize(static_cast<float>(kSize));
    }
    // How far the pen moves after the character, from the regular face: bold is passed as false.
    float Advance(wchar_t c) { return mFont.getGlyph(c, kSize, false).advance; }
    const sf::Glyph& Glyph(wchar_t c) { return mFont.getGlyph(c, kSize, false); }
    size_t Quads() { return mText.GetGeometry().getVertexCount() / kQuad; }
    // The first vertex (top left) of quad q.
    const sf::Vertex& TopLeft(size_t q) { return mText.GetGeometry()[q * kQuad]; }
    // Vertex 2 of a quad is its bottom left corner and vertex 5 its bottom right. A quad has to
    // exist before it is indexed, so tests check the count first.
    const sf::Vertex& BottomLeft(size_t q) { return mText.GetGeometry()[q * kQuad + 2]; }
    const sf::Vertex& BottomRight(size_t q) { return mText.GetGeometry()[q * kQuad + 5]; }

    sf::Font mFont;
    CMultiColorString mText;
};

TEST_F(CMultiColorStringTest, NextColorIsTheEscapeAndFourComponentCharacters)
{
    // The components go in as raw character codes, not as digits, so an escape is always five
    // characters long.
    EXPECT_EQ(CMultiColorString::NextColor(sf::Color(10, 20, 30, 40)), (std::wstring{0x1680, 10, 20, 30, 40}));
}

TEST_F(CMultiColorStringTest, EscapeColoursTheRestOfTheText)
{
    // Asking a font for a glyph also renders it into the font's texture, which needs an OpenGL
    // context and with it a display.
    QM_NEEDS_DISPLAY();
    mText.SetColor(sf::Color(200, 200, 200));
    // 15 characters, of which two escapes take five each, leaving five glyphs. A colour holds
    // until the next escape; a and b come before the first and keep the colour of the text.
    mText.SetText(L"ab" + CMultiColorString::NextColor(sf::Color(255, 0, 0, 255)) + L"cd" +
                  CMultiColorString::NextColor(sf::Color(0, 0, 255, 128)) + L"e");
    ASSERT_EQ(Quads(), 5u);
    const sf::Color expected[] = {sf::Color(200, 200, 200), sf::Color(200, 200, 200), sf::Color::Red, sf::Color::Red,
                                  sf::Color(0, 0, 255, 128)};
    for (size_t q = 0; q < 5; ++q) {
        for (size_t v = 0; v < kQuad; ++v)
            EXPECT_EQ(mText.GetGeometry()[q * kQuad + v].color, expected[q]) << q;
    }
    // The escape takes no room: c follows b directly.
    EXPECT_FLOAT_EQ(TopLeft(2).position.x, Advance(L'a') + Advance(L'b') + Glyph(L'c').bounds.left);
}

TEST_F(CMultiColorStringTest, EscapeWithoutFourCharactersIsDrawnAsGlyphs)
{
    QM_NEEDS_DISPLAY();
    // Only three characters follow the mark, so it is no escape: a, b, the mark, x, y and z make
    // six quads. With four, below, w to z are used up as colour components and only a and b are
    // drawn.
    mText.SetText(std::wstring(L"ab") + wchar_t(0x1680) + L"xyz");
    EXPECT_EQ(Quads(), 6u);
    mText.SetText(std::wstring(L"ab") + wchar_t(0x1680) + L"wxyz");
    EXPECT_EQ(Quads(), 2u);
}

TEST_F(CMultiColorStringTest, WhiteSpaceAndLineBreaksMoveThePen)
{
    QM_NEEDS_DISPLAY();
    const float space = Advance(L' ');
    // The line height equals the character size, and the first baseline lies one line below the
    // top, at 20 rather than 0.
    const float line = static_cast<float>(kSize);
    const struct
    {
        const wchar_t* text;
        float x;  // where the pen stands before the last glyph
        float y;  // its baseline
    } cases[] = {
        {L"ab", Advance(L'a'), line},
        {L"a b", Advance(L'a') + space, line},
        {L"a\tb", Advance(L'a') + 4 * space, line},
        {L"a\nb", 0.0f, 2 * line},
        {L"a\vb", Advance(L'a'), 5 * line},
        {L"a\n\nb", 0.0f, 3 * line},
    };
    // A tab is worth four spaces. A vertical tab goes down four lines and keeps x, so b lands on
    // baseline 100; a line break goes down one and returns x to 0.
    for (const auto& c : cases) {
        mText.SetText(c.text);
        ASSERT_EQ(Quads(), 2u) << "white space draws nothing";
        // The quad starts at the pen plus the glyph's own offset. bounds.top counts from the
        // baseline and is negative for a letter that rises above it.
        const sf::Glyph& b = Glyph(L'b');
        EXPECT_FLOAT_EQ(TopLeft(1).position.x, c.x + b.bounds.left) << c.text;
        EXPECT_FLOAT_EQ(TopLeft(1).position.y, c.y + b.bounds.top) << c.text;
    }
}

TEST_F(CMultiColorStringTest, BoldDrawsFourShiftedCopiesAndItalicLeans)
{
    QM_NEEDS_DISPLAY();
    mText.SetText(L"l");
    mText.SetStyle(CMultiColorString::Bold);
    ASSERT_EQ(Quads(), 5u);
    const sf::Vector2f plain = TopLeft(0).position;
    // Half a pixel left, right, up and down. The unshifted glyph comes first as quad 0, which
    // makes five quads in all.
    const sf::Vector2f offsets[] = {{-0.5f, 0}, {0.5f, 0}, {0, -0.5f}, {0, 0.5f}};
    for (size_t q = 1; q < 5; ++q)
        EXPECT_EQ(TopLeft(q).position, plain + offsets[q - 1]) << q;

    // A new style replaces the old one: the four bold copies are gone and one quad is left.
    mText.SetStyle(CMultiColorString::Italic);
    ASSERT_EQ(Quads(), 1u);
    const float height = BottomLeft(0).position.y - TopLeft(0).position.y;
    EXPECT_GT(height, 0.0f);
    // Leaning right: the top is further right by 0.208 of the glyph's height.
    EXPECT_NEAR(TopLeft(0).position.x - BottomLeft(0).position.x, 0.208f * height, 1e-3f);
}

// A lean about the top of the text instead would push each line further aside than the one before,
// by 0.208 * 20 = 4.16 pixels a line.
TEST_F(CMultiColorStringTest, ItalicLinesLeanAboutTheirOwnBaselines)
{
    QM_NEEDS_DISPLAY();
    mText.SetText(L"l\nl\nl\nl\nl");
    mText.SetStyle(CMultiColorString::Italic);
    ASSERT_EQ(Quads(), 5u);
    const sf::Glyph& glyph = Glyph(L'l');
    for (size_t line = 0; line < 5; ++line) {
        // The corner on the baseline stays where the upright glyph has it, on every line.
        const float baseline = (line + 1.0f) * kSize;
        const float top = baseline + glyph.bounds.top;
        const float bottom = top + glyph.bounds.height;
        EXPECT_FLOAT_EQ(TopLeft(line).position.y, top) << line;
        // bounds.top is negative, so the subtraction moves the top to the right: a letter rising
        // 15 pixels shifts by 3.12.
        EXPECT_NEAR(TopLeft(line).position.x, glyph.bounds.left - 0.208f * glyph.bounds.top, 1e-3f) << line;
        // For a glyph that stands on the baseline the difference is 0 and the corner does not
        // move; one reaching below it would shift to the left.
        EXPECT_NEAR(BottomLeft(line).position.x, glyph.bounds.left - 0.208f * (bottom - baseline), 1e-3f) << line;
    }
}

TEST_F(CMultiColorStringTest, UnderlinesEveryLineInTheLastColour)
{
    QM_NEEDS_DISPLAY();
    // The escape stands at the very end and colours no glyph. The underlines of both lines still
    // turn green, because they take the colour in force when the text ends.
    mText.SetText(L"ab\nc" + CMultiColorString::NextColor(sf::Color::Green));
    mText.SetStyle(CMultiColorString::Underlined);
    ASSERT_EQ(Quads(), 3u + 2u);
    const float line = static_cast<float>(kSize);
    // An underline runs from x = 0 to where the pen ends, and begins 2 pixels below the baseline
    // with a thickness of 2: from 22 to 24 for the first line, from 42 to 44 for the second.
    const struct
    {
        float width;
        float top;
    } lines[] = {{Advance(L'a') + Advance(L'b'), line + 2}, {Advance(L'c'), 2 * line + 2}};
    for (size_t l = 0; l < 2; ++l) {
        // The underlines come after the three glyph quads, one for each line.
        const size_t q = 3 + l;
        EXPECT_FLOAT_EQ(TopLeft(q).position.x, 0.0f);
        EXPECT_FLOAT_EQ(TopLeft(q).position.y, lines[l].top);
        EXPECT_FLOAT_EQ(BottomRight(q).position.x, lines[l].width);
        EXPECT_FLOAT_EQ(BottomRight(q).position.y, lines[l].top + 2);
        EXPECT_EQ(TopLeft(q).color, sf::Color::Green);
    }
    // Bold makes the underline 3 pixels thick instead of 2. The last quad is an underline here
    // too.
    mText.SetStyle(CMultiColorString::Underlined | CMultiColorString::Bold);
    EXPECT_FLOAT_EQ(BottomRight(Quads() - 1).position.y - TopLeft(Quads() - 1).position.y, 3.0f);
}

TEST_F(CMultiColorStringTest, MeasuresEscapesAsOrdinaryCharacters)
{
    QM_NEEDS_DISPLAY();
    const std::wstring escape = CMultiColorString::NextColor(sf::Color(200, 100, 50, 255));
    mText.SetText(L"ab" + escape + L"cd");
    mText.SetPosition(10, 5);
    float width = 0.0f;
    // GetText returns the text with its escapes, so this sum includes the advances of all five
    // escape characters. The measured box is therefore wider than what is drawn.
    for (wchar_t c : mText.GetText())
        width += Advance(c);
    const Rect<float> rect = mText.GetRect();
    EXPECT_FLOAT_EQ(rect.left, 10.0f);
    EXPECT_FLOAT_EQ(rect.top, 5.0f);
    EXPECT_FLOAT_EQ(rect.right, 10.0f + width);
    EXPECT_GT(width, Advance(L'a') + Advance(L'b') + Advance(L'c') + Advance(L'd'));
    EXPECT_FLOAT_EQ(rect.bottom, 5.0f + kSize);

    // The height counts lines and not glyph outlines: two lines of 20 pixels below the top at 5
    // end at 45.
    mText.SetText(L"wide line\nx");
    EXPECT_FLOAT_EQ(mText.GetRect().bottom, 5.0f + 2 * kSize);
}

TEST_F(CMultiColorStringTest, NothingToDrawWithoutFontOrText)
{
    mText.SetText(L"");
    EXPECT_EQ(Quads(), 0u);
    // Has a text but no font, the reverse of the case above. It also shows the size a new text
    // starts with, 30.
    CMultiColorString fontless;
    fontless.SetText(L"abc");
    EXPECT_EQ(fontless.GetGeometry().getVertexCount(), 0u);
    EXPECT_EQ(fontless.GetSize(), 30.0f);
}

}  // namespace
