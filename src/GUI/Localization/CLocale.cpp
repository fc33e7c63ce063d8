/*
 * Merges locale XML files into a map from key hash to text, size, unit and padding, and answers
 * lookups from it. Load adds or replaces entries file by file and then derives the font files
 * again, so a font entry takes effect with the file that brings it. The lookups go through Find,
 * and each puts its own default in place of a missing entry. Returned references point into the
 * object, so they last only as long as it does.
 */
#include "GUI/Localization/CLocale.h"

#include "Utils/CXml.h"
#include "Utils/StringUtils.h"

#include <cstdio>
#include <sstream>

namespace {

const float kDefaultSize = 100.0f;

struct SFontSlot
{
    const char* key;
    const char* fallback;
};

const SFontSlot kFontSlots[GUI::LFT_COUNT] = {
    {"FONT_MENU", "data/GUI/argbrujs.ttf"},
    {"FONT_DIALOG", "data/GUI/verdana.ttf"},
    {"FONT_MESSAGE", "data/GUI/monotype-corsiva.ttf"},
    {"FONT_CONSOLE", "data/GUI/free_mono.ttf"},
};

// The text of a child element; empty when the element has no such child (a
// null node would read the root's own text instead).
std::string ChildText(const CXml& xml, rapidxml::xml_node<char>* node, const char* name)
{
    rapidxml::xml_node<char>* child = xml.GetChild(node, name);
    return child ? xml.GetString(child, "") : std::string();
}

// "50%" is 50 percent, "24" 24 pixels; a text that begins with no number
// keeps the default size in the unit its last character names.
void ParseSize(const std::wstring& text, float& size, GUI::guiUnit& unit)
{
    size = kDefaultSize;
    unit = GUI::GU_PIXELS;
    if (text.empty())
        return;
    if (text.back() == L'%')
        unit = GUI::GU_PERCENT;
    // Reading stops at the first character that cannot belong to the number, so the "%" of "50%"
    // stays unread and value is 50.
    std::wistringstream stream(text);
    // Numbers in the files use a point; under a global locale with a decimal comma "1.5" would
    // otherwise stop at 1.
    stream.imbue(std::locale::classic());
    float value = 0.0f;
    // A failed read sets value to 0, so size is assigned only on success: "abc%" stays at 100, in
    // percent.
    if (stream >> value)
        size = value;
}

}  // namespace

STextPadding::STextPadding(float left, float top, float right, float bottom)
    : mLeft(left), mTop(top), mRight(right), mBottom(bottom)
{
}

STextPadding::STextPadding(std::wstring& text) : STextPadding()
{
    float* fields[] = {&mLeft, &mTop, &mRight, &mBottom};
    size_t start = 0;
    for (float* field : fields) {
        // The last piece sets start to size + 1, which ends the loop. For "5,10" start runs 0, 2,
        // 5: left is 5, top is 10, and 5 > 4 stops it. A trailing comma leaves start equal to the
        // size, which substr still accepts as an empty piece.
        if (start > text.size())
            break;  // fewer than four pieces: the rest stay 0
        const size_t comma = text.find(L',', start);
        const size_t end = comma == std::wstring::npos ? text.size() : comma;
        *field = StringUtils::Parse<float>(text.substr(start, end - start));
        start = end + 1;
    }
}

SLocalizedText::SLocalizedText(std::wstring text, float size, GUI::guiUnit unit, STextPadding padding)
    : mText(std::move(text)), mSize(size), mSizeUnit(unit), mPadding(padding)
{
}

SLocalizedText SLocalizedText::Undefined()
{
    return SLocalizedText(L"-undefined-", kDefaultSize, GUI::GU_PIXELS, STextPadding());
}

// The font names stay empty until Load accepts a file; the fallbacks too are filled in only by
// UpdateFonts.
CLocale::CLocale() {}

const std::wstring& CLocale::NotFound()
{
    static const std::wstring notFound = L"???";
    return notFound;
}

void CLocale::Load(std::string path)
{
    CXml xml(path, "root");
    // A refused file changes nothing: the entries, name, code and fonts of earlier files remain.
    if (!xml.GetRootNode() || xml.GetString(nullptr, "type") != "locale")
        return;

    // Replaced entries do not raise the size, so the count reported at the end covers new keys
    // only.
    const size_t keysBefore = mTexts.size();
    mName = StringUtils::ReinterpretFromUTF8(xml.GetString(nullptr, "name"));
    mCode = StringUtils::ReinterpretFromUTF8(xml.GetString(nullptr, "code"));

    for (auto* entry = xml.GetChild(nullptr, "entry"); entry; entry = xml.GetSibl(entry, "entry")) {
        const std::string key = ChildText(xml, entry, "key");
        std::wstring padding = StringUtils::ReinterpretFromUTF8(ChildText(xml, entry, "padding"));
        float size;
        GUI::guiUnit unit;
        ParseSize(StringUtils::ReinterpretFromUTF8(ChildText(xml, entry, "size")), size, unit);
        SLocalizedText text(StringUtils::ReinterpretFromUTF8(ChildText(xml, entry, "value")), size, unit,
                            STextPadding(padding));

        // The key itself is not stored; two keys with the same hash would count as duplicates.
        const uint64_t hash = StringUtils::GetStringHash(key);
        auto found = mTexts.find(hash);
        if (found == mTexts.end()) {
            mTexts.emplace(hash, text);
        } else {
            // Which copy wins depends only on the loading order; say so.
            fprintf(stderr, "WARNING: locale key '%s' in %s replaces an earlier entry\n", key.c_str(), path.c_str());
            found->second = text;  // in place: references handed out stay valid
        }
    }

    fprintf(stderr, "Locale: %d keys in %s\n", static_cast<int>(mTexts.size() - keysBefore), path.c_str());
    UpdateFonts();
}

void CLocale::UpdateFonts()
{
    for (int type = 0; type < GUI::LFT_COUNT; ++type) {
        const std::string font = StringUtils::ConvertToString(GetText(StringUtils::GetStringHash(kFontSlots[type].key)));
        mFonts[type] = font == "???" ? kFontSlots[type].fallback : font;
    }
}

const SLocalizedText* CLocale::Find(uint64_t hash) const
{
    auto found = mTexts.find(hash);
    // Map nodes do not move when others are inserted, so the pointer survives later loads.
    return found == mTexts.end() ? nullptr : &found->second;
}

const std::wstring& CLocale::GetText(uint64_t hash) const
{
    const SLocalizedText* text = Find(hash);
    return text ? text->mText : NotFound();
}

SLocalizedText CLocale::Get(uint64_t hash) const
{
    const SLocalizedText* text = Find(hash);
    return text ? *text : SLocalizedText::Undefined();
}

float CLocale::GetFontSize(uint64_t hash) const
{
    const SLocalizedText* text = Find(hash);
    return text ? text->mSize : kDefaultSize;
}

GUI::guiUnit CLocale::GetFontSizeType(uint64_t hash) const
{
    const SLocalizedText* text = Find(hash);
    return text ? text->mSizeUnit : GUI::GU_PIXELS;
}

STextPadding CLocale::GetPadding(uint64_t hash) const
{
    const SLocalizedText* text = Find(hash);
    return text ? text->mPadding : STextPadding();
}

const std::string& CLocale::GetFont(GUI::localFontType type) const
{
    // The index is not checked here: type must be from 0 to LFT_COUNT - 1.
    return mFonts[type];
}
