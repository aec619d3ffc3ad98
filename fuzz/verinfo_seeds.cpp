// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the seed corpus of verinfo_fuzz (fuzz/corpus/verinfo/) with the test builder
// (target verinfo_seeds, see fuzz/CMakeLists.txt).
#include "pe_builder_gui.h"

#include <cstdio>

using namespace fixture;

// Builds two version resources and a few icon sets in memory, wraps them in PE images, ELF images
// and a bare icon file, and writes each under the directory given as sole argument. Exits with 2
// on a wrong argument count, 1 when a file could not be written whole.
int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const QString out = QString::fromLocal8Bit(argv[1]);
    // A short write counts as a failure. The directory must already exist: QFile creates the file,
    // not its parents.
    auto write = [&](const char* name, const Bytes& b) {
        QFile f(out + "/" + name);
        return f.open(QIODevice::WriteOnly)
            && f.write(reinterpret_cast<const char*>(b.data()), qint64(b.size())) == qint64(b.size());
    };
    // The table name matches the translation pair, so a query built from 040C and 04E4 finds these
    // strings.
    const Bytes version = Serialise(
        VersionRoot({StringFileInfo({StringTable(u"040C04E4", ProgramStrings())}), VarFileInfo(Translation({0x040C, 0x04E4}))}));
    // The translation has one word, not a language and code page pair, so 040904B0 cannot be
    // formed from it.
    const Bytes small = Serialise(
        VersionRoot({StringFileInfo({StringTable(u"040904B0", {{u"ProductName", u"P"}})}), VarFileInfo(Translation({0x0409}))}));
    std::vector<Resource> full = IconResources({{32, 32, 4, MakeDib(32, 32, 4)}});
    full.push_back({kVersion, std::uint16_t(1), version});
    std::vector<Resource> two = IconResources({{16, 16, 1, MakeDib(16, 16, 1), 1}, {32, 32, 32, MakeDib(32, 32, 32, true), 2}});
    // The second group goes under 7, and its image takes 3 because 1 and 2 are used above.
    for (auto& r : IconResources({{8, 8, 32, MakePng(8, 8, qRgb(1, 2, 3)), 3}}, std::uint16_t(7)))
        two.push_back(r);
    // One resource in three languages, beside a version resource that the loader ignores.
    std::vector<Resource> languages{{kVersion, std::uint16_t(1), small, 0x0401},
                                    {kVersion, std::uint16_t(1), version, 0x040C},
                                    {kVersion, std::uint16_t(1), small, 0x0409},
                                    {kVersion, std::uint16_t(102), small, 0x0409}};
    // The chain stops at the first failure, leaving the later files unwritten.
    bool ok = write("pe32_version_icon.exe", BuildPe(false, full).bytes)
        && write("pe32_amplifying_version.exe", BuildPe(false, {{kVersion, std::uint16_t(1), AmplifyingVersion()}}).bytes)
        && write("pe64_languages.dll", BuildPe(true, languages).bytes)
        && write("pe64_version.dll", BuildPe(true, {{kVersion, std::uint16_t(1), small}}).bytes)
        && write("pe32_two_groups.exe", BuildPe(false, two).bytes)
        && write("icon_8bit.ico", IcoFile({{16, 16, 8, MakeDib(16, 16, 8)}, {8, 8, 24, MakeDib(8, 8, 24)}}))
        && write("elf64_res.elf", BuildElf(true, BuildRes(full)).bytes)
        && write("elf32_res.elf", BuildElf(false, BuildRes({{kVersion, std::uint16_t(1), small}})).bytes);
    return ok ? 0 : 1;
}
