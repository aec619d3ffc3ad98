#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds and starts Vantorel. Without a display it starts a virtual one, saves a
# screenshot of the window and says where.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/deps.sh" run
BUILD_TARGET=vantorel "$here/scripts/build.sh" "$here/build"
app="$here/build/app/vantorel"

if [[ -n "${DISPLAY:-}" ]] && xdpyinfo >/dev/null 2>&1; then
  exec "$app"
fi

source "$here/scripts/display.sh"
start_virtual_display
run_in_own_bus "$app"
window="$(window_of Vantorel)"
sleep 1
mkdir -p "$here/out"
import -window "$window" "$here/out/vantorel.png"
echo "No display here: Vantorel ran on the virtual display $DISPLAY; screenshot of its window: $here/out/vantorel.png"
