# --show-console keeps the logs on the terminal and makes no user directory.
source "$(dirname "$0")/harness.sh"

qm_run_windowed "$QM_ERR" "CDrawableManager::CDrawableManager()" --show-console
expect_status 0
[ -e "$QM_USERDIR" ] && fail "user directory created with --show-console"
expect_order "$QM_ERR" \
  "CSingletonCleaner::CSingletonCleaner()" \
  "CGame::CGame()" \
  "CSingletonCleaner::~CSingletonCleaner()" \
  "CGame::Cleanup()"
qm_finish
