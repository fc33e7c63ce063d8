/*
 * Reads a bullet emitter from XML and fires volleys from it. Load stores most quantities as
 * computed values, which are evaluated against the execution context only when shooting. Shoot
 * turns width and count into a list of angles, and for each angle CreateBullet builds and equips a
 * bullet and Send places it, sets it moving and applies the flight effect. The emitter keeps the
 * effects and the target chooser and hands bullets plain pointers to them.
 */
#include "Logic/Effects/CBulletEmitter.h"

#include "Logic/CActor.h"
#include "Logic/CBullet.h"
#include "Logic/CPhysical.h"
#include "Logic/Effects/CComputedValueFactory.h"
#include "Logic/Effects/CEffectHandle.h"
#include "Logic/Effects/CEffectManager.h"
#include "Logic/Effects/CEffectSource.h"
#include "Logic/Effects/CTargetChooser.h"
#include "Logic/Factory/CPhysicalTemplate.h"
#include "Logic/PhysicalCategories.h"
#include "ResourceManager/CResourceManager.h"
#include "Utils/CRand.h"
#include "Utils/CXml.h"
#include "Utils/Directions.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Hostiles and whatever blocks the way.
const int kDefaultFilter = PHYSICAL_HOSTILES | PHYSICAL_PATHBLOCKER;

// Used where no XML value applies: in the constructor, and for the tracking values of an emitter
// without a target chooser.
CComputedValue Constant(float value)
{
    return CComputedValue(value, 0, 0.0f, 0.0f);
}

CComputedValue ParseValue(CXml& xml, rapidxml::xml_node<char>* node, const char* name, float fallback)
{
    return CComputedValueFactory::Parse(xml, xml.GetChild(node, name), fallback);
}

CEffectHandle* LoadEffect(CXml& xml, rapidxml::xml_node<char>* node, const char* name)
{
    // A missing element gives null, which the emitter stores as having no such effect.
    rapidxml::xml_node<char>* child = xml.GetChild(node, name);
    return child ? CEffectManager::GetSingleton()->LoadEffect(xml, child) : nullptr;
}

// What a bullet is handed beyond its motion.
struct SBulletLoad
{
    // This pointer, the explosion and the chooser refer to objects held by the emitter, so they
    // are valid only as long as the emitter keeps them.
    CEffectHandle* hitEffect;
    float ttl;
    float range;
    CEffectHandle* explosion;
    int angularSpeed;
    Memory::RefCntPtr<CExecutionContext> context;
    float acceleration;
    int explodeOnFade;
    Memory::RefCntPtr<CEffectSource> source;
    int filter;
    CTargetChooser* chooser;
    float timeForTracking;
    float turningSpeed;
};

void HandOver(CBullet* bullet, const SBulletLoad& load)
{
    bullet->SetEffect(load.hitEffect);
    bullet->SetTTL(load.ttl);
    bullet->SetRange(load.range);
    bullet->SetExplosion(load.explosion);
    bullet->SetAngularSpeed(load.angularSpeed);
    bullet->SetExecutionContext(load.context);
    bullet->SetAcceleration(load.acceleration);
    bullet->SetExplodeOnFade(load.explodeOnFade != 0);
    bullet->SetSource(load.source);
    bullet->SetFilter(static_cast<unsigned>(load.filter));
    bullet->SetTargetChooser(load.chooser);
    bullet->SetTrackingTime(load.timeForTracking);
    bullet->SetTurningSpeed(load.turningSpeed);
}

}  // namespace

// Until Load has run there is no template and every quantity is zero, so Shoot sends nothing.
CBulletEmitter::CBulletEmitter()
    : mBulletTemplate(nullptr),
      mTtl(Constant(0.0f)),
      mSpeed(Constant(0.0f)),
      mAcceleration(Constant(0.0f)),
      mRange(Constant(0.0f)),
      mWidth(Constant(0.0f)),
      mCount(Constant(0.0f)),
      mSpreadType(stUnset),
      mSpeedFuzziness(Constant(0.0f)),
      mExtraOffset(0.0f),
      mBulletAngularSpeed(0),
      mExplodeOnFade(0),
      mFilter(0),
      mTimeForTracking(Constant(0.0f)),
      mTurningSpeed(Constant(0.0f))
{
}

