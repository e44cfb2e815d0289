#!/usr/bin/env python3
"""The rules of the two .cmd files the tools zip carries, played on Linux: the files themselves are read and run by
a small interpreter of the few batch forms they use, with quarrywatch-sim replaced by exit statuses from a table.
The Windows stage runs them under cmd.exe; this catches a changed rule without it.

The interpreter follows cmd.exe's order: a line, or a whole parenthesised block, has its %-references expanded when
it is read; it is then cut into commands at the &s outside quotes; a FOR variable is put in next; !-references are
expanded last, as each command runs, when delayed expansion is on. A form it does not know fails the test.

Usage: cmd_scripts_test.py TOOL-FOLDER (the folder that holds preview-language.cmd and check-game.cmd)"""

import re
import sys
import unittest

TOOLS = "C:\\Tools\\"
DROPPED = "C:\\Ma traduction\\fr.json"
PAGE = "C:\\Ma traduction\\fr.html"
GAME = "C:\\Games\\Hunt"
# How Explorer starts a .cmd file with what was dropped on it: cmd.exe /c with the whole line quoted once more.
EXPLORER = "C:\\Windows\\system32\\cmd.exe /c "


class Unsupported(Exception):
    """A batch form the interpreter does not know: the test fails rather than guess what cmd.exe does."""


def dequoted(argument):
    if argument.startswith('"'):
        argument = argument[1:]
    if argument.endswith('"'):
        argument = argument[:-1]
    if '"' in argument:
        raise Unsupported(argument)
    return argument


def argument_part(argument, modifiers):
    """%~1 and its path modifiers, for whole Windows paths (a relative or unusual path would need the folder)."""
    path = dequoted(argument)
    if not modifiers or not path:
        return path
    component = r'[^\\/:*?"<>|]*[^\\/:*?"<>|. ]'
    if not re.fullmatch(rf"[A-Za-z]:(\\{component})+", path) or any(part in (".", "..") for part in path.split("\\")):
        raise Unsupported(path)
    if modifiers == "f":
        return path
    if not re.fullmatch("d?p?n?x?", modifiers):
        raise Unsupported(modifiers)
    folder, name = path[2:].rsplit("\\", 1)
    stem, dot, extension = name.rpartition(".") if "." in name else (name, "", "")
    parts = {"d": path[:2], "p": folder + "\\", "n": stem, "x": dot + extension}
    return "".join(parts[letter] for letter in modifiers)


def outside_quotes(text):
    """The text with every quoted stretch taken out, for finding cmd.exe's special characters."""
    return re.sub(r'"[^"]*("|$)', "", text)


def commands_of(text):
    """Cuts an expanded line into its commands at the &s outside quotes (2>&1 is a redirection, not a cut)."""
    commands, current, quoted = [], "", False
    for position, char in enumerate(text):
        if char == '"':
            quoted = not quoted
        elif not quoted and char in "^|<":
            raise Unsupported(text)
        elif not quoted and char == "&" and not current.endswith(">"):
            if text[position + 1:position + 2] == "&":
                raise Unsupported(text)
            commands.append(current.lstrip())
            current = ""
            continue
        current += char
    commands.append(current.lstrip())
    if len(commands) > 1 and not all(commands):
        raise Unsupported(text)
    return commands


def opens_block(command):
    return outside_quotes(command).rstrip().endswith("(")


def plain(text):
    """A command's text where cmd.exe would see no parenthesis or redirection."""
    if any(char in outside_quotes(text) for char in "()<>"):
        raise Unsupported(text)
    return text


