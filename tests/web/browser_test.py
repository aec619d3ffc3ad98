#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The page in Debian's headless Chromium with real key events: what the window does, the
page does. Prints one line a check and "N passed, N failed"; exits 1 on any failure.
The axe-core audit reads axe.min.js from $VANTOREL_AXE (scripts/check.sh web installs it)."""

import argparse
import os
import pathlib
import re
import shutil
import sys
import time
import traceback
import xml.etree.ElementTree as ET

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

# The helper module is imported from the source tree: no bytecode cache may land there.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, Server  # noqa: E402

DISTANCES = ["Edit11", "Edit12", "Edit13", "Edit14", "Edit15", "Edit16", "Edit17", "Edit18"]
# The window's texts after the start-up conversion of 1 light-year, and after "2,5" in a-l
# (vantorel-convert 2,5 a-l).
START = ["0,306644365258284", "1", "365,25", "8766", "525960", "31557600", "63250", "9460731,798"]
TWO_AND_A_HALF = ["0,766610913145711", "2,5", "913,125", "21915", "1314900", "78894000", "158125", "23651829,495"]
NOT_A_FLOAT = " n'est pas une valeur flottante correcte."

checks = []


def check(name):
    def wrap(fn):
        checks.append((name, fn))
        return fn
    return wrap


def values(b, ids=DISTANCES):
    return b.js("return arguments[0].map((id) => document.getElementById(id).value)", ids)


def retype(b, field_id, text):
    """Selects the field's text and types over it, key by key."""
    field = b.driver.find_element(By.ID, field_id)
    field.click()
    field.send_keys(Keys.CONTROL, "a")
    field.send_keys(text)
    return field


def show_tab(b, caption):
    b.driver.find_element(By.XPATH, f'//button[@role="tab" and text()="{caption}"]').click()


def error_box(b):
    return b.js("const d = document.getElementById('ErrorBox'); return d.open ? document.getElementById('ErrorBox-text').textContent : null")


def expect(got, want, what):
    if got != want:
        raise AssertionError(f"{what}: got {got!r}, want {want!r}")


@check("the start-up conversion of 1 light-year")
def startup(b, ctx):
    b.open(ctx.server.url)
    expect(values(b), START, "distances")
    expect(b.js("return document.title"), "Vantorel", "title")
    expect(b.js("return document.documentElement.lang"), "fr", "lang")


@check("captions, unit labels, default texts and ids are the form's")
def form_texts(b, ctx):
    root = ET.parse(os.path.join(ctx.args.ui, "Unit1.ui")).getroot()
    for w in root.iter("widget"):
        name, cls = w.get("name"), w.get("class")
        text = w.find("./property[@name='text']/string")
        if cls == "plat::TEdit":
            expect(b.js("return document.getElementById(arguments[0]).defaultValue", name), text.text, f"{name} default text")
            expect(b.js("return document.getElementById(arguments[0]).inputMode", name), "decimal", f"{name} inputmode")
        elif cls == "plat::TLabel":
            expect(b.js("return document.getElementById(arguments[0]).textContent", name), text.text, f"{name} caption")
        elif cls == "plat::TTabSheet":
            caption = w.find("./attribute[@name='title']/string").text
            expect(b.js("return document.getElementById('tab-' + arguments[0]).textContent", name), caption, f"{name} tab")
    # The constants keep their default texts.
    expect(values(b, ["Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6"]),
           ["299792,5", "86400", "365,25", "149597870", "63250", "206265"], "constants")


@check('typing "2.5" into Edit12 gives "2,5" and the window\'s seven others, a conversion a keystroke')
def typing(b, ctx):
    b.open(ctx.server.url)
    field = retype(b, "Edit12", "2")
    expect(values(b)[0], "0,613288730516568", "pc after '2'")
    field.send_keys(".")
    expect(field.get_attribute("value"), "2,", "a typed full stop")
    field.send_keys("5")
    expect(values(b), TWO_AND_A_HALF, "distances")
    expect(error_box(b), None, "error box")


