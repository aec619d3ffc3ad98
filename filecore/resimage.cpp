// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Our own executable's resources: the .res image that the build puts in an ELF section.
// The ELF structures are in the byte order that the file's identification names, the
// machine's own: big-endian on s390x. The .res image inside is little-endian everywhere.
#include "resourcereaders.h"

#include <cstring>
#include <set>
#include <string>

namespace plat::res::detail {

namespace {

// Builds an index of the resources in an ELF file's .res section, holding where each one's data
// lies in the file and not the data itself. Load goes from the ELF header to the section table and
// the section names, then hands the matching section's range to ParseRes, which fills the entry
// list. The three lookups scan that list and do not touch the source again, so Load has to succeed
// first; OpenResImageResources sees to that. Names and ids share one string form, which lets one
// comparison serve both.
constexpr std::uint64_t kMaxStringTable = 1u << 20;
constexpr std::uint64_t kMaxResImage = 16u << 20;
// A full list ends the parse without an error: the entries gathered so far stay usable.
constexpr std::size_t kMaxResEntries = 65536;
constexpr char kSectionName[] = ".vantorel_rsrc";

constexpr std::uint8_t kElfMagic[4] = {0x7F, 'E', 'L', 'F'};
constexpr std::uint8_t kElfClass32 = 1, kElfClass64 = 2; // e_ident[EI_CLASS]
constexpr std::uint8_t kElfDataLsb = 1, kElfDataMsb = 2; // e_ident[EI_DATA]

// Elf32_Ehdr and Elf64_Ehdr: addresses and offsets are as wide as the class.
struct ElfHeader {
    // 16 identification bytes, 8 for type, machine and version, three words of 4 or 8 bytes, 4 of
    // flags and six 16-bit fields: 52 or 64 in all.
    static constexpr std::size_t kIdentSize = 16, kSize32 = 52, kSize64 = 64;
    std::uint8_t ident[kIdentSize] = {};
    std::uint16_t type = 0, machine = 0;
    std::uint32_t version = 0;
    std::uint64_t entry = 0, programHeaders = 0, sectionHeaders = 0;
    std::uint32_t flags = 0;
    std::uint16_t headerSize = 0, programHeaderSize = 0, programHeaderCount = 0;
    std::uint16_t sectionHeaderSize = 0, sectionHeaderCount = 0, sectionNameIndex = 0;

    // Each call takes the reader's next bytes, so the calls have to stay in the order of the
    // fields in the file.
    static ElfHeader Read(FieldReader& r, bool wide)
    {
        ElfHeader h;
        r.Bytes(h.ident);
        h.type = r.U16();
        h.machine = r.U16();
        h.version = r.U32();
        h.entry = r.Word(wide);
        h.programHeaders = r.Word(wide);
        h.sectionHeaders = r.Word(wide);
        h.flags = r.U32();
        h.headerSize = r.U16();
        h.programHeaderSize = r.U16();
        h.programHeaderCount = r.U16();
        h.sectionHeaderSize = r.U16();
        h.sectionHeaderCount = r.U16();
        h.sectionNameIndex = r.U16();
        return h;
    }
};

// Elf32_Shdr and Elf64_Shdr.
struct ElfSectionHeader {
    static constexpr std::size_t kSize32 = 40, kSize64 = 64;
    static constexpr std::uint32_t kNoBits = 8; // SHT_NOBITS: no bytes in the file
    std::uint32_t name = 0, type = 0;
    std::uint64_t flags = 0, address = 0, offset = 0, size = 0;
    std::uint32_t link = 0, info = 0;
    std::uint64_t alignment = 0, entrySize = 0;

    static ElfSectionHeader Read(FieldReader& r, bool wide)
    {
        ElfSectionHeader h;
        h.name = r.U32();
        h.type = r.U32();
        h.flags = r.Word(wide);
        h.address = r.Word(wide);
        h.offset = r.Word(wide);
        h.size = r.Word(wide);
        h.link = r.U32();
        h.info = r.U32();
        h.alignment = r.Word(wide);
        h.entrySize = r.Word(wide);
        return h;
    }
};

// The fixed start of a RESOURCEHEADER in a .res image; the type and name follow, each
// a 0xFFFF and an id or a NUL-terminated UTF-16 string.
struct ResHeaderSizes {
    // Also the place in the header where ParseRes starts to read the type.
    static constexpr std::size_t kSize = 8;
    std::uint32_t dataSize = 0, headerSize = 0;

