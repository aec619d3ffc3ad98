# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the window's check and its pictures: a virtual display of the given size with
# openbox, and a wine session on it under French settings (its French locale serves the
# caller's commands too). Sets here, work (a scratch folder) and app (the window's process,
# for the caller to set); everything started ends with the caller's shell.
#   source tests/winapp/window_session.sh WIDTHxHEIGHT
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
# shellcheck source=../../scripts/display.sh
source "$here/scripts/display.sh"
# shellcheck source=../windows/wine-env.sh
source "$here/tests/windows/wine-env.sh"

work="$(mktemp -d)"
xvfb="" wm="" app=""
window_session_end() {
  [[ -z "$app" ]] || { kill "$app" 2>/dev/null || true; wait "$app" 2>/dev/null || true; }
  wine_session_end
  end_own "$wm"
  end_own "$xvfb"
  rm -rf "$work"
}
trap window_session_end EXIT
start_xvfb "$work" "$1"
VANTOREL_WINE_LOCALES=fr_FR wine_session_start "$work/wine" "$DISPLAY"
export LOCPATH="$VANTOREL_WINE_LOCPATH"
{ export LC_ALL=fr_FR.UTF-8 TZ=Europe/Paris; } 2>/dev/null
HOME="$work" XDG_CONFIG_HOME="$work" XDG_CACHE_HOME="$work" openbox >"$work/wm.log" 2>&1 &
wm=$!

run() { "$here/tests/windows/wine-run.sh" "$@"; }
