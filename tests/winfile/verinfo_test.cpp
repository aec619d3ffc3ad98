// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Version information read back from PE images, from our own ELF executable and from
// hostile or truncated files, the way the About box reads it.
#include "locale_env.h"
#include "pe_builder_gui.h"
#include "verinfo.h"
#include "verinfo_detail.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>

using namespace fixture;

namespace {

// One answer of VerQueryValueA, copied out of the block, so it stays usable after the VersionData
// it came from is gone.
struct Query {
    bool ok = false;
    QByteArray bytes; // `length` bytes at the returned pointer
    std::uint32_t length = 0;
    // Cuts at the first NUL. strnlen is bounded by the bytes held, so an answer without a NUL is
    // taken whole, and a text with a NUL inside is shortened: "ab", NUL, "cd" gives "ab", although
    // `length` still counts everything.
    QByteArray Text() const { return bytes.left(qsizetype(strnlen(bytes.constData(), bytes.size()))); }
};

// Size, read and queries as the About box does them, with checks that no answer
// points outside what GetFileVersionInfoA wrote.
class VersionData {
public:
    // Asks for the size, then reads into a buffer made to fit. The handle starts at 99 so that the
    // check proves it was set to zero. Where the size is zero, `read` stays false and `buffer`
    // stays empty, so tests look at one of these before they rely on Get.
    explicit VersionData(const QString& path)
    {
        std::uint32_t handle = 99;
        size = plat::GetFileVersionInfoSizeA(path, &handle);
        EXPECT_EQ(handle, 0u);
        if (size == 0)
            return;
        // The buffer is kSpare bytes longer than the size passed to the read, and filled with
        // 0xCD. A write past the promised size therefore lands in memory we own, where
        // SpareUntouched finds it.
        buffer.assign(size + kSpare, 0xCD);
        read = plat::GetFileVersionInfoA(path, 0, size, buffer.data());
    }

    // Runs one query and copies the answer. `length` is passed on as the reader gave it: bytes for
    // the root and the translation, characters with the NUL for texts, which is the same number of
    // bytes in a single-byte code page.
    Query Get(const QString& subBlock) const
    {
        Query q;
        const void* p = nullptr;
        q.ok = plat::VerQueryValueA(buffer.data(), subBlock, &p, &q.length);
        if (q.ok) {
            const auto* b = static_cast<const std::uint8_t*>(p);
            EXPECT_GE(b, buffer.data());
            // The limit is the block's size, not the buffer's, so an answer reaching into the
            // spare bytes fails as well. An answer of length zero may point at the very end.
            EXPECT_LE(b + q.length, buffer.data() + size) << subBlock.toStdString();
            // Copies the bytes, which lets callers use a temporary VersionData.
            q.bytes = QByteArray(static_cast<const char*>(p), q.length);
        }
        return q;
    }

    // True as well when nothing was read, since the range is then empty; check `size` first for
    // the result to mean something.
    bool SpareUntouched() const
    {
        return std::all_of(buffer.begin() + size, buffer.end(), [](std::uint8_t b) { return b == 0xCD; });
    }

    static constexpr std::size_t kSpare = 10;
    std::uint32_t size = 0;
    bool read = false;
    std::vector<std::uint8_t> buffer;
};

// The table name is the language and the code page in hexadecimal: 040C is French, and 04E4 is
// 1252. It must match the pair in the Translation value that ExpectProgramTable checks.
QString Key(const std::u16string& key) { return "\\StringFileInfo\\040C04E4\\" + QString::fromStdU16String(key); }

// The program's table as the About box must see it: the code-page text and the length
// in characters, NUL included, as resource compilers write it.
void ExpectProgramTable(const VersionData& v)
{
    // The ASSERT macros leave only this helper, so a calling loop goes on to its next file after a
    // failure.
    ASSERT_GT(v.size, 0u);
    ASSERT_TRUE(v.read);
    EXPECT_TRUE(v.SpareUntouched());

    const Query root = v.Get("\\");
    ASSERT_TRUE(root.ok);
    ASSERT_EQ(root.length, 52u);
    // VS_FIXEDFILEINFO's words, little-endian as the resource stores them on every machine.
    std::uint32_t fixed[13];
    // Reads the words from the copied bytes through Get32 and not through a cast, which would
    // depend on the host's byte order and alignment. 13 words of 4 bytes are the 52 bytes asserted
    // above.
    for (int i = 0; i < 13; ++i)
        fixed[i] = Get32(Bytes(root.bytes.begin(), root.bytes.end()), std::size_t(4 * i));
    // The signature that opens the structure. Each version has four 16-bit parts, two to a word
    // with the higher one first, so 0x00010000 reads as 1 and 0. The words left out of these
    // checks are 1, 5 to 7 and 10 to 12.
    EXPECT_EQ(fixed[0], 0xFEEF04BDu);
    EXPECT_EQ(fixed[2], 0x00010000u); // file version 1.0
    EXPECT_EQ(fixed[3], 0u); // .0.0
    EXPECT_EQ(fixed[4], 0x00010000u); // product version 1.0
    EXPECT_EQ(fixed[8], 4u); // VOS__WINDOWS32
    EXPECT_EQ(fixed[9], 1u); // VFT_APP

    const Query translation = v.Get("\\VarFileInfo\\Translation");
    ASSERT_TRUE(translation.ok);
    ASSERT_EQ(translation.length, 4u);
    // Two 16-bit words, low byte first: 0x040C and 0x04E4, the same pair that names the string
    // table.
    EXPECT_EQ(translation.bytes, QByteArray("\x0C\x04\xE4\x04", 4));

    for (const auto& [key, value] : ProgramStrings()) {
        const Query q = v.Get(Key(key));
        ASSERT_TRUE(q.ok) << QString::fromStdU16String(key).toStdString();
        // Counts UTF-16 units plus the NUL, so "Vantorel" would give 9. This equals the byte count
        // of the converted text only because each character here takes one byte.
        EXPECT_EQ(q.length, value.size() + 1);
        const QByteArray expected = QString::fromStdU16String(value).toLatin1(); // all in Latin-1
        EXPECT_EQ(q.Text(), expected) << QString::fromStdU16String(key).toStdString();
    }
    EXPECT_EQ(v.Get(Key(u"LegalCopyright")).Text(), QByteArray("Copyright \xA9 2026 The Vantorel developers"));
}

Bytes ProgramVersion()
{
    // The table's name and the translation must state the same language and code page, because
    // ExpectProgramTable checks both and readers go from one to the other.
    return Serialise(
        VersionRoot({StringFileInfo({StringTable(u"040C04E4", ProgramStrings())}), VarFileInfo(Translation({0x040C, 0x04E4}))}));
}

// The parameter goes to BuildPe: false builds a PE32 image and true a PE32+ one. GoogleTest makes
// a new fixture object for each test, so each has its own directory.
class VersionPe : public ::testing::TestWithParam<bool> {
protected:
    QTemporaryDir dir;
};

TEST_P(VersionPe, ReadsTheFullStringTable)
{
    const PeImage pe = BuildPe(GetParam(), {{kVersion, std::uint16_t(1), ProgramVersion()}});
    ExpectProgramTable(VersionData(WriteFile(dir, "app.exe", pe.bytes)));
}

TEST_P(VersionPe, TakesTheFirstVersionResourceAmongOthers)
{
    auto resources = IconResources({{32, 32, 4, MakeDib(32, 32, 4)}});
    // The icons come first and a second version resource, with id 2, comes last. That one has no
    // string table, so picking it by mistake would fail the checks on the strings.
    resources.push_back({kVersion, std::uint16_t(1), ProgramVersion()});
    resources.push_back({kVersion, std::uint16_t(2), Serialise(VersionRoot({}))});
    const PeImage pe = BuildPe(GetParam(), resources);
    ExpectProgramTable(VersionData(WriteFile(dir, "lib.dll", pe.bytes)));
}

// GoogleTest allows only letters, digits and underscores in these suffixes, hence "PE32plus" in
// place of "PE32+".
INSTANTIATE_TEST_SUITE_P(Bitness, VersionPe, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "PE32plus" : "PE32"; });

