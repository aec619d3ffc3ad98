#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Pictures of the page in headless Chromium: the desktop layout centred, a phone
(360 x 740), light and dark, the About box and the error box.
Usage: screenshots.py SITE_DIR OUT_DIR [--docs DOCS_DIR] [--url URL] [--describe FILE]
(--docs: the README's two pictures; --url: a server that already serves SITE_DIR;
--describe: the About box describing FILE too, picked in the page)."""

import argparse
import os
import sys
import time

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

# The helper module is imported from the source tree: no bytecode cache may land there.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, Server  # noqa: E402


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("site")
    ap.add_argument("out")
    ap.add_argument("--docs")
    ap.add_argument("--url")
    ap.add_argument("--describe")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    server = Server(args.site)
    url = args.url or server.url
    b = Browser()
    shots = []

    def shot(name):
        path = os.path.join(args.out, name + ".png")
        b.driver.save_screenshot(path)
        shots.append(path)

    try:
        for scheme in ("light", "dark"):
            b.scheme(scheme == "dark")
            for layout, (w, h, mobile) in {"desktop": (640, 480, False), "phone": (360, 740, True)}.items():
                b.screen(w, h, mobile=mobile)
                b.open(url)
                shot(f"{layout}-{scheme}")
                b.driver.find_element(By.XPATH, '//button[@role="tab" and text()="Unités"]').click()
                shot(f"{layout}-unites-{scheme}")
                b.driver.find_element(By.XPATH, '//button[@role="tab" and text()="Distances"]').click()
                b.driver.find_element(By.ID, "Label24").click()
                shot(f"{layout}-about-{scheme}")
                if args.describe:
                    before = b.js("return document.documentElement.dataset.described || ''")
                    b.driver.find_element(By.ID, "About-File").send_keys(os.path.abspath(args.describe))
                    for _ in range(500):
                        if b.js("return document.documentElement.dataset.described || ''") != before:
                            break
                        time.sleep(0.02)
                    b.js("const img = document.getElementById('About-Image1'); return img.hidden || img.decode().catch(() => 0)")
                    shot(f"{layout}-about-file-{scheme}")
                b.driver.find_element(By.ID, "About-Button1").click()
                field = b.driver.find_element(By.ID, "Edit12")
                field.click()
                field.send_keys(Keys.END, "x")
                shot(f"{layout}-error-{scheme}")
                b.driver.switch_to.active_element.send_keys(Keys.ENTER)
        if args.docs:
            b.scheme(False)
            for name, (w, h, mobile) in {"web-desktop": (620, 330, False), "web-phone": (360, 740, True)}.items():
                b.screen(w, h, mobile=mobile)
                b.open(url)
                path = os.path.join(args.docs, name + ".png")
                b.driver.save_screenshot(path)
                shots.append(path)
    finally:
        b.quit()
        server.stop()
    for path in shots:
        print(path)


if __name__ == "__main__":
    main()
