#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Screenshots of the real program on a virtual display: both tabs and the About
# dialog, at 96 dots per inch (docs/) or at the density given (out/, e.g. 144 or 192).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dpi="${1:-96}"
"$here/scripts/deps.sh" run
BUILD_TARGET=vantorel "$here/scripts/build.sh" "$here/build" >/dev/null
app="$here/build/app/vantorel"
if [[ "$dpi" == 96 ]]; then dest="$here/docs"; suffix=""; else dest="$here/out"; suffix="-${dpi}dpi"; fi
mkdir -p "$dest"

source "$here/scripts/display.sh"
start_virtual_display "$dpi"
scale=$(awk "BEGIN{print $dpi/96}")
# The screen's density as Qt takes it; the program itself reads no setting.
[[ "$dpi" == 96 ]] || export QT_SCREEN_SCALE_FACTORS="$scale"

# Clicks at a point given in the form's own (96 dpi) coordinates.
click() {
  xdotool mousemove --window "$1" "$(awk "BEGIN{print int($2*$scale)}")" "$(awk "BEGIN{print int($3*$scale)}")" click 1
  sleep 0.7
}

"$app" &
appid=$!
main="$(window_of Vantorel)"
sleep 1
import -window "$main" "$dest/distances$suffix.png"
click "$main" 90 10
import -window "$main" "$dest/unites$suffix.png"
click "$main" 270 245
about="$(window_of 'A Propos')"
sleep 0.5
import -window "$about" "$dest/apropos$suffix.png"
echo "Screenshots in $dest: distances$suffix.png unites$suffix.png apropos$suffix.png"
