// Text areas: wrapping at spaces and inside long words, explicit breaks,
// font sizes from the height, automatic height, centring and the background.
#include "../Support/Display.h"
#include "GUI/CTextArea.h"

#include "Rendering/CHudStaticText.h"
#include "Rendering/CMultiColorString.h"
#include "WidgetTestSupport.h"

#include <SFML/Graphics/Font.hpp>
#include <cmath>

namespace {

using namespace GUI;

const char* const kFont = "data/GUI/verdana.ttf";

class CTextAreaTest : public WidgetTest
{
protected:
    // A text area of 20-pixel text, as wide as the given text is at that size plus the extra pixels.
    CTextArea* Area(const std::wstring& fitting, float extra)
    {
        CTextArea* area = mRoot->CreateTextArea("text");
        area->SetFont(kFont, 20, GU_PIXELS);
        area->SetPosition(10, 10, Width(area, fitting) + extra, 100, GU_PIXELS);
        return area;
    }
    static float Width(CTextArea* area, const std::wstring& text)
    {
        const sf::Font* font = area->GetSFString()->GetFont();
        float width = 0.0f;
        for (wchar_t c : text)
            width += font->getGlyph(c, 20, false).advance;
        return width;
    }
    static std::wstring Drawn(CTextArea* area) { return area->GetSFString()->GetText(); }
};

TEST_F(CTextAreaTest, Wrapping)
{
    QM_NEEDS_DISPLAY();
    const struct
    {
        std::wstring text;
        std::wstring fitting;  // what fills a line but for a pixel
        std::wstring wrapped;
        int lines;
    } cases[] = {
        // The second word goes to the next line; the space stays behind.
        {L"abc def", L"abc d", L"abc \ndef", 2},
        // A word twice the line: one break where it overflows, the rest overflows the next line.
        {L"abcdefghijkl", L"abcdef", L"abcdef\nghijkl", 2},
        // An explicit break counts, and the line after it is measured from 0.
        {L"ab cd\nef gh", L"ab cd", L"ab cd\nef gh", 2},
        {L"ab cd ef gh", L"ab cd", L"ab cd \nef gh", 2},
        {L"", L"ab", L"", 1},
        // A moved word too long for its new line is broken once more, and no further.
        // (Digits are all of one width.)
        {L"1 2345678901", L"1 234", L"1 \n2345\n678901", 3},
    };
    for (const auto& c : cases) {
        CTextArea* area = Area(c.fitting, 0.5f);
        area->SetText(c.text);
        Layout();
        EXPECT_EQ(Drawn(area), c.wrapped) << std::string(c.text.begin(), c.text.end());
        EXPECT_EQ(area->GetLineCount(), c.lines);
        EXPECT_EQ(area->GetText(), c.text);
        area->Remove();
    }
}

TEST_F(CTextAreaTest, WrappedAgainWhenTheWidthChanges)
{
    QM_NEEDS_DISPLAY();
    CTextArea* area = Area(L"abc d", 0.5f);
    area->SetText(L"abc def");
    Layout();
    EXPECT_EQ(Drawn(area), L"abc \ndef");
    area->SetPosition(10, 10, 400, 100, GU_PIXELS);
    Layout();
    EXPECT_EQ(Drawn(area), L"abc def");
}

TEST_F(CTextAreaTest, PercentSizeFollowsTheInnerHeight)
{
    QM_NEEDS_DISPLAY();
    const struct
    {
        float height, padding, size;
    } cases[] = {{40, 0, 20}, {76, 0, 38}, {50, 5, 20}};
    for (const auto& c : cases) {
        CTextArea* area = mRoot->CreateTextArea("text");
        area->SetPosition(0, 0, 300, c.height, GU_PIXELS);
        area->SetPadding(0, c.padding, 0, c.padding, GU_PIXELS);
        area->SetFont(kFont, 50, GU_PERCENT);
        area->SetText(L"size");
        Layout();
        EXPECT_EQ(area->GetSFString()->GetSize(), c.size) << c.height;
        area->SetFont(kFont, 4, GU_PIXELS);  // the units add up
        Layout();
        EXPECT_EQ(area->GetSFString()->GetSize(), c.size + 4);
        area->Remove();
    }
}

TEST_F(CTextAreaTest, AutomaticHeightFitsTheLines)
{
    QM_NEEDS_DISPLAY();
    CTextArea* area = mRoot->CreateTextArea("text");
    area->SetFont(kFont, 14, GU_PIXELS);
    area->SetPosition(0, 0, 400, 10, GU_PIXELS);
    area->SetPosition(0, 0, 0, 30);  // the percent height goes
    area->SetPadding(0, 2, 0, 2, GU_PIXELS);
    area->SetAutoHeight();
    area->SetText(L"one\ntwo\nthree");
    Layout();
    const sf::FloatRect j = area->GetSFString()->GetFont()->getGlyph(L'j', 14, false).bounds;
    EXPECT_FLOAT_EQ(area->GetSize(GU_PIXELS).y, 3 * 14 + j.top + j.height + 4);
    EXPECT_EQ(area->GetSize(GU_PERCENT).y, 0.0f);
    Layout();
    EXPECT_FLOAT_EQ(area->GetGlobalSize().y, 3 * 14 + j.top + j.height + 4);

    // Percent padding takes its share of the height; an empty text is one line.
    area->SetPadding(0, 10, 0, 10, GU_PERCENT);
    area->SetText(L"");
    Layout();
    EXPECT_FLOAT_EQ(area->GetSize(GU_PIXELS).y, (14 + j.top + j.height + 4) / 0.8f);
}

TEST_F(CTextAreaTest, CentringUsesThePreviousRectangle)
{
    QM_NEEDS_DISPLAY();
    CTextArea* area = mRoot->CreateTextArea("text");
    area->SetFont(kFont, 20, GU_PIXELS);
    area->SetPosition(100, 50, 200, 40, GU_PIXELS);
    area->SetCenter(true);
    area->SetText(L"mid");
    Layout();  // the text is set after it was placed
    Layout();
    const Rect<float> rect = area->GetSFString()->GetRect();
    EXPECT_NEAR((rect.left + rect.right) / 2.0f, 200.0f, 1.0f);
    EXPECT_NEAR((rect.top + rect.bottom) / 2.0f, 70.0f, 1.0f);

    area->SetCenter(false);
    Layout();
    EXPECT_EQ(area->GetSFString()->GetPosition(), sf::Vector2f(100, 50));
}

TEST_F(CTextAreaTest, LayersAndBackground)
{
    CTextArea* area = mRoot->CreateTextArea("text", true, 20);
    area->SetPosition(10, 10, 100, 30, GU_PIXELS);
    EXPECT_EQ(area->GetBackground(), nullptr);
    area->SetBackgroundImage("data/GUI/transparent-black.png");
    Layout();
    ExpectCovers(area->GetBackground(), sf::FloatRect(10, 10, 100, 30));
    EXPECT_TRUE(WidgetTest::Drawn(area->GetBackground()));
    area->SetVisible(false);
    Layout();
    EXPECT_FALSE(WidgetTest::Drawn(area->GetBackground()));
    EXPECT_FALSE(area->GetTextDrawable()->mVisible);
    EXPECT_EQ(area->CreateTextArea("child")->GetLayer(), 18u);
}

TEST_F(CTextAreaTest, ColourEscapes)
{
    QM_NEEDS_DISPLAY();
    const std::wstring red = CTextArea::GetNextColorString(sf::Color::Red);
    EXPECT_EQ(red, CMultiColorString::NextColor(sf::Color::Red));
    CTextArea* area = Area(L"ab", 400);
    area->SetText(L"ab" + red + L"cd");
    Layout();
    EXPECT_EQ(Drawn(area), L"ab" + red + L"cd");
}

}  // namespace
