#include "Logic/Factory/CPlayerTemplate.h"

#include "Logic/CPhysicalManager.h"
#include "Logic/PhysicalCategories.h"
#include "Utils/CXml.h"

#include <cstdio>

const char* const CPlayerTemplate::HudImageNames[SHudDesc::IMAGE_COUNT] = {
    "circle1", "bg", "avatar0", "avatar1", "avatar2", "avatar3", "avatar4", "circle2", "circle3", "hp",
    "mana",    "mana-flared", "xp", "fg", "fg-flared", "seq-q", "seq-w", "seq-e", "seq-r"};

namespace {

int HudImageIndex(const std::string& name)
{
    for (int i = 0; i < SHudDesc::IMAGE_COUNT; ++i) {
        if (name == CPlayerTemplate::HudImageNames[i])
            return i;
    }
    return -1;
}

}  // namespace

bool CPlayerTemplate::Load(CXml& xml)
{
    if (!HasRootType(xml, "player"))
        return false;
    rapidxml::xml_node<char>* hud = xml.GetChild(nullptr, "hud");
    if (!hud) {
        fprintf(stderr, "ERROR: didn't find <hud> in player xml");
        return false;
    }
    for (rapidxml::xml_node<char>* image = hud->first_node(); image; image = image->next_sibling()) {
        if (image->type() != rapidxml::node_element || !image->first_attribute())
            continue;
        const int index = HudImageIndex(std::string(image->name(), image->name_size()));
        if (index >= 0 && image->first_attribute("path"))
            mHudImages.mImages[index] = xml.GetString(image, "path");
    }
    return true;
}

CPlayer* CPlayerTemplate::Create(std::wstring id)
{
    CPlayer* player = CPhysicalManager::GetSingleton()->CreatePlayer(id);
    player->SetTemplate(this);
    player->SetCategory(PHYSICAL_PLAYER);
    player->GetStats()->SetBaseAspect(aLevel, 1.0f);
    player->GetHudDesc() = mHudImages;
    return player;
}
