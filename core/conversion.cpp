// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "conversion.h"

#include "messages.h"
#include "numbertext.h"

namespace core {

// Turns one distance text into the seven other units, working through the targets in a fixed order
// and recording each result as formatted text. Convert holds the formulas and runs each operation
// through Steps, which keeps the first fault and turns later operations into no-ops. Constants
// come from ParsedConstants, which parses a text when a formula first asks for it and remembers
// the outcome. Later targets build on light-year, light-day and light-second values set by earlier
// ones, so the order of targets matters to the arithmetic as well as to the output.
const ConstantTexts kDefaultConstants = {u"299792,5", u"86400", u"365,25", u"149597870", u"63250", u"206265"};

// These let the light-hour, light-minute and Mkm targets multiply where they would otherwise
// divide. constinit has them ready before any dynamic initialiser runs.
constinit const Extended H = plat::MakeExtended(0x3FF3, 0x91A2B3C4D5E6F809ull);
constinit const Extended M = plat::MakeExtended(0x3FF9, 0x8888888888888889ull);
constinit const Extended U = plat::MakeExtended(0x3FEB, 0x8637BD05AF6C69B6ull);

namespace {
// Indexed by the Unit value, so the order must follow the enum.
constexpr std::string_view kLabels[kUnitCount] = {"pc", "a-l", "j-l", "h-l", "min-l", "s-l", "ua", "Mkm"};

// One conversion's parses, arithmetic and writes. The first fault is recorded; from then
// on every step does nothing and gives zero, so a formula runs to its end without effect
// and the conversion stops after it.
class Steps {
public:
    Steps(Conversion& out, ParsedConstants& constants) : m_out(out), m_constants(constants) { }

    bool failed() const { return m_out.failure != Failure::None; }

    // The caller must test failed() before using the result: on a bad text it is whatever the
    // parser left in v.
    Extended parse(std::u16string_view text)
    {
        Extended v;
        if (!failed() && !plat::TryParseFloat(text.data(), text.size(), m_constants.Separator(), v))
            notAFloat(text);
        return v;
    }
    Extended operator[](Constant c)
    {
        Extended v;
        if (!failed() && !m_constants.Value(c, v))
            notAFloat(m_constants.Text(c));
        // Zero replaces the value of a constant that has just failed, so the rest of the formula
        // has a defined operand.
        return failed() ? Extended{} : v;
    }

    Extended mul(Extended a, Extended b)
    {
        Extended r;
        if (!failed())
            check(plat::CheckedMul(a, b, r));
        return failed() ? Extended{} : r;
    }
    Extended div(Extended a, Extended b)
    {
        Extended r;
        if (!failed())
            check(plat::CheckedDiv(a, b, r));
        return failed() ? Extended{} : r;
    }

    void write(Unit target, Extended value)
    {
        if (failed())
            return;
        // Seven slots suffice because Convert visits each of the eight units once and skips the
        // source.
        Write& w = m_out.writes[static_cast<std::size_t>(m_out.writeCount)];
        w.target = target;
        w.length = static_cast<std::uint8_t>(plat::FormatGeneral(value, m_constants.Separator(), w.text));
        ++m_out.writeCount;
    }

private:
    void notAFloat(std::u16string_view text)
    {
        m_out.failure = Failure::NotAFloat;
        // Only a view is kept, so the characters must outlive the Conversion for Message to quote
        // them.
        m_out.badText = text;
    }

    // Called only while nothing has failed, so a fault recorded here never replaces an earlier
    // one.
    void check(plat::FloatFault fault)
    {
        switch (fault) {
        case plat::FloatFault::None:
            return;
        case plat::FloatFault::InvalidOp:
            m_out.failure = Failure::InvalidOp;
            break;
        case plat::FloatFault::ZeroDivide:
            m_out.failure = Failure::ZeroDivide;
            break;
        case plat::FloatFault::Overflow:
            m_out.failure = Failure::Overflow;
            break;
        }
    }

