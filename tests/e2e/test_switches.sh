# The command-line switches: their messages, exit statuses, and which later
# arguments they leave unread.
source "$(dirname "$0")/harness.sh"

mkdir -p "$QM_SCRATCH/goodmod" "$QM_SCRATCH/badmod"
touch "$QM_SCRATCH/goodmod/mod-info.xml"
summary="SUMMARY: Total 0 errors occured"

# args | expected exit status | a text expected on the terminal (the usage line has no line end) | a text that must not appear
while IFS='|' read -r args status line absent; do
  eval "set -- $args"
  qm_run_plain "$@"
  [ "$QM_STATUS" = "$status" ] || fail "[$args] exit status $QM_STATUS, expected $status"
  [ -n "$line" ] && { grep -qF -- "$line" "$QM_ERR" || fail "[$args] no text '$line'"; }
  [ -n "$absent" ] && { ! grep -qF -- "$absent" "$QM_ERR" || fail "[$args] unexpected '$absent'"; }
  [ -e "$QM_USERDIR" ] && fail "[$args] user directory created" && rm -rf "$QM_USERDIR"
done <<CASES
--quick-load-map|1|USAGE: --quick-load-map <map>|CGame::CGame()
--resource-check|0|$summary|
--resource-check -zephrin|0|$summary|running in zephrin mode
-zephrin --resource-check|0|running in zephrin mode...|
--bogus --resource-check|0|$summary|
-mod $QM_SCRATCH/goodmod --resource-check|0|loading mod $QM_SCRATCH/goodmod...|
-mod $QM_SCRATCH/badmod --resource-check|0|mod $QM_SCRATCH/badmod not found or $QM_SCRATCH/badmod/mod-info.xml is missing; loading base game data...|
--locale-check|0||CGame::CGame()
--effect-syntax|0|displaying logical effect syntax data...|CGame::CGame()
--tests-only|0||CGame::CGame()
CASES

# Switches that go on into the game: run them windowed with the logs on the terminal.
qm_run_windowed "$QM_ERR" "CDrawableManager::CDrawableManager()" --show-console -mod
expect_status 0
expect_line "$QM_ERR" "no mod name specified; loading base game data..."

# The quick-load map reaches the console as "load-map <map>" in place of "exec startup".
echo "echo startup ran" > "$QM_RUN/startup"
qm_run_windowed "$QM_ERR" "CDrawableManager::CDrawableManager()" --quick-load-map testmap --show-console
expect_status 0
expect_order "$QM_ERR" "CGame::CGame()" "CLogic::CLogic()"
expect_line "$QM_ERR" "ScheduleSetMap(data/maps/testmap, 1, )"
expect_no_line "$QM_ERR" "startup ran"
rm -f "$QM_RUN/startup"

qm_run_windowed "$QM_ERR" "CDrawableManager::CDrawableManager()" --editor --show-console
expect_status 0
expect_order "$QM_ERR" "running in editor mode..." "CGameOptions::CGameOptions(), userDir = $QM_USERDIR" "CLogic::CLogic()"
[ -e "$QM_USERDIR/stderr.log" ] && fail "stderr.log made with --show-console"
rm -rf "$QM_USERDIR"

# The switches that build the game do so once the user directory and the logs
# are there: on a fresh home what the game prints as it is made goes into the
# log, and the first start's marker is kept.
log="$QM_USERDIR/stderr.log"
while IFS='|' read -r args ready; do
  eval "set -- $args"
  rm -rf "$QM_USERDIR"
  qm_run_windowed "$log" "$ready" "$@" </dev/null
  [ "$QM_STATUS" = 0 ] || fail "[$args] exit status $QM_STATUS"
  expect_no_line "$QM_ERR" "FATAL ERROR"
  expect_no_line "$QM_ERR" "CGame::CGame()"
  [ -e "$QM_USERDIR/first_game" ] || fail "[$args] no first_game marker"
  expect_line "$log" "$ready"
  expect_line "$log" "CGame::CGame()"
  expect_line "$log" "CGameOptions::CGameOptions(), userDir = $QM_USERDIR"
done <<CASES
--editor|running in editor mode...
--quick-load-map data/maps/town.xml|ScheduleSetMap(data/maps/town.xml, 1, )
CASES
qm_finish