TEST(VersionQuery, AnswersEachKindOfSubBlock)
{
    const std::u16string long256(256, u'x'), long1000(1000, u'y');
    // The CodePage text has three characters that code page 1252 holds, at 80, 8C and E9, and one
    // that it lacks, which must come back as a question mark. Embedded is built with an explicit
    // count of 5, because construction from the bare literal would stop at the NUL inside it.
    VerNode table = StringTable(u"040C04E4",
                                {{u"CompanyName", u"Vantorel"},
                                 {u"LegalTrademarks", u""},
                                 {u"Exactly256", long256},
                                 {u"Longer", long1000},
                                 {u"CodePage", u"\u20AC\u0152\u00E9\u4E2D"},
                                 {u"Embedded", std::u16string(u"ab\0cd", 5)}});
    // The text is present in the node but its declared length is zero, and the declaration must
    // win. LegalTrademarks is the contrast: an empty string whose NUL is counted, so it answers 1
    // where this one answers 0.
    VerNode zero = Text(u"Zero", u"ignored");
    zero.valueLength = 0;
    table.children.push_back(zero);
    // The second table lets the queries tell tables apart: 040904B0 exists, while 040904E4 joins
    // one table's language to the other's code page and must find nothing.
    const Bytes version = Serialise(VersionRoot(
        {StringFileInfo({table, StringTable(u"040904B0", {{u"Other", u"en"}})}), VarFileInfo(Translation({0x040C, 0x04E4}))}));
    QTemporaryDir dir;
    const VersionData v(WriteFile(dir, "q.exe", BuildPe(false, {{kVersion, std::uint16_t(1), version}}).bytes));
    ASSERT_TRUE(v.read);

    struct Case {
        const char* subBlock;
        bool ok;
        QByteArray text;
        std::uint32_t length;
    };
    // Names match without regard to case but in full, so "Company" does not find CompanyName.
    // Paths that stop at a table, or go on below a string, fail too. Exactly256 and Longer show
    // that long values are neither cut nor capped: 256 characters answer 257 and 1000 answer 1001.
    const Case cases[] = {
        {"\\StringFileInfo\\040C04E4\\CompanyName", true, "Vantorel", 9},
        {"\\stringfileinfo\\040c04e4\\COMPANYNAME", true, "Vantorel", 9},
        {"\\StringFileInfo\\040C04E4\\Missing", false, {}, 0},
        {"\\StringFileInfo\\040C04E4\\Company", false, {}, 0},
        {"\\StringFileInfo\\040904E4\\CompanyName", false, {}, 0},
        {"\\StringFileInfo\\040904B0\\Other", true, "en", 3},
        {"\\StringFileInfo\\040C04E4\\LegalTrademarks", true, "", 1},
        {"\\StringFileInfo\\040C04E4\\Zero", true, "", 0},
        {"\\StringFileInfo\\040C04E4\\Exactly256", true, QByteArray(256, 'x'), 257},
        {"\\StringFileInfo\\040C04E4\\Longer", true, QByteArray(1000, 'y'), 1001},
        {"\\StringFileInfo\\040C04E4\\CodePage", true, "\x80\x8C\xE9?", 5},
        {"\\StringFileInfo\\040C04E4\\Embedded", true, "ab", 6},
        {"\\StringFileInfo\\040C04E4", false, {}, 0},
        {"\\StringFileInfo", false, {}, 0},
        {"\\StringFileInfo\\040C04E4\\CompanyName\\More", false, {}, 0},
        {"\\VarFileInfo\\TRANSLATION", true, QByteArray("\x0C\x04\xE4\x04", 4), 4},
        {"\\VarFileInfo\\Other", false, {}, 0},
        {"\\Elsewhere\\Translation", false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subBlock);
        const Query q = v.Get(QString::fromLatin1(c.subBlock));
        EXPECT_EQ(q.ok, c.ok);
        // A disagreement on `ok` has already been reported above, and a failed query has no bytes
        // to compare.
        if (!q.ok || !c.ok)
            continue;
        EXPECT_EQ(q.length, c.length);
        // Translation values are binary and compared whole, while texts are compared up to their
        // NUL. The prefix test is case-sensitive, so new rows must spell VarFileInfo this way.
        const bool raw = QByteArray(c.subBlock).startsWith("\\VarFileInfo");
        EXPECT_EQ(raw ? q.bytes : q.Text(), c.text);
    }
    // The empty path means the root, just as a lone backslash does.
    EXPECT_TRUE(v.Get("\\").ok);
    EXPECT_TRUE(v.Get("").ok);
}

