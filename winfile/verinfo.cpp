// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "verinfo.h"
#include "verinfo_detail.h"

#include "ansi.h"
#include "fieldreader.h"
#include "resourcefile.h"
#include "uilanguage.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <cstring>
#include <string>

namespace plat {

namespace {

using res::detail::FieldReader;
using res::detail::Le16;
using res::detail::Le32;

// ---- The block ----
//
// Header (BlockHeader, 40 bytes): "VTVI", then little-endian 32-bit words: valid byte
//   count, fixed part offset, fixed part length (0 or 52; 0 when the root has none, the
//   offset then being where it would start), string count, string table offset,
//   variable count, variable table offset, two zero words.
// String entry (StringEntry, 24 bytes): table name offset, table name length, key
//   offset, key length (names in UTF-16 units), value offset, value length in
//   characters; the value is that many code-page bytes and a NUL. Entries of one table
//   share its name, stored once, so the block stays within a few times the resource's size.
// Variable entry (VarEntry, 16 bytes): key offset, key length, value offset, value length
//   in bytes; the value is followed by four zero bytes, so that a reader taking a whole
//   translation entry from a short table stays inside the block. Values are the
//   resource's own bytes: a translation's words stay little-endian.
constexpr char kMagic[4] = {'V', 'T', 'V', 'I'};
constexpr std::uint32_t kFixedSize = 52;
constexpr std::uint32_t kVarGuard = 4;
constexpr std::size_t kMaxResource = 0xFFFF; // the root's 16-bit length bounds the resource

struct BlockHeader {
    static constexpr std::uint32_t kSize = 40;
    std::uint32_t validBytes = 0;
    std::uint32_t fixedOffset = 0, fixedLength = 0;
    std::uint32_t stringCount = 0, stringTable = 0;
    std::uint32_t varCount = 0, varTable = 0;

    static BlockHeader Read(FieldReader& r)
    {
        BlockHeader h;
        r.U32(); // the magic, checked by the caller
        h.validBytes = r.U32();
        h.fixedOffset = r.U32();
        h.fixedLength = r.U32();
        h.stringCount = r.U32();
        h.stringTable = r.U32();
        h.varCount = r.U32();
        h.varTable = r.U32();
        return h;
    }
    std::array<std::uint32_t, 9> Words() const
    {
        return {validBytes, fixedOffset, fixedLength, stringCount, stringTable, varCount, varTable, 0, 0};
    }
};

struct StringEntry {
    static constexpr std::uint32_t kSize = 24;
    std::uint32_t tableName = 0, tableNameLength = 0, key = 0, keyLength = 0, value = 0, valueLength = 0;

    static StringEntry Read(FieldReader& r)
    {
        StringEntry e;
        e.tableName = r.U32();
        e.tableNameLength = r.U32();
        e.key = r.U32();
        e.keyLength = r.U32();
        e.value = r.U32();
        e.valueLength = r.U32();
        return e;
    }
    std::array<std::uint32_t, 6> Words() const { return {tableName, tableNameLength, key, keyLength, value, valueLength}; }
};

struct VarEntry {
    static constexpr std::uint32_t kSize = 16;
    std::uint32_t key = 0, keyLength = 0, value = 0, valueLength = 0;

