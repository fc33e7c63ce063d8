# A start that cannot go on says its reason in one line on the terminal, and
# nothing more: a home where the user directory cannot be made, a user
# directory that cannot be written or whose name a file holds, no data/, no
# display. The lines before it are held until the logs are in place.
source "$(dirname "$0")/harness.sh"

qm_display || qm_finish
# One home per case, under a directory that another user may walk.
chmod o+x "$QM_SCRATCH"
as=()
[ "$(id -u)" = 0 ] && as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
chmod o+rx "$QM_RUN" "$QM_RUN/bin"

# case <name> <home> <line> [env...]: a start with that HOME shows just the line.
case_() {
  local name="$1" home="$2" line="$3"
  shift 3
  (cd "$QM_RUN" && env "$@" HOME="$home" timeout "$(qm_seconds 60)" "${as[@]}" ./bin/quillmoor </dev/null >"$QM_OUT" 2>"$QM_ERR")
  QM_STATUS=$?
  [ "$QM_STATUS" = 1 ] || fail "$name: exit status $QM_STATUS, expected 1"
  [ "$(cat "$QM_ERR")" = "$line" ] || fail "$name: the terminal shows: $(head -c 2000 "$QM_ERR")"
  [ ! -s "$QM_OUT" ] || fail "$name: standard output: $(head -c 500 "$QM_OUT")"
}
own() { [ "${#as[@]}" = 0 ] || chown -R 65534:65534 "$@"; }

h="$QM_SCRATCH/locked-home"
mkdir -p "$h" && own "$h" && chmod 500 "$h"
case_ "unwritable home" "$h" "Quillmoor cannot start: cannot create $h/.Quillmoor: Permission denied"

h="$QM_SCRATCH/no-home"
case_ "missing home" "$h" "Quillmoor cannot start: cannot create $h/.Quillmoor: No such file or directory"

h="$QM_SCRATCH/file-home"
mkdir -p "$h" && echo "not a directory" >"$h/.Quillmoor" && own "$h"
case_ "a file at the user directory" "$h" "Quillmoor cannot start: cannot create $h/.Quillmoor: File exists"
[ "$(cat "$h/.Quillmoor")" = "not a directory" ] || fail "the file in the way was changed"

h="$QM_SCRATCH/locked-userdir"
mkdir -p "$h/.Quillmoor" && own "$h" && chmod 500 "$h/.Quillmoor"
case_ "unwritable user directory" "$h" "Quillmoor cannot start: cannot write in $h/.Quillmoor: Permission denied"

h="$QM_SCRATCH/plain-home"
mkdir -p "$h" && own "$h"
case_ "no display" "$h" "Quillmoor cannot start: there is no display for its window (DISPLAY is not set)." -u DISPLAY
[ -s "$h/.Quillmoor/stderr.log" ] && expect_line "$h/.Quillmoor/stderr.log" \
  "Quillmoor cannot start: there is no display for its window (DISPLAY is not set)." || fail "no display: not in the log"
qm_finish
