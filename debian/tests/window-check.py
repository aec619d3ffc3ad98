#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Starts the installed window (argv[1]) and reads it through AT-SPI: the start-up
conversion of 1 light-year in the "Distances" edits, then the About box, whose version
texts and icon come from the resources of the installed (stripped) program itself."""
import os
import subprocess
import tempfile
import sys

import pyatspi

# The reading helpers are the desktop test's, from the source tree the test runs in.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "desktop"))
from atspi_reader import about_version_text, check, close_with_ok, descendants, failures, press, read_main_window, running, showing_window, wait_for  # noqa: E402

STARTUP = {
    "Parsec": "0,306644365258284",
    "Années lumière": "1",
    "Jours lumière": "365,25",
    "Heures lumière": "8766",
    "Minutes lumière": "525960",
    "Secondes lumière": "31557600",
    "Unités astronomique": "63250",
    "Millions de kilomètres": "9460731,798",
}
ICON = "/usr/share/icons/hicolor/32x32/apps/org.example.vantorel.png"


ABOUT_TEXTS = ["Vantorel", about_version_text()]

def text_of(accessible):
    text = accessible.queryText()
    return text.getText(0, text.characterCount)


def shows_icon(x, y):
    """The screen's 32x32 pixels at x, y against the theme icon laid on the same
    background (the screen's top left pixel, outside the drawing)."""
    with tempfile.TemporaryDirectory() as scratch:
        shot = os.path.join(scratch, "shot.png")
        subprocess.run(["import", "-window", "root", "-crop", f"32x32+{x}+{y}", "+repage", shot], check=True)
        background = subprocess.run(["convert", shot, "-format", "%[pixel:p{0,0}]", "info:"],
                                    check=True, capture_output=True, text=True).stdout
        wanted = os.path.join(scratch, "wanted.png")
        subprocess.run(["convert", ICON, "-background", background, "-flatten", wanted], check=True)
        compared = subprocess.run(["compare", "-metric", "AE", "-fuzz", "2%", shot, wanted, "null:"],
                                  capture_output=True, text=True)
        print(f"      pixels unlike the theme icon: {compared.stderr.strip()}", flush=True)
        return compared.returncode == 0


def check_program(program):
    app, window = read_main_window(program)
    if window is None:
        return
    edits = {e.name: e for e in descendants(window, pyatspi.ROLE_TEXT)}
    for name, wanted in STARTUP.items():
        got = text_of(edits[name]) if name in edits else None
        check(got == wanted, f"{name}: {got!r}, start-up value {wanted!r}")

    about = [a for a in pyatspi.findAllDescendants(window, lambda a: a.name == "About ")]
    if not check(len(about) == 1, "one \"About \" label"):
        return
    press(about[0])
    dialog = wait_for(lambda: showing_window(app, "A Propos"))
    if not check(dialog is not None, "\"A Propos\" opens"):
        return
    labels = [a.name for a in descendants(dialog, pyatspi.ROLE_LABEL)]
    for wanted in ABOUT_TEXTS:
        check(wanted in labels, f"About box shows {wanted!r}: {labels}")
    check(program in labels, f"About box names the program's file {program!r}")
    # The icon: a 32x32 picture left of the texts, drawn from the program's own
    # resources; on screen it must show the same drawing as the installed theme icon.
    pictures = [a for a in pyatspi.findAllDescendants(dialog, lambda a: a.getRole() == pyatspi.ROLE_FILLER)
                if tuple(a.queryComponent().getExtents(pyatspi.DESKTOP_COORDS))[2:] == (32, 32)]
    if check(len(pictures) == 1, "About box has one 32x32 picture"):
        x, y, _, _ = tuple(pictures[0].queryComponent().getExtents(pyatspi.DESKTOP_COORDS))
        check(shows_icon(x, y), "  it shows the program's icon")
    close_with_ok(app, dialog)


if __name__ == "__main__":
    if len(sys.argv) > 2:
        ICON = sys.argv[2]
    with running(sys.argv[1]):
        check_program(sys.argv[1])
    if failures:
        print(f"{len(failures)} check(s) failed", file=sys.stderr)
        sys.exit(1)
