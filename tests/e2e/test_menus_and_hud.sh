# The menus driven by real clicks: the main menu shows its buttons; New game,
# One player opens the town with the hero and its HUD; Escape pauses and the
# pause menu's exit leads back to the main menu; two players get two HUDs.
source "$(dirname "$0")/harness.sh"

qm_user_config
log="$QM_USERDIR/stderr.log"
s="$QM_SCRATCH"
lit() { awk -v v="${1:-0}" -v m="$2" 'BEGIN { exit !(v > m) }'; }
# Checks for qm_shot_until, each what the shot below it must show: a menu
# whose new-game button stands out from the backdrop; the town in play, with
# the HUD's red health ring in the top-left corner and no cutscene's dark
# caption box across the window's foot; the pause menu over most of the
# window; the main menu again; player 1's HUD at the top right, where grass
# showed green with one player.
menu() {
  lit "$(qm_mean "$1" 800x600+0+0)" 5 || return 1
  awk -v a="$(qm_mean "$1" 300x40+250+160)" -v b="$(qm_mean "$1" 150x40+20+160)" 'BEGIN { exit !(a - b > 3 || b - a > 3) }'
}
hud() {
  local red blue
  red="$(qm_channel "$1" 180x180+0+0 r)"; blue="$(qm_channel "$1" 180x180+0+0 b)"
  lit "$(qm_mean "$1" 180x180+0+0)" 3 && lit "$(awk -v r="${red:-0}" -v b="${blue:-0}" 'BEGIN { print r - b + 100 }')" 90
}
playing() { qm_lit 600x30+100+530 20 "$1" && hud "$1"; }
paused() { [ "$(qm_pixels_changed "$s/play1.png" "$1")" -gt 200000 ] 2>/dev/null && lit "$(qm_mean "$1" 800x600+0+0)" 5; }
back() {
  cmp -s <(convert "$1" -crop 800x150+0+450 +repage gray:-) <(convert "$s/main.png" -crop 800x150+0+450 +repage gray:-) ||
    awk -v a="$(qm_mean "$1" 800x600+0+0)" -v b="$(qm_mean "$s/main.png" 800x600+0+0)" 'BEGIN { d = a - b; exit !(d < 2 && d > -2) }'
}
green() { awk -v g="$(qm_channel "$1" 60x60+690+60 g)" -v r="$(qm_channel "$1" 60x60+690+60 r)" 'BEGIN { print g - r }'; }
two_huds() { playing "$1" && awk -v a="$(green "$s/play1.png")" -v b="$(green "$1")" 'BEGIN { exit !(a - b > 10) }'; }
export -f lit menu hud playing paused back green two_huds
export s
# Clicks in the 800 x 600 window: buttons are placed in percent of it. Each
# shot waits until the window shows what it must.
QM_BEFORE_CLOSE="
  win=\$(qm_focus_game)
  c() { qm_click \$win \$1 \$2; }
  shot() { qm_shot_until \$win '$s/'\$1.png 30 \"\${@:2}\"; }
  shot main menu
  c 400 180; shot newgame qm_another '$s/main.png'
  c 400 288; qm_skip_opening '$log'; shot play1 playing
  xdotool key Escape; shot pause paused
  c 400 534; shot back back
  c 400 180; shot newgame2 qm_another '$s/back.png'
  c 400 366; qm_skip_opening '$log'; shot play2 two_huds" \
  qm_run_windowed "$log" "CDrawableManager::CDrawableManager()"
expect_status 0

for shot in main newgame play1 pause back newgame2 play2; do
  [ -s "$s/$shot.png" ] || fail "no screenshot $shot"
done
# A menu fills the window with its backdrop; a button stands out from it.
lit "$(qm_mean "$s/main.png" 800x600+0+0)" 5 || fail "main menu not drawn"
btn="$(qm_mean "$s/main.png" 300x40+250+160)"
gap="$(qm_mean "$s/main.png" 150x40+20+160)"
awk -v a="${btn:-0}" -v b="${gap:-0}" 'BEGIN { exit !(a - b > 3 || b - a > 3) }' ||
  fail "no new-game button on the main menu ($btn against $gap)"
# In play the HUD's red health ring lies in the top-left corner, and the menus are gone.
red="$(qm_channel "$s/play1.png" 180x180+0+0 r)"; blue="$(qm_channel "$s/play1.png" 180x180+0+0 b)"
lit "$(qm_mean "$s/play1.png" 180x180+0+0)" 3 || fail "no HUD in the top-left corner"
lit "$(awk -v r="${red:-0}" -v b="${blue:-0}" 'BEGIN { print r - b + 100 }')" 90 || fail "HUD shows no health ($red/$blue)"
# Player 1's HUD at the top right only with two players.
# Grass shows green there; the HUD's dark medallion does not.
g1="$(green "$s/play1.png")"; g2="$(green "$s/play2.png")"
awk -v a="${g1:-0}" -v b="${g2:-0}" 'BEGIN { exit !(a - b > 10) }' ||
  fail "no second HUD with two players (green excess $g2 against $g1)"
# The pause menu and the main menu show the menu backdrop again.
lit "$(qm_mean "$s/pause.png" 800x600+0+0)" 5 || fail "pause menu not drawn"
cmp -s <(convert "$s/back.png" -crop 800x150+0+450 +repage gray:-) \
       <(convert "$s/main.png" -crop 800x150+0+450 +repage gray:-) ||
  awk -v a="$(qm_mean "$s/back.png" 800x600+0+0)" -v b="$(qm_mean "$s/main.png" 800x600+0+0)" \
    'BEGIN { d = a - b; exit !(d < 2 && d > -2) }' || fail "the pause menu's exit did not lead to the main menu"
[ -n "${QM_KEEP_SHOTS:-}" ] && cp "$s"/*.png "$QM_KEEP_SHOTS"/
qm_finish
