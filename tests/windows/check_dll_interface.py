#!/usr/bin/env python3
"""Checks the players' Quarrywatch.dll as Windows' loader sees it, from `dumpbin /exports /imports` or
`llvm-readobj --coff-imports --coff-exports`.

The game's loader is an MSVC build: the DLL must export Load and import the loader's four symbols by their MSVC
decorated names, carry MinHook inside it, and need nothing beside it but Windows' own DLLs, the Visual C++ runtime
and the game's loader.dll. Of the runtime it may import only what every Visual C++ 2015-2022 runtime has:
msvcp140.dll, vcruntime140.dll and the universal C runtime. With a reviewed list, every name it imports from
msvcp140.dll and vcruntime140.dll must be on the list.

Usage: check_dll_interface.py [--dumpbin PATH | --llvm-readobj PATH] [--reviewed-imports FILE] DLL
       check_dll_interface.py [--reviewed-imports FILE] --listing FILE   (a recorded listing of either tool)
Exit status 0 when every check passes, 1 when one fails, 2 when the listing tool cannot be run.
"""

import argparse
import re
import subprocess
import sys
from dataclasses import dataclass, field

LOAD_EXPORT = "?Load@@YA_NXZ"
LOADER_DLL = "loader.dll"
LOADER_IMPORTS = frozenset({
    "?GameVersion@loader@@3QEBDEB",
    "?MinLogLevel@loader@@3W4LogLevel@1@A",
    "??0LOG@loader@@QEAA@W4LogLevel@1@@Z",
    "??1LOG@loader@@QEAA@XZ",
})

# Windows' own DLLs the plug-in or MinHook may call, and the API sets through which the universal C runtime comes.
SYSTEM_DLLS = frozenset({"kernel32.dll", "kernelbase.dll", "ntdll.dll", "user32.dll", "advapi32.dll", "shell32.dll",
                         "ole32.dll", "oleaut32.dll", "ucrtbase.dll"})
SYSTEM_DLL_PREFIXES = ("api-ms-win-", "ext-ms-win-")
# The Visual C++ runtime's DLLs, release and debug (D): the players' DLL may import only from the ones every
# Visual C++ 2015-2022 runtime has (the game's loader uses the same runtime). The others are where newer runtimes add
# what older ones lack.
VISUAL_CPP_RUNTIME = re.compile(r"^(vcruntime140(_1)?|msvcp140(_1|_2|_atomic_wait|_codecvt_ids)?|concrt140)d?\.dll$")
RUNTIME_2015_DLLS = frozenset({"msvcp140.dll", "vcruntime140.dll"})
NEWER_RUNTIME_DLLS = {
    "vcruntime140_1.dll": "the Visual C++ 2019 runtime or later",
    "msvcp140_1.dll": "the Visual C++ 2017 runtime or later",
    "msvcp140_2.dll": "the Visual C++ 2017 runtime or later",
    "msvcp140_atomic_wait.dll": "the Visual C++ 2019 runtime or later",
    "msvcp140_codecvt_ids.dll": "the Visual C++ 2019 runtime or later",
    "concrt140.dll": "the Concurrency Runtime, which the plug-in has no use for",
}
MINHOOK_DLL = re.compile(r"minhook", re.IGNORECASE)
# MinHook freezes the game's other threads while it patches code: the DLL that carries it lists them this way.
MINHOOK_THREAD_CALL = "CreateToolhelp32Snapshot"


@dataclass
class DllInterface:
    exports: list = field(default_factory=list)
    # Imported DLL name (as written) -> names or ordinals imported from it.
    imports: dict = field(default_factory=dict)


EXPORT_LINE = re.compile(r"^\s*\d+\s+(?:[0-9A-Fa-f]+\s+)?[0-9A-Fa-f]{8}\s+(\S+)")
EXPORT_NONAME = re.compile(r"^\s*\d+\s+(?:[0-9A-Fa-f]+\s+)?[0-9A-Fa-f]{8}\s+\[NONAME\]")
DLL_LINE = re.compile(r"^\s{4}(\S+\.(?:dll|exe|drv|sys))\s*$", re.IGNORECASE)
IMPORT_LINE = re.compile(r"^\s+[0-9A-Fa-f]+\s+(\S+)\s*$")
ORDINAL_LINE = re.compile(r"^\s+Ordinal\s+(\d+)\s*$")


