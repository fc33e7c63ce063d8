// Checks a wide printf format from a data file against the values a call
// passes, so a translated or modded text can never make the formatting read
// values that are not there or read them as the wrong type.
#pragma once

#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

namespace PrintfFormat {

// One value as it travels through "...", after the default promotions.
struct SArg
{
    enum EClass
    {
        INTEGER,
        DOUBLE,
        LONG_DOUBLE,
        NARROW_STRING,
        WIDE_STRING,
        POINTER
    };
    EClass mClass;
    size_t mSize;  // of the promoted integer; 0 for the others
};

template <typename T>
SArg Describe()
{
    typedef typename std::decay<T>::type U;
    if (std::is_same<U, char*>::value || std::is_same<U, const char*>::value)
        return {SArg::NARROW_STRING, 0};
    if (std::is_same<U, wchar_t*>::value || std::is_same<U, const wchar_t*>::value)
        return {SArg::WIDE_STRING, 0};
    if (std::is_pointer<U>::value || std::is_null_pointer<U>::value)
        return {SArg::POINTER, 0};
    if (std::is_same<U, long double>::value)
        return {SArg::LONG_DOUBLE, 0};
    if (std::is_floating_point<U>::value)
        return {SArg::DOUBLE, 0};
    return {SArg::INTEGER, sizeof(U) < sizeof(int) ? sizeof(int) : sizeof(U)};
}

template <typename T>
constexpr bool Passable()
{
    typedef typename std::decay<T>::type U;
    return std::is_arithmetic<U>::value || std::is_enum<U>::value || std::is_pointer<U>::value ||
           std::is_null_pointer<U>::value;
}

// True when every conversion of the format takes the next value in order with
// a matching type. Fewer conversions than values is fine (the rest are not
// read); more, positional ones and "%n" are not. The reason goes to why.
bool Matches(const std::wstring& format, const std::vector<SArg>& args, std::string* why = nullptr);

}  // namespace PrintfFormat