    static VarEntry Read(FieldReader& r)
    {
        VarEntry e;
        e.key = r.U32();
        e.keyLength = r.U32();
        e.value = r.U32();
        e.valueLength = r.U32();
        return e;
    }
    std::array<std::uint32_t, 4> Words() const { return {key, keyLength, value, valueLength}; }
};

struct StringValue {
    std::size_t table; // index into Parsed::tables
    std::u16string key;
    QByteArray value; // code page, without NUL
};
struct VarValue {
    std::u16string key;
    std::vector<std::uint8_t> value;
};
struct Parsed {
    bool hasFixed = false;
    std::uint8_t fixed[kFixedSize] = {};
    // Each table name once: a copy per string would let a long name repeated by many
    // empty strings blow a 64 KB resource up to a block of hundreds of megabytes.
    std::vector<std::u16string> tables;
    std::vector<StringValue> strings;
    std::vector<VarValue> vars;
};

// The header of every node of the VS_VERSIONINFO tree (the root, StringFileInfo, its
// tables and strings, VarFileInfo and its variables); the NUL-terminated UTF-16 key
// follows it, then padding to four bytes, the value, padding and the children.
struct VersionNodeHeader {
    static constexpr std::size_t kSize = 6;
    std::uint16_t length = 0; // wLength: the node's bytes, children included
    std::uint16_t valueLength = 0; // wValueLength: UTF-16 units for text, bytes for binary
    std::uint16_t type = 0; // wType: 1 text, 0 binary
};

// One node, placed: offsets are from the start of the resource, to which the padding aligns.
struct Node {
    VersionNodeHeader header;
    std::size_t begin = 0, end = 0;
    std::u16string key;
    std::size_t valueBegin = 0;
};

std::size_t Align4(std::size_t at) { return (at + 3) & ~std::size_t(3); }

bool ParseNode(const std::uint8_t* d, std::size_t limit, std::size_t at, Node& node)
{
    if (at > limit || limit - at < VersionNodeHeader::kSize)
        return false;
    FieldReader head(d + at, VersionNodeHeader::kSize);
    node.header.length = head.U16();
    node.header.valueLength = head.U16();
    node.header.type = head.U16();
    if (node.header.length < VersionNodeHeader::kSize)
        return false;
    node.begin = at;
    node.end = std::min(limit, at + node.header.length);
    node.key.clear();
    // The key must end inside the node; a node may end right after its NUL.
    FieldReader key(d + at + VersionNodeHeader::kSize, node.end - at - VersionNodeHeader::kSize);
    for (;;) {
        const char16_t c = key.U16();
        if (!key.Ok())
            return false;
        if (c == 0)
            break;
        node.key.push_back(c);
    }
    node.valueBegin = std::min(Align4(at + VersionNodeHeader::kSize + key.Offset()), node.end);
    return true;
}

// Calls f for each child that starts between `from` and the parent's end.
template <typename F> void ForEachChild(const std::uint8_t* d, const Node& parent, std::size_t from, F f)
{
    Node child;
    for (std::size_t at = Align4(from); at < parent.end && ParseNode(d, parent.end, at, child);
         at = Align4(at + child.header.length))
        f(child);
}

bool SameName(const std::u16string& a, const QString& b)
{
    return QString::fromStdU16String(a).compare(b, Qt::CaseInsensitive) == 0;
}

bool ParseResource(const std::uint8_t* d, std::size_t size, Parsed& out)
{
    Node root;
    if (!ParseNode(d, std::min(size, kMaxResource), 0, root))
        return false;
    const std::size_t valueEnd = root.valueBegin + root.header.valueLength;
    if (root.header.valueLength >= kFixedSize && root.valueBegin + kFixedSize <= root.end) {
        out.hasFixed = true;
        std::memcpy(out.fixed, d + root.valueBegin, kFixedSize);
    }
    ForEachChild(d, root, valueEnd, [&](const Node& block) {
        if (SameName(block.key, QStringLiteral("StringFileInfo"))) {
            ForEachChild(d, block, block.valueBegin, [&](const Node& table) {
                const std::size_t tableIndex = out.tables.size();
                out.tables.push_back(table.key);
                ForEachChild(d, table, table.valueBegin, [&](const Node& str) {
                    // Text values count UTF-16 units; never past the node's end.
                    const std::size_t available = (str.end - str.valueBegin) / 2;
                    const std::size_t chars = std::min<std::size_t>(str.header.valueLength, available);
                    QByteArray value(qsizetype(chars), Qt::Uninitialized);
                    for (std::size_t i = 0; i < chars; ++i)
                        value[qsizetype(i)] = ToAnsiChar(Le16(d + str.valueBegin + 2 * i));
                    out.strings.push_back({tableIndex, str.key, std::move(value)});
                });
            });
        } else if (SameName(block.key, QStringLiteral("VarFileInfo"))) {
            ForEachChild(d, block, block.valueBegin, [&](const Node& var) {
                const std::size_t bytes = std::min<std::size_t>(var.header.valueLength, var.end - var.valueBegin);
                out.vars.push_back({var.key, std::vector<std::uint8_t>(d + var.valueBegin, d + var.valueBegin + bytes)});
            });
        }
    });
    return true;
}

class Writer {
public:
    std::vector<std::uint8_t> bytes;
    std::uint32_t Size() const { return std::uint32_t(bytes.size()); }
    // A structure's words, little-endian, one after another from `at`.
    template <std::size_t N> void PutWords(std::size_t at, const std::array<std::uint32_t, N>& words)
    {
        for (std::uint32_t v : words) {
            for (int i = 0; i < 4; ++i)
                bytes[at++] = std::uint8_t(v >> (8 * i));
        }
    }
    std::uint32_t Append(const void* p, std::size_t n, std::size_t zeros = 0)
    {
        const std::uint32_t at = Size();
        const auto* b = static_cast<const std::uint8_t*>(p);
        bytes.insert(bytes.end(), b, b + n);
        bytes.resize(Align4(bytes.size() + zeros), 0);
        return at;
    }
    std::uint32_t AppendName(const std::u16string& s)
    {
        std::vector<std::uint8_t> raw;
        for (char16_t c : s) {
            raw.push_back(std::uint8_t(c));
            raw.push_back(std::uint8_t(c >> 8));
        }
        return Append(raw.data(), raw.size());
    }
};

std::vector<std::uint8_t> Serialise(const Parsed& p)
{
    Writer w;
    BlockHeader h;
    w.bytes.resize(BlockHeader::kSize, 0);
    std::memcpy(w.bytes.data(), kMagic, sizeof kMagic);
    // A root without its fixed part still answers "\", with length 0.
    h.fixedOffset = w.Size();
    if (p.hasFixed) {
        w.Append(p.fixed, kFixedSize);
        h.fixedLength = kFixedSize;
    }
    h.stringCount = std::uint32_t(p.strings.size());
    h.stringTable = w.Size();
    w.bytes.resize(w.bytes.size() + p.strings.size() * StringEntry::kSize, 0);
    h.varCount = std::uint32_t(p.vars.size());
    h.varTable = w.Size();
    w.bytes.resize(w.bytes.size() + p.vars.size() * VarEntry::kSize, 0);
    std::vector<std::uint32_t> tableAt(p.tables.size());
    for (std::size_t i = 0; i < p.tables.size(); ++i)
        tableAt[i] = w.AppendName(p.tables[i]);
    for (std::size_t i = 0; i < p.strings.size(); ++i) {
        const StringValue& s = p.strings[i];
        StringEntry e;
        e.tableName = tableAt[s.table];
        e.tableNameLength = std::uint32_t(p.tables[s.table].size());
        e.key = w.AppendName(s.key);
        e.keyLength = std::uint32_t(s.key.size());
        e.value = w.Append(s.value.constData(), std::size_t(s.value.size()), 1);
        e.valueLength = std::uint32_t(s.value.size());
        w.PutWords(h.stringTable + i * StringEntry::kSize, e.Words());
    }
    for (std::size_t i = 0; i < p.vars.size(); ++i) {
        const VarValue& v = p.vars[i];
        VarEntry e;
        e.key = w.AppendName(v.key);
        e.keyLength = std::uint32_t(v.key.size());
        e.value = w.Append(v.value.data(), v.value.size(), kVarGuard);
        e.valueLength = std::uint32_t(v.value.size());
        w.PutWords(h.varTable + i * VarEntry::kSize, e.Words());
    }
    h.validBytes = w.Size();
    w.PutWords(sizeof kMagic, h.Words());
    return std::move(w.bytes);
}

std::vector<std::uint8_t> BlockFromSource(res::ByteSource& src)
{
    const auto index = res::ResourceIndex::Open(src);
    if (!index)
        return {};
    // The system loads VS_VERSION_INFO, id 1, and no other version resource.
    constexpr std::uint16_t kVersionId = 1;
    const auto blob = index->ByIdForLanguage(res::kTypeVersion, kVersionId, UserLanguageId());
    if (!blob)
        return {};
    const auto raw = res::ReadBlock(src, blob->offset, std::min<std::uint64_t>(blob->size, kMaxResource), kMaxResource);
    if (!raw)
        return {};
    return detail::VersionBlockFromResource(raw->data(), raw->size());
}

// ---- Reading the block back ----

class BlockView {
public:
    explicit BlockView(const void* block) : m_p(static_cast<const std::uint8_t*>(block))
    {
        if (!m_p || std::memcmp(m_p, kMagic, sizeof kMagic) != 0)
            return;
        FieldReader r(m_p, BlockHeader::kSize);
        m_header = BlockHeader::Read(r);
        m_valid = m_header.validBytes >= BlockHeader::kSize ? m_header.validBytes : 0;
    }
    bool Ok() const { return m_valid != 0; }
    const BlockHeader& Header() const { return m_header; }
    bool Inside(std::uint64_t at, std::uint64_t size) const { return at <= m_valid && size <= m_valid - at; }
    const std::uint8_t* At(std::uint32_t at) const { return m_p + at; }

