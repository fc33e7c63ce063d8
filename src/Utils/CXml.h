// The one reader of XML data files: loads a file (the mod directory's copy
// first), parses it in place with RapidXML and reads attributes or text with
// the caller's defaults. A short-lived local of its loader; nodes it hands out
// live as long as it does.
#pragma once

#include "Logic/Stats/EAspect.h"

#include <rapidxml/rapidxml.hpp>
#include <string>
#include <vector>

class CXml
{
public:
    // The root is the first top-level element named rootName; null when the
    // file is missing, malformed, or has no such element.
    CXml(std::string path, std::string rootName);
    // Parses text held in memory; the root is its first top-level node.
    explicit CXml(const std::string& text);
    ~CXml();

    CXml(const CXml&) = delete;
    CXml& operator=(const CXml&) = delete;

    // Parses NUL-ended text in place, refusing nesting the parser's recursion
    // could not take, for the few readers that read their files themselves;
    // false with the reason.
    static bool ParseInPlace(rapidxml::xml_document<char>& document, char* text, std::string& reason);

    rapidxml::xml_node<char>* GetRootNode() const { return mRoot; }
    // The path it was opened with; kInMemory for text held in memory.
    const std::string& GetFileName() const { return mFileName; }
    // Text held in memory that was read from a file (a map object's
    // parameters) is that file's, for its messages and for whose console
    // lines it carries.
    void SetFileName(const std::string& file) { mFileName = file; }
    static const char* const kInMemory;
    // Why the file could not be read or parsed (already reported); empty when it was.
    const std::string& GetError() const { return mError; }
    // The file and the line of a node of this document ("data/a.xml, line 3"),
    // the file alone for a null node or one that is not in the text.
    std::string Where(const rapidxml::xml_node<char>* node) const;

    // A null node stands for the root.
    rapidxml::xml_node<char>* GetChild(rapidxml::xml_node<char>* node, const std::string& name) const;
    rapidxml::xml_node<char>* GetSibl(rapidxml::xml_node<char>* node, const std::string& name) const;

    // An empty attribute name reads the node's text instead of an attribute.
    std::string GetString(rapidxml::xml_node<char>* node, const std::string& attribute) const;
    int GetInt(rapidxml::xml_node<char>* node, const std::string& attribute, int defaultValue) const;
    float GetFloat(rapidxml::xml_node<char>* node, const std::string& attribute, float defaultValue) const;
    EAspect GetAspect(rapidxml::xml_node<char>* node, const std::string& attribute) const;
    // GetFloat, but "nan" and "inf" (signed, any case) read as what they name, not
    // as 0, for values whose range check must refuse them.
    float GetFloatOrNonFinite(rapidxml::xml_node<char>* node, const std::string& attribute, float defaultValue) const;

    // The same on the root's first child element of that name.
    std::string GetString(const std::string& child, const std::string& attribute) const;
    int GetInt(const std::string& child, const std::string& attribute, int defaultValue) const;
    float GetFloat(const std::string& child, const std::string& attribute, float defaultValue) const;
    EAspect GetAspect(const std::string& child, const std::string& attribute) const;
    float GetFloatOrNonFinite(const std::string& child, const std::string& attribute, float defaultValue) const;

private:
    // False when the value is missing.
    bool GetText(rapidxml::xml_node<char>* node, const std::string& attribute, std::string& text) const;
    rapidxml::xml_node<char>* FindRootChild(const std::string& child) const;
    template <typename T>
    T GetNumber(rapidxml::xml_node<char>* node, const std::string& attribute, T defaultValue) const;

    // The line of a place in the parsed text, 0 when it is not in it.
    int LineOf(const char* place) const;
    // Parses the text in place, reporting with the prefix what stops it.
    void ParseText(char* text, size_t size, const std::string& prefix);

    rapidxml::xml_document<char> mDocument;
    rapidxml::xml_node<char>* mRoot;
    std::string mFileName;
    std::string mError;
    // Where the text lies and where each of its lines begins, taken before the
    // parser writes into it.
    const char* mText = nullptr;
    size_t mTextSize = 0;
    std::vector<size_t> mLineStarts;
    // The document points into this buffer: the whole file (or the text
    // given) and one NUL byte.
    std::vector<char> mFileBuffer;
};
