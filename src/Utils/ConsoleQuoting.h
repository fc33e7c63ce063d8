// Writing a value as one quoted word of the console language, and reading it
// back: every file the game writes as a script (save games, the bestiary)
// quotes its values here, so no name can end its word or its line early.
#pragma once

#include <string>

namespace ConsoleQuoting {

// The value between double quotes. A quote, a backslash and every control
// byte are escaped ("\"", "\\", "\n", "\r", "\t", "\xHH"); the letters of the
// accepted-letters table go as their byte pairs, other wide characters keep
// their low 8 bits. The script reader turns the result back into the value.
std::string Quote(const std::wstring& value);
std::string Quote(const std::string& value);
// The same word for a line handed straight to the interpreter: wide
// characters stay as they are, only quotes, backslashes and control
// characters are escaped.
std::wstring QuoteWide(const std::wstring& value);

// Reads the quoted word whose opening quote is at line[open]; the word ends
// at the next unescaped quote, or with the line. Sets next to the position
// after the closing quote.
std::wstring ReadQuoted(const std::wstring& line, size_t open, size_t& next);

}  // namespace ConsoleQuoting
