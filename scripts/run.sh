#!/usr/bin/env bash
# Builds and starts Vantorel. Without a display it starts a virtual one, saves a
# screenshot of the window and says where.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_TARGET=vantorel "$here/scripts/build.sh" "$here/build"
app="$here/build/app/vantorel"

if [[ -n "${DISPLAY:-}" ]] && xdpyinfo >/dev/null 2>&1; then
  exec "$app"
fi

display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "${appid:-}" 2>/dev/null || true; wait "${appid:-}" 2>/dev/null || true; kill "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 50); do DISPLAY="$display" xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
DISPLAY="$display" "$app" &
appid=$!
window=""
for _ in $(seq 100); do
  window="$(DISPLAY="$display" xwininfo -name Vantorel 2>/dev/null | awk '/Window id:/{print $4}')" || true
  [[ -n "$window" ]] && break
  sleep 0.1
done
[[ -n "$window" ]] || { echo "Vantorel's window did not appear" >&2; exit 1; }
sleep 1
mkdir -p "$here/out"
DISPLAY="$display" import -window "$window" "$here/out/vantorel.png"
echo "No display here: Vantorel ran on the virtual display $display; screenshot of its window: $here/out/vantorel.png"
