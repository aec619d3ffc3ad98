// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The program block: the application, titled "Vantorel", with its main window.
#include "Unit1.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int cmdShow) { return winapp::RunApplication(instance, cmdShow); }
