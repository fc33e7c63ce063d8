/*
 * Keeps a text, its font's name and size and an optional scissor box, and draws the text in window
 * pixels. A new font or size goes through LoadFont, which fetches a font for exactly that size and
 * hands both to the text. The text holds only a plain pointer to the font, so Draw and the owner
 * reach it through GetMultiColorString, which first clears a font the cache has dropped.
 */
#include "Rendering/CHudStaticText.h"

#include "Rendering/CMultiColorString.h"
#include "Rendering/CScreenSpaceView.h"
#include "ResourceManager/CResourceManager.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <cmath>

CHudStaticText::CHudStaticText() : mText(new CMultiColorString()), mHasFont(false), mFontSize(1), mScissorOn(false) {}

CHudStaticText::~CHudStaticText() {}

void CHudStaticText::SetPosition(float x, float y)
{
    mText->SetPosition(std::floor(x), std::floor(y));
}

void CHudStaticText::SetFont(const std::string& file, unsigned int size)
{
    mFontName = file;
    mFontSize = size;
    LoadFont();
}

void CHudStaticText::SetFontSize(unsigned int size)
{
    if (size == mFontSize)
        return;
    mFontSize = size;
    LoadFont();
}

void CHudStaticText::LoadFont()
{
    System::Resource::CFont* font = System::Resource::CResourceManager::GetSingleton()->GetResource<System::Resource::CFont>(
        mFontName + ":" + std::to_string(mFontSize), true);
    if (!font)
        return;
    mFont = font;
    mHasFont = true;
    mText->SetFont(*font);
    mText->SetSize(static_cast<float>(mFontSize));
}

CMultiColorString* CHudStaticText::GetMultiColorString()
{
    // mFont reads null both for a dropped font and for one never loaded; mHasFont tells them
    // apart, so the text is cleared once per loss.
    if (mHasFont && !mFont) {
        mText->ClearFont();
        mHasFont = false;
    }
    return mText.get();
}

void CHudStaticText::SetClipRect(int left, int top, int right, int bottom)
{
    mScissorOn = true;
    mScissor = ScissorBoxFromClipRect(left, top, right, bottom);
}

void CHudStaticText::SetClipRect(const Rect<float>& rect)
{
    SetClipRect(static_cast<int>(rect.left), static_cast<int>(rect.top), static_cast<int>(rect.right),
                static_cast<int>(rect.bottom));
}

void CHudStaticText::Draw(sf::RenderWindow* window)
{
    if (!window)
        return;
    CScreenSpaceView pixels(*window);
    BeginClipping(*window, nullptr, mScissorOn ? &mScissor : nullptr);
    window->draw(*GetMultiColorString());
    EndClipping();
}
