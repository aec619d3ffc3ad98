// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Builds small files in memory for the version and icon readers: version resources
// (VS_VERSIONINFO trees), icon images and directories, .ico files, PE32 / PE32+
// images with a .rsrc section, .res images and ELF files carrying one in a section.
// Layout offsets are returned so that tests can corrupt chosen fields. Without Qt: PNG
// images and files on disk are in the gui support's pe_builder_gui.h.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace fixture {

using Bytes = std::vector<std::uint8_t>;

inline void Put16(Bytes& b, std::uint32_t v)
{
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
}
inline void Put32(Bytes& b, std::uint32_t v)
{
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
inline void Put64(Bytes& b, std::uint64_t v)
{
    Put32(b, std::uint32_t(v));
    Put32(b, std::uint32_t(v >> 32));
}
inline void Set16(Bytes& b, std::size_t at, std::uint32_t v)
{
    b.at(at) = std::uint8_t(v);
    b.at(at + 1) = std::uint8_t(v >> 8);
}
inline void Set32(Bytes& b, std::size_t at, std::uint32_t v)
{
    Set16(b, at, v & 0xFFFF);
    Set16(b, at + 2, v >> 16);
}
inline void Set64(Bytes& b, std::size_t at, std::uint64_t v)
{
    Set32(b, at, std::uint32_t(v));
    Set32(b, at + 4, std::uint32_t(v >> 32));
}
inline std::uint32_t Get32(const Bytes& b, std::size_t at)
{
    return b.at(at) | (b.at(at + 1) << 8) | (b.at(at + 2) << 16) | (std::uint32_t(b.at(at + 3)) << 24);
}
inline void AlignTo(Bytes& b, std::size_t n) { b.resize((b.size() + n - 1) / n * n, 0); }
inline void PutUtf16(Bytes& b, const std::u16string& s, bool nul = true)
{
    for (char16_t c : s)
        Put16(b, c);
    if (nul)
        Put16(b, 0);
}

// ---- Version resource ----

struct VerNode {
    std::u16string key;
    std::uint16_t type = 1; // 1 text, 0 binary
    Bytes value;
    std::optional<std::uint16_t> valueLength; // written instead of the true one
    std::optional<std::uint16_t> length; // written instead of the true wLength
    std::vector<VerNode> children;
};

// Serialises at the end of `out`; padding aligns to the start of `out`.
inline void Serialise(const VerNode& n, Bytes& out)
{
    const std::size_t at = out.size();
    Put16(out, 0);
    const std::uint16_t trueLength = std::uint16_t(n.type == 1 ? n.value.size() / 2 : n.value.size());
    Put16(out, n.valueLength.value_or(trueLength));
    Put16(out, n.type);
    PutUtf16(out, n.key);
    AlignTo(out, 4);
    out.insert(out.end(), n.value.begin(), n.value.end());
    for (const VerNode& c : n.children) {
        AlignTo(out, 4);
        Serialise(c, out);
    }
    Set16(out, at, n.length.value_or(std::uint16_t(out.size() - at)));
}

inline Bytes Serialise(const VerNode& n)
{
    Bytes out;
    Serialise(n, out);
    return out;
}

inline VerNode Node(std::u16string key, std::uint16_t type, Bytes value = {}, std::vector<VerNode> children = {})
{
    VerNode n;
    n.key = std::move(key);
    n.type = type;
    n.value = std::move(value);
    n.children = std::move(children);
    return n;
}

inline VerNode Text(const std::u16string& key, const std::u16string& value)
{
    VerNode n = Node(key, 1);
    PutUtf16(n.value, value);
    return n;
}

inline Bytes FixedInfo(std::uint32_t fileMS = 0x00010000, std::uint32_t fileLS = 0)
{
    Bytes b;
    for (std::uint32_t v : {0xFEEF04BDu, 0x00010000u, fileMS, fileLS, fileMS, fileLS, 0x3Fu, 0u, 4u, 1u, 0u, 0u, 0u})
        Put32(b, v);
    return b;
}

using StringPairs = std::vector<std::pair<std::u16string, std::u16string>>;

inline VerNode StringTable(const std::u16string& name, const StringPairs& values)
{
    VerNode t = Node(name, 1);
    for (const auto& [k, v] : values)
        t.children.push_back(Text(k, v));
    return t;
}

inline Bytes Translation(std::initializer_list<std::uint16_t> words)
{
    Bytes b;
    for (auto w : words)
        Put16(b, w);
    return b;
}

inline VerNode VarFileInfo(const Bytes& translation)
{
    return Node(u"VarFileInfo", 1, {}, {Node(u"Translation", 0, translation)});
}

inline VerNode StringFileInfo(std::vector<VerNode> tables) { return Node(u"StringFileInfo", 1, {}, std::move(tables)); }

inline VerNode VersionRoot(std::vector<VerNode> children, Bytes fixed = FixedInfo())
{
    return Node(u"VS_VERSION_INFO", 0, std::move(fixed), std::move(children));
}

// The ten values that the About box asks for, as the program's own resource holds them.
inline StringPairs ProgramStrings()
{
    return {{u"CompanyName", u"Vantorel"},
            {u"FileDescription", u"Convertisseur de distances astronomiques"},
            {u"FileVersion", u"1.0.0.0"},
            {u"InternalName", u"vantorel.example.org"},
            {u"LegalCopyright", u"Copyright \u00A9 2026 The Vantorel developers"},
            {u"LegalTrademarks", u""},
            {u"OriginalFilename", u""},
            {u"ProductName", u"Vantorel"},
            {u"ProductVersion", u"1.0"},
            {u"Comments", u""}};
}

// A version resource near the 64 KB that its root's length allows, shaped to cost a
// reader that copies the table name into every string: one table whose name is 16,000
// characters, then 4,164 empty strings (key and value both empty, 8 bytes each), a root
// without fixed part and a translation. In a PE32 image it makes a 66,560-byte file.
inline Bytes AmplifyingVersion()
{
    VerNode table = Node(std::u16string(16000, u'x'), 1);
    table.children.assign(4164, Node(u"", 1));
    return Serialise(VersionRoot({StringFileInfo({table}), VarFileInfo(Translation({0x040C, 0x04E4}))}, Bytes{}));
}

// ---- Icons ----

// Colours as 0xAARRGGBB words, the form of a decoded pixel (and of Qt's QRgb).
using Argb = std::uint32_t;
constexpr Argb Rgba(int r, int g, int b, int a)
{
    return (Argb(a & 0xFF) << 24) | (Argb(r & 0xFF) << 16) | (Argb(g & 0xFF) << 8) | Argb(b & 0xFF);
}
constexpr Argb Rgb(int r, int g, int b) { return Rgba(r, g, b, 0xFF); }
constexpr int RedOf(Argb c) { return int(c >> 16) & 0xFF; }
constexpr int GreenOf(Argb c) { return int(c >> 8) & 0xFF; }
constexpr int BlueOf(Argb c) { return int(c) & 0xFF; }

// Palette entry i of a test DIB: distinct colours for every index.
inline Argb PaletteColour(int bpp, int i)
{
    if (bpp == 1)
        return i ? Rgb(255, 255, 255) : Rgb(0, 0, 0);
    return Rgb((i * 37 + 11) & 0xFF, (i * 91 + 3) & 0xFF, (i * 53 + 7) & 0xFF);
}
inline int PixelIndex(int bpp, int x, int y) { return (x + 2 * y) % (1 << std::min(bpp, 8)); }
inline Argb TrueColour(int x, int y) { return Rgb(x * 7 & 0xFF, y * 5 & 0xFF, 0x80); }
inline bool Masked(int x, int y) { return (x + y) % 5 == 0; }

// The colour and alpha that the decoder should give at (x, y) of MakeDib(w, h, bpp, alpha).
inline Argb ExpectedPixel(int bpp, bool alpha, int x, int y)
{
    if (alpha)
        return Rgba(RedOf(TrueColour(x, y)), GreenOf(TrueColour(x, y)), BlueOf(TrueColour(x, y)), (x * 9) & 0xFF);
    if (Masked(x, y))
        return Rgba(0, 0, 0, 0);
    return bpp <= 8 ? PaletteColour(bpp, PixelIndex(bpp, x, y)) : TrueColour(x, y);
}

// A classic icon image: BITMAPINFOHEADER (height doubled), palette, XOR rows and AND mask,
// bottom-up. With `alpha` (32 bits only) the alpha channel carries x * 9 and the mask is clear.
inline Bytes MakeDib(int w, int h, int bpp, bool alpha = false)
{
    Bytes b;
    const int colours = bpp <= 8 ? 1 << bpp : 0;
    const int xorStride = (w * bpp + 31) / 32 * 4, andStride = (w + 31) / 32 * 4;
    Put32(b, 40);
    Put32(b, std::uint32_t(w));
    Put32(b, std::uint32_t(2 * h));
    Put16(b, 1);
    Put16(b, std::uint32_t(bpp));
    Put32(b, 0);
    Put32(b, std::uint32_t((xorStride + andStride) * h));
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, 0);
    for (int i = 0; i < colours; ++i) {
        const Argb c = PaletteColour(bpp, i);
        b.push_back(std::uint8_t(BlueOf(c)));
        b.push_back(std::uint8_t(GreenOf(c)));
        b.push_back(std::uint8_t(RedOf(c)));
        b.push_back(0);
    }
    for (int y = h - 1; y >= 0; --y) {
        Bytes row(std::size_t(xorStride), 0);
        for (int x = 0; x < w; ++x) {
            const bool clear = !alpha && Masked(x, y);
            const int i = clear ? 0 : PixelIndex(bpp, x, y);
            const Argb c = clear ? Rgb(0, 0, 0) : TrueColour(x, y);
            switch (bpp) {
            case 1:
                row[x / 8] |= std::uint8_t(i << (7 - x % 8));
                break;
            case 4:
                row[x / 2] |= std::uint8_t(i << (x % 2 ? 0 : 4));
                break;
            case 8:
                row[x] = std::uint8_t(i);
                break;
            case 24:
                row[3 * x] = std::uint8_t(BlueOf(c));
                row[3 * x + 1] = std::uint8_t(GreenOf(c));
                row[3 * x + 2] = std::uint8_t(RedOf(c));
                break;
            default:
                row[4 * x] = std::uint8_t(BlueOf(c));
                row[4 * x + 1] = std::uint8_t(GreenOf(c));
                row[4 * x + 2] = std::uint8_t(RedOf(c));
                row[4 * x + 3] = std::uint8_t(alpha ? (x * 9) & 0xFF : 0);
            }
        }
        b.insert(b.end(), row.begin(), row.end());
    }
    for (int y = h - 1; y >= 0; --y) {
        Bytes row(std::size_t(andStride), 0);
        for (int x = 0; x < w; ++x)
            if (!alpha && Masked(x, y))
                row[x / 8] |= std::uint8_t(0x80 >> (x % 8));
        b.insert(b.end(), row.begin(), row.end());
    }
    return b;
}

