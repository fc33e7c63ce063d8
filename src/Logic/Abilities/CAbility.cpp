/*
 * Builds an ability from its XML element and carries it out when told to. Load checks the type,
 * fills the members group by group and fails on an unknown class. Perform branches on that class:
 * effects on the caster are applied directly, a swing goes through a detector and bullets through
 * the emitter. Mana cost, cast time, delay and cooldown are just stored here; CAbilityPerformer
 * evaluates them and decides when Perform runs.
 */
#include "Logic/Abilities/CAbility.h"

#include "Logic/AI/CAIAbilityHint.h"

#include "GUI/Localization/CLocalizator.h"
#include "Logic/CActor.h"
#include "Logic/CDetector.h"
#include "Logic/CPhysicalManager.h"
#include "Logic/PhysicalCategories.h"
#include "Logic/Effects/CBulletEmitter.h"
#include "Logic/Effects/CComputedValueFactory.h"
#include "Logic/Effects/CEffectHandle.h"
#include "Logic/Effects/CEffectManager.h"
#include "Logic/Effects/CEffectSource.h"
#include "Logic/Effects/CExecutionContext.h"
#include "Logic/Effects/CFocusObject.h"
#include "Utils/CXml.h"
#include "Utils/Directions.h"
#include "Utils/Maths.h"

#include <climits>
#include <cstdio>

namespace {

// A missing element gives an empty text and never reaches the localizer.
std::wstring LocalizedText(CXml& xml, rapidxml::xml_node<char>* root, const char* name)
{
    rapidxml::xml_node<char>* node = xml.GetChild(root, name);
    return node ? CLocalizator::GetSingleton()->Localize(xml.GetString(node, "")) : std::wstring();
}

std::string Text(CXml& xml, rapidxml::xml_node<char>* root, const char* name)
{
    rapidxml::xml_node<char>* node = xml.GetChild(root, name);
    return node ? xml.GetString(node, "") : std::string();
}

// The unique_ptr takes over the handle from LoadEffect. A missing element gives null, which the
// code applying effects tests for.
std::unique_ptr<CEffectHandle> LoadEffectElement(CXml& xml, rapidxml::xml_node<char>* root, const char* name)
{
    rapidxml::xml_node<char>* node = xml.GetChild(root, name);
    return std::unique_ptr<CEffectHandle>(node ? CEffectManager::GetSingleton()->LoadEffect(xml, node) : nullptr);
}


// A new source for one use, naming the ability first and the caster second.
Memory::RefCntPtr<CEffectSource> SourceOf(CAbility* ability, CActor* caster)
{
    return Memory::RefCntPtr<CEffectSource>((new CEffectSource(ability))->SetSecondary(caster));
}

}  // namespace

bool CAbility::Load(System::Resource::ResourceParams& params)
{
    mFileName = params["name"];
    CXml xml(mFileName, "root");
    return Load(xml, xml.GetRootNode());
}

bool CAbility::Load(CXml& xml, rapidxml::xml_node<char>* root)
{
    if (!root || xml.GetString(root, "type") != "ability")
        return false;
    // Already set when the other overload made the call; an ability read from an open document
    // takes the document's file name.
    if (mFileName.empty())
        mFileName = xml.GetFileName();
    LoadTexts(xml, root);
    LoadNumbers(xml, root);
    LoadEffects(xml, root);
    LoadFocusAndLimits(xml, root);
    // The members above are filled by now, so a failure here leaves a partly read object behind.
    if (!LoadClass(xml, root))
        return false;
    // "ai-hint": when monsters use the ability; without one, only in melee reach.
    if (rapidxml::xml_node<char>* hint = xml.GetChild(root, "ai-hint")) {
        mAIHint = std::make_unique<CAIAbilityHint>(this);
        mAIHint->Load(xml, hint);
    }
    // Just a warning, and the ability still loads: applying a null effect is skipped.
    if ((mClass == acSelf || mClass == acPassive) && !mEffect)
        fprintf(stderr, "WARNING: ability %s (%ls) has no effect; using it does nothing\n", mFileName.c_str(),
                mName.c_str());
    return true;
}

