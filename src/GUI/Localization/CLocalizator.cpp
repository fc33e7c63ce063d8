/*
 * Answers lookups from one locale that is made on the first Load, and formats its texts as printf
 * formats only once they are known to fit the values. The overloads taking a key hash it, null
 * counting as the empty key, and hand over to the hash overloads, which give fixed defaults while
 * there is no locale. Format gets its text from FittingFormat, which tries this language and then
 * the fallback one. Formatting goes through one static buffer, so two threads must not format at
 * once.
 */
#include "GUI/Localization/CLocalizator.h"

#include "Utils/StringUtils.h"

#include <cstdarg>
#include <cstdio>
#include <cwchar>

namespace {

// These outlive every call, so the getters can return references even when there is no locale.
const std::wstring emptyString;
const std::string emptyFont;
const size_t kBufferSize = 32768;
wchar_t s_Buffer[kBufferSize];

std::wstring Widened(const char* key)
{
    return StringUtils::ConvertToWString(key ? key : "");
}

}  // namespace

CLocalizator::CLocalizator() {}

CLocalizator::~CLocalizator() {}

void CLocalizator::Load(const std::string& path)
{
    // Later files merge into the same locale, so references handed out earlier stay valid.
    if (!mLocale)
        mLocale.reset(new CLocale());
    mLocale->Load(path);
}

void CLocalizator::Unload()
{
    // Ends the life of every reference that GetText and GetFont took from the locale.
    mLocale.reset();
    mFallbackFiles.clear();
    mFallback.reset();
}

const std::wstring& CLocalizator::GetText(const char* key)
{
    return GetText(StringUtils::GetStringHash(key ? key : ""));
}

const std::wstring& CLocalizator::GetText(uint64_t hash)
{
    return mLocale ? mLocale->GetText(hash) : emptyString;
}

SLocalizedText CLocalizator::Get(const char* key)
{
    return Get(StringUtils::GetStringHash(key ? key : ""));
}

SLocalizedText CLocalizator::Get(uint64_t hash)
{
    return mLocale ? mLocale->Get(hash) : SLocalizedText::Undefined();
}

const std::string& CLocalizator::GetFont(GUI::localFontType type)
{
    // CLocale::GetFont indexes its array with the type as given, so the range has to be checked
    // before the call.
    if (!mLocale || type < 0 || type >= GUI::LFT_COUNT)
        return emptyFont;
    return mLocale->GetFont(type);
}

float CLocalizator::GetFontSize(const char* key)
{
    return GetFontSize(StringUtils::GetStringHash(key ? key : ""));
}

float CLocalizator::GetFontSize(uint64_t hash)
{
    return mLocale ? mLocale->GetFontSize(hash) : 100.0f;
}

GUI::guiUnit CLocalizator::GetFontSizeType(const char* key)
{
    return GetFontSizeType(StringUtils::GetStringHash(key ? key : ""));
}

GUI::guiUnit CLocalizator::GetFontSizeType(uint64_t hash)
{
    return mLocale ? mLocale->GetFontSizeType(hash) : GUI::GU_PIXELS;
}

STextPadding CLocalizator::GetPadding(const char* key)
{
    return GetPadding(StringUtils::GetStringHash(key ? key : ""));
}

STextPadding CLocalizator::GetPadding(uint64_t hash)
{
    return mLocale ? mLocale->GetPadding(hash) : STextPadding();
}

void CLocalizator::SetFallbackFiles(std::vector<std::string> files)
{
    mFallbackFiles = std::move(files);
    // Dropping the parsed locale makes the next Fallback call read the new files.
    mFallback.reset();
}

const CLocale* CLocalizator::Fallback()
{
    // Read once, on the first text that does not fit. Even files that yield no entries leave a
    // locale behind, so they are not read again for each bad text.
    if (!mFallback && !mFallbackFiles.empty()) {
        mFallback = std::make_unique<CLocale>();
        for (const std::string& path : mFallbackFiles)
            mFallback->Load(path);
    }
    return mFallback.get();
}

std::wstring CLocalizator::FittingFormat(const char* key, const std::vector<PrintfFormat::SArg>& kinds)
{
    const std::wstring& format = GetText(key);
    std::string why;
    if (PrintfFormat::Matches(format, kinds, &why))
        return format;
    const uint64_t hash = StringUtils::GetStringHash(key ? key : "");
    const CLocale* other = Fallback();
    if (other && other->GetText(hash) != CLocale::NotFound() && PrintfFormat::Matches(other->GetText(hash), kinds)) {
        fprintf(stderr, "WARNING: locale text of %s does not fit its values (%s); showing the text of %ls\n",
                key ? key : "", why.c_str(), other->GetName().c_str());
        return other->GetText(hash);
    }
    fprintf(stderr, "WARNING: locale text of %s does not fit its values (%s); showing the key\n", key ? key : "",
            why.c_str());
    return std::wstring();
}

std::wstring CLocalizator::Format(const char* key, const PrintfFormat::SArg* kinds, size_t count, ...)
{
    // An empty text is a valid result and must leave here, because FittingFormat uses the empty
    // string to say that nothing fits.
    if (GetText(key).empty())
        return std::wstring();
    const std::wstring format = FittingFormat(key, std::vector<PrintfFormat::SArg>(kinds, kinds + count));
    if (format.empty())
        return Widened(key);
    va_list values;
    va_start(values, count);
    // The result is negative when the output does not fit the buffer, so an overlong text ends as
    // the key and is not cut.
    const int written = vswprintf(s_Buffer, kBufferSize - 1, format.c_str(), values);
    va_end(values);
    if (written < 0) {
        fprintf(stderr, "WARNING: locale text of %s could not be formatted; showing the key\n", key ? key : "");
        return Widened(key);
    }
    return std::wstring(s_Buffer, static_cast<size_t>(written));
}

std::wstring CLocalizator::Localize(const std::wstring& text)
{
    if (text.empty() || text[0] != L'$')
        return text;
    // "$MENU_RETURN" looks up MENU_RETURN; a lone "$" looks up the empty key.
    return GetText(StringUtils::ConvertToString(text.substr(1)).c_str());
}

std::wstring CLocalizator::Localize(const std::string& text)
{
    if (!text.empty() && text[0] == '$')
        return GetText(text.c_str() + 1);
    return StringUtils::ReinterpretFromUTF8(text);
}
