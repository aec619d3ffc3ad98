// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Code page 1252, the system's ANSI code page on a French Windows, one character at a
// time and without Qt: the version reader writes its values in it, the desktop and the
// web page read them back.
namespace plat {

// The code-page byte for one UTF-16 unit, '?' when there is none.
char ToAnsiChar(char16_t unit);

// The UTF-16 unit of one code-page byte; the five holes of the code page give the C1
// control of the same value, as MultiByteToWideChar does.
char16_t FromAnsiChar(unsigned char c);

} // namespace plat
