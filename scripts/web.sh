#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the web version (build-web/: the site folder and the single file vantorel.html)
# and serves the site on http://127.0.0.1:8080/ (this machine only) until Ctrl+C. With no
# display it takes screenshots with headless Chromium into out/web/ instead and exits
# (--serve serves all the same). --docs also writes the README's pictures into docs/.
# PORT=N serves on another port.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dir="$here/build-web"
serve=0 docs=()
for arg in "$@"; do
  case "$arg" in
    --serve) serve=1 ;;
    --docs) docs=(--docs "$here/docs") ;;
    *) echo "usage: web.sh [--serve] [--docs]" >&2; exit 2 ;;
  esac
done
"$here/scripts/deps.sh" build web
cmake -S "$here" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTOREL_WEB=ON >/dev/null
cmake --build "$dir" -j"${JOBS:-2}" --target vantorel_web_site >/dev/null
site="$dir/web/site"
port="${PORT:-8080}"
echo "The site folder (any static server can host it): $site"
echo "The single file (copy it anywhere, open it with a double click): $dir/web/vantorel.html"
if [[ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" || ${#docs[@]} -gt 0 ]] && ((!serve)); then
  echo "No display here: screenshots with headless Chromium:"
  /usr/bin/python3 "$here/tests/web/screenshots.py" "$site" "$here/out/web" "${docs[@]}"
  exit 0
fi
echo "Vantorel: http://127.0.0.1:$port/ (Ctrl+C stops the server)"
exec python3 -m http.server --bind 127.0.0.1 --directory "$site" "$port"
