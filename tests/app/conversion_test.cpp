// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The engine through the real window: exact texts after each change, the order of
// parses and writes, and what a failure leaves behind.
#include "case_name.h"
#include "conversion_cases.h"
#include "formfixture.h"
#include "qutf16.h"

#include <QSignalSpy>
#include <vector>

namespace {
// The texts stand in the order of kDistanceEdits, with the source, 1 light year, at index 1. The
// rest follow from the constants: 63250 / 206265 gives the parsecs, and 365,25 days make 8766
// hours.
const QStringList kStartUp = {"0,306644365258284", "1", "365,25", "8766", "525960", "31557600", "63250", "9460731,798"};
using fixture::kDistanceEdits;

// The window's edits for each unit (pc .. Mkm) and each constant, in the core's order.
const char* EditOf(core::Unit unit) { return fixture::DistanceEdit(unit); }
// The enumerator is used directly as an index, so core::Constant must keep the order of Edit1 to
// Edit6.
const char* EditOf(core::Constant constant)
{
    static const char* const edits[] = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6"};
    return edits[static_cast<int>(constant)];
}
} // namespace

TEST_F(FormFixture, StartUpConvertsOneLightYear)
{
    EXPECT_EQ(distances(), kStartUp);
    EXPECT_TRUE(boxes.isEmpty());
    const QStringList constants = {text("Edit1"), text("Edit2"), text("Edit3"), text("Edit4"), text("Edit5"), text("Edit6")};
    EXPECT_EQ(constants, QStringList({"299792,5", "86400", "365,25", "149597870", "63250", "206265"}));
}

TEST_F(FormFixture, FactorsAreTheNearestExtendedValues)
{
    // The expected value comes from a single division of two whole numbers in plat::Extended. The
    // comparison is by bits, so a factor that passed through a narrower type and lost its last
    // digits would fail.
    const auto inverse = [](std::int64_t n) { return plat::Extended::FromInteger(1) / plat::Extended::FromInteger(n); };
    EXPECT_TRUE(SameBits(core::H, inverse(3600)));
    EXPECT_TRUE(SameBits(core::M, inverse(60)));
    EXPECT_TRUE(SameBits(core::U, inverse(1000000)));
}

// Joins the window fixture to a table row, so that each conversion case runs as a test of its own.
class ChangeTest : public FormFixture, public ::testing::WithParamInterface<fixture::ConversionCase> { };

// Each row typed into the real form under its settings: the other distances as the
// core writes them, the rest untouched, and the core's message in the box with ".".
// A row whose source already holds the typed text at start-up (no change to type) is
// the start-up conversion itself, checked against the form's design texts.
TEST_P(ChangeTest, GivesExactTexts)
{
    const fixture::ConversionCase& c = GetParam();
    const QString locale = c.separator == u'.' ? QStringLiteral("en_US") : QStringLiteral("fr_FR");
    const QString typed = plat::ToQString(c.typed);
    // The start-up conversion has already run when this returns, so its texts and any message box
    // are in place.
    build(locale);
    QStringList expected;
    // Setting a text that is already there changes nothing and starts no conversion. In that case
    // the start-up result is judged, and targets it never reached still show "1".
    if (c.constants.empty() && text(EditOf(c.source)) == typed) {
        expected = QStringList(8, QStringLiteral("1")); // the form's design texts
    } else {
        const QStringList before = distances();
        // Under full-stop settings the start-up conversion itself fails on "365,25" and leaves a
        // box, which must not count as the row's own.
        boxes.clear();
        captions.clear();
        for (const auto& [which, value] : c.constants)
            edit(EditOf(which))->SetText(plat::ToQString(value));
        // Constants are only read when a distance changes, so setting them must leave the
        // distances alone.
        EXPECT_EQ(distances(), before) << "a constant changed a distance at once";
        edit(EditOf(c.source))->SetText(typed);
        expected = before;
    }
    expected[static_cast<int>(c.source)] = typed;
    for (const std::string& write : c.writes) {
        // A write has the form label=text. Targets that a row does not list keep their earlier
        // text in expected, so an unlisted change fails too.
        const std::size_t eq = write.find('=');
        core::Unit target;
        ASSERT_TRUE(core::UnitFromLabel(std::string_view(write).substr(0, eq), target)) << write;
        expected[static_cast<int>(target)] = QString::fromUtf8(write.substr(eq + 1));
    }
    EXPECT_EQ(distances(), expected);
    if (c.message.empty()) {
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'|').toStdString();
    } else {
        // Stops here when there is no box, because front() on an empty list is not allowed.
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes.front(), QString::fromUtf8(c.message) + ".");
        EXPECT_EQ(captions.front(), "Vantorel");
    }
}

INSTANTIATE_TEST_SUITE_P(Examples, ChangeTest, ::testing::ValuesIn(fixture::ConversionCases()), fixture::NamedByWhat());

