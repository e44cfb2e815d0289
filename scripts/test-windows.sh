#!/usr/bin/env bash
# The Windows side, built with MSVC's binary interface (clang-cl 19 with Microsoft's STL, preset msvc-abi) and run
# under Wine: the whole test suite (Quarrywatch.dll loaded by LoadLibrary into the simulator), the DLL's exports and
# imports, hunts whose chat must match the Linux build's byte for byte, and the zips' layouts.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
scripts/ensure-packages.sh "${windows_packages[@]}"

jobs=$(nproc)
build=build/msvc-abi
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

# MinHook from the unmodified copy of its release beside the project when there is one; fetched otherwise. Microsoft's
# STL has no other source: the build needs its copy.
minhookCopy=$(realpath -m ../shared/deps/minhook-1.3.4)
minhookOption=()
[ -f "$minhookCopy/CMakeLists.txt" ] && minhookOption=("-DFETCHCONTENT_SOURCE_DIR_MINHOOK=$minhookCopy")
stlCopy=$(realpath -m ../shared/deps/msvc-stl-vs-2022-17.14/stl)
if [ ! -d "$stlCopy/inc" ]; then
  echo "FAILED: Microsoft's STL (Visual Studio 2022 17.14) is not at $stlCopy; the msvc-abi build needs it"
  exit 1
fi

echo "== msvc-abi"
cmake --preset msvc-abi "${minhookOption[@]}" >/dev/null
cmake --build --preset msvc-abi -j "$jobs"
ctest --preset msvc-abi -j "$jobs"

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
  "${wine[@]}" "$windowsSim" "$@" --code-layout compiled >"$work/windows.out" 2>"$work/windows.err" ||
    windowsStatus=$?
  # What check finds in a language file comes before the chat and names the file as each system writes a path.
  sed '0,/^Load() returned/ s|\\|/|g' "$work/windows.out" >"$work/windows.chat"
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
cpack --preset msvc-abi >/dev/null
# The players' layout, from this build: named for the tests, since the players' release zip is the hosted MSVC build's.
zip=$(ls "$build"/Quarrywatch-*-win64-wine-tests.zip)
expectedLayout="nativePC/plugins/MinHook-LICENSE.txt
nativePC/plugins/Quarrywatch.dll
nativePC/plugins/Quarrywatch.json
nativePC/plugins/QuarrywatchLanguage.en.json"
layout=$(cmake -E tar tf "$zip" | grep -v '/$' | LC_ALL=C sort)
if [ "$layout" != "$expectedLayout" ]; then
  echo "FAILED $zip holds:"; echo "$layout"
  failed=1
else
  (cd "$work" && cmake -E tar xf "$OLDPWD/$zip")
  # The zip's DLL is the plug-in the game can load: its exports, its imports by MSVC's names, MinHook inside, and
  # only the reviewed names of the Visual C++ 2015 runtime.
  python3 tests/windows/check_dll_interface.py --llvm-readobj /usr/lib/llvm-19/bin/llvm-readobj \
    --reviewed-imports tests/windows/runtime_imports.txt "$work/nativePC/plugins/Quarrywatch.dll" || failed=1
  echo "$zip: $(tr '\n' ' ' <<<"$layout")"
fi

echo "== tools zip, used as a translator would"
tools=$(realpath "$build"/Quarrywatch-tools-*-win64.zip)
expectedTools="README.txt
check-game.cmd
examples/plugins/Quarrywatch.json
examples/plugins/QuarrywatchLanguage.en.json
examples/scenarios/README.md
examples/scenarios/demo-hunt.json
preview-language.cmd
quarrywatch-sim.exe
simulator/MinHook-LICENSE.txt
simulator/Quarrywatch.dll
simulator/loader.dll"
toolsLayout=$(cmake -E tar tf "$tools" | grep -v '/$' | LC_ALL=C sort)
# Unpacked into the game's folder, no file may take the place of one of the game's or its loader's.
gameFiles=$(grep -iE '^[^/]*\.(dll|exe)$|^(nativePC|nativePC/.*)$' <<<"$toolsLayout" | grep -v '^quarrywatch-sim.exe$' || true)
if [ "$toolsLayout" != "$expectedTools" ] || [ -n "$gameFiles" ]; then
  echo "FAILED $tools holds:"; echo "$toolsLayout"
  failed=1
else
  echo "$tools, $(wc -c <"$tools") bytes: $(tr '\n' ' ' <<<"$toolsLayout")"
fi
# A folder with a space and non-ASCII letters, the working directory elsewhere.
unpacked="$work/Outils de l’équipe"
mkdir -p "$unpacked" "$work/ailleurs" "$work/Mes fichiers/plugins" "$work/Ma traduction" "$work/Virgule/plugins"
(cd "$unpacked" && cmake -E tar xf "$tools")
windowsPath() { printf 'Z:%s' "${1//\//\\}"; }
unpackedWin=$(windowsPath "$unpacked")
# The second entry's Id is a number: line 3, column 10.
printf '{"MonsterName": [\n  {"Id": "em001_00", "Name": "Alpha"},\n  {"Id": 5, "Name": "Beta"}\n]}\n' \
  >"$work/Mes fichiers/plugins/Quarrywatch.json"
cp examples/plugins/QuarrywatchLanguage.en.json "$work/Ma traduction/QuarrywatchLanguage.fr.json"
printf '{"MonsterCreated": "Nouveau monstre :",\n "MonsterDeath": "est tombé",}\n' \
  >"$work/Ma traduction/Cassé.json"
