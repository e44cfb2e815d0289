#!/usr/bin/env bash
# Long fuzzing runs: scripts/fuzz.sh [SECONDS] [TARGET...]. Each target (all five by default: config_files, game,
# commands, pe_image, json_slips) runs in turn for SECONDS (default 600), one at a time, from its checked-in seeds and
# the corpus earlier runs left. Prints executions, coverage and findings per target; exits non-zero on a finding.
# Corpora, findings and logs stay under build/fuzz-runs/, never in the repository.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(config_files game commands pe_image json_slips)
source scripts/packages.sh
scripts/ensure-packages.sh "${test_packages[@]}"

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

# Longest input per target: a few files' worth of JSON, a game of a few hundred events, a few chat lines, a small DLL.
declare -A max_len=([config_files]=4096 [game]=512 [commands]=64 [pe_image]=4096 [json_slips]=4096)
# A smaller quarantine and shorter allocation stacks keep the long runs' memory and time down; a finding is
# replayed with the full defaults anyway.
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=64:malloc_context_size=8}

runs=build/fuzz-runs
found=0
summary=()
for target in "${targets[@]}"; do
  dir=$runs/$target
  mkdir -p "$dir/corpus" "$dir/findings"
  started=$dir/started
  touch "$started"
  dictionary=()
  [ -f "fuzz/dictionaries/$target.dict" ] && dictionary=("-dict=fuzz/dictionaries/$target.dict")
  echo "== $target for ${seconds}s"
  "build/fuzz/fuzz/qw_fuzz_$target" -max_total_time="$seconds" -max_len="${max_len[$target]}" \
    -print_final_stats=1 -artifact_prefix="$dir/findings/" "${dictionary[@]}" "$dir/corpus" "fuzz/seeds/$target" \
    >"$dir/run.log" 2>&1 || true
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/run.log" | tail -1)
  coverage=$(grep -o 'cov: [0-9]*' "$dir/run.log" | tail -1 | cut -d' ' -f2)
  findings=$(find "$dir/findings" -type f -newer "$started" | wc -l)
  sanitizer=$(grep -c -E 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$dir/run.log" || true)
  violations=$(grep -c '^invariant violated' "$dir/run.log" || true)
  corpus=$(find "$dir/corpus" -type f | wc -l)
  summary+=("$(printf '%-13s %11s executions  %6s coverage  %6s corpus  %s findings  %s sanitizer reports  %s invariant violations' \
    "$target" "${executions:-?}" "${coverage:-?}" "$corpus" "$findings" "$sanitizer" "$violations")")
  echo "${summary[-1]}"
  [ "$findings" -eq 0 ] && [ -n "$executions" ] || found=1
done

echo "== ${seconds}s per target (logs and findings under $runs)"
printf '%s\n' "${summary[@]}"
exit $found
