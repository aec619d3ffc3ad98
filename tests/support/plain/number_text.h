// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The number layer's text of a value and its reading of a whole text, given as UTF-16 or as
// an ASCII literal, for the number tests and the fuzz targets.
#include "numbertext.h"
#include "utf16.h"

#include <string>
#include <string_view>

namespace fixture {

inline bool Parse(std::u16string_view text, char16_t separator, plat::Extended& value)
{
    return plat::TryParseFloat(text.data(), text.size(), separator, value);
}

inline bool Parse(std::string_view ascii, char16_t separator, plat::Extended& value)
{
    return Parse(FromAscii(ascii), separator, value);
}

// The general format (15 significant digits) as ASCII.
inline std::string General(plat::Extended v, char16_t separator = u',')
{
    char16_t out[40];
    return Ascii(std::u16string_view(out, plat::FormatGeneral(v, separator, out)));
}

} // namespace fixture
