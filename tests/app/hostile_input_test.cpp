// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Bad input in a distance field and in a constant, and arithmetic at the edges of the
// extended range from every source: each ends in the exact conversion or the exact
// French error, and the fields hold what the failure rules say.
#include "formfixture.h"

#include <vector>

namespace {
using fixture::kDistanceEdits;
const QString kBad = QStringLiteral(" n'est pas une valeur flottante correcte.");
const QString kZeroDivide = QStringLiteral("Division flottante par zéro.");
const QString kInvalid = QStringLiteral("Opération flottante incorrecte.");
const QString kOverflow = QStringLiteral("Débordement flottant.");

QString quoted(const QString& text) { return u'\'' + text + u'\'' + kBad; }

// Texts that are not numbers under French settings, whoever holds them.
std::vector<QString> notNumbers()
{
    return {QString(),
            QStringLiteral("   "),
            QStringLiteral("-"),
            QStringLiteral("+"),
            QStringLiteral("\t1"),
            QStringLiteral("1\t"),
            QStringLiteral("1,2,3"),
            QStringLiteral("1") + QChar(0x202F) + QStringLiteral("000"),
            QStringLiteral("1") + QChar(0x00A0) + QStringLiteral("000"),
            QStringLiteral("1 000"),
            QStringLiteral("1.5"),
            QStringLiteral("1E5000"),
            QStringLiteral("1E4933"),
            QStringLiteral("abc"),
            QStringLiteral("été"),
            QStringLiteral("١٢"),
            QStringLiteral("1") + QChar(0) + QStringLiteral("2"),
            QStringLiteral("- 1"),
            QStringLiteral("E5"),
            QStringLiteral("E"),
            QStringLiteral("1,5e+-"),
            QString(32767, u'9')};
}
} // namespace

TEST_F(FormFixture, HostileTextInADistanceFieldWritesNothing)
{
    for (const QString& text : notNumbers()) {
        build(QStringLiteral("fr_FR"));
        const QStringList before = distances();
        edit("Edit13")->SetText(text);
        SCOPED_TRACE(text.left(20).toStdString());
        EXPECT_EQ(edit("Edit13")->Text(), text.left(edit("Edit13")->maxLength()));
        EXPECT_EQ(boxes, QStringList({quoted(edit("Edit13")->Text())}));
        QStringList expected = before;
        expected[2] = edit("Edit13")->Text();
        EXPECT_EQ(distances(), expected);
    }
}

TEST_F(FormFixture, HostileTextInAConstantStopsAtItsFirstUse)
{
    // From a-l, the day length is first read by the h-l step: pc and j-l are written first.
    for (const QString& text : notNumbers()) {
        build(QStringLiteral("fr_FR"));
        const QStringList before = distances();
        edit("Edit2")->SetText(text);
        edit("Edit12")->SetText("2");
        SCOPED_TRACE(text.left(20).toStdString());
        EXPECT_EQ(boxes, QStringList({quoted(edit("Edit2")->Text())}));
        const QStringList after = distances();
        EXPECT_EQ(after[0], "0,613288730516568");
        EXPECT_EQ(after[2], "730,5");
        EXPECT_EQ(after.mid(3), before.mid(3));
    }
}

struct Accepted {
    const char* edit;
    QString text;
    QStringList expected; // pc .. Mkm
};

TEST_F(FormFixture, EdgeTextsThatAreNumbers)
{
    const QString longZeros = QStringLiteral("0,") + QString(32765, u'0'); // at the maximum length
    const Accepted cases[] = {
        {"Edit12", QStringLiteral(","), {"0", ",", "0", "0", "0", "0", "0", "0"}},
        {"Edit12",
         QStringLiteral("  1  "),
         {"0,306644365258284", "  1  ", "365,25", "8766", "525960", "31557600", "63250", "9460731,798"}},
        {"Edit12",
         QStringLiteral("+1,"),
         {"0,306644365258284", "+1,", "365,25", "8766", "525960", "31557600", "63250", "9460731,798"}},
        {"Edit12",
         QStringLiteral("1e"),
         {"0,306644365258284", "1e", "365,25", "8766", "525960", "31557600", "63250", "9460731,798"}},
        {"Edit12",
         QStringLiteral("1E0"),
         {"0,306644365258284", "1E0", "365,25", "8766", "525960", "31557600", "63250", "9460731,798"}},
        {"Edit12", QStringLiteral("1e-4951"), {"0", "1e-4951", "0", "0", "0", "0", "0", "0"}},
        {"Edit12", longZeros, {"0", longZeros, "0", "0", "0", "0", "0", "0"}},
        {"Edit12", QStringLiteral("1E-4940"), {"0", "1E-4940", "0", "0", "0", "0", "0", "0"}},
        {"Edit12",
         QStringLiteral("1E4900"),
         {"3,06644365258284E4899", "1E4900", "3,6525E4902", "8,766E4903", "5,2596E4905", "3,15576E4907", "6,325E4904",
          "9,460731798E4906"}},
    };
    for (const Accepted& c : cases) {
        build(QStringLiteral("fr_FR"));
        edit(c.edit)->SetText(c.text);
        SCOPED_TRACE(c.text.left(20).toStdString());
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'|').left(200).toStdString();
        EXPECT_EQ(distances(), c.expected);
    }
}

