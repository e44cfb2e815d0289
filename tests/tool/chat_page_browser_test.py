#!/usr/bin/env python3
"""The demo hunt's chat page in a real browser: it loads cleanly, and its picture shows the health bands' colours.

Runs the built quarrywatch-sim on the demo hunt with --html, has headless Chromium take a picture of the page, and
reads the PNG back. The colours sought are the ones the page's style sheet gives the colour words, so the test
follows the tool's one colour table. The page and its picture stay in OUT_DIR for a look after a failure.
Usage: chat_page_browser_test.py TOOL SCENARIO SCREENSHOT_SCRIPT OUT_DIR [--browser PATH]
"""
import argparse
import pathlib
import re
import struct
import subprocess
import sys
import zlib

HEALTH_BANDS = ["GREEN", "YELLOW", "ORANGE", "RED", "DARKRED"]
# A health line's bar is at least one pair of solid blocks: well over this many pixels of its exact colour.
MIN_PIXELS_PER_BAND = 100


def read_png(data):
    """Width, height and rows of (r, g, b) tuples of an 8-bit RGB or RGBA PNG without interlacing."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    at, chunks, header = 8, [], None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
        at += 12 + length
    width, height, depth, colour_type, _, _, interlace = header
    if depth != 8 or colour_type not in (2, 6) or interlace != 0:
        raise ValueError(f"unexpected PNG format: depth {depth}, colour type {colour_type}, interlace {interlace}")
    channels = 3 if colour_type == 2 else 4
    raw = zlib.decompress(b"".join(chunks))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, row = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for x in range(stride):
            left = row[x - channels] if x >= channels else 0
            up = previous[x]
            up_left = previous[x - channels] if x >= channels else 0
            if kind == 1:
                row[x] = (row[x] + left) & 0xFF
            elif kind == 2:
                row[x] = (row[x] + up) & 0xFF
            elif kind == 3:
                row[x] = (row[x] + (left + up) // 2) & 0xFF
            elif kind == 4:
                guess = left + up - up_left
                distances = (abs(guess - left), abs(guess - up), abs(guess - up_left))
                row[x] = (row[x] + (left, up, up_left)[distances.index(min(distances))]) & 0xFF
        rows.append([tuple(row[x:x + 3]) for x in range(0, stride, channels)])
        previous = row
    return width, height, rows


def colour_rules(page):
    """The colour of each colour word, from the page's style sheet: {"GREEN": (r, g, b), ...}."""
    rules = {}
    for word, hex_colour in re.findall(r"\.([A-Z]+) \{ color: #([0-9a-f]{6}); \}", page):
        rules[word] = tuple(bytes.fromhex(hex_colour))
    return rules


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("tool")
    parser.add_argument("scenario")
    parser.add_argument("screenshot_script")
    parser.add_argument("out_dir", type=pathlib.Path)
    parser.add_argument("--browser", default="chromium")
    arguments = parser.parse_args()
    arguments.out_dir.mkdir(parents=True, exist_ok=True)
    page_file = arguments.out_dir / "demo-chat.html"
    png_file = arguments.out_dir / "demo-chat.png"
    failures = []

    tool = subprocess.run([arguments.tool, "run", arguments.scenario, "--html", str(page_file)],
                          stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if tool.returncode != 0:
        sys.exit(f"quarrywatch-sim exited with {tool.returncode}: {tool.stderr}")
    page = page_file.read_text(encoding="utf-8")
    colours = colour_rules(page)
    for band in HEALTH_BANDS:
        if band not in colours:
            failures.append(f"the page's style sheet has no colour for {band}")
        if f'\n<bdi class="{band}">▇▇' not in page:
            failures.append(f"the page has no {band} health bar")

    browser = subprocess.run([sys.executable, arguments.screenshot_script, str(page_file), str(png_file),
                              "--browser", arguments.browser], stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                             text=True)
    if browser.returncode != 0:
        failures.append(f"the page did not load cleanly in Chromium:\n{browser.stdout}")
    if png_file.exists():
        width, height, rows = read_png(png_file.read_bytes())
        counts = {band: 0 for band in HEALTH_BANDS}
        wanted = {colours[band]: band for band in HEALTH_BANDS if band in colours}
        for row in rows:
            for pixel in row:
                band = wanted.get(pixel)
                if band:
                    counts[band] += 1
        print(f"{png_file}: {width}x{height}; pixels of each band's colour: {counts}")
        for band, count in counts.items():
            if count < MIN_PIXELS_PER_BAND:
                failures.append(f"the picture has {count} pixels of {band}, fewer than {MIN_PIXELS_PER_BAND}")
    for failure in failures:
        print("FAILED:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
