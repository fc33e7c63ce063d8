#include "Utils/StringUtils.h"

#include <vector>

namespace StringUtils {

namespace {
struct STranslator
{
    unsigned char First;
    unsigned char Second;
    wchar_t Code;
};
std::vector<STranslator> translators;
}

std::wstring ReinterpretFromUTF8(const std::string& text)
{
    std::wstring result;
    result.reserve(text.size());
    for (size_t p = 0; p < text.size();) {
        if (p + 1 < text.size()) {
            const unsigned char first = text[p], second = text[p + 1];
            bool found = false;
            for (const STranslator& letter : translators) {
                if (letter.First == first && letter.Second == second) {
                    result += letter.Code;
                    found = true;
                    break;
                }
            }
            if (found) {
                p += 2;
                continue;
            }
        }
        result += static_cast<wchar_t>(static_cast<signed char>(text[p]));
        ++p;
    }
    return result;
}

std::wstring ConvertToWString(const std::string& text)
{
    std::wstring result;
    result.reserve(text.size());
    for (char c : text)
        result += static_cast<wchar_t>(static_cast<signed char>(c));
    return result;
}

std::string ConvertToString(const std::wstring& text)
{
    std::string result;
    result.reserve(text.size());
    for (wchar_t c : text)
        result += static_cast<char>(c & 0xFF);
    return result;
}

void InitializeValidChars() {}

}  // namespace StringUtils
