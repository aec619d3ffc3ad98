#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The installer in the caller's wine session: /S installs without a question the programs
# of the session's Windows (64-bit, or 32-bit with VANTOREL_WINE_ARCH=win32), a Start-menu
# entry and an entry in Windows' list of programs; the installed converter converts
# "1 a-l" as the Linux build does; /S of the uninstaller leaves nothing of them behind.
# Usage: installer_check.sh SETUP.exe LINUX_VANTOREL_CONVERT FILE_VERSION SHORT_VERSION
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
setup="$1" linux_convert="$2" file_version="$3" short_version="$4"
[[ -n "${VANTOREL_WINE_SESSION:-}" ]] || { echo "installer_check.sh: no wine session (wine-env.sh)" >&2; exit 2; }
run="$here/wine-run.sh"
folder="$WINEPREFIX/drive_c/Program Files/Vantorel"
shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Vantorel.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vantorel'
fail() { echo "installer: $*" >&2; exit 1; }
machine=amd64 view=(/reg:64)
[[ "$WINEARCH" == win64 ]] || machine=i386 view=()
registered() { wine reg query "$key" "${view[@]}" >/dev/null 2>&1; }

"$run" "$setup" /S || fail "the silent install failed (status $?)"
[[ -f "$folder/vantorel-convert.exe" ]] || fail "no vantorel-convert.exe in $folder"
/usr/bin/python3 "$here/pe_check.py" --machine "$machine" --file-version "$file_version" --short-version "$short_version" \
  "$folder/vantorel-convert.exe:console" >/dev/null || fail "the installed converter is not the $machine one"
[[ -f "$shortcut" ]] || fail "no Start-menu entry"
entry="$(wine reg query "$key" "${view[@]}" 2>/dev/null | tr -d '\r')"
grep -q 'DisplayName *REG_SZ *Vantorel$' <<<"$entry" || fail "no entry in the list of programs: $entry"
grep -q "DisplayVersion *REG_SZ *$short_version\$" <<<"$entry" || fail "the list of programs shows another version: $entry"
grep -q 'UninstallString *REG_SZ *"C:\\Program Files\\Vantorel\\uninstall.exe"$' <<<"$entry" \
  || fail "no uninstaller in the list of programs: $entry"

got="$(LC_ALL=fr_FR.UTF-8 "$run" "$folder/vantorel-convert.exe" 1 a-l)" || fail "the installed converter failed"
expected="$(LC_ALL=fr_FR.UTF-8 "$linux_convert" 1 a-l)"
[[ "$got" == "$expected" ]] || fail "the installed converter gives $got, the Linux build $expected"

"$run" "$folder/uninstall.exe" /S || fail "the silent uninstall failed (status $?)"
# The uninstaller goes on from a copy of itself in the temporary folder: wait for it.
for _ in $(seq 300); do
  [[ -e "$folder" || -e "$shortcut" ]] || registered || break
  sleep 0.1
done
[[ ! -e "$folder" ]] || fail "left behind: $(ls -A "$folder")"
[[ ! -e "$shortcut" ]] || fail "the Start-menu entry is left"
! registered || fail "the entry in the list of programs is left"
echo "installer: silent install of the $machine programs on $WINEARCH, '1 a-l' as on Linux, silent uninstall leaves nothing"
