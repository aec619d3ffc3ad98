// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Private to the PE reader: the published structures of a PE image that lead to its
// resources, each read field by field from little-endian bytes.
#include "fieldreader.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace plat::res::detail {

// IMAGE_DOS_HEADER.
struct DosHeader {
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
inline constexpr std::uint16_t kDosMagic = 0x5A4D; // "MZ" read little-endian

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
inline constexpr std::size_t kResourceDirectoryIndex = 2; // IMAGE_DIRECTORY_ENTRY_RESOURCE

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
        if (!r.Ok())
            return std::nullopt;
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

} // namespace plat::res::detail
