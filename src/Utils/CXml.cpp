#include "Utils/CXml.h"

#include "CGameOptions.h"
#include "Utils/FileUtils.h"
#include "Utils/StringUtils.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>

namespace {
// Keeps the XML declaration as a node; everything else at RapidXML's defaults.
const int kParseFlags = rapidxml::parse_declaration_node;

bool ReadWholeFile(const std::string& path, std::vector<char>& buffer)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    buffer.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad())
        return false;
    buffer.push_back('\0');
    return true;
}

std::string ChooseCandidate(const std::string& path)
{
    std::string modPath = CGameOptions::mModDir + path;
    return FileUtils::FileExists(modPath) ? modPath : path;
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
    std::string candidate = ChooseCandidate(mFileName);
    if (!ReadWholeFile(candidate, mFileBuffer)) {
        fprintf(stderr, "ERROR while reading file %s: %s\n", candidate.c_str(),
                ("cannot open file " + candidate).c_str());
        return;
    }
    fprintf(stderr, "Parsing XML file: %s\n", candidate.c_str());
    try {
        mDocument.parse<kParseFlags>(mFileBuffer.data());
    } catch (const std::exception& error) {
        fprintf(stderr, "ERROR while reading file %s: %s\n", candidate.c_str(), error.what());
        return;
    }
    mRoot = FirstElementNamed(mDocument.first_node(), rootName);
}

CXml::CXml(const std::string& text) : mRoot(nullptr), mFileName("*runtime*")
{
    try {
        mDocument.parse<kParseFlags>(mDocument.allocate_string(text.c_str()));
    } catch (const std::exception& error) {
        fprintf(stderr, "ERROR: CXml::CXml: malformed XML text: %s\n", error.what());
        return;
    }
    mRoot = mDocument.first_node();
}

CXml::~CXml() {}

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
    if (GetText(node, attribute, text))
        StringUtils::FromString(text, value);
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

EAspect CXml::GetAspect(rapidxml::xml_node<char>* node, const std::string& attribute) const
{
    return parseAspect(StringUtils::ConvertToWString(GetString(node, attribute)));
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

EAspect CXml::GetAspect(const std::string& child, const std::string& attribute) const
{
    rapidxml::xml_node<char>* node = FindRootChild(child);
    return node ? GetAspect(node, attribute) : noAspect;
}
