// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The native side of the reader's differential test: for each file, what the desktop's
// About component shows (its version captions, or that it does not show at all) and the
// icon image it takes, one JSON line a file, for differential.js to set against the
// module. The files: those named on the command line (folders walked), and files built
// here into OUT_DIR, each kind whole, cut short at many lengths and with bytes flipped.
// Usage: differential_files OUT_DIR SEED [FILE_OR_FOLDER]...
#include "APropos.h"
#include "iconextract.h"
#include "iconimage.h"
#include "jsontext.h"
#include "pe_builder_gui.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace fixture;

// FNV-1a, 64 bits: enough to tell two images apart.
template <class T> std::string Digest(const std::vector<T>& words)
{
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (const T w : words)
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            h ^= static_cast<std::uint8_t>(static_cast<std::uint64_t>(w) >> (8 * i));
            h *= 0x100000001b3ULL;
        }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

// The icon the About box takes: "none", "png:<digest>" or "dib:<w>x<h>:<digest of the pixels>".
// A DIB the desktop shows is one it decodes; `mismatches` counts files where the desktop's
// picture and this disagree.
std::string IconOf(const QString& path, int& mismatches)
{
    QFile file(path);
    const QByteArray data = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    std::string kind = "none";
    if (const auto image = plat::icon::ChooseImageFromBytes(reinterpret_cast<const std::uint8_t*>(data.constData()),
                                                            std::size_t(data.size()), 0)) {
        const auto& bytes = image->bytes;
        if (plat::icon::IsPng(bytes.data(), bytes.size())) {
            if (plat::icon::PngHeaderAccepted(bytes.data(), bytes.size()))
                kind = "png:" + Digest(bytes);
        } else if (const auto pixels = plat::icon::DecodeDib(bytes.data(), bytes.size())) {
            kind = "dib:" + std::to_string(pixels->width) + "x" + std::to_string(pixels->height) + ":" + Digest(pixels->argb);
        }
    }
    const bool desktop = !plat::ExtractIconA(path, 0).isNull();
    if (kind.rfind("png:", 0) != 0 && desktop != (kind != "none"))
        ++mismatches;
    return kind;
}

void Describe(const QString& path, int& mismatches)
{
    const auto captions = apropos::VersionCaptionsOf(path);
    std::string line = "{\"file\": " + web::JsonString(path.toStdU16String()) + ", \"shown\": " + (captions ? "true" : "false");
    line += ", \"captions\": [";
    for (std::size_t i = 0; i < aboutcore::kVersionControlCount; ++i)
        line += (i ? ", " : "") + web::JsonString(captions ? std::u16string_view(captions->text[i]) : std::u16string_view());
    line += "], \"icon\": \"" + IconOf(path, mismatches) + "\"}\n";
    std::fputs(line.c_str(), stdout);
}

Bytes Dib(int size, int bpp, bool alpha = false) { return MakeDib(size, size, bpp, alpha); }

