#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Under a real window manager on a private Xvfb, the frames of the main window and of
# the About dialog are centred on the work area within one pixel, and the dialog is
# transient for the main window.
#   frame_centred.sh PROGRAM openbox|xfwm4 [TOP LEFT BOTTOM RIGHT]
# The margins narrow openbox's work area (none by default; xfwm4 takes none).
# Everything it starts ends with it; each wait is a poll with a time limit.
set -euo pipefail
app="$1" wm="$2"
top="${3:-0}" left="${4:-0}" bottom="${5:-0}" right="${6:-0}"
width=1280 height=1024

tmp="$(mktemp -d)"
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  # A window manager slowed by a loaded machine may outlive its SIGTERM for a while;
  # the test has its answer by now, so what is still there after five seconds is killed.
  local alive
  for _ in $(seq 100); do
    alive=0
    for pid in "${pids[@]}"; do kill -0 "$pid" 2>/dev/null && alive=1; done
    ((alive)) || break
    sleep 0.05
  done
  for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$tmp"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# Polls "$@" every 50 ms for up to ten seconds until it succeeds.
poll() {
  for _ in $(seq 200); do "$@" && return 0; sleep 0.05; done
  return 1
}

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/display.sh"
start_xvfb "$tmp" "${width}x${height}" || exit 1
pids+=("$xvfb")

case "$wm" in
  openbox)
    sed -e "/<margins>/,/<\/margins>/{s|<top>0<|<top>$top<|;s|<left>0<|<left>$left<|;s|<bottom>0<|<bottom>$bottom<|;s|<right>0<|<right>$right<|}" \
      /etc/xdg/openbox/rc.xml >"$tmp/rc.xml"
    HOME="$tmp" XDG_CONFIG_HOME="$tmp" XDG_CACHE_HOME="$tmp" openbox --config-file "$tmp/rc.xml" >"$tmp/wm.log" 2>&1 &
    ;;
  xfwm4)
    # Its settings come from a settings daemon on a private session bus; the bus runs
    # in a process group of its own, ended whole with everything it started.
    setsid dbus-daemon --session --nofork --address="unix:path=$tmp/bus" >"$tmp/bus.log" 2>&1 &
    bus=$!
    trap 'kill -- -"$bus" 2>/dev/null || true; cleanup' EXIT
    poll test -S "$tmp/bus" || fail "no session bus"
    HOME="$tmp" XDG_CONFIG_HOME="$tmp" XDG_CACHE_HOME="$tmp" DBUS_SESSION_BUS_ADDRESS="unix:path=$tmp/bus" \
      xfwm4 --compositor=off >"$tmp/wm.log" 2>&1 &
    ;;
  *) fail "unknown window manager $wm" ;;
esac
pids+=($!)
expected_area="$left, $top, $((width - left - right)), $((height - top - bottom))"
work_area_ready() { xprop -root _NET_WORKAREA 2>/dev/null | grep -q "= $expected_area"; }
poll work_area_ready || fail "$wm did not set the work area $expected_area: $(xprop -root _NET_WORKAREA 2>&1)"

env -u QT_QPA_PLATFORM -u QT_SCREEN_SCALE_FACTORS -u QT_SCALE_FACTOR QT_QPA_PLATFORM=xcb "$app" >"$tmp/app.log" 2>&1 &
pids+=($!)

window=""
find_window() { window="$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1)"; [[ -n "$window" ]]; }

# Frame of a framed window: "x y w h".
read_frame() {
  local info extents x y w h l r t b
  info="$(xwininfo -id "$1" 2>/dev/null)" || return 1
  extents="$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ' ')"
  [[ -n "$extents" ]] || return 1
  IFS=, read -r l r t b <<<"$extents"
  x=$(awk '/Absolute upper-left X/{print $4}' <<<"$info")
  y=$(awk '/Absolute upper-left Y/{print $4}' <<<"$info")
  w=$(awk '/Width:/{print $2}' <<<"$info")
  h=$(awk '/Height:/{print $2}' <<<"$info")
  echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}

# Whether the frame's centre is the work area's within one pixel on each axis; the
# frame read is kept in $frame and the offsets in $dx and $dy (twice the pixels).
frame="" dx="" dy=""
frame_centred() {
  local x y w h
  frame="$(read_frame "$1")" || return 1
  read -r x y w h <<<"$frame"
  dx=$((2 * (x - left) + w - (width - left - right)))
  dy=$((2 * (y - top) + h - (height - top - bottom)))
  ((dx >= -2 && dx <= 2 && dy >= -2 && dy <= 2))
}

# The window may be placed again just after it is framed: wait for the centre, then
# make sure it stays there.
check_centred() {
  local name="$1" id="$2"
  if ! poll frame_centred "$id" || ! { sleep 0.3; frame_centred "$id"; }; then
    fail "$wm, $name: frame ${frame:-never framed} is off the centre of $expected_area by ($((dx / 2)), $((dy / 2))) pixels"
  fi
  echo "$wm, $name: frame (x y w h) $frame centred on the work area $expected_area"
}

poll find_window Vantorel || fail "no main window: $(cat "$tmp/app.log")"
main="$window"
check_centred "main window" "$main"

# A click on "About " opens the dialog.
xdotool mousemove --window "$main" 270 245 click 1
poll find_window "A Propos" || fail "no About dialog"
about="$window"
check_centred "About dialog" "$about"
transient="$(xprop -id "$about" WM_TRANSIENT_FOR 2>/dev/null | sed -n 's/.*# //p')"
[[ "$((transient))" == "$((main))" ]] || fail "the About dialog is transient for '$transient', not the main window $(printf '0x%x' "$main")"
echo "About dialog: transient for the main window"
