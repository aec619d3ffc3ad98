// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A PE image's resources, found through its resource directory without loading the
// image: every offset is checked against the sections that hold it.
#include "peformat.h"
#include "resourcereaders.h"

#include <algorithm>
#include <cstring>

namespace plat::res::detail {

namespace {

// Finds resources in a PE image by walking its resource directory in place. OpenPeResources hands
// out a reader once Load has followed the headers and kept the directory's address and the section
// table. Each lookup then descends from type to name or id to language and ends at a data entry.
// Offsets inside the directory pass through RvaToOffset on their way to the file, and a failed
// step gives an empty result.
constexpr std::uint32_t kMaxSections = 1024;

class PeResources final : public ResourceIndex {
public:
    explicit PeResources(ByteSource& src) : m_src(src) { }

    // Call once, before a lookup: it appends to m_sections, and without it RvaToOffset has no
    // section to search.
    bool Load()
    {
        const auto dos = ReadAt<DosHeader>(m_src, 0);
        if (!dos || dos->magic != kDosMagic)
            return false;
        const auto file = ReadAt<FileHeader>(m_src, dos->newHeader);
        if (!file || std::memcmp(file->signature, "PE\0\0", 4) != 0)
            return false;
        const std::uint32_t sectionCount = std::min<std::uint32_t>(file->sectionCount, kMaxSections);

        // Widened first, so a newHeader close to 0xFFFFFFFF cannot wrap round to a small offset.
        const std::uint64_t optionalAt = std::uint64_t(dos->newHeader) + FileHeader::kSize;
        std::vector<std::uint8_t> raw(file->optionalHeaderSize);
        if (!m_src.Read(optionalAt, raw.data(), raw.size()))
            return false;
        FieldReader r(raw.data(), raw.size());
        const auto optional = OptionalHeader::Read(r);
        // Index 2 needs three entries. OptionalHeader::Read keeps only those that the header's
        // stored size holds, so `directories` may be shorter than the count says.
        if (!optional || optional->directoryCount <= kResourceDirectoryIndex
            || optional->directories.size() <= kResourceDirectoryIndex)
            return false;
        m_rsrcRva = optional->directories[kResourceDirectoryIndex].virtualAddress;
        if (m_rsrcRva == 0)
            return false;

        // The section table follows the optional header at its stated size, not where the parsing
        // stopped.
        const std::uint64_t tableAt = optionalAt + file->optionalHeaderSize;
        auto table = ReadBlock(m_src, tableAt, std::uint64_t(sectionCount) * SectionHeader::kSize, kMaxSectionTable);
        if (!table)
            return false;
        FieldReader sections(table->data(), table->size());
        for (std::uint32_t i = 0; i < sectionCount; ++i)
            m_sections.push_back(SectionHeader::Read(sections));
        return true;
    }

    // n counts named entries as well as ids: with 2 named and 3 numbered ones, n = 2 is the first
    // numbered one and n = 5 fails.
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
        // Kept in step with ids: the position that ChooseLanguage returns picks the target at the
        // same place.
        std::vector<std::uint32_t> targets;
        const bool read = ForEachIdEntry(*langs, [&](const ResourceDirectoryEntry& e) {
            if (e.name <= 0xFFFF && !e.IsSubdirectory()) {
                ids.push_back(std::uint16_t(e.name));
                targets.push_back(e.Target());
            }
            return true;
        });
        // A partly read list is not chosen from, since the better language may be in the part that
        // failed.
        if (!read)
            return std::nullopt;
        // With no usable numeric entry, the directory's first entry is tried, whatever its name.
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
        if (!entry || !entry->IsSubdirectory())
            return std::nullopt;
        return entry->Target();
    }

    struct Directory {
        std::uint32_t offset; // from the start of the resource directory
        std::uint32_t named, total;
        std::uint64_t EntryOffset(std::uint32_t i) const
        {
            return std::uint64_t(offset) + ResourceDirectory::kSize + std::uint64_t(i) * ResourceDirectoryEntry::kSize;
        }
    };

