// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "numtext.h"

namespace plat {

QString IntToHex(std::uint32_t value, int digits) { return QString::number(value, 16).toUpper().rightJustified(digits, u'0'); }

} // namespace plat
