#!/usr/bin/env python3
"""Prints a version's release notes: its section of CHANGELOG.md, without the heading; with --newest, the version
of the changelog's newest section. The Windows workflow makes a tagged release's notes with it.

A section begins at a heading "## [VERSION]" (or "## VERSION"), which may go on after a space ("- 2027-01-05"),
and ends before the next "## " heading. Exit status 1, with one line on stderr, when the version has no section or
its section is empty, or, with --dated, when its heading gives no release date ("## [1.1.0] - Unreleased"), as no
released version's may.
"""
import argparse
import datetime
import re
import sys

HEADING = re.compile(r"## \[?(?P<version>[^\]\s]+)\]?(?P<rest> .*)?")
DATED = re.compile(r" - (?P<date>\d{4}-\d{2}-\d{2})")


def sections(text):
    """The changelog's sections in order, each as (version, lines of its body, heading)."""
    found = []
    for line in text.split("\n"):
        if line.startswith("## "):
            heading = line.rstrip("\r")
            match = HEADING.fullmatch(heading)
            found.append((match.group("version") if match else None, [], heading))
        elif found:
            found[-1][1].append(line.rstrip("\r"))
    return found


def undated_heading(text, version):
    """The heading of the version's section when it gives no date (a day of the calendar) after the version, or None."""
    for name, _, heading in sections(text):
        if name == version:
            dated = DATED.fullmatch(HEADING.fullmatch(heading).group("rest") or "")
            try:
                return None if dated and datetime.date.fromisoformat(dated.group("date")) else heading
            except ValueError:  # no such day
                return heading
    return None


def notes(text, version):
    """The body of the version's section without blank lines around it, or None."""
    for name, body, _ in sections(text):
        if name == version:
            while body and not body[0].strip():
                body.pop(0)
            while body and not body[-1].strip():
                body.pop()
            return "\n".join(body) + "\n" if body else None
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("changelog")
    what = parser.add_mutually_exclusive_group(required=True)
    what.add_argument("version", nargs="?", help="the version whose notes to print, such as 1.1.0")
    what.add_argument("--newest", action="store_true", help="print the newest section's version")
    parser.add_argument("--dated", action="store_true",
                        help="refuse a section whose heading gives no date, as for a release")
    parser.add_argument("--output", help="write to this file (UTF-8) instead of the standard output")
    arguments = parser.parse_args()

    with open(arguments.changelog, encoding="utf-8", newline="") as file:
        text = file.read()
    if arguments.newest:
        found = sections(text)
        if not found or found[0][0] is None:
            print(f"{arguments.changelog}: its first \"## \" heading names no version", file=sys.stderr)
            return 1
        result = found[0][0] + "\n"
    else:
        result = notes(text, arguments.version)
        if result is None:
            print(f"{arguments.changelog}: no notes for version {arguments.version} "
                  f"(no \"## [{arguments.version}]\" heading, or nothing under it)", file=sys.stderr)
            return 1
        undated = undated_heading(text, arguments.version) if arguments.dated else None
        if undated is not None:
            print(f"{arguments.changelog}: the section of version {arguments.version} is headed \"{undated}\"; "
                  f"date it, \"## [{arguments.version}] - YYYY-MM-DD\", before tagging the release", file=sys.stderr)
            return 1

    if arguments.output:
        with open(arguments.output, "w", encoding="utf-8", newline="\n") as file:
            file.write(result)
    else:
        sys.stdout.buffer.write(result.encode("utf-8"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
