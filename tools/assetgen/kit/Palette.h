// The one palette every asset draws from, so tiles, sprites and GUI agree.
#pragma once

#include "kit/Color.h"

namespace kit::pal {

// These colours are opaque, as rgb defaults alpha to 1; drawing code thins them with withAlpha.
// They are set by a function that is not constexpr, so they cannot be used in constant
// expressions.
inline const Rgba outline = rgb(0x1a1322);
inline const Rgba ink = rgb(0x2b2136);

// The grass tile mixes from this colour to grassLight by noise, so changing either end shifts the
// whole meadow.
inline const Rgba grassDark = rgb(0x2f5a2b);
inline const Rgba grass = rgb(0x4a7d34);
inline const Rgba grassLight = rgb(0x7ba446);
inline const Rgba dirtDark = rgb(0x5a3d27);
inline const Rgba dirt = rgb(0x8a6140);
inline const Rgba dirtLight = rgb(0xb08a5c);
// Stone tiles use this for the joints and a lighter stone on top, so it must stay the darkest of
// the three.
inline const Rgba stoneDark = rgb(0x4a4a58);
inline const Rgba stone = rgb(0x7b7a86);
inline const Rgba stoneLight = rgb(0xa8a6ae);
inline const Rgba waterDeep = rgb(0x1d3f6e);
// The shallow end of the water mix, with waterDeep as the other; waterLight is added for wave
// crests.
inline const Rgba water = rgb(0x2f6aa0);
inline const Rgba waterLight = rgb(0x6fb3d8);
inline const Rgba sand = rgb(0xc9b27c);

inline const Rgba parchment = rgb(0xe8d5a8);
inline const Rgba parchmentDark = rgb(0xb89860);
inline const Rgba wood = rgb(0x6e4526);
inline const Rgba woodLight = rgb(0x9a6a3c);
inline const Rgba gold = rgb(0xe0b040);
inline const Rgba goldDark = rgb(0x9a6a1c);
inline const Rgba iron = rgb(0x9aa2ae);
inline const Rgba ironDark = rgb(0x555c6a);

inline const Rgba panel = rgb(0x2c2438);
inline const Rgba panelLight = rgb(0x4a3d5c);
inline const Rgba night = rgb(0x141020);

inline const Rgba skin = rgb(0xe0b08a);
inline const Rgba bone = rgb(0xe4dcc4);
inline const Rgba robeBlue = rgb(0x3558a8);
inline const Rgba robeRed = rgb(0xa83a3a);
inline const Rgba slime = rgb(0x5cbf4a);
inline const Rgba chitin = rgb(0x4a3550);
inline const Rgba blood = rgb(0x8e1b22);

inline const Rgba fire = rgb(0xf08a24);
inline const Rgba fireCore = rgb(0xffe08a);
inline const Rgba frost = rgb(0x8fd8ff);
inline const Rgba arcane = rgb(0xb070ff);
inline const Rgba life = rgb(0x6ee07a);
// Also tints the shore foam and the raised panel bevel.
inline const Rgba white = rgb(0xffffff);
inline const Rgba black = rgb(0x000000);

}  // namespace kit::pal
