/*
 * Turns live particles into textured quads and draws them in batches. Loading sets one texture and
 * a table of rectangles within it; Render selects a particle's rectangle by its texture index and
 * appends four vertices to the batch. A batch holds quads of a single blend mode, so a change of
 * mode draws what is waiting, and the caller must call Flush after the last Render.
 */
#include "Rendering/Particles/CSpriteRenderer.h"

#include "CGame.h"
#include "Rendering/Particles/CParticle.h"
#include "ResourceManager/CImage.h"
#include "ResourceManager/CResourceManager.h"
#include "Utils/CXml.h"

#include <SFML/Graphics/BlendMode.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace part {
namespace renderer {

namespace {

// Pi / 180: 90 degrees become about 1.5708 radians.
const float kRadiansPerDegree = 0.017453292f;
// Far past any texture; the edges and sizes of a rectangle held within it
// add and subtract without overflow.
const int kMaxPixels = 1 << 24;

// The flag is only ever raised, so one flag can gather the result of several calls. A value of
// 20000000 is held at 16777216 and raises it; 64 passes unchanged.
int Clamped(int value, bool& clamped)
{
    const int held = std::max(-kMaxPixels, std::min(value, kMaxPixels));
    clamped = clamped || held != value;
    return held;
}

sf::BlendMode ToSfml(EBlendMode mode)
{
    switch (mode) {
    case BLEND_ADD: return sf::BlendAdd;
    case BLEND_MULTIPLY: return sf::BlendMultiply;
    case BLEND_NONE: return sf::BlendNone;
    default: return sf::BlendAlpha;
    }
}

}  // namespace

// The last index starts at -1, which no valid index equals, so the first SelectTexture always
// fills the rectangle and its size.
CSpriteRenderer::CSpriteRenderer()
    : mImage(nullptr), mLastIndex(-1), mWidth(0.0f), mHeight(0.0f), mSubRectChanges(0), mBlendMode(BLEND_ALPHA)
{
}

CSpriteRenderer::~CSpriteRenderer() {}

bool CSpriteRenderer::LoadConfiguration(const std::string& path)
{
    CXml xml(path, "root");
    if (xml.GetString(xml.GetRootNode(), "type") != "particle-renderer")
        return false;
    // Without a "spriterenderer" element the root holds its attributes.
    rapidxml::xml_node<char>* node = xml.GetChild(nullptr, "spriterenderer");
    if (!node)
        node = xml.GetRootNode();
    // "images": the one texture every particle is cut from.
    mImage = System::Resource::CResourceManager::GetSingleton()->GetImage(xml.GetString(node, "images"));
    // "img": one rectangle each (x-offset, y-offset, w, h in pixels, 0 when
    // missing), numbered from 0 across every file loaded.
    for (rapidxml::xml_node<char>* img = xml.GetChild(node, "img"); img; img = xml.GetSibl(img, "img")) {
        bool clamped = false;
        const int left = Clamped(xml.GetInt(img, "x-offset", 0), clamped);
        const int top = Clamped(xml.GetInt(img, "y-offset", 0), clamped);
        const int width = Clamped(xml.GetInt(img, "w", 0), clamped);
        const int height = Clamped(xml.GetInt(img, "h", 0), clamped);
        if (clamped)
            fprintf(stderr, "WARNING: %s: a particle image rectangle reaches past %d pixels; it is held there\n",
                    xml.Where(img).c_str(), kMaxPixels);
        // Stored as edges, not sizes: offset 32, 16 with size 64 by 48 becomes 32, 16, 96, 64. The
        // position in the table is the index particles refer to, so the order of the elements
        // matters.
        mRectangles.push_back(IntRect{left, top, left + width, top + height});
    }
    return true;
}

void CSpriteRenderer::SetBlendMode(EBlendMode mode)
{
    // The waiting quads must be drawn before the new mode is stored, because Flush reads the mode
    // from the member.
    if (mode != mBlendMode && !mBatch.empty())
        Flush();
    mBlendMode = mode;
}

void CSpriteRenderer::SelectTexture(int index)
{
    // Neighbouring particles often share a rectangle, so the copy is skipped while the index stays
    // the same. The index must already be in range, which Render checks.
    if (index == mLastIndex)
        return;
    mRect = mRectangles[static_cast<size_t>(index)];
    mWidth = static_cast<float>(mRect.right - mRect.left);
    mHeight = static_cast<float>(mRect.bottom - mRect.top);
    mLastIndex = index;
    ++mSubRectChanges;
}

void CSpriteRenderer::AppendQuad(const CParticle& particle)
{
    // Size is a scale on the rectangle's pixels: a width of 64 at size 0.5 reaches 16 to each side
    // of the centre.
    const float halfW = mWidth * particle.size * 0.5f;
    const float halfH = mHeight * particle.size * 0.5f;
    // Counter-clockwise on screen with y down, as the game's sprites turn.
    const float angle = -particle.rotation * kRadiansPerDegree;
    const float c = std::cos(angle), s = std::sin(angle);
    // Corners run top left, top right, bottom right, bottom left; u and v below must keep that
    // order or the image is twisted.
    const float corners[4][2] = {{-halfW, -halfH}, {halfW, -halfH}, {halfW, halfH}, {-halfW, halfH}};
    const float u[4] = {static_cast<float>(mRect.left), static_cast<float>(mRect.right),
                        static_cast<float>(mRect.right), static_cast<float>(mRect.left)};
    const float v[4] = {static_cast<float>(mRect.top), static_cast<float>(mRect.top),
                        static_cast<float>(mRect.bottom), static_cast<float>(mRect.bottom)};
    for (int i = 0; i < 4; ++i) {
        // The corner is turned about the quad's centre, then moved to the particle. At rotation
        // 90, c is about 0 and s is -1, so (10, 0) lands at (0, -10), above the centre.
        const float x = corners[i][0] * c - corners[i][1] * s + particle.x;
        const float y = corners[i][0] * s + corners[i][1] * c + particle.y;
        mBatch.emplace_back(sf::Vector2f(x, y), particle.color, sf::Vector2f(u[i], v[i]));
    }
}

void CSpriteRenderer::Render(const CParticle* particles, unsigned count)
{
    const int rectangles = static_cast<int>(mRectangles.size());
    for (unsigned i = 0; i < count; ++i) {
        const CParticle& particle = particles[i];
        // The count is the length of the array, not the number alive, so dead slots are met and
        // skipped here.
        if (particle.life <= 0.0f)
            continue;
        // Never outside the table, whatever range a template let through.
        if (particle.texture < 0 || particle.texture >= rectangles)
            continue;
        SelectTexture(particle.texture);
        AppendQuad(particle);
    }
}

void CSpriteRenderer::Flush()
{
    // Without a game or a window the batch is dropped undrawn, so it cannot grow from frame to
    // frame.
    sf::RenderWindow* window = CGame::Exists() ? CGame::GetSingleton()->GetRenderWindow() : nullptr;
    if (window)
        Flush(*window);
    mBatch.clear();
}

void CSpriteRenderer::Flush(sf::RenderTarget& target)
{
    if (!mBatch.empty()) {
        sf::RenderStates states(ToSfml(mBlendMode));
        states.texture = mImage ? mImage->GetTexture() : nullptr;
        // Each four vertices in a row form one quad, which holds because AppendQuad adds them four
        // at a time. Texture coordinates are in pixels, as SFML expects of vertices.
        target.draw(mBatch.data(), mBatch.size(), sf::Quads, states);
    }
    mBatch.clear();
}

}  // namespace renderer
}  // namespace part
