#!/usr/bin/env bash
# Runs one Windows test program under Wine, as the msvc-abi build's test emulator:
#   tests/windows/run_under_wine.sh PROGRAM.exe ARGUMENTS...
# Wine, on a busy machine, now and then fails to start a process: about one start in 2,000 here ends at once with
# exit status 1, nothing printed, before the program runs. GoogleTest creates the file that TEST_PREMATURE_EXIT_FILE
# names as soon as it runs the tests, and removes it when it ends; a failed run that printed nothing and left no such
# file therefore never reached the program. That run, and only that, is started once more, and the start that failed
# is written on standard error and, when QW_WINE_RESTARTS names a file, added to it, so that the stage lists it. A
# program that started is never run again, whatever its end.
set -u
started=$(mktemp -u "${TMPDIR:-/tmp}/qw-started.XXXXXX")
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$started" "$out" "$err"' EXIT
export TEST_PREMATURE_EXIT_FILE="Z:${started//\//\\}"
for attempt in 1 2; do
  rm -f "$started"
  status=0
  /usr/lib/wine/wine64 "$@" >"$out" 2>"$err" || status=$?
  if [ "$attempt" = 1 ] && [ "$status" != 0 ] && [ ! -s "$out" ] && [ ! -s "$err" ] && [ ! -e "$started" ]; then
    note="Wine did not start $* (exit status $status, nothing printed, the program never ran); started once more"
    echo "run_under_wine: $note" >&2
    [ -z "${QW_WINE_RESTARTS:-}" ] || echo "$note" >>"$QW_WINE_RESTARTS"
    continue
  fi
  break
done
cat "$out"
cat "$err" >&2
exit "$status"
