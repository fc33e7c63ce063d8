#include "GUI/CTextArea.h"

#include "GUI/CRoot.h"
#include "GUI/WidgetSprites.h"
#include "Rendering/CDrawableManager.h"
#include "Rendering/CHudSprite.h"
#include "Rendering/CHudStaticText.h"
#include "Rendering/CMultiColorString.h"

#include <SFML/Graphics/Font.hpp>
#include <algorithm>
#include <cmath>

namespace GUI {

namespace {

// What one character adds to a line, in the string's pixels: glyphs come at
// whole sizes, the string may be drawn between them.
struct SGlyphMeasure
{
    explicit SGlyphMeasure(const CMultiColorString& string)
        : font(*string.GetFont()),
          size(static_cast<unsigned int>(std::max(1L, std::lround(string.GetSize())))),
          scale(string.GetSize() / static_cast<float>(size)),
          bold((string.GetStyle() & CMultiColorString::Bold) != 0)
    {
    }
    // A break has no width: the font would answer its missing-glyph box.
    float Advance(wchar_t character) const
    {
        return character == L'\n' ? 0.0f : font.getGlyph(character, size, bold).advance * scale;
    }
    float Descent(wchar_t character) const
    {
        const sf::FloatRect bounds = font.getGlyph(character, size, bold).bounds;
        return (bounds.top + bounds.height) * scale;
    }

