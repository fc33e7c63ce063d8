# The elder's quest across a save and a load, played by keys and clicks in the
# shipped game: the hero takes the quest from the elder by the talk keys, the
# burrow falls, the hero walks onto the staff in its closet and takes it by
# its key, the game is saved into slot 0 from the pause menu's save screen and
# loaded back from its load screen; the staff and the quest come back with
# it, and giving the staff to the elder by the talk keys ends the quest with
# the healing potion beside him. Console lines (the F8 script key) only do
# the set-up: they carry the hero between the maps' places and keep him alive.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/elder_quest.sh"
QM_BEFORE_CLOSE="$QM_ELDER_QUEST_TAKEN
  cmd 'destroy-physical dungeon-burrow'
  # Into the closet by hops that no wall stops (a hop is a move the walls
  # see), beside the staff; steps west reach it and its offer opens, its
  # question in a purple box across the window's middle. Short steps, each
  # read: on a slow machine one step moves the hero less.
  for at in '5.5 3.5' '5.5 12.5' '2.4 12.5' '2.4 13.3'; do cmd \"set-physical-position player0 \$at\"; done
  asked() { qm_exceeds \"\$(convert \"\$1\" -crop 400x20+60+300 +repage -format '%[fx:100*(mean.b-mean.g)]' info:)\" 5 0; }
  west() { qm_hold f 0.1; qm_shot \$win '$s/offered.png' && asked '$s/offered.png'; }
  qm_until 20 west || qm_fail_later 'no offer opened beside the staff'
  # Taken, the staff is the first event since the burrow fell, which starts
  # the warden's cutscene; Escape skips it.
  take() { xdotool key 3; qm_wait_for '$log' 'data/cutscene/warden.xml' 1; }
  qm_until 20 take
  skip_cutscene '$s/offered.png' || qm_fail_later 'the cutscene of the warden did not show and go'
  open xdotool key Escape
  open qm_tap \$win 400 370
  qm_until 20 saved_to 87 '$QM_USERDIR/game0.save' && cp '$QM_USERDIR/game0.save' '$s/slot.save'
  open xdotool key Escape
  open qm_tap \$win 400 318
  qm_shot \$win '$s/load.png'
  loaded() { xdotool mousemove --window \$win 450 159 click --repeat 2 --delay 60 1
    qm_wait_for '$log' 'Map $QM_USERDIR/map0.xml loaded in' 2; }
  qm_until 30 loaded
  rm -f '$save'
  cmd 'load-map data/maps/town.xml from-dungeon'
  qm_wait_for '$save' 'set-physical-position player0' && cp '$save' '$s/town.save'
  cmd 'set-physical-position player0 7.5 5.5'
  qm_until 30 talk
  press space Return space space
  qm_shot \$win '$s/reward.png'
  open xdotool key Escape
  open qm_tap \$win 400 370
  qm_until 20 saved_to 159 '$QM_USERDIR/game1.save' && cp '$QM_USERDIR/game1.save' '$s/done.save'" \
  qm_run_windowed "$save" "set-physical-position player0"
expect_status 0

# Taken before the save, the staff moved the quest on; the slot keeps it so.
expect_line "$s/slot.save" 'define-quest-flag "elder-staff-found"'
grep -qE "^set-quest-state $quest 3 " "$s/slot.save" || fail "the staff's pickup did not move the quest on"
# Loaded back, the quest stands where the slot left it.
expect_line "$s/town.save" 'define-quest-flag "elder-staff-found"'
grep -qE "^set-quest-state $quest 3 " "$s/town.save" || fail "the load did not bring the quest back"
# Given back, it ended the quest with the potion beside the elder.
expect_line "$s/done.save" 'define-quest-flag "elder-quest-done"'
grep -qE "^set-quest-state $quest 4 " "$s/done.save" || fail "the elder's quest did not end"
grep -qE '^spawn-physical-rot "data/loots/health-potion.xml" "[^"]*" 8.5 5.4 0$' "$s/done.save" ||
  fail "no healing potion beside the elder"
[ -n "${QM_KEEP_SHOTS:-}" ] && cp "$s"/*.png "$s"/*.save "$log" "$QM_KEEP_SHOTS"/
qm_finish
