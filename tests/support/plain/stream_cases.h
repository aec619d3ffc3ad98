// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Inputs of vantorel-convert's stream form, each with its settings, constants, header
// and unit: the converter's tests check them line by line against the one-value form, the
// Windows programs against the Linux one.
#include "command_line_cases.h"

#include <string>
#include <vector>

namespace convtest {

// Each row pairs a converter input with the settings, constants, header flag and unit it runs
// under, so a test can walk the table and needs no code per case. The rows fill the fields by
// position, so a field added or moved here means changing every row.
struct StreamCase {
    const char* what;
    std::vector<Env> settings;
    // An option and its value may share one element, as in "--parsec=0", or take two, as in
    // "--vitesse-lumiere", "abc".
    std::vector<std::string> constants;
    bool header;
    // Built from a C literal, so a NUL byte would end it early. A hex escape takes every hex digit
    // after it, hence "\xff\x31" for byte FF and then the digit 1.
    std::string input;
    int unit;
};

// One digit after these spaces makes a 4096-byte line, and one more space makes 4097. It must stay
// defined above the table, whose initialization reads it.
inline const std::string kSpaces4095(4095, ' ');

inline const std::vector<StreamCase> kStreamCases
    = {StreamCase{"CRLF line ends", kFrench, {}, false, "1\r\n2,5\r\n-3E2\r\n\r\n 4 \r\n", 1},
       StreamCase{"empty lines", kFrench, {}, false, "\n1\n\n\n2\n\n", 0},
       StreamCase{"failing lines in the middle",
                  kFrench,
                  {},
                  false,
                  "1\nabc\n1E4930\n-\n 2 \n1.5\n,\n1,5,\n+\n1E5000\n\xff\x31\ncafé\n\t1\n1\r2\n3\n",
                  0},
       StreamCase{"a last line without LF", kFrench, {}, false, "1\n2,5", 2},
       StreamCase{"a CR without LF stays in the value", kFrench, {}, false, "1\n2\r", 3},
       StreamCase{"one line, no LF", kFrench, {}, false, "7", 7},
       StreamCase{"nothing at all", kFrench, {}, false, "", 5},
       StreamCase{"lines at and past the limit",
                  kFrench,
                  {},
                  false,
                  kSpaces4095 + "7\n" + kSpaces4095 + "7\r\n" + kSpaces4095 + " 7\n1\n" + std::string(200000, '9') + "\n2\n"
                      + std::string(70000, '8'),
                  6},
       StreamCase{"the header line", kFrench, {}, true, "1\nabc\n", 4},
       StreamCase{"the header line on no input", kFrench, {}, true, "", 4},
       StreamCase{"a bad constant fails every line alike", kFrench, {"--vitesse-lumiere=abc"}, false, "1\n2\n\n3", 0},
       StreamCase{"a bad constant read at the first step", kFrench, {"--vitesse-lumiere", "abc"}, false, "1\n2\n", 7},
       StreamCase{"a bad constant longer than any buffer", kFrench, {"--annee=" + std::string(100000, 'x')}, false, "1\n2\n", 0},
       StreamCase{"a zero constant", kFrench, {"--parsec=0"}, false, "2\n0\n-1\n", 2},
       StreamCase{"a full stop as separator",
                  {{"LC_ALL", "en_US.UTF-8"}},
                  {"--annee=365.25", "--vitesse-lumiere=299792.5"},
                  false,
                  "1.5\n1,5\n-2.5E-3\n",
                  5},
       StreamCase{"a full stop and the comma defaults", {{"LC_ALL", "en_US.UTF-8"}}, {}, false, "1.5\n2\n", 1}};

} // namespace convtest