CBulletEmitter::~CBulletEmitter() = default;

void CBulletEmitter::Load(CXml& xml, rapidxml::xml_node<char>* node)
{
    // A null node means that the emitter is described by the root element of the document itself.
    if (!node)
        node = xml.GetRootNode();
    // Computed values: range and ttl 10000, speed 1, acceleration 0, count and width 1.
    mRange = ParseValue(xml, node, "range", 10000.0f);
    mTtl = ParseValue(xml, node, "ttl", 10000.0f);
    mSpeed = ParseValue(xml, node, "speed", 1.0f);
    mAcceleration = ParseValue(xml, node, "acceleration", 0.0f);
    mCount = ParseValue(xml, node, "count", 1.0f);
    mWidth = ParseValue(xml, node, "width", 1.0f);
    // <explode-on-fade value/>: running out of time or range also explodes.
    mExplodeOnFade = xml.GetInt(xml.GetChild(node, "explode-on-fade"), "value", 0);
    // <extra-offset value/>: map units beyond the shooter's rim.
    mExtraOffset = xml.GetFloat(xml.GetChild(node, "extra-offset"), "value", 0.0f);
    // <bullet-angular-speed value/>: degrees per second of spin.
    mBulletAngularSpeed = xml.GetInt(xml.GetChild(node, "bullet-angular-speed"), "value", 0);
    // <filter value="hostiles,pathblocker"/>: what bullets react to.
    rapidxml::xml_node<char>* filter = xml.GetChild(node, "filter");
    // Only a missing element selects the default; a filter element that is present is parsed
    // whatever its value.
    mFilter = filter ? ParsePhysicalFilter(xml.GetString(filter, "value")) : kDefaultFilter;
    // <bullet value="template file"/>: without one the emitter shoots nothing.
    mBulletTemplate = nullptr;
    if (rapidxml::xml_node<char>* bullet = xml.GetChild(node, "bullet"))
        mBulletTemplate =
            System::Resource::CResourceManager::GetSingleton()->GetPhysicalTemplate(xml.GetString(bullet, "value"));
    // Effects on hit, on explosion and during flight.
    mHitEffect.reset(LoadEffect(xml, node, "effect"));
    mExplosion.reset(LoadEffect(xml, node, "explosion"));
    mFlightEffect.reset(LoadEffect(xml, node, "flight-effect"));
    // <target-chooser>: homing bullets, tracking 1 s and turning 100 deg/s by default.
    if (rapidxml::xml_node<char>* chooser = xml.GetChild(node, "target-chooser")) {
        mTargetChooser.reset(new CTargetChooser());
        mTargetChooser->Load(xml, chooser);
        // Tracking time and turning speed are read only together with a chooser; without one,
        // those elements are ignored and both values become zero.
        mTimeForTracking = ParseValue(xml, node, "time-for-tracking", 1.0f);
        mTurningSpeed = ParseValue(xml, node, "turning-speed", 100.0f);
    } else {
        mTargetChooser.reset();
        mTimeForTracking = Constant(0.0f);
        mTurningSpeed = Constant(0.0f);
    }
    ReadSpreadType(xml, node);
    // <speed-fuzziness/>: 0.2 spreads speeds 10 % either side.
    if (rapidxml::xml_node<char>* fuzziness = xml.GetChild(node, "speed-fuzziness"))
        mSpeedFuzziness = CComputedValueFactory::Parse(xml, fuzziness, 0.0f);
}

void CBulletEmitter::ReadSpreadType(CXml& xml, rapidxml::xml_node<char>* node)
{
    // <spread-type value="single|equal|shotgun|random"/>
    mSpreadType = stUnset;
    rapidxml::xml_node<char>* spread = xml.GetChild(node, "spread-type");
    if (!spread)
        return;
    const std::string word = xml.GetString(spread, "value");
    // The position in this list plus one is stored, so the order must match the numbering of the
    // spread type constants: "shotgun" at position 2 is stored as 3.
    const char* const words[] = {"single", "equal", "shotgun", "random"};
    for (int i = 0; i < 4; ++i)
        if (word == words[i]) {
            mSpreadType = i + 1;
            return;
        }
    // An unknown word only gives this message. The type stays unset, and the spread then follows
    // from count and width.
    fprintf(stderr, "Unable to parse bullet emitter spread type: %s\n", word.c_str());
}

