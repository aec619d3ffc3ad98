// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sizefigure.h"

namespace plat {

// e ends as the size's power of ten and settles both unit and decimals: 368640 gives e = 5, so k =
// 1, one decimal and 360.0 Ko. Zero and negative sizes stop at e = 0.
SizeFigure SizeFigureOf(std::int32_t size)
{
    static constexpr std::u16string_view units[5] = {u"    o", u" Ko", u" Mo", u" Go", u" To"};
    const Extended value = Extended::FromInteger(size);
    int e = 0;
    Extended power = Extended::FromInteger(10);
    while (e < 12 && !(value < power)) {
        ++e;
        power = power * Extended::FromInteger(10);
    }
    const int k = e / 3;
    Extended divisor = Extended::FromInteger(1);
    for (int i = 0; i < k; ++i)
        divisor = divisor * Extended::FromInteger(1024);
    return {value / divisor, e % 3 == 2 ? 1 : 2, units[k]};
}

} // namespace plat
