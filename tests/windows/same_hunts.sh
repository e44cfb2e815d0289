#!/usr/bin/env bash
# The same hunts on Linux and under Wine: the chat of quarrywatch-sim.exe run, with the players' DLL hooking the game's
# compiled code through MinHook, must equal the Linux tool's byte for byte (Linux plays jump stubs with its own engine).
#   tests/windows/same_hunts.sh LINUX_SIM WINDOWS_SIM WINE...
# WINE: the command that runs a Windows program (its prefix and server set up by the caller). A failed hunt is named,
# and the script then exits 1.
set -euo pipefail
linuxSim=$(realpath "$1") windowsSim=$(realpath "$2")
shift 2
cd "$(dirname "$0")/../.."
wine=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

demo=examples/scenarios/demo-hunt.json
wrongBuild='  "gameVersion": "410015",'
sed 's/"gameVersion": "410014"/"gameVersion": "410015"/' "$demo" >"$work/wrong-build.json"
if ! grep -qxF -- "$wrongBuild" "$work/wrong-build.json"; then
  echo "FAILED: $work/wrong-build.json lacks the line $wrongBuild"
  exit 1
fi
# A configuration nested 150,000 levels deep, far deeper than the game's loading thread has stack for.
mkdir -p "$work/deep"
{ printf '{"MonsterName":'; head -c 150000 /dev/zero | tr '\0' '['; head -c 150000 /dev/zero | tr '\0' ']'; printf '}'; } \
  >"$work/deep/Quarrywatch.json"

tooDeep="[loader] level 3: Quarrywatch : Config file invalid: line 1, column 271: arrays and objects nested 150001 levels \
deep; the plug-in reads files nested at most 256 levels deep; the plug-in does not start"

# name | expected exit status | a line the chat must hold, whole (the plug-in's chat lines end in a space) | scenario and options
hunts=(
  "demo hunt|0|[frame 0] 73 bytes: 发现新的怪物出现: <STYL MOJI_ORANGE_DEFAULT>Cinderhorn< / STYL > |$demo"
  "demo hunt, English phrases|0|[frame 0] 68 bytes: New monster sighted: <STYL MOJI_ORANGE_DEFAULT>Cinderhorn< / STYL > |\
$demo --language examples/plugins/QuarrywatchLanguage.en.json"
  "wrong game build|3|[loader] level 3: Quarrywatch : Wrong version|$work/wrong-build.json"
  "configuration nested 150001 levels deep|3|$tooDeep|$demo --plugins $work/deep"
)
failed=0
for hunt in "${hunts[@]}"; do
  IFS='|' read -r name expectedStatus expectedLine arguments <<<"$hunt"
  # shellcheck disable=SC2086 # the options are words
  set -- run $arguments --raw
  linuxStatus=0
  windowsStatus=0
  "$linuxSim" "$@" >"$work/linux.chat" 2>"$work/linux.err" || linuxStatus=$?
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
  elif ! grep -qxF -- "$expectedLine" "$work/windows.chat"; then
    echo "FAILED $name: the chat lacks the line $expectedLine"
    failed=1
  else
    echo "same chat on Linux and Windows, $(wc -c <"$work/windows.chat") bytes: $name"
  fi
done
exit $failed
