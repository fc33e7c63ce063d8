#include "Utils/CXml.h"

#include "Utils/DataPaths.h"
#include "Utils/FileUtils.h"
#include "Utils/StringUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <strings.h>

namespace {
// Keeps the XML declaration as a node; everything else at RapidXML's defaults.
const int kParseFlags = rapidxml::parse_declaration_node;
// Far above any data file; the largest maps are a few megabytes.
const size_t kMaxFileSize = size_t(64) << 20;
// The parser recurses once per level of nesting, so deeper text could
// overflow the stack. The game's own files nest a handful of levels.
const size_t kMaxDepth = 256;

// The walk below mirrors the parser's own grammar, with its character tables,
// but keeps the depth in a counter instead of on the stack. Where the parser
// would stop with an error the walk stops too: nothing after it is parsed.
using Tables = rapidxml::internal::lookup_tables<0>;

bool IsSpace(char c)
{
    return Tables::lookup_whitespace[static_cast<unsigned char>(c)] != 0;
}

bool IsNameChar(char c)
{
    return Tables::lookup_node_name[static_cast<unsigned char>(c)] != 0;
}

bool IsAttributeNameChar(char c)
{
    return Tables::lookup_attribute_name[static_cast<unsigned char>(c)] != 0;
}

const char* SkipSpace(const char* text)
{
    while (IsSpace(*text))
        ++text;
    return text;
}

// Just past the end marker, or null when the text ends first.
const char* SkipPast(const char* text, const char* marker)
{
    const char* found = strstr(text, marker);
    return found ? found + strlen(marker) : nullptr;
}

const char* SkipAttributes(const char* text)
{
    while (text && IsAttributeNameChar(*text)) {
        while (IsAttributeNameChar(*text))
            ++text;
        text = SkipSpace(text);
        if (*text != '=')
            return nullptr;
        text = SkipSpace(text + 1);
        if (*text != '"' && *text != '\'')
            return nullptr;
        text = strchr(text + 1, *text);
        if (text)
            text = SkipSpace(text + 1);
    }
    return text;
}

// Just past a DOCTYPE, whose bracketed parts may hold '>'.
const char* SkipDoctype(const char* text)
{
    int brackets = 0;
    for (; *text; ++text) {
        if (*text == '[')
            ++brackets;
        else if (*text == ']' && brackets > 0)
            --brackets;
        else if (*text == '>' && brackets == 0)
            return text + 1;
    }
    return nullptr;
}

bool IsXmlDeclaration(const char* text)
{
    return strncasecmp(text, "xml", 3) == 0 && IsSpace(text[3]);
}

// Just past a node that opens no element: "<?", "<!" forms. text is past the '<'.
const char* SkipSpecialNode(const char* text)
{
    if (*text == '?' && IsXmlDeclaration(text + 1)) {
        text = SkipAttributes(SkipSpace(text + 4));
        text = text ? SkipSpace(text) : nullptr;
        return text && text[0] == '?' && text[1] == '>' ? text + 2 : nullptr;
    }
    if (*text == '?')
        return SkipPast(text + 1, "?>");
    if (strncmp(text, "!--", 3) == 0)
        return SkipPast(text + 3, "-->");
    if (strncmp(text, "![CDATA[", 8) == 0)
        return SkipPast(text + 8, "]]>");
    if (strncmp(text, "!DOCTYPE", 8) == 0 && IsSpace(text[8]))
        return SkipDoctype(text + 9);
    return SkipPast(text + 1, ">");
}

// The deepest element nesting of the text; the walk stops as soon as the
// limit is passed, with where pointing at the element that passed it.
size_t NestingDepth(const char* text, size_t limit, const char*& where)
{
    size_t depth = 0, deepest = 0;
    if (strncmp(text, "\xEF\xBB\xBF", 3) == 0)
        text += 3;
    while (text && deepest <= limit) {
        // Between top-level nodes only blanks may stand; inside an element, text.
        text = depth == 0 ? SkipSpace(text) : strchr(text, '<');
        if (!text || *text != '<')
            break;
        where = text;
        ++text;
        if (*text == '/') {
            if (depth == 0)
                break;
            const char* name = text + 1;
            while (IsNameChar(*name))
                ++name;
            name = SkipSpace(name);
            text = *name == '>' ? name + 1 : nullptr;
            --depth;
        } else if (*text == '?' || *text == '!') {
            text = SkipSpecialNode(text);
        } else {
            const char* name = text;
            while (IsNameChar(*text))
                ++text;
            text = text == name ? nullptr : SkipAttributes(SkipSpace(text));
            if (text && *text == '>') {
                deepest = std::max(deepest, ++depth);
                ++text;
            } else {
                text = text && text[0] == '/' && text[1] == '>' ? text + 2 : nullptr;
            }
        }
    }
    return deepest;
}

// Parses in place; false with the reason and the place when the text is
// refused or malformed.
bool Parse(rapidxml::xml_document<char>& document, char* text, std::string& reason, const char*& where)
{
    if (NestingDepth(text, kMaxDepth, where) > kMaxDepth) {
        reason = "elements nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return false;
    }
    try {
        document.parse<kParseFlags>(text);
    } catch (const rapidxml::parse_error& error) {
        reason = error.what();
        where = error.where<char>();
        return false;
    } catch (const std::exception& error) {
        reason = error.what();
        where = nullptr;
        return false;
    }
    return true;
}

bool IsElementNamed(const rapidxml::xml_node<char>* node, const std::string& name)
{
    return node->type() == rapidxml::node_element && node->name_size() == name.size() &&
           name.compare(0, name.size(), node->name(), node->name_size()) == 0;
}

rapidxml::xml_node<char>* FirstElementNamed(rapidxml::xml_node<char>* node, const std::string& name)
{
    while (node && !IsElementNamed(node, name))
        node = node->next_sibling();
    return node;
}
}  // namespace

