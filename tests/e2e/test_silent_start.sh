# Without a sound device (the only driver OpenAL may use does not exist) the
# game says so once and runs silent: ten seconds at the main menu and ten in
# the town leave the log small, a close request ends the game, and the
# options keep their volumes.
source "$(dirname "$0")/harness.sh"
export ALSOFT_DRIVERS=nosuchdriver

qm_user_config
sed -i 's/sound="0.000000" music="0.000000"/sound="0.700000" music="0.400000"/' "$QM_USERDIR/config.xml"
audio_before="$(grep '<audio ' "$QM_USERDIR/config.xml")"
log="$QM_USERDIR/stderr.log"
sizes="$QM_SCRATCH/sizes"
# A stream retrying its calls wrote some 25 MB a second here.
bound=100000
QM_BEFORE_CLOSE="
  win=\$(qm_focus_game)
  sleep 10; stat -c %s '$log' >'$sizes'
  [ \$(cat '$sizes') -lt $bound ] || exit 0
  qm_command '$log' start-new-game 'play-cutscene skip-opening.xml' || qm_fail_later 'no new game started'
  qm_shot_until \$win '$QM_SCRATCH/town.png' 20 qm_in_town || qm_fail_later 'the town did not show'
  sleep 10; stat -c %s '$log' >>'$sizes'" \
  qm_run_windowed "$log" "$QM_READY_MARK"
expect_status 0

read -r at_menu in_town < <(tr '\n' ' ' <"$sizes")
[ -n "$at_menu" ] && [ "$at_menu" -lt "$bound" ] || fail "stderr.log at the menu: ${at_menu:-?} bytes"
[ -n "${in_town:-}" ] && [ "$in_town" -lt "$bound" ] || fail "stderr.log in the town: ${in_town:-?} bytes"
said=$(grep -c "no sound device could be opened" "$log")
[ "$said" = 1 ] || fail "the missing sound device was reported $said times"
[ "$(grep '<audio ' "$QM_USERDIR/config.xml")" = "$audio_before" ] || fail "volumes changed: $(grep '<audio ' "$QM_USERDIR/config.xml")"
# Only the head of a long log, should the test fail.
[ "$(stat -c %s "$log")" -lt "$bound" ] || { head -c 20000 "$log" >"$log.head"; mv "$log.head" "$log"; }
qm_finish
