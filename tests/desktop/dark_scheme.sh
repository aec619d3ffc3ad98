#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The readability check (dark_scheme_check) on a private Xvfb, with Qt's colours taken
# from qt6ct's "darker" scheme as a user of a dark desktop would have them.
# Screenshots of both windows go to OUTDIR.
#   dark_scheme.sh CHECK OUTDIR
set -euo pipefail
check="$1" out="$2"
mkdir -p "$out"
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/display.sh"
start_virtual_display 96
tmp="$xvfb_dir" # removed with the display on exit

scheme=/usr/share/qt6ct/colors/darker.conf
[[ -r "$scheme" ]] || { echo "qt6ct's darker scheme is missing: install qt6ct (deps/desktop-tests.txt)" >&2; exit 1; }
mkdir -p "$tmp/config/qt6ct"
cat >"$tmp/config/qt6ct/qt6ct.conf" <<CONF
[Appearance]
color_scheme_path=$scheme
custom_palette=true
style=Fusion
CONF

env -u QT_SCREEN_SCALE_FACTORS -u QT_SCALE_FACTOR -u QT_STYLE_OVERRIDE \
  HOME="$tmp" XDG_CONFIG_HOME="$tmp/config" QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME=qt6ct \
  VANTOREL_SHOTS="$out" "$check"
