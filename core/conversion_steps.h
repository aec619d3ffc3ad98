// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The steps of one conversion, written once over the arithmetic that carries them: the core
// runs them on the extended type (conversion.cpp); the extended benchmark runs the same
// steps on the x87's long double, to set the two side by side.
#include "conversion.h"

#include <string_view>

namespace core {

// Steps carries the arithmetic on its Number type: parse(text) and k[constant] read a text
// (giving zero once a step failed), mul and div compute, integer(n) is a whole number and
// fixed(x) one of the extended constants H, M and U, write(target, value) formats and
// records a write, failed() says whether a step failed. After the first failure every
// step does nothing and gives zero, so a formula runs to its end without effect and the
// conversion stops after it.
template <class Steps> void RunSteps(Unit source, std::u16string_view sourceText, Steps& k)
{
    using enum Unit;
    using C = Constant;
    using Number = typename Steps::Number;
    const Number S = k.parse(sourceText);
    if (k.failed())
        return;

    // The hubs: light-years, light-days and light-seconds, kept in full precision;
    // each is either the source itself or computed by the step that writes it.
    Number LY = source == LightYear ? S : Number{};
    Number LD = source == LightDay ? S : Number{};
    Number LS = source == LightSecond ? S : Number{};

    // Targets go in this order, the source left out; every constant is parsed afresh,
    // in the order each formula names it, just before its own step.
    for (Unit target : {LightYear, Pc, LightDay, LightHour, LightMinute, LightSecond, Au, Mkm}) {
        if (target == source)
            continue;
        switch (target) {
        case LightYear:
            if (source == Pc) {
                const Number parsec = k[C::ParsecInAu], lightYear = k[C::LightYearInAu];
                LY = k.div(k.mul(parsec, S), lightYear);
            } else if (source == LightDay) {
                LY = k.div(S, k[C::Year]);
            } else if (source == LightHour || source == LightMinute || source == LightSecond) {
                const Number year = k[C::Year], day = k[C::Day];
                LY = k.div(k.div(S, year), day);
                if (source == LightHour)
                    LY = k.mul(LY, k.integer(3600));
                else if (source == LightMinute)
                    LY = k.mul(LY, k.integer(60));
            } else if (source == Au) {
                LY = k.div(S, k[C::LightYearInAu]);
            } else { // Mkm
                const Number light = k[C::SpeedOfLight], day = k[C::Day], year = k[C::Year];
                LY = k.mul(k.div(k.div(k.div(S, light), day), year), k.integer(1000000));
            }
            k.write(LightYear, LY);
            break;
        case Pc: {
            const Number lightYear = k[C::LightYearInAu], parsec = k[C::ParsecInAu];
            k.write(Pc, k.div(k.mul(lightYear, LY), parsec));
            break;
        }
        case LightDay:
            LD = k.mul(k[C::Year], LY);
            k.write(LightDay, LD);
            break;
        case LightHour:
            k.write(LightHour, k.mul(k.mul(k[C::Day], LD), k.fixed(H)));
            break;
        case LightMinute:
            k.write(LightMinute, k.mul(k.mul(k[C::Day], LD), k.fixed(M)));
            break;
        case LightSecond:
            LS = k.mul(k[C::Day], LD);
            k.write(LightSecond, LS);
            break;
        case Au:
            k.write(Au, k.mul(k[C::LightYearInAu], LY));
            break;
        case Mkm:
            k.write(Mkm, k.mul(k.mul(k[C::SpeedOfLight], LS), k.fixed(U)));
            break;
        }
        if (k.failed())
            break;
    }
}

} // namespace core
