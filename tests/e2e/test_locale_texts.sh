# The window title and the console's welcome line come from the chosen
# locale: a run with a changed English title shows that title, and the Polish
# locale greets in Polish. The locale check passes on the shipped data.
source "$(dirname "$0")/harness.sh"

# A data folder of links to the shipped one, with its own copy of the locales.
rm "$QM_RUN/data"
mkdir "$QM_RUN/data"
for entry in "$QM_ROOT"/data/*; do ln -s "$entry" "$QM_RUN/data/"; done
rm "$QM_RUN/data/locale"
cp -r "$QM_ROOT/data/locale" "$QM_RUN/data/locale"
sed -i 's|<key>GAME_TITLE</key><value>[^<]*</value>|<key>GAME_TITLE</key><value>Quillmoor under test</value>|' \
  "$QM_RUN/data/locale/en/general.xml"

welcome_of() {
  sed -n 's|.*<key>CONSOLE_WELCOME</key><value>\([^<]*\)</value>.*|\1|p' "$QM_ROOT/data/locale/$1/general.xml"
}

qm_user_config
QM_BEFORE_CLOSE="xdotool search --name '^Quillmoor under test\$' > \"$QM_SCRATCH/titled.txt\"" \
  qm_run_windowed "$QM_USERDIR/stderr.log" "$(welcome_of en)"
expect_status 0
[ -s "$QM_SCRATCH/titled.txt" ] || fail "no window titled with the locale's GAME_TITLE"
expect_line "$QM_USERDIR/stderr.log" "$(welcome_of en)"
grep -qx "Locale: [0-9]* keys in data/locale/en/general.xml" "$QM_USERDIR/stderr.log" ||
  fail "no Locale: line for data/locale/en/general.xml"

rm -rf "$QM_USERDIR"
qm_user_config
sed -i 's/lang="en"/lang="pl"/' "$QM_USERDIR/config.xml"
qm_run_windowed "$QM_USERDIR/stderr.log" "$(welcome_of pl)"
expect_status 0
expect_line "$QM_USERDIR/stderr.log" "Witaj w konsoli Quillmoor. Wpisz help, aby zobaczyć listę poleceń."
expect_no_line "$QM_USERDIR/stderr.log" "$(welcome_of en)"

qm_run_plain --locale-check
expect_status 0
expect_line "$QM_ERR" "- missing files: 0"
expect_line "$QM_ERR" "- files with missing keys: 0"
qm_finish
