#!/usr/bin/env bash
# Builds the benchmarks in the release configuration and runs them; arguments go to the benchmark program
# (for example --benchmark_filter=Frame).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release -DQW_BUILD_BENCHMARKS=ON >/dev/null
cmake --build --preset release --target qw_bench
exec build/release/bench/qw_bench --benchmark_repetitions=3 --benchmark_report_aggregates_only=true "$@"
