# The audio players come up on OpenAL's null output at start-up and report its
# state; the camera reads its zoom formula from the shipped data without an error.
source "$(dirname "$0")/harness.sh"

qm_user_config
printf 'quit\n' > "$QM_RUN/startup"
qm_run_script
expect_status 0

log="$QM_USERDIR/stderr.log"
expect_order "$log" \
  "CSoundPlayer::CSoundPlayer()" \
  "CMusicPlayer::CMusicPlayer()" \
  "CAudioManager::CAudioManager()" \
  "OpenAL initialize: No Error" \
  "CCamera::CCamera()"
expect_no_line "$log" "error - parsing of expresion"
expect_no_line "$log" "error - zoom expression"
expect_no_line "$log" "audio error"
qm_finish
