#!/usr/bin/env bash
# Builds the plug-in and the simulator (release preset), then replays the bundled demo hunt through the plug-in in colour.
# Extra arguments go to the replay, e.g. --language examples/plugins/QuarrywatchLanguage.en.json or --raw.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
scripts/ensure-packages.sh "${build_packages[@]}"

cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
exec build/release/tool/quarrywatch-sim run examples/scenarios/demo-hunt.json --color always "$@"
