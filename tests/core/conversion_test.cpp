// The conversion core on its own, without Qt: the writes in the window's order with
// their exact texts, where a failure stops, and its message.
#include "case_name.h"
#include "conversion.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using core::Failure;
using core::Unit;

namespace {
std::string utf8(std::u16string_view text)
{
    std::string out;
    for (char16_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// "pc=…" for each write, in order.
std::vector<std::string> writes(const core::Conversion& c)
{
    std::vector<std::string> out;
    for (int i = 0; i < c.writeCount; ++i) {
        const core::Write& w = c.writes[static_cast<std::size_t>(i)];
        out.push_back(std::string(core::UnitLabel(w.target)) + "=" + utf8(w.Text()));
    }
    return out;
}

struct Case {
    const char* what;
    std::map<core::Constant, std::u16string> constants; // over the defaults
    Unit source;
    std::u16string text;
    char16_t separator;
    std::vector<std::string> writes;
    Failure failure;
    std::string message;
};

class CoreTable : public ::testing::TestWithParam<Case> {};

TEST_P(CoreTable, WritesAndFailure)
{
    const Case& c = GetParam();
    core::ConstantTexts constants = core::kDefaultConstants;
    for (const auto& [which, text] : c.constants)
        constants[static_cast<int>(which)] = text;
    const core::Conversion result = core::Convert(c.source, c.text, constants, c.separator);
    EXPECT_EQ(writes(result), c.writes);
    EXPECT_EQ(result.failure, c.failure);
    EXPECT_EQ(utf8(result.Message()), c.message);
}

using K = core::Constant;
const std::string kNotAFloat = "' n'est pas une valeur flottante correcte";

INSTANTIATE_TEST_SUITE_P(
    Cases, CoreTable,
    ::testing::Values(
        Case{"start-up light-year", {}, Unit::LightYear, u"1", u',',
             {"pc=0,306644365258284", "j-l=365,25", "h-l=8766", "min-l=525960", "s-l=31557600", "ua=63250", "Mkm=9460731,798"}, Failure::None, ""},
        Case{"light-hour", {}, Unit::LightHour, u"1", u',',
             {"a-l=0,000114077116130504", "pc=3,4981104866334E-5", "j-l=0,0416666666666667", "min-l=60", "s-l=3600", "ua=7,21537759525439",
              "Mkm=1079,253"},
             Failure::None, ""},
        Case{"km from the year, never the astronomical unit", {{K::AstronomicalUnit, u"abc"}}, Unit::Au, u"1", u',',
             {"a-l=1,58102766798419E-5", "pc=4,84813225704797E-6", "j-l=0,00577470355731225", "h-l=0,138592885375494", "min-l=8,31557312252964",
              "s-l=498,934387351779", "Mkm=149,576787320158"},
             Failure::None, ""},
        Case{"negative parsec", {}, Unit::Pc, u"-1", u',',
             {"a-l=-3,26110671936759", "j-l=-1191,11922924901", "h-l=-28586,8615019763", "min-l=-1715211,69011858", "s-l=-102912701,407115",
              "ua=-206265", "Mkm=-30852456,0365924"},
             Failure::None, ""},
        Case{"lone separator", {}, Unit::LightDay, u",", u',', {"a-l=0", "pc=0", "h-l=0", "min-l=0", "s-l=0", "ua=0", "Mkm=0"}, Failure::None, ""},
        Case{"full stop settings", {{K::SpeedOfLight, u"299792.5"}, {K::Year, u"365.25"}}, Unit::Mkm, u"1.5", u'.',
             {"a-l=1.58550102891311E-7", "pc=4.86184956627418E-8", "j-l=5.79104250810514E-5", "h-l=0.00138985020194523", "min-l=0.0833910121167141",
              "s-l=5.00346072700284", "ua=0.0100282940078754"},
             Failure::None, ""},
        Case{"empty text", {}, Unit::LightYear, u"", u',', {}, Failure::NotAFloat, "'" + kNotAFloat},
        Case{"lone sign", {}, Unit::LightSecond, u"-", u',', {}, Failure::NotAFloat, "'-" + kNotAFloat},
        Case{"pasted full stop", {}, Unit::LightYear, u"1.5", u',', {}, Failure::NotAFloat, "'1.5" + kNotAFloat},
        Case{"bad speed of light from pc: six writes first", {{K::SpeedOfLight, u"abc"}}, Unit::Pc, u"1", u',',
             {"a-l=3,26110671936759", "j-l=1191,11922924901", "h-l=28586,8615019763", "min-l=1715211,69011858", "s-l=102912701,407115", "ua=206265"},
             Failure::NotAFloat, "'abc" + kNotAFloat},
        Case{"bad speed of light from Mkm: no write", {{K::SpeedOfLight, u"abc"}}, Unit::Mkm, u"1", u',', {}, Failure::NotAFloat, "'abc" + kNotAFloat},
        Case{"zero parsec from j-l", {{K::ParsecInAu, u"0"}}, Unit::LightDay, u"2", u',', {"a-l=0,0054757015742642"}, Failure::ZeroDivide,
             "Division flottante par zéro"},
        Case{"zero parsec from a-l", {{K::ParsecInAu, u"0"}}, Unit::LightYear, u"2", u',', {}, Failure::ZeroDivide, "Division flottante par zéro"},
        Case{"zero over zero", {{K::LightYearInAu, u"0"}}, Unit::Pc, u"0", u',', {}, Failure::InvalidOp, "Opération flottante incorrecte"},
        Case{"overflow", {}, Unit::Pc, u"1E4930", u',', {}, Failure::Overflow, "Débordement flottant"},
        Case{"the comma defaults under a full stop", {}, Unit::LightYear, u"1", u'.', {"pc=0.306644365258284"}, Failure::NotAFloat,
             "'365,25" + kNotAFloat}),
    fixture::NamedByWhat());

// Each source's steps: the target and the constants it parses first, in order.
struct Step {
    Unit target;
    std::vector<K> constants;
};
const std::map<Unit, std::vector<Step>> kSteps = {
    {Unit::Pc, {{Unit::LightYear, {K::ParsecInAu, K::LightYearInAu}}, {Unit::LightDay, {K::Year}}, {Unit::LightHour, {K::Day}}, {Unit::LightMinute, {K::Day}}, {Unit::LightSecond, {K::Day}}, {Unit::Au, {K::LightYearInAu}}, {Unit::Mkm, {K::SpeedOfLight}}}},
    {Unit::LightYear, {{Unit::Pc, {K::LightYearInAu, K::ParsecInAu}}, {Unit::LightDay, {K::Year}}, {Unit::LightHour, {K::Day}}, {Unit::LightMinute, {K::Day}}, {Unit::LightSecond, {K::Day}}, {Unit::Au, {K::LightYearInAu}}, {Unit::Mkm, {K::SpeedOfLight}}}},
    {Unit::LightDay, {{Unit::LightYear, {K::Year}}, {Unit::Pc, {K::LightYearInAu, K::ParsecInAu}}, {Unit::LightHour, {K::Day}}, {Unit::LightMinute, {K::Day}}, {Unit::LightSecond, {K::Day}}, {Unit::Au, {K::LightYearInAu}}, {Unit::Mkm, {K::SpeedOfLight}}}},
    {Unit::LightHour, {{Unit::LightYear, {K::Year, K::Day}}, {Unit::Pc, {K::LightYearInAu, K::ParsecInAu}}, {Unit::LightDay, {K::Year}}, {Unit::LightMinute, {K::Day}}, {Unit::LightSecond, {K::Day}}, {Unit::Au, {K::LightYearInAu}}, {Unit::Mkm, {K::SpeedOfLight}}}},
    {Unit::LightMinute, {{Unit::LightYear, {K::Year, K::Day}}, {Unit::Pc, {K::LightYearInAu, K::ParsecInAu}}, {Unit::LightDay, {K::Year}}, {Unit::LightHour, {K::Day}}, {Unit::LightSecond, {K::Day}}, {Unit::Au, {K::LightYearInAu}}, {Unit::Mkm, {K::SpeedOfLight}}}},
    {Unit::LightSecond, {{Unit::LightYear, {K::Year, K::Day}}, {Unit::Pc, {K::LightYearInAu, K::ParsecInAu}}, {Unit::LightDay, {K::Year}}, {Unit::LightHour, {K::Day}}, {Unit::LightMinute, {K::Day}}, {Unit::Au, {K::LightYearInAu}}, {Unit::Mkm, {K::SpeedOfLight}}}},
    {Unit::Au, {{Unit::LightYear, {K::LightYearInAu}}, {Unit::Pc, {K::LightYearInAu, K::ParsecInAu}}, {Unit::LightDay, {K::Year}}, {Unit::LightHour, {K::Day}}, {Unit::LightMinute, {K::Day}}, {Unit::LightSecond, {K::Day}}, {Unit::Mkm, {K::SpeedOfLight}}}},
    {Unit::Mkm, {{Unit::LightYear, {K::SpeedOfLight, K::Day, K::Year}}, {Unit::Pc, {K::LightYearInAu, K::ParsecInAu}}, {Unit::LightDay, {K::Year}}, {Unit::LightHour, {K::Day}}, {Unit::LightMinute, {K::Day}}, {Unit::LightSecond, {K::Day}}, {Unit::Au, {K::LightYearInAu}}}},
};

TEST(CoreOrder, ABadConstantStopsAtTheFirstStepThatReadsIt)
{
    for (const auto& [source, steps] : kSteps) {
        for (K bad : {K::SpeedOfLight, K::Day, K::Year, K::LightYearInAu, K::ParsecInAu}) {
            core::ConstantTexts constants = core::kDefaultConstants;
            constants[static_cast<int>(bad)] = u"x";
            const core::Conversion c = core::Convert(source, u"2", constants, u',');
            std::vector<Unit> expected;
            for (const Step& step : steps) {
                if (std::find(step.constants.begin(), step.constants.end(), bad) != step.constants.end())
                    break;
                expected.push_back(step.target);
            }
            std::vector<Unit> written;
            for (int i = 0; i < c.writeCount; ++i)
                written.push_back(c.writes[static_cast<std::size_t>(i)].target);
            SCOPED_TRACE(std::string(core::UnitLabel(source)) + " with bad constant " + std::to_string(static_cast<int>(bad)));
            EXPECT_EQ(written, expected);
            EXPECT_EQ(c.failure, Failure::NotAFloat);
            EXPECT_EQ(c.badText.data(), constants[static_cast<int>(bad)].data()) << "the failing text is the caller's";
        }
    }
}

TEST(CoreOrder, WithinAStepConstantsAreParsedInTheirListedOrder)
{
    const std::u16string bad[] = {u"x1", u"x2", u"x3", u"x4", u"x5", u"x6"};
    for (const auto& [source, steps] : kSteps) {
        core::ConstantTexts constants;
        for (int k = 0; k < core::kConstantCount; ++k)
            constants[static_cast<std::size_t>(k)] = bad[k];
        const core::Conversion c = core::Convert(source, u"2", constants, u',');
        SCOPED_TRACE(std::string(core::UnitLabel(source)));
        EXPECT_EQ(c.writeCount, 0);
        EXPECT_EQ(c.badText, bad[static_cast<int>(steps.front().constants.front())]);
    }
}

TEST(CoreOrder, TheSourceIsParsedFirstAndNeverWritten)
{
    core::ConstantTexts constants;
    constants.fill(u"x");
    for (int s = 0; s < core::kUnitCount; ++s) {
        const core::Conversion bad = core::Convert(static_cast<Unit>(s), u"y", constants, u',');
        EXPECT_EQ(utf8(bad.badText), "y");
        const core::Conversion good = core::Convert(static_cast<Unit>(s), u"1", core::kDefaultConstants, u',');
        ASSERT_EQ(good.writeCount, 7);
        for (int i = 0; i < good.writeCount; ++i)
            EXPECT_NE(good.writes[static_cast<std::size_t>(i)].target, static_cast<Unit>(s));
    }
}

TEST(CoreUnits, LabelsAreTheWindowsAndRoundTrip)
{
    const char* const labels[] = {"pc", "a-l", "j-l", "h-l", "min-l", "s-l", "ua", "Mkm"};
    for (int i = 0; i < core::kUnitCount; ++i) {
        EXPECT_EQ(core::UnitLabel(static_cast<Unit>(i)), labels[i]);
        Unit u;
        ASSERT_TRUE(core::UnitFromLabel(labels[i], u));
        EXPECT_EQ(u, static_cast<Unit>(i));
    }
    Unit u;
    for (const char* wrong : {"", "PC", "mkm", "a-l ", "km", "al"})
        EXPECT_FALSE(core::UnitFromLabel(wrong, u)) << wrong;
}
} // namespace
