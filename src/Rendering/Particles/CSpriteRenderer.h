// Draws every particle of every system with one texture cut into numbered
// rectangles, both read from the particle-renderer file. The quads of
// consecutive systems with the same blend mode go to the window in one batch;
// the particle manager flushes it once all its systems have drawn.
#pragma once

#include "Rendering/Particles/BlendMode.h"
#include "Utils/CSingleton.h"
#include "Utils/Memory/CSafePtr.h"
#include "Utils/Rect.h"

#include <SFML/Graphics/Vertex.hpp>
#include <string>
#include <vector>

namespace sf {
class RenderTarget;
}
namespace System {
namespace Resource {
class CImage;
}
}  // namespace System

namespace part {

struct CParticle;

namespace renderer {

class CSpriteRenderer : public CSingleton<CSpriteRenderer>
{
public:
    CSpriteRenderer();
    ~CSpriteRenderer() override;

    bool LoadConfiguration(const std::string& path);

    void SetBlendMode(EBlendMode mode);
    void Render(const CParticle* particles, unsigned count);
    // Draws what was batched on the game's window, under its current view.
    void Flush();
    // The same on any target, for drawing off screen.
    void Flush(sf::RenderTarget& target);

    size_t GetRectangleCount() const { return mRectangles.size(); }
    const std::vector<IntRect>& GetRectangles() const { return mRectangles; }
    const System::Resource::CImage* GetImage() const { return mImage; }
    // How often the shared sprite took a new sub-rectangle: only when the
    // texture index changes from one drawn particle to the next.
    unsigned long GetSubRectChanges() const { return mSubRectChanges; }
    size_t GetBatchedQuads() const { return mBatch.size() / 4; }

private:
    void SelectTexture(int index);
    void AppendQuad(const CParticle& particle);

    Memory::CSafePtr<System::Resource::CImage> mImage;
    std::vector<IntRect> mRectangles;
    // The shared sprite's state, kept from frame to frame.
    int mLastIndex;
    IntRect mRect;
    float mWidth;
    float mHeight;
    unsigned long mSubRectChanges;
    EBlendMode mBlendMode;
    std::vector<sf::Vertex> mBatch;
};

}  // namespace renderer
}  // namespace part
