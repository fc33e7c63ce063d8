/*
 * Keeps drawables in layers by z and draws from Z_MAX down, so a lower z lies on top. Each
 * drawable carries its own layer and slot, which lets it be removed without a search; these must
 * stay in step with the vectors whenever an entry is added, moved or taken out. Creating also
 * registers, and DestroyDrawable unregisters before it deletes.
 */
#include "Rendering/CDrawableManager.h"

#include <algorithm>

#include "CGame.h"
#include "Rendering/CDisplayable.h"
#include "Rendering/CHudSprite.h"
#include "Rendering/CHudStaticText.h"
#include "Rendering/CQMSprite.h"
#include "Rendering/IDrawable.h"

#include <cstdio>

// Accepts 0 to Z_MAX, both included.
bool IsCorrectZIndex(int z)
{
    if (z > CDrawableManager::Z_MAX) {
        fprintf(stderr, "warning, CDrawableManager::CreateMooMoo, zIndex > Z_MAX; returning null\n");
        return false;
    }
    if (z < 0) {
        fprintf(stderr, "warning: CDrawableManager::CreateMooMoo, zIndex < 0 ; returning null\n");
        return false;
    }
    return true;
}

CDrawableManager::CDrawableManager()
{
    fprintf(stderr, "CDrawableManager::CDrawableManager()\n");
    mListening.ListenToFrames(this);
}

CDrawableManager::~CDrawableManager()
{
    fprintf(stderr, "CDrawableManager::~CDrawbleManager()\n");
    // Drawables that outlive the list must not reach back into it.
    for (std::vector<IDrawable*>& layer : mLayers) {
        for (IDrawable* drawable : layer) {
            drawable->mLayer = -1;
            drawable->mSlot = -1;
        }
    }
}

// A refused z leaves an earlier registration untouched, since the test comes first. The returned
// slot holds only until a removal in the same layer moves the drawable.
int CDrawableManager::RegisterDrawable(IDrawable* d, int z)
{
    if (!IsCorrectZIndex(z) || !d)
        return -1;
    if (d->mLayer >= 0)
        UnregisterDrawable(d);
    std::vector<IDrawable*>& layer = mLayers[z];
    layer.push_back(d);
    d->mLayer = z;
    d->mSlot = static_cast<int>(layer.size()) - 1;
    return d->mSlot;
}

void CDrawableManager::UnregisterDrawable(IDrawable* d)
{
    // A second call for the same drawable does nothing.
    if (!d || d->mLayer < 0 || d->mSlot < 0)
        return;
    std::vector<IDrawable*>& layer = mLayers[d->mLayer];
    d->mLayer = -1;
    IDrawable* last = layer.back();
    layer.pop_back();
    // The last entry fills the gap, so removal costs the same for any layer size but changes the
    // order: taking A from A, B, C leaves C, B.
    if (last != d) {
        last->mSlot = d->mSlot;
        layer[d->mSlot] = last;
    }
    d->mSlot = -1;
}

template <typename T>
T* CDrawableManager::Create(int z)
{
    // Tested before the allocation, so that a refused z leaves no object without an owner.
    if (!IsCorrectZIndex(z))
        return nullptr;
    T* drawable = new T();
    RegisterDrawable(drawable, z);
    return drawable;
}

CDisplayable* CDrawableManager::CreateDisplayable(int z)
{
    return Create<CDisplayable>(z);
}

CHudSprite* CDrawableManager::CreateHudSprite(int z)
{
    return Create<CHudSprite>(z);
}

CHudStaticText* CDrawableManager::CreateHudStaticText(int z)
{
    return Create<CHudStaticText>(z);
}

// Copies the image alone; position, size and colour are not taken over. A z of -1 means the
// source's own layer.
CHudSprite* CDrawableManager::CloneHudSprite(CHudSprite* s, int z)
{
    if (!s)
        return nullptr;
    CHudSprite* clone = new CHudSprite();
    clone->GetSFSprite()->SetImage(s->GetSFSprite()->GetImage());
    RegisterDrawable(clone, z == -1 ? s->GetZIndex() : z);
    return clone;
}

void CDrawableManager::DestroyDrawable(IDrawable* d)
{
    if (!d) {
        fprintf(stderr, "warning: CDrawableManager::DestroyDrawable: tried to destroy null drawable\n");
        return;
    }
    // Must come before the delete, or the layer would keep a dangling pointer for DrawFrame.
    UnregisterDrawable(d);
    delete d;
}

void CDrawableManager::DrawFrame(sf::RenderWindow* window, int frontLayer)
{
    if (!window)
        window = CGame::GetSingleton()->GetRenderWindow();
    // Layers below frontLayer are left out; a negative value counts as 0 and draws them all.
    for (int z = Z_MAX; z >= std::max(frontLayer, 0); --z) {
        const std::vector<IDrawable*>& layer = mLayers[z];
        // The size is read at every step: a drawable may leave the list while drawn.
        for (size_t i = 0; i < layer.size(); ++i) {
            if (layer[i]->mVisible)
                layer[i]->Draw(window);
        }
    }
}
