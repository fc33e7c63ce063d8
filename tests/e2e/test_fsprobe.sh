# The fullscreen probe opens and closes a fullscreen window and exits 0, with
# or without arguments. A probe that never ends (its display stopped
# answering) is stopped by the game's first start, which goes on in a window.
source "$(dirname "$0")/harness.sh"

qm_display
for args in "" "--any argument"; do
  (cd "$QM_RUN" && qm_logged "$QM_SCRATCH/fsprobe.out" timeout "$(qm_seconds 60)" ./bin/fsprobe $args)
  status=$?
  [ "$status" = 0 ] || fail "fsprobe $args exited $status: $(tail -3 "$QM_SCRATCH/fsprobe.out")"
done

log="$QM_USERDIR/stderr.log"
rm -f "$QM_RUN/bin/fsprobe"
printf '#!/bin/sh\necho $$ > "%s"\nexec sleep 600\n' "$QM_SCRATCH/probe.pid" >"$QM_RUN/bin/fsprobe"
chmod +x "$QM_RUN/bin/fsprobe"
qm_run_windowed "$log" "CDrawableManager::CDrawableManager()"
expect_status 0
[ -s "$QM_SCRATCH/probe.pid" ] || fail "the first start ran no probe"
expect_line "$log" "The fullscreen probe ./bin/fsprobe gave no answer within 10 s and was stopped; the game goes on in a window."
! kill -0 "$(cat "$QM_SCRATCH/probe.pid" 2>/dev/null)" 2>/dev/null || fail "the hanging probe is still running"
qm_finish