@check("a pasted full stop stays and fails as the window's paste does")
def pasted(b, ctx):
    b.open(ctx.server.url)
    field = b.driver.find_element(By.ID, "Edit15")
    field.click()
    field.send_keys(Keys.CONTROL, "a")
    b.cdp("Input.insertText", text="1.5")
    expect(error_box(b), "'1.5'" + NOT_A_FLOAT, "message")
    expect(values(b), START[:4] + ["1.5"] + START[5:], "distances")
    b.driver.switch_to.active_element.send_keys(Keys.ENTER)


@check("a bad text shows the error box after the fields written before it; Enter and Escape close it")
def bad_text(b, ctx):
    b.open(ctx.server.url)
    show_tab(b, "Unités")
    retype(b, "Edit1", "abc")
    show_tab(b, "Distances")
    retype(b, "Edit11", "3")
    # Before the Mkm step, which reads the speed of light: six writes, Mkm keeps its text.
    got = values(b)
    expect(got[1:7], ["9,78332015810277", "3573,35768774704", "85760,5845059289", "5145635,07035573", "308738104,221344", "618795"],
           "fields written before the failure")
    expect(got[7], START[7], "Mkm")
    expect(error_box(b), "'abc'" + NOT_A_FLOAT, "message")
    expect(b.js("return document.getElementById('ErrorBox').getAttribute('role')"), "alertdialog", "role")
    expect(b.js("return document.querySelector('#ErrorBox button').textContent"), "Ok", "button")
    # Modal: the fields behind it take no keys.
    b.driver.switch_to.active_element.send_keys(Keys.ENTER)
    expect(error_box(b), None, "after Enter")
    expect(b.js("return document.activeElement.id"), "Edit11", "focus after Enter")
    # Emptying a field: the message quotes the empty text; Escape closes.
    b.driver.switch_to.active_element.send_keys(Keys.CONTROL, "a")
    b.driver.switch_to.active_element.send_keys(Keys.BACKSPACE)
    expect(error_box(b), "''" + NOT_A_FLOAT, "empty field")
    b.driver.switch_to.active_element.send_keys(Keys.ESCAPE)
    expect(error_box(b), None, "after Escape")
    expect(b.js("return document.activeElement.id"), "Edit11", "focus after Escape")


@check("a changed parsec constant serves the next conversion, and only then")
def parsec(b, ctx):
    b.open(ctx.server.url)
    show_tab(b, "Unités")
    retype(b, "Edit6", "200000")
    show_tab(b, "Distances")
    expect(values(b), START, "no conversion on a constant's edit")
    retype(b, "Edit12", "1")
    expect(values(b)[0], "0,31625", "pc")


@check("the About box opens and closes, with the version resource's texts and the module's facts")
def about(b, ctx):
    b.open(ctx.server.url)
    b.driver.find_element(By.ID, "Label24").click()
    expect(b.js("return document.getElementById('About').open"), True, "open")
    rc = {}
    for line in open(ctx.args.rc, encoding="utf-8"):
        m = re.match(r'\s*VALUE\s+"([A-Za-z]+)",\s*"(.*)"\s*$', line)
        if m:
            rc[m.group(1)] = m.group(2)
    text = lambda i: b.js("return document.getElementById(arguments[0]).textContent", i)
    expect(text("About-Label1"), rc["CompanyName"], "company")
    expect(text("About-Label2"), rc["ProductName"], "product")
    expect(text("About-Label3"), rc["FileDescription"], "description")
    expect(text("About-Label4"), f"Version {rc['ProductVersion']} (Build {rc['FileVersion']})", "version")
    # The one version, in project() of CMakeLists.txt.
    expect(text("About-Label4"), f"Version {ctx.args.short_version} (Build {ctx.args.file_version})", "project version")
    expect(text("About-Label5"), rc["LegalCopyright"], "copyright")
    expect(text("About-Label7"), ctx.server.url + "vantorel.wasm", "address")
    size = os.path.getsize(os.path.join(ctx.args.site, "vantorel.wasm"))
    if not re.fullmatch(r"\d\d/\d\d/\d{4}( \d\d:\d\d:\d[02468])? \(\d+,\d\d? Ko\)", text("About-Label10")):
        raise AssertionError(f"date and size: {text('Label10')!r} ({size} bytes)")
    link = b.driver.find_element(By.ID, "About-URLLink1")
    expect(link.get_attribute("href"), f"http://{rc['InternalName']}/", "link")
    expect((link.get_attribute("target"), link.get_attribute("rel")), ("_blank", "noopener"), "new tab")
    expect(b.js("return document.activeElement.id"), "About-Button1", "focus")
    b.driver.switch_to.active_element.send_keys(Keys.ESCAPE)
    expect(b.js("return document.getElementById('About').open"), False, "closed by Escape")
    b.driver.switch_to.active_element.send_keys(Keys.F1)
    expect(b.js("return document.getElementById('About').open"), True, "opened by F1")
    b.driver.find_element(By.ID, "About-Button1").click()
    expect(b.js("return document.getElementById('About').open"), False, "closed by Ok")


