// Every user-visible text, font and caption size by key: the one localiser,
// holding the locale that the options loader fills at start-up. A key is
// looked up by its hash; a string that begins with "$" is a key, any other
// text is shown as it is. Lives for the whole run.
#pragma once

#include "GUI/Localization/CLocale.h"
#include "GUI/Localization/PrintfFormat.h"
#include "Utils/CSingleton.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CLocalizator : public CSingleton<CLocalizator>
{
public:
    CLocalizator();
    ~CLocalizator() override;

    // Creates the locale on the first call, even when the file is no locale.
    void Load(const std::string& path);

    // Before any locale: the empty text; for an unknown key "???".
    const std::wstring& GetText(const char* key);
    const std::wstring& GetText(uint64_t hash);
    SLocalizedText Get(const char* key);
    SLocalizedText Get(uint64_t hash);
    const std::string& GetFont(GUI::localFontType type);
    float GetFontSize(const char* key);
    float GetFontSize(uint64_t hash);
    GUI::guiUnit GetFontSizeType(const char* key);
    GUI::guiUnit GetFontSizeType(uint64_t hash);
    STextPadding GetPadding(const char* key);
    STextPadding GetPadding(uint64_t hash);

    // The key's text used as a wide printf format for the values. A text
    // whose conversions do not fit the values (a data file can say anything)
    // gives, with a warning, the other language's text when that one fits,
    // else the key itself; only plain values pass, so strings go as c_str().
    template <typename... Args>
    std::wstring GetTextf(const char* key, Args... args)
    {
        static_assert(std::conjunction<std::bool_constant<PrintfFormat::Passable<Args>()>...>::value,
                      "GetTextf takes numbers, enums and pointers only");
        const std::vector<PrintfFormat::SArg> kinds{PrintfFormat::Describe<Args>()...};
        return Format(key, kinds.data(), kinds.size(), args...);
    }

    std::wstring Localize(const std::wstring& text);
    std::wstring Localize(const std::string& text);

    // The locale files of the other language, read when a text of this one
    // cannot be formatted.
    void SetFallbackFiles(std::vector<std::string> files);

    // Back to no locale; only tests need it, the game never unloads.
    void Unload();

private:
    // The values follow count, which must stay a plain value for va_start.
    std::wstring Format(const char* key, const PrintfFormat::SArg* kinds, size_t count, ...);
    // The text of the key that fits the values: this language's, else the
    // other language's; empty when neither does.
    std::wstring FittingFormat(const char* key, const std::vector<PrintfFormat::SArg>& kinds);
    const CLocale* Fallback();

    std::unique_ptr<CLocale> mLocale;
    std::vector<std::string> mFallbackFiles;
    std::unique_ptr<CLocale> mFallback;
};
