#!/usr/bin/env python3
"""The rules of the two .cmd files the tools zip carries, played on Linux: the files themselves are read and run by
a small interpreter of the few batch forms they use, with quarrywatch-sim replaced by exit statuses from a table.
The Windows stage runs them under cmd.exe; this catches a changed rule without it.

Usage: cmd_scripts_test.py TOOL-FOLDER (the folder that holds preview-language.cmd and check-game.cmd)"""

import re
import sys
import unittest

TOOLS = "C:\\Tools\\"
DROPPED = "C:\\Ma traduction\\fr.json"
PAGE = "C:\\Ma traduction\\fr.html"
GAME = "C:\\Games\\Hunt"


class Unsupported(Exception):
    """A batch form the interpreter does not know: the test fails rather than guess what cmd.exe does."""


class Batch:
    """One run of a .cmd file: what it echoed, what it started, whether it waited for a key, and its exit status."""

    def __init__(self, text, argument, tool_statuses, no_browser):
        self.lines = [line.strip() for line in text.splitlines()]
        self.argument = argument
        self.tool_statuses = list(tool_statuses)
        self.variables = {"QUARRYWATCH_NO_BROWSER": "1" if no_browser else ""}
        self.errorlevel = 0
        self.out = []
        self.tool_calls = []
        self.started = []
        self.paused = False

    def expand(self, text):
        text = text.replace("%~dp0", TOOLS)
        argument = self.argument or ""
        text = text.replace("%~f1", argument).replace("%~1", argument)
        text = text.replace("%~dpn1", argument.rsplit(".", 1)[0] if argument else "")
        return re.sub(r"%(\w+)%", lambda match: str(self.errorlevel) if match.group(1) == "errorlevel"
                      else self.variables.get(match.group(1), ""), text)

    def run(self):
        position = 0
        while position < len(self.lines):
            line = self.lines[position]
            position += 1
            if line.endswith("("):
                # A block is expanded whole when cmd.exe reads it, then runs only if its condition holds.
                end = position
                while self.lines[end] != ")":
                    end += 1
                block = [self.expand(inner) for inner in self.lines[position:end]]
                position = end + 1
                if self.condition_holds(self.expand(line[:-1].strip())):
                    for inner in block:
                        jump = self.statement(inner)
                        if jump is not None:
                            break
                    else:
                        jump = None
                else:
                    jump = None
            else:
                jump = self.statement(self.expand(line))
            if jump == "exit":
                return self.errorlevel
            if jump is not None:
                position = self.lines.index(":" + jump) + 1
        return self.errorlevel

    def condition_holds(self, text):
        """Nested `if [not] "A"=="B"` and `if errorlevel N` conditions, with no statement after them."""
        if not text:
            return True
        if match := re.fullmatch(r'if (not )?"([^"]*)"=="([^"]*)"\s*(.*)', text):
            holds = (match.group(2) == match.group(3)) != bool(match.group(1))
            return holds and self.condition_holds(match.group(4))
        if match := re.fullmatch(r"if errorlevel (\d+)\s*(.*)", text):
            return self.errorlevel >= int(match.group(1)) and self.condition_holds(match.group(2))
        raise Unsupported(text)

    def statement(self, text):
        """Runs one statement; gives a label to go to, "exit", or None."""
        if match := re.fullmatch(r'(if (?:not )?"[^"]*"=="[^"]*"|if errorlevel \d+) (.*)', text):
            if self.condition_holds(match.group(1)):
                return self.statement(match.group(2))
            return None
        if not text or text in ("@echo off", "setlocal") or text.startswith(("rem ", "chcp ")) or text.startswith(":"):
            return None
        if match := re.fullmatch(r'set "(\w+)=(.*)"', text):
            self.variables[match.group(1)] = match.group(2)
            return None
        if text == "echo.":
            self.out.append("")
            return None
        if text.startswith("echo "):
            self.out.append(text[len("echo "):])
            return None
        if match := re.fullmatch(r"goto (\w+)", text):
            return match.group(1)
        if match := re.fullmatch(r"exit /b (\d+)", text):
            self.errorlevel = int(match.group(1))
            return "exit"
        if text == "pause":
            self.paused = True
            return None
        if match := re.fullmatch(r'start "" "(.*)"', text):
            self.started.append(match.group(1))
            return None
        if text.startswith('"' + TOOLS + 'quarrywatch-sim.exe" '):
            self.tool_calls.append(text[len(TOOLS) + len("\"quarrywatch-sim.exe\" "):])
            self.errorlevel = self.tool_statuses.pop(0)
            return None
        raise Unsupported(text)


