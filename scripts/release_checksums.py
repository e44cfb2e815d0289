#!/usr/bin/env python3
"""Writes SHA256SUMS beside a version's two zips, in sha256sum's layout (`sha256sum -c SHA256SUMS` reads it), one
line a zip: the players' zip, then the tools zip. The Windows workflow runs it for a tagged release.

Usage: release_checksums.py FOLDER VERSION. Exit status 1, with one line on stderr and no SHA256SUMS written, when
a zip of that version is missing (a tag that does not name the version in CMakeLists.txt's project()).
"""
import hashlib
import os
import sys


def main():
    if len(sys.argv) != 3:
        print("usage: release_checksums.py FOLDER VERSION", file=sys.stderr)
        return 2
    folder, version = sys.argv[1:]
    lines = []
    for zipName in (f"Quarrywatch-{version}-win64.zip", f"Quarrywatch-tools-{version}-win64.zip"):
        path = os.path.join(folder, zipName)
        if not os.path.isfile(path):
            print(f"{path}: no such zip; is {version} the version in CMakeLists.txt's project()?", file=sys.stderr)
            return 1
        digest = hashlib.sha256()
        with open(path, "rb") as file:
            for block in iter(lambda: file.read(1 << 20), b""):
                digest.update(block)
        lines.append(f"{digest.hexdigest()}  {zipName}\n")
    with open(os.path.join(folder, "SHA256SUMS"), "w", encoding="ascii", newline="\n") as file:
        file.writelines(lines)
    return 0


if __name__ == "__main__":
    sys.exit(main())
