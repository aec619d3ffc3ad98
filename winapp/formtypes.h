// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What formgen.py writes of a form: its window and each control, in creation order, with
// the place, text and font the form definition gives at 96 pixels per inch.
#include <windows.h>

namespace winform {

enum class Kind { Label, Edit, PageControl, TabSheet, Image, Bevel, Button, Link };

enum Flags : unsigned {
    kConverts = 1u << 0, // change event bound to EditChange
    kKeyPress = 1u << 1, // key event bound to EditKeyPress
    kRight = 1u << 2, // right-justified caption
    kTransparent = 1u << 3, // what lies under it shows through
    kAutoSize = 1u << 4, // the width follows the text (the banner: the picture's size)
    kHandCursor = 1u << 5,
    kDefault = 1u << 6, // the default button
    kTabStop = 1u << 7,
};

// No face: the form's font.
struct FontDesc {
    const wchar_t* face = nullptr;
    int height = 0; // character height in pixels at 96 dpi, negative as a LOGFONT's
    bool bold = false, italic = false, underline = false;
    bool hasColor = false;
    COLORREF color = 0;
    int charset = DEFAULT_CHARSET;
};

struct Control {
    Kind kind;
    const wchar_t* name;
    int id;
    int parent; // index of the page that holds it, or -1 for the form itself
    int page; // a TabSheet's place among its control's pages, else -1
    int x, y, width, height;
    const wchar_t* text;
    FontDesc font;
    FontDesc focusFont;
    unsigned flags;
    const wchar_t* accessibleName; // what a screen reader calls it, beside the label before it
    const wchar_t* accessibleDescription;
    const wchar_t* onClick;
    const wchar_t* shortcut;
    const wchar_t* picture;
};

enum class Border { Single, Dialog };

struct Form {
    const wchar_t* name;
    const wchar_t* caption;
    int width, height; // client area
    FontDesc font;
    Border border;
    bool centred;
    int currentPage;
    const Control* controls;
    int count;
};

} // namespace winform
