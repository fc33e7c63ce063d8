// One ability read from an ability file: what using it costs and takes, its
// effects and what performing it does (a swing, bullets, an effect on the
// caster, a lasting bonus). A resource of the resource cache, shared read-only
// by every actor, template and tree naming the file; the per-use state lives
// in each actor's CAbilityPerformer.
#pragma once

#include "Logic/Effects/CComputedValue.h"
#include "ResourceManager/IResource.h"
#include "Utils/Memory/CSafePtrable.h"
#include "Utils/Memory/RefCntPtr.h"

#include <memory>
#include <rapidxml/rapidxml.hpp>
#include <string>

class CActor;
class CAIAbilityHint;
class CBulletEmitter;
class CEffectHandle;
class CExecutionContext;
class CFocusObject;
class CPhysical;
class CXml;

class CAbility : public System::Resource::IResource, public Memory::CSafePtrable<CAbility>
{
public:
    enum EAbilityClass
    {
        acNone = 0,
        acMelee = 1,
        acBullet = 2,
        acSelf = 3,
        acPassive = 4,
        acExport = 5
    };

    CAbility();
    ~CAbility() override;
    CAbility(const CAbility&) = delete;
    CAbility& operator=(const CAbility&) = delete;

    std::string GetType() override { return "CAbility"; }
    // Reads the file of the parameter "name"; false when it is not an
    // ability file or its class is none of the five words.
    bool Load(System::Resource::ResourceParams& params) override;
    // The same from an open document's root element.
    bool Load(CXml& xml, rapidxml::xml_node<char>* root);
    void Drop() override;

    // Takes effect now, at the end of the cast.
    void Perform(CActor* caster, Memory::RefCntPtr<CExecutionContext> context,
                 Memory::RefCntPtr<CFocusObject> focus);
    // The swing: a one-frame detector in the melee cone.
    void PerformMelee(CActor* caster, Memory::RefCntPtr<CExecutionContext> context,
                      Memory::RefCntPtr<CFocusObject> focus);
    // Whether a swing now would reach the target.
    bool InMeleeRange(CPhysical* attacker, CPhysical* target, Memory::RefCntPtr<CExecutionContext> context) const;

    const std::wstring& GetName() const { return mName; }
    EAbilityClass GetClass() const { return mClass; }
    // The file the ability was read from, for messages.
    const std::string& GetFileName() const { return mFileName; }

    std::wstring mName;
    std::wstring mDescription;
    std::string mTrigger;
    std::string mIcon;
    std::string mUnavailableIcon;
    CComputedValue mManaCost;
    CComputedValue mCooldown;
    CComputedValue mDelay;
    CComputedValue mCastTime;
    EAbilityClass mClass = acNone;
    // The nodes the handles name stay with the effect manager.
    std::unique_ptr<CEffectHandle> mEffect;
    std::unique_ptr<CEffectHandle> mSelfEffect;
    std::unique_ptr<CEffectHandle> mCastTimeEffect;
    std::unique_ptr<CEffectHandle> mDelayEffect;
    // Bullet abilities only.
    std::unique_ptr<CBulletEmitter> mEmitter;
    CComputedValue mRange;
    float mWidth = 0.0f;
    bool mIsFocus = false;
    CComputedValue mFocusManaCost;
    CComputedValue mFocusMaxDuration;
    std::unique_ptr<CAIAbilityHint> mAIHint;
    int mMaxLevel = -1;
    bool mBuyable = true;
    CComputedValue mPower;

private:
    void LoadTexts(CXml& xml, rapidxml::xml_node<char>* root);
    void LoadNumbers(CXml& xml, rapidxml::xml_node<char>* root);
    void LoadEffects(CXml& xml, rapidxml::xml_node<char>* root);
    void LoadFocusAndLimits(CXml& xml, rapidxml::xml_node<char>* root);
    bool LoadClass(CXml& xml, rapidxml::xml_node<char>* root);
    // Applies an effect to the caster at once, on behalf of this ability.
    void ApplyToCaster(CEffectHandle* effect, CActor* caster, Memory::RefCntPtr<CExecutionContext> context,
                       Memory::RefCntPtr<CFocusObject> focus);

    std::string mFileName;
};