    // File offset of `size` bytes at `rva`, when they all lie in one section's raw data.
    std::optional<std::uint64_t> RvaToOffset(std::uint64_t rva, std::uint64_t size) const
    {
        for (const SectionHeader& s : m_sections) {
            // Measured by raw size, since bytes beyond it are not in the file. Each subtraction
            // follows the test that keeps it from wrapping. For a section at 0x3000 with 0x200 raw
            // bytes at file offset 0x1400, rva 0x3010 maps to 0x1410 for up to 0x1F0 bytes.
            if (rva >= s.virtualAddress && rva - s.virtualAddress <= s.rawDataSize
                && size <= s.rawDataSize - (rva - s.virtualAddress))
                return std::uint64_t(s.rawDataPointer) + (rva - s.virtualAddress);
        }
        return std::nullopt;
    }

    bool ReadDir(std::uint64_t offset, std::uint8_t* dst, std::size_t size)
    {
        const auto at = RvaToOffset(std::uint64_t(m_rsrcRva) + offset, size);
        return at && m_src.Read(*at, dst, size);
    }

    // A structure at `offset` from the start of the resource directory.
    template <typename T> std::optional<T> ReadDirStruct(std::uint64_t offset)
    {
        // T::kSize is the stored size, so the reader has just the bytes that T::Read takes and
        // r.Ok() needs no test.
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
        // Summed in 32 bits: two counts of 65535 make 131070.
        return Directory{offset, d->namedEntryCount, std::uint32_t(d->namedEntryCount) + d->idEntryCount};
    }

    std::optional<ResourceDirectoryEntry> EntryAt(const Directory& dir, std::uint32_t i)
    {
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
        // Ids start after the named entries. 300 of them are read as 256 and then 44.
        for (std::uint32_t i = dir.named; i < dir.total; i += kChunk) {
            const std::uint32_t n = std::min(kChunk, dir.total - i);
            if (!ReadDir(dir.EntryOffset(i), buf, n * ResourceDirectoryEntry::kSize))
                return false;
            FieldReader r(buf, n * ResourceDirectoryEntry::kSize);
            // Stopping early at f's request is a success; false is kept for a failed read.
            for (std::uint32_t k = 0; k < n; ++k)
                if (!f(ResourceDirectoryEntry::Read(r)))
                    return true;
        }
        return true;
    }

    // The first id entry equal to `id`.
    std::optional<ResourceDirectoryEntry> FindId(const Directory& dir, std::uint16_t id)
    {
        // The result of ForEachIdEntry can be dropped: the walk ends at the first match, so a
        // failed read leaves `found` empty.
        std::optional<ResourceDirectoryEntry> found;
        ForEachIdEntry(dir, [&](const ResourceDirectoryEntry& e) {
            if (e.name == id)
                found = e;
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
        // dataRva counts from the image base, unlike the directory's own offsets, so m_rsrcRva is
        // not added.
        const auto at = RvaToOffset(data->dataRva, data->size);
        // A section header can claim more raw bytes than the file has. Comparing the offset first
        // keeps the subtraction from wrapping: in a 1000-byte file, 200 bytes at 900 are refused,
        // as 100 remain.
        if (!at || *at > m_src.Size() || data->size > m_src.Size() - *at)
            return std::nullopt;
        return Blob{*at, data->size};
    }

    // Not owned: the source must outlive this object, since lookups read from it.
    ByteSource& m_src;
    std::uint32_t m_rsrcRva = 0;
    std::vector<SectionHeader> m_sections;
};

} // namespace

std::unique_ptr<ResourceIndex> OpenPeResources(ByteSource& src)
{
    auto pe = std::make_unique<PeResources>(src);
    if (!pe->Load())
        return nullptr;
    return pe;
}

} // namespace plat::res::detail
