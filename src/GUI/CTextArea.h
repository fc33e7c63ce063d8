// A text inside a widget rectangle, with its font size in percent of the
// inner height or in pixels. This form places the text at the inner corner
// (or centred) without wrapping and has no background; the full widget
// replaces it. Owned by its parent widget.
#pragma once

#include "GUI/CGUIObject.h"

#include <SFML/Graphics/Color.hpp>

class CHudStaticText;

namespace GUI {

class CTextArea : public CGUIObject
{
public:
    CTextArea(const std::string& name, CGUIObject* parent, unsigned int layer);
    ~CTextArea() override;

    void SetText(const std::wstring& text);
    const std::wstring& GetText() const { return mText; }
    void SetFont(const std::string& file, float size, guiUnit unit);
    void SetColor(const sf::Color& color);
    void SetCenter(bool center) { mCenter = center; }
    CHudStaticText* GetTextDrawable() const { return mTextDrawable; }

    // Passes every event on to the widgets behind.
    bool OnMouseEvent(float x, float y, mouseEvent event) override;
    void UpdateSprites(float dt) override;

private:
    unsigned int CharacterSize() const;

    CHudStaticText* mTextDrawable;
    std::wstring mText;
    float mFontSize[2];
    bool mTextDirty;
    bool mCenter;
    bool mHasFont;  // sizes are only asked of a font that was set
};

}  // namespace GUI
