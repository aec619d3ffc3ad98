// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "resourcefile.h"
#include "lebytes.h"

#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <set>
#include <string>

namespace plat::res {

FileSource::FileSource(const QString& path) : m_file(path)
{
    // A directory or a device is not a file that can hold resources.
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile())
        return;
    m_open = m_file.open(QIODevice::ReadOnly);
    if (m_open)
        m_size = std::uint64_t(std::max<qint64>(0, m_file.size()));
}

bool FileSource::Read(std::uint64_t offset, void* dst, std::size_t count)
{
    if (!m_open || offset > m_size || count > m_size - offset)
        return false;
    if (count == 0)
        return true;
    if (!m_file.seek(qint64(offset)))
        return false;
    return m_file.read(static_cast<char*>(dst), qint64(count)) == qint64(count);
}

bool MemorySource::Read(std::uint64_t offset, void* dst, std::size_t count)
{
    if (offset > m_size || count > m_size - offset)
        return false;
    if (count)
        std::memcpy(dst, m_data + offset, count);
    return true;
}

std::optional<std::vector<std::uint8_t>> ReadBlock(ByteSource& src, std::uint64_t offset, std::uint64_t size, std::uint64_t cap)
{
    if (size > cap || offset > src.Size() || size > src.Size() - offset)
        return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (!src.Read(offset, bytes.data(), bytes.size()))
        return std::nullopt;
    return bytes;
}

std::size_t ChooseLanguage(const std::vector<std::uint16_t>& present, std::uint16_t user)
{
    // The step of the loader's order at which a language is taken; the lowest id wins a tie.
    auto step = [user](std::uint16_t id) {
        if (id == user)
            return 0;
        if ((id & 0x3FF) == (user & 0x3FF))
            return 1;
        switch (id) {
        case 0x0000:
            return 2;
        case 0x0400:
            return 3;
        case 0x0800:
            return 4;
        case 0x0409:
            return 5;
        default:
            return 6;
        }
    };
    std::size_t best = 0;
    for (std::size_t i = 1; i < present.size(); ++i)
        if (std::make_pair(step(present[i]), present[i]) < std::make_pair(step(present[best]), present[best]))
            best = i;
    return best;
}

namespace {

constexpr std::uint32_t kHighBit = 0x80000000u;
constexpr std::uint32_t kMaxSections = 1024;
constexpr std::uint64_t kMaxSectionTable = 1u << 20;
constexpr std::uint64_t kMaxStringTable = 1u << 20;
constexpr std::uint64_t kMaxResImage = 16u << 20;
constexpr std::size_t kMaxResEntries = 65536;
constexpr char kSectionName[] = ".vantorel_rsrc";

// ---- PE: resource directory of a 32- or 64-bit image ----

class PeResources final : public ResourceIndex {
public:
    explicit PeResources(ByteSource& src) : m_src(src) { }

    bool Load()
    {
        std::uint8_t dos[64];
        if (!m_src.Read(0, dos, sizeof dos) || dos[0] != 'M' || dos[1] != 'Z')
            return false;
        const std::uint64_t peOffset = U32(dos + 0x3C);
        std::uint8_t fileHeader[24];
        if (!m_src.Read(peOffset, fileHeader, sizeof fileHeader) || std::memcmp(fileHeader, "PE\0\0", 4) != 0)
            return false;
        const std::uint32_t sectionCount = std::min<std::uint32_t>(U16(fileHeader + 6), kMaxSections);
        const std::uint16_t optionalSize = U16(fileHeader + 20);

        std::vector<std::uint8_t> optional(optionalSize);
        if (!m_src.Read(peOffset + 24, optional.data(), optional.size()) || optionalSize < 2)
            return false;
        std::size_t countAt = 0;
        switch (U16(optional.data())) {
        case 0x10B:
            countAt = 92;
            break; // PE32
        case 0x20B:
            countAt = 108;
            break; // PE32+
        default:
            return false;
        }
        const std::size_t dirsAt = countAt + 4;
        const std::size_t resourceDirAt = dirsAt + 2 * 8;
        if (optional.size() < resourceDirAt + 8 || U32(optional.data() + countAt) <= 2)
            return false;
        m_rsrcRva = U32(optional.data() + resourceDirAt);
        if (m_rsrcRva == 0)
            return false;

        const std::uint64_t tableAt = peOffset + 24 + optionalSize;
        auto table = ReadBlock(m_src, tableAt, std::uint64_t(sectionCount) * 40, kMaxSectionTable);
        if (!table)
            return false;
        for (std::uint32_t i = 0; i < sectionCount; ++i) {
            const std::uint8_t* s = table->data() + i * 40;
            m_sections.push_back({U32(s + 12), U32(s + 16), U32(s + 20)});
        }
        return true;
    }

