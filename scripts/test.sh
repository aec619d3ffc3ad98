#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The whole suite, as CI runs it (as root):
#   1. the README's commands as a newcomer meets them, in a fresh Debian 12 minbase chroot
#      (scripts/newcomer-check.sh): run.sh, the normal build and its whole ctest, run.sh
#      under English settings and as an unprivileged user;
#   2. the rest of the everyday gate here: the sanitizer build and its ctest, the web
#      version in Node and headless Chromium (scripts/check.sh sanitize web);
#   3. the release checks: fuzzing, other architectures, the Debian package, the Windows
#      programs under wine (scripts/release-checks.sh);
# and no stage may write into the source tree outside its build folders and out/.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
tree_state() { git -C "$here" status --porcelain --untracked-files=all; }
before="$(tree_state)"
total=$SECONDS

timed() {
  local start=$SECONDS
  "$@"
  echo "test.sh: $* took $((SECONDS - start)) s"
}
timed "$here/scripts/newcomer-check.sh"
timed "$here/scripts/check.sh" sanitize web
timed "$here/scripts/release-checks.sh"

after="$(tree_state)"
if [[ "$after" != "$before" ]]; then
  echo "the tests wrote into the source tree:" >&2
  diff <(echo "$before") <(echo "$after") >&2 || true
  exit 1
fi
echo "test.sh: every stage passed in $((SECONDS - total)) s"
