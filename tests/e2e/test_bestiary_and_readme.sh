# The bestiary and the readme as a player sees them. A first game kills a
# spider, a slime and a skeleton, and a script adds the elder, who is no
# monster; after a restart the bestiary shows the three monsters in the order
# of their file names, leaves the elder out with a message, and shows a
# monster's card under the pointer. The readme's text scrolls with the wheel.
source "$(dirname "$0")/harness.sh"

qm_user_config
log="$QM_USERDIR/stderr.log"
s="$QM_SCRATCH"

cat > "$QM_RUN/startup" <<'SCRIPT'
new-player 0
spawn-physical data/physicals/monsters/spider.xml 3 3
spawn-physical data/physicals/monsters/slime.xml 5 3
spawn-physical data/physicals/monsters/skeleton.xml 7 3
kill-all monster
bestiary-add data/physicals/npcs/elder.xml
quit
SCRIPT
qm_run_script
expect_status 0
expect_order "$QM_USERDIR/bestiary.save" \
  'bestiary-add "data/physicals/monsters/skeleton.xml"' \
  'bestiary-add "data/physicals/monsters/slime.xml"' \
  'bestiary-add "data/physicals/monsters/spider.xml"' \
  'bestiary-add "data/physicals/npcs/elder.xml"'

# The panel starts at (80, 60) of the 800 x 600 window; cells are 80 pixels
# wide on a pitch of 90, so cell k spans x = 80 + 90k to 160 + 90k.
printf 'gui-show-menu bestiary\necho %s\n' "$QM_READY_MARK" > "$QM_RUN/startup"
# Checks for qm_shot_until: the third cell framed against the backdrop; the
# card darkening the screen right of the slime; the readme's text in the
# panel; the text moved against the first readme shot (more pixels than the
# pointer covers).
framed() { qm_exceeds "$(qm_mean "$1" 80x4+260+60)" "$(qm_mean "$1" 80x80+350+60)" 5; }
carded() { qm_exceeds "$(qm_mean "$s/bestiary.png" 300x200+300+250)" "$(qm_mean "$1" 300x200+300+250)" 2; }
texted() { qm_exceeds "$(qm_mean "$1" 640x360+80+60)" "$(qm_mean "$s/bestiary.png" 80x80+350+400)" 3; }
scrolled() { [ "$(qm_pixels_changed "$s/readme1.png" "$1")" -gt 5000 ] 2>/dev/null; }
export -f framed carded texted scrolled
export s
# hover <x> <y>: the pointer there and a step further, so the GUI sees it move.
QM_BEFORE_CLOSE="
  win=\$(qm_focus_game)
  hover() { xdotool mousemove --window \$win \$1 \$2 mousemove --window \$win \$((\$1 + 2)) \$((\$2 + 2)); }
  qm_shot_until \$win '$s/bestiary.png' 30 framed
  hover 210 90
  qm_shot_until \$win '$s/card.png' 30 carded
  qm_command '$log' 'gui-show-menu readme-screen'
  hover 400 200
  qm_shot_until \$win '$s/readme1.png' 30 texted
  xdotool click --window \$win --repeat 6 --delay 200 5
  qm_shot_until \$win '$s/readme2.png' 30 scrolled" \
  qm_run_windowed "$log" "$QM_READY_MARK"
expect_status 0
expect_line "$log" "Bestiary: data/physicals/npcs/elder.xml is not a monster template; it is left out"

cell() { echo "40x40+$((100 + 90 * $1))+80"; }  # the middle of cell k, where the monster stands

for shot in bestiary card readme1 readme2; do
  [ -s "$s/$shot.png" ] || fail "no screenshot $shot"
done
# Three framed cells, then the backdrop where a fourth would be.
backdrop="$(qm_mean "$s/bestiary.png" 80x80+350+60)"
for k in 0 1 2; do
  frame="$(qm_mean "$s/bestiary.png" "80x4+$((80 + 90 * k))+60")"
  qm_exceeds "$frame" "$backdrop" 5 || fail "no frame on bestiary cell $k ($frame against $backdrop)"
done
qm_exceeds "$(qm_mean "$s/bestiary.png" 80x4+350+60)" "$backdrop" 5 && fail "a fourth bestiary cell: the elder was not left out"
# Sorted by file name: the pale skeleton, the green slime, the dark spider.
qm_exceeds "$(qm_channel "$s/bestiary.png" "$(cell 1)" g)" "$(qm_channel "$s/bestiary.png" "$(cell 1)" r)" 5 ||
  fail "the second cell shows no slime"
qm_exceeds "$(qm_mean "$s/bestiary.png" "$(cell 0)")" "$(qm_mean "$s/bestiary.png" "$(cell 2)")" 5 ||
  fail "the skeleton is not before the spider"
# The card darkens the screen to the right of the slime.
qm_exceeds "$(qm_mean "$s/bestiary.png" 300x200+300+250)" "$(qm_mean "$s/card.png" 300x200+300+250)" 2 ||
  fail "no card under the pointer"
# The readme fills the panel with text, and the wheel moves it.
qm_exceeds "$(qm_mean "$s/readme1.png" 640x360+80+60)" "$(qm_mean "$s/bestiary.png" 80x80+350+400)" 3 || fail "no readme text"
scrolled "$s/readme2.png" || fail "the readme did not scroll"
[ -n "${QM_KEEP_SHOTS:-}" ] && cp "$s"/*.png "$QM_KEEP_SHOTS"/
qm_finish
