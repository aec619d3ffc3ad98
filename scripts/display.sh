# Sourced by run.sh and screenshots.sh: a private virtual display and window lookup.

# Starts Xvfb on a free-looking display number with the given dots per inch, exports
# DISPLAY and arranges for it (and the program in $appid, first) to end on exit.
start_virtual_display() {
  local dpi="${1:-96}"
  display=":$((120 + RANDOM % 100))"
  # -noreset: the probe below is the first client; its leaving must not reset the server
  # under the program that connects next.
  Xvfb "$display" -screen 0 1280x1024x24 -dpi "$dpi" -nolisten tcp -noreset >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill "${appid:-}" 2>/dev/null || true; wait "${appid:-}" 2>/dev/null || true; kill "$xvfb" 2>/dev/null || true' EXIT
  export DISPLAY="$display"
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && return; sleep 0.1; done
  echo "Xvfb did not start" >&2
  exit 1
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