// Scales the base speed by 1 + f * (u - 0.5), where u is drawn between 0 and 1. With a fuzziness
// of 0.2 and u at 0.75 the factor is 1.05, so a speed of 400 becomes 420. With a fuzziness of 0
// the factor is exactly 1, although a random number is still drawn.
float CBulletEmitter::GetSpeed(Memory::RefCntPtr<CExecutionContext> context)
{
    const float f = mSpeedFuzziness.Evaluate(context);
    // Called only for its effect ahead of rand(); the result is not used.
    CRand::GetSingleton();
    // The factor is 1 / 2^31, which suits a rand() whose largest value is 2^31 - 1.
    const float u = static_cast<float>(rand()) * (1.0f / 2147483648.0f);
    const float s = mSpeed.Evaluate(context);
    return (u * f + 0.0f + 1.0f + f * -0.5f) * s;
}

// Evaluates the values anew for each bullet and returns it equipped but not yet placed or moving,
// which is left to Send. Without a template the result is null.
CPhysical* CBulletEmitter::CreateBullet(Memory::RefCntPtr<CExecutionContext> context,
                                        Memory::RefCntPtr<CEffectSource> source)
{
    if (!mBulletTemplate)
        return nullptr;
    SBulletLoad load;
    load.ttl = mTtl.Evaluate(context);
    load.range = mRange.Evaluate(context);
    load.acceleration = mAcceleration.Evaluate(context);
    CPhysical* bullet = mBulletTemplate->Create(std::wstring());
    load.hitEffect = mHitEffect.get();
    load.explosion = mExplosion.get();
    load.angularSpeed = mBulletAngularSpeed;
    load.context = context;
    load.explodeOnFade = mExplodeOnFade;
    load.source = source;
    load.filter = mFilter;
    load.chooser = mTargetChooser.get();
    load.timeForTracking = mTimeForTracking.Evaluate(context);
    load.turningSpeed = mTurningSpeed.Evaluate(context);
    // A template may create something other than a CBullet. Such an object gets none of the load
    // but is still returned, so Send places and launches it like a bullet.
    if (CBullet* typed = dynamic_cast<CBullet*>(bullet))
        HandOver(typed, load);
    return bullet;
}

int CBulletEmitter::NormalizeAngle(int angle)
{
    // The remainder keeps the sign of the angle in C++, so -30 stays -30 here and becomes 330
    // below, while 725 becomes 5.
    const int reduced = angle % 360;
    return reduced < 0 ? reduced + 360 : reduced;
}

// Draws a whole number of degrees from 0 to width - 1 for a positive width; the caller subtracts
// half the width to centre it. The zero test avoids a division by zero in the remainder.
int CBulletEmitter::DrawSpread(int width)
{
    const unsigned int r = static_cast<unsigned int>(rand());
    return width == 0 ? 0 : static_cast<int>(r % static_cast<unsigned int>(width));
}

// Gives one angle per bullet to fire, so the length of the list decides the size of the volley.
// Single and random give one entry whatever the count is, while shotgun and the even spread give
// as many as the count, and none for 0. For random and shotgun the entries only hold places, as
// Shoot replaces them with drawn angles.
std::vector<int> CBulletEmitter::SpreadAngles(int spreadType, int angle, int width, int count)
{
    std::vector<int> angles;
    if (spreadType == stSingle || (spreadType == stUnset && count == 1 && width == 0)) {
        angles.push_back(angle);
    } else if (spreadType == stRandom || (spreadType == stUnset && count == 1)) {
        angles.push_back(angle);
    } else if (spreadType == stShotgun) {
        for (int i = 0; i < count; ++i)
            angles.push_back(angle);
    } else if (count == 1) {
        // One bullet of an even spread goes straight out: there is nothing to spread.
        angles.push_back(NormalizeAngle(angle));
    } else {
        // Both edges are included, hence count - 1 gaps. At angle 0, width 90 and count 3 the step
        // is 45, giving 315, 0 and 45. Whole-number division can stop short of the far edge: count
        // 5 has a step of 22 and ends at 43 instead of 45.
        const int step = count > 1 ? width / (count - 1) : 0;
        for (int i = 0; i < count; ++i)
            angles.push_back(NormalizeAngle(angle - width / 2 + i * step));
    }
    return angles;
}