TEST(VersionQuery, TranslationTableVariants)
{
    struct Case {
        const char* name;
        std::optional<Bytes> translation; // none: no VarFileInfo at all
        bool ok;
        std::uint32_t length;
    };
    // The length is the value's own count of bytes, not rounded to whole pairs: three bytes answer
    // 3. An empty table is still found, with length 0, whereas a missing one makes the query fail.
    const Case cases[] = {
        {"absent", std::nullopt, false, 0},
        {"empty", Bytes{}, true, 0},
        {"two bytes", Translation({0x040C}), true, 2},
        {"three bytes", Bytes{0x0C, 0x04, 0xE4}, true, 3},
        {"two pairs", Translation({0x040C, 0x04E4, 0x0409, 0x04B0}), true, 8},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<VerNode> children{StringFileInfo({StringTable(u"040C04E4", {{u"ProductName", u"P"}})})};
        if (c.translation)
            children.push_back(VarFileInfo(*c.translation));
        const VersionData v(
            WriteFile(dir, "t.exe", BuildPe(true, {{kVersion, std::uint16_t(1), Serialise(VersionRoot(children))}}).bytes));
        ASSERT_TRUE(v.read);
        const Query q = v.Get("\\VarFileInfo\\Translation");
        EXPECT_EQ(q.ok, c.ok);
        if (!q.ok)
            continue;
        EXPECT_EQ(q.length, c.length);
        // For the empty row data() may be null; Qt makes a null byte array of that, which compares
        // equal to an empty one.
        EXPECT_EQ(q.bytes, QByteArray(reinterpret_cast<const char*>(c.translation->data()), c.length));
        // A careless reader taking a whole pair from a short table still stays in the block.
        const void* p = nullptr;
        std::uint32_t len = 0;
        // Get hands out a copy, so the query is repeated here to obtain the pointer into the block
        // itself. Even after a value of 0, 2 or 3 bytes, four bytes from that pointer must still
        // lie within the block.
        ASSERT_TRUE(plat::VerQueryValueA(v.buffer.data(), "\\VarFileInfo\\Translation", &p, &len));
        EXPECT_LE(static_cast<const std::uint8_t*>(p) + 4, v.buffer.data() + v.size);
        EXPECT_EQ(v.Get("\\StringFileInfo\\040C04E4\\ProductName").Text(), "P");
    }
}

TEST(VersionQuery, RootAnswersWithOrWithoutItsFixedPart)
{
    // Eight bytes more than the fixed part's 52, with a filler that would show up if the answer
    // ran on.
    Bytes longer = FixedInfo();
    longer.resize(60, 0xEE);
    struct Case {
        const char* name;
        Bytes value;
        std::uint32_t length;
    };
    // The root query succeeds in all four rows, and only the length tells whether there is a fixed
    // part: 20 bytes are too few and answer 0, while 60 are cut to 52.
    const Case cases[] = {
        {"no value", Bytes{}, 0},
        {"value shorter than a fixed part", Bytes(20, 0xEE), 0},
        {"fixed part", FixedInfo(), 52},
        {"value longer than a fixed part", longer, 52},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes version = Serialise(VersionRoot(
            {StringFileInfo({StringTable(u"040C04E4", {{u"ProductName", u"P"}})}), VarFileInfo(Translation({0x040C, 0x04E4}))},
            c.value));
        const VersionData v(WriteFile(dir, "n.exe", BuildPe(false, {{kVersion, std::uint16_t(1), version}}).bytes));
        ASSERT_TRUE(v.read);
        const Query root = v.Get("\\");
        ASSERT_TRUE(root.ok);
        EXPECT_EQ(root.length, c.length);
        // Without this guard the next line would read 52 bytes from a value that holds 0 or 20.
        if (c.length) {
            EXPECT_EQ(root.bytes, QByteArray(reinterpret_cast<const char*>(c.value.data()), 52));
        }
        // The root's children follow its value, so finding them shows that the reader skips a
        // value of 0, 20, 52 or 60 bytes correctly.
        EXPECT_TRUE(v.Get("\\VarFileInfo\\Translation").ok);
        EXPECT_EQ(v.Get("\\StringFileInfo\\040C04E4\\ProductName").Text(), "P");
    }
}

// ---- Which version resource, in which language ----

// A version resource whose one table and translation are in `language`, code page 1252,
// with `product` as its ProductName.
Bytes VersionIn(std::uint16_t language, const std::u16string& product)
{
    // Four hexadecimal digits, padded with zeros and in upper case, then the code page: 0x040C
    // gives "040C04E4".
    const std::u16string table
        = (QStringLiteral("%1").arg(language, 4, 16, QChar(u'0')).toUpper() + QStringLiteral("04E4")).toStdU16String();
    return Serialise(VersionRoot(
        {StringFileInfo({StringTable(table, {{u"ProductName", product}})}), VarFileInfo(Translation({language, 0x04E4}))}));
}

// The ProductName that the About box would show: the table that the translation names.
QByteArray ProductShown(const VersionData& v)
{
    const Query translation = v.Get("\\VarFileInfo\\Translation");
    // Four bytes are read below, so a shorter translation is treated like a missing one.
    if (!translation.ok || translation.length < 4)
        return "(no translation)";
    const auto* w = reinterpret_cast<const std::uint8_t*>(translation.bytes.constData());
    // Puts each word together from its low byte first: 0C 04 becomes 040C and E4 04 becomes 04E4,
    // which gives the table name to look in.
    const QString table
        = QStringLiteral("%1%2").arg(w[0] | w[1] << 8, 4, 16, QChar(u'0')).arg(w[2] | w[3] << 8, 4, 16, QChar(u'0'));
    return v.Get("\\StringFileInfo\\" + table.toUpper() + "\\ProductName").Text();
}

TEST(VersionResource, OnlyId1IsLoaded)
{
    using Name = std::variant<std::uint16_t, std::u16string>;
    struct Case {
        const char* name;
        std::vector<Name> names; // each a version resource whose ProductName is its index
        std::optional<QByteArray> shown; // none: no version data
    };
    // In the last row id 1 stands at index 2 of the list, so the product shown must be "2", even
    // though two names and id 2 compete with it.
    const Case cases[] = {
        {"id 1", {std::uint16_t(1)}, "0"},
        {"id 102 only, as some launchers have it", {std::uint16_t(102)}, std::nullopt},
        {"named VS_VERSION_INFO", {u"VS_VERSION_INFO"}, std::nullopt},
        {"names and other ids before id 1 in the directory", {u"A", std::uint16_t(2), std::uint16_t(1), u"VERSION"}, "2"},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        for (bool elf : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (elf ? " (ELF)" : " (PE)"));
            std::vector<Resource> resources;
            // The product name is the resource's index in the list, so the answer says which
            // resource was loaded.
            for (std::size_t i = 0; i < c.names.size(); ++i)
                resources.push_back({kVersion, c.names[i], VersionIn(0x040C, QString::number(i).toStdU16String())});
            const QString path = elf ? WriteFile(dir, "v.elf", BuildElf(true, BuildRes(resources)).bytes)
                                     : WriteFile(dir, "v.exe", BuildPe(false, resources).bytes);
            const VersionData v(path);
            EXPECT_EQ(v.size != 0, c.shown.has_value());
            // Both conditions are needed: one allows the optional to be read, and the other keeps
            // the query away from a file that gave no data. A mismatch between them has been
            // reported just above.
            if (c.shown && v.size) {
                EXPECT_EQ(ProductShown(v), *c.shown);
            }
        }
    }
}

