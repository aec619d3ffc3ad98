// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The conversion of one distance into the seven others, without Qt: what the window's
// EditChange writes and where it stops, as a value that the window applies and the
// command-line converter prints.
// Error style of core/: nothing throws; a parse or arithmetic fault ends the conversion as its Failure.
#include "extended.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace core {

using plat::Extended;

// The eight distance fields, in the window's order (Edit11 to Edit18).
enum class Unit : std::uint8_t { Pc, LightYear, LightDay, LightHour, LightMinute, LightSecond, Au, Mkm };
inline constexpr int kUnitCount = 8;

// The six fields of the Unités tab, Edit1 to Edit6, in that order.
enum class Constant : std::uint8_t { SpeedOfLight, Day, Year, AstronomicalUnit, LightYearInAu, ParsecInAu };
inline constexpr int kConstantCount = 6;
using ConstantTexts = std::array<std::u16string_view, kConstantCount>;

// The window's default texts of the six constants ("299792,5", "86400", ...).
extern const ConstantTexts kDefaultConstants;

// The unit labels of the window: "pc", "a-l", "j-l", "h-l", "min-l", "s-l", "ua", "Mkm".
std::string_view UnitLabel(Unit unit);
bool UnitFromLabel(std::string_view label, Unit& unit);

// Nearest extended values of 1/3600, 1/60 and 1/1000000.
extern const Extended H;
extern const Extended M;
extern const Extended U;

struct Write {
    Unit target;
    std::uint8_t length;
    char16_t text[32];
    std::u16string_view Text() const { return {text, length}; }
};

enum class Failure : std::uint8_t { None, NotAFloat, InvalidOp, ZeroDivide, Overflow };

struct Conversion {
    // The targets in the order the window writes them, up to the step that failed.
    std::array<Write, 7> writes;
    int writeCount = 0;
    Failure failure = Failure::None;
    // NotAFloat: the whole text that did not parse, a view into the caller's texts.
    std::u16string_view badText;

    // The failure's message as the exception carries it (no final "."); empty for none.
    std::u16string Message() const;
};

// Parses the source text and, step by step in the window's order, the constants each
// step needs, computes, formats and records each write; the first parse or arithmetic
// fault ends the conversion with the writes made so far. Constants are parsed at each
// use, as the window does, so a bad constant fails only at the first step that reads it;
// the astronomical unit is never read.
Conversion Convert(Unit source, std::u16string_view sourceText, const ConstantTexts& constants, char16_t decimalSeparator);

// The six constants for many conversions with the same texts (the converter's stream):
// each text is parsed once, at its first use, and its value or its failure kept, so a
// long constant costs once per run instead of once per value.
class ParsedConstants {
public:
    ParsedConstants(const ConstantTexts& texts, char16_t decimalSeparator);

    char16_t Separator() const { return m_separator; }
    std::u16string_view Text(Constant c) const { return m_texts[static_cast<int>(c)]; }
    // False when the constant's text is not a float.
    bool Value(Constant c, Extended& value);

private:
    enum class State : std::uint8_t { Unread, Parsed, NotAFloat };
    ConstantTexts m_texts;
    char16_t m_separator;
    std::array<State, kConstantCount> m_states{};
    std::array<Extended, kConstantCount> m_values{};
};

// The same conversion with constants parsed once for all the values converted with them.
Conversion Convert(Unit source, std::u16string_view sourceText, ParsedConstants& constants);

} // namespace core
