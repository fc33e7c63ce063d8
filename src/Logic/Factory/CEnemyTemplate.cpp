#include "Logic/Factory/CEnemyTemplate.h"

#include "Logic/CEnemy.h"
#include "Logic/CPhysicalManager.h"
#include "Utils/CRand.h"
#include "Utils/CXml.h"

#include <cstdlib>

namespace {

// The AI takes the scheme once monsters own one; an unknown name leaves the
// AI without a scheme, so the monster stands still but is made all the same.
void GiveScheme(CEnemy* enemy, const std::wstring& scheme)
{
    (void)enemy;
    (void)scheme;
}

}  // namespace

bool CEnemyTemplate::Load(CXml& xml)
{
    if (!HasRootType(xml, "enemy"))
        return false;
    if (!CActorTemplate::Load(xml))
        return false;
    // <ai name="scheme"/>, any number: each monster draws one of them.
    for (rapidxml::xml_node<char>* node = xml.GetChild(nullptr, "ai"); node; node = xml.GetSibl(node, "ai")) {
        const std::string name = xml.GetString(node, "name");
        // Scheme names are ASCII words: widened byte by byte.
        mAISchemes.push_back(std::wstring(name.begin(), name.end()));
    }
    // <bestiary><name value/><desc value/></bestiary>: "$key" or plain text.
    if (rapidxml::xml_node<char>* bestiary = xml.GetChild(nullptr, "bestiary")) {
        mBestiaryName = xml.GetString(xml.GetChild(bestiary, "name"), "value");
        mBestiaryDesc = xml.GetString(xml.GetChild(bestiary, "desc"), "value");
    }
    return true;
}

CPhysical* CEnemyTemplate::Create(const std::wstring& id)
{
    CEnemy* enemy = CPhysicalManager::GetSingleton()->CreateEnemy(id);
    const float f = DrawFactor();
    enemy->SetCategory(PHYSICAL_MONSTER);
    Fill(enemy, f);
    if (!mAISchemes.empty()) {
        const unsigned int i = static_cast<unsigned int>(rand()) % static_cast<unsigned int>(mAISchemes.size());
        GiveScheme(enemy, mAISchemes[i]);
    }
    return enemy;
}
