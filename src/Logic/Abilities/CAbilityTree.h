// A skill tree read from an ability-tree file: its nodes in file order, its
// name and screen background. Loaded once with the player template and owned
// by it; players buy from it but never change it.
#pragma once

#include "Logic/Abilities/SAbilityNode.h"

#include <rapidxml/rapidxml.hpp>
#include <string>
#include <vector>

class CXml;

class CAbilityTree
{
public:
    static const char* const DefaultBackground;

    CAbilityTree() = default;
    CAbilityTree(const CAbilityTree&) = delete;
    CAbilityTree& operator=(const CAbilityTree&) = delete;

    // False when the file has no root element "root".
    bool Load(const std::string& path);
    void Load(CXml& xml, rapidxml::xml_node<char>* node);

    // The first node with that code; -1 when none.
    int FindAbility(const std::string& code) const;
    int FindByCode(const std::string& code) const { return FindAbility(code); }

    std::vector<SAbilityNode>& GetNodes() { return mNodes; }
    const std::vector<SAbilityNode>& GetNodes() const { return mNodes; }
    const std::wstring& GetName() const { return mName; }
    const std::wstring& GetBackground() const { return mBackground; }
    int GetRowCount() const { return mRowCount; }

private:
    void LoadNode(CXml& xml, rapidxml::xml_node<char>* node);
    void LoadReqs(CXml& xml, rapidxml::xml_node<char>* node, SAbilityNode& abilityNode);

    std::vector<SAbilityNode> mNodes;
    std::wstring mName;
    std::wstring mBackground;
    int mRowCount = 0;
};
