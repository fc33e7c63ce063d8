# Hostile files in the user directory: special files, a directory, deep
# nesting, a negative version and a language that names a path. The game
# starts, says what it refused, and quits through its start-up script.
source "$(dirname "$0")/harness.sh"

log="$QM_USERDIR/stderr.log"
history="$QM_USERDIR/last_commands.console"
config="$QM_USERDIR/config.xml"
echo quit > "$QM_RUN/startup"

deep_config() {
  { printf '<root type="config" version="2">'
    for _ in $(seq 1 60000); do printf '<a>'; done
    for _ in $(seq 1 60000); do printf '</a>'; done
    printf '</root>\n'; } > "$config"
}

# 20,000 control schemes, each with a binding: read past the limit, in time.
many_schemes() {
  sed -i '/<\/root>/d' "$config"
  awk 'BEGIN { for (i = 0; i < 20000; i++)
    printf "\t<controlsScheme player=\"0\" name=\"S%d\" flags=\"0\">\n\t\t<keyBinding name=\"MoveUp\" key=\"%d\" />\n\t</controlsScheme>\n", i, 100 + i % 100
    print "</root>" }' >> "$config"
}

# case | what is put in place | a line the log must hold
while IFS='|' read -r what setup line; do
  rm -rf "$QM_USERDIR"
  qm_user_config
  eval "$setup"
  qm_run_script
  [ "$QM_STATUS" = 0 ] || fail "[$what] exit status $QM_STATUS, expected 0"
  grep -qF -- "$line" "$log" || fail "[$what] no '$line'"
  expect_line "$log" "CSingletonCleaner::~CSingletonCleaner()"
done <<CASES
history FIFO|mkfifo "\$history"|CConsole: unable to load m_LastCommands from file \`$history'
history /dev/zero|ln -s /dev/zero "\$history"|CConsole: cannot open file $history (not a regular file)
config directory|rm "\$config" && mkdir "\$config"|ERROR while reading file $config: cannot open file $config
config FIFO|rm "\$config" && mkfifo "\$config"|ERROR while reading file $config: cannot open file $config (not a regular file)
config /dev/zero|rm "\$config" && ln -s /dev/zero "\$config"|ERROR while reading file $config: cannot open file $config (not a regular file)
deep config|deep_config|ERROR while reading file $config: elements nested deeper than 256 levels
negative version|sed -i 's/version="1"/version="-1"/' "\$config"|WARNING: CGameOptions::LoadOptions: $config has the invalid version -1, ignoring the file
language as a path|sed -i 's/lang="en"/lang="..\/..\/.."/' "\$config"|the language "../../.." holds "/" or "..", using "en" instead
bestiary FIFO|mkfifo "\$QM_USERDIR/bestiary.save"|ERROR: $QM_USERDIR/bestiary.save is not a regular file; it is not run
20,000 control schemes|many_schemes|WARNING: $config: player 0 has more than 64 control schemes; the other 19936 are skipped
CASES

# A history the player did not add to is not written again: the same file,
# byte for byte, with its bytes outside the cheat sheet and a long line.
rm -rf "$QM_USERDIR"
qm_user_config
{ printf 'echo \342\202\254uro\n'; printf 'echo %05000d\n' 7; printf 'echo za\305\274\303\263\305\202\304\207\n'; } > "$history"
cp "$history" "$QM_SCRATCH/history.before"
inode="$(stat -c %i "$history")"
qm_run_script
expect_status 0
cmp -s "$history" "$QM_SCRATCH/history.before" || fail "the history file changed"
[ "$(stat -c %i "$history")" = "$inode" ] || fail "the history file was written again"
qm_finish
