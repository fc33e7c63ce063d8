// Template part shared by every living kind (enemies, NPCs, lairs, players):
// stat, experience, scale and radius ranges, colour, animation sets,
// abilities and sounds; Fill sets up a created actor with one random factor.
// Owns its stat blocks and animation sets; abilities and sounds are the cache's.
#pragma once

#include "Logic/Abilities/SAbilityInstance.h"
#include "Logic/Factory/CPhysicalTemplate.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CActor;
class CAnimSet;
class CCondition;
class CStats;
namespace System {
namespace Resource {
class CSound;
}
}  // namespace System

class CActorTemplate : public CPhysicalTemplate
{
public:
    typedef std::map<std::string, std::vector<System::Resource::CSound*>> SoundTable;

    CActorTemplate();
    ~CActorTemplate() override;

    using CPhysicalTemplate::Load;
    std::string GetType() override { return "CActorTemplate"; }
    void Drop() override { delete this; }
    bool Load(CXml& xml) override;
    void PrepareEditorPreviewer(CDisplayable* displayable) override;
    // "cond" here, then the base's "perm-effect".
    CTemplateParam* ReadParam(CXml& xml, rapidxml::xml_node<char>* node, CTemplateParam* param) override;
    void Parametrise(CPhysical* physical, CTemplateParam* param) override;
    void SerializeParam(std::ostream& out, CTemplateParam* param, int indent) override;
    // Every range of the template at min x (1 - f) + max x f, 0 <= f <= 1.
    virtual void Fill(CActor* actor, float f);

    // The bestiary's stat summary: one line per aspect, then the resistances.
    std::wstring GetStatsWString() const;

    // Takes ownership; the first set added is the default one.
    void AddAnimSet(CAnimSet* set);
    const std::vector<CAnimSet*>& GetAnimSets() const { return mAnimSets; }
    CAnimSet* GetDefaultAnimSet() const { return mDefaultAnimSet; }
    const CStats* GetStatsMin() const { return mStatsMin.get(); }
    const CStats* GetStatsMax() const { return mStatsMax.get(); }
    float GetXpMin() const { return mXpMin; }
    float GetXpMax() const { return mXpMax; }
    std::vector<SAbilityInstance>& GetAbilities() { return mAbilities; }
    std::vector<std::string>& GetAbilityAnims() { return mAbilityAnims; }
    int GetDefaultAbility() const { return mDefaultAbility; }
    const SoundTable& GetSounds() const { return mSounds; }

protected:
    void ListAnimationNames(std::vector<std::string>& names) const override;
    float mXpMin;
    float mXpMax;
    std::unique_ptr<CStats> mStatsMin;
    std::unique_ptr<CStats> mStatsMax;
    std::vector<CAnimSet*> mAnimSets;
    CAnimSet* mDefaultAnimSet;
    std::vector<SAbilityInstance> mAbilities;
    std::vector<std::string> mAbilityAnims;
    int mDefaultAbility;
    SoundTable mSounds;

private:
    void LoadAnimSets(CXml& xml);
    void LoadAbilities(CXml& xml);
    void LoadSounds(CXml& xml);
    void RequireStats();
    // The kind's abilities shared with the actor's performer.
    void BindAbilities(CActor* actor);
    static CCondition* LoadCondition(CXml& xml, rapidxml::xml_node<char>* node);
    static void SerializeCondition(std::ostream& out, CCondition* condition);
};
