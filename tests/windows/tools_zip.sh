#!/usr/bin/env bash
# The tools zip used as a translator would, under Wine: unpacked into a folder whose path holds a space and non-ASCII
# letters, its programs started from elsewhere.
#   tests/windows/tools_zip.sh TOOLS_ZIP UNPACK_DIR LINUX_SIM WINE...
# UNPACK_DIR: where the zip is unpacked, left there for the caller. LINUX_SIM: the Linux tool, whose chat and page of
# the demo hunt the Windows tool's must equal. WINE: the command that runs a Windows program (its prefix and server set
# up by the caller). A failed use is named, and the script then exits 1.
set -euo pipefail
tools=$(realpath "$1") unpacked=$(realpath -m "$2") linuxSim=$(realpath "$3")
shift 3
wine=("$@")
cd "$(dirname "$0")/../.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
windowsPath() { printf 'Z:%s' "${1//\//\\}"; }
failed=0

expectedTools="CHANGELOG.txt
LICENSE.txt
README.txt
check-game.cmd
examples/plugins/Quarrywatch.json
examples/plugins/QuarrywatchLanguage.de.json
examples/plugins/QuarrywatchLanguage.en.json
examples/plugins/QuarrywatchLanguage.es.json
examples/plugins/QuarrywatchLanguage.fr.json
examples/plugins/QuarrywatchLanguage.ja.json
examples/plugins/QuarrywatchLanguage.ko.json
examples/plugins/QuarrywatchLanguage.pt-BR.json
examples/plugins/QuarrywatchLanguage.ru.json
examples/plugins/QuarrywatchLanguage.zh-TW.json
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
  echo "FAILED $tools holds:"
  echo "$toolsLayout"
  failed=1
else
  echo "$tools, $(wc -c <"$tools") bytes: $(tr '\n' ' ' <<<"$toolsLayout")"
fi
mkdir -p "$unpacked" "$work/ailleurs" "$work/Mes fichiers/plugins" "$work/Ma traduction" "$work/Virgule/plugins"
(cd "$unpacked" && cmake -E tar xf "$tools")
for copy in LICENSE:LICENSE.txt CHANGELOG.md:CHANGELOG.txt; do
  if ! cmp -s "${copy%%:*}" "$unpacked/${copy#*:}"; then
    echo "FAILED $tools: ${copy#*:} is not the repository's ${copy%%:*}"
    failed=1
  fi
done
unpackedWin=$(windowsPath "$unpacked")
# The second entry's Id is a number: line 3, column 10.
printf '{"MonsterName": [\n  {"Id": "em001_00", "Name": "Alpha"},\n  {"Id": 5, "Name": "Beta"}\n]}\n' \
  >"$work/Mes fichiers/plugins/Quarrywatch.json"
cp examples/plugins/QuarrywatchLanguage.en.json "$work/Ma traduction/QuarrywatchLanguage.fr.json"
printf '{"MonsterCreated": "Nouveau monstre :",\n "MonsterDeath": "est tombé",}\n' >"$work/Ma traduction/Cassé.json"
grep -v '"MonsterSleepReset"' examples/plugins/QuarrywatchLanguage.en.json >"$work/Ma traduction/Incomplet.json"
# The comma missing at the end of line 2, as authors most often leave it out.
printf '{"MonsterName": [\n  {"Name": "Alpha"\n   "Id": "em001_00"}\n]}\n' >"$work/Virgule/plugins/Quarrywatch.json"
# The Linux tool's chat and page of the demo hunt, the reference for the Windows tool's.
"$linuxSim" run examples/scenarios/demo-hunt.json --raw --html "$work/linux.html" >"$work/linux-demo.chat"