class Batch:
    """One run of a .cmd file: what it echoed, what it started, whether it waited for a key, and how it ended."""

    def __init__(self, text, name, arguments, tool_statuses, no_browser, cmdcmdline=None, environment=None):
        self.lines = [line.lstrip() for line in text.splitlines()]
        self.arguments = ['"' + TOOLS + name + '"'] + list(arguments)
        self.tool_statuses = list(tool_statuses)
        self.variables = {"QUARRYWATCH_NO_BROWSER": "1"} if no_browser else {}
        self.variables.update({name.upper(): value for name, value in (environment or {}).items()})
        self.cmdcmdline = cmdcmdline  # None: not defined, as under Wine
        self.delayed = False
        self.scopes = []
        self.errorlevel = 0
        self.out = []
        self.tool_calls = []
        self.started = []
        self.paused = False
        self.ended = None  # "exit /b" ends the file, "exit" ends cmd.exe itself

    def value(self, name):
        """A variable's value, None when it is not defined; ERRORLEVEL and CMDCMDLINE are cmd.exe's own."""
        name = name.upper()
        if name in self.variables:
            return self.variables[name]
        if name == "ERRORLEVEL":
            return str(self.errorlevel)
        if name == "CMDCMDLINE":
            return self.cmdcmdline
        return None

    def expand_percent(self, text):
        """%-references, as cmd.exe expands them when it reads a line of a batch file."""
        out, position = "", 0
        while (found := text.find("%", position)) >= 0:
            out += text[position:found]
            if text.startswith("%%", found):
                out, position = out + "%", found + 2
            elif match := re.compile(r"%(~([a-z]*))?(\d)").match(text, found):
                number = int(match.group(3))
                argument = self.arguments[number] if number < len(self.arguments) else ""
                out += argument_part(argument, match.group(2)) if match.group(1) else argument
                position = match.end()
            elif match := re.compile(r"%(\w+)%").match(text, found):
                out, position = out + (self.value(match.group(1)) or ""), match.end()
            else:
                raise Unsupported(text)
        return out + text[position:]

    def expand_delayed(self, token):
        """!-references in one token as a command runs, with delayed expansion on: a token holding a ! also loses
        its carets; a value put in is not read again."""
        if not self.delayed or "!" not in token:
            return token
        out, position = "", 0
        while position < len(token):
            char = token[position]
            if char == "^":
                out, position = out + token[position + 1:position + 2], position + 2
                continue
            if char != "!":
                out, position = out + char, position + 1
                continue
            match = re.compile(r"!([^!:]*)([!:]?)").match(token, position)
            name, stop, position = match.group(1), match.group(2), match.end()
            if not stop:  # an unpaired ! is dropped
                position = match.start() + 1
            elif not name or (stop == ":" and token[position:position + 1] == "!"):
                raise Unsupported(token)
            elif stop == "!":
                out += self.value(name) or ""
            elif self.value(name) is None:  # !NAME: of an undefined NAME is dropped, the rest read on
                pass
            else:
                replaced, position = self.modified(self.value(name), token, position)
                out += replaced
        return out

    def modified(self, value, token, position):
        """!NAME:~N,M! and !NAME:[*]SEARCH=REPLACE! (case-insensitive), from just after the colon."""
        if match := re.compile(r"~(\d+)(?:,(\d+))?!").match(token, position):
            start = int(match.group(1))
            end = start + int(match.group(2)) if match.group(2) else len(value)
            return value[start:end], match.end()
        if match := re.compile(r"(\*?)([^=!]+)=([^!]*)!").match(token, position):
            everything_before, search, replacement = match.groups()
            if everything_before:
                found = value.upper().find(search.upper())
                return (value if found < 0 else replacement + value[found + len(search):]), match.end()
            return re.sub(re.escape(search), lambda _: replacement, value, flags=re.IGNORECASE), match.end()
        raise Unsupported(token)

    def run(self):
        position = 0
        while position < len(self.lines):
            line = self.lines[position]
            position += 1
            if not line or line.startswith(":") or line.startswith("rem "):
                continue
            commands = commands_of(self.expand_percent(line))
            block = None
            if opens_block(commands[-1]):
                # A block is read and %-expanded whole before any of it runs.
                end = position
                while end < len(self.lines) and self.lines[end] != ")":
                    end += 1
                if len(commands) > 1 or end == len(self.lines):
                    raise Unsupported(line)
                block = [inner for text in self.lines[position:end]
                         for inner in commands_of(self.expand_percent(text))]
                if any(opens_block(inner) for inner in block):
                    raise Unsupported(line)
                position = end + 1
            for command in commands:
                jump = self.statement(command, block)
                if jump is not None:
                    break
            if jump == "exit":
                return self.errorlevel
            if jump is not None:
                position = self.lines.index(":" + jump) + 1
        return self.errorlevel

    def condition_holds(self, kind, negated, left, right):
        if kind == "compare":
            holds = self.expand_delayed(left) == self.expand_delayed(right)
        elif kind == "defined":
            if left.upper() in ("ERRORLEVEL", "CMDCMDLINE"):
                raise Unsupported(left)
            holds = self.value(left) is not None
        else:
            holds = self.errorlevel >= int(left)
        return holds != bool(negated)

    def statement(self, text, block=None):
        """Runs one command; gives a label to go to, "exit", or None."""
        conditions = [("compare", r'if (not )?("[^"]*")==("[^"]*") (.*)'),
                      ("defined", r"if (not )?defined (\w+)() (.*)"),
                      ("errorlevel", r"if (not )?errorlevel (\d+)() (.*)")]
        for kind, pattern in conditions:
            if match := re.fullmatch(pattern, text):
                negated, left, right, rest = match.groups()
                # Each condition is expanded when it is tested: a chained one only once the earlier ones hold.
                return self.statement(rest, block) if self.condition_holds(kind, negated, left, right) else None
        if text.rstrip() == "(" and block is not None:
            for inner in block:
                if (jump := self.statement(inner)) is not None:
                    return jump
            return None
        if block is not None:
            raise Unsupported(text)
        if match := re.fullmatch(r'for /f "tokens=\* delims= " %(\w) in \(("[^"]*")\) do (set ".*)', text):
            return self.for_line(*match.groups())
        return self.simple(text)

    def for_line(self, letter, string, body):
        """FOR /F over one quoted string: leading spaces dropped, the rest of it one token."""
        string = self.expand_delayed(string)
        if not re.fullmatch(r'"[^"\n]*"', string) or "%~" in body:
            raise Unsupported(string)
        token = string[1:-1].lstrip(" ")
        if token.startswith(";") or token.endswith(" "):
            raise Unsupported(string)
        if token:
            return self.statement(body.replace("%" + letter, token))
        return None

    def simple(self, whole):
        text = whole.rstrip()  # spaces before an & end no command but echo's
        if match := re.fullmatch(r"(setlocal|endlocal)(?: (EnableDelayedExpansion|DisableDelayedExpansion))?", text):
            return self.scope(*match.groups())
        if text == "@echo off" or re.fullmatch(r"chcp \d+ >nul 2>&1", text):
            return None
        if match := re.fullmatch(r'set (".*)', plain(text) if text.startswith("set ") else text):
            return self.set(self.expand_delayed(match.group(1)))
        if text == "echo.":
            self.out.append("")
            return None
        if text.startswith("echo ") and text[len("echo "):] not in ("on", "off"):
            self.out.append(self.expand_delayed(plain(whole)[len("echo "):]))
            return None
        if match := re.fullmatch(r"goto (\w+)", text):
            return match.group(1)
        if match := re.fullmatch(r"exit( /b)? (\d+)", text):
            self.errorlevel = int(match.group(2))
            self.ended = "exit" + (match.group(1) or "")
            return "exit"
        if text == "pause":
            self.paused = True
            return None
        if match := re.fullmatch(r'start "" (".*")', plain(text) if text.startswith("start ") else text):
            self.started.append(dequoted(self.expand_delayed(match.group(1))))
            return None
        tool = '"' + TOOLS + 'quarrywatch-sim.exe" '
        if text.startswith(tool):
            plain(text.removesuffix(" >nul"))
            self.tool_calls.append(self.expand_delayed(text[len(tool):]))
            self.errorlevel = self.tool_statuses.pop(0)
            return None
        raise Unsupported(text)

    def scope(self, command, delayed_expansion):
        """setlocal keeps the variables and the expansion mode for the endlocal that gives them back."""
        if command == "setlocal":
            self.scopes.append((dict(self.variables), self.delayed))
            if delayed_expansion:
                self.delayed = delayed_expansion.startswith("Enable")
        elif delayed_expansion or not self.scopes:
            raise Unsupported(command)
        else:
            self.variables, self.delayed = self.scopes.pop()
        return None

    def set(self, argument):
        """set "NAME=VALUE": the value ends at the line's last quote; an empty value removes the variable."""
        last = argument.rindex('"')
        name, equals, value = argument[1:last].partition("=")
        if argument[last + 1:].strip() or not equals or not re.fullmatch(r"\w+", name):
            raise Unsupported(argument)
        if value:
            self.variables[name.upper()] = value
        else:
            self.variables.pop(name.upper(), None)
        return None