def rc_values(path):
    rc = {}
    for line in open(path, encoding="utf-8"):
        m = re.match(r'\s*VALUE\s+"([A-Za-z]+)",\s*"(.*)"\s*$', line)
        if m:
            rc[m.group(1)] = m.group(2)
    return rc


def copy_of(ctx, name, size=None, cut=None, when=None):
    """The described program (which carries the desktop program's resource) copied into
    --out: cut short, or padded with zeros to `size` (its resource section stays where its
    headers say), last written at `when` (seconds)."""
    path = os.path.join(ctx.args.out, name)
    with open(ctx.args.described, "rb") as f:
        data = f.read()
    if size and size < len(data):
        raise AssertionError(f"{ctx.args.described} is larger than {size} bytes")
    with open(path, "wb") as f:
        f.write(data[:cut] if cut is not None else data)
        if size:
            f.truncate(size)
    if when is not None:
        os.utime(path, (when, when))
    return path


def about_state(b):
    return b.js(
        "const t = (i) => document.getElementById(i).textContent;"
        "const img = document.getElementById('About-Image1');"
        "return {open: document.getElementById('About').open, captions: ['Label1','Label2','Label3','Label4','Label5',"
        "'Label6','URLLink1','Label8','Label9'].map((n) => t('About-' + n)), name: t('About-Label7'), line: t('About-Label10'),"
        "icon: !img.hidden && img.complete && img.naturalWidth > 0, href: document.getElementById('About-URLLink1').getAttribute('href'),"
        "described: document.documentElement.dataset.described || ''}")


def wait_described(b, before, timeout=20):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        if b.js("return document.documentElement.dataset.described || ''") != before:
            # The icon's image decodes after the description.
            b.js("const img = document.getElementById('About-Image1'); return img.hidden || img.decode().catch(() => 0)")
            return about_state(b)
        time.sleep(0.02)
    raise AssertionError("the file was never described")


def pick(b, path):
    before = b.js("return document.documentElement.dataset.described || ''")
    b.driver.find_element(By.ID, "About-File").send_keys(path)
    return wait_described(b, before)


def drop(b, path):
    """A file dropped on the page: a File from a scratch input, in a drop event's DataTransfer."""
    before = b.js("return document.documentElement.dataset.described || ''")
    b.js("const i = document.createElement('input'); i.type = 'file'; i.id = 'scratch-file'; i.hidden = true; document.body.append(i)")
    b.driver.find_element(By.ID, "scratch-file").send_keys(path)
    b.js("const i = document.getElementById('scratch-file'); const dt = new DataTransfer(); dt.items.add(i.files[0]); i.remove();"
         "for (const type of ['dragenter', 'dragover', 'drop'])"
         "  document.querySelector('.sheet:not([hidden])').dispatchEvent(new DragEvent(type, {dataTransfer: dt, bubbles: true, cancelable: true}))")
    return wait_described(b, before)


