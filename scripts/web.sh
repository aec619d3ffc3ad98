#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the web version (build-web/: the site folder and the single file vantorel.html),
# serves the site on http://127.0.0.1:8080/ (this machine only) and prints the address and
# the single file's path; then serves until Ctrl+C. With no display it takes screenshots of
# the served page with headless Chromium into out/web/, stops the server and exits (--serve:
# serves on afterwards). --docs also writes the README's pictures into docs/. PORT=N serves
# on another port.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dir="$here/build-web" # the web preset's folder
serve=0 docs=()
for arg in "$@"; do
  case "$arg" in
    --serve) serve=1 ;;
    --docs) docs=(--docs "$here/docs") ;;
    *) echo "usage: web.sh [--serve] [--docs]" >&2; exit 2 ;;
  esac
done
"$here/scripts/build.sh" web vantorel_web_site >/dev/null
site="$dir/web/site"
port="${PORT:-8080}"
echo "The site folder (any static server can host it): $site"
echo "The single file (copy it anywhere, open it with a double click): $dir/web/vantorel.html"
# The static server: this machine only.
python3 -m http.server --bind 127.0.0.1 --directory "$site" "$port" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null || true' EXIT
# Up once it answers; gone at once when the port is taken.
for _ in $(seq 50); do
  sleep 0.1
  kill -0 "$server" 2>/dev/null || { echo "web.sh: cannot serve on 127.0.0.1:$port (PORT=N names another port)" >&2; exit 1; }
  (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
done
sleep 0.2
kill -0 "$server" 2>/dev/null || { echo "web.sh: cannot serve on 127.0.0.1:$port (PORT=N names another port)" >&2; exit 1; }
echo "Vantorel: http://127.0.0.1:$port/"
if [[ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" || ${#docs[@]} -gt 0 ]]; then
  echo "No display here: screenshots with headless Chromium:"
  /usr/bin/python3 "$here/tests/web/screenshots.py" "$site" "$here/out/web" --url "http://127.0.0.1:$port/" "${docs[@]}"
  ((serve)) || exit 0
fi
echo "Serving until Ctrl+C."
wait "$server"
