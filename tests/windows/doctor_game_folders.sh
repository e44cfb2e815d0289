#!/usr/bin/env bash
# quarrywatch-sim doctor from the unpacked tools zip under Wine, on game folders laid out from the players'-layout zip:
#   tests/windows/doctor_game_folders.sh PLAYERS_ZIP LOADER_DLL LACKING_LOADER_DLL OBJDUMP TOOLS_DIR WINE...
# PLAYERS_ZIP: the zip of the players' layout
# that the MSVC-interface build makes, whose DLL is the build for tests under Wine. LOADER_DLL: the simulator's
# stand-in loader, which doctor names as ours and not the game's; LACKING_LOADER_DLL: a loader of another make that
# leaves loader::MinLogLevel out. OBJDUMP (binutils' or LLVM's) lists the DLL's
# imports for the expected lines. TOOLS_DIR: the unpacked tools zip; WINE: the command that runs a Windows program
# (its prefix and server set up by the caller). Each row's output must equal its lines, whole, and its exit status must match; the first
# row runs through check-game.cmd as well. A failed row is named, and the script then exits 1.
set -euo pipefail
# A game folder's path may hold an &, which is only text in the expected lines.
shopt -u patsub_replacement 2>/dev/null || true
zip=$(realpath "$1") loader=$(realpath "$2") lacking=$(realpath "$3") objdump=$4 tools=$(realpath "$5")
shift 5
wine=("$@")
version=$(basename "$zip" | sed -n 's/^Quarrywatch-\([0-9.]*\)-win64.*\.zip$/\1/p')
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
windowsPath() { printf 'Z:%s' "${1//\//\\}"; }
joined() {
  local IFS=,
  local list="$*"
  printf '%s' "${list//,/, }"
}

dll='nativePC\plugins\Quarrywatch.dll'
mkdir -p "$work/zip" && (cd "$work/zip" && cmake -E tar xf "$zip")
# The DLL's imports other than loader.dll, and the runtime DLLs of the system folder they need.
mapfile -t imports < <("$objdump" -p "$work/zip/nativePC/plugins/Quarrywatch.dll" |
  sed -n 's/^[[:space:]]*DLL Name: //p')
others=() runtime=()
for import in "${imports[@]}"; do [ "${import,,}" = loader.dll ] || others+=("$import"); done
lowered=$(printf '%s\n' "${imports[@],,}")
grep -qx msvcp140.dll <<<"$lowered" && runtime+=(msvcp140.dll)
grep -qx vcruntime140.dll <<<"$lowered" && runtime+=(vcruntime140.dll)
grep -qE '^(ucrtbase\.dll|api-ms-win-crt-.*)$' <<<"$lowered" && runtime+=(ucrtbase.dll)

take="take Quarrywatch.dll again from the players' zip, Quarrywatch-<version>-win64.zip on the release page"
folderOk="ok: GAME holds a 64-bit Windows program, Game.exe: it looks like the game's folder
ok: the plug-in loader, loader.dll, is there"
simulatorLoader="ok: GAME holds a 64-bit Windows program, Game.exe: it looks like the game's folder
error: loader.dll is the Quarrywatch simulator's stand-in loader, not the game's plug-in loader, and would stop the game from starting: install the game's plug-in loader over it"
placed="ok: $dll is where the loader looks for it"
importLines="ok: $dll's other imports are Windows' own DLLs and the Visual C++ 2015-2022 runtime: $(joined "${others[@]}")"
[ ${#runtime[@]} -eq 0 ] || importLines+="
ok: the Visual C++ runtime that $dll needs is installed: $(joined "${runtime[@]}") in C:\\windows\\system32"
# Each sample of the zip, in name order, named in its own language.
ownName() {
  case $1 in
    de) echo Deutsch ;; en) echo English ;; es) echo Español ;; fr) echo Français ;; ja) echo 日本語 ;;
    ko) echo 한국어 ;; pt-BR) echo 'Português (Brasil)' ;; ru) echo Русский ;; zh-TW) echo 繁體中文 ;; *) echo "$1" ;;
  esac
}
samples=""
while IFS= read -r sample; do
  code=${sample#QuarrywatchLanguage.} code=${code%.json}
  samples+="${samples:+
}note: the $(ownName "$code") phrases, nativePC\\plugins\\$sample, are used only under the name QuarrywatchLanguage.json: the chat shows the built-in Chinese phrases until you rename the file"
done < <(cd "$work/zip/nativePC/plugins" && LC_ALL=C ls -1 QuarrywatchLanguage.*.json)
checkOk="ok: check finds nothing to report in the files in nativePC\\plugins"
oneError="Quarrywatch cannot run until the 1 error above is put right."
twoErrors="Quarrywatch cannot run until the 2 errors above are put right."
# The zip's DLL is the build for tests under Wine, which says so in its version resource.
loadable="$placed
ok: $dll is a 64-bit Windows DLL
error: $dll is Quarrywatch $version built for tests under Wine, with stand-in runtime parts, not for the game: $take
ok: $dll exports Load by its Microsoft Visual C++ name, ?Load@@YA_NXZ"
lacks="error: the game's loader.dll lacks loader::MinLogLevel (?MinLogLevel@loader@@3W4LogLevel@1@A), which $dll needs: install the version of the plug-in loader made for this game build, as its release page says"

