#!/usr/bin/env bash
# Installs the npm packages of a folder of ours (its package.json, pinned by its package-lock.json) into its
# node_modules, with `npm ci`; again only when the lock file has changed since.
# Usage: ensure-npm-packages.sh FOLDER
set -euo pipefail
folder=$1
installed=$folder/node_modules/.installed-package-lock.json
if cmp -s "$folder/package-lock.json" "$installed"; then
  exit 0
fi
echo "Installing the npm packages of $folder"
(cd "$folder" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
cp "$folder/package-lock.json" "$installed"
