// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The conversion core on its own, without Qt: the writes in the window's order with
// their exact texts, where a failure stops, and its message.
#include "case_name.h"
#include "conversion.h"
#include "conversion_cases.h"
#include "utf16.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

using core::Failure;
using core::Unit;

namespace {
// Turns UTF-16 text into a std::string, so the table can compare results with narrow strings and
// GoogleTest prints a mismatch as readable text.
std::string utf8(std::u16string_view text) { return fixture::Utf8(text); }

// "pc=…" for each write, in order.
std::vector<std::string> writes(const core::Conversion& c)
{
    std::vector<std::string> out;
    // Entries of the writes array count up to writeCount and no further, so the loop takes its
    // bound from there and not from the array's size.
    for (int i = 0; i < c.writeCount; ++i) {
        const core::Write& w = c.writes[static_cast<std::size_t>(i)];
        out.push_back(std::string(core::UnitLabel(w.target)) + "=" + utf8(w.Text()));
    }
    return out;
}

// Runs one row of the shared case table through both forms of Convert: constants given as texts,
// and constants held in a ParsedConstants.
class CoreTable : public ::testing::TestWithParam<fixture::ConversionCase> { };

TEST_P(CoreTable, WritesAndFailure)
{
    const fixture::ConversionCase& c = GetParam();
    // A case lists just the constants it changes; the others keep their default text.
    core::ConstantTexts constants = core::kDefaultConstants;
    for (const auto& [which, text] : c.constants)
        constants[static_cast<int>(which)] = text;
    const core::Conversion result = core::Convert(c.source, c.typed, constants, c.separator);
    // Comparing the whole list checks the number of writes, their order, their targets and their
    // exact texts at once. After a failure it also shows which writes came before it.
    EXPECT_EQ(writes(result), c.writes);
    EXPECT_EQ(result.failure, c.failure);
    EXPECT_EQ(utf8(result.Message()), c.message);

    // Constants parsed once: the second conversion reads the values the first one kept.
    core::ParsedConstants parsed(constants, c.separator);
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("constants parsed once, conversion " + std::to_string(round));
        // The separator is not passed here because parsed received it when it was built. A failing
        // case must fail the same way in both rounds, with the same earlier writes and the same
        // message.
        const core::Conversion again = core::Convert(c.source, c.typed, parsed);
        EXPECT_EQ(writes(again), c.writes);
        EXPECT_EQ(again.failure, c.failure);
        EXPECT_EQ(utf8(again.Message()), c.message);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CoreTable, ::testing::ValuesIn(fixture::ConversionCases()), fixture::NamedByWhat());

using K = core::Constant;

// The source text "2" is a good number, so a failure here can come from nothing but the one bad
// constant. NotAFloat is expected for each source, so kReadConstants may list just constants that
// every source in ConversionSteps reads.
TEST(CoreOrder, ABadConstantStopsAtTheFirstStepThatReadsIt)
{
    for (K bad : fixture::kReadConstants) {
        core::ConstantTexts constants = core::kDefaultConstants;
        constants[static_cast<int>(bad)] = u"x";
        // Parsed once for every source in turn, as the stream does: a constant that one
        // source never read, or read and found bad, acts the same for the next.
        core::ParsedConstants parsed(constants, u',');
        for (const auto& [source, steps] : fixture::ConversionSteps()) {
            std::vector<Unit> expected;
            for (const fixture::ConversionStep& step : steps) {
                // Steps before the first one that lists the bad constant still write; that step
                // and the later ones do not. If the third step is the first to list it, expected
                // holds the targets of the first two.
                if (std::find(step.constants.begin(), step.constants.end(), bad) != step.constants.end())
                    break;
                expected.push_back(step.target);
            }
            for (const bool once : {false, true}) {
                const core::Conversion c
                    = once ? core::Convert(source, u"2", parsed) : core::Convert(source, u"2", constants, u',');
                std::vector<Unit> written;
                for (int i = 0; i < c.writeCount; ++i)
                    written.push_back(c.writes[static_cast<std::size_t>(i)].target);
                SCOPED_TRACE(std::string(core::UnitLabel(source)) + " with bad constant " + std::to_string(static_cast<int>(bad))
                             + (once ? ", constants parsed once" : ""));
                EXPECT_EQ(written, expected);
                EXPECT_EQ(c.failure, Failure::NotAFloat);
                // This compares addresses, not characters: a copy of the text would read the same
                // and still fail. It follows that badText is good for only as long as the caller's
                // constant text lives.
                EXPECT_EQ(c.badText.data(), constants[static_cast<int>(bad)].data()) << "the failing text is the caller's";
            }
        }
    }
}

// Each constant gets its own bad text, so badText tells which one was parsed first. If the first
// step lists the constant of index 2 first, the failure must name x3.
TEST(CoreOrder, WithinAStepConstantsAreParsedInTheirListedOrder)
{
    // The loop below indexes this array up to kConstantCount, so it needs at least that many
    // texts. A constant added to the core needs another text here.
    const std::u16string bad[] = {u"x1", u"x2", u"x3", u"x4", u"x5", u"x6"};
    for (const auto& [source, steps] : fixture::ConversionSteps()) {
        core::ConstantTexts constants;
        for (int k = 0; k < core::kConstantCount; ++k)
            constants[static_cast<std::size_t>(k)] = bad[k];
        const core::Conversion c = core::Convert(source, u"2", constants, u',');
        SCOPED_TRACE(std::string(core::UnitLabel(source)));
        // Zero writes are expected because the first step already reads a constant; front() below
        // likewise needs that step's list not to be empty.
        EXPECT_EQ(c.writeCount, 0);
        EXPECT_EQ(c.badText, bad[static_cast<int>(steps.front().constants.front())]);
    }
}

// With both the source and the constants unreadable, a failure that names "y" and not "x" shows
// that the source is parsed before any constant.
TEST(CoreOrder, TheSourceIsParsedFirstAndNeverWritten)
{
    core::ConstantTexts constants;
    constants.fill(u"x");
    for (int s = 0; s < core::kUnitCount; ++s) {
        const core::Conversion bad = core::Convert(static_cast<Unit>(s), u"y", constants, u',');
        EXPECT_EQ(utf8(bad.badText), "y");
        const core::Conversion good = core::Convert(static_cast<Unit>(s), u"1", core::kDefaultConstants, u',');
        // Seven is the eight units less the source. ASSERT ends the test on a wrong count, before
        // the loop relies on it.
        ASSERT_EQ(good.writeCount, 7);
        for (int i = 0; i < good.writeCount; ++i)
            EXPECT_NE(good.writes[static_cast<std::size_t>(i)].target, static_cast<Unit>(s));
    }
}

TEST(CoreUnits, LabelsAreTheWindowsAndRoundTrip)
{
    // The order is that of the Unit values, since the index is cast to Unit. A new unit needs its
    // label at the matching place.
    const char* const labels[] = {"pc", "a-l", "j-l", "h-l", "min-l", "s-l", "ua", "Mkm"};
    for (int i = 0; i < core::kUnitCount; ++i) {
        EXPECT_EQ(core::UnitLabel(static_cast<Unit>(i)), labels[i]);
        Unit u;
        // ASSERT, because u has no value to compare when the lookup fails.
        ASSERT_TRUE(core::UnitFromLabel(labels[i], u));
        EXPECT_EQ(u, static_cast<Unit>(i));
    }
    Unit u;
    // Near misses show that the match is exact: wrong case in either direction, a trailing space,
    // a part of "Mkm" and a missing hyphen are refused.
    for (const char* wrong : {"", "PC", "mkm", "a-l ", "km", "al"})
        EXPECT_FALSE(core::UnitFromLabel(wrong, u)) << wrong;
}
} // namespace
