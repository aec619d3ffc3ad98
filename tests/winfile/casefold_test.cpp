// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The readers' core matches version names without Qt; the desktop's answers must stay
// those of Qt's own case-insensitive comparison.
#include "casefold.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

TEST(CaseFold, EveryCodePointFoldsAsQtFoldsIt)
{
    int differing = 0;
    for (char32_t c = 0; c <= 0x10FFFF; ++c)
        if (plat::res::FoldCase(c) != QChar::toCaseFolded(c) && ++differing <= 5)
            ADD_FAILURE() << std::hex << "U+" << unsigned(c) << ": " << unsigned(plat::res::FoldCase(c)) << " against Qt's "
                          << unsigned(QChar::toCaseFolded(c));
    EXPECT_EQ(differing, 0);
}

TEST(CaseFold, TextsCompareAsQtComparesThem)
{
    const std::u16string cases[][2] = {
        {u"StringFileInfo", u"STRINGFILEINFO"},
        {u"ProductName", u"productname"},
        {u"ProductName", u"ProductNam"},
        {u"Soci\u00E9t\u00E9", u"SOCI\u00C9T\u00C9"},
        {u"Kelvin", u"\u212Aelvin"}, // KELVIN SIGN folds to k
        {u"\u017Fize", u"Size"}, // LONG S folds to s
        {u"\U00010400x", u"\U00010428X"}, // a pair folded as one code point
        {std::u16string(u"\xD801") + u"A", std::u16string(u"\xD801") + u"a"}, // a lone high surrogate
        {std::u16string(u"\xDC00"), std::u16string(u"\xDC28")}, // lone low surrogates stay apart
        {u"\u00DF", u"ss"}, // simple folding only: lengths differ
        {u"", u""},
    };
    for (const auto& [a, b] : cases) {
        const QString qa = QString::fromUtf16(a.data(), qsizetype(a.size())),
                      qb = QString::fromUtf16(b.data(), qsizetype(b.size()));
        EXPECT_EQ(plat::res::EqualIgnoringCase(a, b), qa.compare(qb, Qt::CaseInsensitive) == 0) << qa.toStdString();
    }
}

} // namespace