# use NAME STATUS EXPECTATION... -- PROGRAM ARGUMENTS...: PROGRAM of the unpacked folder, started from another folder
# with no browser and no waiting for a key, exits with STATUS, and each EXPECTATION holds:
#   --line LINE         LINE is one of the lines it writes (cmd's CR LF line ends taken as LF)
#   --output FILE       what it writes on its standard output is exactly FILE's bytes
#   --page PAGE         it writes the file PAGE, not empty
#   --page-equals FILE  PAGE is exactly FILE's bytes
#   --page-line LINE    LINE is one of PAGE's lines
use() {
  local name=$1 expectedStatus=$2 lines=() output='' page='' pageReference='' pageLines=()
  shift 2
  while [ "$1" != -- ]; do
    case $1 in
      --line) lines+=("$2") ;;
      --output) output=$2 ;;
      --page) page=$2 ;;
      --page-equals) pageReference=$2 ;;
      --page-line) pageLines+=("$2") ;;
    esac
    shift 2
  done
  local program="$unpackedWin\\$2" launch
  shift 2
  if [[ $program == *.cmd ]]; then
    # Through cmd.exe, as Explorer starts a file dropped on it. cmd /c strips the quotes around a line that begins
    # with one (Explorer quotes the whole line again); a line that begins with a word keeps them.
    launch=("${wine[@]}" cmd /c if "1==1" "$program")
  else
    launch=("${wine[@]}" "$program")
  fi
  [ -z "$page" ] || rm -f "$page"
  local status=0 problem='' line
  (cd "$work/ailleurs" && QUARRYWATCH_NO_BROWSER=1 "${launch[@]}" "$@" </dev/null) \
    >"$work/use.out" 2>"$work/use.err" || status=$?
  cat "$work/use.out" "$work/use.err" | tr -d '\r' >"$work/use.lines"
  if [ "$status" != "$expectedStatus" ]; then
    problem="exit status $status, expected $expectedStatus"
  elif [ -n "$output" ] && ! cmp -s "$work/use.out" "$output"; then
    problem="the output differs from $output"
  elif [ -n "$page" ] && [ ! -s "$page" ]; then
    problem="$page was not written"
  elif [ -n "$pageReference" ] && ! cmp -s "$page" "$pageReference"; then
    problem="$page differs from $pageReference"
  fi
  for line in "${lines[@]}"; do
    [ -n "$problem" ] || grep -qxF -- "$line" "$work/use.lines" || problem="the output lacks the line $line"
  done
  for line in "${pageLines[@]}"; do
    [ -n "$problem" ] || grep -qxF -- "$line" "$page" || problem="$page lacks the line $line"
  done
  if [ -n "$problem" ]; then
    echo "FAILED $name: $problem"
    cat "$work/use.out" "$work/use.err"
    failed=1
  else
    echo "as a translator would: $name"
  fi
}

translation=$(windowsPath "$work/Ma traduction")
use "check of a faulty configuration" 2 \
  --line '..\Mes fichiers\plugins\Quarrywatch.json:3:10: error: the "Id" of entry 2 of "MonsterName" must be a text in quotes, not a number; the plug-in does not start' \
  -- quarrywatch-sim.exe check "../Mes fichiers/plugins"
use "check of the bundled samples" 0 \
  --line 'The plug-in would start.' \
  -- quarrywatch-sim.exe check "$unpackedWin\\examples\\plugins" \
  --language "$unpackedWin\\examples\\plugins\\QuarrywatchLanguage.en.json"
use "run --html of the demo hunt" 0 \
  --output "$work/linux-demo.chat" --page "$work/ailleurs/chat.html" --page-equals "$work/linux.html" \
  -- quarrywatch-sim.exe run "$unpackedWin\\examples\\scenarios\\demo-hunt.json" --raw --html chat.html
use "preview of a language file" 0 \
  --line "The demo hunt's chat with these phrases: \"$translation\\QuarrywatchLanguage.fr.html\"" \
  --page "$work/Ma traduction/QuarrywatchLanguage.fr.html" \
  -- preview-language.cmd "$translation\\QuarrywatchLanguage.fr.json"
use "preview of a faulty language file" 1 \
  --line "$translation\\Cassé.json:2:30: error: a comma before the closing }; remove the comma after the last item (the JSON library says: syntax error while parsing object key - unexpected '}'; expected string literal); none of its phrases is used: the plug-in still starts, with all eleven built-in phrases" \
  -- preview-language.cmd "$translation\\Cassé.json"
use "preview of a language file with a missing phrase" 1 \
  --line 'The findings above stand at the top of the page too.' \
  --page "$work/Ma traduction/Incomplet.html" \
  --page-line "<p>$translation\\Incomplet.json:12:1: warning: &quot;MonsterSleepReset&quot; is missing; it and the phrases after it keep their built-in texts</p>" \
  -- preview-language.cmd "$translation\\Incomplet.json"
use "check of a missing comma" 2 \
  --line "..\\Virgule\\plugins\\Quarrywatch.json:2:19: error: a comma is missing after this (line 3) (the JSON library says: syntax error while parsing object - unexpected string literal; expected '}'); the plug-in does not start" \
  -- quarrywatch-sim.exe check ../Virgule/plugins
use "check of a file instead of a folder" 2 \
  --line 'quarrywatch-sim: ..\Ma traduction\Cassé.json is not a folder: to check it as a language file, add --language "..\Ma traduction\Cassé.json" after a plug-in folder; or give the folder that holds it, "..\Ma traduction"' \
  -- quarrywatch-sim.exe check "../Ma traduction/Cassé.json"
exit $failed
