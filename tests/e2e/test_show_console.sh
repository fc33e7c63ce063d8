# --show-console keeps the logs on the terminal. The user directory is still
# the game's: on a fresh home it is made for the files the game writes there
# (the first_game marker, the autosave), which would fail without it.
source "$(dirname "$0")/harness.sh"

cat > "$QM_RUN/startup" <<'SCRIPT'
start-new-game new-game
play-cutscene skip-opening.xml
SCRIPT
QM_BEFORE_CLOSE="
  qm_until 60 grep -qF 'exec post-new-game' '$QM_USERDIR/game.save' 2>/dev/null ||
    qm_fail_later 'no autosave of the new game'" \
  qm_run_windowed "$QM_ERR" "CDrawableManager::CDrawableManager()" --show-console
expect_status 0
for file in stdout.log stderr.log; do
  [ -e "$QM_USERDIR/$file" ] && fail "$file made with --show-console"
done
[ -e "$QM_USERDIR/first_game" ] || fail "no first_game marker in the user directory"
expect_no_line "$QM_ERR" "FATAL ERROR"
expect_no_line "$QM_ERR" "could not be saved"
expect_order "$QM_ERR" \
  "CSingletonCleaner::CSingletonCleaner()" \
  "CGame::CGame()" \
  "CSingletonCleaner::~CSingletonCleaner()" \
  "CGame::Cleanup()"
qm_finish
