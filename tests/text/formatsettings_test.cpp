// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Regional settings derived from a locale name: the fields the date-time text reads.
#include "formatsettings.h"

#include <gtest/gtest.h>

#include <QStringView>
#include <string>

namespace {

std::string U8(QStringView text) { return text.toString().toStdString(); }

struct LocaleCase {
    const char* locale;
    const char16_t* shortDate;
    char16_t dateSeparator;
    char16_t timeSeparator;
    bool leadingZero;
    bool twelveHour;
    bool markBefore;
};

TEST(FormatSettingsFor, DerivesTheDateAndTimeFields)
{
    const LocaleCase cases[] = {
        {"fr_FR", u"dd/MM/yyyy", u'/', u':', true, false, false},
        {"en_US", u"M/d/yyyy", u'/', u':', false, true, false},
        {"de_DE", u"dd.MM.yyyy", u'.', u':', true, false, false},
        {"fi_FI", u"d.M.yyyy", u'.', u'.', false, false, false},
        {"ko_KR", u"yyyy. M. d.", u'.', u':', false, true, true},
        {"sv_SE", u"yyyy-MM-dd", u'-', u':', true, false, false},
        // Right-to-left pictures carry direction marks before their separators.
        {"ar_EG", u"d\u200F/M\u200F/yyyy", u'/', u':', false, true, false},
        // Quoted text in the date picture is no separator.
        {"bg_BG", u"d.MM.yyyy '\u0433'.", u'.', u':', false, false, false},
    };
    for (const LocaleCase& c : cases) {
        SCOPED_TRACE(c.locale);
        const QString name = QString::fromLatin1(c.locale);
        const plat::TFormatSettings s = plat::FormatSettingsFor(name, name);
        EXPECT_EQ(U8(s.ShortDateFormat), U8(c.shortDate));
        EXPECT_EQ(s.DateSeparator, QChar(c.dateSeparator)) << U8(QString(s.DateSeparator));
        EXPECT_EQ(s.TimeSeparator, QChar(c.timeSeparator)) << U8(QString(s.TimeSeparator));
        EXPECT_EQ(s.TimeLeadingZero, c.leadingZero);
        EXPECT_EQ(s.TwelveHourClock, c.twelveHour);
        EXPECT_EQ(s.TimeMarkBefore, c.markBefore);
    }
}

} // namespace