struct IconEntry {
    int width = 32, height = 32, bpp = 4;
    Bytes data;
    std::uint16_t id = 1; // RT_ICON id in a group directory
};

// The fields an icon group entry and a .ico directory entry share; they differ only
// in what follows (resource id or file offset).
inline void PutIconEntryHead(Bytes& b, const IconEntry& e)
{
    b.push_back(std::uint8_t(e.width & 0xFF));
    b.push_back(std::uint8_t(e.height & 0xFF));
    b.push_back(std::uint8_t(e.bpp < 8 ? 1 << e.bpp : 0));
    b.push_back(0);
    Put16(b, 1);
    Put16(b, std::uint32_t(e.bpp));
    Put32(b, std::uint32_t(e.data.size()));
}

// GRPICONDIR with 14-byte entries naming RT_ICON ids.
inline Bytes GroupDirectory(const std::vector<IconEntry>& entries)
{
    Bytes b;
    Put16(b, 0);
    Put16(b, 1);
    Put16(b, std::uint32_t(entries.size()));
    for (const IconEntry& e : entries) {
        PutIconEntryHead(b, e);
        Put16(b, e.id);
    }
    return b;
}

// A .ico file: ICONDIR with 16-byte entries and the images after it.
inline Bytes IcoFile(const std::vector<IconEntry>& entries, std::uint16_t type = 1)
{
    Bytes b;
    Put16(b, 0);
    Put16(b, type);
    Put16(b, std::uint32_t(entries.size()));
    std::uint32_t offset = 6 + 16 * std::uint32_t(entries.size());
    for (const IconEntry& e : entries) {
        PutIconEntryHead(b, e);
        Put32(b, offset);
        offset += std::uint32_t(e.data.size());
    }
    for (const IconEntry& e : entries)
        b.insert(b.end(), e.data.begin(), e.data.end());
    return b;
}

