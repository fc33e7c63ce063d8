source "$(dirname "$0")/harness.sh"
qm_user_config
log="$QM_USERDIR/stderr.log"
QM_BEFORE_CLOSE="for i in \$(seq 1 15); do echo \"t=\$SECONDS: \$(for w in \$(xdotool search --onlyvisible '' 2>/dev/null); do echo -n \"\$w \$(xdotool getwindowgeometry \$w 2>/dev/null | grep Geometry) ; \"; done)\"; sleep 0.2; done; win=\$(qm_game_window); printf 'chosen %x\n' \$win" qm_run_windowed "$log" "$QM_READY_MARK"
qm_finish