@check("a file picked or dropped is described as the desktop describes it, on the machine, and the module's own box comes back")
def any_file(b, ctx):
    rc = rc_values(ctx.args.rc)
    program = [rc["CompanyName"], rc["ProductName"], rc["FileDescription"],
               f"Version {rc['ProductVersion']} (Build {rc['FileVersion']})", rc["LegalCopyright"], rc.get("Comments", ""),
               rc["InternalName"], rc.get("OriginalFilename", ""), rc.get("LegalTrademarks", "")]
    b.open(ctx.server.url)
    # What the page fetches from anywhere but itself (an icon shown from the module's bytes is a data: address).
    fetched = "return performance.getEntriesByType('resource').map((e) => e.name).filter((n) => !n.startsWith('data:') && !n.startsWith('blob:'))"
    requests = b.js(fetched)
    # 14 February 2003, 08:05:05 UTC: 09:05:04 in Paris in two-second steps; 20 MB.
    dated = copy_of(ctx, "décrit.exe", size=20_000_000, when=1045209905)
    b.driver.find_element(By.ID, "Label24").click()
    got = pick(b, dated)
    expect(got["captions"], program, "picked: captions")
    expect((got["open"], got["icon"], got["name"], got["line"]), (True, True, "décrit.exe", "14/02/2003 09:05:04 (19,07 Mo)"),
           "picked: open, icon, name and line")
    expect(got["href"], f"http://{rc['InternalName']}/", "picked: link")
    # Not an executable, and one cut short: the empty captions, no icon, the file's facts.
    for name, path, size in (("notes.txt", os.path.join(ctx.args.out, "notes.txt"), 6),
                             ("cut.exe", copy_of(ctx, "cut.exe", cut=3000), 3000)):
        if name == "notes.txt":
            with open(path, "w", encoding="utf-8") as f:
                f.write("notes\n")
        got = pick(b, path)
        expect((got["captions"], got["icon"], got["name"], got["href"]), ([""] * 9, False, name, None), f"{name}: captions, icon, name, link")
        if not got["line"].endswith(f" ({size},00    o)") and not got["line"].endswith(" Ko)"):
            raise AssertionError(f"{name}: line {got['line']!r}")
    # The module's own box again, from the page's link.
    b.driver.find_element(By.ID, "About-Button1").click()
    b.driver.find_element(By.ID, "Label24").click()
    got = about_state(b)
    expect((got["captions"], got["icon"]), (program, True), "the module's own box")
    if not got["name"].endswith("vantorel.wasm"):
        raise AssertionError(f"the module's own box names {got['name']!r}")
    b.driver.find_element(By.ID, "About-Button1").click()
    # Dropped on the page with the box closed: it opens for the file.
    big = copy_of(ctx, "vingt.exe", size=20_000_000)
    got = drop(b, big)
    expect((got["open"], got["captions"], got["name"]), (True, program, "vingt.exe"), "dropped: open, captions, name")
    if not got["line"].endswith(" (19,07 Mo)"):
        raise AssertionError(f"dropped: line {got['line']!r}")
    # Nothing went anywhere: no address the page had not loaded before (its own icon again, at most).
    expect(sorted(set(b.js(fetched))), sorted(set(requests)), "addresses fetched while describing")
    # More than the module holds: a French message in the error box, the box as it was.
    huge = os.path.join(ctx.args.out, "trop-grand.bin")
    with open(huge, "wb") as f:
        f.truncate(b.js("return 256 * 1024 * 1024") + 1)
    before = about_state(b)
    b.driver.find_element(By.ID, "About-File").send_keys(huge)
    end = time.monotonic() + 10
    while error_box(b) is None and time.monotonic() < end:
        time.sleep(0.02)
    expect(error_box(b), "Ce fichier est trop grand pour être décrit ici : 256 Mo au plus.", "too large")
    b.driver.switch_to.active_element.send_keys(Keys.ENTER)
    expect(about_state(b), before, "the box after the refusal")
    for path in (dated, big, huge):
        os.remove(path)


