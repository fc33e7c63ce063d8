# The character window in the shipped game, driven by keys and the mouse only:
# the hero gains levels, opens the window with the "Abilities" key, buys a
# level of the fire bolt by clicking its node, drags it into the first slot of
# his bar and casts it with the key of "Slot-0" (mana falls while it does not
# regenerate). The save then holds the level and the slot.
source "$(dirname "$0")/harness.sh"

log="$QM_USERDIR/stderr.log"
save="$QM_USERDIR/game.save"
s="$QM_SCRATCH"

# The keyboard scheme for player 0: "b" opens the window, "z" is "Slot-0".
user_config() { qm_shipped_config 0; }

# Leaves through the pause menu, which saves the game. The keys and the F8
# key's lines reach the game in their order: each one acts on what the one
# before it showed.
leave="
    rm -f '$save'
    xdotool key Escape
    cmd 'gui-show-menu main-menu'
    qm_click \$win 400 540
    qm_wait_for '$save' 'new-player 0'"

user_config
printf 'start-new-game new-game\nplay-cutscene skip-opening.xml\n' > "$QM_RUN/startup"
# The fire tree's first node sits at (600, 258) in the right panel of the
# 800 x 600 window; the bar's first slot at (216, 570). The window waits until
# it shows, the buy until the window's skill points change, the drop until
# the slot's picture does (with the game's own pointer off it). After the key
# of Slot-0, readings until one shows less mana than the first.
QM_BEFORE_CLOSE="
    win=\$(qm_focus_game)
    cmd() { qm_command '$log' \"\$@\"; }
    cmd 'add-xp 500' 'set-aspect player0 manaregen 0'
    xdotool key b; qm_shot_until \$win '$s/window.png' 30 qm_menu_up
    qm_grab \$win 150x20+183+126 '$s/points'; qm_grab \$win 44x44+194+548 '$s/slot'
    qm_click \$win 600 258; qm_until 30 qm_grab_changed \$win 150x20+183+126 '$s/points' '$s/points.now'
    qm_drag \$win 600 258 400 420 216 570; xdotool mousemove --window \$win 790 300
    qm_until 30 qm_grab_changed \$win 44x44+194+548 '$s/slot' '$s/slot.now'
    xdotool key Escape
    cmd 'display-abilities player0'
    first=\$(qm_mana '$log' first)
    # Pressed until a reading shows less mana than the first.
    cast() { qm_hold z 0.2; cmd 'display-abilities player0'; qm_less \"\$(qm_mana '$log')\" \"\$first\"; }
    qm_until 10 cast
    $leave" \
  qm_run_windowed "$save" "new-player 0"
expect_status 0
cp "$save" "$s/first.save" 2>/dev/null
cp "$log" "$s/first.log" 2>/dev/null

expect_line "$s/first.save" "force-buy-ability player0 fire firebolt 1"
expect_line "$s/first.save" "set-slot-ability 0 0 fire firebolt"
# Full mana before the key, less after it (the last reading).
mana="$(grep -E '^mana: ' "$s/first.log" | cut -d' ' -f2)"
[ "$(echo "$mana" | sed -n 1p)" = "100/100" ] || fail "mana before the cast: $(echo "$mana" | sed -n 1p)"
after="$(qm_mana "$s/first.log")"
qm_less "$after" 100 || fail "the key of Slot-0 cast nothing (mana $after)"

qm_finish
