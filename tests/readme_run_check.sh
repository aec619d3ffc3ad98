#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The README's first command as a newcomer runs it: in this tree, with no display. It
# must exit 0, name a screenshot that shows the main window, and leave nothing running
# (neither the program nor its virtual display).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "README's run.sh: $*" >&2; exit 1; }

touch "$work/start"
status=0
# In a session of its own, so that whatever it started can be found afterwards.
env -u DISPLAY -u WAYLAND_DISPLAY setsid --wait bash -c 'echo $$ >"$1"; exec "$2"' _ "$work/sid" "$here/scripts/run.sh" \
  >"$work/log" 2>&1 </dev/null || status=$?
cat "$work/log"
[[ $status -eq 0 ]] || fail "exit status $status"

# Processes still in its session: /proc/PID/stat holds the session after the name.
sid="$(cat "$work/sid")"
left=()
for stat in /proc/[0-9]*/stat; do
  line="$(cat "$stat" 2>/dev/null)" || continue
  read -r _ _ _ session _ <<<"${line##*) }"
  [[ "$session" == "$sid" ]] && left+=("${stat//[^0-9]/}")
done
if ((${#left[@]})); then
  for pid in "${left[@]}"; do echo "left running: $pid $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)" >&2; done
  kill "${left[@]}" 2>/dev/null || true
  fail "processes left behind"
fi

shot="$(sed -n 's/^.*screenshot of its window: //p' "$work/log" | tail -n1)"
[[ -n "$shot" ]] || fail "no screenshot named"
[[ -f "$shot" && "$shot" -nt "$work/start" ]] || fail "no new screenshot at $shot"

# The main window at 96 dpi: its client area, the eight white distance fields of the
# Distances tab in their rows, and the blue "About " link in the bottom right corner.
size="$(identify -format '%wx%h' "$shot")"
[[ "$size" == 289x252 ]] || fail "$shot is $size, not the window's 289x252"
for row in 0 1 2 3 4 5 6 7; do
  white="$(convert "$shot" -crop "1x1+244+$((39 + 25 * row))" +repage -format '%[fx:r>0.995&&g>0.995&&b>0.995]' info:)"
  [[ "$white" == 1 ]] || fail "$shot: no white distance field in row $((row + 1))"
done
blue="$(convert "$shot" -crop 60x13+229+239 +repage -format '%[fx:int(mean*w*h+0.5)]' -fx 'b>0.8&&r<0.6&&g<0.6' info:)"
((blue >= 10)) || fail "$shot: no blue About link at the bottom right ($blue blue pixels)"
echo "README's run.sh: exit 0, nothing left running, $shot shows the main window ($size)"
