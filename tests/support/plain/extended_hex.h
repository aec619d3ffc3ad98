// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// An extended value's bits as a failing test prints them: "sign and exponent:significand".
#include "extended.h"

#include <cstdio>
#include <string>

namespace bits {

inline std::string Hex(plat::Extended v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04x:%016llx", v.SignAndExponent(), static_cast<unsigned long long>(v.Significand()));
    return text;
}

} // namespace bits
