/*
 * Turns a descriptor into a sprite and a scene node, and translates between layer words and layer
 * numbers. Create can run again for the same descriptor and makes a new sprite each time; the map
 * manager's scene manager has to exist by then.
 */
#include "Map/CDoodahDescriptor.h"

#include "Map/CMapManager.h"
#include "Rendering/CDisplayable.h"
#include "Rendering/CDrawableManager.h"
#include "Rendering/MapUnits.h"
#include "ResourceManager/CImage.h"
#include "ResourceManager/CResourceManager.h"
#include "SceneManager/CQuadTreeSceneManager.h"
#include "SceneManager/CSceneNode.h"

namespace Map {

int CDoodahDescriptor::msCounter = 0;

// Numbers start at 1 and are not reused, so one stays unique among all maps' doodahs.
CDoodahDescriptor::CDoodahDescriptor() : mNumber(++msCounter) {}

int CDoodahDescriptor::LayerFromWord(const std::string& word)
{
    if (word == "foreground")
        return LAYER_FOREGROUND;
    if (word == "background")
        return LAYER_BACKGROUND;
    return LAYER_ON_GROUND;
}

// A layer other than the three named ones comes out as "onground", so its number is lost on the
// way back.
const char* CDoodahDescriptor::WordFromLayer(int layer)
{
    if (layer == LAYER_FOREGROUND)
        return "foreground";
    if (layer == LAYER_BACKGROUND)
        return "background";
    return "onground";
}

void CDoodahDescriptor::Create()
{
    CDisplayable* sprite = CDrawableManager::GetSingleton()->CreateDisplayable(mLayer);
    // An animation wins over an image file when both are set.
    if (!mAnimName.empty()) {
        sprite->SetAnimation(mAnimName);
        sprite->SetScale(mScale, mScale);
    } else {
        sprite->SetStaticImage(mFile, -1, 0);
        // An empty image name after SetStaticImage counts as a failed load.
        System::Resource::CImage* image =
            sprite->GetImageName().empty() ? nullptr
                                           : System::Resource::CResourceManager::GetSingleton()->GetImage(mFile);
        if (!image)
            return;
        sprite->SetScale(image->getSize().x / kPixelsPerUnit * mScale, image->getSize().y / kPixelsPerUnit * mScale);
    }
    sprite->SetPosition(mX, mY);
    sprite->SetRotation(mRot);
    CSceneNode* node = new CSceneNode(sprite);
    node->SetDoodahId(mNumber);
    CMapManager::GetSingleton()->GetSceneManager()->AddSceneNode(node);
}

}  // namespace Map
