// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A non-negative integer of fixed capacity, for the exact decisions of parsing and
// formatting: a decimal text against the midpoint between two extended values, or an
// extended value against the midpoint between two 18-digit decimals. No allocation.
#include "wide.h"

#include <cstdint>

namespace plat::detail {

class BigInt {
public:
    // 40,960 bits. The largest number compared is a truncated decimal text of
    // kMaxParseDigits digits beside a midpoint times 5^16502: under 38,500 bits.
    static constexpr int kLimbs = 1280;

    BigInt() = default;
    explicit BigInt(std::uint64_t v) { *this = v; }
    explicit BigInt(wide::U128 v);
    BigInt& operator=(std::uint64_t v);

    void MulSmall(std::uint32_t m);
    void AddSmall(std::uint32_t a);
    void MulPow5(int n);
    void ShiftLeft(int bits);
    // this * m (m below 2^128).
    void MulWide(wide::U128 m);

    // -1, 0 or 1 as a is below, equal to or above b.
    friend int Compare(const BigInt& a, const BigInt& b);

private:
    void Push(std::uint32_t limb);
    std::uint32_t m_limbs[kLimbs];
    int m_size = 0; // limbs in use; the top one is not zero
};

} // namespace plat::detail
