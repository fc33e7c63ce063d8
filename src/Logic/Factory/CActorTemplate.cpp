/*
 * Reads the data common to living kinds from a template's XML and passes it on to the actors made
 * from it. Load fills the ranges, stat blocks, animation sets, abilities and sounds; RequireStats
 * comes after the scale and radius fallbacks because it copies those ranges. Fill turns one factor
 * into the values of one actor and gives it the shared animation set, ability lists and sounds.
 * The parameter methods carry an activation condition from XML to the actor and back to a stream,
 * each ending in the base's version.
 */
#include "Logic/Factory/CActorTemplate.h"

#include "GUI/Localization/CLocalizator.h"
#include "Logic/CActor.h"
#include "Logic/Conditions/CCondition.h"
#include "Logic/Factory/CTemplateParam.h"
#include "Logic/Stats/CStats.h"
#include "Rendering/Animations/CAnimSet.h"
#include "Rendering/CDisplayable.h"
#include "ResourceManager/CResourceManager.h"
#include "Utils/CXml.h"
#include "Utils/StringUtils.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace {

const char* const kCond = "cond";

// Values a living kind cannot do without; the template warns and takes these.
const float kDefaultScale = 1.0f;
const float kDefaultRadius = 0.4f;
const float kDefaultMass = 1.0f;
const float kDefaultSpeed = 1.0f;
const float kDefaultMaxHP = 10.0f;

// Formats one stat line from a lower-case word, which also gives the locale key: "maxhp" looks up
// ASPECT_MAXHP. With 10 and 20 the line ends in "10 - 20"; with 10 and 10 it shows a single 10.
std::wstring AspectLine(const char* word, float min, float max)
{
    std::string key = std::string("ASPECT_") + word;
    std::transform(key.begin(), key.end(), key.begin(), ::toupper);
    std::wostringstream line;
    line << CLocalizator::GetSingleton()->GetText(key.c_str()) << L":  " << min;
    if (max != min)
        line << L" - " << max;
    line << L"\n";
    return line.str();
}

}  // namespace

CActorTemplate::CActorTemplate()
    : mXpMin(0.0f),
      mXpMax(0.0f),
      mStatsMin(new CStats(nullptr)),
      mStatsMax(new CStats(nullptr)),
      mDefaultAnimSet(nullptr),
      mDefaultAbility(0)
{
}

// mDefaultAnimSet points at an entry of mAnimSets, so deleting the list frees it too; a separate
// delete would free it twice.
CActorTemplate::~CActorTemplate()
{
    for (CAnimSet* set : mAnimSets)
        delete set;
}

void CActorTemplate::AddAnimSet(CAnimSet* set)
{
    mAnimSets.push_back(set);
    if (!mDefaultAnimSet)
        mDefaultAnimSet = set;
}

bool CActorTemplate::Load(CXml& xml)
{
    if (!CPhysicalTemplate::Load(xml))
        return false;
    // <maxhp min max/> and so on: one element per aspect, 0 when absent.
    mStatsMin->Load(xml, "min");
    mStatsMax->Load(xml, "max");
    // <xp min max/>: the experience the actor is worth.
    mXpMin = xml.GetFloat("xp", "min", 0.0f);
    mXpMax = xml.GetFloat("xp", "max", 0.0f);
    // The scale and radius are aspects too: read again into the base's ranges.
    mScaleMin = xml.GetFloat("scale", "min", 0.0f);
    mScaleMax = xml.GetFloat("scale", "max", 0.0f);
    mRadiusMin = xml.GetFloat("radius", "min", 0.0f);
    mRadiusMax = xml.GetFloat("radius", "max", 0.0f);
    RequireNonZero(mScaleMin, mScaleMax, "scale", kDefaultScale);
    RequireNonZero(mRadiusMin, mRadiusMax, "radius", kDefaultRadius);
    RequireStats();
    ReadColor(xml);
    LoadAnimSets(xml);
    LoadAbilities(xml);
    LoadSounds(xml);
    return true;
}

