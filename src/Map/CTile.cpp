#include "Map/CTile.h"

#include "Rendering/CDisplayable.h"
#include "Rendering/CDrawableManager.h"
#include "Utils/Memory/CSlotBlocks.h"

namespace Map {

namespace {
const int kTileLayer = 90;
// A hair above 1, so neighbouring tiles overlap and no seam shows between them.
const float kTileScale = 1.01f;

Memory::CSlotBlocks& TileBlocks()
{
    // Never destroyed: tiles of maps still cached may outlive every static.
    static Memory::CSlotBlocks* blocks = new Memory::CSlotBlocks(sizeof(CTile));
    return *blocks;
}
}  // namespace

void* CTile::operator new(std::size_t size)
{
    // The class is final, so every tile has this size.
    static_cast<void>(size);
    return TileBlocks().Take();
}

void CTile::operator delete(void* tile)
{
    TileBlocks().Give(tile);
}

CTile::~CTile()
{
    if (mSprite)
        CDrawableManager::GetSingleton()->DestroyDrawable(mSprite);
}

void CTile::InitializeTile(const std::string& image, int index)
{
    mImage = &image;
    mIndex = index;
    mInitialized = true;
    if (mSprite) {
        MakeSprite();
        mSprite->mVisible = false;
    }
}

void CTile::MakeSprite()
{
    if (!mSprite)
        mSprite = CDrawableManager::GetSingleton()->CreateDisplayable(kTileLayer);
    mSprite->SetStaticImage(*mImage, mIndex, 0);
    mSprite->SetScale(kTileScale, kTileScale);
    mSprite->SetPosition(mPosition);
}

void CTile::SetPosition(float x, float y)
{
    mPosition = sf::Vector2f(x, y);
    if (mSprite)
        mSprite->SetPosition(mPosition);
}

void CTile::SetVisible(bool visible)
{
    if (!mInitialized)
        return;
    if (!mSprite && visible)
        MakeSprite();
    if (mSprite)
        mSprite->mVisible = visible;
}

}  // namespace Map