// The kinds of file the About box meets, whole.
std::vector<std::pair<std::string, Bytes>> Kinds()
{
    // Code page 1252 where it is not Latin-1, and a character it lacks.
    StringPairs strings = ProgramStrings();
    strings[9].second = u"Convertisseur \u2014 \u20AC, \u2019, \u0152 ; \u03A9";
    const Bytes version = Serialise(
        VersionRoot({StringFileInfo({StringTable(u"040C04E4", strings)}), VarFileInfo(Translation({0x040C, 0x04E4}))}));
    std::vector<Resource> program
        = IconResources({{16, 16, 4, Dib(16, 4), 1}, {32, 32, 8, Dib(32, 8), 2}, {32, 32, 32, Dib(32, 32, true), 3}});
    program.push_back({kVersion, std::uint16_t(1), version});
    // Two languages, a value longer than the value room, a second translation entry.
    StringPairs english = ProgramStrings();
    english[0].second = u"Société générale d'astronomie";
    english[6].second = std::u16string(300, u'é');
    // Code page 1252 where it is not Latin-1, and a character it lacks.
    english[2].second = u"Convertisseur \u2014 \u20AC, \u2019, \u0152 ; \u03A9";
    const Bytes twoTables
        = Serialise(VersionRoot({StringFileInfo({StringTable(u"040904E4", english), StringTable(u"040C04E4", ProgramStrings())}),
                                 VarFileInfo(Translation({0x0409, 0x04E4, 0x040C, 0x04E4}))}));
    std::vector<Resource> languages
        = {{kVersion, std::uint16_t(1), twoTables, 0x0409}, {kVersion, std::uint16_t(1), version, 0x040C}};
    const Bytes noTranslation = Serialise(VersionRoot({StringFileInfo({StringTable(u"040C04E4", ProgramStrings())})}));
    // A PNG stream whose header claims 5,000 pixels a side: no decoder is given it.
    Bytes hugePng = MakePng(8, 8, 0xFF00AA00);
    for (const std::size_t at : {16u, 20u})
        hugePng.at(at + 2) = 0x13, hugePng.at(at + 3) = 0x88;
    std::vector<std::pair<std::string, Bytes>> kinds = {
        {"program.exe", BuildPe(false, program).bytes},
        {"program64.exe", BuildPe(true, program).bytes},
        {"languages.exe", BuildPe(false, languages).bytes},
        {"no-translation.exe", BuildPe(false, {{kVersion, std::uint16_t(1), noTranslation}}).bytes},
        {"icons-only.dll", BuildPe(true, IconResources({{48, 48, 24, Dib(48, 24), 7}, {32, 32, 1, Dib(32, 1), 8}})).bytes},
        {"no-resources.exe", BuildPe(false, {}).bytes},
        {"program.res", BuildRes(program)},
        {"program-elf32", BuildElf(false, BuildRes(program)).bytes},
        {"program-elf64", BuildElf(true, BuildRes(program)).bytes},
        {"icon.ico", IcoFile({{32, 32, 4, Dib(32, 4), 1}, {16, 16, 8, Dib(16, 8), 2}})},
        {"png-icon.exe", BuildPe(false, IconResources({{256, 256, 32, MakePng(256, 256, 0xFF3366CC), 1}})).bytes},
        {"huge-png-icon.exe", BuildPe(false, IconResources({{32, 32, 32, hugePng, 1}})).bytes},
        {"amplifying.exe", BuildPe(false, {{kVersion, std::uint16_t(1), AmplifyingVersion()}}).bytes},
        {"empty", {}},
        {"text.txt", Bytes{'M', 'Z', 'a', 'b', 'c', '\n'}},
    };
    return kinds;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fputs("usage: differential_files OUT_DIR SEED [FILE_OR_FOLDER]...\n", stderr);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    std::mt19937 random(static_cast<std::uint32_t>(std::stoul(argv[2])));
    int mismatches = 0;
    int count = 0;
    const auto write = [&](const std::string& name, const Bytes& bytes) {
        const QString path = out + u'/' + QString::fromStdString(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)
            || f.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) != qint64(bytes.size()))
            std::exit(2);
        f.close();
        Describe(path, mismatches);
        ++count;
    };
    for (const auto& [name, bytes] : Kinds()) {
        write(name, bytes);
        // Cut short: at every length near the start and the end, and at steps between.
        for (std::size_t n = 0; n < bytes.size(); n += n < 64 || n + 64 > bytes.size() ? 1 : 1 + bytes.size() / 97)
            write("cut-" + std::to_string(n) + "-" + name, Bytes(bytes.begin(), bytes.begin() + std::ptrdiff_t(n)));
        // Bytes flipped at random, one to eight at a time.
        for (int m = 0; m < 40 && !bytes.empty(); ++m) {
            Bytes mutant = bytes;
            for (int k = 1 + int(random() % 8); k > 0; --k)
                mutant[random() % mutant.size()] ^= std::uint8_t(1 + random() % 255);
            write("flip-" + std::to_string(m) + "-" + name, mutant);
        }
    }
    for (int i = 3; i < argc; ++i) {
        const QString given = QString::fromLocal8Bit(argv[i]);
        if (QFileInfo(given).isDir()) {
            QDirIterator files(given, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (files.hasNext()) {
                Describe(files.next(), mismatches);
                ++count;
            }
        } else {
            Describe(given, mismatches);
            ++count;
        }
    }
    std::fprintf(stderr, "%d files described natively; %d where the desktop's picture and the icon image disagree\n", count,
                 mismatches);
    return mismatches == 0 ? 0 : 1;
}
