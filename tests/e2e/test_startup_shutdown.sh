# A plain start with a fresh HOME: the user directory and its logs are made,
# the loop runs, and a close request shuts the singletons down in reverse order.
source "$(dirname "$0")/harness.sh"

qm_run_windowed "$QM_USERDIR/stderr.log" "CDrawableManager::CDrawableManager()"
expect_status 0

[ -d "$QM_USERDIR" ] || fail "user directory not created"
mode="$(stat -c %a "$QM_USERDIR" 2>/dev/null)"
[ "$mode" = 700 ] || fail "user directory mode $mode, expected 700"
[ -f "$QM_USERDIR/stdout.log" ] || fail "no stdout.log"

# What the start says before the logs are in place is held for them.
[ ! -s "$QM_ERR" ] || fail "the terminal shows: $(head -c 2000 "$QM_ERR")"
log="$QM_USERDIR/stderr.log"
expect_order "$log" \
  "CSingletonCleaner::CSingletonCleaner()" \
  "Detected userDir as \`$QM_USERDIR'" \
  "Creating directory \`$QM_USERDIR'..." \
  "CGame::CGame()" \
  "CConsole::CConsole()" \
  "CTimeManipulator::CTimeManipulator()" \
  "CSingletonCleaner::~CSingletonCleaner()" \
  "CConsole::Cleanup()" \
  "CGame::Cleanup()"
qm_finish
