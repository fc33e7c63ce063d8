/*
 * Keeps the state of a map object (position, rotation, colour, depth, collision shape) and mirrors
 * it to two drawables, the object's own and an optional shadow. The drawables are created on
 * demand when an image or animation is set, so the setters store their value first and forward it
 * only if a drawable exists. Construction registers a scene node with the current scene manager,
 * and destruction withdraws it. Destruction is also where quests learn of the death, unless the
 * object was merely cleared away.
 */
#include "Logic/CPhysical.h"

#include "Logic/Quests/CQuestEvent.h"
#include "Logic/Quests/CQuestManager.h"
#include "Map/CMapManager.h"
#include "Rendering/Animations/SAnimation.h"
#include "Rendering/Animations/SAnimationState.h"
#include "Rendering/CDisplayable.h"
#include "Rendering/CDrawableManager.h"
#include "Rendering/Effects/CGraphicalEffects.h"
#include "Rendering/Particles/CParticleManager.h"
#include "SceneManager/CQuadTreeSceneManager.h"
#include "SceneManager/CSceneNode.h"

#include <cmath>
#include <cstdio>

namespace {

// The shadow is the object's own picture drawn in black at a quarter opacity.
const float kShadowAlpha = 0.25f;

struct SCategoryName
{
    const wchar_t* name;
    physCategory category;
};

// Only these kinds may be set by name; the rest come from their templates.
const SCategoryName kNamedCategories[] = {
    {L"detector", PHYSICAL_DETECTOR}, {L"player", PHYSICAL_PLAYER}, {L"monster", PHYSICAL_MONSTER},
    {L"bullet", PHYSICAL_BULLET},     {L"lair", PHYSICAL_LAIR},     {L"loot", PHYSICAL_LOOT},
};

}  // namespace

CPhysical::CPhysical(const std::wstring& uniqueId)
    : mIsDead(false),
      mShadowWanted(false),
      mDisplayableWanted(true),
      mTemplate(nullptr),
      mCategory(PHYSICAL_NONE),
      mUniqueId(uniqueId),
      mOldPosition(0.0f, 0.0f),
      mPosition(0.0f, 0.0f),
      mVelocity(0.0f, 0.0f),
      mAnimation(nullptr),
      mRotation(0),
      mCollisionShape(SHAPE_CIRCLE),
      mCircleRadius(0.5f),
      mRectSize(1.0f, 1.0f),
      mColor{1.0f, 1.0f, 1.0f, 1.0f},
      mShadowOffset(0.1f),
      mZIndex(DEFAULT_Z_INDEX),
      mManagerIndex(-1),
      mDisplayable(nullptr),
      mShadow(nullptr),
      mSceneNode(new CSceneNode(this)),
      mSummonContainer(nullptr)
{
    // The scene manager receives a raw pointer while mSceneNode keeps ownership, so the destructor
    // has to withdraw the node before freeing it.
    Map::CMapManager::GetSingleton()->GetSceneManager()->AddSceneNode(mSceneNode.get());
}

CPhysical::~CPhysical()
{
    Map::CMapManager::GetSingleton()->GetSceneManager()->RemoveSceneNode(mSceneNode.get(), false);
    mSceneNode.reset();
    if (mDisplayable)
        CDrawableManager::GetSingleton()->DestroyDrawable(mDisplayable);
    if (mShadow)
        CDrawableManager::GetSingleton()->DestroyDrawable(mShadow);
    mDisplayable = nullptr;
    mShadow = nullptr;
    // Nothing can follow the object before these services exist.
    if (part::CParticleManager::Exists())
        part::CParticleManager::GetSingleton()->RemoveFromPhysical(this, 0);
    if (CGraphicalEffects::Exists())
        CGraphicalEffects::GetSingleton()->NoticePhysicalDestroyed(this);
    // The events carry only the identifier and genre, so quests can be told this late, after the
    // drawables and scene node are gone.
    NotifyDeathToQuests();
}

// Deletes the object without counting it as a death: mCleared silences NotifyDeathToQuests when
// the destructor runs.
void CPhysical::MarkForClearing()
{
    // A killed actor still playing its death, or an object marked already, has died.
    if (!mIsDead && !IsDead())
        mCleared = true;
    MarkForDelete();
}

// An object with both an identifier and a genre sends two events, identifier first; one with
// neither sends none.
void CPhysical::NotifyDeathToQuests()
{
    if (mCleared || (mUniqueId.empty() && mGenre.empty()))
        return;
    Quests::CQuestManager* quests = Quests::CQuestManager::GetSingleton();
    if (!mUniqueId.empty()) {
        Quests::CPhysicalDeathById event(mUniqueId);
        quests->HandleEvent(&event);
    }
    if (!mGenre.empty()) {
        Quests::CPhysicalDeathByGenre event(mGenre);
        quests->HandleEvent(&event);
    }
}

void CPhysical::Update(float step)
{
    // Taken before the move, so mOldPosition holds where this step began: from x 2 at velocity 3,
    // a step of 0.5 leaves old 2 and new 3.5.
    mOldPosition = mPosition;
    SetPosition(mPosition + mVelocity * step, false);
}

void CPhysical::SetBoundingCircle(float radius)
{
    mCircleRadius = radius;
    mCollisionShape = SHAPE_CIRCLE;
    // The square around the circle, so both shape measures stay usable: radius 0.5 gives 1 by 1,
    // matching the constructor's defaults.
    mRectSize = sf::Vector2f(2.0f * radius, 2.0f * radius);
}

