// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The values a cross-built converter is compared on with this machine's
// (scripts/cross-check.sh --package), one a line, sorted, each once:
//   table   every text the conversion tables and the command lines type in or give as
//           a constant
//   stream  those, and every number the tables expect the conversion to write
// Usage: convert_values table|stream
#include "command_line_cases.h"
#include "conversion_cases.h"
#include "utf16.h"

#include <cstdio>
#include <cstring>
#include <set>
#include <string>

int main(int argc, char** argv)
{
    const bool stream = argc == 2 && std::strcmp(argv[1], "stream") == 0;
    if (argc != 2 || (!stream && std::strcmp(argv[1], "table") != 0)) {
        std::fputs("usage: convert_values table|stream\n", stderr);
        return 2;
    }
    std::set<std::string> values;
    for (const fixture::ConversionCase& c : fixture::ConversionCases()) {
        values.insert(fixture::Utf8(c.typed));
        for (const auto& [constant, text] : c.constants)
            values.insert(fixture::Utf8(text));
        if (stream)
            for (const std::string& write : c.writes)
                values.insert(write.substr(write.find('=') + 1));
    }
    for (const convtest::WindowCase& c : convtest::kWindowCases) {
        values.insert(c.value);
        for (const auto& [field, text] : c.constants)
            values.insert(text);
    }
    for (const std::string& v : values)
        // A line of its own each: a value that holds a line end cannot be one.
        if (v.find_first_of("\r\n") == std::string::npos)
            std::printf("%s\n", v.c_str());
    return 0;
}