game="$work/game"
gameWin=$(windowsPath "$game")
# A game folder: a 64-bit program (the tool's own will do), a loader, the players' zip unpacked into it.
layFolder() {
  rm -rf "$game" && mkdir -p "$game"
  cp "$tools/quarrywatch-sim.exe" "$game/Game.exe"
  cp "$1" "$game/loader.dll"
  (cd "$game" && cmake -E tar xf "$zip")
}
# What check says of the zip's two plug-in files, without its verdict: doctor repeats it.
checkLines="GAME\\nativePC\\plugins\\Quarrywatch.json: 6 entries taken
GAME\\nativePC\\plugins\\QuarrywatchLanguage.json: not present; all eleven phrases keep their built-in texts"

failed=0
# name | expected exit status | expected lines (GAME: the folder) | how it runs: exe or cmd
row() {
  local name=$1 status=$2 expected=$3 how=${4:-exe} actualStatus=0
  if [ "$how" = cmd ]; then
    # As Explorer starts a file a folder is dropped on.
    QUARRYWATCH_NO_BROWSER=1 "${wine[@]}" cmd /c if "1==1" "$(windowsPath "$tools")\\check-game.cmd" "$gameWin" \
      </dev/null >"$work/out" 2>"$work/err" || actualStatus=$?
  else
    "${wine[@]}" "$tools/quarrywatch-sim.exe" doctor "$gameWin" </dev/null >"$work/out" 2>"$work/err" || actualStatus=$?
  fi
  printf '%s\n' "${expected//GAME/$gameWin}" >"$work/expected"
  if [ "$actualStatus" != "$status" ] || ! cmp -s "$work/out" "$work/expected"; then
    echo "FAILED doctor ($how) on $name: exit status $actualStatus, expected $status"
    diff "$work/expected" "$work/out" || true
    cat "$work/err"
    failed=1
  else
    echo "doctor ($how) on $name: exit status $status, the $(wc -l <"$work/expected") lines expected"
  fi
}

layFolder "$loader"
simulatorLines="$simulatorLoader
$loadable
$importLines
$checkLines
$checkOk
$samples
$twoErrors"
row "the players'-layout zip beside the simulator's stand-in loader" 2 "$simulatorLines"
row "the players'-layout zip beside the simulator's stand-in loader" 2 "$simulatorLines" cmd

layFolder "$lacking"
row "a loader of another make lacking a name" 2 "$folderOk
$loadable
$lacks
$importLines
$checkLines
$checkOk
$samples
$twoErrors"

layFolder "$lacking"
whole="$work/zip/nativePC/plugins/Quarrywatch.dll"
head -c "$(($(wc -c <"$whole") / 2))" "$whole" >"$game/nativePC/plugins/Quarrywatch.dll"
row "a truncated DLL" 2 "$folderOk
$placed
error: $dll is damaged (it is cut short: its sections run past the end of the file): $take
$checkLines
$checkOk
$samples
$oneError"

layFolder "$lacking"
echo 'This is not a DLL.' >"$game/nativePC/plugins/Quarrywatch.dll"
row "a text file named Quarrywatch.dll" 2 "$folderOk
$placed
error: $dll is not a Windows DLL at all (it does not begin as a Windows program): $take
$checkLines
$checkOk
$samples
$oneError"

exit $failed
