/*
 * Helpers for splitting, trimming, converting, hashing and formatting text. Most work only on
 * their arguments, but the letter table and ValidChars are shared state: InitializeValidChars
 * fills both from an XML file, one entry and one character per letter, in the same order.
 * ReinterpretFromUTF8 reads that table, so it joins byte pairs into letters only after the table
 * has been filled. The other conversions, the splitters and the hash need no set-up.
 */
#include "Utils/StringUtils.h"

#include "Utils/CXml.h"

#include <algorithm>
#include <iomanip>

namespace StringUtils {

// Its order matters: ForgetReadLetters compares it entry by entry with the end of ValidChars.
std::vector<STranslator> translators;

namespace {
// Printable ASCII from "!" to "~", with the space between "Z" and "[".
std::wstring MakeAsciiChars()
{
    std::wstring chars;
    for (wchar_t c = L'!'; c <= L'~'; ++c) {
        chars += c;
        if (c == L'Z')
            chars += L' ';
    }
    return chars;
}

// Sign-extends, so bytes from 0x80 up fill the high bits: 0xE9 becomes 0xFFFFFFFFFFFFFFE9. Pair
// reads its bytes unsigned; mixing up the two changes the hash of non-ASCII text.
uint64_t SignedByte(char byte)
{
    return static_cast<uint64_t>(static_cast<int64_t>(static_cast<signed char>(byte)));
}

// Builds the value low byte first, so it does not depend on the machine's byte order or on
// alignment.
uint64_t Pair(const unsigned char* bytes)
{
    return bytes[0] + 256u * bytes[1];
}

// Mixes in the one to three bytes left after the blocks of four; a count of 0 returns h untouched.
uint64_t HashTail(uint64_t h, const char* tail, size_t count)
{
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(tail);
    switch (count) {
    case 3:
        h += Pair(bytes);
        h ^= (h << 16) ^ (SignedByte(tail[2]) << 18);
        h += h >> 11;
        break;
    case 2:
        h += Pair(bytes);
        h ^= h << 11;
        h += h >> 17;
        break;
    case 1:
        h += SignedByte(tail[0]);
        h ^= h << 10;
        h += h >> 1;
        break;
    }
    return h;
}

// A fixed set of four characters, independent of the locale and usable with negative char values.
template <typename Char>
bool IsWhite(Char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

template <typename Text>
Text Trim(const Text& text)
{
    // Both loops stop where begin meets end, so text that is all white space gives an empty
    // result.
    size_t begin = 0, end = text.size();
    while (begin < end && IsWhite(text[begin]))
        ++begin;
    while (end > begin && IsWhite(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

template <typename Char>
std::basic_string<Char> FormatFloat(float value, unsigned int decimals)
{
    std::basic_ostringstream<Char> stream;
    // The classic locale guarantees a "." and no digit grouping, which the trimming below relies
    // on.
    stream.imbue(std::locale::classic());
    stream << std::fixed << std::setprecision(decimals) << value;
    std::basic_string<Char> text = stream.str();
    if (decimals == 0)
        return text;
    // Cuts trailing zeros and a bare point: "2.50" keeps 3 characters, "2.5".
    size_t kept = text.find_last_not_of(std::basic_string<Char>{Char('0'), Char('.')});
    kept = (kept == std::basic_string<Char>::npos) ? 1 : kept + 1;
    // The length before the point is the least that is kept, since the search also runs through
    // zeros of the whole part: "100.00" gives kept 1 but integerLength 3, hence "100".
    size_t integerLength = text.size() - decimals - 1;
    return text.substr(0, std::max(kept, integerLength));
}
}  // namespace

std::wstring ValidChars = MakeAsciiChars();

// The state is 64 bits wide, so bits shifted past the 32nd stay and come back through the right
// shifts; a 32-bit state would give other values. Empty text returns 0 before the final addition.
uint64_t GetStringHash(const std::string& text)
{
    const uint32_t length = static_cast<uint32_t>(text.size());
    if (length == 0)
        return 0;
    uint64_t h = length;
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text.data());
    for (uint32_t block = 0; block < length / 4; ++block, bytes += 4) {
        h += Pair(bytes);
        uint64_t t = (Pair(bytes + 2) << 11) ^ h;
        h = (h << 16) ^ t;
        h += h >> 11;
    }
    // bytes now points just past the last full block: 7 characters make one block and a tail of 3.
    h = HashTail(h, reinterpret_cast<const char*>(bytes), length % 4);
    h ^= h << 3;
    h += h >> 5;
    h ^= h << 4;
    h += h >> 17;
    h ^= h << 25;
    h += h >> 6;
    return h + 0x10000000u;
}

namespace {

// A second reading replaces the letters of the first instead of adding them
// again: the letters a reading added end ValidChars, in table order.
void ForgetReadLetters()
{
    const size_t count = translators.size();
    // Keeps the subtraction below from wrapping when ValidChars is shorter than the table.
    if (count <= ValidChars.size()) {
        const size_t start = ValidChars.size() - count;
        bool added = true;
        for (size_t i = 0; i < count && added; ++i)
            added = ValidChars[start + i] == static_cast<wchar_t>(translators[i].Code);
        // With two letters read after the 95 starting characters, start is 95 and the erase leaves
        // just those. If the end no longer matches the table, ValidChars stays as it is.
        if (added)
            ValidChars.erase(start);
    }
    translators.clear();
}

}  // namespace

void InitializeValidChars()
{
    ForgetReadLetters();
    CXml xml("data/unicode-cheatsheet.xml", "root");
    for (rapidxml::xml_node<char>* letter = xml.GetChild(nullptr, "letter"); letter;
         letter = xml.GetSibl(letter, "letter")) {
        // The element text is the letter's two UTF-8 bytes; "code" its wide character.
        std::string bytes = xml.GetString(letter, "");
        // Pads short text with zero bytes and cuts longer text, so both indexes below exist.
        bytes.resize(2, '\0');
        int32_t code = xml.GetInt(letter, "code", 0);
        translators.push_back({static_cast<signed char>(bytes[0]), static_cast<signed char>(bytes[1]), code});
        ValidChars += static_cast<wchar_t>(code);
    }
}

// Tries the table at each position, and the first matching pair wins and consumes two bytes. A
// byte without a match, or the last one alone, becomes one sign-extended character.
std::wstring ReinterpretFromUTF8(std::string text)
{
    std::wstring result;
    result.reserve(text.size());
    for (size_t p = 0; p < text.size();) {
        const STranslator* found = nullptr;
        if (p + 1 < text.size()) {
            for (const STranslator& letter : translators) {
                if (letter.First == static_cast<signed char>(text[p]) &&
                    letter.Second == static_cast<signed char>(text[p + 1])) {
                    found = &letter;
                    break;
                }
            }
        }
        if (found) {
            result += static_cast<wchar_t>(found->Code);
            p += 2;
        } else {
            result += static_cast<wchar_t>(static_cast<signed char>(text[p]));
            ++p;
        }
    }
    return result;
}

// Picks the shortest form that holds the value: 0xE9 is below 0x800 and becomes C3 A9. Values from
// 0x110000 up append nothing.
void AppendUTF8(std::string& out, wchar_t character)
{
    const auto c = static_cast<uint32_t>(character);
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x110000) {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string ConvertToUTF8(const std::wstring& text)
{
    std::string result;
    result.reserve(text.size());
    for (wchar_t c : text)  // the game shows no letter past the BMP
        AppendUTF8(result, static_cast<uint32_t>(c) < 0x10000 ? c : L'\xFFFD');
    return result;
}

// Widens each byte unsigned, giving 0 to 255 without decoding UTF-8; ConvertToString turns the
// result back into the same bytes.
std::wstring ConvertToWString(std::string text)
{
    std::wstring result;
    result.reserve(text.size());
    for (char c : text)
        result += static_cast<wchar_t>(static_cast<unsigned char>(c));
    return result;
}

// Keeps only the low eight bits, so characters above 0xFF lose information: 0x105 becomes 0x05.
std::string ConvertToString(std::wstring text)
{
    std::string result;
    result.reserve(text.size());
    for (wchar_t c : text)
        result += static_cast<char>(c & 0xFF);
    return result;
}

std::string TrimWhiteSpaces(const std::string& text)
{
    return Trim(text);
}

std::wstring TrimWhiteSpacesW(const std::wstring& text)
{
    return Trim(text);
}

// Changes ASCII letters only, so the bytes of multi-byte UTF-8 characters pass through intact.
std::string ToUpper(const std::string& text)
{
    std::string result = text;
    for (char& c : result) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return result;
}

// Yields one piece more than there are separators, so empty text gives one empty piece. The array
// does not carry its length; only count reports it.
std::unique_ptr<std::wstring[]> WSplit(std::wstring& text, wchar_t separator, int* count)
{
    std::vector<std::wstring> pieces;
    size_t start = 0;
    for (size_t found; (found = text.find(separator, start)) != std::wstring::npos; start = found + 1)
        pieces.push_back(text.substr(start, found - start));
    pieces.push_back(text.substr(start));

    auto result = std::make_unique<std::wstring[]>(pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i)
        result[i].swap(pieces[i]);
    if (count)
        *count = static_cast<int>(pieces.size());
    return result;
}

// Keeps empty pieces between neighbouring delimiters, but empty text gives no pieces, where
// Tokenize gives one empty piece.
std::vector<std::string> Explode(const std::string& text, const std::string& delimiter)
{
    std::vector<std::string> pieces;
    if (text.empty() || delimiter.empty())
        return pieces;
    size_t start = 0;
    for (size_t found; (found = text.find(delimiter, start)) != std::string::npos;
         start = found + delimiter.size())
        pieces.push_back(text.substr(start, found - start));
    pieces.push_back(text.substr(start));
    return pieces;
}

void Exclude(const std::string& text, char separator, std::vector<std::string>& out)
{
    out.clear();
    for (std::string& piece : Tokenize(text, separator)) {
        if (!piece.empty())
            out.push_back(std::move(piece));
    }
}

std::vector<std::string> Tokenize(const std::string& text, char separator)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t found; (found = text.find(separator, start)) != std::string::npos; start = found + 1)
        pieces.push_back(text.substr(start, found - start));
    pieces.push_back(text.substr(start));
    return pieces;
}

std::string ReplaceAllOccurrences(const std::string& text, const std::string& pattern,
                                  const std::string& replacement)
{
    // An empty pattern would match at the same place forever, as start would never advance.
    if (text.empty() || pattern.empty())
        return std::string();
    std::string result;
    size_t start = 0;
    // Searches only the original text, so a replacement containing the pattern is not expanded
    // again: "a" to "aa" turns "aba" into "aabaa".
    for (size_t found; (found = text.find(pattern, start)) != std::string::npos; start = found + pattern.size()) {
        result.append(text, start, found - start);
        result += replacement;
    }
    result.append(text, start, std::string::npos);
    return result;
}

// Returns what follows the first occurrence of key, up to wordCount words; with a count of 0 or
// less, or too few words, the rest of the text. For "name John Smith x", key "name" and 2 words,
// the scan ends at the space after "Smith" and gives "John Smith".
std::string ExtractParam(const std::string& text, const std::string& key, int wordCount)
{
    size_t found = text.find(key);
    if (found == std::string::npos)
        return std::string();
    const size_t start = found + key.size();
    if (wordCount > 0) {
        int words = 0;
        // Starting one past start keeps the key's own last character from counting as a word.
        for (size_t i = start + 1; i < text.size(); ++i) {
            // A word ends at white space right after a non-white character.
            if (IsWhite(text[i]) && !IsWhite(text[i - 1]) && ++words == wordCount)
                return TrimWhiteSpaces(text.substr(start, i - start));
        }
    }
    return TrimWhiteSpaces(text.substr(start));
}

std::string FloatToString(float value, unsigned int decimals)
{
    return FormatFloat<char>(value, decimals);
}

std::wstring FloatToWString(float value, unsigned int decimals)
{
    return FormatFloat<wchar_t>(value, decimals);
}

// Writes the seed in base alphabet size, lowest digit first: letters A, B, C with seed 5 and
// length 3 give "CBA". Once the digits run out, the first letter fills the rest.
std::string GenerateCode(std::vector<char>& alphabet, int length, int seed)
{
    std::string code;
    if (alphabet.empty())
        return code;
    // Read as unsigned so a negative seed still indexes inside the alphabet.
    const size_t base = alphabet.size();
    size_t digits = static_cast<unsigned int>(seed);
    for (int i = 0; i < length; ++i, digits /= base)
        code += alphabet[digits % base];
    return code;
}

}  // namespace StringUtils
