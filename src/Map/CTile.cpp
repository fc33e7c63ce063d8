#include "Map/CTile.h"

#include "Rendering/CDisplayable.h"
#include "Rendering/CDrawableManager.h"

namespace Map {

namespace {
const int kTileLayer = 90;
// A hair above 1, so neighbouring tiles overlap and no seam shows between them.
const float kTileScale = 1.01f;
}  // namespace

CTile::~CTile()
{
    if (mSprite)
        CDrawableManager::GetSingleton()->DestroyDrawable(mSprite);
}

void CTile::InitializeTile(const std::string& image, int index)
{
    if (!mSprite)
        mSprite = CDrawableManager::GetSingleton()->CreateDisplayable(kTileLayer);
    mSprite->SetStaticImage(image, index, 0);
    mSprite->mVisible = false;
    mSprite->SetScale(kTileScale, kTileScale);
}

void CTile::SetPosition(float x, float y)
{
    if (mSprite)
        mSprite->SetPosition(x, y);
}

void CTile::SetVisible(bool visible)
{
    if (mSprite)
        mSprite->mVisible = visible;
}

}  // namespace Map
