// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Code page 1252 both ways.
#include "ansi.h"
#include "text_helpers.h"

#include <gtest/gtest.h>

namespace {

// Checks plat::FromAnsi and the test helper ToAnsi against each other and against fixed pairs, so
// that an error shared by both directions still shows. Byte 0x81, which code page 1252 leaves
// unassigned, is expected to keep its own value as U+0081.
TEST(Ansi, MapsTheCodePageBothWays)
{
    struct Case {
        unsigned char byte;
        char16_t unit;
    };
    const Case cases[] = {
        {0x41, u'A'},   {0x80, 0x20AC}, {0x81, 0x0081}, {0x8A, 0x0160}, {0x8C, 0x0152},
        {0x91, 0x2018}, {0x96, 0x2013}, {0x99, 0x2122}, {0x9C, 0x0153}, {0x9F, 0x0178},
        {0xA0, 0x00A0}, {0xA9, 0x00A9}, {0xE9, 0x00E9}, {0xFF, 0x00FF}, {0x00, 0x0000},
    };
    for (const Case& c : cases) {
        const char byte = char(c.byte);
        EXPECT_EQ(plat::FromAnsi(&byte, 1), QString(QChar(c.unit))) << int(c.byte);
        EXPECT_EQ(fixture::ToAnsi(QString(QChar(c.unit))), QByteArray(1, byte)) << int(c.byte);
    }
}

TEST(Ansi, EveryByteSurvivesTheRoundTrip)
{
    QByteArray all(256, Qt::Uninitialized);
    for (int i = 0; i < 256; ++i)
        all[i] = char(i);
    const QString text = plat::FromAnsi(all.constData(), std::size_t(all.size()));
    EXPECT_EQ(text.size(), 256);
    EXPECT_EQ(fixture::ToAnsi(text), all);
}

TEST(Ansi, UnitsOutsideTheCodePageBecomeQuestionMarks)
{
    // Four marks for three characters: U+0100 and U+4E2D are one unit each, U+1F600 is a surrogate
    // pair and gives two.
    EXPECT_EQ(fixture::ToAnsi(QString::fromUtf16(u"a\u0100\u4E2D\U0001F600b")), QByteArray("a????b"));
    EXPECT_EQ(plat::FromAnsi(nullptr, 3), QString());
    // The length decides, not the zero: all four units must come through.
    EXPECT_EQ(plat::FromAnsi("ab\0c", 4), QString::fromUtf16(u"ab\0c", 4));
}

} // namespace
