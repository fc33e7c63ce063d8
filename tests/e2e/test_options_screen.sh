# The options screen by clicks: the music volume turned down and Polish
# chosen are written to config.xml on save; the next start reads them back,
# speaks Polish on its menus and shows the lower music slider.
source "$(dirname "$0")/harness.sh"

qm_user_config
sed -i 's/music="0.000000"/music="1.000000"/' "$QM_USERDIR/config.xml"
log="$QM_USERDIR/stderr.log"
s="$QM_SCRATCH"
# Main menu: options at y 270. Options: the language list at y 54 (its second
# option one row lower each, at y 102), the music bar from x 408 at y 312, save at 271,498.
QM_BEFORE_CLOSE="
  win=\$(qm_game_window)
  xdotool windowfocus --sync \$win
  c() { qm_click \$win \$1 \$2; }
  sleep 1; import -window \$win '$s/main1.png'
  c 400 270; xdotool mousemove --window \$win 790 590; sleep 0.5; import -window \$win '$s/options1.png'
  c 420 312
  c 488 54; c 488 102
  c 271 498" \
  qm_run_windowed "$log" "$QM_READY_MARK"
expect_status 0
config="$QM_USERDIR/config.xml"
grep -q '<locale lang="pl" />' "$config" || fail "the language was not written"
music="$(sed -nE 's/.*music="([0-9.]+)".*/\1/p' "$config")"
awk -v m="${music:-1}" 'BEGIN { exit !(m < 0.2) }' || fail "the music volume was not turned down ($music)"

QM_BEFORE_CLOSE="
  win=\$(qm_game_window)
  xdotool windowfocus --sync \$win
  sleep 1; import -window \$win '$s/main2.png'
  qm_click \$win 400 270; xdotool mousemove --window \$win 790 590; sleep 0.5
  import -window \$win '$s/options2.png'" \
  qm_run_windowed "$log" "$QM_READY_MARK"
expect_status 0
same() { cmp -s <(convert "$1" -crop "$3" +repage gray:-) <(convert "$2" -crop "$3" +repage gray:-); }
# The captions of the main menu are Polish now.
same "$s/main1.png" "$s/main2.png" 300x50+250+155 && fail "the main menu does not speak the new language"
# The music slider shows the new volume; the sound slider is as it was.
same "$s/options1.png" "$s/options2.png" 170x30+404+297 && fail "the music slider did not come back lower"
same "$s/options1.png" "$s/options2.png" 170x30+404+243 || fail "the sound slider changed"
grep -q 'music="0.0' "$config" || fail "the second start changed the music volume"
[ -n "${QM_KEEP_SHOTS:-}" ] && cp "$s"/*.png "$QM_KEEP_SHOTS"/
qm_finish
