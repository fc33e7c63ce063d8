/*
 * Builds two random forked bolts between fixed end points by repeated midpoint displacement, and
 * draws each as textured quads with a thin line along the middle. Animate lowers the intensity
 * and, when its timer runs out, has GenerateBolts rebuild both lists; Draw turns the lists into
 * vertices, bolt A at the fading intensity and bolt B at full alpha. List nodes circulate between
 * the bolts, mNext and mSpare by splicing, so a rebuild uses up mSpare before it allocates.
 */
#include "Rendering/Effects/LinearEffects/CLightning.h"

#include "Rendering/CDrawableManager.h"
#include "Utils/CRand.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/VertexArray.hpp>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
const int kLineLayer = 40;
const char* const kBoltImage = "data/effects/lightning.png";
const float kRegenerateEvery = 0.05f;
const float kHalfWidth = 5.0f;
const float kPi = 3.14159265358979f;

// A zero vector comes back as zero instead of dividing by zero, so a piece of no length gets no
// sideways offset.
sf::Vector2f Normalised(const sf::Vector2f& v)
{
    const float length = std::hypot(v.x, v.y);
    return length > 0.0f ? v / length : sf::Vector2f(0.0f, 0.0f);
}

float BoltDraw() { return static_cast<float>(rand()) / 2147483648.0f; }

sf::Color BoltColour(const float rgb[3], float alpha)
{
    // Clamped before the cast, as a float outside the byte's range has no defined conversion; 0.5
    // gives 127.
    auto byte = [](float v) { return static_cast<sf::Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f); };
    return sf::Color(byte(rgb[0]), byte(rgb[1]), byte(rgb[2]), byte(alpha));
}

// The number of subdivision passes for a bolt of that length: floor(log2 k)
// with k the whole-number part of length / 5, or 0 when k < 2. k is kept in a
// double, as past 2^31 it no longer fits an int; the piece limit ends the
// passes long before this cap.
int Passes(float length)
{
    const float fifth = length / 5.0f;
    // The negated test also sends NaN to 0 passes. A length of 100 gives 20, whose log2 is 4.3, so
    // 4 passes.
    if (!(fifth >= 2.0f))
        return 0;
    const double k = std::floor(static_cast<double>(fifth));
    return static_cast<int>(std::min(std::floor(std::log2(k)), 64.0));
}
}  // namespace

CLightning::CLightning(const sf::Vector2f& from, const sf::Vector2f& to, float duration, float r, float g, float b)
    : mFrom(from),
      mTo(to),
      mRegenerateTimer(kRegenerateEvery),
      mDuration(duration),
      mTexture(kBoltImage),
      mColor{r, g, b},
      mIntensity(1.0f),
      mQuads(sf::Quads),
      mCores(sf::Lines)
{
    GenerateBolts(mBoltA);
    GenerateBolts(mBoltB);
    CDrawableManager::GetSingleton()->RegisterDrawable(this, kLineLayer);
}

void CLightning::Append(std::list<line>& bolt, const line& piece)
{
    if (mSpare.empty()) {
        bolt.push_back(piece);
        return;
    }
    bolt.splice(bolt.end(), mSpare, mSpare.begin());
    bolt.back() = piece;
}

void CLightning::GenerateBolts(std::list<line>& bolt)
{
    CRand::GetSingleton();
    mSpare.splice(mSpare.end(), bolt);
    const sf::Vector2f span = mTo - mFrom;
    const float length = std::hypot(span.x, span.y);
    // A fifth of the length within 32..256: 100 pixels give 32, 500 give 100, and each pass then
    // halves it.
    float displacement = std::clamp(std::floor(0.2f * length), 32.0f, 256.0f);
    float branchScale = 0.85f;
    Append(bolt, {mFrom.x, mFrom.y, mTo.x, mTo.y});
    const int passes = Passes(length);
    // A pass makes at most three pieces of each.
    for (int pass = 0; pass < passes && bolt.size() * 3 <= MAX_PIECES; ++pass) {
        for (const line& piece : bolt) {
            const sf::Vector2f p1(piece.x1, piece.y1), p2(piece.x2, piece.y2);
            const sf::Vector2f n = Normalised(sf::Vector2f(p1.y - p2.y, p2.x - p1.x));
            const float r = BoltDraw() * 2.0f * displacement - displacement;
            const sf::Vector2f m = (p1 + p2) / 2.0f + r * n;
            Append(mNext, {p1.x, p1.y, m.x, m.y});
            // Stored from the far end back to m, so in the next pass a branch of this half points
            // back towards m.
            Append(mNext, {p2.x, p2.y, m.x, m.y});
            if (rand() % 3 != 1)
                continue;
            // Branches always turn the same way: negative angles only.
            const sf::Vector2f v = m - p1;
            // rand() % 23 is 0..22, so the turn is 2 to 24 degrees.
            const float a = (-static_cast<float>(rand() % 23) - 2.0f) * kPi / 180.0f;
            const sf::Vector2f turned(v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a));
            const sf::Vector2f end = m + branchScale * turned;
            Append(mNext, {end.x, end.y, m.x, m.y});
        }
        // The finished pass goes to the spares first, which leaves the list empty; the swap then
        // hands that empty list to mNext for the next pass.
        mSpare.splice(mSpare.end(), bolt);
        bolt.swap(mNext);
        branchScale *= 0.8f;
        displacement *= 0.5f;
    }
}

void CLightning::Animate(float dt)
{
    const float fade = mDuration > 0.0f ? dt / mDuration : 1.0f;
    mIntensity = std::clamp(mIntensity - fade, 0.0f, 1.0f);
    mRegenerateTimer -= dt;
    if (mRegenerateTimer > 0.0f)
        return;
    // Set anew rather than added to, so one long step causes a single rebuild.
    mRegenerateTimer = kRegenerateEvery;
    GenerateBolts(mBoltB);
    GenerateBolts(mBoltA);
}

void CLightning::DrawBolt(sf::RenderWindow& window, const std::list<line>& bolt, float alpha)
{
    const sf::Color colour = BoltColour(mColor, alpha);
    // The vertices must be built afresh for each draw, because DrawLineQuads scales their texture
    // coordinates in place.
    mQuads.clear();
    mCores.clear();
    for (const line& piece : bolt) {
        const sf::Vector2f p1(piece.x1, piece.y1), p2(piece.x2, piece.y2);
        const sf::Vector2f d = p2 - p1;
        const sf::Vector2f w = Normalised(sf::Vector2f(d.y, -d.x)) * kHalfWidth;
        mQuads.append(sf::Vertex(p1 + w, colour, sf::Vector2f(1.0f, 1.0f)));
        mQuads.append(sf::Vertex(p1 - w, colour, sf::Vector2f(1.0f, 0.0f)));
        mQuads.append(sf::Vertex(p2 - w, colour, sf::Vector2f(0.0f, 0.0f)));
        mQuads.append(sf::Vertex(p2 + w, colour, sf::Vector2f(0.0f, 1.0f)));
        mCores.append(sf::Vertex(p1, colour));
        mCores.append(sf::Vertex(p2, colour));
    }
    DrawLineQuads(window, mQuads, mTexture.Get());
    window.draw(mCores, sf::RenderStates(sf::BlendAlpha));
}

void CLightning::Draw(sf::RenderWindow* window)
{
    if (!window)
        return;
    DrawBolt(*window, mBoltA, mIntensity);
    DrawBolt(*window, mBoltB, 1.0f);
}