    static ResHeaderSizes Read(FieldReader& r)
    {
        ResHeaderSizes h;
        h.dataSize = r.U32();
        h.headerSize = r.U32();
        return h;
    }
};

// The end of a RESOURCEHEADER, after the name and its padding to four bytes.
struct ResHeaderTail {
    static constexpr std::size_t kSize = 16;
    std::uint32_t dataVersion = 0;
    std::uint16_t memoryFlags = 0, languageId = 0;
    std::uint32_t version = 0, characteristics = 0;

    static ResHeaderTail Read(FieldReader& r)
    {
        ResHeaderTail t;
        t.dataVersion = r.U32();
        t.memoryFlags = r.U16();
        t.languageId = r.U16();
        t.version = r.U32();
        t.characteristics = r.U32();
        return t;
    }
};

class ResImageResources final : public ResourceIndex {
public:
    explicit ResImageResources(ByteSource& src) : m_src(src) { }

    bool Load()
    {
        std::uint8_t raw[ElfHeader::kSize64];
        // The identification is read alone first, because its class and byte order decide how long
        // the rest of the header is and how to decode it.
        if (!m_src.Read(0, raw, ElfHeader::kIdentSize) || std::memcmp(raw, kElfMagic, sizeof kElfMagic) != 0)
            return false;
        const std::uint8_t elfClass = raw[4], elfData = raw[5]; // EI_CLASS, EI_DATA
        if ((elfClass != kElfClass32 && elfClass != kElfClass64) || (elfData != kElfDataLsb && elfData != kElfDataMsb))
            return false;
        const bool wide = elfClass == kElfClass64;
        const ByteOrder order = elfData == kElfDataMsb ? ByteOrder::Big : ByteOrder::Little;
        const std::size_t headerSize = wide ? ElfHeader::kSize64 : ElfHeader::kSize32;
        // Starts again at offset 0, since ElfHeader::Read takes the identification as its first
        // field.
        if (!m_src.Read(0, raw, headerSize))
            return false;
        FieldReader hr(raw, headerSize, order);
        const ElfHeader header = ElfHeader::Read(hr, wide);
        const std::size_t entrySize = header.sectionHeaderSize;
        const std::uint16_t count = header.sectionHeaderCount;
        // The entry size is the file's own and serves as the stride; a larger one is accepted and
        // its extra bytes ignored, a smaller one would cut fields off. The name index must be
        // below the count because the section lambda does not check its argument.
        if (entrySize < (wide ? ElfSectionHeader::kSize64 : ElfSectionHeader::kSize32) || count == 0
            || header.sectionNameIndex >= count)
            return false;
        // The product is formed in 64 bits and then held to the cap: with 64-byte entries, 16384
        // sections just fit in 1 MiB.
        auto table = ReadBlock(m_src, header.sectionHeaders, std::uint64_t(entrySize) * count, kMaxSectionTable);
        if (!table)
            return false;

        auto section = [&](std::uint32_t i) {
            FieldReader r(table->data() + std::size_t(i) * entrySize, entrySize, order);
            return ElfSectionHeader::Read(r, wide);
        };
        const ElfSectionHeader strtab = section(header.sectionNameIndex);
        auto names = ReadBlock(m_src, strtab.offset, strtab.size, kMaxStringTable);
        if (!names)
            return false;
        // Comparing the NUL as well makes the match exact at its end: 15 bytes here, so a section
        // named ".vantorel_rsrc2" does not match.
        constexpr std::size_t nameLength = sizeof kSectionName; // with its NUL
        for (std::uint32_t i = 0; i < count; ++i) {
            const ElfSectionHeader s = section(i);
            // The first test keeps the subtraction in the second from wrapping, and the second
            // keeps memcmp inside the table.
            if (s.name > names->size() || names->size() - s.name < nameLength
                || std::memcmp(names->data() + s.name, kSectionName, nameLength) != 0)
                continue;
            // The first section with the right name decides: if its range is unusable, the search
            // fails and no later section is tried.
            if (s.type == ElfSectionHeader::kNoBits || s.offset > m_src.Size() || s.size > m_src.Size() - s.offset
                || s.size > kMaxResImage)
                return false;
            return ParseRes(s.offset, s.size);
        }
        return false;
    }

