#!/usr/bin/env bash
# Checks the hosted workflows (.github/workflows) against the workflow schema, offline, with action-validator; then
# shows that the check fails on a workflow with a misspelt key, with the validator's own message.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-npm-packages.sh scripts/workflow-schema
validator=scripts/workflow-schema/node_modules/.bin/action-validator
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

passed=0
failed=0
for workflow in .github/workflows/*.yml; do
  if "$validator" "$workflow" >"$work/out" 2>&1; then
    echo "valid: $workflow"
    passed=$((passed + 1))
  else
    echo "FAILED $workflow:"
    cat "$work/out"
    failed=$((failed + 1))
  fi

  # The same workflow with its first runs-on key misspelt: the validator must refuse it and name the key.
  broken=$work/$(basename "$workflow")
  sed '0,/runs-on:/s//runs-onn:/' "$workflow" >"$broken"
  if ! grep -q 'runs-onn:' "$broken"; then
    echo "FAILED $workflow: it has no runs-on key to misspell"
    failed=$((failed + 1))
  elif "$validator" "$broken" >"$work/out" 2>&1; then
    echo "FAILED $workflow: the validator accepts a misspelt runs-on key"
    failed=$((failed + 1))
  elif ! grep -qF "Additional property 'runs-onn' is not allowed" "$work/out"; then
    echo "FAILED $workflow: the validator refuses a misspelt runs-on key without naming it:"
    cat "$work/out"
    failed=$((failed + 1))
  else
    echo "refused with a misspelt key: $workflow ($(grep -m1 -o "Additional property 'runs-onn' is not allowed" "$work/out"))"
    passed=$((passed + 1))
  fi
done
echo "workflows: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
