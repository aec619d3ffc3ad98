#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Checks Windows programs as Windows would load them (Debian's python3-pefile): the
machine, the subsystem, no time stamp, imports of DLLs that Windows itself ships only
(no libstdc++, libgcc or winpthread beside the program), the icon MAINICON and the
version resource in French (040C, code page 1252) with the project's version.

Usage: pe_check.py --machine i386|amd64 --file-version 1.0.0.0 --short-version 1.0
                   PROGRAM.exe:console|gui ...
"""

import argparse
import sys

import pefile

MACHINES = {"i386": 0x14C, "amd64": 0x8664}
SUBSYSTEMS = {"gui": 2, "console": 3}
# What every Windows from 7 on has in System32; the C runtime is Windows' own msvcrt.
SYSTEM_DLLS = {
    "kernel32.dll", "user32.dll", "gdi32.dll", "comctl32.dll", "comdlg32.dll", "shell32.dll",
    "shlwapi.dll", "version.dll", "advapi32.dll", "ole32.dll", "oleaut32.dll", "oleacc.dll",
    "uxtheme.dll", "msvcrt.dll", "ws2_32.dll", "shcore.dll", "dwmapi.dll",
}


def check(path, kind, args):
    faults = []
    pe = pefile.PE(path)
    if pe.FILE_HEADER.Machine != MACHINES[args.machine]:
        faults.append(f"machine {pe.FILE_HEADER.Machine:#x}, not {args.machine}")
    if pe.OPTIONAL_HEADER.Subsystem != SUBSYSTEMS[kind]:
        faults.append(f"subsystem {pe.OPTIONAL_HEADER.Subsystem}, not {kind}")
    if pe.FILE_HEADER.TimeDateStamp != 0:
        faults.append(f"time stamp {pe.FILE_HEADER.TimeDateStamp} in the header")
    for debug in getattr(pe, "DIRECTORY_ENTRY_DEBUG", []):
        if debug.struct.TimeDateStamp != 0:
            faults.append("time stamp in the debug directory")
    imports = {entry.dll.decode().lower() for entry in getattr(pe, "DIRECTORY_ENTRY_IMPORT", [])}
    if not imports:
        faults.append("no imports at all")
    for dll in sorted(imports - SYSTEM_DLLS):
        faults.append(f"imports {dll}, which Windows does not ship")

    resources = pe.DIRECTORY_ENTRY_RESOURCE.entries if hasattr(pe, "DIRECTORY_ENTRY_RESOURCE") else []
    icons = [entry for entry in resources if entry.id == pefile.RESOURCE_TYPE["RT_GROUP_ICON"]]
    names = [str(e.name) for group in icons for e in group.directory.entries if e.name is not None]
    if "MAINICON" not in names:
        faults.append(f"no icon MAINICON (icon groups: {names})")

    strings, translations = {}, []
    for info in getattr(pe, "FileInfo", []):
        for entry in info:
            if entry.Key == b"StringFileInfo":
                for table in entry.StringTable:
                    strings[table.LangID.decode()] = {k.decode(): v.decode() for k, v in table.entries.items()}
            elif entry.Key == b"VarFileInfo":
                for var in entry.Var:
                    translations.append(var.entry.get(b"Translation"))
    table = strings.get("040C04E4")
    if table is None:
        faults.append(f"no French version table 040C04E4 (tables: {sorted(strings)})")
    else:
        expected = {"FileVersion": args.file_version, "ProductVersion": args.short_version, "ProductName": "Vantorel",
                    "LegalCopyright": "Copyright © 2026 The Vantorel developers"}
        for key, value in expected.items():
            if table.get(key) != value:
                faults.append(f"{key} is {table.get(key)!r}, not {value!r}")
    if translations != ["0x040c 0x04e4"]:
        faults.append(f"translation {translations}, not 040C 1252")
    fixed = pe.VS_FIXEDFILEINFO[0] if getattr(pe, "VS_FIXEDFILEINFO", None) else None
    numbers = [int(n) for n in args.file_version.split(".")]
    if fixed is None or (fixed.FileVersionMS, fixed.FileVersionLS) != (numbers[0] << 16 | numbers[1],
                                                                       numbers[2] << 16 | numbers[3]):
        faults.append("the fixed file version is not " + args.file_version)
    return faults


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--machine", choices=MACHINES, required=True)
    parser.add_argument("--file-version", required=True)
    parser.add_argument("--short-version", required=True)
    parser.add_argument("programs", nargs="+")
    args = parser.parse_args()
    failed = False
    for program in args.programs:
        path, _, kind = program.rpartition(":")
        faults = check(path, kind, args)
        for fault in faults:
            print(f"{path}: {fault}", file=sys.stderr)
        failed = failed or bool(faults)
        if not faults:
            print(f"{path}: {args.machine}, {kind}, no time stamp, system DLLs only, MAINICON, version {args.file_version}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