def parse_dumpbin(text):
    """The export names and the imports by DLL from dumpbin /exports /imports output."""
    interface = DllInterface()
    section = None
    current_dll = None
    for line in text.splitlines():
        stripped = line.strip()
        if stripped.startswith("Section contains the following exports"):
            section, current_dll = "exports", None
        elif stripped.startswith("Section contains the following") and "imports" in stripped:
            section, current_dll = "imports", None
        elif stripped == "Summary":
            section, current_dll = None, None
        elif section == "exports":
            if EXPORT_NONAME.match(line):
                interface.exports.append("[NONAME]")
            elif match := EXPORT_LINE.match(line):
                interface.exports.append(match.group(1))
        elif section == "imports":
            if match := DLL_LINE.match(line):
                current_dll = match.group(1)
                interface.imports.setdefault(current_dll, [])
            elif current_dll is not None and (match := ORDINAL_LINE.match(line)):
                interface.imports[current_dll].append("Ordinal " + match.group(1))
            elif current_dll is not None and (match := IMPORT_LINE.match(line)):
                interface.imports[current_dll].append(match.group(1))
    return interface


READOBJ_BLOCK = re.compile(r"^(Import|Export) \{\s*$")
READOBJ_FIELD = re.compile(r"^\s+(Name|Symbol|Ordinal):\s*(.*?)\s*$")
READOBJ_SYMBOL = re.compile(r"^(\S*)\s*\((\d+)\)$")


def parse_llvm_readobj(text):
    """The export names and the imports by DLL from llvm-readobj --coff-imports --coff-exports output."""
    interface = DllInterface()
    block = None
    current_dll = None
    export_name = None
    for line in text.splitlines():
        if match := READOBJ_BLOCK.match(line):
            block, current_dll, export_name = match.group(1), None, None
        elif line.strip() == "}":
            if block == "Export":
                interface.exports.append(export_name or "[NONAME]")
            block = None
        elif block and (match := READOBJ_FIELD.match(line)):
            key, value = match.groups()
            if block == "Import" and key == "Name":
                current_dll = value
                interface.imports.setdefault(current_dll, [])
            elif block == "Import" and key == "Symbol" and current_dll is not None:
                symbol = READOBJ_SYMBOL.match(value)
                name = symbol.group(1) if symbol else value
                # An import by ordinal has no name; llvm-readobj gives the ordinal in parentheses.
                interface.imports[current_dll].append(name if name else "Ordinal " + symbol.group(2))
            elif block == "Export" and key == "Name" and value:
                export_name = value
    return interface


def parse_listing(text):
    """Either tool's listing: llvm-readobj's has Import and Export blocks, dumpbin's has sections."""
    if re.search(r"^(Import|Export) \{", text, re.MULTILINE):
        return parse_llvm_readobj(text)
    return parse_dumpbin(text)


def names_imported_from(interface, dll):
    return [name for imported, names in interface.imports.items() if imported.lower() == dll for name in names]


def exports_load_alone(interface):
    if interface.exports == [LOAD_EXPORT]:
        return None
    return "exports must be exactly " + LOAD_EXPORT + ", found: " + (" ".join(interface.exports) or "nothing")


def imports_the_loaders_four(interface):
    found = names_imported_from(interface, LOADER_DLL)
    if sorted(found) == sorted(LOADER_IMPORTS):
        return None
    missing = sorted(LOADER_IMPORTS - set(found))
    extra = sorted(set(found) - LOADER_IMPORTS)
    return ("imports from loader.dll must be exactly the loader's four symbols; missing: " +
            (" ".join(missing) or "none") + "; not the loader's: " + (" ".join(extra) or "none"))


def carries_minhook(interface):
    dlls = [dll for dll in interface.imports if MINHOOK_DLL.search(dll)]
    if dlls:
        return "MinHook must be linked in, not loaded from " + " ".join(dlls)
    if MINHOOK_THREAD_CALL not in names_imported_from(interface, "kernel32.dll"):
        return "no MinHook inside: KERNEL32.dll's " + MINHOOK_THREAD_CALL + " is not imported"
    return None


def is_allowed_dependency(dll):
    name = dll.lower()
    # The runtime's own DLLs are judged by uses_the_2015_runtime alone.
    return (name == LOADER_DLL or name in SYSTEM_DLLS or name.startswith(SYSTEM_DLL_PREFIXES) or
            VISUAL_CPP_RUNTIME.match(name) is not None)


