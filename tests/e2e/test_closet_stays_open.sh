# The dungeon's closet opens for good once the burrow falls, and stays open in
# a game saved after that and loaded back, played by keys and clicks in the
# shipped game: the hero takes the elder's quest by the talk keys, the burrow
# falls and the closet opens, the game is saved into slot 0 from the pause
# menu's save screen and loaded back from its load screen; the hero then walks
# into the closet, takes the staff by its key and gives it to the elder by the
# talk keys, which ends the quest. The burrow is not in the save: a closet
# that waited for its fall again would stay shut for good. Console lines (the
# F8 script key) only do the set-up: they carry the hero between the maps'
# places and keep him alive.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/elder_quest.sh"
QM_BEFORE_CLOSE="$QM_ELDER_QUEST_TAKEN
  # The burrow falls as to a bolt (a burrow taken away at once is no fall);
  # the closet opens in a later step of the world, which a menu holds: the
  # game is saved into slot 0 until the slot keeps the closet open.
  cmd 'kill-actor dungeon-burrow' 'set-physical-position player0 5.5 3.5'
  closet_saved() { rm -f '$QM_USERDIR/game0.save'; open xdotool key Escape; open qm_tap \$win 400 370
    qm_until 20 saved_to 87 '$QM_USERDIR/game0.save' &&
      grep -qE '^spawn-door .* 3.5 12.5 true ' '$QM_USERDIR/game0.save'; }
  qm_until 30 closet_saved
  cp '$QM_USERDIR/game0.save' '$s/slot.save'
  open xdotool key Escape
  open qm_tap \$win 400 318
  loaded() { xdotool mousemove --window \$win 450 159 click --repeat 2 --delay 60 1
    qm_wait_for '$log' 'Map $QM_USERDIR/map0.xml loaded in' 2; }
  qm_until 30 loaded
  # By hops to the closet's door (a hop passes a shut door), then on foot:
  # steps west through the door into the closet, and south to the staff,
  # whose offer opens, its question in a purple box across the window's
  # middle. Short steps, each read: on a slow machine one step moves the
  # hero less. A shut door keeps him outside, far from the staff.
  cmd 'god-mode on'
  for at in '5.5 3.5' '5.5 12.5' '4.6 12.5'; do cmd \"set-physical-position player0 \$at\"; done
  asked() { qm_exceeds \"\$(convert \"\$1\" -crop 400x20+60+300 +repage -format '%[fx:100*(mean.b-mean.g)]' info:)\" 5 0; }
  offered() { qm_shot \$win '$s/offered.png' && asked '$s/offered.png'; }
  west() { qm_hold f 0.1; offered; }
  south() { qm_hold g 0.05; offered; }
  qm_until 10 west || qm_until 10 south || qm_fail_later 'no offer opened beside the staff: the closet is shut'
  # Taken, the staff is the first event since the burrow fell, which starts
  # the warden's cutscene; Escape skips it.
  take() { xdotool key 3; qm_wait_for '$log' 'data/cutscene/warden.xml' 1; }
  qm_until 20 take
  skip_cutscene '$s/offered.png' || qm_fail_later 'the cutscene of the warden did not show and go'
  rm -f '$save'
  cmd 'load-map data/maps/town.xml from-dungeon'
  qm_wait_for '$save' 'set-physical-position player0' && cp '$save' '$s/town.save'
  cmd 'set-physical-position player0 7.5 5.5'
  qm_until 30 talk
  press space Return space space
  open xdotool key Escape
  open qm_tap \$win 400 370
  qm_until 20 saved_to 159 '$QM_USERDIR/game1.save' && cp '$QM_USERDIR/game1.save' '$s/done.save'" \
  qm_run_windowed "$save" "set-physical-position player0"
expect_status 0

# Saved after the fall, the closet is open and its condition is written as
# having held; the burrow is gone from the save, which makes no object of it
# (a slot saved while it still fell only tells the quests of its death).
grep -qE '^spawn-door "data/physicals/doors/wooden-door.xml" 3.5 12.5 true "once;killed;dungeon-burrow;held" ' \
  "$s/slot.save" || fail "the slot does not keep the closet open"
awk '/"dungeon-burrow"/ && !/^report-death / { found = 1 } END { exit !found }' "$s/slot.save" &&
  fail "the slot brings the burrow back"
# Loaded back, the staff was taken from the closet and given to the elder.
expect_line "$s/town.save" 'define-quest-flag "elder-staff-found"'
expect_line "$s/done.save" 'define-quest-flag "elder-quest-done"'
grep -qE "^set-quest-state $quest 4 " "$s/done.save" || fail "the elder's quest did not end"
[ -n "${QM_KEEP_SHOTS:-}" ] && cp "$s"/*.png "$s"/*.save "$log" "$QM_KEEP_SHOTS"/
qm_finish