namespace {
// Spreads beyond a few turns draw the same angles; the bound keeps the sums in range.
const int kWidestSpread = 36000;

// The value truncated into low..high; NaN gives low.
int ClampToInt(float value, int low, int high)
{
    // Written as a negated comparison so that NaN, which fails every comparison, is caught here.
    // Both limits are tested before the cast, because converting a float that does not fit into an
    // int is undefined. A value of 2.9 within the limits becomes 2.
    if (!(value > static_cast<float>(low)))
        return low;
    if (value >= static_cast<float>(high))
        return high;
    return static_cast<int>(value);
}
}  // namespace

// Width and count are evaluated once for the whole volley, while speed, lifetime and the other
// bullet values are evaluated for each bullet. The distance is measured from the given position
// along each bullet's own angle.
void CBulletEmitter::Shoot(const sf::Vector2f& position, int angle, float distance,
                           Memory::RefCntPtr<CExecutionContext> context, Memory::RefCntPtr<CEffectSource> source)
{
    const int width = ClampToInt(mWidth.Evaluate(context), -kWidestSpread, kWidestSpread);
    const float wanted = mCount.Evaluate(context);
    // A negative or NaN count becomes 0, and the upper limit bounds how many objects one call can
    // create.
    const int count = ClampToInt(wanted, 0, MAX_VOLLEY);
    if (!mBulletTemplate)
        return;
    if (wanted > MAX_VOLLEY)
        fprintf(stderr, "WARNING: a volley of %g bullets from %s is cut to %d\n", wanted,
                mBulletTemplate->mName.c_str(), MAX_VOLLEY);
    const float start = distance + mExtraOffset;
    // This test and the next repeat the first two branches of SpreadAngles plus the shotgun case.
    // They must change together, or bullets would be drawn at random where a fixed angle is meant,
    // or the reverse.
    const bool straight = mSpreadType == stSingle || (mSpreadType == stUnset && count == 1 && width == 0);
    const bool drawn = !straight && (mSpreadType == stRandom || mSpreadType == stShotgun ||
                                     (mSpreadType == stUnset && count == 1));
    CRand::GetSingleton();
    for (int a : SpreadAngles(mSpreadType, angle, width, count)) {
        CPhysical* bullet = CreateBullet(context, source);
        if (!bullet)
            return;
        // Each bullet gets its own draw. At angle 90 and width 30 the result lies between 75 and
        // 104.
        if (drawn)
            a = NormalizeAngle(angle - width / 2 + DrawSpread(width));
        Send(bullet, position, a, start, context, source);
    }
}

void CBulletEmitter::Send(CPhysical* bullet, const sf::Vector2f& position, int angle, float distance,
                          Memory::RefCntPtr<CExecutionContext> context, Memory::RefCntPtr<CEffectSource> source)
{
    // The same direction serves for the starting point and the velocity, so with a positive speed
    // the bullet moves straight away from the shooting position.
    const sf::Vector2f direction = RotationToVector(static_cast<float>(angle));
    bullet->SetPosition(position + distance * direction, true);
    const float speed = GetSpeed(context);
    bullet->SetVelocity(speed * direction);
    bullet->SetRotation(angle);
    if (mFlightEffect)
        mFlightEffect->Apply(bullet, source, context);
}

void CBulletEmitter::Shoot(CPhysical* shooter, Memory::RefCntPtr<CExecutionContext> context,
                           Memory::RefCntPtr<CEffectSource> source)
{
    // The circle radius serves as the starting distance, so bullets appear at the shooter's rim: a
    // radius of 20 with an extra offset of 5 starts them 25 units from the centre. The shooter is
    // dereferenced unchecked and must not be null.
    Shoot(shooter->GetPosition(), shooter->GetRotation(), shooter->GetCircleRadius(), context, source);
}