def needs_nothing_else(interface):
    others = [dll for dll in interface.imports if not is_allowed_dependency(dll)]
    if not others:
        return None
    return "depends on DLLs beyond Windows', the Visual C++ runtime and loader.dll: " + " ".join(others)


def runtime_need(dll):
    """What a Visual C++ runtime DLL other than the three families asks of the player's machine."""
    name = dll.lower()
    if name.endswith("d.dll") and name[:-5] + ".dll" in RUNTIME_2015_DLLS | NEWER_RUNTIME_DLLS.keys():
        return "is the debug runtime, which players do not have"
    return "needs " + NEWER_RUNTIME_DLLS.get(name, "a Visual C++ runtime players may not have")


def uses_the_2015_runtime(interface):
    others = [dll for dll in interface.imports
              if VISUAL_CPP_RUNTIME.match(dll.lower()) and dll.lower() not in RUNTIME_2015_DLLS]
    if not others:
        return None
    return "; ".join(f"{dll} {runtime_need(dll)}" for dll in others)


def read_reviewed_imports(path):
    """The reviewed names, one a line; lines starting with # say what was checked."""
    with open(path, encoding="utf-8") as reviewed:
        return frozenset(line.strip() for line in reviewed if line.strip() and not line.startswith("#"))


def imports_only_reviewed_names(interface, reviewed):
    unreviewed = [f"{name} from {dll}" for dll, names in interface.imports.items()
                  if dll.lower() in RUNTIME_2015_DLLS for name in names if name not in reviewed]
    if not unreviewed:
        return None
    return ("not on the reviewed list (look up the oldest Visual C++ runtime that exports each before adding it): " +
            ", ".join(unreviewed))


# What the game's loader needs of the plug-in: each check gives None or what is wrong.
CHECKS = [
    ("exports Load alone", exports_load_alone),
    ("imports the loader's four symbols from loader.dll", imports_the_loaders_four),
    ("carries MinHook inside", carries_minhook),
    ("needs only Windows, the Visual C++ runtime and loader.dll", needs_nothing_else),
    ("imports the runtime from msvcp140.dll, vcruntime140.dll and the UCRT alone", uses_the_2015_runtime),
]
REVIEWED_CHECK = "imports from msvcp140.dll and vcruntime140.dll only reviewed names"


def check(interface, reviewed=None):
    """The failures, one line each; empty when the DLL passes. With reviewed names, those are checked too."""
    checks = list(CHECKS)
    if reviewed is not None:
        checks.append((REVIEWED_CHECK, lambda checked: imports_only_reviewed_names(checked, reviewed)))
    return [f"{name}: {problem}" for name, run in checks if (problem := run(interface)) is not None]


def main(arguments):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("dll", nargs="?", help="the DLL to check")
    tools = parser.add_mutually_exclusive_group()
    tools.add_argument("--dumpbin", help="the dumpbin program (the default, from PATH)")
    tools.add_argument("--llvm-readobj", help="the llvm-readobj program, instead of dumpbin")
    parser.add_argument("--listing", "--dumpbin-output", dest="listing",
                        help="check a recorded listing of either tool instead of a DLL")
    parser.add_argument("--reviewed-imports", help="the reviewed names the DLL may import from msvcp140.dll and "
                                                   "vcruntime140.dll, one a line")
    options = parser.parse_args(arguments)
    if options.listing:
        with open(options.listing, encoding="utf-8") as recorded:
            text, subject = recorded.read(), options.listing
    elif options.dll:
        if options.llvm_readobj:
            command = [options.llvm_readobj, "--coff-imports", "--coff-exports", options.dll]
        else:
            command = [options.dumpbin or "dumpbin", "/nologo", "/exports", "/imports", options.dll]
        try:
            text = subprocess.run(command, check=True, capture_output=True, text=True).stdout
        except (OSError, subprocess.CalledProcessError) as error:
            print(f"{options.dll}: cannot run {command[0]}: {error}", file=sys.stderr)
            return 2
        subject = options.dll
    else:
        parser.error("name a DLL or --listing")
    reviewed = read_reviewed_imports(options.reviewed_imports) if options.reviewed_imports else None
    failures = check(parse_listing(text), reviewed)
    for failure in failures:
        print(f"{subject}: FAILED {failure}")
    if not failures:
        names = [name for name, _ in CHECKS] + ([REVIEWED_CHECK] if reviewed is not None else [])
        print(f"{subject}: " + "; ".join(names))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
