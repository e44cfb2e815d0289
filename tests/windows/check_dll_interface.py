#!/usr/bin/env python3
"""Checks the players' Quarrywatch.dll as Windows' loader sees it, from `dumpbin /exports /imports`.

The game's loader is an MSVC build: the DLL must export Load and import the loader's four symbols by their MSVC
decorated names, carry MinHook inside it, and need nothing beside it but Windows' own DLLs, the Visual C++ runtime
and the game's loader.dll.

Usage: check_dll_interface.py [--dumpbin PATH] DLL
       check_dll_interface.py --dumpbin-output FILE   (a recorded dumpbin /exports /imports text)
Exit status 0 when every check passes, 1 when one fails, 2 when dumpbin cannot be run.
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
# The release Visual C++ runtime (the game's loader uses the same); its debug DLLs end in D and are refused.
VISUAL_CPP_RUNTIME = re.compile(r"^(vcruntime140(_1)?|msvcp140(_1|_2|_atomic_wait|_codecvt_ids)?|concrt140)\.dll$")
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
    return (name == LOADER_DLL or name in SYSTEM_DLLS or name.startswith(SYSTEM_DLL_PREFIXES) or
            VISUAL_CPP_RUNTIME.match(name) is not None)


def needs_nothing_else(interface):
    others = [dll for dll in interface.imports if not is_allowed_dependency(dll)]
    if not others:
        return None
    return "depends on DLLs beyond Windows', the Visual C++ runtime and loader.dll: " + " ".join(others)


# What the game's loader needs of the plug-in: each check gives None or what is wrong.
CHECKS = [
    ("exports Load alone", exports_load_alone),
    ("imports the loader's four symbols from loader.dll", imports_the_loaders_four),
    ("carries MinHook inside", carries_minhook),
    ("needs only Windows, the Visual C++ runtime and loader.dll", needs_nothing_else),
]


def check(interface):
    """The failures, one line each; empty when the DLL passes."""
    return [f"{name}: {problem}" for name, run in CHECKS if (problem := run(interface)) is not None]


def main(arguments):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("dll", nargs="?", help="the DLL to check")
    parser.add_argument("--dumpbin", default="dumpbin", help="the dumpbin program (default: dumpbin on PATH)")
    parser.add_argument("--dumpbin-output", help="check recorded dumpbin /exports /imports text instead of a DLL")
    options = parser.parse_args(arguments)
    if options.dumpbin_output:
        with open(options.dumpbin_output, encoding="utf-8") as recorded:
            text, subject = recorded.read(), options.dumpbin_output
    elif options.dll:
        try:
            text = subprocess.run([options.dumpbin, "/nologo", "/exports", "/imports", options.dll], check=True,
                                  capture_output=True, text=True).stdout
        except (OSError, subprocess.CalledProcessError) as error:
            print(f"{options.dll}: cannot run dumpbin: {error}", file=sys.stderr)
            return 2
        subject = options.dll
    else:
        parser.error("name a DLL or --dumpbin-output")
    failures = check(parse_dumpbin(text))
    for failure in failures:
        print(f"{subject}: FAILED {failure}")
    if not failures:
        print(f"{subject}: " + "; ".join(name for name, _ in CHECKS))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