@check("Tab goes through the tabs and the fields in the window's order")
def tab_order(b, ctx):
    root = ET.parse(os.path.join(ctx.args.ui, "Unit1.ui")).getroot()
    stops = [t.text for t in root.findall("./tabstops/tabstop")]
    b.open(ctx.server.url)
    for caption, sheet in (("Distances", "TabSheet2"), ("Unités", "TabSheet1")):
        show_tab(b, caption)
        on_page = [e.get("name") for e in root.iter("widget") if e.get("name") == sheet][0]
        edits = [e.get("name") for e in root.find(f".//widget[@name='{on_page}']").iter("widget") if e.get("class") == "plat::TEdit"]
        want = ["tab-" + sheet] + [s for s in stops if s in edits] + ["Label24"]
        got = [b.js("return document.activeElement.id")]
        for _ in want[1:]:
            b.driver.switch_to.active_element.send_keys(Keys.TAB)
            got.append(b.js("return document.activeElement.id"))
        expect(got, want, f"tab order on {caption}")


@check("a pasted megabyte is cut at the field's 32767 characters, fails quickly and leaves the page responsive")
def megabyte(b, ctx):
    b.open(ctx.server.url)
    field = b.driver.find_element(By.ID, "Edit13")
    field.click()
    field.send_keys(Keys.CONTROL, "a")
    start = time.monotonic()
    b.cdp("Input.insertText", text="1" * (1 << 20))
    took = time.monotonic() - start
    expect(len(field.get_attribute("value")), 32767, "field length")
    expect(error_box(b), "'" + "1" * 32767 + "'" + NOT_A_FLOAT, "message")
    b.driver.switch_to.active_element.send_keys(Keys.ENTER)
    retype(b, "Edit12", "1")
    expect(values(b), START, "the next conversion")
    if took > 10:
        raise AssertionError(f"the paste took {took:.1f} s")


@check("the site reloads with the network off, and Chromium finds it installable")
def offline(b, ctx):
    server = Server(ctx.args.site)
    try:
        b.open(server.url)
        b.driver.execute_async_script(
            "const done = arguments[0]; navigator.serviceWorker.ready.then(() => {"
            " if (navigator.serviceWorker.controller) done(); else navigator.serviceWorker.addEventListener('controllerchange', () => done()); })")
        errors = b.cdp("Page.getInstallabilityErrors").get("installabilityErrors", [])
        expect(errors, [], "installability errors")
    finally:
        server.stop()
    b.driver.refresh()
    b.wait_ready()
    expect(values(b), START, "offline start-up")
    retype(b, "Edit12", "2.5")
    expect(values(b), TWO_AND_A_HALF, "offline conversion")


@check("vantorel.html works from file://, the module inside it")
def single_file(b, ctx):
    b.open("file://" + os.path.abspath(ctx.args.single))
    expect(values(b), START, "start-up")
    retype(b, "Edit12", "2.5")
    expect(values(b), TWO_AND_A_HALF, "conversion")
    b.driver.find_element(By.ID, "Label24").click()
    line = b.js("return document.getElementById('About-Label7').textContent")
    if not line.endswith("vantorel.html"):
        raise AssertionError(f"address {line!r}")
    b.driver.find_element(By.ID, "About-Button1").click()
    # Copied deep down: its address is shortened to the line, leading folders first.
    deep = os.path.join(ctx.args.out, "une clé USB", "Documents de l'école", "astronomie", "cours de troisième année",
                        "exercices sur les distances")
    os.makedirs(deep, exist_ok=True)
    shutil.copyfile(ctx.args.single, os.path.join(deep, "vantorel.html"))
    b.open(pathlib.Path(deep, "vantorel.html").as_uri())
    b.driver.find_element(By.ID, "Label24").click()
    line, fits = b.js("const e = document.getElementById('About-Label7'); return [e.textContent, e.scrollWidth <= e.clientWidth]")
    if not (line.startswith("file:///.../") and line.endswith("/vantorel.html") and fits):
        raise AssertionError(f"deep address shown as {line!r} (fits: {fits})")
    if "%" in line:
        raise AssertionError(f"address not decoded: {line!r}")
    b.driver.save_screenshot(os.path.join(ctx.args.out, "about-deep.png"))