// Replaces a required aspect only when both its ends are zero: 0 to 5 counts as a range and stays,
// while 0 to 0 gets the fallback. Must run after the stat blocks and the two ranges are loaded.
void CActorTemplate::RequireStats()
{
    struct SRequired
    {
        EAspect aspect;
        const char* field;
        float fallback;
    };
    // The scale and radius aspects are the ranges above, fallbacks included.
    if (mStatsMin->GetBaseAspects()[aScale] == 0.0f && mStatsMax->GetBaseAspects()[aScale] == 0.0f) {
        mStatsMin->SetBaseAspect(aScale, mScaleMin);
        mStatsMax->SetBaseAspect(aScale, mScaleMax);
    }
    if (mStatsMin->GetBaseAspects()[aRadius] == 0.0f && mStatsMax->GetBaseAspects()[aRadius] == 0.0f) {
        mStatsMin->SetBaseAspect(aRadius, mRadiusMin);
        mStatsMax->SetBaseAspect(aRadius, mRadiusMax);
    }
    const SRequired required[] = {{aMass, "mass", kDefaultMass},
                                  {aSpeed, "speed", kDefaultSpeed},
                                  {aMaxHP, "maxhp", kDefaultMaxHP}};
    for (const SRequired& r : required) {
        float min = mStatsMin->GetBaseAspects()[r.aspect];
        float max = mStatsMax->GetBaseAspects()[r.aspect];
        if (min != 0.0f || max != 0.0f)
            continue;
        // min and max are local copies, so the fallback reaches the stat blocks only through the
        // two SetBaseAspect calls. A missing maxhp becomes 10 in both.
        RequireNonZero(min, max, r.field, r.fallback);
        mStatsMin->SetBaseAspect(r.aspect, min);
        mStatsMax->SetBaseAspect(r.aspect, max);
    }
    // Health and mana start full in both blocks, after the fallbacks too.
    for (CStats* stats : {mStatsMin.get(), mStatsMax.get()}) {
        stats->SetHP(stats->GetCurrAspects()[aMaxHP]);
        stats->SetMana(stats->GetCurrAspects()[aMaxMana]);
    }
}

// Adds at least one set, even when the file has no animations, so a loaded template has a default
// set. With several elements the first in the file becomes the default through AddAnimSet.
void CActorTemplate::LoadAnimSets(CXml& xml)
{
    // <animset> elements, each with its <anim> children; without any, the
    // root's own <anim> children are the only set.
    rapidxml::xml_node<char>* node = xml.GetChild(nullptr, "animset");
    if (!node) {
        CAnimSet* set = new CAnimSet();
        set->Parse(xml, nullptr);
        AddAnimSet(set);
        return;
    }
    for (; node; node = xml.GetSibl(node, "animset")) {
        CAnimSet* set = new CAnimSet();
        set->Parse(xml, node);
        AddAnimSet(set);
    }
}

void CActorTemplate::ListAnimationNames(std::vector<std::string>& names) const
{
    for (const CAnimSet* set : mAnimSets)
        set->ListAnimNames(names);
}

// Keeps mAbilities and mAbilityAnims parallel: an ability and its animation share one index, so
// both lists must grow together.
void CActorTemplate::LoadAbilities(CXml& xml)
{
    // <ability name="file" anim="action" default="1"/>: the kind's abilities.
    bool markedDefault = false;
    for (rapidxml::xml_node<char>* node = xml.GetChild(nullptr, "ability"); node;
         node = xml.GetSibl(node, "ability")) {
        SAbilityInstance instance;
        instance.mAbility = System::Resource::CResourceManager::GetSingleton()->GetAbility(xml.GetString(node, "name"));
        mAbilities.push_back(instance);
        mAbilityAnims.push_back(xml.GetString(node, "anim"));
        if (xml.GetInt(node, "default", 0) == 0)
            continue;
        if (markedDefault)
            fprintf(stderr, "CActorTemplate, warning: template %s has multiple default abilities\n",
                    mFilename.c_str());
        markedDefault = true;
        // The ability was just appended, so its index is the size minus one: marking the second of
        // three gives 1. If several are marked, the last wins after the warning; if none is, the
        // index stays 0.
        mDefaultAbility = static_cast<int>(mAbilities.size()) - 1;
    }
}

void CActorTemplate::LoadSounds(CXml& xml)
{
    // <sound filename="file" type="event"/>: one more sound of that event.
    for (rapidxml::xml_node<char>* node = xml.GetChild(nullptr, "sound"); node; node = xml.GetSibl(node, "sound")) {
        System::Resource::CSound* sound =
            System::Resource::CResourceManager::GetSingleton()->GetSound(xml.GetString(node, "filename"));
        // Indexing the map creates the event's list on first use, and repeated types add to it in
        // file order.
        mSounds[xml.GetString(node, "type")].push_back(sound);
    }
}

