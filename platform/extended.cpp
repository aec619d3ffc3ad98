#include "extended.h"
#include "exceptions.h"

#include <cfenv>
#include <cmath>
#include <cstring>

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

Extended Mul(Extended a, Extended b)
{
    const Extended r = a * b;
    if (std::isfinite(r))
        return r;
    if (std::isnan(r))
        throw EInvalidOp(); // 0 x inf, or a NaN operand
    if (std::isfinite(a) && std::isfinite(b))
        throw EOverflow();
    return r; // an infinite operand is not an overflow
}

Extended Div(Extended a, Extended b)
{
    if (b == 0) {
        if (a == 0 || std::isnan(a))
            throw EInvalidOp();
        throw EZeroDivide();
    }
    const Extended r = a / b;
    if (std::isfinite(r))
        return r;
    if (std::isnan(r))
        throw EInvalidOp(); // inf / inf, or a NaN operand
    if (std::isfinite(a))
        throw EOverflow();
    return r;
}

} // namespace plat
