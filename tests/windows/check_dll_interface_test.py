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


EXPORTS = "exports Load alone: exports must be exactly ?Load@@YA_NXZ, found: "
LOADER = ("imports the loader's four symbols from loader.dll: imports from loader.dll must be exactly the "
          "loader's four symbols; ")
MINHOOK = "carries MinHook inside: "
DEPENDENCIES = ("needs only Windows, the Visual C++ runtime and loader.dll: depends on DLLs beyond Windows', the "
                "Visual C++ runtime and loader.dll: ")
RUNTIME = "imports the runtime from msvcp140.dll, vcruntime140.dll and the UCRT alone: "
REVIEWED_NAMES = ("imports from msvcp140.dll and vcruntime140.dll only reviewed names: not on the reviewed list "
                  "(look up the oldest Visual C++ runtime that exports each before adding it): ")
ALL_CHECKS = ("exports Load alone; imports the loader's four symbols from loader.dll; carries MinHook inside; "
              "needs only Windows, the Visual C++ runtime and loader.dll; imports the runtime from msvcp140.dll, "
              "vcruntime140.dll and the UCRT alone")
LOADERS_FOUR = "??0LOG@loader@@QEAA@W4LogLevel@1@@Z ??1LOG@loader@@QEAA@XZ ?GameVersion@loader@@3QEBDEB " \
               "?MinLogLevel@loader@@3W4LogLevel@1@A"

# name | edit of the good DLL's dumpbin text | the whole failure lines, in the checks' order
CASES = [
    ("good players' DLL", lambda text: text, []),
    ("an extra export", replaced("          1    0 00011950 ?Load@@YA_NXZ\n",
                                 "          1    0 00011950 ?Load@@YA_NXZ\n          2    1 00011A00 QwExtraExport\n"),
     [EXPORTS + "?Load@@YA_NXZ QwExtraExport"]),
    ("an export by ordinal only", replaced("          1    0 00011950 ?Load@@YA_NXZ\n",
                                           "          1    0 00011950 ?Load@@YA_NXZ\n          2      00011A00 [NONAME]\n"),
     [EXPORTS + "?Load@@YA_NXZ [NONAME]"]),
    ("Load by its GNU name", replaced("?Load@@YA_NXZ", "_Z4Loadv"), [EXPORTS + "_Z4Loadv"]),
    ("no export at all", without_line("1    0 00011950 ?Load@@YA_NXZ"), [EXPORTS + "nothing"]),
    ("the destructor's import missing", without_line("1 ??1LOG@loader@@QEAA@XZ"),
     [LOADER + "missing: ??1LOG@loader@@QEAA@XZ; not the loader's: none"]),
    ("the loader's names as MinGW's g++ writes them",
     replaced("2 ?GameVersion@loader@@3QEBDEB", "2 _ZN6loader11GameVersionE"),
     [LOADER + "missing: ?GameVersion@loader@@3QEBDEB; not the loader's: _ZN6loader11GameVersionE"]),
    ("a fifth import from loader.dll", replaced("3 ?MinLogLevel@loader@@3W4LogLevel@1@A\n",
                                                "3 ?MinLogLevel@loader@@3W4LogLevel@1@A\n"
                                                "                           4 ?Other@loader@@3HA\n"),
     [LOADER + "missing: none; not the loader's: ?Other@loader@@3HA"]),
    ("loader.dll not imported", replaced("    loader.dll\n", "    loader2.dll\n"),
     [LOADER + "missing: " + LOADERS_FOUR + "; not the loader's: none", DEPENDENCIES + "loader2.dll"]),
    ("MinHook.x64.dll beside it", with_dll("MinHook.x64.dll", "MH_Initialize", "MH_CreateHook"),
     [MINHOOK + "MinHook must be linked in, not loaded from MinHook.x64.dll", DEPENDENCIES + "MinHook.x64.dll"]),
    ("no MinHook inside", without_line("11A CreateToolhelp32Snapshot"),
     [MINHOOK + "no MinHook inside: KERNEL32.dll's CreateToolhelp32Snapshot is not imported"]),
    ("a MinGW runtime DLL", with_dll("libstdc++-6.dll", "_ZNSt8ios_base4InitC1Ev"), [DEPENDENCIES + "libstdc++-6.dll"]),
    ("the debug Visual C++ runtime", replaced("VCRUNTIME140.dll", "VCRUNTIME140D.dll"),
     [RUNTIME + "VCRUNTIME140D.dll is the debug runtime, which players do not have"]),
    ("the debug build of a newer runtime DLL", with_dll("vcruntime140_1d.dll", "__CxxFrameHandler4"),
     [RUNTIME + "vcruntime140_1d.dll is the debug runtime, which players do not have"]),
    ("cl.exe's FH4 frame handler", with_dll("VCRUNTIME140_1.dll", "__CxxFrameHandler4"),
     [RUNTIME + "VCRUNTIME140_1.dll needs the Visual C++ 2019 runtime or later"]),
    ("a satellite of msvcp140.dll", with_dll("MSVCP140_ATOMIC_WAIT.dll", "__std_atomic_wait_direct"),
     [RUNTIME + "MSVCP140_ATOMIC_WAIT.dll needs the Visual C++ 2019 runtime or later"]),
    ("the codecvt satellite", with_dll("msvcp140_codecvt_ids.dll", "?id@?$codecvt@_SDU_Mbstatet@@@std@@2V0locale@2@A"),
     [RUNTIME + "msvcp140_codecvt_ids.dll needs the Visual C++ 2019 runtime or later"]),
    ("the first satellite of msvcp140.dll", with_dll("msvcp140_1.dll", "?_Aligned_new_delete_resource_impl@pmr@std@@"),
     [RUNTIME + "msvcp140_1.dll needs the Visual C++ 2017 runtime or later"]),
    ("the special maths satellite", with_dll("msvcp140_2.dll", "__std_smf_beta"),
     [RUNTIME + "msvcp140_2.dll needs the Visual C++ 2017 runtime or later"]),
    ("the Concurrency Runtime", with_dll("concrt140.dll", "?Alloc@Concurrency@@YAPEAX_K@Z"),
     [RUNTIME + "concrt140.dll needs the Concurrency Runtime, which the plug-in has no use for"]),
    ("two newer runtime DLLs", lambda text: with_dll("msvcp140_2.dll", "__std_smf_beta")(
        with_dll("VCRUNTIME140_1.dll", "__CxxFrameHandler4")(text)),
     [RUNTIME + "VCRUNTIME140_1.dll needs the Visual C++ 2019 runtime or later; msvcp140_2.dll needs the Visual C++ "
                "2017 runtime or later"]),
    ("the UCRT through ucrtbase.dll", with_dll("ucrtbase.dll", "malloc"), []),
    ("loader.dll named in capitals", replaced("    loader.dll\n", "    LOADER.DLL\n"), []),
]

