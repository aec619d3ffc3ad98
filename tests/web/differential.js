// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The browser's side of the differential test, in Node: each case of the native core's file
// (differential_cases) run through the WebAssembly module and the page's own glue; every
// write, every text and every failure must be the same.
// Usage: node differential.js vantorel.wasm vantorel.js cases.jsonl
"use strict";
const fs = require("fs");
const readline = require("readline");
const [wasmPath, gluePath, casesPath] = process.argv.slice(2);
const { vantorelCore } = require(require("path").resolve(gluePath));

async function main() {
  const { instance } = await WebAssembly.instantiate(fs.readFileSync(wasmPath), {});
  const core = vantorelCore(instance);
  let count = 0;
  let failures = 0;
  let partial = 0;
  const differences = [];
  const lines = readline.createInterface({ input: fs.createReadStream(casesPath), crlfDelay: Infinity });
  for await (const line of lines) {
    if (!line) continue;
    const c = JSON.parse(line);
    const r = core.convert(c.u, c.s, c.c);
    const got = JSON.stringify({ w: r.writes.map((w) => [w.unit, w.text]), m: r.message });
    const want = JSON.stringify({ w: c.w, m: c.m });
    ++count;
    if (c.m) ++failures;
    if (c.m && c.w.length) ++partial;
    if (got !== want) differences.push(`case ${count}: unit ${c.u} ${JSON.stringify(c.s.slice(0, 60))}\n  native ${want.slice(0, 300)}\n  module ${got.slice(0, 300)}`);
  }
  console.log(`${count} conversions (${failures} failures, ${partial} of them after partial writes): ${differences.length} differences`);
  for (const d of differences.slice(0, 20)) console.log(d);
  process.exit(differences.length === 0 && count > 0 ? 0 : 1);
}
main().catch((e) => {
  console.error(e);
  process.exit(1);
});
