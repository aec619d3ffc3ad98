// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Number text of the converter and of the About box with the regional settings in force.
#include "numbertext.h"

#include <QString>

namespace plat {

// With the separators of FormatSettings(). StrToFloat throws EConvertError with
// "'<text>' n'est pas une valeur flottante correcte".
Extended StrToFloat(const QString& text);

// FormatFixedDecimals as a QString; a null thousands separator gives none.
QString FormatFloatNumber(Extended value, int decimals);
QString FormatFloatNumber(Extended value, int decimals, QChar decimalSeparator, QChar thousandSeparator);

} // namespace plat
