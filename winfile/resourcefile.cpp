// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "resourcefile.h"

#include "fieldreader.h"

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
    // QFileInfo::isFile also holds for a symbolic link that leads to a regular file, so such links
    // are accepted. The early return leaves the file unopened.
    if (path.isEmpty() || !info.isFile())
        return;
    m_open = m_file.open(QIODevice::ReadOnly);
    // The size is taken once and bounds every later Read, so bytes appended afterwards are not
    // reachable. The clamp keeps a negative size from becoming a huge unsigned bound.
    if (m_open)
        m_size = std::uint64_t(std::max<qint64>(0, m_file.size()));
}

bool FileSource::Read(std::uint64_t offset, void* dst, std::size_t count)
{
    // Written as a subtraction because offset + count could wrap. The offset test must come first,
    // or m_size - offset would itself wrap. With a size of 100 and an offset of 96, a count of 4
    // passes and 5 fails.
    if (!m_open || offset > m_size || count > m_size - offset)
        return false;
    // A read of nothing succeeds at any offset up to and including the end, and dst is not
    // touched, so it may be the null data() of an empty vector.
    if (count == 0)
        return true;
    if (!m_file.seek(qint64(offset)))
        return false;
    // A short read, as when the file has shrunk since it was opened, counts as failure. dst may
    // then be partly overwritten.
    return m_file.read(static_cast<char*>(dst), qint64(count)) == qint64(count);
}

bool MemorySource::Read(std::uint64_t offset, void* dst, std::size_t count)
{
    if (offset > m_size || count > m_size - offset)
        return false;
    // memcpy requires valid pointers even for zero bytes, so an empty request must not reach it.
    if (count)
        std::memcpy(dst, m_data + offset, count);
    return true;
}

std::optional<std::vector<std::uint8_t>> ReadBlock(ByteSource& src, std::uint64_t offset, std::uint64_t size, std::uint64_t cap)
{
    // The limits are tested before the vector is allocated, so a size claimed by a damaged header
    // cannot demand more memory than the cap or the source allows. A size of 0 within range gives
    // an empty vector, which is not the same as no value.
    if (size > cap || offset > src.Size() || size > src.Size() - offset)
        return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (!src.Read(offset, bytes.data(), bytes.size()))
        return std::nullopt;
    return bytes;
}

