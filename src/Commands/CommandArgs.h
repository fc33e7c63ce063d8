// The readers of console arguments that the command tables share: narrowing,
// the three ways of reading a number, the usage check and the object an
// argument names.
#pragma once

#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

class CPhysical;

typedef std::vector<std::wstring> CommandArgs;

// Each wide character becomes the byte of its low eight bits.
std::string NarrowArgument(const std::wstring& text);

// The leading number of the argument ("%f"), or the fallback when it does not begin with one.
float ScanFloat(const std::wstring& text, float fallback = 0.0f);
int ScanInt(const std::wstring& text);

// One extraction of a number from a wide stream; what cannot be read stays 0.
template <typename T>
T Extract(const std::wstring& text)
{
    T value = 0;
    std::wistringstream stream(text);
    stream >> value;
    return value;
}

// False, after the usage line (argument 0 for its "%ls"), when fewer than
// `needed` words (the name included) were given.
bool HasArguments(size_t argc, const CommandArgs& argv, size_t needed, const wchar_t* usage);

// The object of that exact identifier, or null.
CPhysical* FindPhysical(const std::wstring& id);

// The object when it is of kind T; an object of another kind counts as not found.
template <typename T>
T* Find(const std::wstring& id)
{
    return dynamic_cast<T*>(FindPhysical(id));
}
