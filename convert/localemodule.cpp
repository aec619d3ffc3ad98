// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Loaded by vantorel-convert only for a locale name its table lacks: the window's own
// reading of the decimal separator, on Qt Core.
#include "formatsettings.h"

extern "C" __attribute__((visibility("default"))) unsigned vantorel_decimal_separator(const char* localeName)
{
    const QString name = QString::fromLocal8Bit(localeName);
    return plat::FormatSettingsFor(name, name).DecimalSeparator.unicode();
}