// ---- Resources ----

inline constexpr std::uint16_t kIcon = 3, kGroupIcon = 14, kVersion = 16;

struct Resource {
    std::uint16_t type;
    std::variant<std::uint16_t, std::u16string> name;
    Bytes data;
    std::uint16_t language = 0x040C; // entries of one type and name make one resource in several languages
};

// Version resource and/or one icon group (ids 1..n), as the program's own file has them.
inline std::vector<Resource> IconResources(const std::vector<IconEntry>& images,
                                           std::variant<std::uint16_t, std::u16string> group = u"MAINICON")
{
    std::vector<Resource> r;
    for (const IconEntry& e : images)
        r.push_back({kIcon, e.id, e.data});
    r.push_back({kGroupIcon, group, GroupDirectory(images)});
    return r;
}

struct PeImage {
    Bytes bytes;
    std::uint32_t peOffset = 0; // "PE\0\0"
    std::uint32_t optionalOffset = 0; // optional header
    std::uint32_t sectionTable = 0;
    std::uint32_t rsrcOffset = 0; // file offset of the resource directory
    std::uint32_t rsrcRva = 0;
    std::map<std::uint16_t, std::uint32_t> typeEntry; // file offset of the root entry of a type
    std::vector<std::uint32_t> dataEntries; // file offsets, one per resource in order
};

