"""vcpkg.json names the project's version: the one of project(... VERSION), given as the second argument.

Usage: vcpkg_version_test.py VCPKG_JSON PROJECT_VERSION. Exit status 0 when they agree, 1 with one line when not.
"""
import json
import sys


def main() -> int:
    manifest, project_version = sys.argv[1], sys.argv[2]
    with open(manifest, encoding="utf-8") as file:
        version = json.load(file).get("version")
    if version != project_version:
        print(f"{manifest}: \"version\" is {version!r}, but project(VERSION) in CMakeLists.txt is {project_version!r}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
