#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The desktop entry, the AppStream metadata and the manual pages (English, and French in
# fr/) as shipped (arguments: the packaging folder, then the folder where the build
# filled in the version of the AppStream data and the pages): desktop-file-validate,
# appstreamcli validate --pedantic and groff with every warning on have nothing to say,
# except that the homepage, the About box's address, is http.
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

# Software centres re-wrap AppStream texts and the package description: a colon after an
# ordinary space could start a line, so French puts a no-break space there (English none).
for text in "$configured/org.example.vantorel.metainfo.xml" "$dir/description.txt"; do
  out="$(grep -nE '(^|[[:blank:]]):' "$text")"
  [[ -z "$out" ]] || complain "a breakable space before a colon ($text)" "$out"
done

pages=("$configured"/vantorel.1 "$configured"/vantorel-convert.1 "$configured"/fr/vantorel.1 "$configured"/fr/vantorel-convert.1)
for page in "${pages[@]}"; do
  [[ -s "$page" ]] || { complain "$page" "missing or empty"; continue; }
  out="$(LC_ALL=C.UTF-8 groff -k -ww -man -Tutf8 -z "$page" 2>&1)" || complain "groff ($page)" "$out"
  [[ -z "$out" ]] || complain "groff -ww ($page)" "$out"
done
# French sets one space after a full stop, where groff's English habit puts two. Lines
# long enough that nothing is justified show only the spaces the page asks for.
for page in "$configured"/fr/*.1; do
  out="$(LC_ALL=C.UTF-8 groff -k -man -Tutf8 -P-cbou -rLL=3000n "$page" | grep -n '[.!?]  [^ ]')"
  [[ -z "$out" ]] || complain "two spaces after a full stop ($page)" "$out"
done
exit "$status"