grep -v '"MonsterSleepReset"' examples/plugins/QuarrywatchLanguage.en.json >"$work/Ma traduction/Incomplet.json"
# The comma missing at the end of line 2, as authors most often leave it out.
printf '{"MonsterName": [\n  {"Name": "Alpha"\n   "Id": "em001_00"}\n]}\n' >"$work/Virgule/plugins/Quarrywatch.json"
# The Linux tool's chat and page of the demo hunt, the reference for the Windows tool's.
"$linuxSim" run "$demo" --raw --html "$work/linux.html" >"$work/linux-demo.chat"

# name | expected exit status | what the output holds, or "=FILE": exactly that file's bytes |
# the file that must appear, or "FILE=REFERENCE": with exactly the reference's bytes (empty: none) |
# the program in the unpacked folder and its arguments, split at ";"
uses=(
  "check of a faulty configuration|2|..\\Mes fichiers\\plugins\\Quarrywatch.json:3:10: error:||quarrywatch-sim.exe;check;../Mes fichiers/plugins"
  "check of the bundled samples|0|The plug-in would start.||quarrywatch-sim.exe;check;$unpackedWin\\examples\\plugins;--language;$unpackedWin\\examples\\plugins\\QuarrywatchLanguage.en.json"
  "run --html of the demo hunt|0|=$work/linux-demo.chat|$work/ailleurs/chat.html=$work/linux.html|quarrywatch-sim.exe;run;$unpackedWin\\examples\\scenarios\\demo-hunt.json;--raw;--html;chat.html"
  "preview of a language file|0|QuarrywatchLanguage.fr.html|$work/Ma traduction/QuarrywatchLanguage.fr.html|preview-language.cmd;$(windowsPath "$work/Ma traduction/QuarrywatchLanguage.fr.json")"
  "preview of a faulty language file|1|Ma traduction\\Cassé.json:2:||preview-language.cmd;$(windowsPath "$work/Ma traduction/Cassé.json")"
  "preview of a language file with a missing phrase|1|The findings above stand at the top of the page too.|$work/Ma traduction/Incomplet.html|preview-language.cmd;$(windowsPath "$work/Ma traduction/Incomplet.json")"
  "check of a missing comma|2|..\\Virgule\\plugins\\Quarrywatch.json:2:19: error: a comma is missing after this (line 3)||quarrywatch-sim.exe;check;../Virgule/plugins"
  "check of a file instead of a folder|2|to check it as a language file, add --language||quarrywatch-sim.exe;check;../Ma traduction/Cassé.json"
)
for use in "${uses[@]}"; do
  IFS='|' read -r name expectedStatus expectedOutput expectedFile command <<<"$use"
  IFS=';' read -r -a words <<<"$command"
  program="$unpackedWin\\${words[0]}"
  if [[ ${words[0]} == *.cmd ]]; then
    # Through cmd.exe, as Explorer starts a file dropped on it. cmd /c strips the quotes around a line that begins
    # with one (Explorer quotes the whole line again); a line that begins with a word keeps them.
    launch=("${wine[@]}" cmd /c if "1==1" "$program")
  else
    launch=("${wine[@]}" "$program")
  fi
  page=${expectedFile%%=*}
  reference=${expectedFile#"$page"}
  reference=${reference#=}
  [ -z "$page" ] || rm -f "$page"
  status=0
  # No browser and no waiting for a key.
  (cd "$work/ailleurs" && QUARRYWATCH_NO_BROWSER=1 "${launch[@]}" "${words[@]:1}" </dev/null) \
    >"$work/use.out" 2>"$work/use.err" || status=$?
  problem=
  if [ "$status" != "$expectedStatus" ]; then
    problem="exit status $status, expected $expectedStatus"
  elif [[ $expectedOutput == =* ]] && ! cmp -s "$work/use.out" "${expectedOutput#=}"; then
    problem="the output differs from ${expectedOutput#=}"
  elif [[ $expectedOutput != =* ]] && ! grep -qF -- "$expectedOutput" "$work/use.out" "$work/use.err"; then
    problem="the output does not hold \"$expectedOutput\""
  elif [ -n "$page" ] && [ ! -s "$page" ]; then
    problem="$page was not written"
  elif [ -n "$reference" ] && ! cmp -s "$page" "$reference"; then
    problem="$page differs from $reference"
  fi
  if [ -n "$problem" ]; then
    echo "FAILED $name: $problem"
    cat "$work/use.out" "$work/use.err"
    failed=1
  else
    echo "as a translator would: $name"
  fi
done
# The page written despite the missing phrase shows the finding.
if ! grep -qF '&quot;MonsterSleepReset&quot; is missing' "$work/Ma traduction/Incomplet.html"; then
  echo "FAILED preview of a language file with a missing phrase: the page does not show the finding"
  failed=1
fi

echo "== doctor from the tools zip, on game folders laid from the players' zip"
tests/windows/doctor_game_folders.sh msvc "$zip" "$build/bin/loader.dll" "$build/bin/qw_loader_lacking_a_name.dll" \
  /usr/lib/llvm-19/bin/llvm-objdump "$unpacked" "${wine[@]}" || failed=1
tests/windows/version_resources.sh "$build" || failed=1
exit $failed