// A PE32 or PE32+ image with one section, .rsrc, holding `resources` (none: no resource
// directory at all).
inline PeImage BuildPe(bool pe64, const std::vector<Resource>& resources)
{
    constexpr std::uint32_t kSectionRva = 0x1000, kFileAlign = 0x200;
    PeImage pe;

    // Resource directory: types (ids, ascending) -> names (named first, then ids) -> languages.
    using Name = std::variant<std::uint16_t, std::u16string>;
    auto nameLess = [](const Name& a, const Name& b) {
        if (a.index() != b.index())
            return a.index() > b.index(); // strings before ids
        return a < b;
    };
    std::map<std::uint16_t, std::vector<std::size_t>> byType;
    for (std::size_t i = 0; i < resources.size(); ++i)
        byType[resources[i].type].push_back(i);
    for (auto& [type, list] : byType)
        std::stable_sort(list.begin(), list.end(),
                         [&](std::size_t a, std::size_t b) { return nameLess(resources[a].name, resources[b].name); });

    Bytes rsrc;
    auto dirHeader = [&](std::size_t named, std::size_t ids) {
        Put32(rsrc, 0);
        Put32(rsrc, 0);
        Put32(rsrc, 0);
        Put16(rsrc, std::uint32_t(named));
        Put16(rsrc, std::uint32_t(ids));
    };
    struct Fix {
        std::size_t at;
        std::function<std::uint32_t()> value;
    };
    std::vector<Fix> fixes;
    std::vector<std::size_t> langEntryAt(resources.size()), dataEntryAt(resources.size()), dataAt(resources.size()),
        nameStringAt(resources.size());
    std::map<std::uint16_t, std::size_t> typeDirAt, rootEntryAt;

    // Resources of one type and name share a name entry and a language directory, their
    // languages in the order given.
    std::map<std::uint16_t, std::vector<std::vector<std::size_t>>> groups;
    for (const auto& [type, list] : byType)
        for (std::size_t i : list) {
            auto& g = groups[type];
            if (g.empty() || resources[g.back().front()].name != resources[i].name)
                g.push_back({});
            g.back().push_back(i);
        }
    std::map<std::pair<std::uint16_t, std::size_t>, std::size_t> groupNameAt, groupLangAt;

    if (!resources.empty()) {
        dirHeader(0, byType.size());
        for (const auto& [type, list] : byType) {
            rootEntryAt[type] = rsrc.size();
            Put32(rsrc, type);
            Put32(rsrc, 0);
        }
        for (const auto& [type, g] : groups) {
            typeDirAt[type] = rsrc.size();
            const std::size_t named = std::count_if(g.begin(), g.end(), [&](const std::vector<std::size_t>& one) {
                return resources[one.front()].name.index() == 1;
            });
            dirHeader(named, g.size() - named);
            for (std::size_t k = 0; k < g.size(); ++k) {
                groupNameAt[{type, k}] = rsrc.size();
                Put32(rsrc, 0);
                Put32(rsrc, 0);
            }
        }
        for (const auto& [type, g] : groups)
            for (std::size_t k = 0; k < g.size(); ++k) {
                groupLangAt[{type, k}] = rsrc.size();
                dirHeader(0, g[k].size());
                for (std::size_t i : g[k]) {
                    langEntryAt[i] = rsrc.size();
                    Put32(rsrc, resources[i].language);
                    Put32(rsrc, 0);
                }
            }
        for (std::size_t i = 0; i < resources.size(); ++i) {
            if (const auto* s = std::get_if<std::u16string>(&resources[i].name)) {
                nameStringAt[i] = rsrc.size();
                Put16(rsrc, std::uint32_t(s->size()));
                PutUtf16(rsrc, *s, false);
            }
        }
        AlignTo(rsrc, 4);
        for (std::size_t i = 0; i < resources.size(); ++i) {
            dataEntryAt[i] = rsrc.size();
            Put32(rsrc, 0);
            Put32(rsrc, std::uint32_t(resources[i].data.size()));
            Put32(rsrc, 0);
            Put32(rsrc, 0);
        }
        for (std::size_t i = 0; i < resources.size(); ++i) {
            AlignTo(rsrc, 8);
            dataAt[i] = rsrc.size();
            rsrc.insert(rsrc.end(), resources[i].data.begin(), resources[i].data.end());
        }
        for (const auto& [type, g] : groups) {
            Set32(rsrc, rootEntryAt[type] + 4, 0x80000000u | std::uint32_t(typeDirAt[type]));
            for (std::size_t k = 0; k < g.size(); ++k) {
                const std::size_t i = g[k].front();
                const std::uint32_t name = resources[i].name.index() == 1 ? 0x80000000u | std::uint32_t(nameStringAt[i])
                                                                          : std::get<std::uint16_t>(resources[i].name);
                Set32(rsrc, groupNameAt[{type, k}], name);
                Set32(rsrc, groupNameAt[{type, k}] + 4, 0x80000000u | std::uint32_t(groupLangAt[{type, k}]));
            }
        }
        for (std::size_t i = 0; i < resources.size(); ++i) {
            Set32(rsrc, langEntryAt[i] + 4, std::uint32_t(dataEntryAt[i]));
            Set32(rsrc, dataEntryAt[i], kSectionRva + std::uint32_t(dataAt[i]));
        }
    }
    const std::uint32_t rawSize
        = std::max<std::uint32_t>(kFileAlign, (std::uint32_t(rsrc.size()) + kFileAlign - 1) / kFileAlign * kFileAlign);

    Bytes& b = pe.bytes;
    b.resize(0x40, 0);
    b[0] = 'M';
    b[1] = 'Z';
    Set32(b, 0x3C, 0x40);
    pe.peOffset = 0x40;
    b.insert(b.end(), {'P', 'E', 0, 0});
    const std::uint16_t optionalSize = pe64 ? 240 : 224;
    Put16(b, pe64 ? 0x8664 : 0x014C);
    Put16(b, 1);
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, 0);
    Put16(b, optionalSize);
    Put16(b, pe64 ? 0x0022 : 0x0102);
    pe.optionalOffset = std::uint32_t(b.size());
    Put16(b, pe64 ? 0x20B : 0x10B);
    b.resize(pe.optionalOffset + optionalSize, 0);
    const std::size_t o = pe.optionalOffset;
    Set32(b, o + 32, 0x1000); // section alignment
    Set32(b, o + 36, kFileAlign); // file alignment
    Set16(b, o + 40, 4); // OS version
    Set16(b, o + 48, 4); // subsystem version
    Set32(b, o + 56, kSectionRva + (rawSize + 0xFFF) / 0x1000 * 0x1000); // image size
    Set32(b, o + 60, kFileAlign); // header size
    Set16(b, o + 68, 2); // Windows GUI
    const std::size_t countAt = o + (pe64 ? 108 : 92);
    Set32(b, countAt, 16);
    if (!resources.empty()) {
        Set32(b, countAt + 4 + 16, kSectionRva);
        Set32(b, countAt + 4 + 20, std::uint32_t(rsrc.size()));
    }
    if (pe64)
        Set64(b, o + 24, 0x140000000ull); // image base
    else
        Set32(b, o + 28, 0x400000);
    pe.sectionTable = std::uint32_t(b.size());
    b.insert(b.end(), {'.', 'r', 's', 'r', 'c', 0, 0, 0});
    Put32(b, std::uint32_t(rsrc.size()));
    Put32(b, kSectionRva);
    Put32(b, rawSize);
    Put32(b, kFileAlign);
    Put32(b, 0);
    Put32(b, 0);
    Put16(b, 0);
    Put16(b, 0);
    Put32(b, 0x40000040u);
    b.resize(kFileAlign, 0);
    rsrc.resize(rawSize, 0);
    b.insert(b.end(), rsrc.begin(), rsrc.end());

    pe.rsrcOffset = kFileAlign;
    pe.rsrcRva = kSectionRva;
    for (const auto& [type, at] : rootEntryAt)
        pe.typeEntry[type] = kFileAlign + std::uint32_t(at);
    for (std::size_t at : dataEntryAt)
        pe.dataEntries.push_back(kFileAlign + std::uint32_t(at));
    return pe;
}

