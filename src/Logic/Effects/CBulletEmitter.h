// Turns one use of a projectile ability or one "bullet" effect into a volley:
// makes each bullet from its template, places it on the shooter's rim, sends
// it off by the spread rule and hands it what it needs to fly, home and hit.
// Owned by its ability or effect; the template is the resource cache's.
#pragma once

#include "Logic/Effects/CComputedValue.h"
#include "Logic/Effects/CExecutionContext.h"
#include "Logic/Effects/IDefferedLoadable.h"
#include "Utils/Memory/RefCntPtr.h"

#include <SFML/System/Vector2.hpp>
#include <memory>
#include <vector>

class CPhysical;
class CPhysicalTemplate;
class CEffectHandle;
class CEffectSource;
class CTargetChooser;

class CBulletEmitter : public IDefferedLoadable
{
public:
    // The most bullets one volley makes; a bigger count is cut to it.
    static constexpr int MAX_VOLLEY = 1000;

    enum ESpreadType
    {
        stUnset = 0,
        stSingle = 1,
        stEqual = 2,
        stShotgun = 3,
        stRandom = 4
    };

    CBulletEmitter();
    ~CBulletEmitter() override;
    CBulletEmitter(const CBulletEmitter&) = delete;
    CBulletEmitter& operator=(const CBulletEmitter&) = delete;

    // A null node means the file's root element.
    void Load(CXml& xml, rapidxml::xml_node<char>* node) override;

    void Shoot(const sf::Vector2f& position, int angle, float distance, Memory::RefCntPtr<CExecutionContext> context,
               Memory::RefCntPtr<CEffectSource> source);
    // From the shooter's position and rotation, starting on its rim.
    void Shoot(CPhysical* shooter, Memory::RefCntPtr<CExecutionContext> context,
               Memory::RefCntPtr<CEffectSource> source);
    CPhysical* CreateBullet(Memory::RefCntPtr<CExecutionContext> context, Memory::RefCntPtr<CEffectSource> source);
    float GetSpeed(Memory::RefCntPtr<CExecutionContext> context);

    // The directions of one volley of count bullets over width degrees, in
    // shooting order; shotgun and random draw theirs as the volley is made,
    // so these two answer the straight angle here.
    static std::vector<int> SpreadAngles(int spreadType, int angle, int width, int count);
    // Reduced to 0..359.
    static int NormalizeAngle(int angle);
    // rand() mod width (width taken unsigned), 0 for width 0.
    static int DrawSpread(int width);

    CPhysicalTemplate* GetBulletTemplate() const { return mBulletTemplate; }
    CEffectHandle* GetHitEffect() const { return mHitEffect.get(); }
    CEffectHandle* GetExplosion() const { return mExplosion.get(); }
    CEffectHandle* GetFlightEffect() const { return mFlightEffect.get(); }
    CTargetChooser* GetTargetChooser() const { return mTargetChooser.get(); }
    int GetSpreadType() const { return mSpreadType; }
    int GetFilter() const { return mFilter; }
    float GetExtraOffset() const { return mExtraOffset; }
    int GetBulletAngularSpeed() const { return mBulletAngularSpeed; }
    int GetExplodeOnFade() const { return mExplodeOnFade; }
    const CComputedValue& GetTtl() const { return mTtl; }
    const CComputedValue& GetRange() const { return mRange; }
    const CComputedValue& GetWidth() const { return mWidth; }
    const CComputedValue& GetCount() const { return mCount; }
    const CComputedValue& GetAcceleration() const { return mAcceleration; }
    const CComputedValue& GetSpeedFuzziness() const { return mSpeedFuzziness; }
    const CComputedValue& GetTimeForTracking() const { return mTimeForTracking; }
    const CComputedValue& GetTurningSpeed() const { return mTurningSpeed; }

private:
    // Creates one bullet at the angle and sends it off.
    void Launch(const sf::Vector2f& position, int angle, float distance, Memory::RefCntPtr<CExecutionContext> context,
                Memory::RefCntPtr<CEffectSource> source);
    void Send(CPhysical* bullet, const sf::Vector2f& position, int angle, float distance,
              Memory::RefCntPtr<CExecutionContext> context, Memory::RefCntPtr<CEffectSource> source);
    void ReadSpreadType(CXml& xml, rapidxml::xml_node<char>* node);

    CPhysicalTemplate* mBulletTemplate;
    std::unique_ptr<CEffectHandle> mHitEffect;
    CComputedValue mTtl;
    CComputedValue mSpeed;
    CComputedValue mAcceleration;
    CComputedValue mRange;
    CComputedValue mWidth;
    CComputedValue mCount;
    int mSpreadType;
    CComputedValue mSpeedFuzziness;
    float mExtraOffset;
    std::unique_ptr<CEffectHandle> mExplosion;
    int mBulletAngularSpeed;
    int mExplodeOnFade;
    std::unique_ptr<CEffectHandle> mFlightEffect;
    int mFilter;
    CComputedValue mTimeForTracking;
    CComputedValue mTurningSpeed;
    std::unique_ptr<CTargetChooser> mTargetChooser;
};
