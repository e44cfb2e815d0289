#!/usr/bin/env python3
"""SHA256SUMS for a tagged release: scripts/release_checksums.py run as the Windows workflow runs it, on folders of
zips with known sums. Usage: release_checksums_test.py SCRIPT WORK_DIR
"""
import os
import shutil
import subprocess
import sys

EMPTY_SUM = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"
ABC_SUM = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"

# name | files in the folder and their bytes | version | exit status | SHA256SUMS (None: not written) | stderr
CASES = [
    ("both zips", {"Quarrywatch-1.1.0-win64.zip": b"", "Quarrywatch-tools-1.1.0-win64.zip": b"abc"}, "1.1.0", 0,
     f"{EMPTY_SUM}  Quarrywatch-1.1.0-win64.zip\n{ABC_SUM}  Quarrywatch-tools-1.1.0-win64.zip\n", ""),
    ("both zips beside another version's", {"Quarrywatch-1.1.0-win64.zip": b"abc",
     "Quarrywatch-tools-1.1.0-win64.zip": b"", "Quarrywatch-1.0.9-win64.zip": b"old"}, "1.1.0", 0,
     f"{ABC_SUM}  Quarrywatch-1.1.0-win64.zip\n{EMPTY_SUM}  Quarrywatch-tools-1.1.0-win64.zip\n", ""),
    ("a tag naming another version", {"Quarrywatch-1.1.0-win64.zip": b"",
     "Quarrywatch-tools-1.1.0-win64.zip": b"abc"}, "1.1.1", 1, None,
     "FOLDER/Quarrywatch-1.1.1-win64.zip: no such zip; is 1.1.1 the version in CMakeLists.txt's project()?\n"),
    ("the tools zip missing", {"Quarrywatch-1.1.0-win64.zip": b""}, "1.1.0", 1, None,
     "FOLDER/Quarrywatch-tools-1.1.0-win64.zip: no such zip; is 1.1.0 the version in CMakeLists.txt's project()?\n"),
]


def main():
    script, work = os.path.abspath(sys.argv[1]), sys.argv[2]
    failures = []
    for name, files, version, status, sums, err in CASES:
        folder = os.path.join(work, "zips")
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        for fileName, content in files.items():
            with open(os.path.join(folder, fileName), "wb") as file:
                file.write(content)
        result = subprocess.run([sys.executable, script, folder, version], capture_output=True, check=False)
        sumsPath = os.path.join(folder, "SHA256SUMS")
        written = open(sumsPath, "rb").read().decode("ascii") if os.path.exists(sumsPath) else None
        got = (result.returncode, written, result.stdout.decode("utf-8"), result.stderr.decode("utf-8"))
        expected = (status, sums, "", err.replace("FOLDER/", folder + os.sep))
        if got != expected:
            failures.append(f"{name}: expected {expected!r}, got {got!r}")
    for failure in failures:
        print("FAILED " + failure)
    if not failures:
        print("release checksums: as expected")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
