#!/usr/bin/env python3
"""The Windows stage's check of the zips' entries (tests/windows/check_zip_entries.py), tried on small zips with
each fault it must find. Usage: check_zip_entries_test.py CHECK WORK_DIR
"""
import os
import struct
import subprocess
import sys
import zipfile

EPOCH = 1797172519  # 2026-12-13 14:35:19 UTC
DOS = (2026, 12, 13, 14, 35, 18)


def extended(epoch):
    return struct.pack("<HHBI", 0x5455, 5, 1, epoch)


# name | entries (name, DOS time, extended time or None) | exit status | the check's whole output (ZIP: its path)
CASES = [
    ("entries in path order, each at the time", [("nativePC/", DOS, EPOCH), ("nativePC/a.json", DOS, EPOCH),
     ("nativePC/b.json", DOS, None)], 0, "ZIP: 3 entries in path order, each of 2026-12-13 14:35:19 UTC\n"),
    ("an entry out of order", [("nativePC/b.json", DOS, EPOCH), ("nativePC/a.json", DOS, EPOCH)], 1,
     "FAILED ZIP: nativePC/a.json comes after nativePC/b.json: the entries are not in path order\n"),
    ("order by bytes: capitals first", [("README.txt", DOS, EPOCH), ("check-game.cmd", DOS, EPOCH)], 0,
     "ZIP: 2 entries in path order, each of 2026-12-13 14:35:19 UTC\n"),
    ("an entry two seconds later", [("a", DOS, EPOCH), ("b", (2026, 12, 13, 14, 35, 20), EPOCH)], 1,
     "FAILED ZIP: b has the time (2026, 12, 13, 14, 35, 20), not (2026, 12, 13, 14, 35, 18)\n"),
    ("an extended time a second off", [("a", DOS, EPOCH + 1)], 1,
     "FAILED ZIP: a has the extended time 1797172520, not 1797172519\n"),
]


def main():
    check, work = os.path.abspath(sys.argv[1]), sys.argv[2]
    os.makedirs(work, exist_ok=True)
    failures = []
    for index, (name, entries, status, output) in enumerate(CASES):
        path = os.path.join(work, f"case{index}.zip")
        with zipfile.ZipFile(path, "w") as archive:
            for entryName, dosTime, epoch in entries:
                info = zipfile.ZipInfo(entryName, dosTime)
                if epoch is not None:
                    info.extra = extended(epoch)
                archive.writestr(info, "")
        result = subprocess.run([sys.executable, check, "--time", str(EPOCH), path], capture_output=True, check=False)
        got = (result.returncode, result.stdout.decode("utf-8"), result.stderr.decode("utf-8"))
        expected = (status, output.replace("ZIP", path), "")
        if got != expected:
            failures.append(f"{name}: expected {expected!r}, got {got!r}")
    for failure in failures:
        print("FAILED " + failure)
    if not failures:
        print("zip entry check: as expected")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
