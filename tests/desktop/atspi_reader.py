"""Reading a running program through AT-SPI, as a screen reader does: the checks of the
desktop test and of the installed package's smoke test share these."""
import time

import pyatspi

failures = []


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
