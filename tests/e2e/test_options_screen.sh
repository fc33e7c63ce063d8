# The options screen by clicks: the music volume turned down and Polish
# chosen are written to config.xml on save; the next start reads them back,
# speaks Polish on its menus and shows the lower music slider.
source "$(dirname "$0")/harness.sh"

qm_user_config
sed -i 's/music="0.000000"/music="1.000000"/' "$QM_USERDIR/config.xml"
log="$QM_USERDIR/stderr.log"
s="$QM_SCRATCH"
# Main menu: options at y 270. Options: the language list at y 54 (its second
# option one row lower each, at y 102), the music bar from x 408 at y 312, save
# at 271,498. Each options shot waits until the window shows the options
# screen: most of the window differs from the main menu's shot, where the
# pressed Options button alone changes a few thousand pixels.
# The language list's options take clicks once a frame has drawn them: the
# click on the second waits for them, or on a busy machine both clicks come
# in one frame and the second finds no option there.
# The saved mode may make the game open its window twice: the shots take the
# one there is.
other_screen() { [ "$(qm_pixels_changed "$1" "$2")" -gt 100000 ] 2>/dev/null; }
export -f other_screen
to_options="
  menu() { win=\$(qm_game_window) && qm_shot \$win '$s/'\$1.png && qm_lit 800x600+0+0 5 '$s/'\$1.png; }
  options() { qm_tap \$win 400 270; xdotool mousemove --window \$win 790 590
    qm_shot_until \$win '$s/'\$1.png 20 other_screen '$s/'\$2.png || qm_fail_later 'the options screen did not show'; }
  qm_until 20 menu main\$N
  xdotool windowfocus --sync \$win
  options options\$N main\$N"
QM_BEFORE_CLOSE="N=1; $to_options
  qm_tap \$win 420 312
  qm_grab \$win 160x24+410+92 '$s/list'
  qm_tap \$win 488 54
  qm_until 10 qm_grab_changed \$win 160x24+410+92 '$s/list' '$s/list.now' ||
    qm_fail_later 'the language list did not open'
  qm_tap \$win 488 102
  qm_tap \$win 271 498
  qm_wait_for '$QM_USERDIR/config.xml' '<locale lang=\"pl\" />' 20" \
  qm_run_windowed "$log" "$QM_READY_MARK"
expect_status 0
config="$QM_USERDIR/config.xml"
grep -q '<locale lang="pl" />' "$config" || fail "the language was not written"
music="$(sed -nE 's/.*music="([0-9.]+)".*/\1/p' "$config")"
awk -v m="${music:-1}" 'BEGIN { exit !(m < 0.2) }' || fail "the music volume was not turned down ($music)"

QM_BEFORE_CLOSE="N=2; $to_options" \
  qm_run_windowed "$log" "$QM_READY_MARK"
expect_status 0
same() { cmp -s <(convert "$1" -crop "$3" +repage gray:-) <(convert "$2" -crop "$3" +repage gray:-); }
# The captions of the main menu are Polish now.
same "$s/main1.png" "$s/main2.png" 300x50+250+155 && fail "the main menu does not speak the new language"
# above <a> <b> <margin>: a exceeds b by the margin.
above() { awk -v a="${1:-0}" -v b="${2:-0}" -v m="$3" 'BEGIN { exit !(a - b > m) }'; }
# The music slider's handle moved from the bar's right end to its left end;
# the sound slider's stayed where it was.
left=60x30+404+297 right=60x30+514+297 sound=170x30+404+243
above "$(qm_mean "$s/options2.png" $left)" "$(qm_mean "$s/options1.png" $left)" 2 || fail "no handle at the music bar's left end"
above "$(qm_mean "$s/options1.png" $right)" "$(qm_mean "$s/options2.png" $right)" 2 || fail "the music handle is still at the right end"
above 1 "$(awk -v a="$(qm_mean "$s/options1.png" $sound)" -v b="$(qm_mean "$s/options2.png" $sound)" \
  'BEGIN { d = a - b; print d < 0 ? -d : d }')" 0 || fail "the sound slider changed"
grep -q 'music="0.0' "$config" || fail "the second start changed the music volume"
[ -n "${QM_KEEP_SHOTS:-}" ] && cp "$s"/*.png "$QM_KEEP_SHOTS"/
qm_finish
