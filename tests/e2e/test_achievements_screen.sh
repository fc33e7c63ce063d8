# The achievements screen as a player sees it after a restart: a first run
# earns "Growing power" and quits; the next run, in Polish, opens the screen
# with "gui-show-menu achievements". The second cell (that achievement) shows
# its gold medallion, the others the grey lock; the earned one's hint holds
# its name and description, a locked one's only its name (one line lower).
source "$(dirname "$0")/harness.sh"

qm_user_config
log="$QM_USERDIR/stderr.log"
s="$QM_SCRATCH"

printf 'add-achievement $ACH_FIRST_LEVEL\nquit\n' > "$QM_RUN/startup"
qm_run_script
expect_status 0
grep -q '<completed value="1" />' "$QM_USERDIR/achievements.xml" || fail "the first run wrote no earned achievement"

# The panel starts at (80, 60) of the 800 x 600 window; cell i of a row of
# four spans x = 80 + 138i to 208 + 138i, and the first row y = 60 to 188.
sed -i 's/lang="en"/lang="pl"/' "$QM_USERDIR/config.xml"
printf 'gui-show-menu achievements\necho %s\n' "$QM_READY_MARK" > "$QM_RUN/startup"
QM_BEFORE_CLOSE="
  win=\$(qm_game_window)
  xdotool windowfocus --sync \$win
  sleep 1; import -window \$win '$s/grid.png'
  xdotool mousemove --window \$win 224 130; sleep 0.3; xdotool mousemove --window \$win 226 132; sleep 1
  import -window \$win '$s/earned.png'
  xdotool mousemove --window \$win 140 130; sleep 0.3; xdotool mousemove --window \$win 142 132; sleep 1
  import -window \$win '$s/locked.png'" \
  qm_run_windowed "$log" "$QM_READY_MARK"
expect_status 0
expect_no_line "$log" "ERROR loading achievements: invalid XML type:  (\"achievements\" expected)"

ring() { echo "40x6+$((124 + 138 * $1))+66"; }  # the top of cell i's ring: gold when earned, grey when locked
gold() { qm_exceeds "$(qm_channel "$1" "$(ring "$2")" r)" "$(qm_channel "$1" "$(ring "$2")" b)" 20; }

for shot in grid earned locked; do
  [ -s "$s/$shot.png" ] || fail "no screenshot $shot"
done
gold "$s/grid.png" 1 || fail "the earned achievement shows no medallion after the restart"
for i in 0 2 3; do
  gold "$s/grid.png" "$i" && fail "locked achievement $i shows a medallion"
done
# Seven achievements: the second row holds three cells, then the backdrop.
qm_exceeds "$(qm_mean "$s/grid.png" 40x6+262+204)" "$(qm_mean "$s/grid.png" 40x6+400+204)" 20 && fail "a seventh cell is missing"
qm_exceeds "$(qm_mean "$s/grid.png" 40x6+400+204)" "$(qm_mean "$s/grid.png" 40x6+538+204)" 20 || fail "an eighth cell appeared"
# Both hints darken the row of their name; only the earned one's reaches down to its description.
band() { echo "60x10+420+$1"; }
qm_exceeds "$(qm_mean "$s/grid.png" "$(band 120)")" "$(qm_mean "$s/earned.png" "$(band 120)")" 2 || fail "no hint on the earned achievement"
qm_exceeds "$(qm_mean "$s/grid.png" "$(band 120)")" "$(qm_mean "$s/locked.png" "$(band 120)")" 2 || fail "no hint on a locked achievement"
qm_exceeds "$(qm_mean "$s/grid.png" "$(band 150)")" "$(qm_mean "$s/earned.png" "$(band 150)")" 2 ||
  fail "the earned achievement's hint has no description"
qm_exceeds "$(qm_mean "$s/grid.png" "$(band 150)")" "$(qm_mean "$s/locked.png" "$(band 150)")" 2 &&
  fail "a locked achievement's hint shows more than its name"
[ -n "${QM_KEEP_SHOTS:-}" ] && cp "$s"/*.png "$QM_KEEP_SHOTS"/
qm_finish
