#!/usr/bin/env python3
"""The release notes a tag's release gets: scripts/release_notes.py run as the Windows workflow runs it, on a
changelog of several versions and on the project's CHANGELOG.md, whose newest section must name the project's version.

Usage: release_notes_test.py SCRIPT CHANGELOG PROJECT_VERSION WORK_DIR
"""
import os
import subprocess
import sys

FIXTURE = """# Changelog

Releases are numbered 1.1.x.

## [1.1.10] - Unreleased

### Added

- Ten.

## [1.1.4]

- Four, undated.

## [1.1.3] - 2027-02-30

- Three, on no day of the calendar.

## [1.1.2] - 2027-02-01

### Fixed
- Two.
  More of two.

## 1.1.1

## [1.1.0] - 2027-01-05
### Added

- The first.

"""

# name | arguments after the changelog | exit status | standard output | standard error
CASES = [
    ("the newest section's version", ["--newest"], 0, "1.1.10\n", ""),
    ("the newest section's notes", ["1.1.10"], 0, "### Added\n\n- Ten.\n", ""),
    ("a middle section's notes", ["1.1.2"], 0, "### Fixed\n- Two.\n  More of two.\n", ""),
    ("the last section's notes, without the blank lines after them", ["1.1.0"], 0, "### Added\n\n- The first.\n", ""),
    ("a section with nothing under its heading", ["1.1.1"], 1, "",
     "CHANGELOG.md: no notes for version 1.1.1 (no \"## [1.1.1]\" heading, or nothing under it)\n"),
    ("a version that only begins a section's version", ["1.1"], 1, "",
     "CHANGELOG.md: no notes for version 1.1 (no \"## [1.1]\" heading, or nothing under it)\n"),
    ("a version with no section", ["1.2.0"], 1, "",
     "CHANGELOG.md: no notes for version 1.2.0 (no \"## [1.2.0]\" heading, or nothing under it)\n"),
    # For a release, the section must be dated.
    ("a dated section's notes for a release", ["1.1.2", "--dated"], 0, "### Fixed\n- Two.\n  More of two.\n", ""),
    ("an unreleased section refused for a release", ["1.1.10", "--dated"], 1, "",
     "CHANGELOG.md: the section of version 1.1.10 is headed \"## [1.1.10] - Unreleased\"; date it, "
     "\"## [1.1.10] - YYYY-MM-DD\", before tagging the release\n"),
    ("a section dated on no day refused for a release", ["1.1.3", "--dated"], 1, "",
     "CHANGELOG.md: the section of version 1.1.3 is headed \"## [1.1.3] - 2027-02-30\"; date it, "
     "\"## [1.1.3] - YYYY-MM-DD\", before tagging the release\n"),
    ("a section without a date refused for a release", ["1.1.4", "--dated"], 1, "",
     "CHANGELOG.md: the section of version 1.1.4 is headed \"## [1.1.4]\"; date it, "
     "\"## [1.1.4] - YYYY-MM-DD\", before tagging the release\n"),
    ("an undated section's notes when no release is made", ["1.1.4"], 0, "- Four, undated.\n", ""),
    ("an empty section is named as such, dated or not", ["1.1.1", "--dated"], 1, "",
     "CHANGELOG.md: no notes for version 1.1.1 (no \"## [1.1.1]\" heading, or nothing under it)\n"),
]


def run(script, directory, arguments):
    result = subprocess.run([sys.executable, script, "CHANGELOG.md", *arguments], cwd=directory,
                            capture_output=True, check=False)
    return result.returncode, result.stdout.decode("utf-8"), result.stderr.decode("utf-8")


def main():
    script, changelog, projectVersion, work = sys.argv[1:5]
    script = os.path.abspath(script)
    failures = []

    fixtureDir = os.path.join(work, "fixture")
    os.makedirs(fixtureDir, exist_ok=True)
    for lineEnd in ("\n", "\r\n"):
        with open(os.path.join(fixtureDir, "CHANGELOG.md"), "w", encoding="utf-8", newline="") as file:
            file.write(FIXTURE.replace("\n", lineEnd))
        for name, arguments, status, out, err in CASES:
            got = run(script, fixtureDir, arguments)
            if got != (status, out, err):
                failures.append(f"{name} ({'CRLF' if lineEnd == chr(13) + chr(10) else 'LF'} line ends): "
                                f"expected {(status, out, err)!r}, got {got!r}")

    # The project's changelog: its newest section is the version CMakeLists.txt gives, and the workflow's command
    # gives that section's text, written to a file as UTF-8, exactly as it stands between the two headings.
    changelogDir = os.path.dirname(os.path.abspath(changelog))
    got = run(script, changelogDir, ["--newest"])
    if got != (0, projectVersion + "\n", ""):
        failures.append(f"CHANGELOG.md's newest section: expected version {projectVersion} (project(... VERSION) in "
                        f"CMakeLists.txt), got {got!r}")
    notesFile = os.path.join(work, "release-notes.md")
    if os.path.exists(notesFile):
        os.remove(notesFile)
    got = run(script, changelogDir, [projectVersion, "--output", notesFile])
    with open(changelog, encoding="utf-8") as file:
        text = file.read()
    heading = text.find(f"\n## [{projectVersion}]")
    expected = None
    if heading >= 0:
        start = text.index("\n", heading + 1) + 1
        end = text.find("\n## ", start)
        expected = text[start:end + 1 if end >= 0 else len(text)].strip("\n") + "\n"
    written = open(notesFile, encoding="utf-8", newline="").read() if os.path.exists(notesFile) else None
    if got != (0, "", "") or written != expected:
        failures.append(f"notes for {projectVersion} from CHANGELOG.md: exit status and output {got!r}, "
                        f"file {written!r}, expected {expected!r}")

    for failure in failures:
        print("FAILED " + failure)
    if not failures:
        print("release notes: as expected")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
