# The fullscreen probe opens and closes a fullscreen window and exits 0, with
# or without arguments.
source "$(dirname "$0")/harness.sh"

qm_display
for args in "" "--any argument"; do
  (cd "$QM_RUN" && timeout 60 ./bin/fsprobe $args >/dev/null 2>&1)
  status=$?
  [ "$status" = 0 ] || fail "fsprobe $args exited $status"
done
qm_finish
