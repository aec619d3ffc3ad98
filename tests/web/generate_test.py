#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The page generator against forms it does not know: a control of the About form that it
has no place for, or a version control that the form lacks, stops it with the control's
name instead of leaving the page without it; the field capacity and the captions come from
the facts file. Works in --out only."""

import argparse
import json
import os
import re
import shutil
import subprocess
import sys

ap = argparse.ArgumentParser()
for name in ("generate", "ui", "facts", "icons", "module", "web", "out"):
    ap.add_argument("--" + name, required=True)
args = ap.parse_args()
shutil.rmtree(args.out, ignore_errors=True)
os.makedirs(args.out)
failures = []


def run(case, about_edit=None, facts_edit=None):
    ui = os.path.join(args.out, case, "ui")
    shutil.copytree(args.ui, ui)
    if about_edit:
        path = os.path.join(ui, "AboutDlg.ui")
        with open(path, encoding="utf-8") as f:
            text = f.read()
        with open(path, "w", encoding="utf-8") as f:
            f.write(about_edit(text))
    with open(args.facts, encoding="utf-8") as f:
        facts = json.load(f)
    if facts_edit:
        facts_edit(facts)
    facts_path = os.path.join(args.out, case, "facts.json")
    with open(facts_path, "w", encoding="utf-8") as f:
        json.dump(facts, f)
    site = os.path.join(args.out, case, "site")
    done = subprocess.run(
        [sys.executable, args.generate, "--ui", ui, "--facts", facts_path, "--icons", args.icons, "--module", args.module,
         "--web", args.web, "--site", site, "--single", os.path.join(args.out, case, "vantorel.html")],
        capture_output=True, text=True, env=dict(os.environ, PYTHONDONTWRITEBYTECODE="1"))
    return done, site


def expect(case, ok, what):
    print(("ok   " if ok else "FAIL ") + case + ": " + what)
    if not ok:
        failures.append(case)


def capacity_and_version(facts):
    facts["fieldCapacity"] = 1234
    facts["about"]["Label4"] = "Version 9.8 (Build 9.8.7.6)"


done, site = run("facts", facts_edit=capacity_and_version)
page = open(os.path.join(site, "index.html"), encoding="utf-8").read() if done.returncode == 0 else ""
expect("facts", done.returncode == 0 and set(re.findall(r'maxlength="(\d+)"', page)) == {"1234"}, "every field's maxlength is the capacity")
expect("facts", '<p id="About-Label4" ' in page and ">Version 9.8 (Build 9.8.7.6)</p>" in page, "the version caption as given")

for case, edit, name in (
    ("renamed label", lambda t: t.replace('name="Label9"', 'name="Label99"'), "Label99"),
    ("renamed bevel", lambda t: t.replace('name="Bevel1"', 'name="Bevel2"'), "Bevel2"),
):
    done, site = run(case, about_edit=edit)
    expect(case, done.returncode != 0 and name in done.stderr and not os.path.exists(os.path.join(site, "index.html")),
           f"stops with {name}: {done.stderr.strip()!r}")


def extra_control(facts):
    facts["about"]["Label11"] = "x"


done, site = run("control the form lacks", facts_edit=extra_control)
expect("control the form lacks", done.returncode != 0 and "Label11" in done.stderr, f"stops: {done.stderr.strip()!r}")
print(f"{len(failures)} failed")
sys.exit(1 if failures else 0)