void CAbility::LoadTexts(CXml& xml, rapidxml::xml_node<char>* root)
{
    // "name" and "description": display texts, "$" names a locale key.
    mName = LocalizedText(xml, root, "name");
    // "icon" and "unavailable-icon": image paths for the screens.
    mIcon = Text(xml, root, "icon");
    mUnavailableIcon = Text(xml, root, "unavailable-icon");
    mDescription = LocalizedText(xml, root, "description");
}

void CAbility::LoadNumbers(CXml& xml, rapidxml::xml_node<char>* root)
{
    // Computed values, each 0 when missing: mana per use, seconds busy after
    // taking effect, seconds before the next use, seconds of casting.
    mManaCost = CComputedValueFactory::Parse(xml, xml.GetChild(root, "manacost"), 0);
    mDelay = CComputedValueFactory::Parse(xml, xml.GetChild(root, "delay"), 0);
    mCooldown = CComputedValueFactory::Parse(xml, xml.GetChild(root, "cooldown"), 0);
    mCastTime = CComputedValueFactory::Parse(xml, xml.GetChild(root, "casttime"), 0);
}

void CAbility::LoadEffects(CXml& xml, rapidxml::xml_node<char>* root)
{
    // In this order, so a jump in a later effect reaches a tag of an earlier one.
    mEffect = LoadEffectElement(xml, root, "effect");
    mSelfEffect = LoadEffectElement(xml, root, "self-effect");
    mCastTimeEffect = LoadEffectElement(xml, root, "cast-time-effect");
    mDelayEffect = LoadEffectElement(xml, root, "delay-effect");
}

void CAbility::LoadFocusAndLimits(CXml& xml, rapidxml::xml_node<char>* root)
{
    // "focus-mana-cost": mana a second; its presence makes a channelled ability.
    if (rapidxml::xml_node<char>* focus = xml.GetChild(root, "focus-mana-cost")) {
        // Without this element, "focus-max-duration" is not read at all.
        mIsFocus = true;
        mFocusManaCost = CComputedValueFactory::Parse(xml, focus, 0);
        mFocusMaxDuration = CComputedValueFactory::Parse(xml, xml.GetChild(root, "focus-max-duration"), 0);
    }
    // "range": melee reach, and the bullets' range.
    mRange = CComputedValueFactory::Parse(xml, xml.GetChild(root, "range"), 0);
    // "max-level" value: the highest level it can be bought to.
    rapidxml::xml_node<char>* maxLevel = xml.GetChild(root, "max-level");
    // A missing element and a missing value both mean no limit.
    mMaxLevel = maxLevel ? xml.GetInt(maxLevel, "value", INT_MAX) : INT_MAX;
    // "no-buy": trees may not sell it.
    mBuyable = xml.GetChild(root, "no-buy") == nullptr;
    // "power": the expression variable "power" of its effects.
    mPower = CComputedValueFactory::Parse(xml, xml.GetChild(root, "power"), 0);
}

// The class decides which further elements are read. Passive and export abilities get an empty
// trigger, as Perform does nothing for them.
bool CAbility::LoadClass(CXml& xml, rapidxml::xml_node<char>* root)
{
    const std::string kind = xml.GetString(root, "class");
    if (kind == "melee") {
        mClass = acMelee;
        // "width": full angle of the melee cone, degrees.
        rapidxml::xml_node<char>* width = xml.GetChild(root, "width");
        mWidth = width ? xml.GetFloat(width, "value", 0) : 0.0f;
        mTrigger = Text(xml, root, "trigger");
    } else if (kind == "self") {
        mClass = acSelf;
        mTrigger = Text(xml, root, "trigger");
    } else if (kind == "bullet") {
        mClass = acBullet;
        mTrigger = Text(xml, root, "trigger");
        // The emitter reads its own elements from the same root, "effect" and "range" among them.
        mEmitter = std::make_unique<CBulletEmitter>();
        mEmitter->Load(xml, root);
    } else if (kind == "passive" || kind == "export") {
        mClass = kind == "passive" ? acPassive : acExport;
        mTrigger.clear();
    } else {
        return false;
    }
    return true;
}

