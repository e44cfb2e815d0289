#!/usr/bin/env bash
# The plug-in's dynamic symbol table defines Load alone and leaves the loader's four symbols to the host process.
set -euo pipefail
library=$1

defined=$(nm -D --defined-only "$library" | awk '{print $3}' | sort)
if [ "$defined" != "_Z4Loadv" ]; then
  echo "expected Load alone among the defined dynamic symbols, found:"; echo "$defined"; exit 1
fi

# Read once: grep -q leaving a pipe early would make nm fail under pipefail.
undefined=$(nm -D --undefined-only "$library" | awk '{print $2}')
for symbol in _ZN6loader11GameVersionE _ZN6loader11MinLogLevelE _ZN6loader3LOGC1ENS_8LogLevelE _ZN6loader3LOGD1Ev; do
  if ! grep -qx "$symbol" <<<"$undefined"; then
    echo "loader symbol $symbol is not imported"; exit 1
  fi
done
echo "exports: Load alone; imports: the loader's four symbols"
