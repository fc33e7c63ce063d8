# Achievements across runs of the real game: the first run earns the first
# kill (a slime falls) and the first level through the shipped quest and the
# hero, the next run reads those marks back and adds the cheater's; a user
# file cut short keeps the shipped list, says so, and the next mark writes it
# whole again; an achievement that a (mod's) data file adds later appears in
# the user's file once a mark is written.
source "$(dirname "$0")/harness.sh"

log="$QM_USERDIR/stderr.log"
user="$QM_USERDIR/achievements.xml"

# mark <name>: the line after the achievement's name in the user file ("1" or "0").
mark() {
  awk -v name="$1" 'index($0, "<name value=\"" name "\"") { getline; getline; getline; print; exit }' "$user" |
    sed -E 's/.*value="([01])".*/\1/'
}
expect_mark() {
  local got
  got="$(mark "$1")"
  [ "$got" = "$2" ] || fail "$1 is marked '${got}' in achievements.xml, expected '$2'"
}
count() { grep -c '<achievement>' "$user" 2>/dev/null; }

qm_user_config
cat > "$QM_RUN/startup" <<'SCRIPT'
start-new-game
play-cutscene skip-opening.xml
spawn-physical data/physicals/monsters/slime.xml goo
[
delay 1
kill-actor goo
delay 1
add-xp 1000
delay 1
echo first-run-done
quit
]
SCRIPT
qm_run_script
expect_status 0
expect_line "$log" "first-run-done "
expect_no_line "$log" "ERROR while reading file data/achievements.xml"
expect_no_line "$log" "ERROR loading achievements"
[ "$(count)" = 7 ] || fail "achievements.xml lists $(count) achievements, expected 7"
expect_mark '$ACH_FIRST_KILL' 1
expect_mark '$ACH_FIRST_LEVEL' 1
expect_mark '$ACH_CHEATER' 0

# The next run starts from those marks: the cheater's joins them.
printf 'add-achievement $ACH_CHEATER\nadd-achievement $ACH_NOSUCH\nquit\n' > "$QM_RUN/startup"
qm_run_script
expect_status 0
expect_line "$log" 'Error: achievement "$ACH_NOSUCH" not found!'
expect_mark '$ACH_FIRST_KILL' 1
expect_mark '$ACH_FIRST_LEVEL' 1
expect_mark '$ACH_CHEATER' 1
qm_holds "$(ls "$QM_USERDIR")" -F 'achievements.xml.tmp' && fail "a temporary achievements file was left behind"

# Cut short, as a crash in the middle of writing once left it.
head -c 150 "$user" > "$QM_SCRATCH/cut" && cp "$QM_SCRATCH/cut" "$user"
printf 'add-achievement $ACH_ZEPHRIN\nquit\n' > "$QM_RUN/startup"
qm_run_script
expect_status 0
expect_line "$log" "WARNING: the earned achievements in $user could not be read; data/achievements.xml lists them unearned"
[ "$(count)" = 7 ] || fail "after the cut file, achievements.xml lists $(count) achievements, expected 7"
expect_mark '$ACH_ZEPHRIN' 1
expect_mark '$ACH_CHEATER' 0

# A mod's list with one more achievement: the user's marks stay, the new one appears.
mod="$QM_SCRATCH/mod"
mkdir -p "$mod/data"
echo '<root type="mod-info"/>' > "$mod/mod-info.xml"
sed 's|</root>|\t<achievement>\n\t\t<name value="$ACH_MOD" />\n\t</achievement>\n</root>|' \
  "$QM_ROOT/data/achievements.xml" > "$mod/data/achievements.xml"
printf 'add-achievement $ACH_MOD\nquit\n' > "$QM_RUN/startup"
qm_run_script -mod "$mod"
expect_status 0
[ "$(count)" = 8 ] || fail "with the mod, achievements.xml lists $(count) achievements, expected 8"
expect_mark '$ACH_ZEPHRIN' 1
expect_mark '$ACH_MOD' 1
qm_finish
