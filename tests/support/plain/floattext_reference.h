// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// An independent general format for checking the number text: glibc's correctly rounded
// 18 digits, then the 15-digit rounding and the layout done on the text.
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

namespace floattext_reference {

// The 18 significant digits of |v| rounded to nearest, and the exponent of the first one.
inline std::pair<std::string, int> Digits18(long double v)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.17Le", std::fabs(v));
    std::string digits;
    const char* c = text;
    for (; *c && *c != 'e'; ++c) // the point follows the C library's locale
        if (*c >= '0' && *c <= '9')
            digits += *c;
    return {digits, *c ? std::atoi(c + 1) : 0};
}

// The general format of a finite value.
inline std::string General(long double v, char separator = ',')
{
    if (v == 0 || std::fabs(v) < LDBL_MIN)
        return "0";
    auto [digits, exponent] = Digits18(v);
    std::string d = digits.substr(0, 15);
    if (digits[15] >= '5') {
        int i = 14;
        while (i >= 0 && d[i] == '9')
            d[i--] = '0';
        if (i < 0) {
            d.insert(d.begin(), '1');
            d.pop_back();
            ++exponent;
        } else {
            ++d[i];
        }
    }
    while (d.size() > 1 && d.back() == '0')
        d.pop_back();
    const int e = exponent + 1; // 0.d1d2... * 10^e
    std::string out = std::signbit(v) ? "-" : "";
    if (e > 15 || e < -3) {
        out += d[0];
        if (d.size() > 1)
            out += separator + d.substr(1);
        out += "E" + std::to_string(e - 1);
    } else if (e <= 0) {
        out += "0" + std::string(1, separator) + std::string(-e, '0') + d;
    } else if (static_cast<int>(d.size()) <= e) {
        out += d + std::string(e - d.size(), '0');
    } else {
        out += d.substr(0, e) + separator + d.substr(e);
    }
    return out;
}

} // namespace floattext_reference
