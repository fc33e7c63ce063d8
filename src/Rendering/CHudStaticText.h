// A screen text in window pixels from the top left, with a font from the
// resource cache and optional clipping; every GUI widget and the console draw
// through it. Made and ended by the drawing list; owns its text, whose
// content, colour and style the owner sets directly. A font the cache drops
// leaves the text without one (it then draws nothing), never with a freed one.
#pragma once

#include "Rendering/GLClipping.h"
#include "Rendering/IDrawable.h"
#include "ResourceManager/CFont.h"
#include "Utils/Memory/CSafePtr.h"
#include "Utils/Rect.h"

#include <memory>
#include <string>

class CMultiColorString;

class CHudStaticText : public IDrawable
{
public:
    CHudStaticText();
    ~CHudStaticText() override;

    void Draw(sf::RenderWindow* window) override;

    // The text object itself; it stands where the window library's text was.
    CMultiColorString* GetSFString() { return GetMultiColorString(); }
    CMultiColorString* GetMultiColorString();

    // Rounded down, so glyphs fall on whole pixels.
    void SetPosition(float x, float y);
    // Asks the cache for "file:size"; a font that cannot be had leaves the
    // text's font and size as they were, the stored ones change all the same.
    void SetFont(const std::string& file, unsigned int size);
    void SetFontSize(unsigned int size);
    // Window pixels; the clipping cannot be turned off again.
    void SetClipRect(int left, int top, int right, int bottom);
    void SetClipRect(const Rect<float>& rect);

private:
    void LoadFont();

    std::unique_ptr<CMultiColorString> mText;
    // The font given to the text, to notice when the cache has dropped it.
    Memory::CSafePtr<System::Resource::CFont> mFont;
    bool mHasFont;
    std::string mFontName;
    unsigned int mFontSize;
    bool mScissorOn;
    SScissorBox mScissor;
};
