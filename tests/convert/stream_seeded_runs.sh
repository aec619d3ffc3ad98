#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# vantorel-convert on six seeded inputs of every kind of line at -j 2, 8 and 64, from a
# file and from a pipe, byte for byte and status against -j 1; then ended early by a full
# disk and by a reader gone with SIGPIPE ignored. Built with ThreadSanitizer, any report
# fails the run (the program's status and its standard error show it).
# Usage: stream_seeded_runs.sh CONVERTER
set -euo pipefail
convert="$1"
# French settings, whichever locales the machine has.
export LC_ALL=C.UTF-8
# Where the kernel randomises more address bits than ThreadSanitizer expects, it stops at
# once ("unexpected memory mapping"); without randomisation it runs anywhere.
run=()
if setarch "$(uname -m)" -R true 2>/dev/null; then run=(setarch "$(uname -m)" -R); fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "stream_seeded_runs.sh: $*" >&2; exit 1; }
for seed in 1 2 3 4 5 6; do
  # About 3 MB of every kind of line: numbers, failures, overflows, lines either side of
  # the limit, empty lines, CR LF, no LF at the end.
  awk -v seed="$seed" 'BEGIN {
    srand(seed); size = 0
    while (size < 3000000) {
      r = int(rand() * 64)
      if (r == 0) { line = sprintf("%" int(1 + rand() * 6000) "s", "7") }
      else if (r < 3) line = "abc"
      else if (r < 5) line = ""
      else if (r == 5) line = int(rand() * 10) "E" int(4900 + rand() * 100)
      else line = int(rand() * 1000000) "," int(rand() * 1000)
      if (rand() < 0.25) line = line "\r"
      printf "%s\n", line; size += length(line) + 1
    }
    printf "12,5" }' >"$work/in"
  case $((seed % 3)) in
    0) args=(-- - pc) ;;
    1) args=(--entete - a-l) ;;
    2) args=(--vitesse-lumiere=abc - Mkm) ;;
  esac
  set +e
  "${run[@]}" "$convert" -j 1 "${args[@]}" <"$work/in" >"$work/out1" 2>"$work/err1"
  status1=$?
  set -e
  ((status1 == 1)) || fail "seed $seed, -j 1: status $status1"
  for workers in 2 8 64; do
    for how in file pipe; do
      set +e
      if [[ $how == file ]]; then
        "${run[@]}" "$convert" -j "$workers" "${args[@]}" <"$work/in" >"$work/out" 2>"$work/err"
      else
        cat "$work/in" | "${run[@]}" "$convert" -j "$workers" "${args[@]}" >"$work/out" 2>"$work/err"
      fi
      status=$?
      set -e
      grep -q ThreadSanitizer "$work/err" && { cat "$work/err" >&2; fail "seed $seed, -j $workers, $how: a report"; }
      ((status == status1)) || fail "seed $seed, -j $workers, $how: status $status, $status1 at -j 1"
      cmp -s "$work/out" "$work/out1" || fail "seed $seed, -j $workers, $how: standard output differs"
      cmp -s "$work/err" "$work/err1" || fail "seed $seed, -j $workers, $how: standard error differs"
    done
  done
done
# A run ended early: its output failing (a full disk), its reader gone with SIGPIPE ignored.
for workers in 2 8 64; do
  set +e
  "${run[@]}" "$convert" -j "$workers" - pc <"$work/in" >/dev/full 2>"$work/err"
  status=$?
  (trap '' PIPE; "${run[@]}" "$convert" -j "$workers" - pc <"$work/in" 2>"$work/gone" | head -c 1000 >/dev/null)
  set -e
  grep -q ThreadSanitizer "$work/err" "$work/gone" && { cat "$work/err" "$work/gone" >&2; fail "-j $workers, an early end: a report"; }
  ((status == 1)) || fail "-j $workers, full disk: status $status"
  [[ "$(tail -n 1 "$work/err")" == "vantorel-convert : erreur d'écriture : plus de place sur le périphérique" ]] ||
    fail "-j $workers, full disk: $(tail -n 1 "$work/err")"
  ! grep -q "^vantorel-convert" "$work/gone" || fail "-j $workers, reader gone: $(grep "^vantorel-convert" "$work/gone")"
done
echo "no report; the same bytes at -j 2, 8 and 64 as at -j 1"
