#include "Utils/StringUtils.h"

namespace StringUtils {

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
