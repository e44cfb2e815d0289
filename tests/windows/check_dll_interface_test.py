#!/usr/bin/env python3
"""The checks of check_dll_interface.py against recorded listings: a good players' DLL as dumpbin and llvm-readobj
list it, and one fault each."""

import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_dll_interface as checker  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(HERE, "fixtures", "dumpbin-players-dll.txt"), encoding="utf-8") as fixture:
    GOOD = fixture.read()
# The DLL of the MSVC-interface build here (clang-cl with Microsoft's STL), as llvm-readobj lists it.
with open(os.path.join(HERE, "fixtures", "llvm-readobj-players-dll.txt"), encoding="utf-8") as fixture:
    GOOD_READOBJ = fixture.read()
REVIEWED = checker.read_reviewed_imports(os.path.join(HERE, "runtime_imports.txt"))


def replaced(old, new):
    def edit(text):
        assert old in text, old
        return text.replace(old, new)
    return edit


def without_line(content):
    def edit(text):
        lines = text.splitlines(keepends=True)
        kept = [line for line in lines if line.strip() != content]
        assert len(kept) == len(lines) - 1, content
        return "".join(kept)
    return edit


def with_dll(name, *imported):
    """Another imported DLL, in dumpbin's layout, before the summary."""
    def edit(text):
        block = (f"    {name}\n"
                 "             180041300 Import Address Table\n"
                 "             18005A700 Import Name Table\n"
                 "                     0 time date stamp\n"
                 "                     0 Index of first forwarder reference\n\n" +
                 "".join(f"                           {i:X} {symbol}\n" for i, symbol in enumerate(imported)) + "\n")
        return text.replace("  Summary\n", block + "  Summary\n")
    return edit


def with_readobj_import(dll, *imported):
    """Another imported DLL, in llvm-readobj's layout, before the exports."""
    def edit(text):
        block = ("Import {\n" f"  Name: {dll}\n" "  ImportLookupTableRVA: 0x53800\n" "  ImportAddressTableRVA: 0x53C00\n" +
                 "".join(f"  Symbol: {symbol} (0)\n" for symbol in imported) + "}\n")
        assert "Export {" in text
        return text.replace("Export {", block + "Export {", 1)
    return edit


def with_readobj_symbol(dll, symbol):
    """One more name imported from a DLL already in llvm-readobj's listing."""
    def edit(text):
        anchor = f"  Name: {dll}\n"
        assert anchor in text, dll
        start = text.index(anchor)
        end = text.index("}\n", start)
        return text[:end] + f"  Symbol: {symbol} (0)\n" + text[end:]
    return edit


EXPORTS = "exports Load alone"
LOADER = "imports the loader's four symbols from loader.dll"
MINHOOK = "carries MinHook inside"
DEPENDENCIES = "needs only Windows, the Visual C++ runtime and loader.dll"
RUNTIME = "imports the runtime from msvcp140.dll, vcruntime140.dll and the UCRT alone"
REVIEWED_NAMES = "imports from msvcp140.dll and vcruntime140.dll only reviewed names"

