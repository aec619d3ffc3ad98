// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// vantorel-convert on POSIX systems: the regional settings from the environment, read
// through a table that the window's own code computes at build time and, for a name
// outside it, through a small module on Qt Core that the program loads only then.
#include "command.h"

#include "localename.h"
#include "stream.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <string_view>

namespace vconvert::sys {
namespace {

struct LocaleEntry {
    const char* name;
    char16_t separator;
};
// Searched with std::lower_bound, so the entries must stay in ascending byte order, capitals ahead
// of small letters. A name out of place can be missed and sent to the module instead.
constexpr LocaleEntry kLocales[] = {
#include "localetable.inc"
};

// The window's own module, next to the program in the build tree and under
// lib/vantorel/modules once installed.
constexpr char kModule[] = "vantorel-locale.so";
// Must equal the extern "C" name in convert/localemodule.cpp. dlsym looks it up as text, so a
// mismatch shows only at run time, as WithoutEntry.
constexpr char kModuleEntry[] = "vantorel_decimal_separator";

enum class ModuleRead { Done, Missing, WithoutEntry };

// Writes separator only when the result is Done; on the other two results the caller's variable is
// untouched.
ModuleRead separatorFromModule(const std::string& localeName, char16_t& separator)
{
    char self[4096];
    // The link names the running executable itself, so a start through PATH or a symbolic link
    // still leads to its real directory. readlink adds no terminating zero, hence the length n
    // below.
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return ModuleRead::Missing;
    std::string path(self, static_cast<std::size_t>(n));
    // Keeps the last slash: "/usr/bin/vantorel-convert" becomes "/usr/bin/", and the module is
    // sought at "/usr/bin/../lib/vantorel/modules/vantorel-locale.so".
    path.erase(path.rfind('/') + 1);
    path += std::string("../lib/vantorel/modules/") + kModule;
    // With RTLD_NOW, a module whose own libraries or functions cannot be resolved gives null here
    // and counts as Missing, instead of ending the process in the middle of the call.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module)
        return ModuleRead::Missing;
    using Reader = unsigned (*)(const char*);
    // dlsym carries no type, so Reader has to be kept in step with the module's function by hand.
    const auto read = reinterpret_cast<Reader>(dlsym(module, kModuleEntry));
    if (!read)
        return ModuleRead::WithoutEntry;
    // The module returns a single UTF-16 unit widened to unsigned, so the narrowing loses nothing.
    separator = static_cast<char16_t>(read(localeName.c_str()));
    return ModuleRead::Done; // left loaded: Qt's globals stay valid until the process ends
}

} // namespace

const char* const kSettingsHelp = "Réglages régionaux : la première de LC_ALL, LC_NUMERIC et LANG qui est\n"
                                  "définie et non vide décide ; elle donne les réglages français quand elle vaut\n"
                                  "C, POSIX ou C.UTF-8, ou quand aucune n'est définie.\n";

// The decimal separator the window would read from the environment.
bool DecimalSeparator(char16_t& separator)
{
    const std::string name = plat::LocaleNameFromEnvironmentBytes("LC_NUMERIC");
    const auto* end = std::end(kLocales);
    const auto* it = std::lower_bound(std::begin(kLocales), end, name,
                                      [](const LocaleEntry& e, const std::string& n) { return std::string_view(e.name) < n; });
    if (it != end && name == it->name) {
        separator = it->separator;
        return true;
    }
    switch (separatorFromModule(name, separator)) {
    case ModuleRead::Done:
        return true;
    case ModuleRead::Missing:
        std::fprintf(stderr, "%s : réglages régionaux « %s » illisibles (module %s introuvable)\n", kProgram, name.c_str(),
                     kModule);
        break;
    case ModuleRead::WithoutEntry:
        std::fprintf(stderr, "%s : réglages régionaux « %s » illisibles (module %s sans la fonction %s)\n", kProgram,
                     name.c_str(), kModule, kModuleEntry);
        break;
    }
    return false;
}

} // namespace vconvert::sys

int main(int argc, char** argv) { return vconvert::RunCommand(argc, argv); }