void CPhysical::SetBoundingRect(const sf::Vector2f& size)
{
    mCollisionShape = SHAPE_RECT;
    mRectSize = size;
    // Half the diagonal, the circle through the corners: a 3 by 4 rectangle gets radius 2.5.
    mCircleRadius = std::sqrt(size.x * size.x + size.y * size.y) / 2.0f;
}

void CPhysical::Kill()
{
    MarkForDelete();
}

// An unknown name is only reported; the category stays as it was.
void CPhysical::SetCategory(const std::wstring& name)
{
    for (const SCategoryName& entry : kNamedCategories) {
        if (name == entry.name) {
            mCategory = entry.category;
            return;
        }
    }
    fprintf(stderr, "unrecognised physical category: %ls for physical %ls\n", name.c_str(), mUniqueId.c_str());
}

void CPhysical::SetPosition(const sf::Vector2f& position, bool jump)
{
    mPosition = position;
    if (mDisplayable)
        mDisplayable->SetPosition(position);
    PlaceShadow();
    // A jump leaves no movement between old and new position, unlike the step made by Update.
    if (jump)
        mOldPosition = position;
}

void CPhysical::PlaceShadow()
{
    if (mShadow)
        mShadow->SetPosition(mPosition.x + mShadowOffset, mPosition.y + mShadowOffset);
}

void CPhysical::SetRotation(int degrees)
{
    // An angle far past a whole turn (data may say -2^31) is taken modulo a
    // turn, so the differences and sums of angles cannot overflow.
    const int farthest = 100 * 360;
    // The sign survives and smaller angles are kept as given: 36001 becomes 1, -36001 becomes -1,
    // but 725 stays 725.
    if (degrees > farthest || degrees < -farthest)
        degrees %= 360;
    mRotation = degrees;
    if (mDisplayable)
        mDisplayable->SetRotation(static_cast<float>(degrees));
    if (mShadow)
        mShadow->SetRotation(static_cast<float>(degrees));
}

void CPhysical::GetColor(float* r, float* g, float* b, float* a) const
{
    *r = mColor[0];
    *g = mColor[1];
    *b = mColor[2];
    *a = mColor[3];
}

void CPhysical::SetColor(float r, float g, float b, float a)
{
    mColor[0] = r;
    mColor[1] = g;
    mColor[2] = b;
    mColor[3] = a;
    // The shadow is left out, as it keeps its own black.
    if (mDisplayable)
        mDisplayable->SetColor(r, g, b, a);
}

void CPhysical::SetZIndex(int z)
{
    // Without a drawable the new depth is just stored, and CheckDisplayable uses it on creation.
    // The shadow stays at SHADOW_Z_INDEX.
    if (z != mZIndex && mDisplayable)
        CDrawableManager::GetSingleton()->RegisterDrawable(mDisplayable, z);
    mZIndex = z;
}

// Creates whichever wanted drawables are missing and copies in the state set before they existed.
// It gives them no picture, which the caller must set next. After a failure the pointer stays
// null, so the next call tries again.
void CPhysical::CheckDisplayable()
{
    if (mDisplayableWanted && !mDisplayable) {
        mDisplayable = CDrawableManager::GetSingleton()->CreateDisplayable(mZIndex);
        if (!mDisplayable) {
            fprintf(stderr, "error: CPhysical::CheckDisplayable, mDisplayable null, returning\n");
            // Leaving here also skips the shadow.
            return;
        }
        mDisplayable->SetPosition(mPosition);
        mDisplayable->SetRotation(static_cast<float>(mRotation));
        mDisplayable->SetColor(mColor[0], mColor[1], mColor[2], mColor[3]);
    }
    if (mShadowWanted && !mShadow) {
        mShadow = CDrawableManager::GetSingleton()->CreateDisplayable(SHADOW_Z_INDEX);
        if (!mShadow) {
            fprintf(stderr, "error: CPhysical::CheckDisplayable, mShadow null, returning\n");
            return;
        }
        PlaceShadow();
        mShadow->SetRotation(static_cast<float>(mRotation));
        mShadow->SetColor(0.0f, 0.0f, 0.0f, kShadowAlpha);
    }
}

void CPhysical::SetImage(const std::string& name)
{
    mImageName = name;
    CheckDisplayable();
    if (mDisplayable)
        mDisplayable->SetStaticImage(name, -1, 0.0f);
    if (mShadow)
        mShadow->SetStaticImage(name, -1, 0.0f);
}

void CPhysical::SetAnimation(SAnimation* animation)
{
    CheckDisplayable();
    mAnimation = animation;
    if (mDisplayable)
        mDisplayable->SetAnimation(animation);
    if (mShadow)
        mShadow->SetAnimation(animation);
}

void CPhysical::SetAnimation(const std::string& name)
{
    CheckDisplayable();
    // The name is resolved by the drawable, so the animation is read back from its state; without
    // a drawable or state it stays null and GetAnimationName returns an empty string.
    mAnimation = nullptr;
    if (mDisplayable) {
        mDisplayable->SetAnimation(name);
        if (SAnimationState* state = mDisplayable->GetAnimationState())
            mAnimation = state->animation;
    }
    if (mShadow)
        mShadow->SetAnimation(name);
}

std::string CPhysical::GetAnimationName() const
{
    return mAnimation ? mAnimation->name : std::string();
}