# name | edit of the good DLL's dumpbin text | the checks that must fail | a text their message must hold
CASES = [
    ("good players' DLL", lambda text: text, [], ""),
    ("an extra export", replaced("          1    0 00011950 ?Load@@YA_NXZ\n",
                                 "          1    0 00011950 ?Load@@YA_NXZ\n          2    1 00011A00 QwExtraExport\n"),
     [EXPORTS], "QwExtraExport"),
    ("an export by ordinal only", replaced("          1    0 00011950 ?Load@@YA_NXZ\n",
                                           "          1    0 00011950 ?Load@@YA_NXZ\n          2      00011A00 [NONAME]\n"),
     [EXPORTS], "[NONAME]"),
    ("Load by its GNU name", replaced("?Load@@YA_NXZ", "_Z4Loadv"), [EXPORTS], "_Z4Loadv"),
    ("the destructor's import missing", without_line("1 ??1LOG@loader@@QEAA@XZ"), [LOADER],
     "missing: ??1LOG@loader@@QEAA@XZ;"),
    ("the loader's names as MinGW's g++ writes them",
     replaced("2 ?GameVersion@loader@@3QEBDEB", "2 _ZN6loader11GameVersionE"), [LOADER],
     "not the loader's: _ZN6loader11GameVersionE"),
    ("a fifth import from loader.dll", replaced("3 ?MinLogLevel@loader@@3W4LogLevel@1@A\n",
                                                "3 ?MinLogLevel@loader@@3W4LogLevel@1@A\n"
                                                "                           4 ?Other@loader@@3HA\n"),
     [LOADER], "not the loader's: ?Other@loader@@3HA"),
    ("MinHook.x64.dll beside it", with_dll("MinHook.x64.dll", "MH_Initialize", "MH_CreateHook"),
     [MINHOOK, DEPENDENCIES], "MinHook.x64.dll"),
    ("no MinHook inside", without_line("11A CreateToolhelp32Snapshot"), [MINHOOK], "no MinHook inside"),
    ("a MinGW runtime DLL", with_dll("libstdc++-6.dll", "_ZNSt8ios_base4InitC1Ev"), [DEPENDENCIES],
     "libstdc++-6.dll"),
    ("the debug Visual C++ runtime", replaced("VCRUNTIME140.dll", "VCRUNTIME140D.dll"), [RUNTIME],
     "VCRUNTIME140D.dll is the debug runtime, which players do not have"),
    ("cl.exe's FH4 frame handler", with_dll("VCRUNTIME140_1.dll", "__CxxFrameHandler4"), [RUNTIME],
     "VCRUNTIME140_1.dll needs the Visual C++ 2019 runtime or later"),
    ("a satellite of msvcp140.dll", with_dll("MSVCP140_ATOMIC_WAIT.dll", "__std_atomic_wait_direct"), [RUNTIME],
     "MSVCP140_ATOMIC_WAIT.dll needs the Visual C++ 2019 runtime or later"),
    ("the special maths satellite", with_dll("msvcp140_2.dll", "__std_smf_beta"), [RUNTIME],
     "msvcp140_2.dll needs the Visual C++ 2017 runtime or later"),
    ("the UCRT through ucrtbase.dll", with_dll("ucrtbase.dll", "malloc"), [], ""),
    ("loader.dll named in capitals", replaced("    loader.dll\n", "    LOADER.DLL\n"), [], ""),
]

# The same checks on llvm-readobj's listing, with the reviewed list of runtime imports.
READOBJ_CASES = [
    ("good DLL of the MSVC-interface build", lambda text: text, [], ""),
    ("the loader's names as MinGW's g++ writes them",
     replaced("  Symbol: ?GameVersion@loader@@3QEBDEB (0)", "  Symbol: _ZN6loader11GameVersionE (0)"), [LOADER],
     "not the loader's: _ZN6loader11GameVersionE"),
    ("Load by its GNU name", replaced("  Name: ?Load@@YA_NXZ", "  Name: _Z4Loadv"), [EXPORTS], "_Z4Loadv"),
    ("an export by ordinal only", replaced("Export {\n  Ordinal: 1\n  Name: ?Load@@YA_NXZ\n",
                                           "Export {\n  Ordinal: 2\n  RVA: 0x1040\n}\nExport {\n  Ordinal: 1\n"
                                           "  Name: ?Load@@YA_NXZ\n"),
     [EXPORTS], "[NONAME]"),
    ("vcruntime140_1.dll", with_readobj_import("vcruntime140_1.dll", "__CxxFrameHandler4"), [RUNTIME],
     "vcruntime140_1.dll needs the Visual C++ 2019 runtime or later"),
    ("a MinGW runtime DLL", with_readobj_import("libstdc++-6.dll", "_ZNSt8ios_base4InitC1Ev"), [DEPENDENCIES],
     "libstdc++-6.dll"),
    ("a name of msvcp140.dll nobody reviewed",
     with_readobj_symbol("msvcp140.dll", "?_Xinvalid_argument@std@@YAXPEBD@Z"), [REVIEWED_NAMES],
     "?_Xinvalid_argument@std@@YAXPEBD@Z from msvcp140.dll"),
    ("a name of vcruntime140.dll nobody reviewed", with_readobj_symbol("vcruntime140.dll", "__current_exception"),
     [REVIEWED_NAMES], "__current_exception from vcruntime140.dll"),
    ("a new name of the UCRT, which the list does not cover", with_readobj_symbol("ucrtbase.dll", "strtof"), [], ""),
]


