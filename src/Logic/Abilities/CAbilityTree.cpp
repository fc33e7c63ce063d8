/*
 * Builds a skill tree from XML in two passes. The first reads the name, the background and one
 * node for each "ability" element, in file order, turning requirement codes into node indices on
 * the way. The second runs once the node list is complete, works out the number of rows and
 * fetches each node's ability by its file name from the resource manager. A requirement can name
 * just a node that stands earlier in the file, so the order of the elements matters.
 */
#include "Logic/Abilities/CAbilityTree.h"

#include "GUI/Localization/CLocalizator.h"
#include "ResourceManager/CResourceManager.h"
#include "Utils/CXml.h"

#include <algorithm>
#include <cstdio>

const char* const CAbilityTree::DefaultBackground = "data/GUI/skills-bkg.jpg";

namespace {

int TextAsInt(CXml& xml, rapidxml::xml_node<char>* node, int defaultValue)
{
    if (!node)
        return defaultValue;
    return xml.GetInt(node, "", defaultValue);
}

// Turns each byte into one wide character, without decoding multi-byte text. The step through
// unsigned char keeps bytes above 127 positive where char is signed: 0xE9 becomes 0x00E9, not a
// sign-extended value.
std::wstring Widen(const std::string& text)
{
    std::wstring wide;
    for (char c : text)
        wide += static_cast<wchar_t>(static_cast<unsigned char>(c));
    return wide;
}

}  // namespace

bool CAbilityTree::Load(const std::string& path)
{
    CXml xml(path, "root");
    // Without a root the tree stays as it was, since nothing has been written to it yet.
    if (!xml.GetRootNode()) {
        fprintf(stderr, "ERROR: could not read ability tree %s\n", path.c_str());
        return false;
    }
    Load(xml, xml.GetRootNode());
    return true;
}

void CAbilityTree::Load(CXml& xml, rapidxml::xml_node<char>* node)
{
    // "name": display name, "$" names a locale key.
    if (rapidxml::xml_node<char>* name = xml.GetChild(node, "name"))
        mName = CLocalizator::GetSingleton()->Localize(xml.GetString(name, ""));
    // "background": the tree screen's image.
    rapidxml::xml_node<char>* background = xml.GetChild(node, "background");
    mBackground = background ? Widen(xml.GetString(background, "")) : Widen(DefaultBackground);
    for (rapidxml::xml_node<char>* n = xml.GetChild(node, "ability"); n; n = xml.GetSibl(n, "ability"))
        LoadNode(xml, n);
    for (SAbilityNode& abilityNode : mNodes) {
        // The highest row plus one: rows 0, 2 and 2 give 3. A node without "row" has -1, which
        // comes to 0 here and so never raises the count.
        mRowCount = std::max(mRowCount, abilityNode.mRow + 1);
        abilityNode.mAbility = System::Resource::CResourceManager::GetSingleton()->GetAbility(abilityNode.mAbilityFile);
    }
}

void CAbilityTree::LoadNode(CXml& xml, rapidxml::xml_node<char>* node)
{
    SAbilityNode abilityNode;
    // "name": the ability file.
    if (rapidxml::xml_node<char>* file = xml.GetChild(node, "name"))
        abilityNode.mAbilityFile = xml.GetString(file, "");
    abilityNode.mCode = xml.GetString(node, "code");
    // "req-level": the player level needed to buy it.
    abilityNode.mReqLevel = TextAsInt(xml, xml.GetChild(node, "req-level"), 0);
    // Runs before the node is appended, so the search in LoadReqs sees just the nodes before it.
    LoadReqs(xml, node, abilityNode);
    abilityNode.mSharedTrigger = xml.GetChild(node, "shared-trigger") != nullptr;
    if (rapidxml::xml_node<char>* anim = xml.GetChild(node, "anim"))
        abilityNode.mAnim = xml.GetString(anim, "");
    // "export": exported to expressions under the text of its "name".
    if (rapidxml::xml_node<char>* exported = xml.GetChild(node, "export")) {
        abilityNode.mExported = true;
        if (rapidxml::xml_node<char>* exportName = xml.GetChild(exported, "name"))
            abilityNode.mExportName = xml.GetString(exportName, "");
    }
    // "start-level": levels granted when a game starts.
    abilityNode.mStartLevel = TextAsInt(xml, xml.GetChild(node, "start-level"), 0);
    if (abilityNode.mStartLevel > SAbilityNode::MAX_LEVELS) {
        fprintf(stderr, "WARNING: start level %d of ability \"%s\" in %s cut to %d\n", abilityNode.mStartLevel,
                abilityNode.mCode.c_str(), xml.GetFileName().c_str(), SAbilityNode::MAX_LEVELS);
        abilityNode.mStartLevel = SAbilityNode::MAX_LEVELS;
    }
    // "row": the row on the tree screen.
    abilityNode.mRow = TextAsInt(xml, xml.GetChild(node, "row"), -1);
    mNodes.push_back(abilityNode);
}

void CAbilityTree::LoadReqs(CXml& xml, rapidxml::xml_node<char>* node, SAbilityNode& abilityNode)
{
    // "req": an earlier node of this tree (attribute "ability") at a level ("level", 1).
    for (rapidxml::xml_node<char>* req = xml.GetChild(node, "req"); req; req = xml.GetSibl(req, "req")) {
        const std::string code = xml.GetString(req, "ability");
        const int index = FindAbility(code);
        // An unknown code costs the node this one requirement; the rest of the node still loads.
        if (index == -1) {
            fprintf(stderr, "WARNING: invalid req: \"%s\" at %s, abi %s, omitting..\n", code.c_str(),
                    xml.GetFileName().c_str(), abilityNode.mAbilityFile.c_str());
            continue;
        }
        abilityNode.mReqs.emplace_back(index, xml.GetInt(req, "level", 1));
    }
}

// With duplicate codes the earlier node wins, for requirements as well.
int CAbilityTree::FindAbility(const std::string& code) const
{
    for (size_t i = 0; i < mNodes.size(); ++i)
        if (mNodes[i].mCode == code)
            return static_cast<int>(i);
    return -1;
}