CXml::CXml(std::string path, std::string rootName) : mRoot(nullptr), mFileName(std::move(path))
{
    std::string candidate = DataPaths::Candidates(mFileName).front();
    const FileUtils::ReadStatus status = FileUtils::ReadRegularFile(candidate, kMaxFileSize, mFileBuffer);
    if (status != FileUtils::ReadStatus::Ok) {
        mError = FileUtils::DescribeReadFailure(status, candidate, kMaxFileSize);
        fprintf(stderr, "ERROR while reading file %s: %s\n", candidate.c_str(), mError.c_str());
        return;
    }
    const size_t size = mFileBuffer.size();
    mFileBuffer.push_back('\0');
    fprintf(stderr, "Parsing XML file: %s\n", candidate.c_str());
    ParseText(mFileBuffer.data(), size, "ERROR while reading file " + candidate);
    if (mError.empty())
        mRoot = FirstElementNamed(mDocument.first_node(), rootName);
}

const char* const CXml::kInMemory = "*runtime*";

CXml::CXml(const std::string& text) : mRoot(nullptr), mFileName(kInMemory)
{
    // In a buffer of its own, as a file's text is: the document's pool checks
    // its room by adding the size to a pointer into itself, which wraps where
    // the document lies near the top of a 32-bit address space (on the stack
    // of a 32-bit program on a 64-bit kernel), and a large text was then
    // copied over the stack.
    // With the string's own terminating NUL, in one allocation.
    mFileBuffer.assign(text.c_str(), text.c_str() + text.size() + 1);
    ParseText(mFileBuffer.data(), text.size(), "ERROR: CXml::CXml: malformed XML text");
    if (mError.empty())
        mRoot = mDocument.first_node();
}

void CXml::ParseText(char* text, size_t size, const std::string& prefix)
{
    mText = text;
    mTextSize = size;
    mLineStarts.assign(1, 0);
    for (size_t i = 0; i < size; ++i)
        if (text[i] == '\n')
            mLineStarts.push_back(i + 1);
    const char* where = nullptr;
    std::string reason;
    if (Parse(mDocument, text, reason, where))
        return;
    mError = reason;
    if (const int line = LineOf(where))
        mError += " (line " + std::to_string(line) + ")";
    fprintf(stderr, "%s: %s\n", prefix.c_str(), mError.c_str());
}

int CXml::LineOf(const char* place) const
{
    if (!mText || !place || place < mText || place > mText + mTextSize)
        return 0;
    const size_t offset = static_cast<size_t>(place - mText);
    return static_cast<int>(std::upper_bound(mLineStarts.begin(), mLineStarts.end(), offset) - mLineStarts.begin());
}

std::string CXml::Where(const rapidxml::xml_node<char>* node) const
{
    const int line = node ? LineOf(node->name()) : 0;
    return line ? mFileName + ", line " + std::to_string(line) : mFileName;
}

CXml::~CXml() {}

bool CXml::ParseInPlace(rapidxml::xml_document<char>& document, char* text, std::string& reason)
{
    const char* where = nullptr;
    return Parse(document, text, reason, where);
}