CAbility::CAbility() = default;
CAbility::~CAbility() = default;

// The object frees itself, so it must have been created with new and must not be touched
// afterwards.
void CAbility::Drop() { delete this; }

// Checks neither cost nor cooldown; CAbilityPerformer has done so before calling. Passive and
// export abilities fall to the default and do nothing: a passive bonus is applied by the performer
// when the ability is added.
void CAbility::Perform(CActor* caster, Memory::RefCntPtr<CExecutionContext> context,
                       Memory::RefCntPtr<CFocusObject> focus)
{
    if (!caster)
        return;
    switch (mClass) {
    case acBullet:
        // The caster's own effect is applied before the bullets leave, in the same order as for a
        // swing.
        ApplyToCaster(mSelfEffect.get(), caster, context, focus);
        if (mEmitter)
            mEmitter->Shoot(caster, context, SourceOf(this, caster));
        break;
    case acSelf:
        ApplyToCaster(mEffect.get(), caster, context, focus);
        break;
    case acMelee:
        ApplyToCaster(mSelfEffect.get(), caster, context, focus);
        // The focus token is left empty, so unlike the self effect the swing is not tied to the
        // channelling.
        PerformMelee(caster, context, Memory::RefCntPtr<CFocusObject>());
        break;
    default:
        break;
    }
}

// The handle's offset tells the effect manager which loaded effect is meant; a missing effect is
// skipped.
void CAbility::ApplyToCaster(CEffectHandle* effect, CActor* caster, Memory::RefCntPtr<CExecutionContext> context,
                             Memory::RefCntPtr<CFocusObject> focus)
{
    if (!effect)
        return;
    CEffectManager::GetSingleton()->ApplyOnce(caster, effect->GetOffset(), SourceOf(this, caster), context, focus);
}

// Applies nothing to a target itself: the detector is handed the effect offset, context and source
// it needs to do so.
void CAbility::PerformMelee(CActor* caster, Memory::RefCntPtr<CExecutionContext> context,
                            Memory::RefCntPtr<CFocusObject>)
{
    if (!mEffect || !caster)
        return;
    // A one-frame probe in front of the caster hits what stands in its cone.
    CDetector* swing = CPhysicalManager::GetSingleton()->CreateDetector(L"");
    swing->SetPosition(caster->GetPosition(), false);
    // The range is evaluated with the context, so the reach can differ from one use to the next.
    swing->SetBoundingCircle(mRange.Evaluate(context));
    const bool monster = (caster->GetCategory() & PHYSICAL_MONSTER) != 0;
    // A monster's swing looks for players, another caster's for hostiles.
    swing->SetCollidingPhysicals(monster ? int(PHYSICAL_PLAYER) : int(PHYSICAL_HOSTILES));
    swing->SetBehaviour(CDetector::bhApplyEffect | CDetector::bhMeleeRange);
    swing->SetMeleeAngle(mWidth);
    swing->SetRotation(caster->GetRotation());
    swing->SetEffectOffset(mEffect->GetOffset());
    swing->SetFramesToDeath(1);
    swing->SetExecutionContext(context);
    swing->SetSource(SourceOf(this, caster));
}

// Two tests, both against the target's circle and not just its centre: first the distance, then
// the cone around the attacker's facing. The attacker's own radius does not add to the reach.
bool CAbility::InMeleeRange(CPhysical* attacker, CPhysical* target, Memory::RefCntPtr<CExecutionContext> context) const
{
    if (!attacker || !target)
        return false;
    const float reach = mRange.Evaluate(context);
    const float radius = target->GetCircleRadius();
    const sf::Vector2f d = target->GetPosition() - attacker->GetPosition();
    // Comparing squares saves a root, and just touching counts: with reach 2 and radius 0.5, a
    // distance of 2.5 gives 6.25 > 6.25, which is false, so the cone test still follows.
    if (d.x * d.x + d.y * d.y > (radius + reach) * (radius + reach))
        return false;
    return Maths::CircleInAngle(attacker->GetPosition(), RotationToVector(static_cast<float>(attacker->GetRotation())),
                                mWidth, target->GetPosition(), radius);
}
