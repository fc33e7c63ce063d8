# A hero killed in the shipped game: spiders bite him to death in the town,
# and three seconds later the game-over window shows. Its load button opens
# the load-game screen, whose cancel button comes back to the window; the
# autosave written at the death loads the game again, and once his player has
# taken a step the spiders kill him again. The second death's window leads
# back to the main menu through its exit button.
source "$(dirname "$0")/harness.sh"

# The keyboard scheme, for the step after the load.
qm_shipped_config 0
log="$QM_USERDIR/stderr.log"
s="$QM_SCRATCH"
cat > "$QM_RUN/startup" <<'SCRIPT'
start-new-game new-game
play-cutscene skip-opening.xml
[
delay 1
echo e2e: ready
]
SCRIPT

words=640x110+80+70 buttons=800x60+0+535
# mean <png> <region> [channel]: the mean brightness, or of one channel, 0..100.
mean() { convert "$1" -crop "$2" +repage ${3:+-channel $3 -separate} -colorspace gray -format "%[fx:100*mean]" info: 2>/dev/null; }
same() { cmp -s <(convert "$1" -crop "$3" +repage gray:-) <(convert "$2" -crop "$3" +repage gray:-); }
above() { awk -v a="${1:-0}" -v b="${2:-0}" -v m="$3" 'BEGIN { exit !(a - b > m) }'; }
# Checks for qm_shot_until, each what the shot below it must show: the
# window's golden words, where the map showed; the load-game screen over
# them; the words as on the first window; the main menu in the exit's place.
golden() { above "$(mean "$1" $words R)" "$(mean "$1" $words B)" 15; }
covered() { ! same "$s/over.png" "$1" $words; }
back() { same "$s/over.png" "$1" $words; }
menu() { qm_menu_up "$1" && ! same "$s/over.png" "$1" $buttons; }
export -f mean same above golden covered back menu
export s words buttons
# Buttons of the 800 x 600 window: load (240, 550) and exit (560, 550) on the
# game-over window; the autosave (450, 87) and cancel (400, 498) on the load
# screen. Shots are taken with the pointer off the words.
QM_BEFORE_CLOSE="
  win=\$(qm_focus_game)
  cmd() { qm_command '$log' \"\$@\"; }
  deaths() { qm_wait_lines '$log' '^CPlayer::~CPlayer\(player0\)' \$1 30; }
  c() { qm_click \$win \$1 \$2; xdotool mousemove --window \$win 790 300; }
  shot() { qm_shot_until \$win '$s/'\$1.png 30 \"\${@:2}\"; }
  shot map qm_in_town
  # At a hundred times the damage one bite is enough.
  cmd 'set-difficulty-factor 100'
  cmd 'spawn-physical data/physicals/monsters/spider.xml 9.2 6.5' 'spawn-physical data/physicals/monsters/spider.xml 7.8 6.5'
  deaths 1 || echo 'no first death' > '$s/missing'
  xdotool mousemove --window \$win 790 300
  shot over golden
  c 240 550; shot load covered
  c 400 498; shot back back
  c 240 550; shot load2 covered
  qm_double_until \$win 450 87 30 qm_has_lines '$log' '^CPlayer::CPlayer\(player0\)' 2
  xdotool mousemove --window \$win 790 300
  # A loaded hero cannot die before his player has acted: steps forward
  # (the first may come while the loading screen still holds the world).
  walked() { qm_hold w 0.2; qm_has_lines '$log' '^CPlayer::~CPlayer\(player0\)' 2; }
  qm_until 30 walked || cmd 'kill-actor player0'
  deaths 2 || echo 'no second death' >> '$s/missing'
  shot over2 back
  c 560 550; shot menu menu" \
  qm_run_windowed "$log" "e2e: ready"
expect_status 0
[ -e "$s/missing" ] && fail "$(cat "$s/missing")"
for shot in map over load back over2 menu; do
  [ -s "$s/$shot.png" ] || fail "no screenshot $shot"
done

# The window's golden words stand out at the top, where the map showed.
above "$(mean "$s/over.png" $words R)" "$(mean "$s/over.png" $words B)" 15 || fail "no game-over picture"
same "$s/map.png" "$s/over.png" $words && fail "the game-over window did not replace the map"
# The load-game screen covers the window; its cancel button brings the window back.
same "$s/load.png" "$s/over.png" $words && fail "the load button showed no load-game screen"
same "$s/back.png" "$s/over.png" $words || fail "cancel did not return to the game-over window"
# The autosave of the death loaded: a new hero (whom its spiders kill again).
[ "$(grep -c '^CPlayer::CPlayer(player0)' "$log")" -ge 2 ] || fail "the autosave made no hero"
same "$s/over2.png" "$s/over.png" $words || fail "the second death showed no game-over window"
# Exit: the main menu with its new-game button, not the game-over picture.
same "$s/menu.png" "$s/over.png" $buttons && fail "the exit button left the game-over window up"
btn="$(mean "$s/menu.png" 300x40+250+160)" gap="$(mean "$s/menu.png" 150x40+20+160)"
above "$btn" "$gap" 3 || above "$gap" "$btn" 3 || fail "no main menu after the exit button ($btn against $gap)"
[ -n "${QM_KEEP_SHOTS:-}" ] && cp "$s"/*.png "$QM_KEEP_SHOTS"/
qm_finish
