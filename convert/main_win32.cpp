// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// vantorel-convert on Windows: the arguments as UTF-16 (wmain), so that every text
// reaches the core as typed rather than through the ANSI code page, and the regional
// settings of the user, as Windows gives them.
#include "command.h"

#include "stream.h"
#include "utf8.h"

#include <windows.h>

#include <string>
#include <vector>

namespace vconvert::sys {

const char* const kSettingsHelp = "Réglages régionaux : ceux de l'utilisateur dans Windows (le format de la\n"
                                  "région, et le symbole décimal s'il y est changé).\n";

bool DecimalSeparator(char16_t& separator)
{
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = L"";
    GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH);
    wchar_t text[8] = L"";
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, text, 8);
    // The core reads one character as the separator; Windows allows up to three.
    if (length == 2) {
        separator = static_cast<char16_t>(text[0]);
        return true;
    }
    std::string message = std::string(kProgram) + " : réglages régionaux « " + ToUtf8(reinterpret_cast<const char16_t*>(name))
        + " » illisibles (";
    if (length == 0)
        message += "GetLocaleInfoEx : erreur n° " + std::to_string(GetLastError()) + ")\n";
    else
        message += "symbole décimal « " + ToUtf8(reinterpret_cast<const char16_t*>(text)) + " » de plus d'un caractère)\n";
    FdSink err(2);
    err.Write(message.data(), message.size());
    return false;
}

} // namespace vconvert::sys

int wmain(int argc, wchar_t** argv)
{
    std::vector<std::string> args;
    args.reserve(static_cast<std::size_t>(argc));
    for (int i = 0; i < argc; ++i)
        args.push_back(vconvert::ToUtf8(reinterpret_cast<const char16_t*>(argv[i])));
    std::vector<char*> pointers;
    for (std::string& arg : args)
        pointers.push_back(arg.data());
    pointers.push_back(nullptr);
    return vconvert::RunCommand(argc, pointers.data());
}
