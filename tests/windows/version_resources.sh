#!/usr/bin/env bash
# Reads back the version resources of the Windows build's plug-in, stand-in loader and tool with binutils' strings
# (a reader that is not the project's), and compares each one's strings, whole, with what the build must say:
#   tests/windows/version_resources.sh BUILD_DIR
# BUILD_DIR: the MSVC-interface build (its CMakeCache.txt names the version, bin/ holds the files). A file whose
# strings differ is named with the difference, and the script then exits 1.
set -euo pipefail
build=$1
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
licence="Copyright (c) 2026 the Quarrywatch developers, under the MIT licence. Holds MinHook, under its BSD 2-Clause \
licence (MinHook-LICENSE.txt)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The StringFileInfo's keys and values, one a line, as key=value.
versionStrings() {
  strings -e l -n 3 "$1" | sed -n '/^StringFileInfo$/,/^VarFileInfo$/p' | sed '1,2d;$d' | paste -d= - -
}

failed=0
check() {
  local file=$1 build=$2 description=$3 name
  name=$(basename "$file")
  cat >"$work/expected" <<END
CompanyName=Quarrywatch developers
FileDescription=$description
FileVersion=$version
InternalName=$name
LegalCopyright=$licence
OriginalFilename=$name
ProductName=Quarrywatch
ProductVersion=$version
QuarrywatchBuild=$build
END
  if versionStrings "$file" >"$work/actual" && cmp -s "$work/expected" "$work/actual"; then
    echo "version resource of $name: $build $version"
  else
    echo "FAILED version resource of $name"
    diff "$work/expected" "$work/actual" || true
    failed=1
  fi
}

check "$build/bin/Quarrywatch.dll" wine-tests-plugin \
  "Quarrywatch built for tests under Wine, with stand-in runtime parts: not for the game"
check "$build/bin/loader.dll" simulator-loader \
  "The Quarrywatch simulator's stand-in plug-in loader: not for the game, which it would stop from starting"
check "$build/bin/quarrywatch-sim.exe" tool "quarrywatch-sim: replays hunts, checks plug-in folders and game folders"
exit $failed
