# The fullscreen probe opens and closes a fullscreen window and exits 0, with
# or without arguments.
source "$(dirname "$0")/harness.sh"

for args in "" "--any argument"; do
  (cd "$QM_RUN" && timeout 60 xvfb-run -a -s "-screen 0 1024x768x24 -noreset" ./bin/fsprobe $args >/dev/null 2>&1)
  status=$?
  [ "$status" = 0 ] || fail "fsprobe $args exited $status"
done
qm_finish
