# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Reading a running program through AT-SPI, as a screen reader does: the checks of the
desktop test and of the installed package's smoke test share these."""
import contextlib
import os
import re
import subprocess
import time

import pyatspi

failures = []


def about_version_text():
    """The About box's version line, from the package version (the project's one version,
    which debian/changelog names): "1.0.0" reads "Version 1.0 (Build 1.0.0.0)"."""
    changelog = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "debian", "changelog")
    with open(changelog, encoding="utf-8") as f:
        version = f.readline().split("(", 1)[1].split(")", 1)[0]
    # The upstream version alone: no epoch, Debian revision, binNMU or backport suffix.
    version = version.split(":", 1)[-1].rsplit("-", 1)[0]
    version = re.split(r"[~+]", version, maxsplit=1)[0]
    numbers = (version.split(".") + ["0", "0", "0"])[:4]
    short = ".".join(numbers[:3] if numbers[2] != "0" else numbers[:2])
    return f"Version {short} (Build {'.'.join(numbers)})"


def check(condition, what):
    """Prints the check as ok or FAIL and records a failure; gives the condition back."""
    print(("ok    " if condition else "FAIL  ") + what, flush=True)
    if not condition:
        failures.append(what)
    return condition


def wait_for(probe, timeout=20.0):
    """Polls probe every 50 ms; its first true value, or None after the timeout."""
    end = time.monotonic() + timeout
    while True:
        try:
            value = probe()
        except Exception:  # the tree changes while windows come and go
            value = None
        if value or time.monotonic() > end:
            return value or None
        time.sleep(0.05)


def application(name):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == name:
            return app
    return None


def showing_window(app, name):
    for window in app:
        if window is not None and window.name == name and window.getState().contains(pyatspi.STATE_SHOWING):
            return window
    return None


def descendants(root, role):
    return pyatspi.findAllDescendants(root, lambda a: a.getRole() == role)


def press(accessible):
    action = accessible.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    action.doAction(names.index("Press"))


@contextlib.contextmanager
def running(program):
    """The program started for the checks inside, and ended after them."""
    child = subprocess.Popen([program])
    try:
        yield child
    finally:
        child.terminate()
        try:
            child.wait(5)
        except subprocess.TimeoutExpired:
            child.kill()
            child.wait()


def read_main_window(program):
    """The running program's application and its showing main window; None for what
    does not come (each checked)."""
    app = wait_for(lambda: application("vantorel"))
    if not check(app is not None, f"{program} is on the accessibility bus"):
        return None, None
    window = wait_for(lambda: showing_window(app, "Vantorel"))
    check(window is not None, "main window \"Vantorel\" is showing")
    return app, window


def close_with_ok(app, dialog, indent=""):
    """Presses the dialog's Ok button and checks that the dialog goes."""
    name = dialog.name  # read while the dialog is there
    ok = [b for b in descendants(dialog, pyatspi.ROLE_PUSH_BUTTON) if b.name == "Ok"]
    if check(len(ok) == 1, f"{indent}its Ok button"):
        press(ok[0])
        check(wait_for(lambda: not showing_window(app, name)) is not None, f"{indent}Ok closes it")
