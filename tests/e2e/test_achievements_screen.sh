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
ring() { echo "40x6+$((124 + 138 * $1))+66"; }  # the top of cell i's ring: gold when earned, grey when locked
gold() { qm_exceeds "$(qm_channel "$1" "$(ring "$2")" r)" "$(qm_channel "$1" "$(ring "$2")" b)" 20; }
band() { echo "60x10+420+$1"; }
# Checks for qm_shot_until: the earned cell's medallion shows; a hint darkens
# the row of its name against the grid's shot; the hint is another than the
# earned one's (the panel's right half differs from that shot).
earned_shown() { gold "$1" 1; }
hinted() { qm_exceeds "$(qm_mean "$s/grid.png" "$(band 120)")" "$(qm_mean "$1" "$(band 120)")" 2; }
hinted_anew() { hinted "$1" && qm_changed 380x140+400+90 "$s/earned.png" "$1"; }
export -f ring gold band earned_shown hinted hinted_anew
export s
# hover <x> <y>: the pointer into a cell and a step further, so the GUI sees it move there.
QM_BEFORE_CLOSE="
  win=\$(qm_focus_game)
  hover() { xdotool mousemove --window \$win \$1 \$2 mousemove --window \$win \$((\$1 + 2)) \$((\$2 + 2)); }
  qm_shot_until \$win '$s/grid.png' 30 earned_shown
  hover 224 130
  qm_shot_until \$win '$s/earned.png' 30 hinted
  hover 140 130
  qm_shot_until \$win '$s/locked.png' 30 hinted_anew" \
  qm_run_windowed "$log" "$QM_READY_MARK"
expect_status 0
expect_no_line "$log" "ERROR loading achievements: invalid XML type:  (\"achievements\" expected)"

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
qm_exceeds "$(qm_mean "$s/grid.png" "$(band 120)")" "$(qm_mean "$s/earned.png" "$(band 120)")" 2 || fail "no hint on the earned achievement"
qm_exceeds "$(qm_mean "$s/grid.png" "$(band 120)")" "$(qm_mean "$s/locked.png" "$(band 120)")" 2 || fail "no hint on a locked achievement"
qm_exceeds "$(qm_mean "$s/grid.png" "$(band 150)")" "$(qm_mean "$s/earned.png" "$(band 150)")" 2 ||
  fail "the earned achievement's hint has no description"
qm_exceeds "$(qm_mean "$s/grid.png" "$(band 150)")" "$(qm_mean "$s/locked.png" "$(band 150)")" 2 &&
  fail "a locked achievement's hint shows more than its name"
[ -n "${QM_KEEP_SHOTS:-}" ] && cp "$s"/*.png "$QM_KEEP_SHOTS"/
qm_finish
