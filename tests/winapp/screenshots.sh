#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Pictures of the Windows window under wine, on a virtual display of its own with openbox,
# at 100 %, 150 % and 200 % (wine's LogPixels, 96, 144 and 192 dots per inch), with the windows'
# frames: both pages, the error box and the About box, into out/windows/:
#   window-distances-100.png  window-unites-100.png  window-error-100.png  window-about-100.png
#   and the same at 150 and 200.
# Usage: tests/winapp/screenshots.sh [BUILD_DIR]   (a Windows build, build-win32 by default);
# ./scripts/windows.sh --pictures builds the window and runs it on out/windows/build-win32.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$(cd "${1:-$here/build-win32}" && pwd)"
out="$here/out/windows"
mkdir -p "$out"
# shellcheck source=window_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/window_session.sh" 1600x1200
driver="$build/tests/winapp/window_driver.exe"
# The window on screen with the given title and its frame, once it has painted.
shoot() {
  local id
  sleep 0.7
  id="$(xdotool search --onlyvisible --name "^$1\$" | tail -n1)"
  import -window "$id" -frame "$2"
  echo "$2"
}

for scale in 100 150 200; do
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d $((96 * scale / 100)) /f >/dev/null 2>&1
  run "$build/bin/vantorel.exe" &
  app=$!
  run "$driver" startup >/dev/null
  shoot Vantorel "$out/window-distances-$scale.png"
  xdotool key ctrl+Tab
  shoot Vantorel "$out/window-unites-$scale.png"
  xdotool key ctrl+Tab
  # shellcheck disable=SC2046
  xdotool mousemove --sync $(run "$driver" point 112 | tr -d '\r') click 1
  xdotool key --delay 50 End shift+Home BackSpace
  shoot Vantorel "$out/window-error-$scale.png"
  xdotool key Return
  xdotool type --delay 50 1
  xdotool key F1
  shoot "A Propos" "$out/window-about-$scale.png"
  xdotool key Return
  run "$driver" quit >/dev/null
  wait "$app" || true
  app=""
done
