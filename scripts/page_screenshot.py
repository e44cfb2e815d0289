#!/usr/bin/env python3
"""Opens a local web page in headless Chromium and saves a PNG of the whole page.

Chromium is driven through its DevTools protocol over a pipe, so the picture is taken when the page has loaded and
its fonts are ready, never after a guessed delay, and it covers the page's full height. The page must load
cleanly: a script error, a console error, a log entry of level error (a file that failed to load, say) or a request
for anything but the page itself makes the run fail with exit status 1, after saving the picture.
Usage: page_screenshot.py PAGE.html OUT.png [--width PIXELS] [--browser PATH]
"""
import argparse
import base64
import json
import os
import pathlib
import select
import shutil
import subprocess
import sys
import tempfile
import time

# A guard against a browser that hangs, not a measure of speed: a page loads in a second or two.
DEADLINE_SECONDS = 180

# Everything that would reach the network or show a first-run screen stays off.
BROWSER_FLAGS = [
    "--headless",
    "--no-sandbox",  # CI runs as root, where Chromium's sandbox cannot start
    "--disable-gpu",
    "--remote-debugging-pipe",
    "--no-first-run",
    "--no-default-browser-check",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-default-apps",
    "--disable-extensions",
    "--disable-sync",
    "--disable-dev-shm-usage",
    "--force-color-profile=srgb",  # CSS colours land in the PNG unchanged
    "--hide-scrollbars",
    "--mute-audio",
    "--host-resolver-rules=MAP * ~NOTFOUND",
]


class BrowserError(Exception):
    pass


class Browser:
    """One Chromium process; messages are JSON texts ended by a NUL byte, read on fd 4 and written on fd 3."""

    def __init__(self, executable, profile, log):
        to_browser_read, self._to_browser = os.pipe()
        self._from_browser, from_browser_write = os.pipe()

        def use_pipes_as_fd3_and_fd4():
            # Duplicated above 4 first, so neither end can be overwritten by the other's dup2.
            reading, writing = os.dup(to_browser_read), os.dup(from_browser_write)
            os.dup2(reading, 3)
            os.dup2(writing, 4)

        self._process = subprocess.Popen(
            [executable, *BROWSER_FLAGS, f"--user-data-dir={profile}", "about:blank"],
            stdin=subprocess.DEVNULL, stdout=log, stderr=log, close_fds=False,
            preexec_fn=use_pipes_as_fd3_and_fd4)
        os.close(to_browser_read)
        os.close(from_browser_write)
        self._next_id = 0
        self._buffer = b""
        self._deadline = time.monotonic() + DEADLINE_SECONDS
        self.events = []

    def close(self):
        try:
            self.send("Browser.close")
        except (BrowserError, OSError):
            pass
        try:
            self._process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self._process.kill()
            self._process.wait()
        os.close(self._to_browser)
        os.close(self._from_browser)

    def send(self, method, params=None, session=None):
        """Sends a command and returns its result; events that arrive meanwhile are kept in self.events."""
        self._next_id += 1
        message = {"id": self._next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        os.write(self._to_browser, json.dumps(message).encode() + b"\0")
        while True:
            answer = self._receive()
            if answer.get("id") == self._next_id:
                if "error" in answer:
                    raise BrowserError(f"{method}: {answer['error'].get('message')}")
                return answer.get("result", {})
            if "method" in answer:
                self.events.append(answer)

    def wait_for_event(self, method, session):
        while True:
            for event in self.events:
                if event["method"] == method and event.get("sessionId") == session:
                    return event
            self.events.append(self._receive())

    def _receive(self):
        while b"\0" not in self._buffer:
            remaining = self._deadline - time.monotonic()
            if remaining <= 0:
                raise BrowserError(f"Chromium gave no answer within {DEADLINE_SECONDS} s")
            ready, _, _ = select.select([self._from_browser], [], [], remaining)
            if ready:
                chunk = os.read(self._from_browser, 1 << 16)
                if not chunk:
                    raise BrowserError("Chromium closed its end of the pipe")
                self._buffer += chunk
        text, self._buffer = self._buffer.split(b"\0", 1)
        return json.loads(text)


def page_problems(events, session, page_url):
    """What went wrong while the page loaded, one line each."""
    problems = []
    for event in events:
        if event.get("sessionId") != session:
            continue
        method, params = event["method"], event.get("params", {})
        if method == "Runtime.exceptionThrown":
            problems.append("script error: " + params["exceptionDetails"].get("text", ""))
        elif method == "Runtime.consoleAPICalled" and params.get("type") in ("error", "assert"):
            problems.append("console error: " + " ".join(str(a.get("value", "")) for a in params.get("args", [])))
        elif method == "Log.entryAdded" and params["entry"].get("level") == "error":
            problems.append("log error: " + params["entry"].get("text", ""))
        elif method == "Network.requestWillBeSent" and params["request"]["url"] != page_url:
            problems.append("requested " + params["request"]["url"])
        elif method == "Network.loadingFailed":
            problems.append("failed to load: " + params.get("errorText", ""))
    return problems


def screenshot(browser, page_url, width):
    """Loads the page in a new tab, takes its picture; returns the PNG bytes and the problems seen."""
    target = browser.send("Target.createTarget", {"url": "about:blank"})["targetId"]
    session = browser.send("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
    for domain in ("Page", "Runtime", "Log", "Network"):
        browser.send(domain + ".enable", session=session)
    browser.send("Emulation.setDeviceMetricsOverride",
                 {"width": width, "height": 600, "deviceScaleFactor": 1, "mobile": False}, session)
    navigation = browser.send("Page.navigate", {"url": page_url}, session)
    if navigation.get("errorText"):
        raise BrowserError(f"cannot open {page_url}: {navigation['errorText']}")
    browser.wait_for_event("Page.loadEventFired", session)
    size = browser.send("Runtime.evaluate", {
        "expression": "document.fonts.ready.then(() => [document.documentElement.scrollWidth, "
                      "document.documentElement.scrollHeight])",
        "awaitPromise": True, "returnByValue": True}, session)["result"]["value"]
    picture = browser.send("Page.captureScreenshot", {
        "format": "png", "captureBeyondViewport": True,
        "clip": {"x": 0, "y": 0, "width": size[0], "height": size[1], "scale": 1}}, session)
    return base64.b64decode(picture["data"]), page_problems(browser.events, session, page_url)


def main():
    parser = argparse.ArgumentParser(description="Saves a PNG of a local web page, as headless Chromium shows it.")
    parser.add_argument("page", type=pathlib.Path)
    parser.add_argument("png", type=pathlib.Path)
    parser.add_argument("--width", type=int, default=800)
    parser.add_argument("--browser", default="chromium")
    arguments = parser.parse_args()

    executable = shutil.which(arguments.browser)
    if executable is None:
        sys.exit(f"page_screenshot: {arguments.browser} not found; install Debian's chromium package")
    page_url = arguments.page.resolve().as_uri()
    with tempfile.TemporaryDirectory(prefix="quarrywatch-browser-") as profile, \
            tempfile.TemporaryFile() as log:
        browser = Browser(executable, profile, log)
        try:
            png, problems = screenshot(browser, page_url, arguments.width)
        except BrowserError as error:
            log.seek(0)
            sys.stderr.write(log.read().decode(errors="replace")[-4000:])
            sys.exit(f"page_screenshot: {error}")
        finally:
            browser.close()
    arguments.png.write_bytes(png)
    for problem in problems:
        print(f"page_screenshot: {arguments.page}: {problem}", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
