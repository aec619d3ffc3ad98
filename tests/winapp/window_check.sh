#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The window under wine, on a virtual display of its own with a window manager, in a wine
# session of the run's own: the start-up texts read from the controls by their IDs, the
# shared conversion cases through the edits, real keys typed into a field (xdotool), the
# error box found and closed, the About box with the program's version read from the .exe,
# a start under settings with a full stop; and winapp_tests.exe, the window in its own
# process with the shell and the error box as seams.
# Usage: window_check.sh BUILD_DIR...   (each a Windows build: bin/vantorel.exe,
# tests/winapp/window_driver.exe and tests/winapp/winapp_tests.exe)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
(($#)) || { echo "usage: window_check.sh BUILD_DIR..." >&2; exit 2; }
# shellcheck source=window_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/window_session.sh" 1280x1024
failures=0
check() {
  local out status=0
  out="$(run "$driver" "$@" 2>&1)" || status=$?
  echo "  $out" | tr -d '\r'
  ((status == 0)) || failures=$((failures + 1))
}
start_window() {
  run "$exe" &
  app=$!
}
stop_window() {
  check quit
  for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
  end_own "$app"
  app=""
}
# A real click at the middle of control ID, on the X display.
click() {
  local point
  point="$(run "$driver" point "$1" | tr -d '\r')"
  # shellcheck disable=SC2086
  xdotool mousemove --sync $point click 1
}

for build in "$@"; do
  exe="$(cd "$build" && pwd)/bin/vantorel.exe"
  driver="$(cd "$build" && pwd)/tests/winapp/window_driver.exe"
  echo "$exe"
  # The window in the test's own process first, with its seams.
  if run "$(cd "$build" && pwd)/tests/winapp/winapp_tests.exe" >"$work/winapp_tests.log" 2>&1; then
    echo "  ok: winapp_tests"
  else
    cat "$work/winapp_tests.log"
    failures=$((failures + 1))
  fi
  run "$driver" decimal , >/dev/null
  start_window
  check startup
  check names
  check cases ,
  # Keys from the X server: "2.5" over the parsec field's text becomes "2,5", and the seven
  # other fields show its conversion.
  click 111
  xdotool key --delay 50 End shift+Home BackSpace
  check errorbox "'' n'est pas une valeur flottante correcte."
  xdotool type --delay 80 "2.5"
  check typed 111 "2,5"
  # The About link, clicked: the box describes the running program; Escape leaves it
  # open, Enter closes it.
  click 224
  check about
  xdotool key Escape
  sleep 0.3
  check about
  xdotool key Return
  check closed
  # F1 opens it as well.
  click 112
  xdotool key F1
  check about
  xdotool key Return
  check closed
  stop_window

  # Settings with a full stop: the comma defaults fail at start-up, after pc is written.
  run "$driver" decimal . >/dev/null
  start_window
  check errorbox "'365,25' n'est pas une valeur flottante correcte."
  check cases .
  stop_window
  run "$driver" decimal , >/dev/null
done
if ((failures)); then
  echo "window_check.sh: $failures check(s) failed" >&2
  exit 1
fi
echo "window_check.sh: every check passed"