    // Entry i of a table of T that the caller has checked lies inside the block.
    template <typename T> T Entry(std::uint32_t table, std::uint32_t i) const
    {
        FieldReader r(m_p + table + std::size_t(i) * T::kSize, T::kSize);
        return T::Read(r);
    }

    // The name stored at (offset, length in UTF-16 units), when it lies inside the block.
    bool NameIs(std::uint32_t offset, std::uint32_t length, const QString& wanted) const
    {
        if (!Inside(offset, std::uint64_t(length) * 2) || qsizetype(length) != wanted.size())
            return false;
        QString name(qsizetype(length), Qt::Uninitialized);
        for (std::uint32_t i = 0; i < length; ++i)
            name[qsizetype(i)] = QChar(Le16(m_p + offset + 2 * i));
        return name.compare(wanted, Qt::CaseInsensitive) == 0;
    }

private:
    const std::uint8_t* m_p;
    BlockHeader m_header;
    std::uint32_t m_valid = 0;
};

} // namespace

namespace detail {

std::vector<std::uint8_t> VersionBlockFromResource(const std::uint8_t* data, std::size_t size)
{
    Parsed parsed;
    if (!data || !ParseResource(data, size, parsed))
        return {};
    return Serialise(parsed);
}

std::vector<std::uint8_t> VersionBlockFromBytes(const std::uint8_t* data, std::size_t size)
{
    res::MemorySource src(data, size);
    return BlockFromSource(src);
}

} // namespace detail

std::uint32_t GetFileVersionInfoSizeA(const QString& path, std::uint32_t* handle)
{
    if (handle)
        *handle = 0;
    res::FileSource src(path);
    if (!src.IsOpen())
        return 0;
    return std::uint32_t(BlockFromSource(src).size());
}

bool GetFileVersionInfoA(const QString& path, std::uint32_t /*handle*/, std::uint32_t len, void* data)
{
    if (!data)
        return false;
    std::vector<std::uint8_t> block;
    res::FileSource src(path);
    if (src.IsOpen())
        block = BlockFromSource(src);
    if (!block.empty() && block.size() <= len) {
        std::memcpy(data, block.data(), block.size());
        return true;
    }
    // The file changed or lost its version data since its size was asked for.
    if (len >= BlockHeader::kSize) {
        Writer empty;
        empty.bytes.resize(BlockHeader::kSize, 0);
        std::memcpy(empty.bytes.data(), kMagic, sizeof kMagic);
        BlockHeader h;
        h.validBytes = BlockHeader::kSize;
        empty.PutWords(sizeof kMagic, h.Words());
        std::memcpy(data, empty.bytes.data(), empty.bytes.size());
    }
    return false;
}

bool VerQueryValueA(const void* block, const QString& subBlock, const void** buffer, std::uint32_t* len)
{
    const BlockView view(block);
    if (!view.Ok() || !buffer || !len)
        return false;
    const QStringList parts = subBlock.split(u'\\', Qt::SkipEmptyParts);
    auto found = [&](std::uint32_t offset, std::uint32_t length) {
        *buffer = view.At(offset);
        *len = length;
        return true;
    };

    const BlockHeader& h = view.Header();
    if (parts.isEmpty()) {
        // Offset 0: the empty block of a failed read, which has no root.
        if (h.fixedOffset == 0 || (h.fixedLength != kFixedSize && h.fixedLength != 0)
            || !view.Inside(h.fixedOffset, h.fixedLength))
            return false;
        return found(h.fixedOffset, h.fixedLength);
    }
    if (parts.size() == 3 && parts[0].compare(u"StringFileInfo", Qt::CaseInsensitive) == 0) {
        if (!view.Inside(h.stringTable, std::uint64_t(h.stringCount) * StringEntry::kSize))
            return false;
        for (std::uint32_t i = 0; i < h.stringCount; ++i) {
            const auto e = view.Entry<StringEntry>(h.stringTable, i);
            if (!view.NameIs(e.tableName, e.tableNameLength, parts[1]) || !view.NameIs(e.key, e.keyLength, parts[2]))
                continue;
            if (!view.Inside(e.value, std::uint64_t(e.valueLength) + 1) || view.At(e.value)[e.valueLength] != 0)
                return false;
            return found(e.value, e.valueLength);
        }
        return false;
    }
    if (parts.size() == 2 && parts[0].compare(u"VarFileInfo", Qt::CaseInsensitive) == 0) {
        if (!view.Inside(h.varTable, std::uint64_t(h.varCount) * VarEntry::kSize))
            return false;
        for (std::uint32_t i = 0; i < h.varCount; ++i) {
            const auto e = view.Entry<VarEntry>(h.varTable, i);
            if (!view.NameIs(e.key, e.keyLength, parts[1]))
                continue;
            if (!view.Inside(e.value, std::uint64_t(e.valueLength) + kVarGuard))
                return false;
            return found(e.value, e.valueLength);
        }
        return false;
    }
    return false;
}

} // namespace plat
