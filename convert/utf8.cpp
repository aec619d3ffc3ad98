// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "utf8.h"

namespace vconvert {

// Converts text between UTF-8 and UTF-16 in both directions without ever failing: a malformed byte
// or a surrogate without its partner becomes U+FFFD and the scan goes on. The two Append functions
// add to what their string already holds. WriteUtf8 does the encoding into raw memory with no
// bounds check, so its caller provides the room, as AppendUtf8 does before calling it.
void AppendUtf16(std::string_view in, std::u16string& out)
{
    // Enough for the whole result, since a byte yields at most one unit: a bad byte gives one
    // U+FFFD, and four good bytes give two units.
    out.reserve(out.size() + in.size());
    for (std::size_t i = 0; i < in.size();) {
        const auto b = static_cast<unsigned char>(in[i]);
        if (b < 0x80) { // the usual case: digits, signs, separators
            out += static_cast<char16_t>(b);
            ++i;
            continue;
        }
        const int extra = (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
        char32_t c = extra == 1 ? b & 0x1F : extra == 2 ? b & 0x0F : b & 0x07;
        // A sequence cut off by the end of the input fails here, before its missing bytes would be
        // read.
        bool ok = extra > 0 && i + static_cast<std::size_t>(extra) < in.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto t = static_cast<unsigned char>(in[i + static_cast<std::size_t>(k)]);
            ok = (t & 0xC0) == 0x80;
            c = (c << 6) | (t & 0x3F);
        }
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        // Rejects overlong forms, values past U+10FFFF and encoded surrogates. C0 80 decodes to 0,
        // below the 0x80 that two bytes must reach. The test of ok comes first because extra may
        // be -1, which must not index kMin.
        if (ok && (c < kMin[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)))
            ok = false;
        if (!ok) {
            out += u'\uFFFD';
            // Only the lead byte is dropped, so a good character after a broken sequence survives:
            // E2 82 41 gives U+FFFD, U+FFFD, then 'A'.
            ++i;
            continue;
        }
        if (c >= 0x10000) {
            // U+1F600 leaves 0xF600 after the subtraction, which gives D83D and then DE00.
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
        i += static_cast<std::size_t>(extra) + 1;
    }
}

char* WriteUtf8(std::u16string_view in, char* out)
{
    for (std::size_t i = 0; i < in.size(); ++i) {
        char32_t c = in[i];
        if (c < 0x80) {
            *out++ = static_cast<char>(c);
            continue;
        }
        // A pair takes both units, the ++i skipping the low half, and becomes four bytes, so three
        // bytes a unit remains the upper bound.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < in.size() && in[i + 1] >= 0xDC00 && in[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (in[++i] - 0xDC00);
        else if (c >= 0xD800 && c < 0xE000)
            c = 0xFFFD;
        if (c < 0x800) {
            *out++ = static_cast<char>(0xC0 | (c >> 6));
            *out++ = static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            *out++ = static_cast<char>(0xE0 | (c >> 12));
            *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *out++ = static_cast<char>(0x80 | (c & 0x3F));
        } else {
            *out++ = static_cast<char>(0xF0 | (c >> 18));
            *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *out++ = static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

void AppendUtf8(std::u16string_view in, std::string& out)
{
    const std::size_t old = out.size();
    // Grown to the worst case first, then cut back to the end that WriteUtf8 returns.
    out.resize(old + 3 * in.size());
    out.resize(static_cast<std::size_t>(WriteUtf8(in, out.data() + old) - out.data()));
}

} // namespace vconvert