    const sf::Font& font;
    unsigned int size;
    float scale;
    bool bold;
};

}  // namespace

CTextArea::CTextArea(const std::string& name, CGUIObject* parent, unsigned int layer)
    : CGUIObject(name, GT_TEXT_AREA, parent, layer),
      mBackground(nullptr),
      mFontSize{0.0f, 0.0f},
      mAutoHeight(false),
      mTextDirty(true),
      mCenter(false),
      mHasFont(false),
      mShrinkToFit(false),
      mLineCount(1)
{
    mChildLayerStep = 2;
    mTextDrawable = CDrawableManager::GetSingleton()->CreateHudStaticText(static_cast<int>(layer) - 1);
    if (mTextDrawable)
        mTextDrawable->GetSFString()->SetColor(sf::Color::White);
}

CTextArea::~CTextArea()
{
    DestroyWidgetDrawable(mBackground);
    DestroyWidgetDrawable(mTextDrawable);
}

void CTextArea::SetText(const std::wstring& text)
{
    mText = text;
    mTextDirty = true;
}

unsigned int CTextArea::CharacterSize() const
{
    const float innerHeight = mInnerRect.bottom - mInnerRect.top;
    const float size = std::floor(innerHeight * mFontSize[GU_PERCENT] + mFontSize[GU_PIXELS]);
    return size > 0.0f ? FittedSize(static_cast<unsigned int>(size)) : 0u;
}

unsigned int CTextArea::FittedSize(unsigned int size) const
{
    const CMultiColorString* string = GetSFString();
    const float lineWidth = mInnerRect.right - mInnerRect.left;
    // Before the first layout there is no width to fit.
    if (!mShrinkToFit || !string || !string->GetFont() || !(lineWidth > 0.0f))
        return size;
    const sf::Font& font = *string->GetFont();
    const bool bold = (string->GetStyle() & CMultiColorString::Bold) != 0;
    while (size > 1) {
        float width = 0.0f;
        for (const wchar_t character : mText)
            width += font.getGlyph(character, size, bold).advance;
        if (!(width > lineWidth))
            break;
        // Glyphs do not scale exactly; the next round measures again.
        const unsigned int scaled = static_cast<unsigned int>(std::floor(static_cast<float>(size) * lineWidth / width));
        size = std::max(1u, std::min(size - 1, scaled));
    }
    return size;
}

void CTextArea::SetFont(const std::string& file, float size, guiUnit unit)
{
    mFontSize[unit] = unit == GU_PERCENT ? size / 100.0f : size;  // 50 % is exactly a half
    mHasFont = mHasFont || !file.empty();
    if (mTextDrawable && !file.empty())  // no locale yet: no font to ask for
        mTextDrawable->SetFont(file, CharacterSize());
    mTextDirty = true;
}

void CTextArea::SetColor(const sf::Color& color)
{
    if (mTextDrawable)
        mTextDrawable->GetSFString()->SetColor(color);
}

void CTextArea::SetAutoHeight()
{
    mAutoHeight = true;
    mTextDirty = true;
}

void CTextArea::SetShrinkToFit()
{
    mShrinkToFit = true;
    mTextDirty = true;
}

void CTextArea::SetBackgroundImage(const std::string& path)
{
    SetSpriteImage(mBackground, static_cast<int>(mLayer), path);
}

CMultiColorString* CTextArea::GetSFString() const
{
    return mTextDrawable ? mTextDrawable->GetSFString() : nullptr;
}

std::wstring CTextArea::GetNextColorString(const sf::Color& color)
{
    return CMultiColorString::NextColor(color);
}

bool CTextArea::OnMouseEvent(float x, float y, mouseEvent event)
{
    CGUIObject::OnMouseEvent(x, y, event);
    if (IsLeftPress(event))
        CRoot::GetSingleton()->SetActiveObject(nullptr);
    return true;
}

int CTextArea::Wrap(std::wstring& text) const
{
    int lines = 1;
    const CMultiColorString* string = GetSFString();
    if (text.empty() || !string || !string->GetFont())
        return lines;
    const SGlyphMeasure measure(*string);
    const float lineWidth = mInnerRect.right - mInnerRect.left;
    const size_t none = std::wstring::npos;
    float x = 0.0f, w = 0.0f;
    // Built anew rather than by inserting into the text, which would move its
    // whole tail once a line: a long text would take time by its square.
    // Positions are in the wrapped text; a break is put before a word at most
    // as long as a line, or appended.
    std::wstring wrapped;
    wrapped.reserve(text.size() + text.size() / 16 + 1);
    size_t wordStart = none, lineStart = 0;
    for (const wchar_t character : text) {
        if (character == L' ') {
            wordStart = none;
        } else if (character == L'\n') {
            ++lines;
            wordStart = none;
            x = 0.0f;
            lineStart = wrapped.size() + 1;
        } else if (wordStart == none) {
            wordStart = wrapped.size();
            w = 0.0f;
        }
        wrapped.push_back(character);
        const float advance = measure.Advance(character);
        x += advance;
        w += advance;
        if (!(x > lineWidth) || wordStart == none)
            continue;  // an overflow that came with a space breaks nothing
        if (lineStart < wordStart) {
            // The word goes to the next line.
            wrapped.insert(wordStart, 1, L'\n');
            ++lines;
            lineStart = wordStart;
            x = w;
        } else if (wordStart == lineStart) {
            // Too long for a line of its own: broken once, where it overflows.
            lineStart = wrapped.size() - 1;
            wrapped.insert(lineStart, 1, L'\n');
            ++lines;
            x = 0.0f;
        }
    }
    text.swap(wrapped);
    return lines;
}

void CTextArea::FitHeight(int lines)
{
    const CMultiColorString* string = GetSFString();
    if (!string)
        return;
    const float descent = string->GetFont() ? SGlyphMeasure(*string).Descent(L'j') : 0.0f;
    const float pixels = static_cast<float>(lines) * string->GetSize() + descent + mPadding[GU_PIXELS].top +
                         mPadding[GU_PIXELS].bottom;
    const float share = 1.0f - mPadding[GU_PERCENT].top - mPadding[GU_PERCENT].bottom;
    mSize[GU_PIXELS].y = share > 0.0f ? pixels / share : pixels;
    mSize[GU_PERCENT].y = 0.0f;
}

void CTextArea::UpdateText()
{
    if (!mTextDrawable)
        return;
    std::wstring text = mText;
    mLineCount = Wrap(text);
    mTextDrawable->GetSFString()->SetText(text);
    if (mAutoHeight)
        FitHeight(mLineCount);
}

void CTextArea::UpdateSprites(float)
{
    PlaceSprite(mBackground, mVisible, mGlobalPosition, mGlobalSize, mClipRect);
    if (!mTextDrawable)
        return;
    mTextDrawable->mVisible = mVisible;
    if (mVisible) {
        const unsigned int size = CharacterSize();
        CMultiColorString* string = mTextDrawable->GetSFString();
        if (mHasFont) {
            // Wrapped again while the size holds; a new size is measured from the next step.
            mTextDirty = std::fabs(static_cast<float>(size) - string->GetSize()) < 0.01f;
            mTextDrawable->SetFontSize(size);
        }
        mTextDrawable->SetClipRect(mClipRect);
        float x = mInnerRect.left, y = mInnerRect.top;
        if (mCenter) {
            const Rect<float> rect = string->GetRect();
            x = (mInnerRect.left + mInnerRect.right - (rect.right - rect.left)) / 2.0f;
            y = (mInnerRect.top + mInnerRect.bottom - (rect.bottom - rect.top)) / 2.0f;
        }
        mTextDrawable->SetPosition(x, y);
    }
    if (mTextDirty) {
        UpdateText();
        mTextDirty = false;
    }
}

}  // namespace GUI
