// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bignum.h"

#include <algorithm>
#include <cstdlib>

namespace plat::detail {

// Does its arithmetic in place on 32-bit limbs, least significant first, carrying through 64-bit
// intermediates. A number starts from a 64-bit or 128-bit value, is scaled by small factors,
// powers of five and shifts, and is then ordered by Compare. Zero has no limbs, and every
// operation must leave a nonzero top limb, because Compare trusts the size. Push does not check
// this: its callers must end on a nonzero limb.
void BigInt::Push(std::uint32_t limb)
{
    // The callers' bounds keep every number well inside the capacity; past it the
    // arithmetic would be wrong, so stop rather than answer.
    if (m_size == kLimbs)
        std::abort();
    m_limbs[m_size++] = limb;
}

BigInt& BigInt::operator=(std::uint64_t v)
{
    m_size = 0;
    // Zero pushes nothing; 2^32 pushes 0, then 1.
    for (; v; v >>= 32)
        Push(static_cast<std::uint32_t>(v));
    return *this;
}

BigInt::BigInt(wide::U128 v)
{
    const std::uint32_t limbs[4] = {static_cast<std::uint32_t>(v.lo), static_cast<std::uint32_t>(v.lo >> 32),
                                    static_cast<std::uint32_t>(v.hi), static_cast<std::uint32_t>(v.hi >> 32)};
    int count = 4;
    // Only high zero limbs are dropped; those below a nonzero limb hold a place.
    while (count && limbs[count - 1] == 0)
        --count;
    for (int i = 0; i < count; ++i)
        Push(limbs[i]);
}

void BigInt::MulSmall(std::uint32_t m)
{
    std::uint64_t carry = 0;
    for (int i = 0; i < m_size; ++i) {
        // Cannot overflow: (2^32-1)^2 plus a carry of at most 2^32-1 stays below 2^64.
        const std::uint64_t p = std::uint64_t(m_limbs[i]) * m + carry;
        m_limbs[i] = static_cast<std::uint32_t>(p);
        carry = p >> 32;
    }
    // The loop has left only zero limbs, so they are dropped to restore the form of zero.
    if (m == 0)
        m_size = 0;
    else if (carry)
        Push(static_cast<std::uint32_t>(carry));
}

void BigInt::AddSmall(std::uint32_t a)
{
    std::uint64_t carry = a;
    for (int i = 0; i < m_size && carry; ++i) {
        const std::uint64_t s = std::uint64_t(m_limbs[i]) + carry;
        m_limbs[i] = static_cast<std::uint32_t>(s);
        carry = s >> 32;
    }
    if (carry)
        Push(static_cast<std::uint32_t>(carry));
}

void BigInt::MulPow5(int n)
{
    constexpr std::uint32_t kPow5[14]
        = {1, 5, 25, 125, 625, 3125, 15625, 78125, 390625, 1953125, 9765625, 48828125, 244140625, 1220703125};
    // 5^13 is the largest power of five that fits in 32 bits. For n = 30 this multiplies by 5^13
    // twice, then by 5^4 = 625.
    for (; n >= 13; n -= 13)
        MulSmall(kPow5[13]);
    if (n > 0)
        MulSmall(kPow5[n]);
}

void BigInt::ShiftLeft(int bits)
{
    if (m_size == 0 || bits <= 0)
        return;
    const int words = bits / 32;
    const int rest = bits % 32;
    // The extra limb is for bits carried out of the top, counted even if none are.
    if (m_size + words + 1 > kLimbs)
        std::abort();
    // Skipped for whole-limb shifts, where the carry would need a shift by 32, undefined for a
    // 32-bit type.
    if (rest) {
        std::uint32_t carry = 0;
        for (int i = 0; i < m_size; ++i) {
            const std::uint32_t limb = m_limbs[i];
            m_limbs[i] = (limb << rest) | carry;
            carry = limb >> (32 - rest);
        }
        if (carry)
            m_limbs[m_size++] = carry;
    }
    if (words) {
        // Copied from the top down because the ranges can overlap.
        std::copy_backward(m_limbs, m_limbs + m_size, m_limbs + m_size + words);
        std::fill(m_limbs, m_limbs + words, 0u);
        m_size += words;
    }
}

void BigInt::MulWide(wide::U128 m)
{
    const std::uint32_t factor[4] = {static_cast<std::uint32_t>(m.lo), static_cast<std::uint32_t>(m.lo >> 32),
                                     static_cast<std::uint32_t>(m.hi), static_cast<std::uint32_t>(m.hi >> 32)};
    int count = 4;
    while (count && factor[count - 1] == 0)
        --count;
    if (count == 0 || m_size == 0) {
        m_size = 0;
        return;
    }
    if (m_size + count > kLimbs)
        std::abort();
    // A separate buffer, as each limb of this number is still needed while lower columns are being
    // written.
    std::uint32_t result[kLimbs];
    std::fill(result, result + m_size + count, 0u);
    for (int i = 0; i < m_size; ++i) {
        std::uint64_t carry = 0;
        for (int j = 0; j < count; ++j) {
            const std::uint64_t t = std::uint64_t(m_limbs[i]) * factor[j] + result[i + j] + carry;
            result[i + j] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        // Plain assignment is enough: earlier rows reached only column i + count - 1.
        result[i + count] = static_cast<std::uint32_t>(carry);
    }
    m_size += count;
    while (m_size && result[m_size - 1] == 0)
        --m_size;
    std::copy(result, result + m_size, m_limbs);
}

int Compare(const BigInt& a, const BigInt& b)
{
    // Valid only because top limbs are nonzero.
    if (a.m_size != b.m_size)
        return a.m_size < b.m_size ? -1 : 1;
    for (int i = a.m_size - 1; i >= 0; --i)
        if (a.m_limbs[i] != b.m_limbs[i])
            return a.m_limbs[i] < b.m_limbs[i] ? -1 : 1;
    return 0;
}

} // namespace plat::detail
