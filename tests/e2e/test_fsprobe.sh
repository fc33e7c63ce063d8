# The fullscreen probe opens and closes a fullscreen window and exits 0, with
# or without arguments.
source "$(dirname "$0")/harness.sh"

qm_display
for args in "" "--any argument"; do
  (cd "$QM_RUN" && qm_logged "$QM_SCRATCH/fsprobe.out" timeout "$(qm_seconds 60)" ./bin/fsprobe $args)
  status=$?
  [ "$status" = 0 ] || fail "fsprobe $args exited $status: $(tail -3 "$QM_SCRATCH/fsprobe.out")"
done
qm_finish
