// A forked lightning bolt between two points in world pixels. Two random
// bolts are drawn and reshaped twenty times a second; bolt A fades out over
// the duration while bolt B stays bright. Owned by its graphical effect; in
// drawing layer 40 while it lives. A bolt keeps its pieces and vertices from
// one shape to the next: reshaping and drawing allocate nothing once it has
// reached its size.
#pragma once

#include "Rendering/Effects/LinearEffects/ILinearEffect.h"
#include "Rendering/Effects/LinearEffects/LineTexture.h"

#include <SFML/Graphics/VertexArray.hpp>
#include <SFML/System/Vector2.hpp>
#include <list>

class CLightning : public ILinearEffect
{
public:
    struct line
    {
        float x1, y1, x2, y2;
    };

    // A subdivision pass runs only while its result stays within this many
    // pieces, so a bolt to a far point holds at most that many (bolts shorter
    // than 2,560 pixels never reach it).
    static constexpr size_t MAX_PIECES = 8192;

    CLightning(const sf::Vector2f& from, const sf::Vector2f& to, float duration, float r, float g, float b);

    void Draw(sf::RenderWindow* window) override;
    void Animate(float dt) override;
    // A new random bolt from mFrom to mTo in place of the list's contents; its
    // nodes are reused.
    void GenerateBolts(std::list<line>& bolt);

    const std::list<line>& GetBoltA() const { return mBoltA; }
    const std::list<line>& GetBoltB() const { return mBoltB; }
    float GetIntensity() const { return mIntensity; }

private:
    // Appends a piece to the list, with a spare node when there is one.
    void Append(std::list<line>& bolt, const line& piece);
    void DrawBolt(sf::RenderWindow& window, const std::list<line>& bolt, float alpha);

    sf::Vector2f mFrom;
    sf::Vector2f mTo;
    std::list<line> mBoltA;
    std::list<line> mBoltB;
    float mRegenerateTimer;
    float mDuration;
    LineTexture mTexture;
    float mColor[3];
    float mIntensity;
    // The nodes of earlier shapes, and the pass being built.
    std::list<line> mSpare;
    std::list<line> mNext;
    sf::VertexArray mQuads;
    sf::VertexArray mCores;
};
