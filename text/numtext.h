// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Integer text of the platform's run-time library.
#include <QString>
#include <cstdint>

namespace plat {

// Upper-case hexadecimal digits of value, left-filled with zeros to at least `digits`
// characters (never cut: 0x12345 with 4 digits gives "12345").
QString IntToHex(std::uint32_t value, int digits);

} // namespace plat
