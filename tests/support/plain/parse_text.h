// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The number layer's reading of a whole text, given as UTF-16 or as an ASCII literal, for
// the number tests and the fuzz targets.
#include "numbertext.h"
#include "utf16.h"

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

} // namespace fixture