    std::optional<Blob> NthOfType(std::uint16_t type, std::uint32_t n) override
    {
        const auto names = TypeDirectory(type);
        if (!names)
            return std::nullopt;
        const auto entry = EntryAt(*names, n);
        if (!entry || !(entry->second & kHighBit))
            return std::nullopt;
        return FirstLanguage(entry->second & ~kHighBit);
    }

    std::optional<Blob> ById(std::uint16_t type, std::uint16_t id) override
    {
        const auto languages = LanguagesOfId(type, id);
        return languages ? FirstLanguage(*languages) : std::nullopt;
    }

    std::optional<Blob> ByIdForLanguage(std::uint16_t type, std::uint16_t id, std::uint16_t user) override
    {
        const auto languages = LanguagesOfId(type, id);
        if (!languages)
            return std::nullopt;
        const auto langs = DirectoryAt(*languages);
        if (!langs)
            return std::nullopt;
        // The languages with numeric ids and data (not a subdirectory).
        std::vector<std::uint16_t> ids;
        std::vector<std::uint32_t> targets;
        const bool read = ForEachIdEntry(*langs, [&](std::uint32_t name, std::uint32_t target) {
            if (name <= 0xFFFF && !(target & kHighBit)) {
                ids.push_back(std::uint16_t(name));
                targets.push_back(target);
            }
            return true;
        });
        if (!read)
            return std::nullopt;
        if (ids.empty())
            return FirstLanguage(*languages);
        return DataAt(targets[ChooseLanguage(ids, user)]);
    }

private:
    // The offset of the language directory of resource (type, id), when there is one.
    std::optional<std::uint32_t> LanguagesOfId(std::uint16_t type, std::uint16_t id)
    {
        const auto names = TypeDirectory(type);
        if (!names)
            return std::nullopt;
        const auto entry = FindId(*names, id);
        if (!entry || !(*entry & kHighBit))
            return std::nullopt;
        return *entry & ~kHighBit;
    }

    struct Section {
        std::uint32_t va, rawSize, rawPointer;
    };
    struct Directory {
        std::uint32_t offset; // from the start of the resource directory
        std::uint32_t named, total;
    };

    // File offset of `size` bytes at `rva`, when they all lie in one section's raw data.
    std::optional<std::uint64_t> RvaToOffset(std::uint64_t rva, std::uint64_t size) const
    {
        for (const Section& s : m_sections) {
            if (rva >= s.va && rva - s.va <= s.rawSize && size <= s.rawSize - (rva - s.va))
                return std::uint64_t(s.rawPointer) + (rva - s.va);
        }
        return std::nullopt;
    }

    bool ReadDir(std::uint64_t offset, void* dst, std::size_t size)
    {
        const auto at = RvaToOffset(std::uint64_t(m_rsrcRva) + offset, size);
        return at && m_src.Read(*at, dst, size);
    }

    std::optional<Directory> DirectoryAt(std::uint32_t offset)
    {
        std::uint8_t header[16];
        if (!ReadDir(offset, header, sizeof header))
            return std::nullopt;
        const std::uint32_t named = U16(header + 12);
        return Directory{offset, named, named + U16(header + 14)};
    }

    // Entry i of a directory: (name or id, data or subdirectory offset).
    std::optional<std::pair<std::uint32_t, std::uint32_t>> EntryAt(const Directory& dir, std::uint32_t i)
    {
        if (i >= dir.total)
            return std::nullopt;
        std::uint8_t e[8];
        if (!ReadDir(std::uint64_t(dir.offset) + 16 + std::uint64_t(i) * 8, e, sizeof e))
            return std::nullopt;
        return std::make_pair(U32(e), U32(e + 4));
    }

    // Calls f(id, target) for each id entry in order while it returns true; read in
    // chunks, never the whole table at once. False when an entry cannot be read.
    template <typename F> bool ForEachIdEntry(const Directory& dir, F f)
    {
        constexpr std::uint32_t kChunk = 256;
        std::uint8_t buf[kChunk * 8];
        for (std::uint32_t i = dir.named; i < dir.total; i += kChunk) {
            const std::uint32_t n = std::min(kChunk, dir.total - i);
            if (!ReadDir(std::uint64_t(dir.offset) + 16 + std::uint64_t(i) * 8, buf, n * 8))
                return false;
            for (std::uint32_t k = 0; k < n; ++k)
                if (!f(U32(buf + k * 8), U32(buf + k * 8 + 4)))
                    return true;
        }
        return true;
    }

