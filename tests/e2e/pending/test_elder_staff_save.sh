# The elder's quest across a save and a load, played by keys in the shipped
# game: the hero takes the quest from the elder, the burrow falls, the game is
# saved into slot 0 from the pause menu with the staff still in its closet and
# loaded back from the pause menu; the staff that comes back is the elder's,
# so walking onto it and taking it moves the quest on, and giving it back ends
# the quest with the healing potion beside the elder. The console only carries
# the hero between the maps' places and keeps him alive.
# Not run by CTest yet: its key presses for the elder's talk were never seen to work, and it ran
# past its time. Run it by hand with: bash tests/e2e/pending/test_elder_staff_save.sh
source "$(dirname "$0")/../harness.sh"

log="$QM_USERDIR/stderr.log"
save="$QM_USERDIR/game.save"
s="$QM_SCRATCH"
quest='"data/plot/achievements/elder.xml"'

qm_shipped_config 0
printf 'start-new-game new-game\nplay-cutscene skip-opening.xml\n' > "$QM_RUN/startup"
# Keyboard scheme: Space talks, f walks west, 3 takes an offered weapon into
# the third inventory slot. Pause menu: load at y 318, save at y 370; save and
# load screens: the autosave's row at y 87, slot k's at 87 + 72 (k + 1) when
# loading and 87 + 72 k when saving.
QM_BEFORE_CLOSE="
  win=\$(qm_game_window)
  xdotool windowfocus --sync \$win
  con() { xdotool key F11; sleep 0.5; xdotool type --delay 30 \"\$1\"; xdotool key Return;
          qm_wait_for '$log' \"]\$1\"; xdotool key F11; sleep 1; }
  press() { xdotool keydown \$1; sleep 0.1; xdotool keyup \$1; sleep 1.5; }
  heroes() { grep -c '^CPlayer::CPlayer(player0)' '$log'; }
  # talk: Space beside the elder, once his conversation has opened once more.
  talk() { local n=\$(grep -c 'I want to talk to you!' '$log'); press space
           for _ in \$(seq 1 100); do [ \"\$(grep -c 'I want to talk to you!' '$log')\" -gt \"\$n\" ] && break; sleep 0.1; done
           sleep 0.5; }
  sleep 1
  con 'god-mode on'
  con 'set-physical-position player0 7.5 5.5'
  talk
  press space; press Down; press Down; press Return
  press space; press space; press Return
  press space; press space
  con 'load-map data/maps/dungeon.xml entry'
  qm_wait_for '$save' 'define-quest-flag \"elder-quest-started\"'
  con 'destroy-physical dungeon-burrow'
  qm_wait_for '$log' 'data/cutscene/warden.xml'; sleep 1; press Escape
  # Saved with the staff on the closet's floor, then loaded back.
  xdotool key Escape; sleep 1.5
  qm_click \$win 400 370; qm_click \$win 450 87
  qm_wait_for '$QM_USERDIR/game0.save' 'exec post-new-game' 10 && cp '$QM_USERDIR/game0.save' '$s/slot.save'
  before=\$(heroes)
  xdotool key Escape; sleep 1.5
  qm_click \$win 400 318
  xdotool mousemove --window \$win 450 159; sleep 0.3; xdotool click --repeat 2 --delay 60 1
  for _ in \$(seq 1 100); do [ \"\$(heroes)\" -gt \"\$before\" ] && break; sleep 0.1; done
  sleep 2
  con 'set-physical-position player0 2.8 13.3'
  xdotool keydown f; sleep 0.7; xdotool keyup f; sleep 1
  import -window \$win '$s/offered.png'
  press 3
  import -window \$win '$s/taken.png'
  con 'load-map data/maps/town.xml from-dungeon'
  qm_wait_for '$save' 'set-physical-position player0' 20; cp '$save' '$s/town.save'
  con 'set-physical-position player0 7.5 5.5'
  talk
  press space; press Return; press space; press space
  sleep 1; import -window \$win '$s/reward.png'
  xdotool key Escape; sleep 1.5
  qm_click \$win 400 370; qm_click \$win 450 159
  qm_wait_for '$QM_USERDIR/game1.save' 'exec post-new-game' 10 && cp '$QM_USERDIR/game1.save' '$s/done.save'" \
  qm_run_windowed "$save" "set-physical-position player0"
expect_status 0

# The slot's save names the staff and the loot it lies as.
expect_line "$s/slot.save" 'spawn-weapon "data/abilities/hero/lightning.xml" 1.6 13.3 "elder-staff" "data/loots/staff.xml"'
expect_line "$s/slot.save" 'define-quest-flag "dungeon-burrow-destroyed"'
# Taken after the load, the staff moved the quest on.
expect_line "$s/town.save" 'define-quest-flag "elder-staff-found"'
expect_no_line "$s/town.save" '"elder-staff"'
grep -qE "^set-quest-state $quest 3 " "$s/town.save" || fail "the staff taken after the load did not move the quest on"
# Given back, it ended the quest with the potion beside the elder.
expect_line "$s/done.save" 'define-quest-flag "elder-quest-done"'
grep -qE "^set-quest-state $quest 4 " "$s/done.save" || fail "the elder's quest did not end"
grep -qE '^spawn-physical-rot "data/loots/health-potion.xml" "[^"]*" 8.5 5.4 0$' "$s/done.save" ||
  fail "no healing potion beside the elder"
expect_no_line "$log" 'usage: spawn-loot'
[ -n "${QM_KEEP_SHOTS:-}" ] && cp "$s"/*.png "$QM_KEEP_SHOTS"/
qm_finish
