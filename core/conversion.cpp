// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "conversion.h"

#include "conversion_steps.h"
#include "messages.h"
#include "numbertext.h"

namespace core {

// Turns one distance text into its values in the other units, by supplying the arithmetic that the
// shared step template runs on and a lazy store of parsed constants. Convert starts from an empty
// result, binds a Steps to it and to the constants, and lets RunSteps drive the formulas. The
// result's failure field is the only error state: parses, products, quotients and writes look at
// it first, so the first fault freezes the result with the writes made before it.
const ConstantTexts kDefaultConstants = {u"299792,5", u"86400", u"365,25", u"149597870", u"63250", u"206265"};

// The first argument is a power of two biased by 16383, the second a mantissa with its leading 1
// bit: 0x3FF3 is 16383 - 12, so H is 1.1377... times 2^-12, which is 1/3600.
constinit const Extended H = plat::MakeExtended(0x3FF3, 0x91A2B3C4D5E6F809ull);
constinit const Extended M = plat::MakeExtended(0x3FF9, 0x8888888888888889ull);
constinit const Extended U = plat::MakeExtended(0x3FEB, 0x8637BD05AF6C69B6ull);

namespace {
constexpr std::string_view kLabels[kUnitCount] = {"pc", "a-l", "j-l", "h-l", "min-l", "s-l", "ua", "Mkm"};

// One conversion's parses, arithmetic and writes on the extended type, for RunSteps: the
// first fault is recorded as the conversion's failure.
class Steps {
public:
    using Number = Extended;

    Steps(Conversion& out, ParsedConstants& constants) : m_out(out), m_constants(constants) { }

    bool failed() const { return m_out.failure != Failure::None; }

    Extended parse(std::u16string_view text)
    {
        Extended v;
        if (!failed() && !plat::TryParseFloat(text.data(), text.size(), m_constants.Separator(), v))
            notAFloat(text);
        // A failure is not turned into zero here as it is below: RunSteps tests failed() right
        // after this call and leaves without using the value.
        return v;
    }
    Extended operator[](Constant c)
    {
        Extended v;
        if (!failed() && !m_constants.Value(c, v))
            notAFloat(m_constants.Text(c));
        // Value fills v even for a text that did not parse, so the failure is tested again and
        // zero given in its place.
        return failed() ? Extended{} : v;
    }

    Extended mul(Extended a, Extended b)
    {
        Extended r;
        if (!failed())
            check(plat::CheckedMul(a, b, r));
        // Tested again because check may just have recorded a fault, in which case r is dropped.
        return failed() ? Extended{} : r;
    }
    Extended div(Extended a, Extended b)
    {
        Extended r;
        if (!failed())
            check(plat::CheckedDiv(a, b, r));
        return failed() ? Extended{} : r;
    }
    static Extended integer(int n) { return Extended::FromInteger(n); }
    static Extended fixed(Extended x) { return x; }

    void write(Unit target, Extended value)
    {
        if (failed())
            return;
        // The index stays within the seven entries: RunSteps writes each of the eight units at
        // most once and skips the source.
        Write& w = m_out.writes[static_cast<std::size_t>(m_out.writeCount)];
        w.target = target;
        w.length = static_cast<std::uint8_t>(plat::FormatGeneral(value, m_constants.Separator(), w.text));
        ++m_out.writeCount;
    }

private:
    void notAFloat(std::u16string_view text)
    {
        m_out.failure = Failure::NotAFloat;
        // Only a view is kept, so the text must outlive the Conversion for Message to read it.
        m_out.badText = text;
    }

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

bool UnitFromLabel(std::string_view label, Unit& unit)
{
    // The match is exact, case included: "Mkm" is found at index 7, while "mkm" is refused and
    // leaves unit as it was.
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

ParsedConstants::ParsedConstants(const ConstantTexts& texts, char16_t decimalSeparator)
    : m_texts(texts),
      m_separator(decimalSeparator)
{
}

bool ParsedConstants::Value(Constant c, Extended& value)
{
    const int i = static_cast<int>(c);
    // Both outcomes are remembered, so a bad text is refused later without a second parse. Since a
    // first use changes the object, threads must not share one without a lock.
    if (m_states[i] == State::Unread) {
        const bool ok = plat::TryParseFloat(m_texts[i].data(), m_texts[i].size(), m_separator, m_values[i]);
        m_states[i] = ok ? State::Parsed : State::NotAFloat;
    }
    value = m_values[i];
    return m_states[i] == State::Parsed;
}

Conversion Convert(Unit source, std::u16string_view sourceText, const ConstantTexts& constants, char16_t decimalSeparator)
{
    // The window reads its constants afresh at each conversion.
    ParsedConstants parsed(constants, decimalSeparator);
    // The local constants end with this call, but a badText taken from them stays valid, as it
    // views the caller's characters.
    return Convert(source, sourceText, parsed);
}

Conversion Convert(Unit source, std::u16string_view sourceText, ParsedConstants& constants)
{
    Conversion out;
    Steps k(out, constants);
    RunSteps(source, sourceText, k);
    return out;
}

} // namespace core