class CmdScripts(unittest.TestCase):
    folder = "."

    def play(self, name, argument, tool_statuses, no_browser=False):
        with open(f"{self.folder}/{name}", encoding="utf-8") as script:
            batch = Batch(script.read(), argument, tool_statuses, no_browser)
        status = batch.run()
        self.assertEqual(batch.tool_statuses, [], "a tool status left unused")
        return status, batch

    def test_preview_writes_a_page_unless_check_says_the_plug_in_would_not_start(self):
        check = f'check "{TOOLS}examples\\plugins" --language "{DROPPED}"'
        run = (f'run "{TOOLS}examples\\scenarios\\demo-hunt.json" --language "{DROPPED}" --html "{PAGE}" --color never '
               ">nul")
        written = ["", f'The demo hunt\'s chat with these phrases: "{PAGE}"']
        refused = ["", "No page was written: correct what is shown above, then drop the file here again."]
        failed = ["", "The chat page could not be written."]
        # check's status, then run's | the tool's calls | echoed lines | pages opened | waits for a key | exit status
        rows = [
            ([0, 0], [check, run], written, [PAGE], False, 0),
            ([1, 0], [check, run], written + ["The findings above stand at the top of the page too."], [PAGE], True, 1),
            ([2], [check], refused, [], True, 2),
            ([3], [check], refused, [], True, 3),
            ([0, 1], [check, run], failed, [], True, 2),
            ([1, 2], [check, run], failed, [], True, 2),
        ]
        for statuses, calls, out, started, paused, status in rows:
            with self.subTest(statuses=statuses):
                played, batch = self.play("preview-language.cmd", DROPPED, statuses)
                self.assertEqual((batch.tool_calls, batch.out, batch.started, batch.paused, played),
                                 (calls, out, started, paused, status))
                # For tests: no browser and no key, the rest alike.
                played, quiet = self.play("preview-language.cmd", DROPPED, statuses, no_browser=True)
                self.assertEqual((quiet.tool_calls, quiet.out, quiet.started, quiet.paused, played),
                                 (calls, out, [], False, status))

    def test_preview_with_nothing_dropped_says_what_to_drop(self):
        status, batch = self.play("preview-language.cmd", None, [])
        drop = "Drop a language file, such as QuarrywatchLanguage.json, on preview-language.cmd."
        self.assertEqual((batch.out, batch.paused, status), ([drop], True, 2))

    def test_check_game_exits_with_doctors_status_after_a_key(self):
        for doctor in [0, 1, 2, 3]:
            with self.subTest(doctor=doctor):
                status, batch = self.play("check-game.cmd", GAME, [doctor])
                self.assertEqual((batch.tool_calls, batch.out, batch.paused, status),
                                 ([f'doctor "{GAME}"'], [], True, doctor))
                status, quiet = self.play("check-game.cmd", GAME, [doctor], no_browser=True)
                self.assertEqual((quiet.paused, status), (False, doctor))

    def test_check_game_with_nothing_dropped_says_what_to_drop(self):
        status, batch = self.play("check-game.cmd", None, [])
        self.assertEqual((batch.tool_calls, batch.out, batch.paused, status),
                         ([], ["Drop the game's folder, the one that holds the game's program and loader.dll, on "
                               "check-game.cmd."], True, 2))


if __name__ == "__main__":
    CmdScripts.folder = sys.argv.pop(1)
    unittest.main()
