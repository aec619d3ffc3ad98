// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "extended.h"

#include <cfenv>

namespace plat {

void SetFPUEnvironment()
{
    std::fesetround(FE_TONEAREST);
#if defined(__x86_64__) || defined(__i386__)
    // Precision control 11 (64-bit significand), rounding 00 (nearest), all exceptions masked.
    std::uint16_t cw = 0x037F;
    __asm__ volatile("fldcw %0" : : "m"(cw));
#endif
    std::feclearexcept(FE_ALL_EXCEPT);
}

} // namespace plat
