// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// UTF-16 text as a JSON string, for the tools that hand the module's and the desktop's
// answers to the page generator and to the differential test.
#include <cstdio>
#include <string>
#include <string_view>

namespace web {

// ASCII as it is, everything else as \u escapes (surrogates in pairs).
inline std::string JsonString(std::u16string_view text)
{
    std::string out = "\"";
    for (const char16_t c : text) {
        if (c >= 0x20 && c < 0x7F && c != u'"' && c != u'\\') {
            out += static_cast<char>(c);
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
            out += escape;
        }
    }
    return out + "\"";
}

} // namespace web