    Conversion& m_out;
    ParsedConstants& m_constants;
};
} // namespace

std::string_view UnitLabel(Unit unit) { return kLabels[static_cast<int>(unit)]; }

// The match is exact, case included; unit is left untouched when no label matches.
bool UnitFromLabel(std::string_view label, Unit& unit)
{
    for (int i = 0; i < kUnitCount; ++i)
        if (kLabels[i] == label) {
            unit = static_cast<Unit>(i);
            return true;
        }
    return false;
}

std::u16string Conversion::Message() const
{
    switch (failure) {
    case Failure::None:
        return {};
    case Failure::NotAFloat:
        return plat::msg::NotAFloat(badText);
    case Failure::InvalidOp:
        return plat::msg::kInvalidOp;
    case Failure::ZeroDivide:
        return plat::msg::kZeroDivide;
    case Failure::Overflow:
        return plat::msg::kOverflow;
    }
    return {};
}

// Copies the views, not the characters, so the caller's texts must stay alive. The states start
// zeroed, which is Unread.
ParsedConstants::ParsedConstants(const ConstantTexts& texts, char16_t decimalSeparator)
    : m_texts(texts),
      m_separator(decimalSeparator)
{
}

bool ParsedConstants::Value(Constant c, Extended& value)
{
    const int i = static_cast<int>(c);
    if (m_states[i] == State::Unread) {
        const bool ok = plat::TryParseFloat(m_texts[i].data(), m_texts[i].size(), m_separator, m_values[i]);
        // A failure is remembered too, so a bad text is not parsed again and each later request
        // returns false.
        m_states[i] = ok ? State::Parsed : State::NotAFloat;
    }
    value = m_values[i];
    return m_states[i] == State::Parsed;
}

Conversion Convert(Unit source, std::u16string_view sourceText, const ConstantTexts& constants, char16_t decimalSeparator)
{
    // The window reads its constants afresh at each conversion.
    ParsedConstants parsed(constants, decimalSeparator);
    // The result may carry a badText taken from parsed, which ends here; that view still points at
    // the caller's characters.
    return Convert(source, sourceText, parsed);
}

Conversion Convert(Unit source, std::u16string_view sourceText, ParsedConstants& constants)
{
    using enum Unit;
    using C = Constant;
    Conversion out;
    Steps k(out, constants);
    // Parsed before any constant, so a bad source text is the fault reported even when constants
    // are bad too, and no write is recorded.
    const Extended S = k.parse(sourceText);
    if (k.failed())
        return out;

    // The hubs: light-years, light-days and light-seconds, kept in full precision;
    // each is either the source itself or computed by the step that writes it.
    Extended LY = source == LightYear ? S : Extended{};
    Extended LD = source == LightDay ? S : Extended{};
    Extended LS = source == LightSecond ? S : Extended{};

    // Targets go in this order, the source left out; every constant is parsed afresh,
    // in the order each formula names it, just before its own step.
    for (Unit target : {LightYear, Pc, LightDay, LightHour, LightMinute, LightSecond, Au, Mkm}) {
        // Skipping the source also keeps its hub exact: from light-days, LD stays the parsed value
        // and is not recomputed from LY.
        if (target == source)
            continue;
        switch (target) {
        case LightYear:
            if (source == Pc) {
                // Constants are read into locals because C++ leaves the evaluation order of
                // function arguments open. If both texts are bad, the parsec is the one reported.
                const Extended parsec = k[C::ParsecInAu], lightYear = k[C::LightYearInAu];
                LY = k.div(k.mul(parsec, S), lightYear);
            } else if (source == LightDay) {
                LY = k.div(S, k[C::Year]);
            } else if (source == LightHour || source == LightMinute || source == LightSecond) {
                const Extended year = k[C::Year], day = k[C::Day];
                // The source is treated as light-seconds first, then scaled up. For 8766
                // light-hours with the default constants, 8766 / 365.25 is 24, and 24 / 86400 *
                // 3600 gives 1 light-year.
                LY = k.div(k.div(S, year), day);
                if (source == LightHour)
                    LY = k.mul(LY, Extended::FromInteger(3600));
                else if (source == LightMinute)
                    LY = k.mul(LY, Extended::FromInteger(60));
            } else if (source == Au) {
                LY = k.div(S, k[C::LightYearInAu]);
            } else { // Mkm
                // The speed of light is read first here and the day before the year, the reverse
                // of the branch above, which decides which bad constant is reported.
                const Extended light = k[C::SpeedOfLight], day = k[C::Day], year = k[C::Year];
                LY = k.mul(k.div(k.div(k.div(S, light), day), year), Extended::FromInteger(1000000));
            }
            k.write(LightYear, LY);
            break;
        case Pc: {
            const Extended lightYear = k[C::LightYearInAu], parsec = k[C::ParsecInAu];
            // The inverse of the parsec formula above; with the defaults, 206265 / 63250, about
            // 3.2611 light-years, gives back 1 pc.
            k.write(Pc, k.div(k.mul(lightYear, LY), parsec));
            break;
        }
        case LightDay:
            // Sets the hub that the next three targets multiply by the day, so it must run before
            // them.
            LD = k.mul(k[C::Year], LY);
            k.write(LightDay, LD);
            break;
        case LightHour:
            // One light-year is 365.25 light-days by default, so 31557600 light-seconds, and H
            // brings that to 8766 light-hours.
            k.write(LightHour, k.mul(k.mul(k[C::Day], LD), H));
            break;
        case LightMinute:
            k.write(LightMinute, k.mul(k.mul(k[C::Day], LD), M));
            break;
        case LightSecond:
            LS = k.mul(k[C::Day], LD);
            k.write(LightSecond, LS);
            break;
        case Au:
            k.write(Au, k.mul(k[C::LightYearInAu], LY));
            break;
        case Mkm:
            // LS is ready by now, either as the source or from the light-second step. One
            // light-second gives 0.2997925 Mkm with the default speed.
            k.write(Mkm, k.mul(k.mul(k[C::SpeedOfLight], LS), U));
            break;
        }
        // The failed step wrote nothing, so writeCount covers just the targets completed before
        // it. From ua with a bad year, light-years and parsecs are recorded and the light-day step
        // stops the loop.
        if (k.failed())
            break;
    }
    return out;
}

} // namespace core
