// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Conversions only the tests need, built on the text routines the program uses.
#include "ansi.h"
#include "datetext.h"
#include "extended.h"
#include "formatsettings.h"
#include "numbertext.h"
#include "qutf16.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace fixture {

// One code-page byte per UTF-16 unit; a unit the code page lacks becomes '?'.
inline QByteArray ToAnsi(const QString& text)
{
    QByteArray result(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        result[i] = plat::ToAnsiChar(text[i].unicode());
    return result;
}

// The shortest text that reads back as the value, with the current decimal separator.
inline QString FloatToStr(plat::Extended value)
{
    char16_t buffer[32];
    const std::size_t n = plat::FormatGeneral(value, plat::FormatSettings().DecimalSeparator.unicode(), buffer);
    return plat::ToQString(std::u16string_view(buffer, n));
}

// The wall-clock date and time of a QDateTime, in its own time spec; an invalid one
// throws as EncodeDateTime does.
inline plat::TDateTime DateTimeFromQDateTime(const QDateTime& value) { return plat::EncodeDateTime(value.date(), value.time()); }

// A local-time QDateTime with the value's date and time (a wall-clock time the local
// zone skips is moved by Qt to a valid one); throws as DecodeDateTime does.
inline QDateTime QDateTimeFromDateTime(plat::TDateTime value)
{
    QDate date;
    QTime time;
    plat::DecodeDateTime(value, date, time);
    return QDateTime(date, time, Qt::LocalTime);
}

} // namespace fixture
