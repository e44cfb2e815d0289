#!/usr/bin/env bash
# The plug-in's declarations of the loader's exports and of Load, compiled by Clang for the MSVC target: the object
# must import exactly the loader's four MSVC decorated names and define Load by its MSVC name.
# Usage: check_msvc_names.sh CLANG++ LLVM-NM SOURCE-DIR
set -euo pipefail
clang=$1
nm=$2
source=$3
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$clang" --target=x86_64-pc-windows-msvc -std=c++20 -fms-compatibility -nostdinc++ -isystem "$here/stream" \
  -I "$source/src" -c "$here/names_probe.cpp" -o "$work/probe.obj"
symbols=$("$nm" "$work/probe.obj")
imports=$(awk '$1 == "U" && $2 ~ /^__imp_/ { sub(/^__imp_/, "", $2); print $2 }' <<<"$symbols" | sort)
expected=$(printf '%s\n' '?GameVersion@loader@@3QEBDEB' '?MinLogLevel@loader@@3W4LogLevel@1@A' \
  '??0LOG@loader@@QEAA@W4LogLevel@1@@Z' '??1LOG@loader@@QEAA@XZ' | sort)
failed=0
if [ "$imports" != "$expected" ]; then
  echo "imports from loader.dll are not the loader's four MSVC names:"
  echo "$imports"
  failed=1
fi
if ! awk '$2 == "T" { print $3 }' <<<"$symbols" | grep -qxF '?Load@@YA_NXZ'; then
  echo "Load is not defined by its MSVC name ?Load@@YA_NXZ"
  failed=1
fi
[ $failed -eq 0 ] && echo "MSVC names: Load as ?Load@@YA_NXZ, and the loader's four: $(tr '\n' ' ' <<<"$imports")"
exit $failed