# The same checks on llvm-readobj's listing, with the reviewed list of runtime imports.
READOBJ_CASES = [
    ("good DLL of the MSVC-interface build", lambda text: text, []),
    ("the loader's names as MinGW's g++ writes them",
     replaced("  Symbol: ?GameVersion@loader@@3QEBDEB (0)", "  Symbol: _ZN6loader11GameVersionE (0)"),
     [LOADER + "missing: ?GameVersion@loader@@3QEBDEB; not the loader's: _ZN6loader11GameVersionE"]),
    ("Load by its GNU name", replaced("  Name: ?Load@@YA_NXZ", "  Name: _Z4Loadv"), [EXPORTS + "_Z4Loadv"]),
    ("an export by ordinal only", replaced("Export {\n  Ordinal: 1\n  Name: ?Load@@YA_NXZ\n",
                                           "Export {\n  Ordinal: 2\n  RVA: 0x1040\n}\nExport {\n  Ordinal: 1\n"
                                           "  Name: ?Load@@YA_NXZ\n"),
     [EXPORTS + "[NONAME] ?Load@@YA_NXZ"]),
    ("vcruntime140_1.dll", with_readobj_import("vcruntime140_1.dll", "__CxxFrameHandler4"),
     [RUNTIME + "vcruntime140_1.dll needs the Visual C++ 2019 runtime or later"]),
    ("a MinGW runtime DLL", with_readobj_import("libstdc++-6.dll", "_ZNSt8ios_base4InitC1Ev"),
     [DEPENDENCIES + "libstdc++-6.dll"]),
    ("MinHook as a DLL of its own", with_readobj_import("minhook.x64.dll", "MH_Initialize"),
     [MINHOOK + "MinHook must be linked in, not loaded from minhook.x64.dll", DEPENDENCIES + "minhook.x64.dll"]),
    ("a name of msvcp140.dll nobody reviewed",
     with_readobj_symbol("msvcp140.dll", "?_Xinvalid_argument@std@@YAXPEBD@Z"),
     [REVIEWED_NAMES + "?_Xinvalid_argument@std@@YAXPEBD@Z from msvcp140.dll"]),
    ("a name of vcruntime140.dll nobody reviewed", with_readobj_symbol("vcruntime140.dll", "__current_exception"),
     [REVIEWED_NAMES + "__current_exception from vcruntime140.dll"]),
    ("a new name of the UCRT, which the list does not cover", with_readobj_symbol("ucrtbase.dll", "strtof"), []),
]