// A .res image as resource compilers write it: an empty leading entry, then one entry
// per resource (header with type, name and language, data, padding).
inline Bytes BuildRes(const std::vector<Resource>& resources)
{
    Bytes b;
    auto entry = [&](std::uint16_t type, const std::variant<std::uint16_t, std::u16string>& name, std::uint16_t language,
                     const Bytes& data) {
        Bytes h;
        Put32(h, std::uint32_t(data.size()));
        Put32(h, 0);
        Put16(h, 0xFFFF);
        Put16(h, type);
        if (const auto* s = std::get_if<std::u16string>(&name)) {
            PutUtf16(h, *s);
        } else {
            Put16(h, 0xFFFF);
            Put16(h, std::get<std::uint16_t>(name));
        }
        AlignTo(h, 4);
        Put32(h, 0);
        Put16(h, 0x1030);
        Put16(h, language);
        Put32(h, 0);
        Put32(h, 0);
        Set32(h, 4, std::uint32_t(h.size()));
        b.insert(b.end(), h.begin(), h.end());
        b.insert(b.end(), data.begin(), data.end());
        AlignTo(b, 4);
    };
    entry(0, std::uint16_t(0), 0, {});
    for (const Resource& r : resources)
        entry(r.type, r.name, r.language, r.data);
    return b;
}

