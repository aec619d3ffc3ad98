#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The web version's figures, a benchmark and not a test: what the page transfers (raw and
gzipped, beside numbat's ~800 KiB module and fend's ~550 kB), the time from navigation to
the first conversion shown in headless Chromium (site and file://), and one keystroke (the
module's call and the seven writes) in the page and in Node; given a program file, the About
box describing it padded to 20 MB: from the pick to the captions shown, and the longest task
the page ran meanwhile (the page's responsiveness).
Usage: web_bench.py SITE_DIR vantorel.html [ROUNDS] [PROGRAM_FILE]"""

import gzip
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

# The helper module is imported from the source tree: no bytecode cache may land there.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from browser import Browser, Server  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402

# What a first visit fetches: the page and what it names, then the service worker's list.
PAGE = ["index.html", "vantorel.css", "vantorel.js", "vantorel.wasm", "manifest.webmanifest", "icons/vantorel-32.png"]
WORKER = ["sw.js", "icons/vantorel-128.png", "icons/vantorel-256.png"]

KEYSTROKE = """
const field = document.getElementById('Edit12');
const texts = ['2,5', '1', '3,14159', '1E10', '0,000123'];
const n = arguments[0];
const t0 = performance.now();
for (let i = 0; i < n; i++) { field.value = texts[i % texts.length]; vantorelPage.convertFrom(field); }
return (performance.now() - t0) * 1000 / n;
"""

NODE_KEYSTROKE = """
const fs = require('fs');
const { vantorelCore } = require(process.argv[2]);
WebAssembly.instantiate(fs.readFileSync(process.argv[1]), {}).then(({ instance }) => {
  const core = vantorelCore(instance);
  const k = ['299792,5', '86400', '365,25', '149597870', '63250', '206265'];
  const texts = ['2,5', '1', '3,14159', '1E10', '0,000123'];
  const n = 200000;
  for (let i = 0; i < 20000; i++) core.convert(1, texts[i % 5], k);
  const t0 = process.hrtime.bigint();
  for (let i = 0; i < n; i++) core.convert(i % 8, texts[i % 5], k);
  console.log(Number(process.hrtime.bigint() - t0) / 1000 / n);
});
"""


def gz(path):
    with open(path, "rb") as f:
        data = f.read()
    return len(data), len(gzip.compress(data, 9, mtime=0))


def first_conversion(b, url, rounds):
    times = []
    b.cdp("Network.enable")
    b.cdp("Network.setCacheDisabled", cacheDisabled=True)
    # Every round from the server, not from the service worker's cache.
    b.cdp("Network.setBypassServiceWorker", bypass=True)
    for _ in range(rounds):
        b.open(url)
        times.append(b.js("return performance.getEntriesByName('vantorel-first-conversion')[0].startTime"))
    return times


def describe_20mb(b, url, program, rounds):
    """Milliseconds from the pick to the description, and the longest task meanwhile."""
    with open(program, "rb") as f:
        data = f.read()
    times, longest = [], []
    with tempfile.TemporaryDirectory() as scratch:
        path = os.path.join(scratch, "vingt.exe")
        with open(path, "wb") as f:
            f.write(data)
            f.truncate(max(20_000_000, len(data)))
        for _ in range(rounds):
            b.open(url)
            b.js("window.longest = 0; new PerformanceObserver((l) => l.getEntries().forEach((e) => "
                 "(window.longest = Math.max(window.longest, e.duration)))).observe({type: 'longtask'})")
            b.driver.find_element(By.ID, "Label24").click()
            b.driver.find_element(By.ID, "About-File").send_keys(path)
            while not b.js("return document.documentElement.dataset.described"):
                time.sleep(0.005)
            times.append(b.js("return performance.measure('d', 'vantorel-describing', 'vantorel-described').duration"))
            longest.append(b.js("return window.longest"))
    return times, longest


def main():
    site, single = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 30
    program = sys.argv[4] if len(sys.argv) > 4 else None
    results = {}
    raw = zipped = 0
    print("size (bytes)                raw   gzip -9")
    for name in PAGE + WORKER:
        r, z = gz(os.path.join(site, name))
        print(f"  {name:24} {r:7} {z:7}")
        if name in PAGE:
            raw, zipped = raw + r, zipped + z
        results[name] = [r, z]
    all_zipped = zipped + sum(results[n][1] for n in WORKER)
    sr, sz = gz(single)
    print(f"  first visit, the page     {raw:7} {zipped:7}")
    print(f"  with the worker's cache           {all_zipped:7}   (target 60 KB; numbat ~800 KiB, fend ~550 kB)")
    print(f"  vantorel.html             {sr:7} {sz:7}")
    results.update(page_raw=raw, page_gzip=zipped, all_gzip=all_zipped, single=[sr, sz])

    server = Server(site)
    b = Browser()
    try:
        site_times = first_conversion(b, server.url, rounds)
        file_times = first_conversion(b, "file://" + os.path.abspath(single), rounds)
        b.open(server.url)
        b.js(KEYSTROKE, 2000)
        page_us = statistics.median(b.js(KEYSTROKE, 20000) for _ in range(5))
        described = describe_20mb(b, server.url, program, max(3, rounds // 5)) if program else None
    finally:
        b.quit()
        server.stop()
    here = os.path.dirname(os.path.abspath(__file__))
    node_us = float(subprocess.check_output(["node", "-e", NODE_KEYSTROKE, os.path.join(site, "vantorel.wasm"),
                                             os.path.join(site, "vantorel.js")], cwd=here, text=True))
    print(f"navigation to first conversion (ms, median of {rounds}; target 50): site {statistics.median(site_times):.1f} "
          f"(min {min(site_times):.1f}, max {max(site_times):.1f}), file:// {statistics.median(file_times):.1f} "
          f"(min {min(file_times):.1f}, max {max(file_times):.1f})")
    print(f"one keystroke (µs; target 50): in the page, the call and the seven writes {page_us:.2f}; "
          f"the module's call alone, in Node {node_us:.2f}")
    results.update(first_conversion_site_ms=statistics.median(site_times), first_conversion_file_ms=statistics.median(file_times),
                   keystroke_page_us=page_us, keystroke_node_us=node_us)
    if described:
        times, longest = described
        print(f"a 20 MB file described (ms, median of {len(times)}; target 2000): {statistics.median(times):.1f} "
              f"(max {max(times):.1f}); the longest task meanwhile {max(longest):.0f} ms (0: none of 50 ms or more)")
        results.update(describe_20mb_ms=statistics.median(times), describe_20mb_longest_task_ms=max(longest))
    print(json.dumps(results))


if __name__ == "__main__":
    main()
