// Producers of every family of assets; the output table (Outputs.cpp) calls them.
#pragma once

#include <string>

#include <SFML/Graphics/Image.hpp>

#include "Asset.h"

namespace assetgen {

namespace tiles {
enum class Ground { Grass, RoughGrass, Dirt, StoneFloor, Water };
enum class Shore { North, South, East, West };
sf::Image ground(Ground kind);
// Grass on one side, water on the named side, a sandy bank between.
sf::Image waterEdge(Shore waterSide);
// Blend masks for the map generator's intermediate tiles.
sf::Image blendMask(int variant);
sf::Image stoneWall();
sf::Image invisibleWall();
enum class Doodah { Bush, Rock, Flowers, Stump, Tree, ExitRune };
sf::Image doodah(Doodah kind);
// The exit rune at any size: the random levels' exit marker is a small wall whose image is enlarged.
sf::Image exitMarker(int size);
}  // namespace tiles

namespace gui {
enum class State { Up, Hover, Down };
sf::Image button(State state);
sf::Image bigButton(State state);
sf::Image blankButton(bool hover);
sf::Image selectedButton();
sf::Image checkbox(bool checked);
sf::Image droplist(bool hover);
sf::Image droplistOption(bool hover);
sf::Image scrollbar(bool vertical);
sf::Image scrollbarHandle();
sf::Image consolePanel();
sf::Image transparentBlack();
sf::Image dialogPanel();
sf::Image abilitiesHolder();
sf::Image abilityBarSlot();
enum class Holder { Empty, Bought, Potential };
sf::Image abilityHolder(Holder kind);
sf::Image dependencyLine();
sf::Image hoverBorder();
sf::Image hookIcon();
sf::Image bestiaryCell();
sf::Image lockedAchievement();
sf::Image compassBackground();
sf::Image hudRing(int which);
sf::Image hudBackground();
// 0 health, 1 mana, 2 flared mana, 3 experience.
sf::Image hudFill(int kind);
sf::Image hudForeground(bool flared);
sf::Image compassArrow();
sf::Image bossBarBackground();
sf::Image bossBar();
sf::Image cursor();
sf::Image emptySaveSlot();
sf::Image editorBackground();
sf::Image editorHighlight();
sf::Image editorSwitcher(int mode);
sf::Image loadingRing(int ring);
sf::Image portrait(int player);
enum class Backdrop { MainMenu, Options, Loading, Skills, Paper };
sf::Image backdrop(Backdrop kind);
// The game-over picture with its words in capitals.
sf::Image gameOverBackdrop(const std::string& title);
}  // namespace gui

namespace characters {
enum class Kind { Hero, HeroRed, Elder, Slime, Skeleton, Spider };
sf::Image sheet(Kind kind);
std::string atlas(Kind kind);
sf::Image chestSheet();
std::string chestAtlas();
sf::Image doorSheet();
std::string doorAtlas();
sf::Image lairSheet();
std::string lairAtlas();
}  // namespace characters

namespace items {
enum class Loot { Sword, Axe, Staff, Bow, Shield, Helmet, Armour, Ring, Amulet, HealthPotion,
                  ManaPotion, Gold, Scroll, Key };
sf::Image loot(Loot kind);
enum class Ability { Default, Fireball, FireNova, Lightning, Heal, Shield, Summon, Strike };
sf::Image abilityIcon(Ability kind);
sf::Image lockedAbilityIcon(Ability kind);
}  // namespace items

namespace effects {
sf::Image shockwave();
sf::Image frostWave();
sf::Image fireCircle();
sf::Image entangle();
sf::Image immortalityCircle();
sf::Image lootCircle();
sf::Image lightningTexture();
sf::Image straightLightningTexture();
sf::Image magicCircle(int variant);
sf::Image bloodSplat(int variant);
sf::Image darkenOverlay();
sf::Image particle(int kind);
sf::Image particleSheet();
sf::Image explosionSheet();
std::string explosionAtlas();
// The explosion in the green or the blue of magic.
sf::Image magicExplosionSheet(bool green);
sf::Image fireballSheet();
std::string fireballAtlas();
}  // namespace effects

namespace sounds {
enum class Effect { Click, Reload, Hit1, Hit2, Hit3, Swing, SpellCast, Fireball, Frost,
                    Step1, Step2, Step3, Step4, PlayerDeath, MonsterDeath, SlimeDeath,
                    Pickup, LevelUp, ChestBreak, Door, LairSpawn, StoryChime, BossGong };
SoundClip effect(Effect kind);
}  // namespace sounds

namespace story {
enum class Scene { TownAtDusk, Burrow, Depths, Warden, LichFalls, Dawn };
sf::Image scene(Scene kind);
enum class Feat { FirstKill, FirstLevel, BoneWarden, BroodMother, Lich, Zephrin, Cheater };
sf::Image achievement(Feat kind);
}  // namespace story

namespace music {
SoundClip mainTheme();
// 0 the bone warden, 1 the brood mother, 2 the lich.
SoundClip bossTheme(int boss);
}  // namespace music

}  // namespace assetgen
