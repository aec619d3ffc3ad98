#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Screenshots of the real program on a virtual display: both tabs and the About
# dialog, at 96 dots per inch (docs/) or at the density given (out/, e.g. 144 or 192).
# A Qt style given second (adwaita, adwaita-dark..., or default for none) is taken as a
# user sets one, under openbox, into out/ with the windows' frames.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dpi="${1:-96}"
style="${2:-}"
"$here/scripts/deps.sh" run
"$here/scripts/build.sh" program >/dev/null
app="$here/build-program/app/vantorel"
if [[ "$dpi" == 96 ]]; then dest="$here/docs"; suffix=""; else dest="$here/out"; suffix="-${dpi}dpi"; fi
[[ -z "$style" ]] || { dest="$here/out"; suffix="$suffix-$style"; }
mkdir -p "$dest"

source "$here/scripts/display.sh"
start_virtual_display "$dpi"
frame=()
if [[ -n "$style" ]]; then
  [[ "$style" == default ]] || export QT_STYLE_OVERRIDE="$style"
  HOME="$xvfb_dir" XDG_CONFIG_HOME="$xvfb_dir" XDG_CACHE_HOME="$xvfb_dir" openbox >"$xvfb_dir/wm.log" 2>&1 &
  # It ends with the display.
  sleep 1
  frame=(-frame)
fi
scale=$(awk "BEGIN{print $dpi/96}")
# The screen's density as Qt takes it; the program itself reads no setting.
[[ "$dpi" == 96 ]] || export QT_SCREEN_SCALE_FACTORS="$scale"

# Clicks at a point given in the form's own (96 dpi) coordinates.
click() {
  xdotool mousemove --window "$1" "$(awk "BEGIN{print int($2*$scale)}")" "$(awk "BEGIN{print int($3*$scale)}")" click 1
  sleep 0.7
}

run_in_own_bus "$app"
main="$(window_of Vantorel)"
sleep 1
import "${frame[@]}" -window "$main" "$dest/distances$suffix.png"
click "$main" 90 10
import "${frame[@]}" -window "$main" "$dest/unites$suffix.png"
# "About ", at the bottom right: a style with taller tabs moves it down.
height="$(xwininfo -id "$main" | awk '/Height:/{print $2}')"
click "$main" 270 "$(awk "BEGIN{print $height/$scale - 6}")"
about="$(window_of 'A Propos')"
sleep 0.5
import "${frame[@]}" -window "$about" "$dest/apropos$suffix.png"
echo "Screenshots in $dest: distances$suffix.png unites$suffix.png apropos$suffix.png"