TEST(VersionResource, LanguageFollowsTheUsersMessagesSettings)
{
    // One resource in three languages, in directory order; the lowest id is Arabic.
    const std::vector<Resource> resources{{kVersion, std::uint16_t(1), VersionIn(0x0401, u"Arabe"), 0x0401},
                                          {kVersion, std::uint16_t(1), VersionIn(0x0409, u"English"), 0x0409},
                                          {kVersion, std::uint16_t(1), VersionIn(0x040C, u"Fran\u00E7ais"), 0x040C}};
    struct Case {
        const char *lcAll, *lcMessages, *lang;
        QByteArray shown;
    };
    // LC_ALL goes before LC_MESSAGES, and that before LANG, so "C" in LC_ALL hides the Arabic
    // setting in the fourth row. French is expected where nothing is set or the locale is "C", and
    // English where the file lacks the language, as for German. The literals are split after \xE7
    // because the "a" that follows would be read as another hexadecimal digit.
    const Case cases[] = {
        {"fr_FR.UTF-8", nullptr, nullptr,
         "Fran\xE7"
         "ais"},
        {"fr_CA.UTF-8", nullptr, nullptr,
         "Fran\xE7"
         "ais"},
        {nullptr, nullptr, nullptr,
         "Fran\xE7"
         "ais"},
        {"C", "ar_SA.UTF-8", nullptr,
         "Fran\xE7"
         "ais"},
        {nullptr, "ar_SA.UTF-8", "fr_FR.UTF-8", "Arabe"},
        {nullptr, nullptr, "en_GB.UTF-8", "English"},
        {nullptr, nullptr, "de_DE.UTF-8", "English"},
    };
    QTemporaryDir dir;
    const QString files[]
        = {WriteFile(dir, "l32.dll", BuildPe(false, resources).bytes), WriteFile(dir, "l64.dll", BuildPe(true, resources).bytes),
           WriteFile(dir, "l.elf", BuildElf(true, BuildRes(resources)).bytes)};
    for (const Case& c : cases) {
        // Must be in place before the files are read, and lasts for all three of them.
        const fixture::LocaleEnv env(c.lcAll, c.lcMessages, c.lang);
        for (const QString& path : files) {
            SCOPED_TRACE(testing::Message() << (c.lcAll ? c.lcAll : "-") << " / " << (c.lcMessages ? c.lcMessages : "-") << " / "
                                            << (c.lang ? c.lang : "-") << " " << path.toStdString());
            EXPECT_EQ(ProductShown(VersionData(path)), c.shown);
        }
    }
}

// ---- A file built to make a reader amplify ----

TEST(VersionFile, AmplifyingResourceGivesASmallBlock)
{
    const PeImage pe = BuildPe(false, {{kVersion, std::uint16_t(1), AmplifyingVersion()}});
    // Pins the size of the fixture's file, which gives the limit below its meaning: 1 MiB is less
    // than 16 times this file.
    ASSERT_EQ(pe.bytes.size(), 66560u);
    QTemporaryDir dir;
    const VersionData v(WriteFile(dir, "amplify.exe", pe.bytes));
    ASSERT_TRUE(v.read);
    EXPECT_LT(v.size, 1u << 20);
    EXPECT_TRUE(v.SpareUntouched());
    // The query may succeed, but with length zero: this resource yields no fixed part. The
    // translation can still be read, while ProductName is not found.
    EXPECT_EQ(v.Get("\\").length, 0u);
    EXPECT_EQ(v.Get("\\VarFileInfo\\Translation").bytes, QByteArray("\x0C\x04\xE4\x04", 4));
    EXPECT_FALSE(v.Get("\\StringFileInfo\\040C04E4\\ProductName").ok);
}