class CheckTable(unittest.TestCase):
    def test_each_case_fails_exactly_its_checks(self):
        for name, edit, failures in CASES:
            with self.subTest(name):
                self.assertEqual(checker.check(checker.parse_dumpbin(edit(GOOD))), failures)

    def test_each_readobj_case_fails_exactly_its_checks(self):
        for name, edit, failures in READOBJ_CASES:
            with self.subTest(name):
                self.assertEqual(checker.check(checker.parse_listing(edit(GOOD_READOBJ)), REVIEWED), failures)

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

    def test_the_command_prints_each_check_or_failure_and_exits_by_them(self):
        script = os.path.join(HERE, "check_dll_interface.py")
        reviewed = os.path.join(HERE, "runtime_imports.txt")
        with tempfile.TemporaryDirectory() as folder:
            good, bad = os.path.join(folder, "good.txt"), os.path.join(folder, "bad.txt")
            readobj, unreviewed = os.path.join(folder, "readobj.txt"), os.path.join(folder, "unreviewed.txt")
            # the recorded listing | its text | the options before it | exit status | the whole output
            rows = [
                (good, GOOD, ["--dumpbin-output"], 0, f"{good}: {ALL_CHECKS}\n"),
                (bad, CASES[1][1](GOOD), ["--dumpbin-output"], 1,
                 f"{bad}: FAILED {EXPORTS}?Load@@YA_NXZ QwExtraExport\n"),
                (readobj, GOOD_READOBJ, ["--reviewed-imports", reviewed, "--listing"], 0,
                 f"{readobj}: {ALL_CHECKS}; imports from msvcp140.dll and vcruntime140.dll only reviewed names\n"),
                (unreviewed, READOBJ_CASES[-3][1](GOOD_READOBJ), ["--reviewed-imports", reviewed, "--listing"], 1,
                 f"{unreviewed}: FAILED {REVIEWED_NAMES}?_Xinvalid_argument@std@@YAXPEBD@Z from msvcp140.dll\n"),
            ]
            for path, text, options, status, out in rows:
                with self.subTest(os.path.basename(path)):
                    with open(path, "w", encoding="utf-8") as recorded:
                        recorded.write(text)
                    result = subprocess.run([sys.executable, script, *options, path], capture_output=True, text=True)
                    self.assertEqual((result.returncode, result.stdout, result.stderr), (status, out, ""))

    def test_a_listing_tool_that_cannot_run_is_named_with_status_2(self):
        script = os.path.join(HERE, "check_dll_interface.py")
        with tempfile.TemporaryDirectory() as folder:
            missing = os.path.join(folder, "no-such-llvm-readobj")
            dll = os.path.join(folder, "Quarrywatch.dll")
            # The system's own words for a missing program, as Python gives them.
            with self.assertRaises(OSError) as raised:
                subprocess.run([missing, "--coff-imports", "--coff-exports", dll], check=True, capture_output=True)
            result = subprocess.run([sys.executable, script, "--llvm-readobj", missing, dll], capture_output=True,
                                    text=True)
            self.assertEqual((result.returncode, result.stdout, result.stderr),
                             (2, "", f"{dll}: cannot run {missing}: {raised.exception}\n"))

if __name__ == "__main__":
    unittest.main()
