#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Wayland checks under a private headless Weston (own runtime folder and socket):
# the real program must put its window on screen, then the window library's checks
# (wayland_check) run there. Screenshots from Weston go to OUTDIR.
# Usage: wayland_session.sh PROGRAM CHECK OUTDIR
set -euo pipefail
program="$1" check="$2" out="$3"
mkdir -p "$out"
runtime="$(mktemp -d)" # private (0700), as Wayland wants its runtime folder
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$runtime"
}
trap cleanup EXIT

# Polls a condition every 50 ms for up to ten seconds.
wait_until() {
  for _ in $(seq 200); do eval "$1" && return 0; sleep 0.05; done
  return 1
}

unset DISPLAY WAYLAND_SOCKET
export XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="vantorel-test-$$" QT_QPA_PLATFORM=wayland
weston --backend=headless-backend.so --use-pixman --width=640 --height=480 --shell=desktop-shell.so \
  --socket="$WAYLAND_DISPLAY" --idle-time=0 --debug --log="$runtime/weston.log" &
pids+=($!)
if ! wait_until '[[ -S "$runtime/$WAYLAND_DISPLAY" ]]'; then
  cat "$runtime/weston.log" >&2; echo "weston did not start" >&2; exit 1
fi

# The real program: its window is titled, drawn and committed; it keeps running.
WAYLAND_DEBUG=client "$program" 2>"$runtime/program.log" &
app=$!
pids+=($app)
drawn='grep -q "set_title(\"Vantorel\")" "$runtime/program.log" && grep -q "wl_surface@[0-9]*\.attach(wl_buffer" "$runtime/program.log"'
if ! wait_until "$drawn"; then
  tail -n 20 "$runtime/program.log" >&2; echo "vantorel showed no window on Wayland" >&2; exit 1
fi
(cd "$out" && rm -f wayland-screenshot-*.png && timeout 10 weston-screenshooter && mv wayland-screenshot-*.png wayland-program.png)
kill -0 "$app" || { echo "vantorel ended on Wayland" >&2; exit 1; }
# A fixed client area of 289 x 252, the compositor is told (decorations come around it).
for request in "set_min_size(289, 252)" "set_max_size(289, 252)"; do
  grep -F "$request" "$runtime/program.log" | grep -q "xdg_toplevel@" || { echo "vantorel did not ask for $request" >&2; exit 1; }
done
echo "vantorel: window on Wayland, $(grep -o 'set_window_geometry([^)]*)' "$runtime/program.log" | head -n1) with its decorations;" \
  "screenshot $out/wayland-program.png"
kill "$app"; wait "$app" 2>/dev/null || true

# Under the sanitizers: the full unwinder, so that the one allocation Mesa's EGL keeps
# shows the frame tests/lsan.supp names (see there).
if [[ -n "${ASAN_OPTIONS:-}" ]]; then
  ASAN_OPTIONS="$ASAN_OPTIONS:fast_unwind_on_malloc=0" SHOT_DIR="$out" "$check"
else
  SHOT_DIR="$out" "$check"
fi
echo "screenshots: $out/wayland-main.png $out/wayland-about.png"