    // Counts distinct names in image order, not entries. With entries A, A in another language,
    // then B, n = 0 gives the first A and n = 1 gives B.
    std::optional<Blob> NthOfType(std::uint16_t type, std::uint32_t n) override
    {
        std::set<std::u16string> seen;
        for (const Entry& e : m_entries) {
            // The type is tested first, so a name used under another type does not enter the set
            // and hide this one.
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

    // Gathers the languages and blobs in step, so that the index ChooseLanguage gives for one fits
    // the other. For 0x0409 and 0x0407 and a user of 0x0C07 it gives 1, as 0x0407 shares the
    // primary language 0x07.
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
        // ChooseLanguage gives 0 for an empty list, which would index past the end of blobs.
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

    // No string name can equal this form, because ReadNameOrId takes a leading 0xFFFF as the mark
    // of an id.
    static std::u16string IdName(std::uint16_t id) { return std::u16string{char16_t(0xFFFF), char16_t(id)}; }

    // One name-or-id field of a resource header, from `at`; advances `at`.
    static bool ReadNameOrId(const std::vector<std::uint8_t>& h, std::size_t& at, std::u16string& out)
    {
        constexpr std::uint16_t kIdMarker = 0xFFFF;
        FieldReader r(h.data() + at, h.size() - at);
        const std::uint16_t first = r.U16();
        if (!r.Ok())
            return false;
        if (first == kIdMarker) {
            const std::uint16_t id = r.U16();
            if (!r.Ok())
                return false;
            out = IdName(id);
            at += r.Offset();
            return true;
        }
        out.clear();
        // Ok is tested after each read and before the unit is used, so a string without its NUL
        // runs out of header and fails. "AB" advances `at` by 6 bytes, an id by 4.
        for (char16_t c = first; r.Ok(); c = r.U16()) {
            if (c == 0) {
                at += r.Offset();
                return true;
            }
            out.push_back(c);
        }
        return false;
    }

    // False only when a read fails; a malformed entry just ends the walk, and those before it are
    // kept. Load has already checked that base + size lies within the source.
    bool ParseRes(std::uint64_t base, std::uint64_t size)
    {
        // The least a header can take with two ids: 8 bytes of sizes, 4 for the type, 4 for the
        // name and 16 for the tail.
        constexpr std::uint32_t kMinHeader = 32;
        constexpr std::uint32_t kMaxHeader = 4096;
        std::uint64_t pos = 0;
        // pos never exceeds size here, which the check at the loop's end ensures; otherwise the
        // subtraction would wrap.
        while (size - pos >= kMinHeader && m_entries.size() < kMaxResEntries) {
            const auto sizes = ReadAt<ResHeaderSizes>(m_src, base + pos);
            if (!sizes)
                return false;
            const std::uint32_t dataSize = sizes->dataSize, headerSize = sizes->headerSize;
            // The order matters: headerSize is known to fit before it is subtracted to test
            // dataSize.
            if (headerSize < kMinHeader || headerSize > kMaxHeader || headerSize > size - pos
                || dataSize > size - pos - headerSize)
                break;
            auto header = ReadBlock(m_src, base + pos, headerSize, kMaxHeader);
            if (!header)
                return false;
            std::size_t at = ResHeaderSizes::kSize;
            Entry e;
            std::u16string typeName;
            if (!ReadNameOrId(*header, at, typeName) || !ReadNameOrId(*header, at, e.name))
                break;
            // The padding counts from the header's start: a type "AB" and a numeric name end at 8
            // + 6 + 4 = 18, so the tail begins at 20.
            at = (at + 3) & ~std::size_t(3);
            if (at + ResHeaderTail::kSize > header->size())
                break;
            FieldReader tail(header->data() + at, ResHeaderTail::kSize);
            e.type = (typeName.size() == 2 && typeName[0] == 0xFFFF) ? typeName[1] : 0xFFFFFFFFu;
            e.language = ResHeaderTail::Read(tail).languageId;
            // The offset is from the start of the file, not of the section, so callers can read it
            // from the source directly.
            e.blob = Blob{base + pos + headerSize, dataSize};
            if (dataSize != 0) // the leading empty entry of a .res file
                m_entries.push_back(std::move(e));
            // Entries start on multiples of four within the image: a 32-byte header and 5 bytes of
            // data at 0 put the next one at 40.
            pos = (pos + headerSize + dataSize + 3) & ~std::uint64_t(3);
            // Happens when the last entry's data ends the section without padding, as with size 37
            // above; that entry is already in the list.
            if (pos > size)
                break;
        }
        return true;
    }

    ByteSource& m_src;
    // In image order, on which NthOfType and ById rely for the first language of a name.
    std::vector<Entry> m_entries;
};

} // namespace

std::unique_ptr<ResourceIndex> OpenResImageResources(ByteSource& src)
{
    auto elf = std::make_unique<ResImageResources>(src);
    if (!elf->Load())
        return nullptr;
    return elf;
}

} // namespace plat::res::detail
