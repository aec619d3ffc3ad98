// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Number text on Qt: the field parse and the fixed-decimals format with the regional
// settings' separators, and their errors. The number text itself is checked in the
// number tests, on every machine.
#include "exceptions.h"
#include "floattext.h"
#include "formatsettings.h"
#include "text_helpers.h"

#include <gtest/gtest.h>

#include <string>

using plat::Extended;

namespace {

// Saves and restores the regional settings a test changes.
class FloatTextSettings : public ::testing::Test {
protected:
    // FormatSettings() gives access to one shared object, so a separator set in one test would
    // leak into the next. gtest runs TearDown even after a failed assertion, which makes the
    // restore dependable.
    void SetUp() override { m_saved = plat::FormatSettings(); }
    void TearDown() override { plat::FormatSettings() = m_saved; }

private:
    plat::TFormatSettings m_saved;
};

// ------------------------------------------------------------------------------------
// With the regional settings

const Extended k36525 = plat::MakeExtended(0x4007, 0xB6A0000000000000ull); // 365,25
// Given as bits, so the tests below need no long double. The exponent 0x4013 lies 20 above the
// bias 0x3FFF, which puts the value between 2^20 = 1048576 and 2^21 = 2097152.
const Extended k1234567891 = plat::MakeExtended(0x4013, 0x96B43F20C49BA5E3ull); // nearest to 1234567,891

TEST_F(FloatTextSettings, StrToFloatUsesTheDecimalSeparator)
{
    plat::FormatSettings().DecimalSeparator = u',';
    EXPECT_TRUE(SameBits(plat::StrToFloat(QStringLiteral("365,25")), k36525));
    EXPECT_EQ(fixture::FloatToStr(k36525).toStdString(), "365,25");
    plat::FormatSettings().DecimalSeparator = u'.';
    EXPECT_TRUE(SameBits(plat::StrToFloat(QStringLiteral("365.25")), k36525));
    EXPECT_EQ(fixture::FloatToStr(plat::MakeExtended(0x3FFD, 0x9D007D8092F2C2F0ull)).toStdString(), "0.306644365258284");
    // The comma was valid under the earlier setting and now fails: the separator is looked up
    // anew, and only the current one is accepted.
    EXPECT_THROW(plat::StrToFloat(QStringLiteral("365,25")), plat::EConvertError);
}

TEST_F(FloatTextSettings, StrToFloatFailureQuotesTheWholeText)
{
    plat::FormatSettings().DecimalSeparator = u',';
    // The outer spaces of " 1 000 " must survive in the message, although the parser itself allows
    // them. "1E4933" is well formed but out of range and gets the same wording. "%1" would be
    // damaged if the text went through a second round of placeholder replacement, and "é" checks a
    // character outside ASCII.
    for (const QString& text : {QString(), QStringLiteral("-"), QStringLiteral("abc"), QStringLiteral(" 1 000 "),
                                QStringLiteral("1E4933"), QStringLiteral("%1 é")}) {
        try {
            plat::StrToFloat(text);
            // Reached only when no exception was thrown; without it, a text that was wrongly
            // accepted would pass unnoticed.
            ADD_FAILURE() << "no error for '" << text.toStdString() << "'";
        } catch (const plat::EConvertError& e) {
            EXPECT_EQ(e.Message().toStdString(), "'" + text.toStdString() + "' n'est pas une valeur flottante correcte");
        }
    }
}

TEST_F(FloatTextSettings, FixedFormatUsesBothSeparators)
{
    plat::FormatSettings().DecimalSeparator = u',';
    plat::FormatSettings().ThousandSeparator = QChar(0x00A0);
    EXPECT_EQ(plat::FormatFloatNumber(k1234567891, 2).toStdString(), "1\u00A0234\u00A0567,89");
    plat::FormatSettings().DecimalSeparator = u'.';
    plat::FormatSettings().ThousandSeparator = u',';
    EXPECT_EQ(plat::FormatFloatNumber(k1234567891, 2).toStdString(), "1,234,567.89");
    // A null QChar turns grouping off altogether, rather than putting a NUL between the groups.
    // The decimal point set above still applies.
    plat::FormatSettings().ThousandSeparator = QChar();
    EXPECT_EQ(plat::FormatFloatNumber(k1234567891, 1).toStdString(), "1234567.9");
}

// The separators given as QChar, a null one for none, and a text of thousands of units,
// as the number text writes them.
TEST(FloatTextFixed, GivenSeparatorsAndLongTexts)
{
    const struct {
        Extended value;
        int decimals;
        QChar thousands;
    } cases[] = {
        {k1234567891, 2, QChar(0x00A0)},
        {plat::MakeExtended(0x4041, 0xAD78EBC5AC620000ull), 0, QChar(u'.')}, // 1E20
        {k1234567891, 1, QChar()},
        {plat::MakeExtended(0x7FFE, ~0ull), 1, QChar(u' ')}, // 4933 digits, 1644 separators
    };
    for (const auto& c : cases) {
        const std::u16string expected = plat::FormatFixedDecimals(c.value, c.decimals, u',', c.thousands.unicode());
        const QString text = plat::FormatFloatNumber(c.value, c.decimals, u',', c.thousands);
        EXPECT_EQ(text.size(), static_cast<qsizetype>(expected.size()));
        EXPECT_TRUE(text == QString::fromStdU16String(expected)) << text.left(40).toStdString();
    }
    EXPECT_EQ(plat::FormatFloatNumber(k1234567891, 2, u',', QChar(0x00A0)).toStdString(), "1\u00A0234\u00A0567,89");
}

} // namespace
