/*
 * Turns the fault code of a checked product or quotient into the matching exception; with
 * FloatFault::None, ThrowFloatFault returns and the computed result goes back to the caller.
 */
#include "exceptions.h"

#include "extended.h"

namespace plat {

void ThrowFloatFault(FloatFault fault)
{
    switch (fault) {
    case FloatFault::InvalidOp:
        throw EInvalidOp();
    case FloatFault::ZeroDivide:
        throw EZeroDivide();
    case FloatFault::Overflow:
        throw EOverflow();
    case FloatFault::None:
        break;
    }
}

Extended Mul(Extended a, Extended b)
{
    Extended r;
    ThrowFloatFault(CheckedMul(a, b, r));
    return r;
}

Extended Div(Extended a, Extended b)
{
    Extended r;
    ThrowFloatFault(CheckedDiv(a, b, r));
    return r;
}

} // namespace plat
