# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by run.sh, screenshots.sh and the desktop tests: a private virtual display
# and window lookup.

# start_xvfb DIR WxH [OPTION...]: starts Xvfb on a free display that the server picks
# itself (-displayfd); its number and log go into DIR. Sets xvfb to its process id and
# exports DISPLAY. A server not ready within ten seconds is ended, its log shown, and
# the call fails. -noreset: a server that resets when its last client leaves refuses a
# client that connects just then.
start_xvfb() {
  local dir="$1" size="$2"
  shift 2
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset "$@" 3>"$dir/display" >/dev/null 2>"$dir/xvfb.log" &
  xvfb=$!
  for _ in $(seq 200); do [[ -s "$dir/display" ]] && break; sleep 0.05; done
  if [[ ! -s "$dir/display" ]]; then
    kill "$xvfb" 2>/dev/null || true
    cat "$dir/xvfb.log" >&2
    echo "Xvfb did not start" >&2
    return 1
  fi
  export DISPLAY=":$(head -n1 "$dir/display")"
}

# Starts a virtual display with the given dots per inch and arranges for it (and the
# program in $appid, or the one in $app_pid inside it, first) to end on exit; all are
# waited for, so that nothing of the script outlives it. Programs started afterwards go
# to it as X clients, whatever desktop the caller's environment names, with a run-time
# folder of their own so that Qt does not warn about a missing one.
start_virtual_display() {
  local dpi="${1:-96}"
  xvfb="" xvfb_dir="$(mktemp -d)"
  trap 'kill "${app_pid:-${appid:-}}" 2>/dev/null || true; wait "${appid:-}" 2>/dev/null || true; [[ -z "$xvfb" ]] || { kill "$xvfb"; wait "$xvfb"; } 2>/dev/null || true; rm -rf "$xvfb_dir"' EXIT
  start_xvfb "$xvfb_dir" 1280x1024 -dpi "$dpi" || exit 1
  unset WAYLAND_DISPLAY
  export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$xvfb_dir}"
}

# run_in_own_bus PROGRAM [ARG...]: starts the program in the background inside a session
# bus of its own (dbus-run-session), which ends when the program does. Without one, Qt
# starts a bus through dbus-launch --autolaunch where dbus-x11 is installed, and that bus
# outlives the program. Sets appid to the bus's runner and app_pid to the program: the
# program is the one to end, as the runner, killed, would leave both behind.
run_in_own_bus() {
  local pidfile="$xvfb_dir/program.pid"
  dbus-run-session -- bash -c 'echo $$ >"$1"; shift; exec "$@"' _ "$pidfile" "$@" &
  appid=$!
  for _ in $(seq 200); do [[ -s "$pidfile" ]] && break; sleep 0.05; done
  app_pid="$(cat "$pidfile" 2>/dev/null || true)"
}

# Prints the id of the window with the given title, waiting up to ten seconds.
window_of() {
  local id=""
  for _ in $(seq 100); do
    id="$(xwininfo -name "$1" 2>/dev/null | awk '/Window id:/{print $4}')" || true
    [[ -n "$id" ]] && { echo "$id"; return; }
    sleep 0.1
  done
  echo "no window named $1" >&2
  exit 1
}
