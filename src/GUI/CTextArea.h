// A text inside a widget rectangle: wrapped to the inner width at spaces (a
// word too long for a line of its own is broken once), its font size in
// percent of the inner height or in pixels, optionally centred, optionally
// growing or shrinking its own height to the wrapped text, with an optional
// background. Texts may carry colour escapes. Owned by its parent widget.
#pragma once

#include "GUI/CGUIObject.h"

#include <SFML/Graphics/Color.hpp>
#include <string>

class CHudSprite;
class CHudStaticText;
class CMultiColorString;

namespace GUI {

class CTextArea : public CGUIObject
{
public:
    CTextArea(const std::string& name, CGUIObject* parent, unsigned int layer);
    ~CTextArea() override;

    // The text as set, without the breaks wrapping adds.
    void SetText(const std::wstring& text);
    const std::wstring& GetText() const { return mText; }
    void SetFont(const std::string& file, float size, guiUnit unit);
    void SetColor(const sf::Color& color);
    void SetCenter(bool center) { mCenter = center; }
    // Cannot be turned off again.
    void SetAutoHeight();
    // For a one-word label: a text wider than the inner width is drawn at a
    // smaller size instead of being broken. Cannot be turned off again.
    void SetShrinkToFit();
    void SetBackgroundImage(const std::string& path);

    CHudStaticText* GetTextDrawable() const { return mTextDrawable; }
    CHudSprite* GetBackground() const { return mBackground; }
    CMultiColorString* GetSFString() const;
    static std::wstring GetNextColorString(const sf::Color& color);
    // The lines of the last wrapping.
    int GetLineCount() const { return mLineCount; }

    // Wraps the text into the drawable and applies the automatic height.
    void UpdateText();

    // Passes every event on to the widgets behind.
    bool OnMouseEvent(float x, float y, mouseEvent event) override;
    void UpdateSprites(float dt) override;

private:
    unsigned int CharacterSize() const;
    unsigned int FittedSize(unsigned int size) const;
    int Wrap(std::wstring& text) const;
    void FitHeight(int lines);

    CHudSprite* mBackground;
    CHudStaticText* mTextDrawable;
    std::wstring mText;
    float mFontSize[2];
    bool mAutoHeight;
    bool mTextDirty;
    bool mCenter;
    bool mHasFont;  // sizes are only asked of a font that was set
    bool mShrinkToFit;
    int mLineCount;
};

}  // namespace GUI
