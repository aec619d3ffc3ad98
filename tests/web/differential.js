// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The browser's side of the differential test, in Node: each case of the native core's file
// (differential_cases) run through the WebAssembly module and the page's own glue; every
// write, every text and every failure must be the same. With a files list
// (differential_files), each file's bytes described by the module as the page does: whether
// the About box shows, its captions and its icon image must be the desktop's.
// Usage: node differential.js vantorel.wasm vantorel.js cases.jsonl [files.jsonl]
"use strict";
const fs = require("fs");
const readline = require("readline");
const [wasmPath, gluePath, casesPath, filesPath] = process.argv.slice(2);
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
  let ok = differences.length === 0 && count > 0;
  if (filesPath) ok = (await files(core, instance)) && ok;
  process.exit(ok ? 0 : 1);
}
// FNV-1a over bytes, as differential_files digests them.
function digest(bytes) {
  let h = 0xcbf29ce484222325n;
  for (const b of bytes) h = BigInt.asUintN(64, (h ^ BigInt(b)) * 0x100000001b3n);
  return h.toString(16).padStart(16, "0");
}

function iconOf(icon) {
  if (!icon) return "none";
  if (icon.png) return "png:" + digest(icon.png);
  // Back to the 0xAARRGGBB words, little-endian, as the native side digests them.
  const words = new Uint8Array(icon.rgba.length);
  for (let i = 0; i < icon.rgba.length; i += 4)
    words.set([icon.rgba[i + 2], icon.rgba[i + 1], icon.rgba[i], icon.rgba[i + 3]], i);
  return `dib:${icon.width}x${icon.height}:${digest(words)}`;
}

async function files(core, instance) {
  const lines = readline.createInterface({ input: fs.createReadStream(filesPath), crlfDelay: Infinity });
  let count = 0;
  let shown = 0;
  let icons = 0;
  let peak = 0;
  const differences = [];
  for await (const line of lines) {
    if (!line) continue;
    const want = JSON.parse(line);
    const bytes = fs.readFileSync(want.file);
    const t0 = process.hrtime.bigint();
    const d = core.describe(bytes);
    const ms = Number(process.hrtime.bigint() - t0) / 1e6;
    peak = Math.max(peak, ms);
    const got = d.refused ? { refused: d.refused } : { shown: d.shown, captions: d.shown ? d.captions : Array(9).fill(""), icon: iconOf(d.icon) };
    const expected = { shown: want.shown, captions: want.captions, icon: want.icon };
    ++count;
    if (want.shown) ++shown;
    if (want.icon !== "none") ++icons;
    if (JSON.stringify(got) !== JSON.stringify(expected))
      differences.push(`${want.file}\n  native ${JSON.stringify(expected).slice(0, 400)}\n  module ${JSON.stringify(got).slice(0, 400)}`);
    if (want.file.endsWith("/amplifying.exe"))
      console.log(`the amplifying file (${bytes.length} bytes): ${ms.toFixed(1)} ms, the module's memory now ${(instance.exports.memory.buffer.byteLength / 1048576).toFixed(1)} MiB`);
  }
  console.log(`${count} files (${shown} that the About box shows, ${icons} with an icon; slowest ${peak.toFixed(1)} ms): ${differences.length} differences`);
  for (const d of differences.slice(0, 20)) console.log(d);
  return differences.length === 0 && count > 0;
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
