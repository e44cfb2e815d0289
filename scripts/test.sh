#!/usr/bin/env bash
# Builds and runs every test: the plain build, the same suite under AddressSanitizer and UBSan, and a bounded
# libFuzzer run of the file readers.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
scripts/ensure-packages.sh "${test_packages[@]}"

jobs=$(nproc)
for preset in dev sanitize fuzz; do
  echo "== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
