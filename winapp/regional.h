// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The user's regional settings, from Windows: read at start-up and again when Windows
// announces a change of settings (WM_SETTINGCHANGE).
#include "fileline.h"

namespace winapp {

struct Regional {
    wchar_t decimal = L',';
    wchar_t thousand = L'\u00A0'; // 0 for none
    aboutcore::DateTimeSettings dateTime; // the About box's date-time text
};

// The settings in force.
const Regional& Settings();

// Reads the user's locale into Settings(); what a locale leaves empty keeps its French value.
void LoadRegional();

} // namespace winapp