rapidxml::xml_node<char>* CXml::GetChild(rapidxml::xml_node<char>* node, const std::string& name) const
{
    if (!node)
        node = mRoot;
    if (!node)
        return nullptr;
    return FirstElementNamed(node->first_node(), name);
}

rapidxml::xml_node<char>* CXml::GetSibl(rapidxml::xml_node<char>* node, const std::string& name) const
{
    if (!node)
        return nullptr;
    return FirstElementNamed(node->next_sibling(), name);
}

bool CXml::GetText(rapidxml::xml_node<char>* node, const std::string& attribute, std::string& text) const
{
    if (!node)
        node = mRoot;
    if (!node)
        return false;
    if (!attribute.empty()) {
        rapidxml::xml_attribute<char>* found = node->first_attribute(attribute.c_str(), attribute.size());
        if (!found)
            return false;
        text.assign(found->value(), found->value_size());
        return true;
    }
    rapidxml::xml_node<char>* child = node->first_node();
    if (!child)
        return false;
    text.assign(child->value(), child->value_size());
    return true;
}

std::string CXml::GetString(rapidxml::xml_node<char>* node, const std::string& attribute) const
{
    std::string text;
    GetText(node, attribute, text);
    return text;
}

template <typename T>
T CXml::GetNumber(rapidxml::xml_node<char>* node, const std::string& attribute, T defaultValue) const
{
    std::string text;
    T value = defaultValue;
    if (GetText(node, attribute, text) && !StringUtils::FromString(text, value) &&
        text.find_first_not_of(" \t\r\n") != std::string::npos) {
        // Letters read as 0, as they always have; the modder hears of it.
        rapidxml::xml_node<char>* element = node ? node : mRoot;
        const std::string what = attribute.empty() ? "the text" : "attribute " + attribute;
        fprintf(stderr, "WARNING: %s: %s of <%s> is `%s', not a number; it counts as 0\n", Where(element).c_str(),
                what.c_str(), element ? element->name() : "", text.c_str());
    }
    return value;
}

int CXml::GetInt(rapidxml::xml_node<char>* node, const std::string& attribute, int defaultValue) const
{
    return GetNumber(node, attribute, defaultValue);
}

float CXml::GetFloat(rapidxml::xml_node<char>* node, const std::string& attribute, float defaultValue) const
{
    return GetNumber(node, attribute, defaultValue);
}

float CXml::GetFloatOrNonFinite(rapidxml::xml_node<char>* node, const std::string& attribute,
                                float defaultValue) const
{
    std::string text;
    if (GetText(node, attribute, text)) {
        // strtof reads "nan" and "inf" whatever the locale; finite text is left to GetFloat.
        char* end = nullptr;
        const float value = std::strtof(text.c_str(), &end);
        const bool whole = end != text.c_str() && text.find_first_not_of(" \t\r\n", end - text.c_str()) == std::string::npos;
        if (whole && !std::isfinite(value))
            return value;
    }
    return GetFloat(node, attribute, defaultValue);
}

EAspect CXml::GetAspect(rapidxml::xml_node<char>* node, const std::string& attribute) const
{
    return parseAspect(StringUtils::ConvertToWString(GetString(node, attribute)), Where(node ? node : mRoot));
}

rapidxml::xml_node<char>* CXml::FindRootChild(const std::string& child) const
{
    return mRoot ? GetChild(mRoot, child) : nullptr;
}

std::string CXml::GetString(const std::string& child, const std::string& attribute) const
{
    rapidxml::xml_node<char>* node = FindRootChild(child);
    return node ? GetString(node, attribute) : std::string();
}

int CXml::GetInt(const std::string& child, const std::string& attribute, int defaultValue) const
{
    rapidxml::xml_node<char>* node = FindRootChild(child);
    return node ? GetInt(node, attribute, defaultValue) : defaultValue;
}

float CXml::GetFloat(const std::string& child, const std::string& attribute, float defaultValue) const
{
    rapidxml::xml_node<char>* node = FindRootChild(child);
    return node ? GetFloat(node, attribute, defaultValue) : defaultValue;
}

float CXml::GetFloatOrNonFinite(const std::string& child, const std::string& attribute, float defaultValue) const
{
    rapidxml::xml_node<char>* node = FindRootChild(child);
    return node ? GetFloatOrNonFinite(node, attribute, defaultValue) : defaultValue;
}

EAspect CXml::GetAspect(const std::string& child, const std::string& attribute) const
{
    rapidxml::xml_node<char>* node = FindRootChild(child);
    return node ? GetAspect(node, attribute) : noAspect;
}
