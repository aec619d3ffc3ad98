// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The conversions both the core and the window must give: one table, run by the core
// through core::Convert and by the window through its real form.
#include "conversion.h"

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace fixture {

// Holds the expected results of the unit conversions as plain data, in two tables that must agree.
// ConversionCases lists whole conversions: the input, each text written and how the conversion
// ends. ConversionSteps lists, for each source unit, the order of the targets and the constants
// read for each, which explains how many writes come before a failure. For example, a bad speed of
// light from pc leaves six writes, because only pc's seventh step reads it. Both tables are built
// on the first call and then shared by reference.
struct ConversionCase {
    const char* what;
    // A constant not named here keeps its default text, which is in comma notation. That is why
    // the row "full stop settings" replaces the speed of light and the year, while the
    // whole-number defaults can stay.
    std::map<core::Constant, std::u16string> constants; // over the defaults
    // This unit is not among the writes; the other seven are, when nothing fails.
    core::Unit source;
    // The text is not rewritten in normal form: "1,50" stays as typed while the other units are
    // computed from 1.5.
    std::u16string typed;
    // Governs both directions: how the typed text and the constants are read, and how the results
    // are written.
    char16_t separator; // ',' French settings, '.' settings with a full stop
    // The order is that of ConversionSteps for the source. On a failure the list holds the writes
    // made before it, and it is empty when the typed text itself cannot be read.
    std::vector<std::string> writes; // "label=text" (UTF-8) for each write, in order
    core::Failure failure;
    // Empty when failure is None. For NotAFloat it quotes the text that could not be read, which
    // may be a constant rather than the typed value.
    std::string message; // UTF-8, as the core gives it (the window's box adds ".")
};

// Failure messages name the row, not its bytes.
inline void PrintTo(const ConversionCase& c, std::ostream* os) { *os << c.what; }

// Begins with the closing quote, so a row adds the opening quote and the text: "'1.5" + kNotAFloat
// gives "'1.5' n'est pas une valeur flottante correcte". It is a std::string because two literals
// could not be joined with +.
inline const std::string kNotAFloat = "' n'est pas une valeur flottante correcte";

// The table lives until the program ends, so references to its rows stay valid between calls.
inline const std::vector<ConversionCase>& ConversionCases()
{
    using core::Failure;
    using core::Unit;
    using K = core::Constant;
    // The first row can be checked by hand from the defaults: pc = 1 * 63250 / 206265, j-l =
    // 365,25, h-l = 365,25 * 24 = 8766, and Mkm = 31557600 s * 299792,5 km/s / 1E6 = 9460731,798.
    // Among the failures, a zero parsec from j-l still gives a-l = 2 / 365,25 before the division
    // by zero, whereas from a-l the parsec is the first step and nothing is written. In the last
    // row pc succeeds because 63250 and 206265 have no separator; the year "365,25" is the first
    // default to be refused under a full stop.
    static const std::vector<ConversionCase> cases = {
        {"start-up light-year",
         {},
         Unit::LightYear,
         u"1",
         u',',
         {"pc=0,306644365258284", "j-l=365,25", "h-l=8766", "min-l=525960", "s-l=31557600", "ua=63250", "Mkm=9460731,798"},
         Failure::None,
         ""},
        {"light-hour",
         {},
         Unit::LightHour,
         u"1",
         u',',
         {"a-l=0,000114077116130504", "pc=3,4981104866334E-5", "j-l=0,0416666666666667", "min-l=60", "s-l=3600",
          "ua=7,21537759525439", "Mkm=1079,253"},
         Failure::None,
         ""},
        {"km from the year, never the astronomical unit",
         {{K::AstronomicalUnit, u"abc"}},
         Unit::Au,
         u"1",
         u',',
         {"a-l=1,58102766798419E-5", "pc=4,84813225704797E-6", "j-l=0,00577470355731225", "h-l=0,138592885375494",
          "min-l=8,31557312252964", "s-l=498,934387351779", "Mkm=149,576787320158"},
         Failure::None,
         ""},
        {"km from the year, not a changed astronomical unit",
         {{K::AstronomicalUnit, u"1"}},
         Unit::Au,
         u"1",
         u',',
         {"a-l=1,58102766798419E-5", "pc=4,84813225704797E-6", "j-l=0,00577470355731225", "h-l=0,138592885375494",
          "min-l=8,31557312252964", "s-l=498,934387351779", "Mkm=149,576787320158"},
         Failure::None,
         ""},
        {"source kept as typed",
         {},
         Unit::LightYear,
         u"1,50",
         u',',
         {"pc=0,459966547887426", "j-l=547,875", "h-l=13149", "min-l=788940", "s-l=47336400", "ua=94875", "Mkm=14191097,697"},
         Failure::None,
         ""},
        // Here the parsec's last digit depends on taking the product before the quotient.
        {"parsecs from light-years: the product, then the quotient",
         {},
         Unit::LightYear,
         u"60055,781030962",
         u',',
         {"pc=18415,7668543298", "j-l=21935374,0215589", "h-l=526448976,517413", "min-l=31586938591,0448", "s-l=1895216315462,69",
          "ua=3798528150,20835", "Mkm=568171637253,347"},
         Failure::None,
         ""},
        {"negative light-year",
         {},
         Unit::LightYear,
         u"-1",
         u',',
         {"pc=-0,306644365258284", "j-l=-365,25", "h-l=-8766", "min-l=-525960", "s-l=-31557600", "ua=-63250", "Mkm=-9460731,798"},
         Failure::None,
         ""},
        {"negative parsec",
         {},
         Unit::Pc,
         u"-1",
         u',',
         {"a-l=-3,26110671936759", "j-l=-1191,11922924901", "h-l=-28586,8615019763", "min-l=-1715211,69011858",
          "s-l=-102912701,407115", "ua=-206265", "Mkm=-30852456,0365924"},
         Failure::None,
         ""},
        {"lone separator",
         {},
         Unit::LightDay,
         u",",
         u',',
         {"a-l=0", "pc=0", "h-l=0", "min-l=0", "s-l=0", "ua=0", "Mkm=0"},
         Failure::None,
         ""},
        {"full stop settings",
         {{K::SpeedOfLight, u"299792.5"}, {K::Year, u"365.25"}},
         Unit::Mkm,
         u"1.5",
         u'.',
         {"a-l=1.58550102891311E-7", "pc=4.86184956627418E-8", "j-l=5.79104250810514E-5", "h-l=0.00138985020194523",
          "min-l=0.0833910121167141", "s-l=5.00346072700284", "ua=0.0100282940078754"},
         Failure::None,
         ""},
        {"empty text", {}, Unit::LightYear, u"", u',', {}, Failure::NotAFloat, "'" + kNotAFloat},
        {"lone sign", {}, Unit::LightSecond, u"-", u',', {}, Failure::NotAFloat, "'-" + kNotAFloat},
        {"pasted full stop", {}, Unit::LightYear, u"1.5", u',', {}, Failure::NotAFloat, "'1.5" + kNotAFloat},
        {"bad speed of light from pc: six writes first",
         {{K::SpeedOfLight, u"abc"}},
         Unit::Pc,
         u"1",
         u',',
         {"a-l=3,26110671936759", "j-l=1191,11922924901", "h-l=28586,8615019763", "min-l=1715211,69011858",
          "s-l=102912701,407115", "ua=206265"},
         Failure::NotAFloat,
         "'abc" + kNotAFloat},
        {"bad speed of light from Mkm: no write",
         {{K::SpeedOfLight, u"abc"}},
         Unit::Mkm,
         u"1",
         u',',
         {},
         Failure::NotAFloat,
         "'abc" + kNotAFloat},
        {"zero parsec from j-l",
         {{K::ParsecInAu, u"0"}},
         Unit::LightDay,
         u"2",
         u',',
         {"a-l=0,0054757015742642"},
         Failure::ZeroDivide,
         "Division flottante par zéro"},
        {"zero parsec from a-l",
         {{K::ParsecInAu, u"0"}},
         Unit::LightYear,
         u"2",
         u',',
         {},
         Failure::ZeroDivide,
         "Division flottante par zéro"},
        {"zero over zero",
         {{K::LightYearInAu, u"0"}},
         Unit::Pc,
         u"0",
         u',',
         {},
         Failure::InvalidOp,
         "Opération flottante incorrecte"},
        {"overflow", {}, Unit::Pc, u"1E4930", u',', {}, Failure::Overflow, "Débordement flottant"},
        {"the comma defaults under a full stop",
         {},
         Unit::LightYear,
         u"1",
         u'.',
         {"pc=0.306644365258284"},
         Failure::NotAFloat,
         "'365,25" + kNotAFloat},
    };
    return cases;
}

// Each source's steps: the target and the constants it parses first, in order. Written
// out independently of the core's code.
struct ConversionStep {
    core::Unit target;
    // The order decides which text a failure names: from Mkm to a-l, with both the speed of light
    // and the year unreadable, the message quotes the speed of light. A constant that only an
    // earlier step parsed is not repeated, though the result still depends on it: from a-l, h-l
    // lists only the day, the year having been read for j-l.
    std::vector<core::Constant> constants;
};

// Each source has seven steps and is not a target of its own. Apart from the source, the targets
// run a-l, pc, j-l, h-l, min-l, s-l, ua, Mkm.
inline const std::map<core::Unit, std::vector<ConversionStep>>& ConversionSteps()
{
    using core::Unit;
    using K = core::Constant;
    // To predict a failure, go down the source's list to the first step that names the bad
    // constant; the steps above it are the writes. An unreadable day from pc leaves two, a-l and
    // j-l, and stops at h-l. The two conversions between pc and a-l read the same constants in
    // opposite order: the multiplier first, then the divisor.
    static const std::map<Unit, std::vector<ConversionStep>> steps = {
        {Unit::Pc,
         {{Unit::LightYear, {K::ParsecInAu, K::LightYearInAu}},
          {Unit::LightDay, {K::Year}},
          {Unit::LightHour, {K::Day}},
          {Unit::LightMinute, {K::Day}},
          {Unit::LightSecond, {K::Day}},
          {Unit::Au, {K::LightYearInAu}},
          {Unit::Mkm, {K::SpeedOfLight}}}},
        {Unit::LightYear,
         {{Unit::Pc, {K::LightYearInAu, K::ParsecInAu}},
          {Unit::LightDay, {K::Year}},
          {Unit::LightHour, {K::Day}},
          {Unit::LightMinute, {K::Day}},
          {Unit::LightSecond, {K::Day}},
          {Unit::Au, {K::LightYearInAu}},
          {Unit::Mkm, {K::SpeedOfLight}}}},
        {Unit::LightDay,
         {{Unit::LightYear, {K::Year}},
          {Unit::Pc, {K::LightYearInAu, K::ParsecInAu}},
          {Unit::LightHour, {K::Day}},
          {Unit::LightMinute, {K::Day}},
          {Unit::LightSecond, {K::Day}},
          {Unit::Au, {K::LightYearInAu}},
          {Unit::Mkm, {K::SpeedOfLight}}}},
        {Unit::LightHour,
         {{Unit::LightYear, {K::Year, K::Day}},
          {Unit::Pc, {K::LightYearInAu, K::ParsecInAu}},
          {Unit::LightDay, {K::Year}},
          {Unit::LightMinute, {K::Day}},
          {Unit::LightSecond, {K::Day}},
          {Unit::Au, {K::LightYearInAu}},
          {Unit::Mkm, {K::SpeedOfLight}}}},
        {Unit::LightMinute,
         {{Unit::LightYear, {K::Year, K::Day}},
          {Unit::Pc, {K::LightYearInAu, K::ParsecInAu}},
          {Unit::LightDay, {K::Year}},
          {Unit::LightHour, {K::Day}},
          {Unit::LightSecond, {K::Day}},
          {Unit::Au, {K::LightYearInAu}},
          {Unit::Mkm, {K::SpeedOfLight}}}},
        {Unit::LightSecond,
         {{Unit::LightYear, {K::Year, K::Day}},
          {Unit::Pc, {K::LightYearInAu, K::ParsecInAu}},
          {Unit::LightDay, {K::Year}},
          {Unit::LightHour, {K::Day}},
          {Unit::LightMinute, {K::Day}},
          {Unit::Au, {K::LightYearInAu}},
          {Unit::Mkm, {K::SpeedOfLight}}}},
        {Unit::Au,
         {{Unit::LightYear, {K::LightYearInAu}},
          {Unit::Pc, {K::LightYearInAu, K::ParsecInAu}},
          {Unit::LightDay, {K::Year}},
          {Unit::LightHour, {K::Day}},
          {Unit::LightMinute, {K::Day}},
          {Unit::LightSecond, {K::Day}},
          {Unit::Mkm, {K::SpeedOfLight}}}},
        {Unit::Mkm,
         {{Unit::LightYear, {K::SpeedOfLight, K::Day, K::Year}},
          {Unit::Pc, {K::LightYearInAu, K::ParsecInAu}},
          {Unit::LightDay, {K::Year}},
          {Unit::LightHour, {K::Day}},
          {Unit::LightMinute, {K::Day}},
          {Unit::LightSecond, {K::Day}},
          {Unit::Au, {K::LightYearInAu}}}},
    };
    return steps;
}

// The constants a step can read (the astronomical unit in km is read by none).
inline constexpr core::Constant kReadConstants[] = {core::Constant::SpeedOfLight, core::Constant::Day, core::Constant::Year,
                                                    core::Constant::LightYearInAu, core::Constant::ParsecInAu};

} // namespace fixture
