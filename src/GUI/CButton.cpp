/*
 * Turns mouse events into the flags mMouseOver and mPressed, and the flags into one of three
 * pictures plus a fitted caption at each UpdateSprites. A press only arms the button; a release
 * that finds it still armed goes through Release(), which runs the click callbacks. The caption
 * drawable is made by the first setter that needs it, so text, font and colour may be set in any
 * order. The setters store what was asked for, and the caption's real size, line breaks and place
 * are worked out again from the current layout each time the button is shown.
 */
#include "GUI/CButton.h"

#include "Audio/CAudioManager.h"
#include "GUI/CRoot.h"
#include "GUI/Localization/CLocale.h"
#include "GUI/WidgetSprites.h"
#include "Input/CBindManager.h"
#include "Rendering/CDrawableManager.h"
#include "Rendering/CHudSprite.h"
#include "Rendering/CHudStaticText.h"
#include "Rendering/CMultiColorString.h"

#include <algorithm>
#include <cmath>

namespace GUI {

namespace {

const char* const kClickSound = "data/sounds/GUI_klik.ogg";
// The share of the inner width a caption may fill: the pictures' frames lie inside their edges.
const float kCaptionRoom = 0.9f;

}  // namespace

void PlayClickSound()
{
    Audio::CAudioManager::GetSingleton()->PlaySound(kClickSound, sf::Vector2f(0.0f, 0.0f));
}

void ReleaseGameMouseButtons()
{
    // Both player slots are tried, and one without a bind manager is skipped.
    for (unsigned int player = 0; player < 2; ++player) {
        if (System::Input::CBindManager* scheme = System::Input::CBindManager::GetActualBindManager(player))
            scheme->ForceMouseLeftReleased();
    }
}

CButton::CButton(const std::string& name, CGUIObject* parent, unsigned int layer)
    : CGUIObject(name, GT_BUTTON, parent, layer),
      mClickInt(0),
      mMouseOver(false),
      mPressed(false),
      mCenter(false),
      mWrap(false),
      mSprite(nullptr),
      mSpriteOver(nullptr),
      mSpritePressed(nullptr),
      mCaption(nullptr),
      mFontSize{0.0f, 0.0f}
{
    // Matches the two layers a button draws on: its pictures on mLayer, its caption on mLayer - 1.
    mChildLayerStep = 2;
}

CButton::~CButton()
{
    // Pictures and caption are made on demand, so some of these may be nullptr. The casts give the
    // list a single element type.
    for (IDrawable* drawable : {static_cast<IDrawable*>(mSprite), static_cast<IDrawable*>(mSpriteOver),
                                static_cast<IDrawable*>(mSpritePressed), static_cast<IDrawable*>(mCaption)})
        DestroyWidgetDrawable(drawable);
}

void CButton::SetImage(const std::string& normal, const std::string& over, const std::string& held)
{
    const int layer = static_cast<int>(mLayer);
    SetSpriteImage(mSprite, layer, normal);
    // An empty path skips the call, so a picture set earlier stays as it is.
    if (!over.empty())
        SetSpriteImage(mSpriteOver, layer, over);
    if (!held.empty())
        SetSpriteImage(mSpritePressed, layer, held);
}

void CButton::MakeCaption()
{
    if (!mCaption)
        mCaption = CDrawableManager::GetSingleton()->CreateHudStaticText(static_cast<int>(mLayer) - 1);
}

void CButton::SetText(const std::wstring& text)
{
    // The same text again keeps the caption as it was fitted: owners may set it every frame.
    if (mCaption && text == mText)
        return;
    // mText stays free of the line breaks that WrapCaption puts into the drawable, so GetText, the
    // comparison above and each new wrapping work on the owner's text.
    mText = text;
    MakeCaption();
    if (mCaption)
        mCaption->GetSFString()->SetText(text);
}

void CButton::SetText(const SLocalizedText& text, std::string font)
{
    SetText(text.mText);
    SetFont(font, text.mSize, text.mSizeUnit);
    SetPadding(text.mPadding);
}

unsigned int CButton::CharacterSize() const
{
    // Half the height of a 45 px button plus 0 px gives 22.5, cut to 22. A negative sum becomes 0,
    // because converting it to unsigned would be undefined.
    const float size = std::trunc(mFontSize[GU_PERCENT] * mGlobalSize.y + mFontSize[GU_PIXELS]);
    return size > 0.0f ? static_cast<unsigned int>(size) : 0u;
}

void CButton::SetFont(const std::string& file, float size, guiUnit unit)
{
    MakeCaption();
    // Only this unit's share is replaced; the other one stays and still counts in CharacterSize().
    mFontSize[unit] = unit == GU_PERCENT ? size / 100.0f : size;  // 50 % is exactly a half
    if (mCaption)
        mCaption->SetFont(file, CharacterSize());
}

void CButton::SetColor(sf::Color color)
{
    MakeCaption();
    if (mCaption)
        mCaption->GetSFString()->SetColor(color);
}

std::wstring CButton::GetText() const
{
    return mCaption ? mText : std::wstring();
}

void CButton::Release()
{
    ReleaseGameMouseButtons();
    // Cleared before the callbacks run: one of them may make another object active, as
    // CDropList::ShowList does, and clearing afterwards would undo that.
    CRoot::GetSingleton()->SetActiveObject(nullptr);
    // Copies: a callback may rebind or remove this very button.
    const Callback onClick = mOnClick;
    const WStringCallback onClickString = mOnClickString;
    const std::wstring clickString = mClickString;
    const fastdelegate::FastDelegate1<int> onClickInt = mOnClickInt;
    const int clickInt = mClickInt;
    // The last access to a member. From here on only the local copies are used, since the button
    // may be gone after the first callback.
    mPressed = false;
    if (!onClick.empty())
        onClick();
    if (!onClickString.empty())
        onClickString(clickString);
    if (!onClickInt.empty())
        onClickInt(clickInt);
}

bool CButton::OnMouseEvent(float x, float y, mouseEvent event)
{
    CGUIObject::OnMouseEvent(x, y, event);
    switch (event) {
    case ME_LEFT_PRESSED:
    case ME_DOUBLE_CLICK:  // a quick second click is a click too
        mPressed = true;
        ReleaseGameMouseButtons();
        PlayClickSound();
        break;
    case ME_LEFT_RELEASED:
        // A release without a press before it, such as one begun elsewhere, does nothing.
        if (mPressed)
            Release();
        break;
    case ME_FOCUS_GAINED:
        mMouseOver = true;
        break;
    case ME_FOCUS_LOST:
        mMouseOver = false;
        // Losing the focus disarms the button, so coming back with the mouse still held and
        // releasing does not click.
        mPressed = false;
        break;
    default:
        break;
    }
    return false;
}

bool CButton::Shown() const
{
    const float right = mGlobalPosition.x + mGlobalSize.x, bottom = mGlobalPosition.y + mGlobalSize.y;
    // The overlap with the clip rectangle must have a real area: a button from x = 100 to 180
    // clipped at right = 100 compares 100 > 100 and is not shown.
    return mVisible && std::min(right, mClipRect.right) > std::max(mGlobalPosition.x, mClipRect.left) &&
           std::min(bottom, mClipRect.bottom) > std::max(mGlobalPosition.y, mClipRect.top);
}

Rect<float> CButton::FitCaption()
{
    // Starts from the full size asked for every time, so a caption shrunk earlier grows back when
    // the text gets shorter or the button larger.
    unsigned int size = CharacterSize();
    mCaption->SetFontSize(size);
    Rect<float> rect = mCaption->GetSFString()->GetRect();
    // A caption wider than the button (a longer translation) is set smaller
    // until it fits within the frame of the button's picture.
    const float room = (mInnerRect.right - mInnerRect.left) * kCaptionRoom;
    const float roomDown = (mInnerRect.bottom - mInnerRect.top) * kCaptionRoom;
    if (mWrap) {
        WrapCaption(room);
        rect = mCaption->GetSFString()->GetRect();
    }
    // Captures by reference, so each call sees the rectangle measured last. Height counts only for
    // wrapped captions.
    const auto tooBig = [&] {
        return rect.right - rect.left > room || (mWrap && roomDown > 0.0f && rect.bottom - rect.top > roomDown);
    };
    // With room 180, a caption 240 wide at size 30 is 1.33 times too wide and goes to 22. Taking
    // at most size - 1 makes every round shrink even if the measured width barely changes, and the
    // loop stops at size 1. An empty room skips it, which also avoids dividing by zero.
    while (room > 0.0f && tooBig() && size > 1) {
        const float wide = (rect.right - rect.left) / room, high = mWrap ? (rect.bottom - rect.top) / roomDown : 0.0f;
        const float fitting = std::floor(static_cast<float>(size) / std::max(wide, high));
        size = std::max(1u, std::min(size - 1, static_cast<unsigned int>(fitting)));
        mCaption->SetFontSize(size);
        if (mWrap)
            WrapCaption(room);
        rect = mCaption->GetSFString()->GetRect();
    }
    return rect;
}

// Fills lines greedily. Widths are measured by setting trial texts on the caption itself, so the
// font size must be set before the call, and the final SetText is needed to replace the last
// trial.
void CButton::WrapCaption(float room)
{
    CMultiColorString* caption = mCaption->GetSFString();
    std::wstring text, line, word;
    const auto widthOf = [&](const std::wstring& candidate) {
        caption->SetText(candidate);
        const Rect<float> rect = caption->GetRect();
        return rect.right - rect.left;
    };
    const auto place = [&] {
        if (word.empty())
            return;
        // The first word of a line is taken even when it is too wide, as it cannot be broken;
        // FitCaption then reduces the size. If "New game" fits but "New game now" does not, the
        // result is "New game" with "now" below it.
        if (line.empty() || widthOf(line + L" " + word) <= room) {
            line += (line.empty() ? L"" : L" ") + word;
        } else {
            text += (text.empty() ? L"" : L"\n") + line;
            line = word;
        }
        word.clear();
    };
    for (wchar_t c : mText) {
        if (c == L' ') {
            place();
        } else if (c == L'\n') {
            place();
            // A break in the owner's text always ends the line. Blank lines in the middle survive,
            // but a break at the very start adds nothing because text is still empty.
            text += (text.empty() ? L"" : L"\n") + line;
            line.clear();
        } else {
            word += c;
        }
    }
    place();
    if (!line.empty())
        text += (text.empty() ? L"" : L"\n") + line;
    caption->SetText(text);
}

void CButton::PlaceCaption(bool shown)
{
    if (!mCaption)
        return;
    mCaption->mVisible = shown;
    if (!shown)
        return;
    mCaption->SetClipRect(mClipRect);
    const Rect<float> rect = FitCaption();
    const float width = rect.right - rect.left, height = rect.bottom - rect.top;
    // With an inner rectangle from 100 to 300 and a caption 120 wide, centring gives x = 140.
    // Vertically the caption is centred in either case.
    const float x = mCenter ? (mInnerRect.left + mInnerRect.right - width) * 0.5f : mInnerRect.left;
    mCaption->SetPosition(x, (mInnerRect.top + mInnerRect.bottom - height) * 0.5f);
}

void CButton::UpdateSprites(float)
{
    const bool shown = Shown();
    // Held wins over mouse-over, and a state without its own picture falls back, so at most one of
    // the three is shown.
    const bool held = mPressed && mSpritePressed;
    const bool over = mMouseOver && mSpriteOver && !held;
    PlaceSprite(mSprite, shown && !over && !held, mGlobalPosition, mGlobalSize, mClipRect);
    PlaceSprite(mSpriteOver, shown && over, mGlobalPosition, mGlobalSize, mClipRect);
    PlaceSprite(mSpritePressed, shown && held, mGlobalPosition, mGlobalSize, mClipRect);
    PlaceCaption(shown);
}

}  // namespace GUI