TEST(VersionResource, BlockStaysWithinAFewTimesTheResource)
{
    // Shapes that maximise entries per resource byte: empty strings and variables, long
    // names shared by many entries, many small tables.
    auto many = [](std::size_t n, const VerNode& node) { return std::vector<VerNode>(n, node); };
    // A node with an empty key takes 8 bytes, 6 of header and 2 of NUL, so 4000 of them and a
    // 24,000-byte name come to about 56,000 bytes. A reader that stored the table's name again for
    // each string would need 4000 copies of it.
    VerNode longTable = Node(std::u16string(12000, u'n'), 1, {}, many(4000, Node(u"", 1)));
    // Each table takes 20 bytes: 12 for its header and padded key, and 8 for its one empty string.
    // 3000 of them make 60,000.
    std::vector<VerNode> smallTables = many(3000, Node(u"t", 1, {}, {Node(u"", 1)}));
    VerNode emptyVars = Node(u"VarFileInfo", 1, {}, many(8000, Node(u"", 0)));
    VerNode longVar = Node(u"VarFileInfo", 1, {}, {Node(u"Translation", 0, Bytes(60000, 0x41))});
    struct Case {
        const char* name;
        Bytes raw;
    };
    const Case cases[] = {
        {"the 66,560-byte file's resource", AmplifyingVersion()},
        {"long table name, many empty strings", Serialise(VersionRoot({StringFileInfo({longTable})}))},
        {"many one-string tables", Serialise(VersionRoot({StringFileInfo(smallTables)}))},
        {"many empty variables", Serialise(VersionRoot({emptyVars}))},
        {"one long variable", Serialise(VersionRoot({longVar}))},
        {"empty strings without a fixed part",
         Serialise(VersionRoot({StringFileInfo({Node(u"t", 1, {}, many(8000, Node(u"", 1)))})}, Bytes{}))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A node's length is a 16-bit field, so a larger resource could not state its own root
        // length truthfully and the row would test something else.
        ASSERT_LE(c.raw.size(), 0xFFFFu);
        const auto block = plat::detail::VersionBlockFromResource(c.raw.data(), c.raw.size());
        ASSERT_FALSE(block.empty());
        // The limit grows in step with the resource: 60,000 bytes may give at most 240,256. A
        // layout that stores more per entry has to be weighed against the empty strings and
        // variables above, which have the most entries per byte.
        EXPECT_LE(block.size(), 4 * c.raw.size() + 256);
    }
}

TEST(VersionFile, FilesWithoutVersionDataGiveSizeZero)
{
    QTemporaryDir dir;
    struct Case {
        const char* name;
        QString path;
    };
    // The text row starts with "MZ" like a PE image but ends long before offset 0x3C, where the PE
    // header's position would be read. The rows write their files while the table is built, so
    // their names must differ.
    const Case cases[] = {
        {"PE without resources", WriteFile(dir, "bare.exe", BuildPe(false, {}).bytes)},
        {"PE with icons only",
         WriteFile(dir, "icons.exe", BuildPe(true, IconResources({{32, 32, 4, MakeDib(32, 32, 4)}})).bytes)},
        {"icon file", WriteFile(dir, "a.ico", IcoFile({{32, 32, 4, MakeDib(32, 32, 4)}}))},
        {"text", WriteFile(dir, "a.txt", Bytes{'M', 'Z', 'h', 'e', 'l', 'l', 'o'})},
        {"empty", WriteFile(dir, "empty.exe", Bytes{})},
        {"ELF without our section", WriteFile(dir, "plain.elf", BuildElf(true, {1, 2, 3, 4}, ".data").bytes)},
        {"directory", dir.path()},
        {"missing", dir.filePath("missing.exe")},
        {"empty path", QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(plat::GetFileVersionInfoSizeA(c.path, nullptr), 0u);
        std::vector<std::uint8_t> buffer(64, 0xCD);
        // The buffer starts full of 0xCD. The failed read must clear it far enough for the query
        // below to find nothing, as a caller may go on to query without looking at the result.
        EXPECT_FALSE(plat::GetFileVersionInfoA(c.path, 0, std::uint32_t(buffer.size()), buffer.data()));
        const void* p = nullptr;
        std::uint32_t len = 0;
        EXPECT_FALSE(plat::VerQueryValueA(buffer.data(), "\\", &p, &len)); // the block reads as empty
    }
}

TEST(VersionFile, ReadIntoAShortBufferFailsAndLeavesAnEmptyBlock)
{
    QTemporaryDir dir;
    const QString path = WriteFile(dir, "app.exe", BuildPe(false, {{kVersion, std::uint16_t(1), ProgramVersion()}}).bytes);
    const std::uint32_t size = plat::GetFileVersionInfoSizeA(path, nullptr);
    ASSERT_GT(size, 64u);
    std::vector<std::uint8_t> buffer(size, 0xCD);
    // One byte short is refused outright and does not give a shortened block; both queries that
    // follow must then fail.
    EXPECT_FALSE(plat::GetFileVersionInfoA(path, 0, size - 1, buffer.data()));
    const void* p = nullptr;
    std::uint32_t len = 0;
    EXPECT_FALSE(plat::VerQueryValueA(buffer.data(), "\\", &p, &len));
    EXPECT_FALSE(plat::VerQueryValueA(buffer.data(), "\\VarFileInfo\\Translation", &p, &len));
    EXPECT_FALSE(plat::GetFileVersionInfoA(path, 0, size, nullptr));
    std::uint8_t tiny[8] = {};
    // Eight bytes cannot hold the block's header, which has a field at bytes 8 to 11. The array
    // starts as zeros and must be all zeros after the failed read.
    EXPECT_FALSE(plat::GetFileVersionInfoA(path, 0, sizeof tiny, tiny));
    EXPECT_TRUE(std::all_of(std::begin(tiny), std::end(tiny), [](std::uint8_t b) { return b == 0; }));
}

TEST(VersionFile, EveryTruncationBeforeTheEndOfTheVersionDataGivesNothing)
{
    const PeImage pe = BuildPe(false, {{kVersion, std::uint16_t(1), ProgramVersion()}});
    // The data entry holds an address in the loaded image. Subtracting the section's address and
    // adding its file offset turns it into a file position; the size in the next word then gives
    // the end. With the section at address 0x2000 and offset 0x400, data at 0x2100 would start at
    // file offset 0x500.
    const std::uint32_t dataEnd
        = Get32(pe.bytes, pe.dataEntries[0]) - pe.rsrcRva + pe.rsrcOffset + Get32(pe.bytes, pe.dataEntries[0] + 4);
    // Works on the bytes in memory, as writing a file for each length would be slow. The ASSERT
    // stops at the first length that gives a block.
    for (std::size_t cut = 0; cut < dataEnd; ++cut)
        ASSERT_TRUE(plat::detail::VersionBlockFromBytes(pe.bytes.data(), cut).empty()) << cut;
    // The whole data and nothing after it is enough, so whatever padding follows in the file is
    // not required.
    EXPECT_FALSE(plat::detail::VersionBlockFromBytes(pe.bytes.data(), dataEnd).empty());

    QTemporaryDir dir;
    // A few of the cuts again through the file interface: after "MZ", just past the 64-byte DOS
    // header, inside the first entry of the resource directory, and one byte before the end.
    for (std::size_t cut : {std::size_t(2), std::size_t(0x50), std::size_t(pe.rsrcOffset + 20), std::size_t(dataEnd - 1)}) {
        const Bytes head(pe.bytes.begin(), pe.bytes.begin() + std::ptrdiff_t(cut));
        EXPECT_EQ(plat::GetFileVersionInfoSizeA(WriteFile(dir, "cut.exe", head), nullptr), 0u) << cut;
    }
}

TEST(VersionFile, HostileHeadersAndDirectoriesGiveNothing)
{
    struct Case {
        const char* name;
        std::function<void(PeImage&)> corrupt;
    };
    // Set in a resource directory entry, this bit says that the offset leads to another directory
    // and not to data. The bit alone, with offset zero, therefore leads back to the root.
    const std::uint32_t kHigh = 0x80000000u;
    // The offsets counted from optionalOffset are those of PE32: the number of data directories at
    // 92, and the directories themselves from 96, 8 bytes each. Resources are the third, so a
    // count of two leaves them out. In a section header, 16 is the size of the raw data and 20 its
    // file offset.
    const Case cases[] = {
        {"PE offset beyond the file", [](PeImage& p) { Set32(p.bytes, 0x3C, 0xFFFFFFF0u); }},
        {"no PE signature", [](PeImage& p) { p.bytes[p.peOffset] = 'X'; }},
        {"unknown optional header", [](PeImage& p) { Set16(p.bytes, p.optionalOffset, 0x107); }},
        {"optional header too short", [](PeImage& p) { Set16(p.bytes, p.peOffset + 20, 100); }},
        {"optional header beyond the file", [](PeImage& p) { Set16(p.bytes, p.peOffset + 20, 0xFFFF); }},
        {"two data directories", [](PeImage& p) { Set32(p.bytes, p.optionalOffset + 92, 2); }},
        {"no sections", [](PeImage& p) { Set16(p.bytes, p.peOffset + 6, 0); }},
        {"section table beyond the file", [](PeImage& p) { Set16(p.bytes, p.peOffset + 6, 0xFFFF); }},
        {"section raw data shorter than the directory", [](PeImage& p) { Set32(p.bytes, p.sectionTable + 16, 0x10); }},
        {"section data beyond the file", [](PeImage& p) { Set32(p.bytes, p.sectionTable + 20, 0xFFFFFE00u); }},
        {"resources outside every section", [](PeImage& p) { Set32(p.bytes, p.optionalOffset + 96 + 16, 0x7FFFF000u); }},
        {"directory counts huge",
         [](PeImage& p) {
             // The two counts, of named and of numbered entries, are added together: 131,070
             // entries of 8 bytes, more than a megabyte in a small file.
             Set16(p.bytes, p.rsrcOffset + 14, 0xFFFF);
             Set16(p.bytes, p.rsrcOffset + 12, 0xFFFF);
         }},
        {"type loops back to the root", [=](PeImage& p) { Set32(p.bytes, p.typeEntry[kVersion] + 4, kHigh); }},
        {"type entry is data", [](PeImage& p) { Set32(p.bytes, p.typeEntry[kVersion] + 4, 0); }},
        {"type directory beyond the section",
         [=](PeImage& p) { Set32(p.bytes, p.typeEntry[kVersion] + 4, kHigh | 0x7FFFFFF0u); }},
        {"language level loops to itself",
         [=](PeImage& p) {
             // name entry -> language directory whose entry points back at it
             const std::uint32_t nameDir = (Get32(p.bytes, p.typeEntry[kVersion] + 4) & ~kHigh) + p.rsrcOffset;
             // A directory's header takes 16 bytes, and an entry's target is its second word,
             // hence 16 + 4. nameDir is a file position, whereas langDir stays relative to the
             // resource section because it is written back below as an entry's target.
             const std::uint32_t langDir = Get32(p.bytes, nameDir + 16 + 4) & ~kHigh;
             Set32(p.bytes, p.rsrcOffset + langDir + 16 + 4, kHigh | langDir);
         }},
        {"data size huge", [](PeImage& p) { Set32(p.bytes, p.dataEntries[0] + 4, 0xFFFFFFFFu); }},
        {"data beyond the section", [](PeImage& p) { Set32(p.bytes, p.dataEntries[0], 0xFFFFFFF0u); }},
        {"data too short for a node", [](PeImage& p) { Set32(p.bytes, p.dataEntries[0] + 4, 3); }},
        {"root length zero",
         [](PeImage& p) {
             // Turns the data entry's address into a file position; the first word there is the
             // root node's length.
             const std::uint32_t at = Get32(p.bytes, p.dataEntries[0]) - p.rsrcRva + p.rsrcOffset;
             Set16(p.bytes, at, 0);
         }},
        {"root key unterminated",
         [](PeImage& p) {
             const std::uint32_t at = Get32(p.bytes, p.dataEntries[0]) - p.rsrcRva + p.rsrcOffset;
             // Ten bytes cover the 6-byte node header and two characters of the key, so the node
             // ends before the key's NUL.
             Set16(p.bytes, at, 10);
         }},
    };
    QTemporaryDir dir;
    for (bool pe64 : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (pe64 ? " (PE32+)" : " (PE32)"));
            PeImage pe = BuildPe(pe64, {{kVersion, std::uint16_t(1), ProgramVersion()}});
            // In PE32+ the count of data directories lies at 108 and the directories start at 112,
            // so the two rows that touch them need other offsets. They are recognised by their
            // text: a row renamed above must be renamed here as well, or it would change the wrong
            // bytes.
            if (pe64 && std::string(c.name) == "two data directories")
                Set32(pe.bytes, pe.optionalOffset + 108, 2);
            else if (pe64 && std::string(c.name) == "resources outside every section")
                Set32(pe.bytes, pe.optionalOffset + 112 + 16, 0x7FFFF000u);
            else
                c.corrupt(pe);
            EXPECT_EQ(plat::GetFileVersionInfoSizeA(WriteFile(dir, "bad.exe", pe.bytes), nullptr), 0u);
        }
    }
}

