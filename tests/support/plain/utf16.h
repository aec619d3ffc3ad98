// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// UTF-16 texts as UTF-8 for comparisons and failure messages, and test texts written as
// code points, UTF-8 or ASCII literals as UTF-16, without Qt or a layer above the one under
// test. An unpaired surrogate becomes U+FFFD.
#include <string>
#include <string_view>

namespace fixture {

inline std::string Utf8(std::u16string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        else if (c >= 0xD800 && c <= 0xDFFF)
            c = 0xFFFD;
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Code points as UTF-16 (a pair of surrogates from U+10000 up), as they are, unchecked.
inline std::u16string Utf16(std::u32string_view codePoints)
{
    std::u16string out;
    for (char32_t c : codePoints) {
        if (c >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

// A test table's UTF-8 literal as UTF-16: well-formed UTF-8 only, which it does not check.
inline std::u16string Utf16FromUtf8(std::string_view s)
{
    std::u32string codePoints;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        char32_t c = b;
        int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
        if (extra)
            c = b & (0x3F >> extra);
        ++i;
        for (; extra > 0 && i < s.size(); --extra, ++i)
            c = (c << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
        codePoints += c;
    }
    return Utf16(codePoints);
}

// An ASCII text as UTF-16, unit for unit.
inline std::u16string FromAscii(std::string_view ascii) { return {ascii.begin(), ascii.end()}; }

// A UTF-16 text as printable ASCII for a message or a comparison with ASCII: every other
// unit shows as '?'.
inline std::string Ascii(std::u16string_view text)
{
    std::string s;
    for (const char16_t c : text)
        s += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
    return s;
}

} // namespace fixture
