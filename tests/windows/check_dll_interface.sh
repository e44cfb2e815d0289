#!/usr/bin/env bash
# Checks a plug-in DLL as Windows' loader sees it: it exports Load by its decorated name and nothing else, imports
# the loader's four symbols from loader.dll, and needs no MinGW runtime DLL beside it.
# Usage: check_dll_interface.sh OBJDUMP DLL
set -euo pipefail
objdump=$1
dll=$2
headers=$("$objdump" -p "$dll")
failed=0

fail() {
  echo "$dll: $*"
  failed=1
}

oneLine() { tr '\n' ' ' <<<"$1"; }

# Names in the export name table ("[   0] _Z4Loadv").
exports=$(awk '/^\[Ordinal\/Name Pointer\] Table/ { inTable = 1; next }
               inTable && /^$/ { inTable = 0 }
               inTable { print $NF }' <<<"$headers" | sort)
# Names imported from one DLL ("<vma> <hint> <name>" lines after its "DLL Name:" line).
importsFrom() {
  awk -v wanted="$1" '/DLL Name:/ { inDll = ($3 == wanted); next }
                      inDll && /^$/ { inDll = 0 }
                      inDll && !/vma:/ { print $NF }' <<<"$headers" | sort
}
importedDlls=$(awk '/DLL Name:/ { print $3 }' <<<"$headers")

# Load as MinGW's g++ decorates it; the undecorated C name must not be there either.
[ "$exports" = "_Z4Loadv" ] || fail "exports more than Load, or not Load by its decorated name: $(oneLine "$exports")"

# The constructor and destructor of loader::LOG are the complete-object ones (C1, D1).
expectedLoaderImports=$(printf '%s\n' _ZN6loader11GameVersionE _ZN6loader11MinLogLevelE \
  _ZN6loader3LOGC1ENS_8LogLevelE _ZN6loader3LOGD1Ev | sort)
loaderImports=$(importsFrom loader.dll)
[ "$loaderImports" = "$expectedLoaderImports" ] ||
  fail "imports from loader.dll are not the loader's four symbols: $(oneLine "${loaderImports:-nothing}")"

runtime=$(grep -iE '^(libstdc\+\+|libgcc|libwinpthread)' <<<"$importedDlls" || true)
[ -z "$runtime" ] || fail "needs MinGW runtime DLLs: $(oneLine "$runtime")"

[ $failed -eq 0 ] && echo "$dll: exports Load alone, imports the loader's symbols from loader.dll"
exit $failed
