// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Code page 1252, the system's ANSI code page on a French Windows. Conversions
// keep one byte per UTF-16 unit so that lengths counted in characters agree.
#include "codepage.h"

#include <QByteArray>
#include <QString>
#include <cstddef>

namespace plat {

// Converts exactly `length` bytes (NULs included) to text.
QString FromAnsi(const char* text, std::size_t length);

} // namespace plat
