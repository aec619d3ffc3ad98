#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Writes the Windows window's forms from the desktop's form definitions: for each control
of resources/Unit1.ui and resources/AboutDlg.ui its kind, name, fixed control ID, parent,
place, caption or default text, font, tab order and events, as C++ tables that the window
builds its controls from.

Control IDs: Edit N is 100 + N, Label N 200 + N, URLLink N 300 + N, Image N 400 + N,
Bevel N 500 + N, PageControl N 600 + N, TabSheet N 700 + N; a default button is IDOK.

Usage: formgen.py OUT.h UI...
"""

import os
import re
import sys
import xml.etree.ElementTree as ET

ID_BASE = {"Edit": 100, "Label": 200, "URLLink": 300, "Image": 400, "Bevel": 500, "PageControl": 600, "TabSheet": 700}
KINDS = {
    "plat::TLabel": "Label",
    "plat::TEdit": "Edit",
    "plat::TPageControl": "PageControl",
    "plat::TTabSheet": "TabSheet",
    "plat::TImage": "Image",
    "plat::TBevel": "Bevel",
    "plat::TButton": "Button",
    "TURLLink": "Link",
}


def prop(widget, name):
    node = widget.find(f"./property[@name='{name}']")
    if node is None or len(node) == 0:
        return None
    child = node[0]
    if child.tag == "color":
        return tuple(int(child.find(k).text) for k in ("red", "green", "blue"))
    if child.tag == "rect":
        return tuple(int(child.find(k).text) for k in ("x", "y", "width", "height"))
    return child.text if child.text is not None else ""


def wide(text):
    """A C++ wide literal; every character beyond ASCII as a universal character name."""
    if text is None:
        return "nullptr"
    out = []
    for ch in text:
        code = ord(ch)
        if ch in '"\\':
            out.append("\\" + ch)
        elif 0x20 <= code < 0x7F:
            out.append(ch)
        else:
            out.append(f"\\u{code:04X}" if code <= 0xFFFF else f"\\U{code:08X}")
    return 'L"' + "".join(out) + '"'


def control_id(name, kind, widget):
    if kind == "Button":
        return "IDOK" if prop(widget, "Default") == "true" else "IDCANCEL"
    m = re.fullmatch(r"([A-Za-z]+?)(\d+)", name)
    if not m or m.group(1) not in ID_BASE:
        raise SystemExit(f"formgen.py: no control ID for {name}")
    return str(ID_BASE[m.group(1)] + int(m.group(2)))


def font(widget, prefix="Font"):
    face = prop(widget, prefix + "Name")
    if face is None:
        return "{}"
    style = prop(widget, prefix + "Style") or "[]"
    color = prop(widget, prefix + "Color")
    return (
        "{" + f"{wide(face)}, {int(prop(widget, prefix + 'Height'))}, "
        f"{'true' if 'fsBold' in style else 'false'}, {'true' if 'fsItalic' in style else 'false'}, "
        f"{'true' if 'fsUnderline' in style else 'false'}, "
        + (f"true, RGB({color[0]}, {color[1]}, {color[2]})" if color else "false, 0")
        + f", {int(prop(widget, prefix + 'Charset') or 1)}" + "}"
    )


def rows_in_tab_order(children, tabstops):
    """A page's controls as the window creates them: row by row in the edits' tab order,
    each caption label just before its edit (screen readers name an edit after the label
    before it), the unit label after; whatever is in no row keeps its place at the end."""
    edits = [c for c in children if KINDS.get(c.get("class")) == "Edit"]
    edits.sort(key=lambda e: tabstops.index(e.get("name")) if e.get("name") in tabstops else len(tabstops))
    placed, ordered = set(), []
    for edit in edits:
        name = edit.get("name")
        caption = next((c for c in children if prop(c, "buddy") == name), None)
        row = [caption] if caption is not None else []
        row.append(edit)
        if caption is not None:
            top = prop(caption, "geometry")[1]
            row += [
                c for c in children
                if KINDS.get(c.get("class")) == "Label" and prop(c, "buddy") is None and prop(c, "geometry")[1] == top
            ]
        for c in row:
            placed.add(id(c))
        ordered += row
    return ordered + [c for c in children if id(c) not in placed]


def form_table(ui_path):
    root = ET.parse(ui_path).getroot()
    form = root.find("widget")
    form_name = form.get("name")
    tabstops = [t.text for t in root.findall("./tabstops/tabstop")]
    entries = []

    def add(widget, parent, page_index):
        kind = KINDS[widget.get("class")]
        name = widget.get("name")
        x, y, w, h = prop(widget, "geometry") or (0, 0, 0, 0)
        text = prop(widget, "text")
        if kind == "TabSheet":
            text = widget.find("./attribute[@name='title']/string").text
        flags = []
        if prop(widget, "OnChange") == "EditChange":
            flags.append("kConverts")
        if prop(widget, "OnKeyPress") == "EditKeyPress":
            flags.append("kKeyPress")
        alignment = prop(widget, "alignment") or ""
        if "AlignRight" in alignment:
            flags.append("kRight")
        if prop(widget, "Transparent") == "true":
            flags.append("kTransparent")
        if prop(widget, "AutoSize") == "true":
            flags.append("kAutoSize")
        cursor = widget.find("./property[@name='cursor']/cursorShape")
        if cursor is not None and cursor.text == "PointingHandCursor":
            flags.append("kHandCursor")
        if prop(widget, "Default") == "true":
            flags.append("kDefault")
        if name in tabstops or kind in ("Edit", "Button"):
            flags.append("kTabStop")
        index = len(entries)
        entries.append(
            "    {" + f"Kind::{kind}, {wide(name)}, {control_id(name, kind, widget)}, {parent}, {page_index}, "
            f"{x}, {y}, {w}, {h}, {wide(text)}, {font(widget)}, {font(widget, 'FocusFont')}, "
            f"{' | '.join(flags) if flags else '0'}, {wide(prop(widget, 'accessibleName'))}, "
            f"{wide(prop(widget, 'accessibleDescription'))}, "
            f"{wide(prop(widget, 'OnClick'))}, {wide(prop(widget, 'ShortCut'))}, "
            f"{wide(prop(widget, 'PictureSource') and os.path.basename(prop(widget, 'PictureSource')))}" + "}"
        )
        if kind == "PageControl":
            for page, sheet in enumerate(widget.findall("widget")):
                sheet_index = add(sheet, index, page)
                for child in rows_in_tab_order(sheet.findall("widget"), tabstops):
                    add(child, sheet_index, -1)
        return index

    for widget in form.findall("widget"):
        if widget.get("class") in KINDS:
            add(widget, -1, -1)
    x, y, width, height = prop(form, "geometry")
    pages = form.find("./widget[@class='plat::TPageControl']")
    current = int(prop(pages, "currentIndex") or 0) if pages is not None else 0
    return (
        f"inline constexpr Control k{form_name}Controls[] = {{\n" + ",\n".join(entries) + "\n};\n"
        f"inline constexpr Form k{form_name}Form = {{{wide(form_name)}, {wide(prop(form, 'windowTitle'))}, "
        f"{width}, {height}, {font(form)}, "
        f"Border::{'Dialog' if prop(form, 'BorderStyle') == 'bsDialog' else 'Single'}, "
        f"{'true' if prop(form, 'Position') == 'poScreenCenter' else 'false'}, {current}, "
        f"k{form_name}Controls, {len(entries)}}};\n"
    )


def main():
    out, uis = sys.argv[1], sys.argv[2:]
    text = (
        "// Generated by winapp/formgen.py from the form definitions; do not edit.\n"
        "#pragma once\n#include \"formtypes.h\"\n\nnamespace winform {\n\n"
        + "\n".join(form_table(ui) for ui in uis)
        + "\n} // namespace winform\n"
    )
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    # Rewritten only when it changes, so that a new configure rebuilds nothing.
    if os.path.exists(out):
        with open(out, encoding="utf-8") as f:
            if f.read() == text:
                return
    with open(out, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
