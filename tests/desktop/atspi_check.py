#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The real program's accessibility tree as a screen reader reads it through AT-SPI.

Run by atspi_session.sh inside a private X display and D-Bus session; starts PROGRAM
and checks the main window's role, every edit's name, description and label, and the
About label: a press action and the key F1 that open the About box as a click does,
the label taking no focus."""
import subprocess
import sys

import pyatspi

from atspi_reader import about_version_text, check, close_with_ok, descendants, failures, press, read_main_window, running, showing_window, wait_for

# name, description, caption label (the "labelled by" target), page
EDITS = [
    ("Parsec", "pc", "Parsec :", "Distances"),
    ("Années lumière", "a-l", "Années lumière :", "Distances"),
    ("Jours lumière", "j-l", "Jours lumière :", "Distances"),
    ("Heures lumière", "h-l", "Heures lumière :", "Distances"),
    ("Minutes lumière", "min-l", "Minutes lumière :", "Distances"),
    ("Secondes lumière", "s-l", "Secondes lumière :", "Distances"),
    ("Unités astronomique", "ua", "Unités astronomique :", "Distances"),
    ("Millions de kilomètres", "Mkm", "Millions de kilomètres", "Distances"),
    ("Vitesse de la lumière", "Km/s", "Vitesse de la lumière :", "Unités"),
    ("Jour", "s", "Jour :", "Unités"),
    ("Année", "jours", "Année :", "Unités"),
    ("Unité astronomique (ua)", "km", "Unité astronomique (ua) :", "Unités"),
    ("Année lumière (a-l)", "ua", "Année lumière (a-l) :", "Unités"),
    ("Parsec (pc)", "ua", "Parsec (pc) :", "Unités"),
]


def role_name(accessible):
    return accessible.getRoleName()


def check_program(program):
    app, main_window = read_main_window(program)
    if main_window is None:
        return
    check(main_window.getRole() in (pyatspi.ROLE_FRAME, pyatspi.ROLE_WINDOW),
          f"main window's role is frame or window: {role_name(main_window)}")

    edits = {e.name: e for e in descendants(main_window, pyatspi.ROLE_TEXT)}
    for name, description, caption, page in EDITS:
        edit = edits.get(name)
        if not check(edit is not None, f"edit \"{name}\" ({page})"):
            continue
        check(edit.description == description, f"  description \"{edit.description}\"")
        labels = [r.getTarget(i).name for r in edit.getRelationSet()
                  if r.getRelationType() == pyatspi.RELATION_LABELLED_BY for i in range(r.getNTargets())]
        check(labels == [caption], f"  labelled by {labels}")
    check(len(edits) == len(EDITS), f"{len(EDITS)} edits and no other text field: {sorted(edits)}")

    about_labels = [a for a in pyatspi.findAllDescendants(main_window, lambda a: a.name == "About ")]
    if not check(len(about_labels) == 1, "one \"About \" label"):
        return
    about = about_labels[0]
    check(about.getRole() in (pyatspi.ROLE_LINK, pyatspi.ROLE_LABEL), f"About label's role: {role_name(about)}")
    check(not about.getState().contains(pyatspi.STATE_FOCUSABLE), "About label takes no focus (no tab stop)")
    action = about.queryAction()
    actions = [(action.getName(i), action.getKeyBinding(i)) for i in range(action.nActions)]
    if not check(("Press", "F1") in actions, f"About label's actions (name, key binding): {actions}"):
        return

    # The press action opens the About box, as a click does.
    press(about)
    dialog = wait_for(lambda: showing_window(app, "A Propos"))
    if check(dialog is not None, "press opens \"A Propos\""):
        check(dialog.getRole() == pyatspi.ROLE_DIALOG, f"  its role: {role_name(dialog)}")
        texts = [a.name for a in descendants(dialog, pyatspi.ROLE_LABEL)]
        check("Vantorel" in texts and about_version_text() in texts, "  it describes the program")
        close_with_ok(app, dialog, "  ")

    # F1 from the keyboard, with an edit focused. With no window manager here to hand
    # the keyboard back once the box closed, the window is given it directly.
    light_years = edits.get("Années lumière")
    if light_years is None:
        return
    subprocess.run(["xdotool", "search", "--sync", "--name", "^Vantorel$", "windowfocus", "--sync"],
                   check=True, timeout=10)
    light_years.queryComponent().grabFocus()
    focused = wait_for(lambda: light_years.getState().contains(pyatspi.STATE_FOCUSED))
    if not check(focused is not None, "edit \"Années lumière\" has the focus"):
        return
    subprocess.run(["xdotool", "key", "F1"], check=True)
    dialog = wait_for(lambda: showing_window(app, "A Propos"))
    if check(dialog is not None, "F1 opens \"A Propos\""):
        close_with_ok(app, dialog, "  ")


if __name__ == "__main__":
    with running(sys.argv[1]):
        check_program(sys.argv[1])
    print(f"{len(failures)} failure(s)")
    sys.exit(1 if failures else 0)
