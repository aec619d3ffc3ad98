#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The desktop entry, the AppStream metadata and both manual pages as shipped (arguments:
# the packaging folder, then the folder where the build filled in the version of the
# AppStream data and the pages): desktop-file-validate, appstreamcli validate
# --pedantic and groff with every warning on have nothing to say, except that the
# homepage, the About box's address, is http.
set -uo pipefail
dir="$1"
configured="$2"
status=0
complain() { printf '%s says:\n%s\n' "$1" "$2" >&2; status=1; }

out="$(desktop-file-validate "$dir/org.example.vantorel.desktop" 2>&1)" || complain desktop-file-validate "$out"
[[ -z "$out" ]] || complain desktop-file-validate "$out"

# AppStream before 1.0 (Debian 12 has 0.16) does not know <developer> yet, which
# replaces the deprecated <developer_name>; it notes the tag as unknown.
allowed='url-not-secure http://vantorel\.example\.org/$'
version="$(appstreamcli --version | sed -n 's/.*version: *//p')"
[[ "${version%%.*}" -ge 1 ]] || allowed="$allowed|unknown-tag developer$"
out="$(appstreamcli validate --pedantic --no-net "$configured/org.example.vantorel.metainfo.xml" 2>&1)" || complain appstreamcli "$out"
notes="$(grep -E '^[EWIP]: ' <<<"$out" | grep -Ev ": ($allowed)" || true)"
[[ -z "$notes" ]] || complain "appstreamcli validate --pedantic" "$notes"
grep -q 'url-not-secure' <<<"$out" || complain appstreamcli "no note on the http homepage: was the file read?$out"

for page in "$configured"/vantorel.1 "$configured"/vantorel-convert.1; do
  out="$(LC_ALL=C.UTF-8 groff -k -ww -man -Tutf8 -z "$page" 2>&1)" || complain "groff ($page)" "$out"
  [[ -z "$out" ]] || complain "groff -ww ($page)" "$out"
done
exit "$status"
