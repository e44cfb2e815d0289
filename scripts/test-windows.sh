#!/usr/bin/env bash
# The Windows side, cross-built with MinGW-w64 and run under Wine: the whole test suite (Quarrywatch.dll loaded by
# LoadLibrary into the simulator), the DLL's exports and imports, hunts whose chat must match the Linux build's byte
# for byte, and the release zip's layout.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
scripts/ensure-packages.sh "${windows_packages[@]}"

jobs=$(nproc)
build=build/mingw
export WINEPREFIX=$PWD/$build/wineprefix WINEDEBUG=-all
wine=(/usr/lib/wine/wine64)
work=$(mktemp -d)

# One wineserver serves every Wine program of the run, from the prefix's creation on: a server that shuts down
# after each program would race the next one's start. A server left over from an earlier run goes first.
mkdir -p "$WINEPREFIX"
/usr/lib/wine/wineserver -k 2>/dev/null || true
/usr/lib/wine/wineserver -w
/usr/lib/wine/wineserver -p
stopWine() {
  /usr/lib/wine/wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap stopWine EXIT
# Wine's own services start with the first program and then live as long as the server. Started here (creating the
# prefix when it is new, without Wine Mono and Gecko), their output goes nowhere; started by a test, they would hold
# that test's output pipe open until the end of the run.
WINEDLLOVERRIDES=mscoree,mshtml= "${wine[@]}" wineboot --init >/dev/null 2>&1

# MinHook from the unmodified copy of its release beside the project when there is one; fetched otherwise.
minhookCopy=$(realpath -m ../shared/deps/minhook-1.3.4)
minhookOption=()
[ -f "$minhookCopy/CMakeLists.txt" ] && minhookOption=("-DFETCHCONTENT_SOURCE_DIR_MINHOOK=$minhookCopy")

echo "== mingw"
cmake --preset mingw "${minhookOption[@]}" >/dev/null
cmake --build --preset mingw -j "$jobs"
ctest --preset mingw -j "$jobs"

echo "== the same hunts on Linux and under Wine"
# The Linux simulator and plug-in of the dev preset (already built when the test command ran it).
cmake --preset dev >/dev/null
cmake --build --preset dev --target quarrywatch-sim -j "$jobs" >/dev/null
linuxSim=build/dev/tool/quarrywatch-sim
windowsSim=$build/bin/quarrywatch-sim.exe
demo=examples/scenarios/demo-hunt.json
sed 's/"gameVersion": "410014"/"gameVersion": "410015"/' "$demo" >"$work/wrong-build.json"
grep -q '"410015"' "$work/wrong-build.json"
# A configuration nested as deep as one that once overflowed the stack of the game's loading thread.
mkdir -p "$work/deep"
{ printf '{"MonsterName":'; head -c 150000 /dev/zero | tr '\0' '['; head -c 150000 /dev/zero | tr '\0' ']'; printf '}'; } \
  >"$work/deep/Quarrywatch.json"

# name | expected exit status | what the chat must hold | scenario and options
hunts=(
  "demo hunt|0|发现新的怪物出现|$demo"
  "demo hunt, English phrases|0|New monster sighted:|$demo --language examples/plugins/QuarrywatchLanguage.en.json"
  "wrong game build|3|Quarrywatch : Wrong version|$work/wrong-build.json"
  "configuration nested 150001 levels deep|3|nested 150001 levels deep|$demo --plugins $work/deep"
)
failed=0
for hunt in "${hunts[@]}"; do
  IFS='|' read -r name expectedStatus expectedText arguments <<<"$hunt"
  # shellcheck disable=SC2086 # the options are words
  set -- run $arguments --raw
  linuxStatus=0
  windowsStatus=0
  "$linuxSim" "$@" >"$work/linux.chat" 2>"$work/linux.err" || linuxStatus=$?
  # The players' DLL hooks the game's compiled code with MinHook; Linux plays jump stubs with its own engine.
  "${wine[@]}" "$windowsSim" "$@" --code-layout compiled >"$work/windows.chat" 2>"$work/windows.err" ||
    windowsStatus=$?
  if [ "$linuxStatus" != "$expectedStatus" ] || [ "$windowsStatus" != "$expectedStatus" ]; then
    echo "FAILED $name: exit status $linuxStatus on Linux, $windowsStatus under Wine, expected $expectedStatus"
    cat "$work/linux.err" "$work/windows.err"
    failed=1
  elif ! cmp -s "$work/linux.chat" "$work/windows.chat"; then
    echo "FAILED $name: the chat differs between Linux and Windows"
    diff <(od -c "$work/linux.chat") <(od -c "$work/windows.chat") | head -20 || true
    failed=1
  elif ! grep -qF "$expectedText" "$work/windows.chat"; then
    echo "FAILED $name: the chat does not hold \"$expectedText\""
    failed=1
  else
    echo "same chat on Linux and Windows, $(wc -c <"$work/windows.chat") bytes: $name"
  fi
done

echo "== release zip"
cpack --preset mingw >/dev/null
zip=$(ls "$build"/Quarrywatch-*-win64.zip)
expectedLayout="nativePC/plugins/MinHook-LICENSE.txt
nativePC/plugins/Quarrywatch.dll
nativePC/plugins/Quarrywatch.json
nativePC/plugins/QuarrywatchLanguage.en.json"
layout=$(cmake -E tar tf "$zip" | grep -v '/$' | sort)
if [ "$layout" != "$expectedLayout" ]; then
  echo "FAILED $zip holds:"; echo "$layout"
  failed=1
else
  (cd "$work" && cmake -E tar xf "$OLDPWD/$zip")
  # The zip's DLL is stripped: check it is still the plug-in the game can load.
  tests/windows/check_dll_interface.sh x86_64-w64-mingw32-objdump "$work/nativePC/plugins/Quarrywatch.dll" || failed=1
  # MinHook freezes the game's other threads while it patches code: its thread calls show that the DLL carries it.
  # (Read whole first: grep -q stopping early would fail the pipe.)
  dllHeaders=$(x86_64-w64-mingw32-objdump -p "$work/nativePC/plugins/Quarrywatch.dll")
  if ! grep -qw CreateToolhelp32Snapshot <<<"$dllHeaders"; then
    echo "FAILED $zip: its Quarrywatch.dll does not carry MinHook"
    failed=1
  fi
  echo "$zip: $(tr '\n' ' ' <<<"$layout")"
fi
exit $failed
