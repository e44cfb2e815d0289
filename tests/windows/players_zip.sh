#!/usr/bin/env bash
# The players' layout, from the msvc-abi build: named for the tests, since the players' release zip is the hosted MSVC
# build's.
#   tests/windows/players_zip.sh ZIP LLVM_READOBJ
# The zip must hold exactly the plug-in's files (the DLL, the sample names and phrases, the licences and the
# changelog, these two as the repository has them), and its DLL must be the plug-in the game can load: its exports,
# its imports by MSVC's names, MinHook inside, and only the reviewed names of the Visual C++ 2015 runtime
# (tests/windows/check_dll_interface.py on LLVM_READOBJ's listing). Exits 1 when either fails.
set -euo pipefail
zip=$(realpath "$1") readobj=$2
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

expectedLayout="nativePC/plugins/MinHook-LICENSE.txt
nativePC/plugins/Quarrywatch-CHANGELOG.txt
nativePC/plugins/Quarrywatch-LICENSE.txt
nativePC/plugins/Quarrywatch.dll
nativePC/plugins/Quarrywatch.json
nativePC/plugins/QuarrywatchLanguage.de.json
nativePC/plugins/QuarrywatchLanguage.en.json
nativePC/plugins/QuarrywatchLanguage.es.json
nativePC/plugins/QuarrywatchLanguage.fr.json
nativePC/plugins/QuarrywatchLanguage.ja.json
nativePC/plugins/QuarrywatchLanguage.ko.json
nativePC/plugins/QuarrywatchLanguage.pt-BR.json
nativePC/plugins/QuarrywatchLanguage.ru.json
nativePC/plugins/QuarrywatchLanguage.zh-TW.json"
layout=$(cmake -E tar tf "$zip" | grep -v '/$' | LC_ALL=C sort)
if [ "$layout" != "$expectedLayout" ]; then
  echo "FAILED $zip holds:"
  echo "$layout"
  exit 1
fi
(cd "$work" && cmake -E tar xf "$zip")
failed=0
for copy in LICENSE:Quarrywatch-LICENSE.txt CHANGELOG.md:Quarrywatch-CHANGELOG.txt; do
  if ! cmp -s "$here/../../${copy%%:*}" "$work/nativePC/plugins/${copy#*:}"; then
    echo "FAILED $zip: nativePC/plugins/${copy#*:} is not the repository's ${copy%%:*}"
    failed=1
  fi
done
python3 "$here/check_dll_interface.py" --llvm-readobj "$readobj" \
  --reviewed-imports "$here/runtime_imports.txt" "$work/nativePC/plugins/Quarrywatch.dll" || failed=1
echo "$1: $(tr '\n' ' ' <<<"$layout")"
exit $failed