class CheckTable(unittest.TestCase):
    def test_each_case_fails_exactly_its_checks(self):
        for name, edit, failing, message in CASES:
            with self.subTest(name):
                failures = checker.check(checker.parse_dumpbin(edit(GOOD)))
                self.assertEqual([failure.split(":")[0] for failure in failures], failing, failures)
                self.assertIn(message, "\n".join(failures))

    def test_each_readobj_case_fails_exactly_its_checks(self):
        for name, edit, failing, message in READOBJ_CASES:
            with self.subTest(name):
                failures = checker.check(checker.parse_listing(edit(GOOD_READOBJ)), REVIEWED)
                self.assertEqual([failure.split(":")[0] for failure in failures], failing, failures)
                self.assertIn(message, "\n".join(failures))

    def test_the_readobj_listing_is_read_whole(self):
        interface = checker.parse_listing(GOOD_READOBJ)
        self.assertEqual(interface.exports, ["?Load@@YA_NXZ"])
        self.assertEqual(sorted(interface.imports),
                         ["kernel32.dll", "loader.dll", "msvcp140.dll", "ucrtbase.dll", "vcruntime140.dll"])
        self.assertEqual(len(interface.imports["msvcp140.dll"]) + len(interface.imports["vcruntime140.dll"]),
                         len(REVIEWED))

    def test_the_good_dll_is_read_whole(self):
        interface = checker.parse_dumpbin(GOOD)
        self.assertEqual(interface.exports, ["?Load@@YA_NXZ"])
        self.assertEqual(sorted(interface.imports), sorted([
            "loader.dll", "MSVCP140.dll", "KERNEL32.dll", "VCRUNTIME140.dll",
            "api-ms-win-crt-runtime-l1-1-0.dll", "api-ms-win-crt-heap-l1-1-0.dll"]))
        self.assertIn("CreateToolhelp32Snapshot", interface.imports["KERNEL32.dll"])

    def test_the_command_exits_by_its_checks(self):
        script = os.path.join(HERE, "check_dll_interface.py")
        with tempfile.TemporaryDirectory() as folder:
            for name, text, status in [("good.txt", GOOD, 0), ("bad.txt", CASES[1][1](GOOD), 1)]:
                path = os.path.join(folder, name)
                with open(path, "w", encoding="utf-8") as recorded:
                    recorded.write(text)
                result = subprocess.run([sys.executable, script, "--dumpbin-output", path], capture_output=True,
                                        text=True)
                self.assertEqual(result.returncode, status, result.stdout + result.stderr)
                self.assertIn(path + ":", result.stdout)
            reviewed = os.path.join(HERE, "runtime_imports.txt")
            for name, text, status in [("readobj.txt", GOOD_READOBJ, 0),
                                       ("unreviewed.txt", READOBJ_CASES[-3][1](GOOD_READOBJ), 1)]:
                path = os.path.join(folder, name)
                with open(path, "w", encoding="utf-8") as recorded:
                    recorded.write(text)
                result = subprocess.run([sys.executable, script, "--reviewed-imports", reviewed, "--listing", path],
                                        capture_output=True, text=True)
                self.assertEqual(result.returncode, status, result.stdout + result.stderr)


if __name__ == "__main__":
    unittest.main()