    // The target of the first id entry equal to `id`.
    std::optional<std::uint32_t> FindId(const Directory& dir, std::uint16_t id)
    {
        std::optional<std::uint32_t> found;
        ForEachIdEntry(dir, [&](std::uint32_t name, std::uint32_t target) {
            if (name == id)
                found = target;
            return !found;
        });
        return found;
    }

    std::optional<Directory> TypeDirectory(std::uint16_t type)
    {
        const auto root = DirectoryAt(0);
        if (!root)
            return std::nullopt;
        const auto entry = FindId(*root, type);
        if (!entry || !(*entry & kHighBit))
            return std::nullopt;
        return DirectoryAt(*entry & ~kHighBit);
    }

    // The language level holds data entries only; a subdirectory there (a loop) is refused.
    std::optional<Blob> FirstLanguage(std::uint32_t offset)
    {
        const auto langs = DirectoryAt(offset);
        if (!langs)
            return std::nullopt;
        const auto entry = EntryAt(*langs, 0);
        if (!entry || (entry->second & kHighBit))
            return std::nullopt;
        return DataAt(entry->second);
    }

    // The resource that a data entry describes, when it lies in the file.
    std::optional<Blob> DataAt(std::uint32_t dataEntry)
    {
        std::uint8_t data[16];
        if (!ReadDir(dataEntry, data, sizeof data))
            return std::nullopt;
        const std::uint32_t size = U32(data + 4);
        const auto at = RvaToOffset(U32(data), size);
        if (!at || *at > m_src.Size() || size > m_src.Size() - *at)
            return std::nullopt;
        return Blob{*at, size};
    }

    ByteSource& m_src;
    std::uint32_t m_rsrcRva = 0;
    std::vector<Section> m_sections;
};

// ---- ELF: a .res image in a section of our own ----

class ResImageResources final : public ResourceIndex {
public:
    explicit ResImageResources(ByteSource& src) : m_src(src) { }

    bool Load()
    {
        std::uint8_t ident[64];
        if (!m_src.Read(0, ident, 16)
            || std::memcmp(ident,
                           "\x7f"
                           "ELF",
                           4)
                != 0
            || ident[5] != 1)
            return false;
        const bool is64 = ident[4] == 2;
        if (!is64 && ident[4] != 1)
            return false;
        const std::size_t headerSize = is64 ? 64 : 52;
        if (!m_src.Read(0, ident, headerSize))
            return false;
        const std::uint64_t shoff = is64 ? U64(ident + 0x28) : U32(ident + 0x20);
        const std::uint16_t entSize = U16(ident + (is64 ? 0x3A : 0x2E));
        const std::uint16_t count = U16(ident + (is64 ? 0x3C : 0x30));
        const std::uint16_t strIndex = U16(ident + (is64 ? 0x3E : 0x32));
        const std::size_t minEnt = is64 ? 64 : 40;
        if (entSize < minEnt || count == 0 || strIndex >= count)
            return false;
        auto table = ReadBlock(m_src, shoff, std::uint64_t(entSize) * count, kMaxSectionTable);
        if (!table)
            return false;

        struct Sh {
            std::uint32_t name, type;
            std::uint64_t offset, size;
        };
        auto section = [&](std::uint32_t i) {
            const std::uint8_t* s = table->data() + std::size_t(i) * entSize;
            if (is64)
                return Sh{U32(s), U32(s + 4), U64(s + 24), U64(s + 32)};
            return Sh{U32(s), U32(s + 4), U32(s + 16), U32(s + 20)};
        };
        const Sh strtab = section(strIndex);
        auto names = ReadBlock(m_src, strtab.offset, strtab.size, kMaxStringTable);
        if (!names)
            return false;
        constexpr std::size_t nameLength = sizeof kSectionName; // with its NUL
        for (std::uint32_t i = 0; i < count; ++i) {
            const Sh s = section(i);
            if (s.name > names->size() || names->size() - s.name < nameLength
                || std::memcmp(names->data() + s.name, kSectionName, nameLength) != 0)
                continue;
            constexpr std::uint32_t kNoBits = 8;
            if (s.type == kNoBits || s.offset > m_src.Size() || s.size > m_src.Size() - s.offset || s.size > kMaxResImage)
                return false;
            return ParseRes(s.offset, s.size);
        }
        return false;
    }