@check("the desktop layout: the window's 289 x 252 client area, centred")
def desktop(b, ctx):
    b.screen(1024, 768)
    b.open(ctx.server.url)
    r = b.js("const r = document.getElementById('Form1').getBoundingClientRect(); return [r.left, r.top, r.width, r.height]")
    expect([round(r[2]), round(r[3])], [289, 252], "size")
    if abs(r[0] - (1024 - 289) / 2) > 1 or abs(r[1] - (768 - 252) / 2) > 1:
        raise AssertionError(f"not centred: {r}")
    for caption in ("Distances", "Unités"):
        show_tab(b, caption)
        problems = b.js(CUT, ".form *[id]", False)
        if problems:
            raise AssertionError(f"{caption}: {problems}")
    # The tab control, "About " and every caption, edit and unit label at its place, as the form gives it.
    root = ET.parse(os.path.join(ctx.args.ui, "Unit1.ui")).getroot()
    for name in ("PageControl1", "Label24"):
        w = root.find(f".//widget[@name='{name}']")
        want = [int(w.find(f"./property[@name='geometry']/rect/{k}").text) for k in ("x", "y", "width", "height")]
        got = b.js("const p = document.getElementById('Form1').getBoundingClientRect();"
                   "const r = document.getElementById(arguments[0]).getBoundingClientRect();"
                   "return [r.left - p.left, r.top - p.top, r.width, r.height].map(Math.round)", name)
        expect(got, want, f"{name} place")
    for sheet, caption in (("TabSheet2", "Distances"), ("TabSheet1", "Unités")):
        show_tab(b, caption)
        for w in root.find(f".//widget[@name='{sheet}']").findall("widget"):
            want = [int(w.find(f"./property[@name='geometry']/rect/{k}").text) for k in ("x", "y", "width", "height")]
            got = b.js("const s = document.getElementById(arguments[1]), p = s.getBoundingClientRect();"
                       "const r = document.getElementById(arguments[0]).getBoundingClientRect();"
                       "return [r.left - p.left - s.clientLeft, r.top - p.top - s.clientTop, r.width, r.height].map(Math.round)",
                       w.get("name"), sheet)
            expect(got, want, f"{w.get('name')} place")


CUT = """
const out = [];
const w = document.documentElement.clientWidth;
if (document.documentElement.scrollWidth > w) out.push('page scrolls sideways: ' + document.documentElement.scrollWidth);
for (const e of document.querySelectorAll(arguments[0])) {
  if (e.closest('[hidden]') || e.closest('dialog:not([open])')) continue;
  const r = e.getBoundingClientRect();
  if (r.left < -0.5 || r.right > w + 0.5) out.push(e.id + ' outside the screen ' + r.left + '..' + r.right);
  if (e.tagName !== 'INPUT' && e.scrollWidth > e.clientWidth + 1 && getComputedStyle(e).overflow !== 'visible')
    out.push(e.id + ' cut: ' + e.scrollWidth + ' > ' + e.clientWidth);
  if (arguments[1] && e.matches('input, button, a') && r.height < 44) out.push(e.id + ' only ' + r.height + ' px high');
}
return out;
"""


