// The table of every generated file, grouped by family. Add a row to add an asset.
#include "families/Families.h"

namespace assetgen {

namespace {

using tiles::Ground;
using tiles::Shore;
using tiles::Doodah;
using gui::State;
using gui::Holder;
using gui::Backdrop;
using characters::Kind;
using items::Loot;
using items::Ability;
using sounds::Effect;

// Free fonts from Debian's fonts-dejavu-core, installed under the names the data uses.
const std::string kFontDir = "/usr/share/fonts/truetype/dejavu/";
// Joins the directory and the file name into the full source path: font("DejaVuSans.ttf") holds
// "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf". kFontDir must keep its trailing slash,
// because nothing is put between the two parts. Nothing is opened or checked here, so a misspelt
// name still gives a CopyOf. The argument must not be null, since it is appended to a std::string.
// The licence row builds its CopyOf directly, as that file lies outside the font directory.
CopyOf font(const char* file) { return {kFontDir + file}; }

std::vector<Output> buildTable() {
    // A sheet and its atlas are two separate rows that agree only by convention: keep the same
    // base name and the same family of functions, so that chestSheet goes with chestAtlas and not
    // with characters::atlas, whose rows have other names and frame counts. Paths must stay
    // unique, as the list would keep a repeated one as a second row. Numbers in file names are not
    // always the argument: magiccircle1.png passes 1, but circle1.png passes 0 and mag20.png
    // passes 1. One picture may serve two paths, as Ground::RoughGrass does for rgrass.png and
    // rough-grass.png.
    return {
        // Animated sheets, frames 64x64: rows idle (4), walk (8), attack (6), death (6).
        {"physicals/characters/hero.png", [] { return characters::sheet(Kind::Hero); }},
        {"physicals/characters/hero.atlas", [] { return characters::atlas(Kind::Hero); }},
        {"physicals/characters/hero2.png", [] { return characters::sheet(Kind::HeroRed); }},
        {"physicals/characters/hero2.atlas", [] { return characters::atlas(Kind::HeroRed); }},
        {"physicals/monsters/slime.png", [] { return characters::sheet(Kind::Slime); }},
        {"physicals/monsters/slime.atlas", [] { return characters::atlas(Kind::Slime); }},
        {"physicals/monsters/skeleton.png", [] { return characters::sheet(Kind::Skeleton); }},
        {"physicals/monsters/skeleton.atlas", [] { return characters::atlas(Kind::Skeleton); }},
        {"physicals/monsters/spider.png", [] { return characters::sheet(Kind::Spider); }},
        {"physicals/monsters/spider.atlas", [] { return characters::atlas(Kind::Spider); }},
        {"physicals/obstacles/chest.png", [] { return characters::chestSheet(); }},
        {"physicals/obstacles/chest.atlas", [] { return characters::chestAtlas(); }},
        {"physicals/doors/door.png", [] { return characters::doorSheet(); }},
        {"physicals/doors/door.atlas", [] { return characters::doorAtlas(); }},
        {"physicals/lairs/burrow.png", [] { return characters::lairSheet(); }},
        {"physicals/lairs/burrow.atlas", [] { return characters::lairAtlas(); }},
        // GUI widgets; the screens stretch them to their widgets' sizes.
        {"GUI/btn-up.png", [] { return gui::button(State::Up); }},
        {"GUI/btn-hover.png", [] { return gui::button(State::Hover); }},
        {"GUI/btn-down.png", [] { return gui::button(State::Down); }},
        {"GUI/alt/btn-up.png", [] { return gui::selectedButton(); }},
        {"GUI/bbtn-up.png", [] { return gui::bigButton(State::Up); }},
        {"GUI/bbtn-hover.png", [] { return gui::bigButton(State::Hover); }},
        {"GUI/bbtn-down.png", [] { return gui::bigButton(State::Down); }},
        {"GUI/btn-blank.png", [] { return gui::blankButton(false); }},
        {"GUI/btn-blankd.png", [] { return gui::blankButton(true); }},
        {"GUI/checkbox-true.png", [] { return gui::checkbox(true); }},
        {"GUI/checkbox-false.png", [] { return gui::checkbox(false); }},
        {"GUI/droplist.png", [] { return gui::droplist(false); }},
        {"GUI/droplistd.png", [] { return gui::droplist(true); }},
        {"GUI/droplist-option.png", [] { return gui::droplistOption(false); }},
        {"GUI/droplist-optiond.png", [] { return gui::droplistOption(true); }},
        {"GUI/scrollbar-v.png", [] { return gui::scrollbar(true); }},
        {"GUI/scrollbar.png", [] { return gui::scrollbar(false); }},
        {"GUI/scrollbar-handle.png", [] { return gui::scrollbarHandle(); }},
        {"GUI/console.png", [] { return gui::consolePanel(); }},
        {"GUI/transparent-black.png", [] { return gui::transparentBlack(); }},
        {"cutscene/bg.png", [] { return gui::dialogPanel(); }},
        {"GUI/abilities-holder.png", [] { return gui::abilitiesHolder(); }},
        {"GUI/abi-bar/abi-bar-scroll.png", [] { return gui::abilityBarSlot(); }},
        {"GUI/abilities_scroll_empty.png", [] { return gui::abilityHolder(Holder::Empty); }},
        {"GUI/abilities_scroll_bought.png", [] { return gui::abilityHolder(Holder::Bought); }},
        {"GUI/abilities_scroll_potential.png", [] { return gui::abilityHolder(Holder::Potential); }},
        {"GUI/abilities-dependency-line.png", [] { return gui::dependencyLine(); }},
        {"GUI/abilities-hover-border.png", [] { return gui::hoverBorder(); }},
        {"GUI/hook-icon.png", [] { return gui::hookIcon(); }},
        {"GUI/bestiary/background.png", [] { return gui::bestiaryCell(); }},
        {"GUI/achievements/default.png", [] { return gui::lockedAchievement(); }},
        {"GUI/compass-bg.png", [] { return gui::compassBackground(); }},
        {"GUI/hud/circle1.png", [] { return gui::hudRing(0); }},
        {"GUI/hud/circle2.png", [] { return gui::hudRing(1); }},
        {"GUI/hud/circle3.png", [] { return gui::hudRing(2); }},
        {"GUI/hud/bg.png", [] { return gui::hudBackground(); }},
        {"GUI/hud/hp.png", [] { return gui::hudFill(0); }},
        {"GUI/hud/mana.png", [] { return gui::hudFill(1); }},
        {"GUI/hud/mana-flared.png", [] { return gui::hudFill(2); }},
        {"GUI/hud/xp.png", [] { return gui::hudFill(3); }},
        {"GUI/hud/fg.png", [] { return gui::hudForeground(false); }},
        {"GUI/hud/fg-flared.png", [] { return gui::hudForeground(true); }},
        {"GUI/compass-arrow.png", [] { return gui::compassArrow(); }},
        {"GUI/boss-hud/bg.png", [] { return gui::bossBarBackground(); }},
        {"GUI/boss-hud/bar.png", [] { return gui::bossBar(); }},
        {"GUI/cur-0.png", [] { return gui::cursor(); }},
        {"GUI/empty-save-slot.png", [] { return gui::emptySaveSlot(); }},
        {"GUI/editor-bckg.png", [] { return gui::editorBackground(); }},
        {"GUI/editor-resource-highlight.png", [] { return gui::editorHighlight(); }},
        {"GUI/editor-switcher-1.png", [] { return gui::editorSwitcher(1); }},
        {"GUI/editor-switcher-2.png", [] { return gui::editorSwitcher(2); }},
        {"GUI/editor-switcher-3.png", [] { return gui::editorSwitcher(3); }},
        {"GUI/loading-screen-p1.png", [] { return gui::loadingRing(1); }},
        {"GUI/loading-screen-p2.png", [] { return gui::loadingRing(2); }},
        {"GUI/loading-screen-p3.png", [] { return gui::loadingRing(3); }},
        {"GUI/loading-screen-p4.png", [] { return gui::loadingRing(4); }},
        {"GUI/mag0.png", [] { return gui::portrait(0); }},
        {"GUI/mag20.png", [] { return gui::portrait(1); }},
        // Full-screen backgrounds, 1024x768.
        {"GUI/bg-mainmenu.jpg", [] { return gui::backdrop(Backdrop::MainMenu); }},
        {"GUI/bg-options.jpg", [] { return gui::backdrop(Backdrop::Options); }},
        {"GUI/loading-screen.jpg", [] { return gui::backdrop(Backdrop::Loading); }},
        {"GUI/skills-bkg.jpg", [] { return gui::backdrop(Backdrop::Skills); }},
        {"GUI/paper-bkg.jpg", [] { return gui::backdrop(Backdrop::Paper); }},
        // Ground tiles: 64x64, one map unit each.
        {"maps/themes/test/rgrass.png", [] { return tiles::ground(Ground::RoughGrass); }},
        {"maps/themes/meadow/grass.png", [] { return tiles::ground(Ground::Grass); }},
        {"maps/themes/meadow/rough-grass.png", [] { return tiles::ground(Ground::RoughGrass); }},
        {"maps/themes/meadow/dirt.png", [] { return tiles::ground(Ground::Dirt); }},
        {"maps/themes/meadow/stone-floor.png", [] { return tiles::ground(Ground::StoneFloor); }},
        {"maps/themes/meadow/water.png", [] { return tiles::ground(Ground::Water); }},
        {"maps/themes/meadow/water-edge-n.png", [] { return tiles::waterEdge(Shore::North); }},
        {"maps/themes/meadow/water-edge-s.png", [] { return tiles::waterEdge(Shore::South); }},
        {"maps/themes/meadow/water-edge-e.png", [] { return tiles::waterEdge(Shore::East); }},
        {"maps/themes/meadow/water-edge-w.png", [] { return tiles::waterEdge(Shore::West); }},
        {"maps/masks/mask1.png", [] { return tiles::blendMask(1); }},
        {"maps/masks/mask2.png", [] { return tiles::blendMask(2); }},
        {"maps/masks/mask3.png", [] { return tiles::blendMask(3); }},
        {"maps/doodahs/bush.png", [] { return tiles::doodah(Doodah::Bush); }},
        {"maps/doodahs/rock.png", [] { return tiles::doodah(Doodah::Rock); }},
        {"maps/doodahs/flowers.png", [] { return tiles::doodah(Doodah::Flowers); }},
        {"maps/doodahs/stump.png", [] { return tiles::doodah(Doodah::Stump); }},
        {"maps/doodahs/tree.png", [] { return tiles::doodah(Doodah::Tree); }},
        {"physicals/walls/stone-wall.png", [] { return tiles::stoneWall(); }},
        {"physicals/walls/invisible-wall.png", [] { return tiles::invisibleWall(); }},
        // Effects, drawn light so the game can tint them.
        {"effects/wave.png", [] { return effects::shockwave(); }},
        {"effects/frost-wave.png", [] { return effects::frostWave(); }},
        {"effects/firecircle.png", [] { return effects::fireCircle(); }},
        {"effects/entangle.png", [] { return effects::entangle(); }},
        {"effects/immortality-circle.png", [] { return effects::immortalityCircle(); }},
        {"effects/loot-circle.png", [] { return effects::lootCircle(); }},
        {"effects/lightning.png", [] { return effects::lightningTexture(); }},
        {"effects/straight-lightning.png", [] { return effects::straightLightningTexture(); }},
        {"effects/magic/magiccircle1.png", [] { return effects::magicCircle(1); }},
        {"effects/magic/magiccircle2.png", [] { return effects::magicCircle(2); }},
        {"effects/magic/magiccircle3.png", [] { return effects::magicCircle(3); }},
        {"effects/magic/magiccircle4.png", [] { return effects::magicCircle(4); }},
        {"effects/magic/magiccircle5.png", [] { return effects::magicCircle(5); }},
        {"effects/blood/blood1.png", [] { return effects::bloodSplat(1); }},
        {"effects/blood/blood2.png", [] { return effects::bloodSplat(2); }},
        {"effects/blood/blood3.png", [] { return effects::bloodSplat(3); }},
        {"effects/blood/blood4.png", [] { return effects::bloodSplat(4); }},
        {"effects/postfx/darken.png", [] { return effects::darkenOverlay(); }},
        {"effects/particles/spark.png", [] { return effects::particle(0); }},
        {"effects/particles/smoke.png", [] { return effects::particle(1); }},
        {"effects/particles/flare.png", [] { return effects::particle(2); }},
        {"effects/particles/particles.png", [] { return effects::particleSheet(); }},
        {"effects/explosion.png", [] { return effects::explosionSheet(); }},
        {"effects/explosion.atlas", [] { return effects::explosionAtlas(); }},
        {"effects/fireball.png", [] { return effects::fireballSheet(); }},
        {"effects/fireball.atlas", [] { return effects::fireballAtlas(); }},
        // Loot and ability icons, 64x64.
        {"loots/icons/sword.png", [] { return items::loot(Loot::Sword); }},
        {"loots/icons/axe.png", [] { return items::loot(Loot::Axe); }},
        {"loots/icons/staff.png", [] { return items::loot(Loot::Staff); }},
        {"loots/icons/bow.png", [] { return items::loot(Loot::Bow); }},
        {"loots/icons/shield.png", [] { return items::loot(Loot::Shield); }},
        {"loots/icons/helmet.png", [] { return items::loot(Loot::Helmet); }},
        {"loots/icons/armour.png", [] { return items::loot(Loot::Armour); }},
        {"loots/icons/ring.png", [] { return items::loot(Loot::Ring); }},
        {"loots/icons/amulet.png", [] { return items::loot(Loot::Amulet); }},
        {"loots/icons/health-potion.png", [] { return items::loot(Loot::HealthPotion); }},
        {"loots/icons/mana-potion.png", [] { return items::loot(Loot::ManaPotion); }},
        {"loots/icons/gold.png", [] { return items::loot(Loot::Gold); }},
        {"loots/icons/scroll.png", [] { return items::loot(Loot::Scroll); }},
        {"loots/icons/key.png", [] { return items::loot(Loot::Key); }},
        {"abilities/default.png", [] { return items::abilityIcon(Ability::Default); }},
        {"abilities/icons/fireball.png", [] { return items::abilityIcon(Ability::Fireball); }},
        {"abilities/icons/frost-nova.png", [] { return items::abilityIcon(Ability::FrostNova); }},
        {"abilities/icons/lightning.png", [] { return items::abilityIcon(Ability::Lightning); }},
        {"abilities/icons/heal.png", [] { return items::abilityIcon(Ability::Heal); }},
        {"abilities/icons/shield.png", [] { return items::abilityIcon(Ability::Shield); }},
        {"abilities/icons/summon.png", [] { return items::abilityIcon(Ability::Summon); }},
        {"abilities/icons/strike.png", [] { return items::abilityIcon(Ability::Strike); }},
        // Sounds: mono, 44.1 kHz.
        {"sounds/GUI_klik.ogg", [] { return sounds::effect(Effect::Click); }},
        {"sounds/reload.wav", [] { return sounds::effect(Effect::Reload); }},
        {"sounds/hit1.ogg", [] { return sounds::effect(Effect::Hit1); }},
        {"sounds/hit2.ogg", [] { return sounds::effect(Effect::Hit2); }},
        {"sounds/hit3.ogg", [] { return sounds::effect(Effect::Hit3); }},
        {"sounds/swing.ogg", [] { return sounds::effect(Effect::Swing); }},
        {"sounds/spell-cast.ogg", [] { return sounds::effect(Effect::SpellCast); }},
        {"sounds/fireball.ogg", [] { return sounds::effect(Effect::Fireball); }},
        {"sounds/frost.ogg", [] { return sounds::effect(Effect::Frost); }},
        {"sounds/step1.ogg", [] { return sounds::effect(Effect::Step1); }},
        {"sounds/step2.ogg", [] { return sounds::effect(Effect::Step2); }},
        {"sounds/step3.ogg", [] { return sounds::effect(Effect::Step3); }},
        {"sounds/step4.ogg", [] { return sounds::effect(Effect::Step4); }},
        {"sounds/player-death.ogg", [] { return sounds::effect(Effect::PlayerDeath); }},
        {"sounds/monster-death.ogg", [] { return sounds::effect(Effect::MonsterDeath); }},
        {"sounds/slime-death.ogg", [] { return sounds::effect(Effect::SlimeDeath); }},
        {"sounds/pickup.ogg", [] { return sounds::effect(Effect::Pickup); }},
        {"sounds/level-up.ogg", [] { return sounds::effect(Effect::LevelUp); }},
        {"sounds/door.ogg", [] { return sounds::effect(Effect::Door); }},
        {"sounds/chest/break.ogg", [] { return sounds::effect(Effect::ChestBreak); }},
        {"sounds/lair-spawn.ogg", [] { return sounds::effect(Effect::LairSpawn); }},
        // Music: stereo, loops seamlessly.
        {"music/main-menu.ogg", [] { return music::mainTheme(); }},
        // Fonts and their licence.
        {"GUI/verdana.ttf", [] { return font("DejaVuSans.ttf"); }},
        {"GUI/argor.ttf", [] { return font("DejaVuSerif-Bold.ttf"); }},
        {"GUI/argbrujs.ttf", [] { return font("DejaVuSans-Bold.ttf"); }},
        {"GUI/monotype-corsiva.ttf", [] { return font("DejaVuSerif.ttf"); }},
        {"GUI/free_mono.ttf", [] { return font("DejaVuSansMono.ttf"); }},
        {"GUI/FONTS-LICENSE.txt", [] { return CopyOf{"/usr/share/doc/fonts-dejavu-core/copyright"}; }},
    };
}

}  // namespace

// The way into the table from outside, since buildTable sits in the unnamed namespace and cannot
// be named from other source files. Callers get a read-only view of one shared vector, with the
// rows in the order they are written above. To produce an asset, a caller takes a row's path and
// calls its function; looking through the rows costs no drawing.
const std::vector<Output>& outputs() {
    // A function-local static is built on the first call and reused afterwards, so repeated calls
    // neither rebuild the rows nor move them in memory. C++ guarantees that this happens once even
    // when several threads make the first call together; if buildTable throws, the next call tries
    // again. Building on demand also keeps the table free of the order in which source files
    // initialise their globals. The generators do not share that protection: font reads kFontDir,
    // a global string, so rows that use it should be run after program start-up.
    static const std::vector<Output> table = buildTable();
    // Hands out a reference, so no rows are copied and pointers to them stay valid until static
    // objects are destroyed at program exit. Code running in the destructor of another static
    // object should not rely on the table still being there.
    return table;
}

}  // namespace assetgen
