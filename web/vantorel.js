// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's script. It moves texts between the fields and the module and shows what the
// module gives back: every number is parsed, computed and written by the module, never here.
"use strict";

// The module's C API (web/module.h), on texts.
function vantorelCore(instance) {
  const x = instance.exports;
  x._initialize();
  const units = (pointer, length) => new Uint16Array(x.memory.buffer, pointer, length);
  // Unit by unit: a decoder would turn an unpaired surrogate of a pasted text into U+FFFD.
  function read(pointer, length) {
    const all = units(pointer, length);
    let text = "";
    for (let at = 0; at < all.length; at += 8192) text += String.fromCharCode(...all.subarray(at, at + 8192));
    return text;
  }
  // A field holds at most this many UTF-16 units (the window's limit).
  const capacity = x.vantorel_slot_capacity();
  function put(slot, text) {
    const kept = text.substring(0, capacity);
    const target = units(x.vantorel_slot(slot), kept.length);
    for (let i = 0; i < kept.length; i++) target[i] = kept.charCodeAt(i);
    return kept.length;
  }
  return {
    // unit: 0 (Edit11, pc) to 7 (Edit18, Mkm); constants: the texts of Edit1 to Edit6.
    convert(unit, text, constants) {
      const lengths = [put(0, text)];
      constants.forEach((c, i) => lengths.push(put(i + 1, c)));
      const count = x.vantorel_convert(unit, ...lengths);
      const writes = [];
      for (let i = 0; i < count; i++)
        writes.push({ unit: x.vantorel_write_unit(i), text: read(x.vantorel_write_text(i), x.vantorel_write_length(i)) });
      return { writes, message: read(x.vantorel_message(), x.vantorel_message_length()) };
    },
    dateSize(seconds, offsetMinutes, size) {
      return read(x.vantorel_text(), x.vantorel_date_size(seconds, offsetMinutes, size));
    },
    // The address, then each shorter form, until fits() accepts one or none is left.
    shorten(address, fits) {
      let text = read(x.vantorel_text(), x.vantorel_shorten_first(put(0, address)));
      while (!fits(text)) {
        const length = x.vantorel_shorten_next();
        if (length < 0) break;
        text = read(x.vantorel_text(), length);
      }
      return text;
    },
  };
}

if (typeof module !== "undefined") module.exports = { vantorelCore };

if (typeof document !== "undefined") {
  (function () {
    const $ = (id) => document.getElementById(id);
    const distances = [...document.querySelectorAll("input[data-unit]")];
    // In the form's order: Edit11 to Edit18 (the module's units 0 to 7), Edit1 to Edit6.
    const constants = [...document.querySelectorAll("input[data-constant]")];
    const errorBox = $("ErrorBox");
    const about = $("About");
    let core = null;
    let moduleBytes = null;
    // The window's guard: a write into a field converts nothing.
    let acceptChange = false;
    let returnFocus = null;

    function showError(message, field) {
      $("ErrorBox-text").textContent = message;
      returnFocus = field;
      if (!errorBox.open) errorBox.showModal();
      $("ErrorBox-ok").focus();
    }

    function convertFrom(field) {
      if (!acceptChange || !core) return;
      acceptChange = false;
      try {
        const result = core.convert(distances.indexOf(field), field.value, constants.map((c) => c.value));
        for (const w of result.writes) {
          const target = distances[w.unit];
          if (target.value !== w.text) target.value = w.text;
        }
        if (result.message) showError(result.message, field);
      } finally {
        acceptChange = true;
      }
    }

    for (const field of distances) field.addEventListener("input", () => convertFrom(field));
    // A typed full stop goes in as a comma, in every field; a pasted one stays.
    for (const field of document.querySelectorAll("input[data-keypress]"))
      field.addEventListener("beforeinput", (e) => {
        if (e.inputType === "insertText" && e.data === ".") {
          e.preventDefault();
          document.execCommand("insertText", false, ",");
        }
      });

    errorBox.addEventListener("close", () => {
      if (returnFocus) returnFocus.focus();
      returnFocus = null;
    });
    $("ErrorBox-ok").addEventListener("click", () => errorBox.close());

    // The tabs: a click or the arrow keys change the page, as the window's tab control does.
    const tabs = [...document.querySelectorAll('[role="tab"]')];
    function select(tab, focus) {
      for (const t of tabs) {
        const on = t === tab;
        t.setAttribute("aria-selected", on ? "true" : "false");
        t.tabIndex = on ? 0 : -1;
        $(t.getAttribute("aria-controls")).hidden = !on;
      }
      if (focus) tab.focus();
    }
    for (const tab of tabs) {
      tab.addEventListener("click", () => select(tab, true));
      tab.addEventListener("keydown", (e) => {
        const next = {
          ArrowRight: tab.nextElementSibling || tabs[0],
          ArrowLeft: tab.previousElementSibling || tabs[tabs.length - 1],
          Home: tabs[0],
          End: tabs[tabs.length - 1],
        }[e.key];
        if (!next) return;
        e.preventDefault();
        select(next, true);
      });
    }

    // The About box describes the module: its address on one line, its date and its size.
    function openAbout() {
      if (!core || about.open) return;
      about.showModal();
      const line = $("About-Label7");
      const url = document.getElementById("module") ? location.href : new URL("vantorel.wasm", document.baseURI).href;
      let address = url;
      try {
        address = decodeURI(url);
      } catch {}
      const canvas = document.createElement("canvas").getContext("2d");
      canvas.font = getComputedStyle(line).font;
      const room = line.clientWidth;
      line.textContent = core.shorten(address, (text) => canvas.measureText(text).width <= room);
      line.title = address;
      const when = JSON.parse($("facts").textContent).moduleTime;
      $("About-Label10").textContent = core.dateSize(when, new Date(when).getTimezoneOffset(), moduleBytes.byteLength);
      $("About-Button1").focus();
    }
    $("Label24").addEventListener("click", (e) => {
      e.preventDefault();
      openAbout();
    });
    document.addEventListener("keydown", (e) => {
      if (e.key === "F1" && !errorBox.open) {
        e.preventDefault();
        openAbout();
      }
    });
    $("About-Button1").addEventListener("click", () => about.close());
    about.addEventListener("close", () => $("Label24").focus());

    async function moduleSource() {
      const inline = document.getElementById("module");
      if (inline) return Uint8Array.from(atob(inline.textContent), (c) => c.charCodeAt(0));
      const response = await fetch("vantorel.wasm");
      return new Uint8Array(await response.arrayBuffer());
    }

    moduleSource()
      .then((bytes) => {
        moduleBytes = bytes;
        return WebAssembly.instantiate(bytes, {});
      })
      .then(({ instance }) => {
        core = vantorelCore(instance);
        // FormCreate: the guard on, then the start-up conversion from the light-year field.
        acceptChange = true;
        convertFrom($("Edit12"));
        document.documentElement.dataset.ready = "";
        performance.mark("vantorel-first-conversion");
      });

    if ("serviceWorker" in navigator && location.protocol.startsWith("http") && !document.getElementById("module"))
      navigator.serviceWorker.register("sw.js");

    window.vantorelPage = { convertFrom };
  })();
}