const char* const kNotANumber = "n'est pas une valeur flottante correcte.";

TEST_F(FormFixture, UnchangedTargetsAreNotRewritten)
{
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    // The spies are attached after start-up, so they count only what the edit below causes. They
    // are held by pointer because a QSignalSpy, being a QObject, cannot be copied.
    for (const char* name : kDistanceEdits)
        spies.push_back(std::make_unique<QSignalSpy>(edit(name), &QLineEdit::textChanged));
    // "1,0" is a new text with the same value, so the conversion gives the targets the texts they
    // already have. Only index 1, Edit12 itself, may signal a change.
    edit("Edit12")->SetText("1,0");
    EXPECT_EQ(distances()[0], kStartUp[0]);
    for (std::size_t i = 0; i < spies.size(); ++i)
        EXPECT_EQ(spies[i]->count(), i == 1 ? 1 : 0) << kDistanceEdits[i];
}

TEST_F(FormFixture, ConstantsTakeEffectAtTheNextConversion)
{
    edit("Edit3")->SetText("365");
    edit("Edit4")->SetText("1");
    EXPECT_EQ(distances(), kStartUp);
    // The changed Edit3 is picked up now: 2 * 365 gives 730.
    edit("Edit12")->SetText("2");
    EXPECT_EQ(text("Edit13"), "730");
    edit("Edit4")->SetText("42");
    EXPECT_EQ(text("Edit13"), "730");
}

TEST_F(FormFixture, RecoversAfterAFailure)
{
    // A lone minus sign is what a user passes through while typing a negative number. It raises
    // one box, and the next valid text has to convert without another.
    edit("Edit12")->SetText("-");
    ASSERT_EQ(boxes.size(), 1);
    edit("Edit12")->SetText("-1");
    EXPECT_EQ(text("Edit11"), "-0,306644365258284");
    EXPECT_EQ(boxes.size(), 1);
}

TEST_F(FormFixture, FullStopSettingsFailAtStartUpAfterWritingPc)
{
    build(QStringLiteral("en_US"));
    // The parsecs come first and need no "365,25", so they are written. The next step reads that
    // constant and fails, which leaves the last six targets at their design text.
    EXPECT_EQ(distances(), QStringList({"0.306644365258284", "1", "1", "1", "1", "1", "1", "1"}));
    EXPECT_EQ(boxes, QStringList({"'365,25' n'est pas une valeur flottante correcte."}));
}

TEST_F(FormFixture, AFailingConstantLeavesExactlyTheEarlierTargetsWritten)
{
    for (const auto& [sourceUnit, steps] : fixture::ConversionSteps()) {
        const std::string source = EditOf(sourceUnit);
        for (const core::Constant badConstant : fixture::kReadConstants) {
            const char* constant = EditOf(badConstant);
            build(QStringLiteral("fr_FR"));
            // The bad text carries the edit's name, so the message shows which constant failed.
            const QString bad = QStringLiteral("x") + constant;
            edit(constant)->SetText(bad);
            QStringList written;
            // The handlers are connected after the constant is set, and the source is skipped, so
            // written holds only the targets in the order they change.
            for (const char* name : kDistanceEdits)
                if (source != name)
                    QObject::connect(edit(name), &QLineEdit::textChanged, form, [&written, name] { written << name; });
            edit(source.c_str())->SetText("2");

            QStringList expected;
            for (const fixture::ConversionStep& step : steps) {
                // The first step that reads the bad constant ends the list: its own target and all
                // later ones must stay unwritten.
                if (std::find(step.constants.begin(), step.constants.end(), badConstant) != step.constants.end())
                    break;
                expected << EditOf(step.target);
            }
            SCOPED_TRACE(source + " with bad " + constant);
            EXPECT_EQ(written, expected);
            // A box is expected for every pair, so each source must have some step that reads each
            // of kReadConstants.
            EXPECT_EQ(boxes, QStringList({"'" + bad + "' " + kNotANumber}));
        }
    }
}

TEST_F(FormFixture, WithinAStepConstantsAreParsedInTheirListedOrder)
{
    for (const auto& [sourceUnit, steps] : fixture::ConversionSteps()) {
        const char* source = EditOf(sourceUnit);
        build(QStringLiteral("fr_FR"));
        // With all of these constants bad, the first one parsed is the one named in the single
        // box, which reveals the parsing order.
        for (const core::Constant constant : fixture::kReadConstants)
            edit(EditOf(constant))->SetText(QStringLiteral("x") + EditOf(constant));
        edit(source)->SetText("2");
        SCOPED_TRACE(source);
        EXPECT_EQ(boxes, QStringList({QStringLiteral("'x") + EditOf(steps.front().constants.front()) + "' " + kNotANumber}));
    }
}
