#!/usr/bin/env python3
"""Checks that the Windows zips come out the same from the same sources: their entries in path order, each with
one time (the SOURCE_DATE_EPOCH of the environment, else the sources' last commit, as cmake/ZipTimes.cmake sets it),
and every DLL and program in them linked with /Brepro (a Repro entry in its debug directory instead of a build
time).

Usage: check_zip_entries.py [--llvm-readobj PATH] [--time EPOCH] ZIP...
Exit status 0 when every check passes, 1 when one fails, 2 when llvm-readobj or git cannot be run.
"""
import argparse
import datetime
import os
import struct
import subprocess
import sys
import tempfile
import zipfile

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
# The extended-timestamp extra field: its id, and the flag saying the modification time follows.
EXTENDED_TIME_ID = 0x5455
MODIFICATION_TIME_FLAG = 1


def expectedTime():
    if os.environ.get("SOURCE_DATE_EPOCH"):
        return int(os.environ["SOURCE_DATE_EPOCH"])
    result = subprocess.run(["git", "-C", REPO, "log", "-1", "--format=%ct"], capture_output=True, text=True,
                            check=False)
    if result.returncode != 0:
        return None
    return int(result.stdout.strip())


def extendedTime(extra):
    """The modification time of the entry's extended-timestamp field, or None when it has none."""
    offset = 0
    while offset + 4 <= len(extra):
        fieldId, size = struct.unpack_from("<HH", extra, offset)
        body = extra[offset + 4:offset + 4 + size]
        if fieldId == EXTENDED_TIME_ID and len(body) >= 5 and body[0] & MODIFICATION_TIME_FLAG:
            return struct.unpack_from("<I", body, 1)[0]
        offset += 4 + size
    return None


def entryFaults(archive, epoch):
    """What is wrong with the entries' order and times, one text each."""
    faults = []
    # A zip entry's own time is in two-second steps; the extended field holds the second.
    dosTime = datetime.datetime.fromtimestamp(epoch - epoch % 2, datetime.timezone.utc).timetuple()[:6]
    names = [entry.filename for entry in archive.infolist()]
    for earlier, later in zip(names, names[1:]):
        if later.encode("utf-8") <= earlier.encode("utf-8"):
            faults.append(f"{later} comes after {earlier}: the entries are not in path order")
    for entry in archive.infolist():
        if entry.date_time != dosTime:
            faults.append(f"{entry.filename} has the time {entry.date_time}, not {dosTime}")
        unixTime = extendedTime(entry.extra)
        if unixTime is not None and unixTime != epoch:
            faults.append(f"{entry.filename} has the extended time {unixTime}, not {epoch}")
    return faults


def reproFaults(archive, readobj):
    """The DLLs and programs of the zip that carry a build time instead of /Brepro's Repro entry."""
    faults = []
    binaries = [name for name in archive.namelist() if name.lower().endswith((".dll", ".exe"))]
    with tempfile.TemporaryDirectory() as work:
        for name in binaries:
            path = archive.extract(name, work)
            listing = subprocess.run([readobj, "--coff-debug-directory", path], capture_output=True, text=True,
                                     check=True).stdout
            if "Type: Repro (0x10)" not in listing:
                faults.append(f"{name} has no Repro entry in its debug directory: it was linked without /Brepro")
    return faults, binaries


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--llvm-readobj", help="check the DLLs and programs for /Brepro with this llvm-readobj")
    parser.add_argument("--time", type=int, help="the entries' expected time (default: as cmake/ZipTimes.cmake)")
    parser.add_argument("zips", nargs="+")
    arguments = parser.parse_args()
    epoch = arguments.time if arguments.time is not None else expectedTime()
    if epoch is None:
        print(f"FAILED: git could not tell the time of the last commit in {REPO}; give --time")
        return 2

    failed = False
    for zipPath in arguments.zips:
        with zipfile.ZipFile(zipPath) as archive:
            faults = entryFaults(archive, epoch)
            binaries = []
            if arguments.llvm_readobj:
                try:
                    moreFaults, binaries = reproFaults(archive, arguments.llvm_readobj)
                except (OSError, subprocess.CalledProcessError) as error:
                    print(f"FAILED {zipPath}: llvm-readobj could not be run: {error}")
                    return 2
                faults += moreFaults
            count = len(archive.infolist())
        if faults:
            failed = True
            for fault in faults:
                print(f"FAILED {zipPath}: {fault}")
        else:
            when = datetime.datetime.fromtimestamp(epoch, datetime.timezone.utc).strftime("%Y-%m-%d %H:%M:%S UTC")
            linked = f"; linked with /Brepro: {', '.join(binaries)}" if binaries else ""
            print(f"{zipPath}: {count} entries in path order, each of {when}{linked}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
