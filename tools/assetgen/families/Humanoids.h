// The humanoid rig shared by the hero and the skeleton: a body described by a
// few points, poses that place them, and a painter that draws them from above.
#pragma once

#include "kit/Canvas.h"
#include "kit/Geometry.h"

namespace assetgen::characters {

enum class Head { Hood, Skull, WhiteHair };
enum class Weapon { Staff, Sword };

struct Look {
    kit::Rgba body, trim, hands, feet, headColour;
    Head head;
    Weapon weapon;
    kit::Rgba weaponGlow;
};

// Frame pixels of a 64x64 frame; the figure faces up.
struct Body {
    kit::Vec2 head;
    float headRadius = 7;
    kit::Vec2 torso, torsoRadii;
    kit::Vec2 shoulderL, shoulderR, handL, handR;
    kit::Vec2 footL, footR;
    float weaponAngle = 0;  // 0 points up
    float glow = 0;         // weapon glow, 0..1
    float fallen = 0;       // 0 standing .. 1 lying dead
};

Body idleBody(int frame, int count);
Body walkBody(int frame, int count);
Body attackBody(int frame, int count, Weapon weapon);
Body deathBody(int frame, int count);
void drawHumanoid(kit::Canvas& frame, const Body& body, const Look& look);

}  // namespace assetgen::characters