class CmdScripts(unittest.TestCase):
    folder = "."

    def play(self, name, arguments, tool_statuses, no_browser=False, cmdcmdline=None, environment=None):
        with open(f"{self.folder}/{name}", encoding="utf-8") as script:
            batch = Batch(script.read(), name, arguments, tool_statuses, no_browser, cmdcmdline, environment)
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
        # Explorer quotes a dropped path that holds a space.
        dropped = [f'"{DROPPED}"']
        for statuses, calls, out, started, paused, status in rows:
            with self.subTest(statuses=statuses):
                played, batch = self.play("preview-language.cmd", dropped, statuses)
                self.assertEqual((batch.tool_calls, batch.out, batch.started, batch.paused, played),
                                 (calls, out, started, paused, status))
                # For tests: no browser and no key, the rest alike.
                played, quiet = self.play("preview-language.cmd", dropped, statuses, no_browser=True)
                self.assertEqual((quiet.tool_calls, quiet.out, quiet.started, quiet.paused, played),
                                 (calls, out, [], False, status))

    def test_preview_with_nothing_dropped_says_what_to_drop(self):
        status, batch = self.play("preview-language.cmd", [], [])
        drop = "Drop a language file, such as QuarrywatchLanguage.json, on preview-language.cmd."
        self.assertEqual((batch.out, batch.paused, status), ([drop], True, 2))

    def test_check_game_runs_doctor_on_the_whole_dropped_path_and_keeps_its_status(self):
        script = f'"{TOOLS}check-game.cmd"'
        # what cmd.exe passes as arguments | its command line (None: not defined, as under Wine) | the path doctor
        # gets | how the file ends: "exit" ends cmd.exe, which would otherwise run what followed an & in the path
        rows = [
            ([GAME], None, GAME, "exit /b"),
            (['"C:\\My Games\\Hunt"'], None, "C:\\My Games\\Hunt", "exit /b"),
            # Explorer passes a path with no space unquoted: cmd.exe cuts it at the & and drops the ^.
            (["C:\\Games\\A"], f'{EXPLORER}"{script} C:\\Games\\A&B^C"', "C:\\Games\\A&B^C", "exit"),
            (["C:\\Games\\A"], f'{EXPLORER}"{script.lower()} C:\\Games\\A&B^C"', "C:\\Games\\A&B^C", "exit"),
            (['"C:\\My Games\\A&B"'], f'{EXPLORER}"{script} "C:\\My Games\\A&B""', "C:\\My Games\\A&B", "exit"),
            # A ! is a character of the path, also where cmd.exe's delayed expansion would take it.
            (["C:\\Games\\Wow!"], f'{EXPLORER}"{script} C:\\Games\\Wow!"', "C:\\Games\\Wow!", "exit"),
            (["C:\\Games\\A"], f'{EXPLORER}"{script} C:\\Games\\A&B^C!"', "C:\\Games\\A&B^C!", "exit"),
            (["C:\\Games\\Wow!"], None, "C:\\Games\\Wow!", "exit /b"),
            # Started by another program with cmd.exe /c.
            ([GAME], f"{EXPLORER}{TOOLS}check-game.cmd {GAME}", GAME, "exit"),
            # Typed in a console, whose command line does not name the file; two folders dropped.
            ([GAME], '"C:\\Windows\\system32\\cmd.exe" ', GAME, "exit /b"),
            ([GAME, "C:\\Games\\B"], f'{EXPLORER}"{script} {GAME} C:\\Games\\B"', GAME, "exit /b"),
        ]
        for arguments, cmdcmdline, path, ended in rows:
            for doctor in [0, 1, 2, 3]:
                with self.subTest(arguments=arguments, cmdcmdline=cmdcmdline, doctor=doctor):
                    status, batch = self.play("check-game.cmd", arguments, [doctor], cmdcmdline=cmdcmdline)
                    self.assertEqual((batch.tool_calls, batch.out, batch.paused, batch.ended, status),
                                     ([f'doctor "{path}"'], [], True, ended, doctor))
                    # For tests: no key, the rest alike.
                    status, quiet = self.play("check-game.cmd", arguments, [doctor], True, cmdcmdline)
                    self.assertEqual((quiet.tool_calls, quiet.out, quiet.paused, quiet.ended, status),
                                     ([f'doctor "{path}"'], [], False, ended, doctor))

    def test_check_game_with_nothing_dropped_says_what_to_drop(self):
        drop = "Drop the game's folder, the one that holds the game's program and loader.dll, on check-game.cmd."
        # Started from a console (no command line under Wine), or opened from Explorer with nothing dropped.
        # A variable the script uses, already set where it was started, changes nothing.
        for cmdcmdline in [None, f'{EXPLORER}""{TOOLS}check-game.cmd" "']:
            for no_browser, environment in [(False, None), (True, None), (False, {"dropped": "1"})]:
                with self.subTest(cmdcmdline=cmdcmdline, no_browser=no_browser, environment=environment):
                    status, batch = self.play("check-game.cmd", [], [], no_browser, cmdcmdline, environment)
                    self.assertEqual((batch.tool_calls, batch.out, batch.paused, batch.ended, status),
                                     ([], [drop], not no_browser, "exit /b", 2))

    def test_the_interpreter_expands_as_cmd_does(self):
        rows = [
            # %-references in a block are expanded when it is read, !-references as each command runs.
            ('setlocal EnableDelayedExpansion\nset "x=1"\nif "a"=="a" (\n  set "x=2"\n  echo %x% !x!\n)\necho %x%',
             ["1 2", "2"]),
            # The sets after endlocal on its line keep the values expanded before it ran.
            ('setlocal\nset "x=outer"\nsetlocal\nset "x=inner"\nset "y=new"\nendlocal & set "x=%x%"\necho %x% [%y%]',
             ["inner []"]),
            ('setlocal EnableDelayedExpansion\nset "x=aBcbd"\necho !x:*b=! !x:b=-! !x:~1,2! [!y!] !x:*z=!',
             ["cbd a-c-d Bc [] aBcbd"]),
            ("echo !x!", ["!x!"]),
        ]
        for text, out in rows:
            with self.subTest(text=text):
                batch = Batch(text, "t.cmd", [], [], True)
                batch.run()
                self.assertEqual(batch.out, out)

    def test_the_interpreter_refuses_forms_it_does_not_know(self):
        for text in ["setlocal EnableExtensions", "call :x", "echo %~s1", 'if /i "a"=="A" echo x', "echo a | more",
                     'setlocal EnableDelayedExpansion\nset "x=abc"\necho !x:~-1!', "exit /b", "echo (x)",
                     'if "a"=="a" (\n  echo x\n) else (\n  echo y\n)', "endlocal", "echo %x:~0,1%"]:
            with self.subTest(text=text), self.assertRaises(Unsupported):
                Batch(text, "t.cmd", ["C:\\A"], [], True).run()


if __name__ == "__main__":
    CmdScripts.folder = sys.argv.pop(1)
    unittest.main()
