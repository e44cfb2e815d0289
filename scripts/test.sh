#!/usr/bin/env bash
# Builds and runs every test: the hosted workflows against the workflow schema, the plain build, the same suite
# under AddressSanitizer and UBSan, a bounded libFuzzer run of each fuzzing target the fuzz preset builds, with its
# regression inputs, and the Windows DLL cross-built and run under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
scripts/ensure-packages.sh "${windows_packages[@]}"

jobs=$(nproc)
log=$(mktemp)
trap 'rm -f "$log"' EXIT
passed=0
echo "== workflows"
scripts/check-workflows.sh | tee "$log"
count=$(sed -n 's/^workflows: \([0-9]*\) passed, 0 failed$/\1/p' "$log")
passed=$((passed + ${count:-0}))
for preset in dev sanitize fuzz; do
  echo "== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs" | tee "$log"
  count=$(sed -n 's/.*tests passed, 0 tests failed out of \([0-9]*\).*/\1/p' "$log")
  passed=$((passed + ${count:-0}))
done
scripts/test-windows.sh | tee "$log"
count=$(sed -n 's/.*tests passed, 0 tests failed out of \([0-9]*\).*/\1/p' "$log")
passed=$((passed + ${count:-0}))
echo "all presets: $passed passed, 0 failed"
