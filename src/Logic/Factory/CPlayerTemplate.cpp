/*
 * Makes player characters from an actor template extended with trigger effects, ability trees and
 * HUD image paths. Load builds the trees and effects once, and Create gives players pointers to
 * them, so the template must outlive its players. HUD paths are different: they are matched by
 * element name to a fixed slot and assigned to each new player. Abilities are added to the
 * player's own list rather than shared.
 */
#include "Logic/Factory/CPlayerTemplate.h"

#include "Input/CPlayerController.h"
#include "Logic/Abilities/CAbilityTree.h"
#include "Logic/Abilities/CTriggerEffects.h"
#include "Logic/CPhysicalManager.h"
#include "Logic/PhysicalCategories.h"
#include "Utils/CXml.h"

#include <cstdio>

// A name's position is its slot in mImages, so "hp" fills slot 9. The list must fill IMAGE_COUNT,
// or HudImageIndex would compare a string with a null pointer.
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

CPlayerTemplate::~CPlayerTemplate()
{
    delete mTriggerEffects;
    for (CAbilityTree* tree : mAbilityTrees)
        delete tree;
}

bool CPlayerTemplate::Load(CXml& xml)
{
    if (!CActorTemplate::Load(xml))
        return false;
    rapidxml::xml_node<char>* effects = xml.GetChild(nullptr, "trigger-effects");
    const std::string triggerEffects = effects ? xml.GetString(effects, "") : std::string();
    // Needs the actor part loaded first, as it uses the default animation set. Without text the
    // pointer stays null, and Create passes that null on.
    if (!triggerEffects.empty())
        mTriggerEffects = new CTriggerEffects(triggerEffects, mDefaultAnimSet);
    if (!HasRootType(xml, "player"))
        return false;
    LoadTrees(xml);
    return LoadHud(xml);
}

void CPlayerTemplate::LoadTrees(CXml& xml)
{
    for (rapidxml::xml_node<char>* element = xml.GetChild(nullptr, "ability-tree"); element;
         element = xml.GetSibl(element, "ability-tree")) {
        CAbilityTree* tree = new CAbilityTree();
        tree->Load(xml.GetString(element, ""));
        // Trees and codes grow together, so the same index in both lists means the same tree.
        mAbilityTrees.push_back(tree);
        mAbilityCodes.push_back(xml.GetString(element, "code"));
    }
}

bool CPlayerTemplate::LoadHud(CXml& xml)
{
    rapidxml::xml_node<char>* hud = xml.GetChild(nullptr, "hud");
    if (!hud) {
        fprintf(stderr, "ERROR: didn't find <hud> in player xml");
        return false;
    }
    for (rapidxml::xml_node<char>* image = hud->first_node(); image; image = image->next_sibling()) {
        // Skips comments and text nodes between the images. Unknown names are ignored below, and a
        // repeated name keeps the last path.
        if (image->type() != rapidxml::node_element || !image->first_attribute())
            continue;
        const int index = HudImageIndex(std::string(image->name(), image->name_size()));
        if (index >= 0 && image->first_attribute("path"))
            mHudImages.mImages[index] = xml.GetString(image, "path");
    }
    return true;
}

CPhysical* CPlayerTemplate::Create(const std::wstring& id)
{
    CPlayer* player = CPhysicalManager::GetSingleton()->CreatePlayer(id);
    const float f = DrawFactor();
    player->SetCategory(PHYSICAL_PLAYER);
    Fill(player, f);
    // Comes after Fill, because it clears the performer's lists before adding the template's
    // abilities one by one.
    GiveOwnAbilities(player);
    player->BindAbilityTrees(&mAbilityTrees, &mAbilityCodes);
    player->GetPlayerController()->SetTriggerEffects(mTriggerEffects);
    player->GetStats()->SetBaseAspect(aLevel, 1.0f);
    player->GetHudDesc() = mHudImages;
    return player;
}

void CPlayerTemplate::GiveOwnAbilities(CPlayer* player)
{
    // Players gain abilities one by one; monsters share their kind's list.
    CAbilityPerformer& performer = player->GetAbilityPerformer();
    performer.SetLists(nullptr, nullptr);
    // Abilities and animations are paired by index, so mAbilityAnims must be at least as long as
    // mAbilities.
    for (size_t i = 0; i < mAbilities.size(); ++i)
        performer.AddAbility(mAbilities[i], mAbilityAnims[i], CAbilityPerformer::NoInvPos);
}
