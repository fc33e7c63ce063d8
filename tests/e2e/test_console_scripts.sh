# Console scripts run by the real game as its start-up script: each
# scripts/<name>.console prints exactly the lines of scripts/<name>.expected
# (paths and times normalised) and quits the game by itself through the
# orderly shut-down. A script whose output depends on frame timing has a
# scripts/<name>.sequence instead: its lines appear in order among the output.
source "$(dirname "$0")/harness.sh"

scripts="$(dirname "$0")/scripts"
for script in "$scripts"/*.console; do
  name="$(basename "$script" .console)"
  rm -rf "$QM_USERDIR"
  qm_user_config
  cp "$script" "$QM_RUN/startup"
  qm_run_script
  [ "$QM_STATUS" = 0 ] || fail "[$name] exit status $QM_STATUS, expected 0"
  log="$QM_USERDIR/stderr.log"
  if [ -f "$scripts/$name.sequence" ]; then
    expect_sequence "$log" "$scripts/$name.sequence"
  else
    expect_script_output "$log" "$scripts/$name.expected"
  fi
  expect_order "$log" \
    "CCommands::CCommands()" \
    "CSingletonCleaner::~CSingletonCleaner()" \
    "CConsole::Cleanup()" \
    "CGame::Cleanup()"
done
qm_finish
