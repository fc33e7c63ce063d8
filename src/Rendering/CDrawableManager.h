// The drawing list: 101 layers, 0 in front and Z_MAX = 100 at the back, each an
// unsorted list of drawables drawn in list order. Makes the world sprites and
// the screen sprites and texts; the caller owns what it gets and ends it with
// DestroyDrawable. Other drawables are only put into a layer; the list owns none.
#pragma once

#include "CListenerRegistration.h"
#include "IFrameListener.h"
#include "Utils/CSingleton.h"

#include <array>
#include <vector>

namespace sf {
class RenderWindow;
}
class IDrawable;
class CDisplayable;
class CHudSprite;
class CHudStaticText;

// False, with a warning, outside 0..Z_MAX.
bool IsCorrectZIndex(int z);

class CDrawableManager : public CSingleton<CDrawableManager>, public IFrameListener
{
public:
    static const int Z_MAX = 100;

    CDrawableManager();
    ~CDrawableManager() override;

    void FrameStarted(float) override {}
    bool FramesDuringPause(EPauseVariant) override { return true; }

    // Appends d to layer z (leaving its old layer first) and answers its slot;
    // -1 when nothing was registered.
    int RegisterDrawable(IDrawable* d, int z);
    // Constant time: the layer's last drawable takes the freed slot.
    void UnregisterDrawable(IDrawable* d);

    // Null, with the layer warning, for an invalid z.
    CDisplayable* CreateDisplayable(int z);
    CHudSprite* CreateHudSprite(int z);
    CHudStaticText* CreateHudStaticText(int z);
    // Only the image is copied; z == -1 means s's layer. An invalid layer
    // leaves the copy unregistered.
    CHudSprite* CloneHudSprite(CHudSprite* s, int z);
    void DestroyDrawable(IDrawable* d);

    // Layer 100 first, the front layer last; null means the game's window.
    void DrawFrame(sf::RenderWindow* window = nullptr, int frontLayer = 0);
    // For the benchmarks' look at what a frame draws; z within 0..Z_MAX.
    const std::vector<IDrawable*>& GetLayer(int z) const { return mLayers[z]; }

private:
    template <typename T>
    T* Create(int z);

    std::array<std::vector<IDrawable*>, Z_MAX + 1> mLayers;
    CListenerRegistration mListening;
};
