#!/usr/bin/env python3
"""The checks of check_dll_interface.py against dumpbin text: a good players' DLL, and one fault each."""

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


EXPORTS = "exports Load alone"
LOADER = "imports the loader's four symbols from loader.dll"
MINHOOK = "carries MinHook inside"
DEPENDENCIES = "needs only Windows, the Visual C++ runtime and loader.dll"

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
    ("the debug Visual C++ runtime", replaced("VCRUNTIME140.dll", "VCRUNTIME140D.dll"), [DEPENDENCIES],
     "VCRUNTIME140D.dll"),
    ("loader.dll named in capitals", replaced("    loader.dll\n", "    LOADER.DLL\n"), [], ""),
]


class CheckTable(unittest.TestCase):
    def test_each_case_fails_exactly_its_checks(self):
        for name, edit, failing, message in CASES:
            with self.subTest(name):
                failures = checker.check(checker.parse_dumpbin(edit(GOOD)))
                self.assertEqual([failure.split(":")[0] for failure in failures], failing, failures)
                self.assertIn(message, "\n".join(failures))

    def test_the_good_dll_is_read_whole(self):
        interface = checker.parse_dumpbin(GOOD)
        self.assertEqual(interface.exports, ["?Load@@YA_NXZ"])
        self.assertEqual(sorted(interface.imports), sorted([
            "loader.dll", "MSVCP140.dll", "KERNEL32.dll", "VCRUNTIME140.dll", "VCRUNTIME140_1.dll",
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


if __name__ == "__main__":
    unittest.main()
