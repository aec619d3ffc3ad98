// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Stands in for vantorel-locale.so in the converter's tests: a module that loads but
// lacks the entry point vantorel_decimal_separator.
extern "C" __attribute__((visibility("default"))) unsigned vantorel_other_entry(const char*) { return u','; }