// Returns an index into `present`, not a language id. An empty list also gives 0, so callers must
// rule that out before they use the result as an index.
std::size_t ChooseLanguage(const std::vector<std::uint16_t>& present, std::uint16_t user)
{
    // The step of the loader's order at which a language is taken; the lowest id wins a tie.
    auto step = [user](std::uint16_t id) {
        if (id == user)
            return 0;
        // The low ten bits of a language id are its primary language and the rest the regional
        // variant. For a user of 0x0407, 0x0807 is taken here because both have 0x007 in those
        // bits.
        if ((id & 0x3FF) == (user & 0x3FF))
            return 1;
        // Reached only when neither the exact id nor the primary language matched. For a user of
        // 0x0407, 0x0409 gets step 5 and 0x0411 step 6, so 0x0409 is preferred.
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
    // Pairs compare by step and then by id, and the strict comparison keeps the first of equal
    // ids. For user 0x0407 and {0x0C07, 0x0409, 0x0807} the steps are 1, 5 and 1, and 0x0807 is
    // below 0x0C07, so the result is index 2.
    for (std::size_t i = 1; i < present.size(); ++i)
        if (std::make_pair(step(present[i]), present[i]) < std::make_pair(step(present[best]), present[best]))
            best = i;
    return best;
}

namespace {

using detail::ByteOrder;
using detail::FieldReader;

// PE section counts are clamped to this rather than refused. 1024 headers of 40 bytes make 40960
// bytes, well under kMaxSectionTable, so in practice that cap matters for ELF tables, whose entry
// size comes from the file.
constexpr std::uint32_t kMaxSections = 1024;
constexpr std::uint64_t kMaxSectionTable = 1u << 20;
constexpr std::uint64_t kMaxStringTable = 1u << 20;
constexpr std::uint64_t kMaxResImage = 16u << 20;
// Reaching this number ends the parse of a .res image but keeps the entries collected so far.
constexpr std::size_t kMaxResEntries = 65536;
constexpr char kSectionName[] = ".vantorel_rsrc";

// ---- PE: the published structures, each read field by field ----

// IMAGE_DOS_HEADER.
struct DosHeader {
    // Must equal the bytes that Read consumes, because ReadAt sizes its buffer by it: 30 words
    // take 60 bytes, which puts newHeader at offset 60, and its 4 bytes make 64.
    static constexpr std::size_t kSize = 64;
    std::uint16_t magic = 0; // "MZ"
    std::uint16_t lastPageBytes = 0, pages = 0, relocations = 0, headerParagraphs = 0, minExtra = 0, maxExtra = 0;
    std::uint16_t ss = 0, sp = 0, checksum = 0, ip = 0, cs = 0, relocationTable = 0, overlay = 0;
    std::uint16_t reserved[4] = {};
    std::uint16_t oemId = 0, oemInfo = 0;
    std::uint16_t reserved2[10] = {};
    std::uint32_t newHeader = 0; // e_lfanew: where "PE\0\0" stands

    static DosHeader Read(FieldReader& r)
    {
        // The order of the reads is the layout on disk. Fields that nothing uses still have to be
        // read, since each read moves the reader on to the next field.
        DosHeader h;
        h.magic = r.U16();
        h.lastPageBytes = r.U16();
        h.pages = r.U16();
        h.relocations = r.U16();
        h.headerParagraphs = r.U16();
        h.minExtra = r.U16();
        h.maxExtra = r.U16();
        h.ss = r.U16();
        h.sp = r.U16();
        h.checksum = r.U16();
        h.ip = r.U16();
        h.cs = r.U16();
        h.relocationTable = r.U16();
        h.overlay = r.U16();
        r.Words(h.reserved);
        h.oemId = r.U16();
        h.oemInfo = r.U16();
        r.Words(h.reserved2);
        h.newHeader = r.U32();
        return h;
    }
};
constexpr std::uint16_t kDosMagic = 0x5A4D; // "MZ" read little-endian

// The "PE\0\0" signature and IMAGE_FILE_HEADER (COFF).
struct FileHeader {
    static constexpr std::size_t kSize = 4 + 20;
    std::uint8_t signature[4] = {};
    std::uint16_t machine = 0, sectionCount = 0;
    std::uint32_t timeDateStamp = 0, symbolTable = 0, symbolCount = 0;
    std::uint16_t optionalHeaderSize = 0, characteristics = 0;

    static FileHeader Read(FieldReader& r)
    {
        FileHeader h;
        r.Bytes(h.signature);
        h.machine = r.U16();
        h.sectionCount = r.U16();
        h.timeDateStamp = r.U32();
        h.symbolTable = r.U32();
        h.symbolCount = r.U32();
        h.optionalHeaderSize = r.U16();
        h.characteristics = r.U16();
        return h;
    }
};

// IMAGE_DATA_DIRECTORY.
struct DataDirectory {
    std::uint32_t virtualAddress = 0, size = 0;
};
constexpr std::size_t kResourceDirectoryIndex = 2; // IMAGE_DIRECTORY_ENTRY_RESOURCE

// IMAGE_OPTIONAL_HEADER32 and IMAGE_OPTIONAL_HEADER64: PE32+ has no BaseOfData and
// widens the image base and the four stack and heap sizes to 64 bits.
struct OptionalHeader {
    static constexpr std::uint16_t kPe32 = 0x10B, kPe32Plus = 0x20B;
    std::uint16_t magic = 0;
    std::uint8_t majorLinker = 0, minorLinker = 0;
    std::uint32_t codeSize = 0, initialisedDataSize = 0, uninitialisedDataSize = 0, entryPoint = 0, codeBase = 0;
    std::uint32_t dataBase = 0; // PE32 only
    std::uint64_t imageBase = 0;
    std::uint32_t sectionAlignment = 0, fileAlignment = 0;
    std::uint16_t majorOs = 0, minorOs = 0, majorImage = 0, minorImage = 0, majorSubsystem = 0, minorSubsystem = 0;
    std::uint32_t win32Version = 0, imageSize = 0, headersSize = 0, checksum = 0;
    std::uint16_t subsystem = 0, dllCharacteristics = 0;
    std::uint64_t stackReserve = 0, stackCommit = 0, heapReserve = 0, heapCommit = 0;
    // This is the count the file claims. It can be larger than directories.size(), so index by the
    // latter.
    std::uint32_t loaderFlags = 0, directoryCount = 0; // NumberOfRvaAndSizes
    // The directories that the count names and the header's size holds.
    std::vector<DataDirectory> directories;

    // Empty when the magic is neither PE32 nor PE32+ or the fixed fields do not fit.
    static std::optional<OptionalHeader> Read(FieldReader& r)
    {
        OptionalHeader h;
        h.magic = r.U16();
        if (h.magic != kPe32 && h.magic != kPe32Plus)
            return std::nullopt;
        const bool wide = h.magic == kPe32Plus;
        h.majorLinker = r.U8();
        h.minorLinker = r.U8();
        h.codeSize = r.U32();
        h.initialisedDataSize = r.U32();
        h.uninitialisedDataSize = r.U32();
        h.entryPoint = r.U32();
        h.codeBase = r.U32();
        // PE32 spends 4 bytes here and 4 on the image base, PE32+ 8 on the image base alone. Both
        // therefore reach sectionAlignment at offset 32, and the layouts part again only at the
        // stack and heap sizes.
        if (!wide)
            h.dataBase = r.U32();
        h.imageBase = r.Word(wide);
        h.sectionAlignment = r.U32();
        h.fileAlignment = r.U32();
        h.majorOs = r.U16();
        h.minorOs = r.U16();
        h.majorImage = r.U16();
        h.minorImage = r.U16();
        h.majorSubsystem = r.U16();
        h.minorSubsystem = r.U16();
        h.win32Version = r.U32();
        h.imageSize = r.U32();
        h.headersSize = r.U32();
        h.checksum = r.U32();
        h.subsystem = r.U16();
        h.dllCharacteristics = r.U16();
        h.stackReserve = r.Word(wide);
        h.stackCommit = r.Word(wide);
        h.heapReserve = r.Word(wide);
        h.heapCommit = r.Word(wide);
        h.loaderFlags = r.U32();
        h.directoryCount = r.U32();
        // One test after the whole run covers all the reads above. The fixed part takes 96 bytes
        // in PE32 and 112 in PE32+.
        if (!r.Ok())
            return std::nullopt;
        // The count is only a claim, so the bytes left bound the loop as well: a count of 16 in a
        // header with room for three directories yields three. Each takes 8 bytes, so the two
        // reads inside cannot run out.
        for (std::uint32_t i = 0; i < h.directoryCount && r.Remaining() >= 8; ++i) {
            DataDirectory d;
            d.virtualAddress = r.U32();
            d.size = r.U32();
            h.directories.push_back(d);
        }
        return h;
    }
};

// IMAGE_SECTION_HEADER.
struct SectionHeader {
    static constexpr std::size_t kSize = 40;
    std::uint8_t name[8] = {};
    std::uint32_t virtualSize = 0, virtualAddress = 0, rawDataSize = 0, rawDataPointer = 0;
    std::uint32_t relocationsPointer = 0, lineNumbersPointer = 0;
    std::uint16_t relocationCount = 0, lineNumberCount = 0;
    std::uint32_t characteristics = 0;

    static SectionHeader Read(FieldReader& r)
    {
        SectionHeader h;
        r.Bytes(h.name);
        h.virtualSize = r.U32();
        h.virtualAddress = r.U32();
        h.rawDataSize = r.U32();
        h.rawDataPointer = r.U32();
        h.relocationsPointer = r.U32();
        h.lineNumbersPointer = r.U32();
        h.relocationCount = r.U16();
        h.lineNumberCount = r.U16();
        h.characteristics = r.U32();
        return h;
    }
};

// IMAGE_RESOURCE_DIRECTORY: its entries follow it, the named ones first.
struct ResourceDirectory {
    static constexpr std::size_t kSize = 16;
    std::uint32_t characteristics = 0, timeDateStamp = 0;
    std::uint16_t majorVersion = 0, minorVersion = 0, namedEntryCount = 0, idEntryCount = 0;

    static ResourceDirectory Read(FieldReader& r)
    {
        ResourceDirectory d;
        d.characteristics = r.U32();
        d.timeDateStamp = r.U32();
        d.majorVersion = r.U16();
        d.minorVersion = r.U16();
        d.namedEntryCount = r.U16();
        d.idEntryCount = r.U16();
        return d;
    }
};

// IMAGE_RESOURCE_DIRECTORY_ENTRY.
struct ResourceDirectoryEntry {
    static constexpr std::size_t kSize = 8;
    static constexpr std::uint32_t kHighBit = 0x80000000u;
    std::uint32_t name = 0; // an id, or with the high bit the offset of a name string
    std::uint32_t offsetToData = 0; // with the high bit, a subdirectory

    // An offsetToData of 0x80000030 is a subdirectory at 0x30, while a plain 0x30 is a data entry
    // there.
    bool IsSubdirectory() const { return (offsetToData & kHighBit) != 0; }
    // The offset of the data entry or subdirectory, from the start of the resource directory.
    std::uint32_t Target() const { return offsetToData & ~kHighBit; }

    static ResourceDirectoryEntry Read(FieldReader& r)
    {
        ResourceDirectoryEntry e;
        e.name = r.U32();
        e.offsetToData = r.U32();
        return e;
    }
};

// IMAGE_RESOURCE_DATA_ENTRY.
struct ResourceDataEntry {
    static constexpr std::size_t kSize = 16;
    // dataRva counts from the image base, unlike the offsets in the directory entries, which count
    // from the start of the resource directory. The two must not go through the same conversion.
    std::uint32_t dataRva = 0, size = 0, codePage = 0, reserved = 0;

    static ResourceDataEntry Read(FieldReader& r)
    {
        ResourceDataEntry e;
        e.dataRva = r.U32();
        e.size = r.U32();
        e.codePage = r.U32();
        e.reserved = r.U32();
        return e;
    }
};

// Reads a structure of kSize bytes at `offset` of the source.
template <typename T> std::optional<T> ReadAt(ByteSource& src, std::uint64_t offset)
{
    // The buffer is exactly as long as T::Read consumes, so the reader cannot run out and needs no
    // Ok test, provided each kSize stays in step with its Read.
    std::uint8_t raw[T::kSize];
    if (!src.Read(offset, raw, sizeof raw))
        return std::nullopt;
    FieldReader r(raw, sizeof raw);
    return T::Read(r);
}

// ---- PE: resource directory of a 32- or 64-bit image ----

class PeResources final : public ResourceIndex {
public:
    explicit PeResources(ByteSource& src) : m_src(src) { }

    // Follows the DOS header, the PE signature, the optional header and the section table, and
    // keeps the two things a lookup needs: where the resource directory is in memory terms, and
    // the sections that map such addresses to file offsets. The directory itself is not read here,
    // so damage in it shows up only as lookups without a result.
    bool Load()
    {
        const auto dos = ReadAt<DosHeader>(m_src, 0);
        if (!dos || dos->magic != kDosMagic)
            return false;
        const auto file = ReadAt<FileHeader>(m_src, dos->newHeader);
        if (!file || std::memcmp(file->signature, "PE\0\0", 4) != 0)
            return false;
        // Sections beyond the limit are ignored, and data that lies in them is not found.
        const std::uint32_t sectionCount = std::min<std::uint32_t>(file->sectionCount, kMaxSections);

        // Widened before the addition, so that a newHeader close to 4 GiB cannot wrap to the start
        // of the file.
        const std::uint64_t optionalAt = std::uint64_t(dos->newHeader) + FileHeader::kSize;
        std::vector<std::uint8_t> raw(file->optionalHeaderSize);
        if (!m_src.Read(optionalAt, raw.data(), raw.size()))
            return false;
        FieldReader r(raw.data(), raw.size());
        const auto optional = OptionalHeader::Read(r);
        // The number of directories actually held is what makes the indexing below valid; the
        // claimed count alone would not.
        if (!optional || optional->directoryCount <= kResourceDirectoryIndex
            || optional->directories.size() <= kResourceDirectoryIndex)
            return false;
        m_rsrcRva = optional->directories[kResourceDirectoryIndex].virtualAddress;
        // A zero address is how an image says that it has no resource directory.
        if (m_rsrcRva == 0)
            return false;

        // The section table starts after the optional header's declared size, not where
        // OptionalHeader::Read stopped, since the header may be longer than the fields read from
        // it.
        const std::uint64_t tableAt = optionalAt + file->optionalHeaderSize;
        auto table = ReadBlock(m_src, tableAt, std::uint64_t(sectionCount) * SectionHeader::kSize, kMaxSectionTable);
        if (!table)
            return false;
        FieldReader sections(table->data(), table->size());
        for (std::uint32_t i = 0; i < sectionCount; ++i)
            m_sections.push_back(SectionHeader::Read(sections));
        return true;
    }

    // n counts from 0 over the type's whole directory in file order, and named entries stand
    // first. With two named and three numeric icon groups, n = 2 is the first numeric one. The
    // language is whichever is listed first.
    std::optional<Blob> NthOfType(std::uint16_t type, std::uint32_t n) override
    {
        const auto names = TypeDirectory(type);
        if (!names)
            return std::nullopt;
        const auto entry = EntryAt(*names, n);
        if (!entry || !entry->IsSubdirectory())
            return std::nullopt;
        return FirstLanguage(entry->Target());
    }

    // No language preference applies here: the first one listed is taken. ByIdForLanguage is the
    // variant that chooses.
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
        // The callback never stops the walk, so `read` is false only when part of the table could
        // not be read. ids and targets grow together, which lets the index chosen from one be used
        // on the other.
        const bool read = ForEachIdEntry(*langs, [&](const ResourceDirectoryEntry& e) {
            // A larger value is a string name or no language id, and the cast below would cut it
            // down to an unrelated one.
            if (e.name <= 0xFFFF && !e.IsSubdirectory()) {
                ids.push_back(std::uint16_t(e.name));
                targets.push_back(e.Target());
            }
            return true;
        });
        // A partial list might lack the best match, so the lookup fails rather than choose from
        // it.
        if (!read)
            return std::nullopt;
        // ChooseLanguage needs at least one id. With none, as when the only language entry is
        // named, the first entry still serves if it leads to data.
        if (ids.empty())
            return FirstLanguage(*languages);
        return DataAt(targets[ChooseLanguage(ids, user)]);
    }

private:
    // The offset of the language directory of resource (type, id), when there is one.
    std::optional<std::uint32_t> LanguagesOfId(std::uint16_t type, std::uint16_t id)
    {
        // Walks the upper two of the tree's three levels, type and then id. The offset returned
        // has not been read yet; callers find out through DirectoryAt whether a directory really
        // is there.
        const auto names = TypeDirectory(type);
        if (!names)
            return std::nullopt;
        const auto entry = FindId(*names, id);
        if (!entry || !entry->IsSubdirectory())
            return std::nullopt;
        return entry->Target();
    }

    struct Directory {
        std::uint32_t offset; // from the start of the resource directory
        // Indices below `named` are string-named entries, and those from `named` up to `total`
        // have numeric ids. The sum can reach 131070, too much for 16 bits.
        std::uint32_t named, total;
        std::uint64_t EntryOffset(std::uint32_t i) const
        {
            // Entries follow the 16-byte header at 8 bytes each: entry 2 of a directory at 48 is
            // at 48 + 16 + 16 = 80. The 64-bit sum cannot wrap, whatever 32-bit offset the file
            // gives.
            return std::uint64_t(offset) + ResourceDirectory::kSize + std::uint64_t(i) * ResourceDirectoryEntry::kSize;
        }
    };

    // File offset of `size` bytes at `rva`, when they all lie in one section's raw data.
    std::optional<std::uint64_t> RvaToOffset(std::uint64_t rva, std::uint64_t size) const
    {
        for (const SectionHeader& s : m_sections) {
            // Measured against the raw size, since memory beyond it has no bytes in the file. With
            // a section at 0x3000 holding 0x200 raw bytes at file offset 0x800, address 0x3010
            // with size 0x20 gives 0x810, while size 0x1F8 fails because only 0x1F0 remain. The
            // result may still lie past the end of the file; ReadDir and DataAt catch that.
            if (rva >= s.virtualAddress && rva - s.virtualAddress <= s.rawDataSize
                && size <= s.rawDataSize - (rva - s.virtualAddress))
                return std::uint64_t(s.rawDataPointer) + (rva - s.virtualAddress);
        }
        return std::nullopt;
    }

    bool ReadDir(std::uint64_t offset, std::uint8_t* dst, std::size_t size)
    {
        // Directory offsets become image addresses first, and the 64-bit sum keeps a large offset
        // from wrapping round into a valid section.
        const auto at = RvaToOffset(std::uint64_t(m_rsrcRva) + offset, size);
        return at && m_src.Read(*at, dst, size);
    }

    // A structure at `offset` from the start of the resource directory.
    template <typename T> std::optional<T> ReadDirStruct(std::uint64_t offset)
    {
        std::uint8_t raw[T::kSize];
        if (!ReadDir(offset, raw, sizeof raw))
            return std::nullopt;
        FieldReader r(raw, sizeof raw);
        return T::Read(r);
    }

    std::optional<Directory> DirectoryAt(std::uint32_t offset)
    {
        const auto d = ReadDirStruct<ResourceDirectory>(offset);
        if (!d)
            return std::nullopt;
        return Directory{offset, d->namedEntryCount, std::uint32_t(d->namedEntryCount) + d->idEntryCount};
    }

    std::optional<ResourceDirectoryEntry> EntryAt(const Directory& dir, std::uint32_t i)
    {
        // i runs over named and numeric entries alike, whereas ForEachIdEntry starts after the
        // named ones.
        if (i >= dir.total)
            return std::nullopt;
        return ReadDirStruct<ResourceDirectoryEntry>(dir.EntryOffset(i));
    }

    // Calls f(entry) for each id entry in order while it returns true; read in chunks,
    // never the whole table at once. False when an entry cannot be read.
    template <typename F> bool ForEachIdEntry(const Directory& dir, F f)
    {
        constexpr std::uint32_t kChunk = 256;
        std::uint8_t buf[kChunk * ResourceDirectoryEntry::kSize];
        // With 2 named entries and a total of 600, the chunks start at 2, 258 and 514 and hold
        // 256, 256 and 86 entries.
        for (std::uint32_t i = dir.named; i < dir.total; i += kChunk) {
            const std::uint32_t n = std::min(kChunk, dir.total - i);
            // A chunk is read whole or not at all, so one that runs past the section fails even if
            // its first entries could be read.
            if (!ReadDir(dir.EntryOffset(i), buf, n * ResourceDirectoryEntry::kSize))
                return false;
            FieldReader r(buf, n * ResourceDirectoryEntry::kSize);
            for (std::uint32_t k = 0; k < n; ++k)
                if (!f(ResourceDirectoryEntry::Read(r)))
                    return true;
        }
        return true;
    }

    // The first id entry equal to `id`.
    std::optional<ResourceDirectoryEntry> FindId(const Directory& dir, std::uint16_t id)
    {
        std::optional<ResourceDirectoryEntry> found;
        // The scan is linear and does not rely on the ids being sorted. Its return value is not
        // needed: if an entry cannot be read before a match, `found` stays empty and the id counts
        // as absent.
        ForEachIdEntry(dir, [&](const ResourceDirectoryEntry& e) {
            // The full 32-bit name is compared, so a string name, which has the high bit set,
            // cannot equal a 16-bit id.
            if (e.name == id)
                found = e;
            return !found;
        });
        return found;
    }

    std::optional<Directory> TypeDirectory(std::uint16_t type)
    {
        // Offset 0 is the root, whose entries are the resource types.
        const auto root = DirectoryAt(0);
        if (!root)
            return std::nullopt;
        const auto entry = FindId(*root, type);
        if (!entry || !entry->IsSubdirectory())
            return std::nullopt;
        return DirectoryAt(entry->Target());
    }

    // The language level holds data entries only; a subdirectory there (a loop) is refused.
    std::optional<Blob> FirstLanguage(std::uint32_t offset)
    {
        const auto langs = DirectoryAt(offset);
        if (!langs)
            return std::nullopt;
        const auto entry = EntryAt(*langs, 0);
        if (!entry || entry->IsSubdirectory())
            return std::nullopt;
        return DataAt(entry->Target());
    }

    // The resource that a data entry describes, when it lies in the file.
    std::optional<Blob> DataAt(std::uint32_t dataEntry)
    {
        const auto data = ReadDirStruct<ResourceDataEntry>(dataEntry);
        if (!data)
            return std::nullopt;
        // The data may lie in another section than the directory, so its address is looked up
        // among all sections.
        const auto at = RvaToOffset(data->dataRva, data->size);
        // A section header can claim more raw data than the file holds, so the range is also
        // tested against the source. A Blob given out therefore lies within the source.
        if (!at || *at > m_src.Size() || data->size > m_src.Size() - *at)
            return std::nullopt;
        return Blob{*at, data->size};
    }

    ByteSource& m_src;
    std::uint32_t m_rsrcRva = 0;
    std::vector<SectionHeader> m_sections;
};

// ---- ELF: a .res image in a section of our own ----
//
// The ELF structures are in the byte order that the file's identification names, the
// machine's own: big-endian on s390x. The .res image inside is little-endian everywhere.

constexpr std::uint8_t kElfMagic[4] = {0x7F, 'E', 'L', 'F'};
constexpr std::uint8_t kElfClass32 = 1, kElfClass64 = 2; // e_ident[EI_CLASS]
constexpr std::uint8_t kElfDataLsb = 1, kElfDataMsb = 2; // e_ident[EI_DATA]

// Elf32_Ehdr and Elf64_Ehdr: addresses and offsets are as wide as the class.
struct ElfHeader {
    // Three fields, the entry point and the two table offsets, grow from 4 to 8 bytes in the
    // 64-bit class, which accounts for the 12 bytes between the sizes.
    static constexpr std::size_t kIdentSize = 16, kSize32 = 52, kSize64 = 64;
    std::uint8_t ident[kIdentSize] = {};
    std::uint16_t type = 0, machine = 0;
    std::uint32_t version = 0;
    std::uint64_t entry = 0, programHeaders = 0, sectionHeaders = 0;
    std::uint32_t flags = 0;
    std::uint16_t headerSize = 0, programHeaderSize = 0, programHeaderCount = 0;
    std::uint16_t sectionHeaderSize = 0, sectionHeaderCount = 0, sectionNameIndex = 0;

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
    // Six fields follow the class here, so the sizes differ by 24 bytes.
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

// Finds the section once in Load and lets ParseRes list its resources. Lookups then scan that list
// in file order without reading the source again.
class ResImageResources final : public ResourceIndex {
public:
    explicit ResImageResources(ByteSource& src) : m_src(src) { }

    bool Load()
    {
        std::uint8_t raw[ElfHeader::kSize64];
        // The 16 identification bytes come first because they decide the length and byte order of
        // the rest. They are the same in both classes, and the buffer fits the longer header.
        if (!m_src.Read(0, raw, ElfHeader::kIdentSize) || std::memcmp(raw, kElfMagic, sizeof kElfMagic) != 0)
            return false;
        const std::uint8_t elfClass = raw[4], elfData = raw[5]; // EI_CLASS, EI_DATA
        if ((elfClass != kElfClass32 && elfClass != kElfClass64) || (elfData != kElfDataLsb && elfData != kElfDataMsb))
            return false;
        const bool wide = elfClass == kElfClass64;
        const ByteOrder order = elfData == kElfDataMsb ? ByteOrder::Big : ByteOrder::Little;
        const std::size_t headerSize = wide ? ElfHeader::kSize64 : ElfHeader::kSize32;
        if (!m_src.Read(0, raw, headerSize))
            return false;
        FieldReader hr(raw, headerSize, order);
        const ElfHeader header = ElfHeader::Read(hr, wide);
        const std::size_t entrySize = header.sectionHeaderSize;
        const std::uint16_t count = header.sectionHeaderCount;
        // Entries larger than the known structure are accepted, because the file's own entry size
        // is used as the stride; smaller ones could not hold all the fields. The name index must
        // be below count, since section() does not check its argument.
        if (entrySize < (wide ? ElfSectionHeader::kSize64 : ElfSectionHeader::kSize32) || count == 0
            || header.sectionNameIndex >= count)
            return false;
        auto table = ReadBlock(m_src, header.sectionHeaders, std::uint64_t(entrySize) * count, kMaxSectionTable);
        if (!table)
            return false;

        // i must be less than count, as the table holds exactly that many entries.
        auto section = [&](std::uint32_t i) {
            FieldReader r(table->data() + std::size_t(i) * entrySize, entrySize, order);
            return ElfSectionHeader::Read(r, wide);
        };
        const ElfSectionHeader strtab = section(header.sectionNameIndex);
        auto names = ReadBlock(m_src, strtab.offset, strtab.size, kMaxStringTable);
        if (!names)
            return false;
        constexpr std::size_t nameLength = sizeof kSectionName; // with its NUL
        for (std::uint32_t i = 0; i < count; ++i) {
            const ElfSectionHeader s = section(i);
            // Comparing the NUL as well makes this a match of the whole name: 15 bytes, so a
            // longer name with the same start is passed over. The length tests come first to keep
            // memcmp inside the string table.
            if (s.name > names->size() || names->size() - s.name < nameLength
                || std::memcmp(names->data() + s.name, kSectionName, nameLength) != 0)
                continue;
            // The first section with the name decides. If its bytes are absent, out of range or
            // too many, the load fails without looking at later sections.
            if (s.type == ElfSectionHeader::kNoBits || s.offset > m_src.Size() || s.size > m_src.Size() - s.offset
                || s.size > kMaxResImage)
                return false;
            return ParseRes(s.offset, s.size);
        }
        return false;
    }

    std::optional<Blob> NthOfType(std::uint16_t type, std::uint32_t n) override
    {
        // Counts distinct names, as the PE directory does, so a resource in several languages is
        // one item, represented by its first entry. With A in two languages followed by B, n = 1
        // gives B.
        std::set<std::u16string> seen;
        for (const Entry& e : m_entries) {
            // The type test must come first: a name inserted for another type would hide the same
            // id under this one.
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
        // ChooseLanguage would answer 0 for an empty list, which is no valid index into blobs.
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

    // A string name cannot collide with this form, because ReadNameOrId takes a leading 0xFFFF as
    // the mark of an id. The braced list has a fixed length of two, so an id of 0 is kept instead
    // of ending the string.
    static std::u16string IdName(std::uint16_t id) { return std::u16string{char16_t(0xFFFF), char16_t(id)}; }

    // One name-or-id field of a resource header, from `at`; advances `at`.
    static bool ReadNameOrId(const std::vector<std::uint8_t>& h, std::size_t& at, std::u16string& out)
    {
        constexpr std::uint16_t kIdMarker = 0xFFFF;
        // `at` must not exceed the header's size. ParseRes starts it at 8 in a header of at least
        // 32 bytes, and it advances only over units that were read.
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
        // r.Ok() is tested before each unit is used, so a string without its NUL ends in failure
        // with `at` unchanged. The bytes 41 00 42 00 00 00 give "AB" and advance `at` by 6.
        for (char16_t c = first; r.Ok(); c = r.U16()) {
            if (c == 0) {
                at += r.Offset();
                return true;
            }
            out.push_back(c);
        }
        return false;
    }

    bool ParseRes(std::uint64_t base, std::uint64_t size)
    {
        // The smallest header has ids for both type and name: 8 bytes of sizes, 4 for each id and
        // 16 for the tail.
        constexpr std::uint32_t kMinHeader = 32;
        constexpr std::uint32_t kMaxHeader = 4096;
        std::uint64_t pos = 0;
        // pos never exceeds size when this is evaluated, thanks to the test at the loop's end;
        // otherwise the subtraction would wrap.
        while (size - pos >= kMinHeader && m_entries.size() < kMaxResEntries) {
            const auto sizes = ReadAt<ResHeaderSizes>(m_src, base + pos);
            if (!sizes)
                return false;
            const std::uint32_t dataSize = sizes->dataSize, headerSize = sizes->headerSize;
            // A header that makes no sense ends the parse but keeps the entries before it, whereas
            // a failed read makes the whole load fail. headerSize is checked first so that the
            // last subtraction cannot wrap.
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
            // Rounds up to a multiple of four: a type id and the name "AB" end at 8 + 4 + 6 = 18,
            // so the tail starts at 20.
            at = (at + 3) & ~std::size_t(3);
            if (at + ResHeaderTail::kSize > header->size())
                break;
            FieldReader tail(header->data() + at, ResHeaderTail::kSize);
            // Only the id form keeps its number. String types share one value above 16 bits, which
            // no lookup can ask for.
            e.type = (typeName.size() == 2 && typeName[0] == 0xFFFF) ? typeName[1] : 0xFFFFFFFFu;
            e.language = ResHeaderTail::Read(tail).languageId;
            // The base turns the position within the section into an offset in the whole source,
            // which is what readers of a Blob expect.
            e.blob = Blob{base + pos + headerSize, dataSize};
            // Any entry without data is dropped, wherever it stands, so lookups neither find nor
            // count it.
            if (dataSize != 0) // the leading empty entry of a .res file
                m_entries.push_back(std::move(e));
            // The next header starts on a four-byte boundary: 32 + 32 + 5 = 69 becomes 72. As
            // headerSize is at least 32, every round moves forward.
            pos = (pos + headerSize + dataSize + 3) & ~std::uint64_t(3);
            // A last resource without its padding can round up past the end. Its entry is already
            // stored, so the loop simply stops.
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
    // A source shorter than four bytes has no resources to offer.
    if (!src.Read(0, magic, sizeof magic))
        return nullptr;
    if (magic[0] == 'M' && magic[1] == 'Z') {
        auto pe = std::make_unique<PeResources>(src);
        // A failed Load discards the half-filled reader, and the other format is not tried.
        if (pe->Load())
            return pe;
    } else if (std::memcmp(magic, kElfMagic, sizeof kElfMagic) == 0) {
        auto elf = std::make_unique<ResImageResources>(src);
        if (elf->Load())
            return elf;
    }
    return nullptr;
}

} // namespace plat::res
