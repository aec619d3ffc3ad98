// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Number text without Qt: the field parse, the general 15-digit format and the
// fixed-decimals format, each with the separators it is given.
#include "extended.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace plat {

// Parses a whole field text with the given decimal separator. Returns false when the
// text is not a number (bad syntax, or a value beyond the extended range).
bool TryParseFloat(const char16_t* text, std::size_t length, char16_t decimalSeparator, Extended& value);

// Writes the general 15-significant-digit form into out (at least 32 units); returns its length.
std::size_t FormatGeneral(Extended value, char16_t decimalSeparator, char16_t* out);

// Fixed-decimals text (18 significant digits, then `decimals` decimals half away from
// zero, thousands separators in the integer part; a zero thousands separator gives none).
// decimals is taken within 0 to 18.
std::u16string FormatFixedDecimals(Extended value, int decimals, char16_t decimalSeparator, char16_t thousandSeparator);

// A finite value rounded to nearest (ties to even) at 18 significant digits:
// |value| ~ digits * 10^(exponent - 17) with digits in [1e17, 1e18), or digits 0 for zero
// (and for infinities and NaNs, which have no digits).
struct Decimal18 {
    std::uint64_t digits = 0;
    int exponent = 0;
    bool negative = false;
};
Decimal18 ToDecimal18(Extended value);

} // namespace plat
