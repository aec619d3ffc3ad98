// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Hexadecimal integer text.
#include "numtext.h"

#include <gtest/gtest.h>

#include <QStringView>
#include <string>

namespace {

// Readable failure output for texts.
std::string U8(QStringView text) { return text.toString().toStdString(); }

// The digit count is a minimum width: 0x04E4 at 4 gains one leading zero, while 0xABCDEF at 4
// keeps its six digits. A width of 0 or below adds no fill, so 10 at -3 is "A", and zero still
// gives one digit.
TEST(IntToHex, UpperCaseLeftFilledNeverCut)
{
    struct Case {
        std::uint32_t value;
        int digits;
        const char* text;
    };
    const Case cases[] = {
        {0, 4, "0000"},
        {0x040C, 4, "040C"},
        {0x04E4, 4, "04E4"},
        {0xABCDEF, 4, "ABCDEF"},
        {0x12345, 4, "12345"},
        {0xFFFFFFFFu, 8, "FFFFFFFF"},
        {0x80000000u, 4, "80000000"},
        {255, 1, "FF"},
        {10, 0, "A"},
        {0, 0, "0"},
        {10, -3, "A"},
        {0x1F, 12, "00000000001F"},
    };
    for (const Case& c : cases) {
        // The expected text doubles as the label, so a failure names its row.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(U8(plat::IntToHex(c.value, c.digits)), U8(QString::fromLatin1(c.text)));
    }
}

} // namespace