    std::optional<Blob> NthOfType(std::uint16_t type, std::uint32_t n) override
    {
        std::set<std::u16string> seen;
        for (const Entry& e : m_entries) {
            if (e.type != type || !seen.insert(e.name).second)
                continue;
            if (n-- == 0)
                return e.blob;
        }
        return std::nullopt;
    }

    std::optional<Blob> ById(std::uint16_t type, std::uint16_t id) override
    {
        const std::u16string name = IdName(id);
        for (const Entry& e : m_entries)
            if (e.type == type && e.name == name)
                return e.blob;
        return std::nullopt;
    }

    std::optional<Blob> ByIdForLanguage(std::uint16_t type, std::uint16_t id, std::uint16_t user) override
    {
        const std::u16string name = IdName(id);
        std::vector<std::uint16_t> languages;
        std::vector<Blob> blobs;
        for (const Entry& e : m_entries)
            if (e.type == type && e.name == name) {
                languages.push_back(e.language);
                blobs.push_back(e.blob);
            }
        if (languages.empty())
            return std::nullopt;
        return blobs[ChooseLanguage(languages, user)];
    }

private:
    struct Entry {
        std::uint32_t type; // a named type never matches a 16-bit id
        std::u16string name; // ids as U+FFFF followed by the id
        std::uint16_t language = 0;
        Blob blob;
    };

    static std::u16string IdName(std::uint16_t id) { return std::u16string{char16_t(0xFFFF), char16_t(id)}; }

    // One name-or-id field of a resource header, from `at`; advances `at`.
    static bool ReadNameOrId(const std::vector<std::uint8_t>& h, std::size_t& at, std::u16string& out)
    {
        if (at + 2 > h.size())
            return false;
        if (U16(h.data() + at) == 0xFFFF) {
            if (at + 4 > h.size())
                return false;
            out = IdName(U16(h.data() + at + 2));
            at += 4;
            return true;
        }
        out.clear();
        for (; at + 2 <= h.size(); at += 2) {
            const char16_t c = U16(h.data() + at);
            if (c == 0) {
                at += 2;
                return true;
            }
            out.push_back(c);
        }
        return false;
    }

    bool ParseRes(std::uint64_t base, std::uint64_t size)
    {
        constexpr std::uint32_t kMinHeader = 32;
        constexpr std::uint32_t kMaxHeader = 4096;
        std::uint64_t pos = 0;
        while (size - pos >= kMinHeader && m_entries.size() < kMaxResEntries) {
            std::uint8_t sizes[8];
            if (!m_src.Read(base + pos, sizes, sizeof sizes))
                return false;
            const std::uint32_t dataSize = U32(sizes), headerSize = U32(sizes + 4);
            if (headerSize < kMinHeader || headerSize > kMaxHeader || headerSize > size - pos
                || dataSize > size - pos - headerSize)
                break;
            auto header = ReadBlock(m_src, base + pos, headerSize, kMaxHeader);
            if (!header)
                return false;
            std::size_t at = 8;
            Entry e;
            std::u16string typeName;
            if (!ReadNameOrId(*header, at, typeName) || !ReadNameOrId(*header, at, e.name))
                break;
            at = (at + 3) & ~std::size_t(3);
            if (at + 16 > header->size())
                break;
            e.type = (typeName.size() == 2 && typeName[0] == 0xFFFF) ? typeName[1] : 0xFFFFFFFFu;
            e.language = U16(header->data() + at + 6); // after DataVersion and MemoryFlags
            e.blob = Blob{base + pos + headerSize, dataSize};
            if (dataSize != 0) // the leading empty entry of a .res file
                m_entries.push_back(std::move(e));
            pos = (pos + headerSize + dataSize + 3) & ~std::uint64_t(3);
            if (pos > size)
                break;
        }
        return true;
    }

    ByteSource& m_src;
    std::vector<Entry> m_entries;
};

} // namespace

std::unique_ptr<ResourceIndex> ResourceIndex::Open(ByteSource& src)
{
    std::uint8_t magic[4];
    if (!src.Read(0, magic, sizeof magic))
        return nullptr;
    if (magic[0] == 'M' && magic[1] == 'Z') {
        auto pe = std::make_unique<PeResources>(src);
        if (pe->Load())
            return pe;
    } else if (std::memcmp(magic,
                           "\x7f"
                           "ELF",
                           4)
               == 0) {
        auto elf = std::make_unique<ResImageResources>(src);
        if (elf->Load())
            return elf;
    }
    return nullptr;
}

} // namespace plat::res