TEST(VersionResource, MalformedNodesAreCutToWhatTheResourceHolds)
{
    struct Case {
        const char* name;
        // Changes the tree before it is serialised, setting the length fields to values that do
        // not fit the content.
        std::function<void(VerNode& root)> corrupt;
        // Expected answers: CompanyName, ProductName, translation length (nullopt: query fails).
        std::optional<QByteArray> company, product;
        std::optional<std::uint32_t> translationLength, companyLength;
    };
    // The first child of the root is StringFileInfo and its first child the string table, in the
    // order built below.
    auto table = [](VerNode& root) -> VerNode& { return root.children[0].children[0]; };
    // A length that is too large is cut to what the parent holds, while zero or an unfinished key
    // ends the list at that node. So FileVersion with length 0 loses ProductName after it but not
    // CompanyName before it, and a StringFileInfo of length 0 takes the translation with it.
    // Length 12 leaves room for three characters of "CompanyName" and no NUL.
    const Case cases[] = {
        {"intact", [](VerNode&) {}, "Vantorel", "Vantorel", 4, 9},
        {"value length beyond its node", [&](VerNode& r) { table(r).children[0].valueLength = 0xFFFF; }, "Vantorel", "Vantorel",
         4, 9},
        {"translation length beyond its node", [](VerNode& r) { r.children[1].children[0].valueLength = 0xFFFF; }, "Vantorel",
         "Vantorel", 4, 9},
        {"table longer than its parent", [&](VerNode& r) { table(r).length = 0xFFF0; }, "Vantorel", "Vantorel", 4, 9},
        {"string of length zero stops the table", [&](VerNode& r) { table(r).children[1].length = 0; }, "Vantorel", std::nullopt,
         4, 9},
        {"key cut by its node stops the table", [&](VerNode& r) { table(r).children[0].length = 12; }, std::nullopt, std::nullopt,
         4, std::nullopt},
        {"StringFileInfo of length zero", [](VerNode& r) { r.children[0].length = 0; }, std::nullopt, std::nullopt, std::nullopt,
         std::nullopt},
        {"root longer than the data", [](VerNode& r) { r.length = 0xFFFF; }, "Vantorel", "Vantorel", 4, 9},
        {"fixed part longer than the root", [](VerNode& r) { r.valueLength = 0xFFFF; }, std::nullopt, std::nullopt, std::nullopt,
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VerNode root = VersionRoot(
            {StringFileInfo({StringTable(
                 u"040C04E4", {{u"CompanyName", u"Vantorel"}, {u"FileVersion", u"1.0.0.0"}, {u"ProductName", u"Vantorel"}})}),
             VarFileInfo(Translation({0x040C, 0x04E4}))});
        c.corrupt(root);
        const Bytes raw = Serialise(root);
        const std::vector<std::uint8_t> block = plat::detail::VersionBlockFromResource(raw.data(), raw.size());
        // Even the worst row still gives a block; the damage shows in the queries, not as a
        // missing block.
        ASSERT_FALSE(block.empty());
        // Does for a block in memory what VersionData::Get does for one read from a file, with the
        // same limit on where an answer may end.
        auto get = [&](const char* sub) {
            Query q;
            const void* p = nullptr;
            q.ok = plat::VerQueryValueA(block.data(), sub, &p, &q.length);
            if (q.ok) {
                EXPECT_LE(static_cast<const std::uint8_t*>(p) + q.length, block.data() + block.size());
                q.bytes = QByteArray(static_cast<const char*>(p), q.length);
            }
            return q;
        };
        const Query company = get("\\StringFileInfo\\040C04E4\\CompanyName");
        const Query product = get("\\StringFileInfo\\040C04E4\\ProductName");
        const Query translation = get("\\VarFileInfo\\Translation");
        EXPECT_EQ(company.ok, c.company.has_value());
        if (company.ok && c.company) {
            EXPECT_EQ(company.Text(), *c.company);
            // Read without a check of its own, so a row that states a company must also state its
            // length.
            EXPECT_EQ(company.length, *c.companyLength);
        }
        EXPECT_EQ(product.ok, c.product.has_value());
        if (product.ok && c.product) {
            EXPECT_EQ(product.Text(), *c.product);
        }
        EXPECT_EQ(translation.ok, c.translationLength.has_value());
        if (translation.ok && c.translationLength) {
            EXPECT_EQ(translation.length, *c.translationLength);
        }
    }
}

TEST(VersionResource, NodesEndingRightAfterTheirKeyAreKept)
{
    // A node may hold nothing but its key: it then ends right after the key's NUL, on a
    // four-byte boundary or not. Such a node is valid, and the nodes after it count.
    auto bare = [](const std::u16string& key) {
        VerNode n = Node(key, 1);
        // The 6-byte header plus two bytes for each character and the NUL. "VarFileInfo" ends at
        // 30, so the next node starts two bytes later, at 32; "StringFileInfo" ends at 36 and
        // needs no padding.
        n.length = std::uint16_t(6 + 2 * (key.size() + 1)); // no padding after the NUL
        return n;
    };
    struct Check {
        const char* subBlock;
        std::optional<QByteArray> text; // none: the query fails
        std::uint32_t length;
    };
    struct Case {
        const char* name;
        VerNode root;
        std::vector<Check> checks;
    };
    const StringPairs product = {{u"ProductName", u"Vantorel"}};
    // A string node without a value is found and answers an empty text of length 0, unlike a name
    // that is absent. The nodes placed after the bare ones show that the walk steps over them by
    // the rounded length.
    const Case cases[] = {
        {"an empty StringFileInfo, then VarFileInfo",
         VersionRoot({bare(u"StringFileInfo"), VarFileInfo(Translation({0x040C, 0x04E4}))}),
         {{"\\VarFileInfo\\Translation", QByteArray("\x0C\x04\xE4\x04", 4), 4},
          {"\\StringFileInfo\\040C04E4\\ProductName", std::nullopt, 0}}},
        {"an empty VarFileInfo ending off a four-byte boundary, then StringFileInfo",
         VersionRoot({bare(u"VarFileInfo"), StringFileInfo({StringTable(u"040C04E4", product)})}),
         {{"\\StringFileInfo\\040C04E4\\ProductName", "Vantorel", 9}, {"\\VarFileInfo\\Translation", std::nullopt, 0}}},
        {"an empty table, then a full one",
         VersionRoot({StringFileInfo({bare(u"040904B0"), StringTable(u"040C04E4", product)})}),
         {{"\\StringFileInfo\\040C04E4\\ProductName", "Vantorel", 9}}},
        {"strings without a value between two others",
         VersionRoot({StringFileInfo({Node(u"040C04E4", 1, {},
                                           {Text(u"CompanyName", u"Vantorel"), bare(u"Comments"), bare(u"Key"),
                                            Text(u"ProductName", u"Vantorel")})}),
                      VarFileInfo(Translation({0x040C, 0x04E4}))}),
         {{"\\StringFileInfo\\040C04E4\\CompanyName", "Vantorel", 9},
          {"\\StringFileInfo\\040C04E4\\Comments", "", 0},
          {"\\StringFileInfo\\040C04E4\\Key", "", 0},
          {"\\StringFileInfo\\040C04E4\\ProductName", "Vantorel", 9},
          {"\\VarFileInfo\\Translation", QByteArray("\x0C\x04\xE4\x04", 4), 4}}},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const VersionData v(WriteFile(dir, "e.exe", BuildPe(false, {{kVersion, std::uint16_t(1), Serialise(c.root)}}).bytes));
        ASSERT_TRUE(v.read);
        for (const Check& k : c.checks) {
            SCOPED_TRACE(k.subBlock);
            const Query q = v.Get(QString::fromLatin1(k.subBlock));
            // An ASSERT, because the optional text is read further down once the query has
            // succeeded.
            ASSERT_EQ(q.ok, k.text.has_value());
            if (!q.ok)
                continue;
            EXPECT_EQ(q.length, k.length);
            EXPECT_EQ(QByteArray(k.subBlock).startsWith("\\VarFileInfo") ? q.bytes : q.Text(), *k.text);
        }
    }
}

TEST(VersionQuery, ARootWithNothingButItsKeyAnswersLengthZero)
{
    // "VS_VERSION_INFO" and its NUL end at byte 38; padded, the whole root is 40 bytes.
    const Bytes root = Serialise(VersionRoot({}, Bytes{}));
    ASSERT_EQ(root.size(), 40u);
    QTemporaryDir dir;
    const VersionData v(WriteFile(dir, "r.exe", BuildPe(true, {{kVersion, std::uint16_t(1), root}}).bytes));
    // A root without content still counts as version data: the size is not zero, and the root
    // query succeeds with length zero, while queries for its children fail.
    ASSERT_GT(v.size, 0u);
    ASSERT_TRUE(v.read);
    const Query fixed = v.Get("\\");
    ASSERT_TRUE(fixed.ok);
    EXPECT_EQ(fixed.length, 0u);
    EXPECT_FALSE(v.Get("\\VarFileInfo\\Translation").ok);
    EXPECT_FALSE(v.Get("\\StringFileInfo\\040C04E4\\ProductName").ok);
    EXPECT_TRUE(v.SpareUntouched());
}

TEST(VersionQuery, NamesAndValuesPastTheValidBytesAreNeverRead)
{
    // A block handed in by a caller, its header or a text changed so that an answer
    // would take bytes that lie in the caller's buffer but past the count the block
    // declares valid, or past the end of a text. Each change would still answer the
    // query if the reader believed it.
    constexpr std::size_t kValidWord = 4, kResourceWord = 8; // block header
    QTemporaryDir dir;
    const VersionData v(WriteFile(dir, "b.exe", BuildPe(false, {{kVersion, std::uint16_t(1), ProgramVersion()}}).bytes));
    ASSERT_TRUE(v.read);
    // Leaves out the spare bytes, so the copy is exactly the block as read.
    const Bytes block(v.buffer.begin(), v.buffer.begin() + v.size);
    struct Case {
        const char* name;
        const char* subBlock;
        std::function<void(Bytes&)> forge;
    };
    // The first row makes the resource 32 bytes longer than it is, and the second lowers the count
    // of valid bytes by one, which cuts the end of the text area.
    const Case cases[] = {
        {"the resource running past the valid bytes", "\\VarFileInfo\\Translation",
         [](Bytes& b) { Set32(b, kResourceWord, Get32(b, kResourceWord) + 32); }},
        {"the text area ending past the valid bytes", "\\StringFileInfo\\040C04E4\\CompanyName",
         [](Bytes& b) { Set32(b, kValidWord, Get32(b, kValidWord) - 1); }},
        {"a text without its NUL", "\\StringFileInfo\\040C04E4\\CompanyName",
         [](Bytes& b) {
             const void* p = nullptr;
             std::uint32_t len = 0;
             ASSERT_TRUE(plat::VerQueryValueA(b.data(), "\\StringFileInfo\\040C04E4\\CompanyName", &p, &len));
             // The length already counts the text's NUL, so the byte changed is the one after the
             // counted bytes. The query must refuse once that byte is no longer zero.
             b[std::size_t(static_cast<const std::uint8_t*>(p) - b.data()) + len] = 'x';
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const void* p = nullptr;
        std::uint32_t len = 0;
        Bytes forged = block;
        // The 64 extra zero bytes keep the 32 bytes claimed by the first row inside the vector. A
        // reader that believed the header would thus get an answer and not crash, and the test
        // would show it.
        forged.resize(block.size() + 64, 0);
        // Proves that the query works before the change, so that the refusal afterwards can come
        // only from the forged bytes.
        ASSERT_TRUE(plat::VerQueryValueA(forged.data(), c.subBlock, &p, &len)) << "the unforged block answers";
        c.forge(forged);
        EXPECT_FALSE(plat::VerQueryValueA(forged.data(), c.subBlock, &p, &len));
    }
}

TEST(VersionQuery, RefusesBlocksThatAreNotOurs)
{
    const void* p = nullptr;
    std::uint32_t len = 0;
    EXPECT_FALSE(plat::VerQueryValueA(nullptr, "\\", &p, &len));
    std::vector<std::uint8_t> garbage(128, 0xAB);
    EXPECT_FALSE(plat::VerQueryValueA(garbage.data(), "\\", &p, &len));

    // A block whose header claims a resource beyond its valid bytes.
    const Bytes raw = ProgramVersion();
    std::vector<std::uint8_t> block = plat::detail::VersionBlockFromResource(raw.data(), raw.size());
    ASSERT_FALSE(block.empty());
    Bytes forged(block.begin(), block.end());
    Set32(forged, 8, 0x10000000u); // the resource's length
    EXPECT_FALSE(plat::VerQueryValueA(forged.data(), "\\StringFileInfo\\040C04E4\\CompanyName", &p, &len));
    // Starts again from the good block, so that the next refusal is due to this change alone.
    forged = Bytes(block.begin(), block.end());
    Set32(forged, 4, 20); // fewer valid bytes than a header
    EXPECT_FALSE(plat::VerQueryValueA(forged.data(), "\\", &p, &len));
}

// ---- Our own executable: a .res image in an ELF section ----

TEST(VersionElf, RunningExecutableCarriesTheProgramTable) { ExpectProgramTable(VersionData(QStringLiteral("/proc/self/exe"))); }

TEST(VersionElf, BuiltElfFilesOfBothClassesAndByteOrders)
{
    // A big-endian machine's executable (s390x) has big-endian ELF headers around the
    // same little-endian .res image.
    QTemporaryDir dir;
    for (bool is64 : {false, true}) {
        for (bool bigEndian : {false, true}) {
            SCOPED_TRACE(std::string(is64 ? "ELF64" : "ELF32") + (bigEndian ? " big-endian" : " little-endian"));
            // The .res image is built the same way in all four rounds; only the ELF class and the
            // byte order of the headers around it change.
            const Bytes res = BuildRes({{kVersion, std::uint16_t(1), ProgramVersion()}});
            ExpectProgramTable(VersionData(WriteFile(dir, "prog", BuildElf(is64, res, ".vantorel_rsrc", bigEndian).bytes)));
        }
    }
}

TEST(VersionElf, HostileSectionHeadersAndResImagesGiveNothing)
{
    struct Case {
        const char* name;
        std::function<void(ElfImage&)> corrupt;
    };
    // The offsets are those of ELF64: section headers' position at 0x28, entry size at 0x3A,
    // string table index at 0x3E, byte order at 5. Section 1 is the string table and section 2
    // ours; type 8 means a section without bytes in the file. The .res image opens with a 32-byte
    // empty entry, so the version entry starts at 32 with its data size, then its header size. A
    // header size of zero in the leading entry would make it its own successor.
    const Case cases[] = {
        {"section headers beyond the file", [](ElfImage& e) { Set64(e.bytes, 0x28, 0xFFFFFFFFFFFF0000ull); }},
        {"section entries too small", [](ElfImage& e) { Set16(e.bytes, 0x3A, 8); }},
        {"string table index out of range", [](ElfImage& e) { Set16(e.bytes, 0x3E, 7); }},
        {"string table beyond the file", [](ElfImage& e) { Set64(e.bytes, e.sectionHeaders + e.entrySize + 24, 1ull << 40); }},
        {"name offset beyond the string table",
         [](ElfImage& e) { Set32(e.bytes, e.sectionHeaders + 2 * e.entrySize, 0xFFFFFFF0u); }},
        {"section without bits", [](ElfImage& e) { Set32(e.bytes, e.sectionHeaders + 2 * e.entrySize + 4, 8); }},
        {"section size huge", [](ElfImage& e) { Set64(e.bytes, e.sectionHeaders + 2 * e.entrySize + 32, ~0ull); }},
        {"byte order neither little nor big", [](ElfImage& e) { e.bytes[5] = 3; }},
        {"little-endian headers marked big-endian", [](ElfImage& e) { e.bytes[5] = 2; }},
        {"resource header size huge", [](ElfImage& e) { Set32(e.bytes, e.dataOffset + 32 + 4, 0xFFFFFFF0u); }},
        {"resource data size huge", [](ElfImage& e) { Set32(e.bytes, e.dataOffset + 32, 0xFFFFFFF0u); }},
        {"resource header size too small", [](ElfImage& e) { Set32(e.bytes, e.dataOffset + 32 + 4, 4); }},
        {"leading entry loops on itself", [](ElfImage& e) { Set32(e.bytes, e.dataOffset + 4, 0); }},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built as ELF64 because the rows use that class's offsets.
        ElfImage elf = BuildElf(true, BuildRes({{kVersion, std::uint16_t(1), ProgramVersion()}}));
        // The unchanged file must give version data first; otherwise a zero after the change would
        // prove nothing.
        ASSERT_GT(plat::GetFileVersionInfoSizeA(WriteFile(dir, "ok", elf.bytes), nullptr), 0u);
        c.corrupt(elf);
        EXPECT_EQ(plat::GetFileVersionInfoSizeA(WriteFile(dir, "bad", elf.bytes), nullptr), 0u);
    }
}

} // namespace
