# Shared by the elder's quest tests, sourced after harness.sh: the shipped
# game on the keyboard scheme, and the first part of their QM_BEFORE_CLOSE in
# QM_ELDER_QUEST_TAKEN: the talk and menu helpers, then the hero takes the
# elder's quest by the talk keys and is carried into the dungeon.
log="$QM_USERDIR/stderr.log"
save="$QM_USERDIR/game.save"
s="$QM_SCRATCH"
quest='"data/plot/achievements/elder.xml"'

qm_shipped_config 0
printf 'start-new-game new-game\nplay-cutscene skip-opening.xml\n' > "$QM_RUN/startup"
# Keyboard scheme: Space talks and moves the talk on, Up/Down/Return choose an
# answer, f walks west, 3 takes an offered weapon into the third slot. The
# statement box stands at the top of the 800 x 600 window, the choices at the
# bottom. Pause menu: load at y 318, save at y 370; the save screen's slot k
# at y 87 + 72 k, the load screen's at 87 + 72 (k + 1) below the autosave.
QM_ELDER_QUEST_TAKEN="
  win=\$(qm_focus_game)
  cmd() { qm_command '$log' \"\$@\"; }
  box=610x60+190+10 choices=700x60+50+375 screen=800x600+0+0
  shown() { qm_grab_changed \$win \$box '$s/box' '$s/box.now' || qm_grab_changed \$win \$choices '$s/choices' '$s/choices.now'; }
  answer() { qm_grab \$win \$box '$s/box'; qm_grab \$win \$choices '$s/choices'; \"\$@\"; qm_until 20 shown; }
  press() { for key in \"\$@\"; do answer xdotool key \$key; done; }
  talk() { answer xdotool key space; }
  # A key or click that opens a menu screen: it waits until the window has
  # changed and then holds still, as a menu over the paused world does.
  still() { sleep \$(qm_gap 0.2); qm_grab \$win \$screen '$s/screen.still' && cmp -s '$s/screen.now' '$s/screen.still'; }
  opened() { qm_grab_changed \$win \$screen '$s/screen' '$s/screen.now' && still; }
  open() { qm_grab \$win \$screen '$s/screen'; \"\$@\"; qm_until 20 opened; }
  # A save screen's slot, clicked until its save is written: on a busy machine
  # the screen can hold still for a moment before its slots take clicks. Once
  # saved, the game is back, where the keyboard scheme's click does nothing.
  saved_to() { qm_tap \$win 450 \$1; qm_wait_for \"\$2\" 'exec post-new-game' 2; }
  # The warden's cutscene, logged as it is read, takes keys only once it
  # covers the window (against the shot before it, given): Escape sent before
  # would be lost, and the next Escape, meant for the pause menu, would skip
  # it instead. So Escape goes once it covers, and the world is back after.
  covered() { [ \"\$(qm_pixels_changed \"\$1\" \"\$2\")\" -gt 300000 ] 2>/dev/null; }
  uncovered() { [ \"\$(qm_pixels_changed \"\$1\" \"\$2\")\" -lt 150000 ] 2>/dev/null; }
  skip_cutscene() { qm_shot_until \$win '$s/cutscene.png' 30 covered \"\$1\" || return 1
    xdotool key Escape; qm_shot_until \$win '$s/skipped.png' 30 uncovered \"\$1\"; }
  cmd 'god-mode on' 'set-physical-position player0 7.5 5.5'
  qm_until 30 talk
  press space Down Down Return
  press space space Return
  press space space
  cmd 'load-map data/maps/dungeon.xml entry'
  qm_wait_for '$save' 'define-quest-flag \"elder-quest-started\"'"