struct ElfImage {
    Bytes bytes;
    std::size_t sectionHeaders = 0; // file offset of the section header table
    std::size_t entrySize = 0;
    std::size_t dataOffset = 0; // file offset of the resource section's data
};

// An ELF file with a null section, .shstrtab and one section `name` holding `data`; its
// headers in the byte order of a little- or big-endian machine (s390x), `data` as given.
inline ElfImage BuildElf(bool is64, const Bytes& data, const std::string& name = ".vantorel_rsrc", bool bigEndian = false)
{
    auto setN = [bigEndian](Bytes& b, std::size_t at, std::uint64_t v, int n) {
        for (int i = 0; i < n; ++i)
            b.at(at + std::size_t(bigEndian ? n - 1 - i : i)) = std::uint8_t(v >> (8 * i));
    };
    auto set16 = [&](Bytes& b, std::size_t at, std::uint64_t v) { setN(b, at, v, 2); };
    auto set32 = [&](Bytes& b, std::size_t at, std::uint64_t v) { setN(b, at, v, 4); };
    auto set64 = [&](Bytes& b, std::size_t at, std::uint64_t v) { setN(b, at, v, 8); };
    ElfImage elf;
    Bytes& b = elf.bytes;
    const std::size_t headerSize = is64 ? 64 : 52;
    elf.entrySize = is64 ? 64 : 40;
    b.resize(headerSize, 0);
    b[0] = 0x7F;
    b[1] = 'E';
    b[2] = 'L';
    b[3] = 'F';
    b[4] = is64 ? 2 : 1;
    b[5] = bigEndian ? 2 : 1;
    b[6] = 1;
    set16(b, 16, 2); // executable
    set16(b, 18, is64 ? 62 : 3);
    set32(b, 20, 1);
    set16(b, is64 ? 52 : 40, std::uint32_t(headerSize));
    const std::string strings = std::string("\0.shstrtab\0", 11) + name + '\0';
    const std::size_t stringsAt = b.size();
    b.insert(b.end(), strings.begin(), strings.end());
    AlignTo(b, 4);
    elf.dataOffset = b.size();
    b.insert(b.end(), data.begin(), data.end());
    AlignTo(b, 8);
    elf.sectionHeaders = b.size();
    auto section = [&](std::uint32_t nameAt, std::uint32_t type, std::uint64_t offset, std::uint64_t size) {
        const std::size_t at = b.size();
        b.resize(at + elf.entrySize, 0);
        set32(b, at, nameAt);
        set32(b, at + 4, type);
        if (is64) {
            set64(b, at + 24, offset);
            set64(b, at + 32, size);
        } else {
            set32(b, at + 16, std::uint32_t(offset));
            set32(b, at + 20, std::uint32_t(size));
        }
    };
    section(0, 0, 0, 0);
    section(1, 3, stringsAt, strings.size());
    section(11, 1, elf.dataOffset, data.size());
    if (is64) {
        set64(b, 0x28, elf.sectionHeaders);
        set16(b, 0x3A, std::uint32_t(elf.entrySize));
        set16(b, 0x3C, 3);
        set16(b, 0x3E, 1);
    } else {
        set32(b, 0x20, std::uint32_t(elf.sectionHeaders));
        set16(b, 0x2E, std::uint32_t(elf.entrySize));
        set16(b, 0x30, 3);
        set16(b, 0x32, 1);
    }
    return elf;
}

} // namespace fixture
