# A death's autosave loaded by clicks on the keyboard-and-mouse scheme, whose
# left button is an ability key: the double click on the load screen is the
# screen's, not the hero's first order, so he stands among the spiders that
# killed him, unhurt, for as long as his player gives no order; a window opened
# and shut by its key (the controls list, the notepad) is no order either.
# Loaded once from the game-over window and once from the main menu of a new start.
source "$(dirname "$0")/harness.sh"

qm_shipped_config 1
log="$QM_USERDIR/stderr.log"
save="$QM_USERDIR/game.save"
s="$QM_SCRATCH"
cat > "$QM_RUN/startup" <<'SCRIPT'
start-new-game new-game
play-cutscene skip-opening.xml
[
delay 1
echo e2e: ready
]
SCRIPT
grep -q '<controls controls="1" player="0"' "$QM_USERDIR/config.xml" || fail "player 0 is not on the keyboard-and-mouse scheme"

# The game-over window's golden words, and the load screen that covers them.
words=640x110+80+70
golden() { qm_exceeds "$(qm_channel "$1" $words r)" "$(qm_channel "$1" $words b)" 15; }
covered() { ! cmp -s <(convert "$s/over.png" -crop $words +repage gray:-) <(convert "$1" -crop $words +repage gray:-); }
export -f golden covered
export s words
# stand <deaths so far>: ten seconds of the game's time without an order, and
# still that many deaths.
stand='stand() { qm_game_time "'"$log"'" 10 && [ "$(grep -c "^CPlayer::~CPlayer(player0)" "'"$log"'")" = "$1" ]; }'
# window <key> <shot>: the key opens an in-game window over the town and shuts
# it again; each covers most of the window, far more than the spiders change.
window='window() {
  qm_shot $win "'"$s"'/$2-before.png" || return 1
  xdotool key $1; qm_shot_until $win "'"$s"'/$2-open.png" 30 qm_another "'"$s"'/$2-before.png" || return 1
  xdotool key $1; qm_shot_until $win "'"$s"'/$2-shut.png" 30 qm_another "'"$s"'/$2-open.png"; }'
# Buttons of the 800 x 600 window: the game-over window's load at (240, 550);
# the main menu's load at (400, 240); the autosave heads the load screen at
# (450, 87), double-clicked.
QM_BEFORE_CLOSE="
  win=\$(qm_focus_game)
  $stand
  $window
  qm_shot_until \$win '$s/map.png' 30 qm_in_town
  # At a hundred times the damage one bite is enough.
  qm_command '$log' 'set-difficulty-factor 100' \
    'spawn-physical data/physicals/monsters/spider.xml 9.2 6.5' 'spawn-physical data/physicals/monsters/spider.xml 7.8 6.5'
  qm_wait_lines '$log' '^CPlayer::~CPlayer\(player0\)' 1 30 || qm_fail_later 'the spiders did not kill the hero'
  qm_wait_for '$save' 'set-slot-ability' 10 && cp '$save' '$s/death.save'
  xdotool mousemove --window \$win 790 300
  qm_shot_until \$win '$s/over.png' 30 golden || qm_fail_later 'no game-over window'
  qm_click \$win 240 550; xdotool mousemove --window \$win 790 300
  qm_shot_until \$win '$s/load.png' 30 covered || qm_fail_later 'no load screen'
  xdotool mousemove --window \$win 450 87 click --repeat 2 --delay 60 1
  qm_wait_lines '$log' '^CPlayer::CPlayer\(player0\)' 2 30 || qm_fail_later 'the autosave was not loaded'
  stand 1 || qm_fail_later 'loaded from the game-over window, the hero died before any order'
  window F1 controls || qm_fail_later 'F1 did not open and shut the controls list'
  stand 1 || qm_fail_later 'the controls list opened and shut, the hero died before any order'" \
  qm_run_windowed "$log" "e2e: ready"
expect_status 0
[ -s "$s/death.save" ] || fail "no autosave at the death"

# A new start: the main menu's load, the same death's autosave.
rm -f "$QM_RUN/startup"
cp "$s/death.save" "$save"
mv "$log" "$s/first.log"
QM_BEFORE_CLOSE="
  win=\$(qm_focus_game)
  $stand
  $window
  qm_shot_until \$win '$s/main.png' 30 qm_menu_up
  qm_click \$win 400 240; qm_shot_until \$win '$s/menu-load.png' 30 qm_another '$s/main.png'
  xdotool mousemove --window \$win 450 87 click --repeat 2 --delay 60 1
  qm_wait_lines '$log' '^CPlayer::CPlayer\(player0\)' 1 30 || qm_fail_later 'the autosave was not loaded from the main menu'
  stand 0 || qm_fail_later 'loaded from the main menu, the hero died before any order'
  window n notepad || qm_fail_later 'N did not open and shut the notepad'
  stand 0 || qm_fail_later 'the notepad opened and shut, the hero died before any order'" \
  qm_run_windowed "$log" "$QM_READY_MARK"
expect_status 0
[ -n "${QM_KEEP_SHOTS:-}" ] && cp "$s"/*.png "$QM_KEEP_SHOTS"/
qm_finish
