#!/usr/bin/env bash
# Wine for a whole run of the Windows programs, in the prefix WINEPREFIX names (the msvc-abi build's own):
#   tests/windows/wine_server.sh start   before the first program; makes the prefix when it is new
#   tests/windows/wine_server.sh stop    after the last
set -euo pipefail
: "${WINEPREFIX:?names the Wine prefix}"
server=/usr/lib/wine/wineserver
case ${1:-} in
  start)
    # One wineserver serves every Wine program of the run, from the prefix's creation on: a server that shuts down
    # after each program would race the next one's start. A server left over from an earlier run goes first.
    mkdir -p "$WINEPREFIX"
    "$server" -k 2>/dev/null || true
    "$server" -w
    "$server" -p
    # Wine's own services start with the first program and then live as long as the server. Started here (creating
    # the prefix when it is new, without Wine Mono and Gecko, which it would offer to download), their output goes
    # nowhere; started by a test, they would hold that test's output pipe open until the end of the run.
    WINEDLLOVERRIDES=mscoree,mshtml= /usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1
    ;;
  stop)
    "$server" -k 2>/dev/null || true
    ;;
  *)
    echo "usage: tests/windows/wine_server.sh start|stop" >&2
    exit 2
    ;;
esac
