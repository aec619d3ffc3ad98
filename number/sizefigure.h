// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A file's size as the About box writes it, the same on the desktop and on the web page:
// the value to print with the number text's fixed-decimals format, its decimals and its
// unit. Thresholds are powers of ten, divisors powers of 1024 (a size from 100 000 bytes
// up is written in Ko, with one decimal up to 999 999 bytes).
// Errors: none; every size has its figure.
#include "extended.h"

#include <cstdint>
#include <string_view>

namespace plat {

struct SizeFigure {
    Extended value;
    int decimals = 2;
    std::u16string_view unit; // "    o", " Ko", " Mo", " Go" or " To"
};

SizeFigure SizeFigureOf(std::int32_t size);

} // namespace plat
