// Non-humanoid monsters: the slime and the spider, one frame at a time.
#pragma once

#include "kit/Canvas.h"

namespace assetgen::characters {

enum class Action { Idle, Walk, Attack, Death };

void drawSlime(kit::Canvas& frame, Action action, int index, int count);
void drawSpider(kit::Canvas& frame, Action action, int index, int count);

}  // namespace assetgen::characters
