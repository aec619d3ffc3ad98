// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// vantorel-convert's command line, read alike on every system (command.cpp), and what each
// system gives it (sys, in main.cpp for POSIX systems, in main_win32.cpp for Windows);
// reading and writing go through fdio.h.

namespace vconvert {

// argv as UTF-8, argv[0] the program; returns the exit status.
int RunCommand(int argc, char** argv);

namespace sys {

// The help's paragraph on where the regional settings come from.
extern const char* const kSettingsHelp;

// The decimal separator of the regional settings; false, after a message on standard
// error, when they cannot be read.
bool DecimalSeparator(char16_t& separator);

} // namespace sys
} // namespace vconvert
