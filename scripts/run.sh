#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds and starts Vantorel. Without a display it starts a virtual one, saves a
# screenshot of the window and says where.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/deps.sh" run
# The program alone, in a folder of its own: nothing that only the tests need.
"$here/scripts/build.sh" program
app="$here/build-program/app/vantorel"

if [[ -n "${DISPLAY:-}" ]] && xdpyinfo >/dev/null 2>&1; then
  exec "$app"
fi

source "$here/scripts/display.sh"
start_virtual_display
run_in_own_bus "$app"
window_of Vantorel >/dev/null
sleep 1
mkdir -p "$here/out"

# Where the regional settings use a decimal point, the start-up conversion stops on the
# form's comma defaults and the error box opens before the window: say so, picture it,
# close it, then picture the window as it is left.
box="$(dialog_of Vantorel)"
if [[ -n "$box" ]]; then
  import -window "$box" "$here/out/vantorel-error.png"
  setting="$(numeric_setting)"
  echo "Vantorel opened with its start-up error box (screenshot: $here/out/vantorel-error.png):" \
    "its default texts are written with a decimal comma, and the number settings here" \
    "(${setting:-none}) do not read them. Under LC_NUMERIC=fr_FR.UTF-8, or with no locale named," \
    "the defaults convert."
  xdotool windowfocus --sync "$box" key Return 2>/dev/null || true
  sleep 1
fi
window="$(main_window_of Vantorel)" || {
  echo "No display here: Vantorel ran on the virtual display $DISPLAY; its window did not show after the error box."
  exit 0
}
import -window "$window" "$here/out/vantorel.png"
echo "No display here: Vantorel ran on the virtual display $DISPLAY; screenshot of its window: $here/out/vantorel.png"
