#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Writes the web version from the desktop's own sources: the form part of the page from
resources/Unit1.ui (captions, unit labels, default texts, geometry, tab order, which edits
convert), the About box from resources/AboutDlg.ui and the captions the desktop's About box
shows for the program, the icons the build drew. The facts file (vantorel_web_facts) gives
those captions and the field capacity the module exports.

Usage: generate.py --ui DIR --facts FILE --icons DIR --module FILE --web DIR --site OUT --single FILE
"""

import argparse
import base64
import hashlib
import html
import json
import os
import shutil
import xml.etree.ElementTree as ET

# The icon sizes the build draws (resources/assetgen.cpp) that the site ships.
ICON_SIZES = (32, 128, 256)


def geometry(widget):
    rect = widget.find("./property[@name='geometry']/rect")
    return tuple(int(rect.find(k).text) for k in ("x", "y", "width", "height"))


def prop(widget, name):
    node = widget.find(f"./property[@name='{name}']")
    if node is None or len(node) == 0:
        return None
    child = node[0]
    return child.text if child.text is not None else ""


def place(widget):
    x, y, w, h = geometry(widget)
    return f"--x:{x}px;--y:{y}px;--w:{w}px;--h:{h}px"


def form_part(ui_path, capacity):
    """The tab control and its pages, in the form's order: each row's caption, edit and unit label."""
    root = ET.parse(ui_path).getroot()
    form = root.find("widget")
    title = prop(form, "windowTitle")
    x, y, width, height = geometry(form)
    tabstops = [t.text for t in root.findall("./tabstops/tabstop")]
    pages = form.find("./widget[@name='PageControl1']")
    current = int(prop(pages, "currentIndex") or 0)
    about = form.find("./widget[@name='Label24']")

    tabs, panels = [], []
    distance_edits = []
    for index, sheet in enumerate(pages.findall("widget")):
        name = sheet.get("name")
        caption = sheet.find("./attribute[@name='title']/string").text
        selected = index == current
        tabs.append(
            f'<button type="button" role="tab" id="tab-{name}" aria-controls="{name}" '
            f'aria-selected="{"true" if selected else "false"}" tabindex="{0 if selected else -1}">'
            f"{html.escape(caption)}</button>"
        )
        children = sheet.findall("widget")
        edits = [c for c in children if c.get("class") == "plat::TEdit"]
        edits.sort(key=lambda e: tabstops.index(e.get("name")))
        rows = []
        for edit in edits:
            ename = edit.get("name")
            ex, ey, ew, eh = geometry(edit)
            caption_label = next(c for c in children if prop(c, "buddy") == ename)
            # The unit label sits on the edit's row, right of it.
            unit_label = next(
                c
                for c in children
                if c.get("class") == "plat::TLabel" and prop(c, "buddy") is None and geometry(c)[1] == geometry(caption_label)[1]
            )
            converts = prop(edit, "OnChange") == "EditChange"
            attrs = ""
            if converts:
                distance_edits.append(ename)
                attrs = f' data-unit="{len(distance_edits) - 1}"'
            else:
                attrs = f' data-constant="{int(ename[4:]) - 1}"'
            if prop(edit, "OnKeyPress") == "EditKeyPress":
                attrs += " data-keypress"
            rows.append(
                f'<div class="row">'
                f'<label id="{caption_label.get("name")}" for="{ename}" class="caption" style="{place(caption_label)}">'
                f"{html.escape(prop(caption_label, 'text'))}</label>"
                f'<input id="{ename}" type="text" inputmode="decimal" maxlength="{capacity}" autocomplete="off" '
                f'spellcheck="false" autocapitalize="off" enterkeyhint="done" '
                f'aria-describedby="{unit_label.get("name")}" value="{html.escape(prop(edit, "text"))}" '
                f'style="{place(edit)}"{attrs}>'
                f'<span id="{unit_label.get("name")}" class="unit" style="{place(unit_label)}">'
                f"{html.escape(prop(unit_label, 'text'))}</span></div>"
            )
        hidden = "" if selected else " hidden"
        panels.append(
            f'<section role="tabpanel" id="{name}" aria-labelledby="tab-{name}" class="sheet"{hidden}>' + "".join(rows) + "</section>"
        )
    pc_x, pc_y, pc_w, pc_h = geometry(pages)
    _, ly, _, lh = geometry(about)
    body = (
        f'<main id="Form1" class="form" style="--w:{width}px;--h:{height}px">'
        f'<h1 class="title">{html.escape(title)}</h1>'
        f'<div id="PageControl1" class="pages" style="--w:{pc_w}px;--h:{pc_h}px">'
        f'<div role="tablist" class="tabs">{"".join(tabs)}</div>{"".join(panels)}</div>'
        f'<a id="Label24" href="#About" class="link" aria-haspopup="dialog" aria-keyshortcuts="F1" '
        f'style="--y:{ly}px;--h:{lh}px">{html.escape(prop(about, "text"))}</a>'
        f"</main>"
    )
    return title, body


def about_box(ui_path, captions):
    """The About dialog: its controls at the dialog's places, the version controls filled
    as the desktop's About component fills them for the program itself. A control that is
    neither one of those nor one this knows how to draw stops the build, and so does a
    version control that the form lacks."""
    root = ET.parse(ui_path).getroot()
    form = root.find("widget")
    title = prop(form, "windowTitle")
    _, _, width, height = geometry(form)
    parts = []
    unplaced = set(captions)
    for w in form.findall("widget"):
        # Both forms have a Label1: the dialog's controls are "About-" and their name.
        name = w.get("name")
        ident = "About-" + name
        style = place(w)
        size = prop(w, "FontHeight")
        if size:
            style += f";--font:{-int(size)}px"
        style += f";--order:{geometry(w)[1]}"
        unplaced.discard(name)
        if name == "Image2":
            parts.append(f'<div id="{ident}" class="banner" style="{style}"></div>')
        elif name == "Image1":
            parts.append(f'<img id="{ident}" src="ICON32" width="32" height="32" alt="" style="{style}">')
        elif name == "Bevel1":
            parts.append(f'<hr id="{ident}" style="{style}">')
        elif name == "URLLink1":
            host = captions.get(name, "")
            parts.append(
                f'<a id="{ident}" href="http://{html.escape(host)}/" target="_blank" rel="noopener" style="{style}">'
                f"{html.escape(host)}</a>"
            )
        elif name == "Button1":
            parts.append(f'<button id="{ident}" type="button" style="{style}" autofocus>{html.escape(prop(w, "text"))}</button>')
        elif name in captions:
            tag = "h2" if name == "Label2" else "p"
            parts.append(f'<{tag} id="{ident}" style="{style}">{html.escape(captions[name])}</{tag}>')
        elif name in ("Label7", "Label10"):
            parts.append(f'<p id="{ident}" style="{style}"></p>')
        else:
            raise SystemExit(f"generate.py: the About form's control {name} has no place in the page")
    if unplaced:
        raise SystemExit(f"generate.py: the About form lacks {', '.join(sorted(unplaced))}")
    # The page's own control, left on the Ok button's row under the texts: a file to
    # describe, picked here or dropped anywhere on the page.
    text_x = geometry(form.find("./widget[@name='Label7']"))[0]
    _, button_y, _, button_h = geometry(form.find("./widget[@name='Button1']"))
    parts.append(
        f'<label id="About-Picker" class="picker" style="--x:{text_x}px;--y:{button_y}px;--w:130px;--h:{button_h}px;'
        f'--order:{button_y - 1}"><input type="file" id="About-File">Décrire un fichier…</label>'
    )
    return (
        f'<dialog id="About" class="about" aria-labelledby="About-title" style="--w:{width}px;--h:{height}px">'
        f'<div class="caption-bar" id="About-title">{html.escape(title)}</div><div class="client">'
        + "".join(parts)
        + "</div></dialog>"
    )


def error_box(title):
    return (
        '<dialog id="ErrorBox" role="alertdialog" aria-modal="true" aria-labelledby="ErrorBox-title" aria-describedby="ErrorBox-text">'
        f'<div class="caption-bar" id="ErrorBox-title">{html.escape(title)}</div>'
        '<div class="message"><svg class="stop" viewBox="0 0 32 32" width="32" height="32" aria-hidden="true">'
        '<circle cx="16" cy="16" r="15" fill="#d21a1a" stroke="#7a0000"/>'
        '<path d="M10 10L22 22M22 10L10 22" stroke="#fff" stroke-width="3.5" stroke-linecap="round"/></svg>'
        '<p id="ErrorBox-text"></p></div>'
        '<div class="buttons"><button id="ErrorBox-ok" type="button">Ok</button></div></dialog>'
    )


def page(title, description, form, about, errors, head, scripts):
    return (
        "<!DOCTYPE html>\n"
        '<html lang="fr"><head><meta charset="utf-8">'
        '<meta name="viewport" content="width=device-width, initial-scale=1">'
        '<meta name="color-scheme" content="light dark">'
        f"<title>{html.escape(title)}</title>"
        f'<meta name="description" content="{html.escape(description)}">'
        f"{head}</head><body>{form}{about}{errors}{scripts}</body></html>\n"
    )


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--ui", required=True)
    ap.add_argument("--facts", required=True)
    ap.add_argument("--icons", required=True)
    ap.add_argument("--module", required=True)
    ap.add_argument("--web", required=True)
    ap.add_argument("--site", required=True)
    ap.add_argument("--single", required=True)
    args = ap.parse_args()

    with open(args.facts, encoding="utf-8") as f:
        facts_in = json.load(f)
    captions = facts_in["about"]
    title, form = form_part(os.path.join(args.ui, "Unit1.ui"), facts_in["fieldCapacity"])
    about = about_box(os.path.join(args.ui, "AboutDlg.ui"), captions)
    errors = error_box(title)
    with open(args.module, "rb") as f:
        module = f.read()
    with open(os.path.join(args.web, "vantorel.css"), encoding="utf-8") as f:
        css = f.read()
    with open(os.path.join(args.web, "vantorel.js"), encoding="utf-8") as f:
        js = f.read()
    # The module's date, in milliseconds as a browser's Date counts: its last write, or
    # SOURCE_DATE_EPOCH for reproducible builds.
    when = int(os.environ.get("SOURCE_DATE_EPOCH") or os.stat(args.module).st_mtime) * 1000
    # The version controls in the order the About box core reads their keys.
    page_facts = {"moduleTime": when, "versionControls": list(captions)}
    facts = f'<script id="facts" type="application/json">{json.dumps(page_facts)}</script>'
    description = captions["Label3"]

    site = args.site
    if os.path.isdir(site):
        shutil.rmtree(site)
    os.makedirs(os.path.join(site, "icons"))
    icons = []
    for size in ICON_SIZES:
        src = os.path.join(args.icons, f"{size}x{size}", "apps", "org.example.vantorel.png")
        dst = f"icons/vantorel-{size}.png"
        shutil.copyfile(src, os.path.join(site, dst))
        icons.append({"src": dst, "sizes": f"{size}x{size}", "type": "image/png", "purpose": "any"})
    shutil.copyfile(args.module, os.path.join(site, "vantorel.wasm"))
    with open(os.path.join(site, "vantorel.css"), "w", encoding="utf-8") as f:
        f.write(css)
    with open(os.path.join(site, "vantorel.js"), "w", encoding="utf-8") as f:
        f.write(js)

    head = (
        '<link rel="manifest" href="manifest.webmanifest"><link rel="icon" href="icons/vantorel-32.png" sizes="32x32">'
        '<link rel="apple-touch-icon" href="icons/vantorel-256.png"><meta name="theme-color" content="#f0f0f0">'
        '<link rel="preload" href="vantorel.wasm" as="fetch" crossorigin><link rel="stylesheet" href="vantorel.css">'
    )
    index = page(
        title, description, form, about.replace("ICON32", "icons/vantorel-32.png"), errors, head,
        facts + '<script src="vantorel.js"></script>'
    )
    with open(os.path.join(site, "index.html"), "w", encoding="utf-8") as f:
        f.write(index)
    manifest = {
        "name": captions["Label2"] or title,
        "short_name": captions["Label2"] or title,
        "description": description,
        "lang": "fr",
        "start_url": "./",
        "scope": "./",
        "display": "standalone",
        "background_color": "#f0f0f0",
        "theme_color": "#f0f0f0",
        "icons": icons,
    }
    with open(os.path.join(site, "manifest.webmanifest"), "w", encoding="utf-8") as f:
        json.dump(manifest, f, ensure_ascii=False, indent=1)
        f.write("\n")
    # The service worker keeps what the page needs; a new build is a new cache.
    files = ["./", "index.html", "vantorel.css", "vantorel.js", "vantorel.wasm", "manifest.webmanifest"]
    files += [i["src"] for i in icons]
    digest = hashlib.sha256()
    for name in files[1:]:
        with open(os.path.join(site, name), "rb") as f:
            digest.update(f.read())
    with open(os.path.join(args.web, "sw.js"), encoding="utf-8") as f:
        sw = f.read()
    sw = sw.replace('"CACHE"', json.dumps("vantorel-" + digest.hexdigest()[:16])).replace('["FILES"]', json.dumps(files))
    with open(os.path.join(site, "sw.js"), "w", encoding="utf-8") as f:
        f.write(sw)

    # The single file: the same page with its style, script, icon and module inside.
    with open(os.path.join(site, "icons/vantorel-32.png"), "rb") as f:
        icon = "data:image/png;base64," + base64.b64encode(f.read()).decode()
    inline_head = f'<link rel="icon" href="{icon}" sizes="32x32"><style>{css}</style>'
    inline_module = f'<script id="module" type="application/octet-stream">{base64.b64encode(module).decode()}</script>'
    single = page(
        title, description, form, about.replace("ICON32", icon), errors, inline_head,
        facts + inline_module + f"<script>{js}</script>"
    )
    os.makedirs(os.path.dirname(os.path.abspath(args.single)), exist_ok=True)
    with open(args.single, "w", encoding="utf-8") as f:
        f.write(single)


if __name__ == "__main__":
    main()
