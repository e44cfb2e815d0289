#!/usr/bin/env python3
"""Prints a version's release notes: its section of CHANGELOG.md, without the heading; with --newest, the version
of the changelog's newest section. The Windows workflow makes a tagged release's notes with it.

A section begins at a heading "## [VERSION]" (or "## VERSION"), which may go on after a space ("- 2027-01-05"),
and ends before the next "## " heading. Exit status 1, with one line on stderr, when the version has no section or
its section is empty.
"""
import argparse
import re
import sys

HEADING = re.compile(r"## \[?(?P<version>[^\]\s]+)\]?(?: .*)?")


def sections(text):
    """The changelog's sections in order, each as (version, lines of its body)."""
    found = []
    for line in text.split("\n"):
        if line.startswith("## "):
            match = HEADING.fullmatch(line.rstrip("\r"))
            found.append((match.group("version") if match else None, []))
        elif found:
            found[-1][1].append(line.rstrip("\r"))
    return found


def notes(text, version):
    """The body of the version's section without blank lines around it, or None."""
    for name, body in sections(text):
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

    if arguments.output:
        with open(arguments.output, "w", encoding="utf-8", newline="\n") as file:
            file.write(result)
    else:
        sys.stdout.buffer.write(result.encode("utf-8"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
