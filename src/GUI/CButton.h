// The push button of every menu, window and palette: normal, mouse-over and
// held-down images, an optional caption, the click sound, and three click
// callbacks run when a left press on the button is followed by a left
// release on it. The owner sets the callbacks directly; owned by its parent.
#pragma once

#include "GUI/CGUIObject.h"
#include "Utils/FastDelegate.h"

#include <SFML/Graphics/Color.hpp>
#include <string>

class CHudSprite;
class CHudStaticText;
struct SLocalizedText;

namespace GUI {

class CButton : public CGUIObject
{
public:
    CButton(const std::string& name, CGUIObject* parent, unsigned int layer);
    ~CButton() override;

    // Empty over or held paths leave those images out.
    void SetImage(const std::string& normal, const std::string& over, const std::string& held);
    void SetText(const std::wstring& text);
    void SetText(const SLocalizedText& text, std::string font);
    // Percent and pixel sizes add up.
    void SetFont(const std::string& file, float size, guiUnit unit);
    void SetColor(sf::Color color);
    void SetCenter(bool center) { mCenter = center; }
    // A caption that does not fit on one line breaks between its words
    // before it is set smaller.
    void SetWrap(bool wrap) { mWrap = wrap; }
    std::wstring GetText() const;

    bool GetMouseOver() const { return mMouseOver; }
    bool GetPressed() const { return mPressed; }
    CHudSprite* GetSprite() const { return mSprite; }
    CHudSprite* GetSpriteOver() const { return mSpriteOver; }
    CHudSprite* GetSpritePressed() const { return mSpritePressed; }
    CHudStaticText* GetCaption() const { return mCaption; }

    bool OnMouseEvent(float x, float y, mouseEvent event) override;
    void UpdateSprites(float dt) override;

    Callback mOnClick;
    WStringCallback mOnClickString;
    std::wstring mClickString;
    fastdelegate::FastDelegate1<int> mOnClickInt;
    int mClickInt;

private:
    void MakeCaption();
    unsigned int CharacterSize() const;
    void Release();
    bool Shown() const;
    // Sets the caption's size, smaller than asked when it would not fit; its rectangle.
    Rect<float> FitCaption();
    // Sets the caption's text with line breaks so that each line fits the width, where a word allows.
    void WrapCaption(float room);
    void PlaceCaption(bool shown);

    bool mMouseOver;
    bool mPressed;
    bool mCenter;
    bool mWrap;
    std::wstring mText;
    CHudSprite* mSprite;
    CHudSprite* mSpriteOver;
    CHudSprite* mSpritePressed;
    CHudStaticText* mCaption;
    float mFontSize[2];
};

// The click both buttons and check boxes make.
void PlayClickSound();
// So that a press on a widget does not also act in the game.
void ReleaseGameMouseButtons();

}  // namespace GUI
