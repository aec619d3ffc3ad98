// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "verinfo.h"
#include "lebytes.h"
#include "verinfo_detail.h"

#include "ansi.h"
#include "resourcefile.h"
#include "uilanguage.h"

#include <QStringList>
#include <algorithm>
#include <cstring>
#include <string>

namespace plat {

namespace {

using res::U16;
using res::U32;

// ---- The block ----
//
// Header (40 bytes, little-endian 32-bit words):
//   "VTVI", valid byte count, fixed part offset, fixed part length (0 or 52; 0 when
//   the root has none, the offset then being where it would start),
//   string count, string table offset, variable count, variable table offset, 0, 0.
// String entry (24 bytes): table name offset, table name length, key offset,
//   key length (names in UTF-16 units), value offset, value length in characters;
//   the value is that many code-page bytes and a NUL. Entries of one table share its
//   name, stored once, so the block stays within a few times the resource's size.
// Variable entry (16 bytes): key offset, key length, value offset, value length in
//   bytes; the value is followed by four zero bytes, so that a reader taking a
//   whole translation entry from a short table stays inside the block.
constexpr char kMagic[4] = {'V', 'T', 'V', 'I'};
constexpr std::uint32_t kHeaderSize = 40;
constexpr std::uint32_t kStringEntrySize = 24;
constexpr std::uint32_t kVarEntrySize = 16;
constexpr std::uint32_t kFixedSize = 52;
constexpr std::uint32_t kVarGuard = 4;
constexpr std::size_t kMaxResource = 0xFFFF; // the root's 16-bit length bounds the resource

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

// One node of the VS_VERSIONINFO tree: wLength, wValueLength, wType, szKey, padding,
// value, padding, children. Offsets are from the start of the resource, to which
// the padding aligns.
struct Node {
    std::size_t begin = 0, end = 0;
    std::uint16_t valueLength = 0;
    std::u16string key;
    std::size_t valueBegin = 0;
};

std::size_t Align4(std::size_t at) { return (at + 3) & ~std::size_t(3); }

bool ParseNode(const std::uint8_t* d, std::size_t limit, std::size_t at, Node& node)
{
    if (at > limit || limit - at < 6)
        return false;
    const std::uint16_t length = U16(d + at);
    if (length < 6)
        return false;
    node.begin = at;
    node.end = std::min(limit, at + length);
    node.valueLength = U16(d + at + 2);
    node.key.clear();
    std::size_t p = at + 6;
    for (;; p += 2) {
        if (p + 2 > node.end)
            return false;
        const char16_t c = U16(d + p);
        if (c == 0)
            break;
        node.key.push_back(c);
    }
    node.valueBegin = std::min(Align4(p + 2), node.end);
    return true;
}

// Calls f for each child that starts between `from` and the parent's end.
template <typename F> void ForEachChild(const std::uint8_t* d, const Node& parent, std::size_t from, F f)
{
    Node child;
    for (std::size_t at = Align4(from); at < parent.end && ParseNode(d, parent.end, at, child); at = Align4(at + U16(d + at)))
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
    const std::size_t valueEnd = root.valueBegin + root.valueLength;
    if (root.valueLength >= kFixedSize && root.valueBegin + kFixedSize <= root.end) {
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
                    const std::size_t chars = std::min<std::size_t>(str.valueLength, available);
                    QByteArray value(qsizetype(chars), Qt::Uninitialized);
                    for (std::size_t i = 0; i < chars; ++i)
                        value[qsizetype(i)] = ToAnsiChar(U16(d + str.valueBegin + 2 * i));
                    out.strings.push_back({tableIndex, str.key, std::move(value)});
                });
            });
        } else if (SameName(block.key, QStringLiteral("VarFileInfo"))) {
            ForEachChild(d, block, block.valueBegin, [&](const Node& var) {
                const std::size_t bytes = std::min<std::size_t>(var.valueLength, var.end - var.valueBegin);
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
    void Put32(std::size_t at, std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = std::uint8_t(v >> (8 * i));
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
    w.bytes.resize(kHeaderSize, 0);
    std::memcpy(w.bytes.data(), kMagic, 4);
    // A root without its fixed part still answers "\", with length 0.
    w.Put32(8, w.Size());
    if (p.hasFixed) {
        w.Append(p.fixed, kFixedSize);
        w.Put32(12, kFixedSize);
    }
    const std::uint32_t strings = w.Size();
    w.bytes.resize(w.bytes.size() + p.strings.size() * kStringEntrySize, 0);
    const std::uint32_t vars = w.Size();
    w.bytes.resize(w.bytes.size() + p.vars.size() * kVarEntrySize, 0);
    w.Put32(16, std::uint32_t(p.strings.size()));
    w.Put32(20, strings);
    w.Put32(24, std::uint32_t(p.vars.size()));
    w.Put32(28, vars);
    std::vector<std::uint32_t> tableAt(p.tables.size());
    for (std::size_t i = 0; i < p.tables.size(); ++i)
        tableAt[i] = w.AppendName(p.tables[i]);
    for (std::size_t i = 0; i < p.strings.size(); ++i) {
        const StringValue& s = p.strings[i];
        const std::size_t e = strings + i * kStringEntrySize;
        w.Put32(e, tableAt[s.table]);
        w.Put32(e + 4, std::uint32_t(p.tables[s.table].size()));
        w.Put32(e + 8, w.AppendName(s.key));
        w.Put32(e + 12, std::uint32_t(s.key.size()));
        w.Put32(e + 16, w.Append(s.value.constData(), std::size_t(s.value.size()), 1));
        w.Put32(e + 20, std::uint32_t(s.value.size()));
    }
    for (std::size_t i = 0; i < p.vars.size(); ++i) {
        const VarValue& v = p.vars[i];
        const std::size_t e = vars + i * kVarEntrySize;
        w.Put32(e, w.AppendName(v.key));
        w.Put32(e + 4, std::uint32_t(v.key.size()));
        w.Put32(e + 8, w.Append(v.value.data(), v.value.size(), kVarGuard));
        w.Put32(e + 12, std::uint32_t(v.value.size()));
    }
    w.Put32(4, w.Size());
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
        if (!m_p || std::memcmp(m_p, kMagic, 4) != 0)
            return;
        m_valid = Word(4);
        if (m_valid < kHeaderSize)
            m_valid = 0;
    }
    bool Ok() const { return m_valid != 0; }
    std::uint32_t Word(std::uint64_t at) const { return U32(m_p + at); }
    bool Inside(std::uint64_t at, std::uint64_t size) const { return at <= m_valid && size <= m_valid - at; }
    const std::uint8_t* At(std::uint32_t at) const { return m_p + at; }

    // The name stored at (offset, length in UTF-16 units), when it lies inside the block.
    bool NameIs(std::uint32_t offset, std::uint32_t length, const QString& wanted) const
    {
        if (!Inside(offset, std::uint64_t(length) * 2) || qsizetype(length) != wanted.size())
            return false;
        QString name(qsizetype(length), Qt::Uninitialized);
        for (std::uint32_t i = 0; i < length; ++i)
            name[qsizetype(i)] = QChar(U16(m_p + offset + 2 * i));
        return name.compare(wanted, Qt::CaseInsensitive) == 0;
    }

private:
    const std::uint8_t* m_p;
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
    if (len >= kHeaderSize) {
        std::uint8_t empty[kHeaderSize] = {};
        std::memcpy(empty, kMagic, 4);
        empty[4] = kHeaderSize;
        std::memcpy(data, empty, kHeaderSize);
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

    if (parts.isEmpty()) {
        const std::uint32_t offset = view.Word(8), length = view.Word(12);
        // Offset 0: the empty block of a failed read, which has no root.
        if (offset == 0 || (length != kFixedSize && length != 0) || !view.Inside(offset, length))
            return false;
        return found(offset, length);
    }
    if (parts.size() == 3 && parts[0].compare(u"StringFileInfo", Qt::CaseInsensitive) == 0) {
        const std::uint32_t count = view.Word(16), table = view.Word(20);
        if (!view.Inside(table, std::uint64_t(count) * kStringEntrySize))
            return false;
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::uint32_t e = table + i * kStringEntrySize;
            if (!view.NameIs(view.Word(e), view.Word(e + 4), parts[1])
                || !view.NameIs(view.Word(e + 8), view.Word(e + 12), parts[2]))
                continue;
            const std::uint32_t value = view.Word(e + 16), length = view.Word(e + 20);
            if (!view.Inside(value, std::uint64_t(length) + 1) || view.At(value)[length] != 0)
                return false;
            return found(value, length);
        }
        return false;
    }
    if (parts.size() == 2 && parts[0].compare(u"VarFileInfo", Qt::CaseInsensitive) == 0) {
        const std::uint32_t count = view.Word(24), table = view.Word(28);
        if (!view.Inside(table, std::uint64_t(count) * kVarEntrySize))
            return false;
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::uint32_t e = table + i * kVarEntrySize;
            if (!view.NameIs(view.Word(e), view.Word(e + 4), parts[1]))
                continue;
            const std::uint32_t value = view.Word(e + 8), length = view.Word(e + 12);
            if (!view.Inside(value, std::uint64_t(length) + kVarGuard))
                return false;
            return found(value, length);
        }
        return false;
    }
    return false;
}

} // namespace plat