@check("on a phone (360 x 740) and at 320 px up: one column, nothing cut, no sideways scrolling, 44-px targets, 16-px texts")
def phone(b, ctx):
    for width in (360, 320, 412, 600, 800):
        b.screen(width, 740, mobile=True, scale=2)
        b.open(ctx.server.url)
        for caption in ("Distances", "Unités"):
            show_tab(b, caption)
            problems = b.js(CUT, ".form *[id], .form input, [role=tab]", width < 600)
            if problems:
                raise AssertionError(f"{width} px, {caption}: {problems}")
        show_tab(b, "Distances")
        b.driver.find_element(By.ID, "Label24").click()
        problems = b.js(CUT, "#About *[id]", width < 600)
        if problems:
            raise AssertionError(f"{width} px, About box: {problems}")
        # The page's phone size for every text of the box, its Ok button's included.
        small = b.js(
            "return [...document.querySelectorAll('#About .client > [id]')].filter((e) => e.textContent.trim()"
            " && parseFloat(getComputedStyle(e).fontSize) < 16).map((e) => e.id + ' ' + getComputedStyle(e).fontSize)")
        if width < 600 and small:
            raise AssertionError(f"{width} px, About box texts below 16 px: {small}")
        b.driver.find_element(By.ID, "About-Button1").click()
        retype(b, "Edit12", "x")
        problems = b.js(CUT, "#ErrorBox *[id]", width < 600)
        if problems:
            raise AssertionError(f"{width} px, error box: {problems}")
        b.driver.switch_to.active_element.send_keys(Keys.ENTER)
    b.screen(1024, 768)


@check("axe-core finds no violation, light and dark, with and without the dialogs")
def accessibility(b, ctx):
    with open(os.environ["VANTOREL_AXE"], encoding="utf-8") as f:
        axe = f.read()
    found = []
    for dark in (False, True):
        for width in (1024, 360):
            b.screen(width, 768, mobile=width < 600, scale=1)
            b.scheme(dark)
            b.open(ctx.server.url)
            b.js(axe)
            run = "return axe.run(document).then((r) => r.violations.map((v) => v.id + ': ' + v.nodes.map((n) => n.target.join(' ')).join(', ')))"
            for state in ("Distances", "Unités", "About", "error"):
                if state == "Unités":
                    show_tab(b, "Unités")
                if state == "About":
                    show_tab(b, "Distances")
                    b.driver.find_element(By.ID, "Label24").click()
                if state == "error":
                    b.driver.find_element(By.ID, "About-Button1").click()
                    retype(b, "Edit12", "x")
                violations = b.driver.execute_async_script("const done = arguments[0]; " + run.replace("return ", "") + ".then(done)")
                found += [f"{'dark' if dark else 'light'} {width} {state}: {v}" for v in violations]
            b.driver.switch_to.active_element.send_keys(Keys.ENTER)
    b.scheme(False)
    b.screen(1024, 768)
    if found:
        raise AssertionError("\n".join(found))


class Context:
    pass


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--site", required=True)
    ap.add_argument("--single", required=True)
    ap.add_argument("--ui", required=True)
    ap.add_argument("--rc", required=True)
    ap.add_argument("--described", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--short-version", required=True)
    ap.add_argument("--file-version", required=True)
    ap.add_argument("--only", default="")
    ctx = Context()
    ctx.args = ap.parse_args()
    os.makedirs(ctx.args.out, exist_ok=True)
    ctx.server = Server(ctx.args.site)
    passed = failed = 0
    b = Browser()
    try:
        for name, fn in checks:
            if ctx.args.only and ctx.args.only not in fn.__name__:
                continue
            # A fresh profile for the offline check, so that its service worker is new.
            if fn is offline:
                b.quit()
                b = Browser()
            try:
                fn(b, ctx)
                passed += 1
                print(f"ok      {name}")
            except Exception as e:  # noqa: BLE001 - every failure is reported and counted
                failed += 1
                print(f"FAILED  {name}\n        {e}")
                b.driver.save_screenshot(os.path.join(ctx.args.out, f"failed-{fn.__name__}.png"))
                if not isinstance(e, AssertionError):
                    traceback.print_exc()
                b.quit()
                b = Browser()
    finally:
        b.quit()
        ctx.server.stop()
    print(f"{passed} passed, {failed} failed")
    return 1 if failed or not passed else 0


if __name__ == "__main__":
    sys.exit(main())