TEST_F(FormFixture, ExponentStopsAtFiveHundred)
{
    // Exponent digits are taken until the exponent reaches 500; one more digit fails.
    edit("Edit12")->SetText("1E-0499");
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(text("Edit13"), "3,6525E-497");
    edit("Edit12")->SetText("1E-500");
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(text("Edit13"), "3,6525E-498");
    edit("Edit12")->SetText("1E-5000");
    EXPECT_EQ(boxes, QStringList({quoted("1E-5000")}));
}

// With every constant at 1 the hubs are plain: LY = S x m, where m is 3600 from h-l, 60
// from min-l, 1000000 from Mkm and 1 otherwise; the targets are LY, LY x H, LY x M, LY x U.
struct RangeCase {
    const char* source;
    const char* inside; // LY lands just inside the range
    const char* beyond; // ten times more: LY beyond it
    QStringList expected; // pc .. Mkm for `inside`
};

TEST_F(FormFixture, RangeEdgesFromEverySource)
{
    const QStringList atMax
        = {"1E4932", "1E4932", "1E4932", "2,77777777777778E4928", "1,66666666666667E4930", "1E4932", "1E4932", "1E4926"};
    const RangeCase cases[] = {
        {"Edit11", "1E4932", nullptr, atMax},
        {"Edit12", "1E4932", nullptr, atMax},
        {"Edit13", "1E4932", nullptr, atMax},
        {"Edit14",
         "3E4928",
         "3E4929",
         {"1,08E4932", "1,08E4932", "1,08E4932", "3E4928", "1,8E4930", "1,08E4932", "1,08E4932", "1,08E4926"}},
        {"Edit15",
         "1E4930",
         "1E4931",
         {"6E4931", "6E4931", "6E4931", "1,66666666666667E4928", "1E4930", "6E4931", "6E4931", "6E4925"}},
        {"Edit16", "1E4932", nullptr, atMax},
        {"Edit17", "1E4932", nullptr, atMax},
        {"Edit18",
         "1E4926",
         "1E4927",
         {"1E4932", "1E4932", "1E4932", "2,77777777777778E4928", "1,66666666666667E4930", "1E4932", "1E4932", "1E4926"}},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.source);
        build(QStringLiteral("fr_FR"));
        for (const char* constant : {"Edit1", "Edit2", "Edit3", "Edit5", "Edit6"})
            edit(constant)->SetText("1");
        edit(c.source)->SetText(c.inside);
        EXPECT_TRUE(boxes.isEmpty());
        EXPECT_EQ(distances(), c.expected);
        if (!c.beyond)
            continue;
        const QStringList before = distances();
        edit(c.source)->SetText(c.beyond);
        EXPECT_EQ(boxes, QStringList({kOverflow}));
        QStringList expected = before;
        expected[int(std::find(std::begin(kDistanceEdits), std::end(kDistanceEdits), std::string_view(c.source))
                     - std::begin(kDistanceEdits))]
            = c.beyond;
        EXPECT_EQ(distances(), expected) << "the overflow is in the first step: nothing is written";
    }
}

TEST_F(FormFixture, ProductBeyondTheRangeStopsAtItsStep)
{
    // A year of ten days makes the j-l step overflow from LY = 1E4932: only the earlier targets are written.
    for (const char* constant : {"Edit1", "Edit2", "Edit5", "Edit6"})
        edit(constant)->SetText("1");
    edit("Edit3")->SetText("10");
    const QStringList before = distances();
    edit("Edit12")->SetText("1E4932");
    EXPECT_EQ(boxes, QStringList({kOverflow}));
    QStringList expected = before;
    expected[0] = "1E4932";
    expected[1] = "1E4932";
    EXPECT_EQ(distances(), expected);
}

TEST_F(FormFixture, ZeroConstantInTheFirstDivisionOfEverySource)
{
    // The constant each source divides by in its first step.
    const std::pair<const char*, const char*> cases[]
        = {{"Edit11", "Edit5"}, {"Edit12", "Edit6"}, {"Edit13", "Edit3"}, {"Edit14", "Edit3"},
           {"Edit15", "Edit3"}, {"Edit16", "Edit3"}, {"Edit17", "Edit5"}, {"Edit18", "Edit1"}};
    for (const auto& [source, constant] : cases) {
        for (const auto& [value, message] : {std::pair{"0", kInvalid}, std::pair{"5", kZeroDivide}}) {
            SCOPED_TRACE(std::string(source) + " / " + constant + " = " + value);
            build(QStringLiteral("fr_FR"));
            edit(constant)->SetText("0");
            QStringList expected = distances();
            edit(source)->SetText(value);
            EXPECT_EQ(boxes, QStringList({message}));
            expected[int(std::find(std::begin(kDistanceEdits), std::end(kDistanceEdits), std::string_view(source))
                         - std::begin(kDistanceEdits))]
                = value;
            EXPECT_EQ(distances(), expected);
        }
    }
}
