// One language: the merged entries of every locale file loaded into it, keyed
// by the hash of the entry's key, and the four font files derived from them.
// Owned by the localiser; tests make their own.
#pragma once

#include "GUI/GUITypes.h"

#include <cstdint>
#include <map>
#include <string>

namespace GUI {

enum localFontType
{
    LFT_MENU = 0,
    LFT_DIALOG = 1,
    LFT_MESSAGE = 2,
    LFT_CONSOLE = 3,
    LFT_COUNT = 4
};

}  // namespace GUI

// A caption's padding in percent of its widget's width (left, right) or height.
struct STextPadding
{
    STextPadding(float left = 0.0f, float top = 0.0f, float right = 0.0f, float bottom = 0.0f);
    // "left,top,right,bottom"; missing pieces and pieces that are no number give 0.
    explicit STextPadding(std::wstring& text);

    float mLeft;
    float mTop;
    float mRight;
    float mBottom;
};

struct SLocalizedText
{
    SLocalizedText(std::wstring text, float size, GUI::guiUnit unit, STextPadding padding);
    // "-undefined-" at 100 pixels, the answer for an unknown key.
    static SLocalizedText Undefined();

    std::wstring mText;
    float mSize;
    GUI::guiUnit mSizeUnit;
    STextPadding mPadding;
};

class CLocale
{
public:
    CLocale();

    // Merges one locale file; a later key replaces an earlier one with a warning.
    void Load(std::string path);

    // "???" for an unknown key.
    const std::wstring& GetText(uint64_t hash) const;
    SLocalizedText Get(uint64_t hash) const;
    float GetFontSize(uint64_t hash) const;
    GUI::guiUnit GetFontSizeType(uint64_t hash) const;
    STextPadding GetPadding(uint64_t hash) const;
    const std::string& GetFont(GUI::localFontType type) const;

    const std::wstring& GetName() const { return mName; }
    const std::wstring& GetCode() const { return mCode; }
    size_t GetKeyCount() const { return mTexts.size(); }

    static const std::wstring& NotFound();

private:
    void UpdateFonts();
    const SLocalizedText* Find(uint64_t hash) const;

    std::map<uint64_t, SLocalizedText> mTexts;
    std::wstring mName;
    std::wstring mCode;
    std::string mFonts[GUI::LFT_COUNT];
};