// One factor drives the ranges, so an actor's size, stats and experience vary together: at f =
// 0.25 a radius of 0.4 to 0.8 gives 0.5 and a scale of 1 to 2 gives 1.25. The actor must not be
// null.
void CActorTemplate::Fill(CActor* actor, float f)
{
    actor->SetTemplate(this);
    const float xp = Lerp(mXpMin, mXpMax, f);
    const float radius = Lerp(mRadiusMin, mRadiusMax, f);
    const float scale = Lerp(mScaleMin, mScaleMax, f);
    const float shadowOffset = Lerp(mShadowOffsetMin, mShadowOffsetMax, f);

    CStats* stats = actor->GetStats();
    stats->LerpContent(mStatsMin.get(), mStatsMax.get(), f);
    // Must follow LerpContent, whose result it reads. Mana starts at the smaller of the base and
    // current maximum: 50 and 70 give 50, 50 and 30 give 30.
    stats->SetMana(std::min(stats->GetBaseAspects()[aMaxMana], stats->GetCurrAspects()[aMaxMana]));

    actor->SetBoundingCircle(radius);
    actor->SetXPValue(xp);
    actor->SetShadowOffset(shadowOffset);
    actor->SetGenre(mGenre);
    if (mDefaultAnimSet) {
        actor->SetAnimSet(mDefaultAnimSet);
        if (SAnimation* idle = mDefaultAnimSet->GetAnim(CAnimSet::acDefault))
            actor->SetAnimation(idle);
    }
    actor->SetColor(mColor[0], mColor[1], mColor[2], mColor[3]);
    if (actor->GetDisplayable())
        actor->GetDisplayable()->SetScale(scale, scale);
    if (actor->GetShadow())
        actor->GetShadow()->SetScale(scale, scale);
    BindAbilities(actor);
    CActor::SoundTable& sounds = actor->GetSounds();
    // Sounds are appended to what the actor's table already holds, so filling the same actor twice
    // would list each sound twice.
    for (const auto& event : mSounds)
        sounds[event.first].insert(sounds[event.first].end(), event.second.begin(), event.second.end());
}

// The performer gets the addresses of this template's own lists, so the template must stay alive
// for as long as the performer uses them.
void CActorTemplate::BindAbilities(CActor* actor)
{
    CAbilityPerformer& performer = actor->GetAbilityPerformer();
    performer.SetLists(&mAbilities, &mAbilityAnims);
    performer.SetDefaultAttack(mDefaultAbility);
}

// Creates the parameter object when the caller has none, then passes it on so the base can add to
// the same object. Ownership of the condition moves to param.
CTemplateParam* CActorTemplate::ReadParam(CXml& xml, rapidxml::xml_node<char>* node, CTemplateParam* param)
{
    if (!param)
        param = new CTemplateParam();
    if (rapidxml::xml_node<char>* cond = xml.GetChild(node, kCond)) {
        if (CCondition* condition = LoadCondition(xml, cond))
            param->SetCondition(kCond, std::unique_ptr<CCondition>(condition));
    }
    return CPhysicalTemplate::ReadParam(xml, node, param);
}

// A param without a condition, or an object that is no CActor, leaves the activation condition
// untouched; the base still runs, even with a null param.
void CActorTemplate::Parametrise(CPhysical* physical, CTemplateParam* param)
{
    if (param && param->GetCondition(kCond))
        if (CActor* actor = dynamic_cast<CActor*>(physical))
            actor->SetActivationCondition(param->GetCondition(kCond));
    CPhysicalTemplate::Parametrise(physical, param);
}

void CActorTemplate::SerializeParam(std::ostream& out, CTemplateParam* param, int indent)
{
    (void)indent;
    if (param && param->GetCondition(kCond))
        SerializeCondition(out, param->GetCondition(kCond));
    CPhysicalTemplate::SerializeParam(out, param, 0);
}

CCondition* CActorTemplate::LoadCondition(CXml& xml, rapidxml::xml_node<char>* node)
{
    CCondition* condition = new CCondition();
    condition->Load(xml, node);
    return condition;
}

void CActorTemplate::SerializeCondition(std::ostream& out, CCondition* condition)
{
    condition->Serialize(out, 2);
}

void CActorTemplate::PrepareEditorPreviewer(CDisplayable* displayable)
{
    if (!displayable || !mDefaultAnimSet)
        return;
    if (SAnimation* idle = mDefaultAnimSet->GetAnim(CAnimSet::acDefault))
        displayable->SetAnimation(idle);
}

// Each word serves twice: parseAspect turns it into the index for both blocks, and AspectLine into
// the label. A new entry therefore needs a known aspect name and a matching ASPECT_ text.
std::wstring CActorTemplate::GetStatsWString() const
{
    const char* const aspects[] = {"strength", "speed", "turnspeed", "maxhp", "maxmana", "manaregen",
                                   "intelligence", "poisonous"};
    const char* const resists[] = {"physresist", "fireresist", "iceresist", "lightningresist", "poisonresist"};
    std::wstring text;
    for (const char* word : aspects) {
        const EAspect aspect = parseAspect(StringUtils::ConvertToWString(word));
        text += AspectLine(word, mStatsMin->GetBaseAspects()[aspect], mStatsMax->GetBaseAspects()[aspect]);
    }
    text += L"\n" + CLocalizator::GetSingleton()->GetText("ASPECT_RESISTS") + L":\n";
    for (const char* word : resists) {
        const EAspect aspect = parseAspect(StringUtils::ConvertToWString(word));
        text += L" - " +
                AspectLine(word, mStatsMin->GetBaseAspects()[aspect], mStatsMax->GetBaseAspects()[aspect]);
    }
    return text;
}
