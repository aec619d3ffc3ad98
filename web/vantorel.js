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
    // What the desktop's About box shows for a file's bytes, read on the machine:
    // { shown, captions (the version controls in key order), icon } where icon is null,
    // { png } or { width, height, rgba }; { refused: the French reason } when the module
    // cannot hold them.
    describe(bytes) {
      const at = x.vantorel_file(Math.min(bytes.length, 0x7fffffff));
      if (!at) return { refused: read(x.vantorel_message(), x.vantorel_message_length()) };
      new Uint8Array(x.memory.buffer, at, bytes.length).set(bytes);
      const shown = x.vantorel_describe(bytes.length) === 1;
      const captions = [];
      for (let i = 0; i < 9; i++) captions.push(read(x.vantorel_caption(i), x.vantorel_caption_length(i)));
      const kind = x.vantorel_icon_kind();
      let icon = null;
      if (kind === 1) icon = { png: new Uint8Array(x.memory.buffer, x.vantorel_icon(), x.vantorel_icon_length()).slice() };
      if (kind === 2) {
        const argb = new Uint32Array(x.memory.buffer, x.vantorel_icon(), x.vantorel_icon_length() / 4);
        const rgba = new Uint8ClampedArray(argb.length * 4);
        argb.forEach((w, i) => rgba.set([(w >>> 16) & 255, (w >>> 8) & 255, w & 255, w >>> 24], i * 4));
        icon = { width: x.vantorel_icon_width(), height: x.vantorel_icon_height(), rgba };
      }
      return { shown, captions, icon };
    },
    // A file of `size` bytes that the module cannot hold: the French reason, or "".
    refusal(size) {
      if (size <= x.vantorel_file_capacity()) return "";
      x.vantorel_file(Math.min(size, 0x7fffffff));
      return read(x.vantorel_message(), x.vantorel_message_length());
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

    // The About box describes the module, or a file the user gives it: its version
    // captions, its icon, its name or address on one line, its date and its size.
    const facts = JSON.parse($("facts").textContent);
    const versionControls = facts.versionControls.map((name) => $("About-" + name));
    const link = $("About-URLLink1");
    const ownCaptions = versionControls.map((c) => c.textContent);
    const icon = $("About-Image1");
    const ownIcon = icon.getAttribute("src");
    let iconUrl = null;

    // The line's text shortened as the desktop shortens a path to the label's width.
    function showLine(text) {
      const line = $("About-Label7");
      const canvas = document.createElement("canvas").getContext("2d");
      canvas.font = getComputedStyle(line).font;
      const room = line.clientWidth;
      line.textContent = core.shorten(text, (t) => canvas.measureText(t).width <= room);
      line.title = text;
    }
    function showCaptions(captions) {
      captions.forEach((text, i) => (versionControls[i].textContent = text));
      // The link opens "http://" + its text + "/"; without a text it is no link.
      if (link.textContent) link.href = "http://" + link.textContent + "/";
      else link.removeAttribute("href");
    }
    function showIcon(image) {
      if (iconUrl) URL.revokeObjectURL(iconUrl);
      iconUrl = null;
      if (!image) {
        icon.removeAttribute("src");
        icon.hidden = true;
        return;
      }
      icon.hidden = false;
      if (image.png) {
        iconUrl = URL.createObjectURL(new Blob([image.png], { type: "image/png" }));
        // A stream the browser cannot decode shows nothing, as the desktop's picture does.
        icon.onerror = () => (icon.hidden = true);
        icon.src = iconUrl;
      } else {
        const canvas = document.createElement("canvas");
        canvas.width = image.width;
        canvas.height = image.height;
        canvas.getContext("2d").putImageData(new ImageData(image.rgba, image.width, image.height), 0, 0);
        icon.src = canvas.toDataURL();
      }
    }
    function showAbout() {
      if (!about.open) about.showModal();
      $("About-Button1").focus();
    }

    function openAbout() {
      if (!core || about.open) return;
      about.showModal();
      showCaptions(ownCaptions);
      icon.hidden = false;
      if (iconUrl) URL.revokeObjectURL(iconUrl);
      iconUrl = null;
      icon.src = ownIcon;
      const url = document.getElementById("module") ? location.href : new URL("vantorel.wasm", document.baseURI).href;
      let address = url;
      try {
        address = decodeURI(url);
      } catch {}
      showLine(address);
      $("About-Label10").textContent = core.dateSize(facts.moduleTime, new Date(facts.moduleTime).getTimezoneOffset(), moduleBytes.byteLength);
      $("About-Button1").focus();
    }

    // A file picked or dropped, as the desktop's About component describes one: the
    // captions emptied first, the icon, then nothing more when its version data lacks a
    // root or a translation table (the box is then not opened), else its name, date-time
    // and size. Nothing leaves the machine.
    let describing = 0;
    async function describeFile(file) {
      if (!core || errorBox.open) return;
      performance.mark("vantorel-describing");
      const turn = ++describing;
      const refusal = core.refusal(file.size);
      if (refusal) {
        showError(refusal, about.open ? $("About-File") : $("Label24"));
        return;
      }
      let bytes;
      try {
        bytes = new Uint8Array(await file.arrayBuffer());
      } catch {
        // Unreadable: as the desktop finds no version data and no icon in it.
        bytes = new Uint8Array(0);
      }
      if (turn !== describing) return;
      const d = core.describe(bytes);
      if (d.refused) {
        showError(d.refused, about.open ? $("About-File") : $("Label24"));
        return;
      }
      showCaptions(d.captions);
      showIcon(d.icon);
      if (d.shown) {
        showAbout();
        showLine(file.name);
        // The low 32 bits of the size, read as signed, as the desktop counts it.
        $("About-Label10").textContent = core.dateSize(file.lastModified, new Date(file.lastModified).getTimezoneOffset(), file.size | 0);
      }
      document.documentElement.dataset.described = String(turn);
      performance.mark("vantorel-described");
    }
    $("About-File").addEventListener("change", (e) => {
      const file = e.target.files[0];
      e.target.value = "";
      if (file) describeFile(file);
    });
    document.addEventListener("dragover", (e) => {
      if (e.dataTransfer && [...e.dataTransfer.types].includes("Files")) e.preventDefault();
    });
    document.addEventListener("drop", (e) => {
      const file = e.dataTransfer && e.dataTransfer.files[0];
      if (!file) return;
      e.preventDefault();
      describeFile(file);
    });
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
