#!/usr/bin/env bash
# Makes the pictures of the chat kept in docs/: the bundled demo hunt as quarrywatch-sim's chat page shows it in
# headless Chromium, once with the built-in (Chinese) phrases and once with the English language file.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
scripts/ensure-packages.sh "${build_packages[@]}" "${browser_packages[@]}"

cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target quarrywatch-sim >/dev/null
sim=build/release/tool/quarrywatch-sim
demo=examples/scenarios/demo-hunt.json
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# picture name | options of the replay
pictures=(
  "demo-chat|"
  "demo-chat-en|--language examples/plugins/QuarrywatchLanguage.en.json"
)
mkdir -p docs
for picture in "${pictures[@]}"; do
  IFS='|' read -r name options <<<"$picture"
  # shellcheck disable=SC2086 # the options are words
  "$sim" run "$demo" $options --html "$work/$name.html" >/dev/null
  python3 scripts/page_screenshot.py "$work/$name.html" "docs/$name.png"
  echo "docs/$name.png"
done
