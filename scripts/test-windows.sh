#!/usr/bin/env bash
# The Windows side, built with MSVC's binary interface (clang-cl 19 with Microsoft's STL, preset msvc-abi) and run
# under Wine: the whole test suite (Quarrywatch.dll loaded by LoadLibrary into the simulator), hunts whose chat must
# match the Linux build's byte for byte, the zips' layouts and the DLL's exports and imports, the tools as a translator
# and a player use them. Each stage below is a script of its own under tests/windows/; a failed stage is named, the
# next ones still run, and the script then exits 1.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
scripts/ensure-packages.sh "${windows_packages[@]}"

jobs=$(nproc)
build=build/msvc-abi
export WINEPREFIX=$PWD/$build/wineprefix WINEDEBUG=-all
wine=(/usr/lib/wine/wine64)
work=$(mktemp -d)
trap 'tests/windows/wine_server.sh stop; rm -rf "$work"' EXIT
tests/windows/wine_server.sh start

echo "== msvc-abi"
cmake --preset msvc-abi >/dev/null
cmake --build --preset msvc-abi -j "$jobs"
# What the stages take beside the build: the packed zips, the Linux tool of the dev preset (already built when the
# test command ran it), LLVM's folder as the toolchain names it.
cpack --preset msvc-abi >/dev/null
cmake --preset dev >/dev/null
cmake --build --preset dev --target quarrywatch-sim -j "$jobs" >/dev/null
linuxSim=build/dev/tool/quarrywatch-sim
llvm=$(sed -n 's/^QW_LLVM_BIN:PATH=//p' "$build/CMakeCache.txt")
zip=$(ls "$build"/Quarrywatch-*-win64-wine-tests.zip)
tools=$(ls "$build"/Quarrywatch-tools-*-win64.zip)
unpackedTools="$work/Outils de l’équipe"

failed=0
# stage TITLE COMMAND...: runs one stage; its failure fails the run once the later stages have run too.
stage() {
  local title=$1
  shift
  echo "== $title"
  "$@" || { echo "FAILED: $title"; failed=1; }
}
# Starts that Wine itself failed, each started once more (tests/windows/run_under_wine.sh), are listed after the suites.
export QW_WINE_RESTARTS="$work/wine-restarts"
: >"$QW_WINE_RESTARTS"
stage "the suites under Wine" \
  ctest --preset msvc-abi -j "$jobs"
if [ -s "$QW_WINE_RESTARTS" ]; then
  echo "Wine failed to start a program $(wc -l <"$QW_WINE_RESTARTS") time(s) during the suites; each never ran and was started once more:"
  cat "$QW_WINE_RESTARTS"
fi
stage "the same hunts on Linux and under Wine" \
  tests/windows/same_hunts.sh "$linuxSim" "$build/bin/quarrywatch-sim.exe" "${wine[@]}"
stage "release zip" \
  tests/windows/players_zip.sh "$zip" "$llvm/llvm-readobj"
stage "tools zip, used as a translator would" \
  tests/windows/tools_zip.sh "$tools" "$unpackedTools" "$linuxSim" "${wine[@]}"
stage "doctor from the tools zip, on game folders laid from the players' zip" \
  tests/windows/doctor_game_folders.sh "$zip" "$build/bin/loader.dll" "$build/bin/qw_loader_lacking_a_name.dll" \
  "$llvm/llvm-objdump" "$unpackedTools" "${wine[@]}"
stage "both zips' entry order and times, and builds that carry no build time" \
  python3 tests/windows/check_zip_entries.py --llvm-readobj "$llvm/llvm-readobj" "$zip" "$tools"
stage "the builds' version resources" \
  tests/windows/version_resources.sh "$build"
exit $failed
