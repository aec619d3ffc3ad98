// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The About component: size text, and OpenDlg's stops and fills, with the modal run
// observed from inside.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include "APropos.h"
#include "AboutDlg.h"
#include "URLLink.h"
#include "controls.h"
#include "extctrls.h"
#include "formatsettings.h"
#include "locale_env.h"
#include "pe_builder_gui.h"

// The cases sit on both sides of each change of unit or precision. 999 has e = 2, hence one
// decimal, while 1000 already moves to Ko and reads 0,98 because the divisor is 1024. 1152 / 1024
// is exactly 1.125, so it also pins rounding half away from zero.
TEST(SizeToText, FollowsPowersOfTenWithPowersOf1024)
{
    // The expected texts carry a decimal comma, so the shared settings are replaced before the
    // first conversion.
    plat::FormatSettings() = plat::FormatSettingsFor(QStringLiteral("fr_FR"), QStringLiteral("fr_FR"));
    const std::pair<std::int32_t, const char*> cases[] = {
        {0, "0,00    o"},     {7, "7,00    o"},     {99, "99,00    o"},      {999, "999,0    o"},     {1000, "0,98 Ko"},
        {1024, "1,00 Ko"},    {1152, "1,13 Ko"},    {12345, "12,06 Ko"},     {100000, "97,7 Ko"},     {368640, "360,0 Ko"},
        {999999, "976,6 Ko"}, {1000000, "0,95 Mo"}, {123456789, "117,7 Mo"}, {2147483647, "2,00 Go"}, {-1, "-1,00    o"},
    };
    for (const auto& [size, text] : cases)
        EXPECT_EQ(apropos::SizeToText(size), QString::fromUtf8(text)) << size;
}

namespace {
// The labels expected to be empty when no version text can be read. Label7 and Label10 are left
// out because they carry the path and the date with the size, which need no version data.
const char* const kNine[] = {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "URLLink1", "Label8", "Label9"};

// What one call of open() observed. The captions are filled whether or not the dialog was shown;
// the icon is looked at only from inside the modal run, so it stays false otherwise.
struct Seen {
    bool shown = false;
    std::map<QString, QString> captions;
    bool icon = false;
    int nestedRuns = 0;
};

// Gives each test a fresh component owned by a form, plus a temporary directory for its files.
// TearDown deletes the component before the members are destroyed, so the owner form outlives it.
class OpenDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::FormatSettings() = plat::FormatSettingsFor(QStringLiteral("fr_FR"), QStringLiteral("fr_FR"));
        ASSERT_TRUE(dir.isValid());
        apropos = new TAPropos(&owner);
    }
    void TearDown() override { delete apropos; }

    // Searches the top-level widgets on each call instead of keeping a pointer, so a test that
    // replaces the component holds no stale dialog. The result is null when there is no TAbout.
    TAbout* dialog() const
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* about = qobject_cast<TAbout*>(w))
                return about;
        return nullptr;
    }

    // Needs an existing dialog holding all eleven labels, since neither lookup is checked for
    // null. The dialog need not be visible.
    std::map<QString, QString> captions() const
    {
        std::map<QString, QString> out;
        for (const char* name :
             {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "URLLink1", "Label8", "Label9", "Label7", "Label10"})
            out[name] = dialog()->findChild<plat::TLabel*>(name)->Caption();
        return out;
    }

    // Runs OpenDlg; if the dialog runs modally, looks at it from inside, then closes it.
    Seen open(const QString& path, const std::function<void()>& inside = {})
    {
        Seen seen;
        apropos->SetFilename(path);
        // Queued before OpenDlg because that call blocks while the dialog is modal; the timer then
        // fires from the dialog's own event loop. The lambda captures locals by reference, so it
        // has to run before open() returns.
        QTimer::singleShot(0, [&] {
            if (QApplication::activeModalWidget() != dialog())
                return;
            seen.shown = true;
            seen.captions = captions();
            seen.icon = !dialog()->Image1->Picture().Empty();
            // Runs after the captions are copied and before the click, so the callback works on a
            // visible dialog and cannot alter what was recorded.
            if (inside)
                inside();
            dialog()->Button1->click();
        });
        apropos->OpenDlg();
        // If OpenDlg returned without a modal run, the timer is still pending; this fires it while
        // seen and inside are alive.
        QCoreApplication::processEvents();
        // Without a modal run the callback recorded nothing, so the captions are read here as
        // OpenDlg left them.
        if (!seen.shown)
            seen.captions = captions();
        return seen;
    }

    QString write(const QString& name, const fixture::Bytes& bytes) { return fixture::WriteFile(dir, name, bytes); }

    plat::TForm owner;
    TAPropos* apropos = nullptr;
    QTemporaryDir dir;
};
} // namespace

TEST_F(OpenDlgTest, DescribesTheProgramItself)
{
    const Seen seen = open(QCoreApplication::applicationFilePath());
    ASSERT_TRUE(seen.shown);
    const auto& c = seen.captions;
    EXPECT_EQ(c.at("Label1"), "Vantorel");
    EXPECT_EQ(c.at("Label2"), "Vantorel");
    EXPECT_EQ(c.at("Label3"), "Convertisseur de distances astronomiques");
    EXPECT_EQ(c.at("Label4"), "Version 1.0 (Build 1.0.0.0)");
    EXPECT_EQ(c.at("Label5"), "Copyright © 2026 The Vantorel developers");
    EXPECT_EQ(c.at("URLLink1"), "vantorel.example.org");
    EXPECT_EQ(c.at("Label6"), "");
    EXPECT_EQ(c.at("Label8"), "");
    EXPECT_EQ(c.at("Label9"), "");
    // The size depends on how the test program was built, so only the unit is checked.
    EXPECT_TRUE(c.at("Label10").endsWith(" Mo)") || c.at("Label10").endsWith(" Ko)")) << c.at("Label10").toStdString();
    EXPECT_TRUE(seen.icon);
}

TEST_F(OpenDlgTest, FileWithoutVersionDataShowsFileFactsOnly)
{
    open(QCoreApplication::applicationFilePath()); // leaves every caption filled
    // 368640 is 360 * 1024, which gives a round figure: 360,0 Ko.
    fixture::Bytes bytes(368640, 'x');
    const QString path = write("plain.txt", bytes);
    const Seen seen = open(path);
    ASSERT_TRUE(seen.shown);
    for (const char* name : kNine)
        EXPECT_EQ(seen.captions.at(name), "") << name;
    EXPECT_TRUE(seen.captions.at("Label10").endsWith("(360,0 Ko)")) << seen.captions.at("Label10").toStdString();
    EXPECT_FALSE(seen.icon);
    EXPECT_TRUE(seen.captions.at("Label7").endsWith("plain.txt"));
}

// Checks two things for each path: no modal run takes place, and the nine version captions are
// cleared all the same.
TEST_F(OpenDlgTest, StopsWithoutShowing)
{
    using namespace fixture;
    const Bytes noTranslation = Serialise(VersionRoot({StringFileInfo({StringTable(u"040C04E4", ProgramStrings())})}));
    // The translation holds a single 16-bit word, 2 bytes, where a language and code page pair
    // takes 4.
    const Bytes shortTranslation = Serialise(
        VersionRoot({StringFileInfo({StringTable(u"040C04E4", ProgramStrings())}), VarFileInfo(Translation({0x040C}))}));
    const std::pair<const char*, QString> cases[] = {
        {"no translation table", write("a.exe", BuildPe(false, {{kVersion, std::uint16_t(1), noTranslation}}).bytes)},
        {"translation under 4 bytes", write("b.exe", BuildPe(true, {{kVersion, std::uint16_t(1), shortTranslation}}).bytes)},
        {"missing file", dir.filePath("absent.exe")},
        {"a directory", dir.path()},
        {"empty name", QString()},
    };
    for (const auto& [what, path] : cases) {
        // Fills the captions again before each case; otherwise the blanks left by the previous
        // case would let this one pass.
        open(QCoreApplication::applicationFilePath());
        const Seen seen = open(path);
        EXPECT_FALSE(seen.shown) << what;
        for (const char* name : kNine)
            EXPECT_EQ(seen.captions.at(name), "") << what << " " << name;
    }
}

TEST_F(OpenDlgTest, OwnerThatIsNotAFormNeverOpens)
{
    QObject notAForm;
    // The fixture's component is replaced by hand, and each one is deleted before the next is
    // made. The one owned by notAForm goes while that local object still exists.
    delete apropos;
    apropos = new TAPropos(&notAForm);
    EXPECT_FALSE(open(QCoreApplication::applicationFilePath()).shown);
    delete apropos;
    apropos = new TAPropos(nullptr);
    EXPECT_FALSE(open(QCoreApplication::applicationFilePath()).shown);
    delete apropos;
    // TearDown deletes this pointer too; null turns that into a no-op.
    apropos = nullptr;
}

TEST_F(OpenDlgTest, CallWhileVisibleRefreshesWithoutASecondRun)
{
    // Stays -1 if the callback never ran; 0 means the inner call ran no event loop, 1 that it did.
    int depthSeen = -1;
    const Seen seen = open(QCoreApplication::applicationFilePath(), [&] {
        bool nested = false;
        QTimer::singleShot(0, [&] { nested = true; });
        apropos->OpenDlg(); // must return at once, without a nested modal loop
        depthSeen = nested ? 1 : 0;
        EXPECT_EQ(dialog()->Label2->Caption(), "Vantorel");
    });
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(depthSeen, 0);
}

TEST_F(OpenDlgTest, MidnightShowsTheDateAlone)
{
    const QString path = write("midnight.bin", fixture::Bytes(10, 0));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2003, 2, 14), QTime(0, 0)), QFileDevice::FileModificationTime));
    file.close();
    const Seen seen = open(path);
    EXPECT_EQ(seen.captions.at("Label10"), "14/02/2003 (10,00    o)");
    // The file has to be open for its time to be set. ReadWrite keeps the 10 bytes, whereas
    // WriteOnly alone would truncate the file and change the size shown.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2003, 2, 14), QTime(9, 5, 5)), QFileDevice::FileModificationTime));
    file.close();
    // The stamp is 09:05:05 but 09:05:04 is expected: the odd second comes out as the even one
    // below it.
    EXPECT_EQ(open(path).captions.at("Label10"), "14/02/2003 09:05:04 (10,00    o)");
}

TEST_F(OpenDlgTest, LongPathIsShortenedToTheLabel)
{
    QString deep = dir.path();
    // Twelve levels add 158 characters to the temporary path, to make it too wide for the label.
    for (int i = 0; i < 12; ++i)
        deep += QStringLiteral("/repertoire-%1").arg(i);
    ASSERT_TRUE(QDir().mkpath(deep));
    const QString path = deep + "/fichier.exe";
    QFile(path).open(QIODevice::WriteOnly);
    const Seen seen = open(path);
    const QString shown = seen.captions.at("Label7");
    EXPECT_TRUE(shown.contains("...")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("/fichier.exe"));
    // Measured in the label's own font, since the limit is a width in pixels and not a number of
    // characters; 10 pixels of the label must stay free.
    EXPECT_LE(QFontMetrics(dialog()->Label7->font()).horizontalAdvance(shown), dialog()->Label7->width() - 10);
}

TEST_F(OpenDlgTest, RootWithoutFixedPartStillOpensWithItsTexts)
{
    using namespace fixture;
    // The empty second argument leaves out the fixed part, so the version line expected below has
    // to come from the string table.
    const Bytes version = Serialise(VersionRoot(
        {StringFileInfo({StringTable(u"040C04E4", ProgramStrings())}), VarFileInfo(Translation({0x040C, 0x04E4}))}, Bytes{}));
    const Seen seen = open(write("nofixed.exe", BuildPe(false, {{kVersion, std::uint16_t(1), version}}).bytes));
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.captions.at("Label2"), "Vantorel");
    EXPECT_EQ(seen.captions.at("Label4"), "Version 1.0 (Build 1.0.0.0)");
}

TEST_F(OpenDlgTest, FrenchUserSeesTheFrenchBlockOfAManyLanguageLibrary)
{
    using namespace fixture;
    // The same resource in Arabic, English and French, as some system libraries carry it.
    std::vector<Resource> resources;
    // The Arabic block is passed first and the French one last, so a reader that simply took the
    // first block would fail every case.
    for (const auto& [language, table, product] :
         {std::tuple{0x0401, u"040104E4", u"\u0641\u0627\u0646"}, std::tuple{0x0409, u"040904E4", u"Distance converter"},
          std::tuple{0x040C, u"040C04E4", u"Convertisseur de distances"}}) {
        const Bytes version = Serialise(VersionRoot({StringFileInfo({StringTable(table, {{u"ProductName", product}})}),
                                                     VarFileInfo(Translation({std::uint16_t(language), 0x04E4}))}));
        resources.push_back({kVersion, std::uint16_t(1), version, std::uint16_t(language)});
    }
    const QString path = write("multi.dll", BuildPe(true, resources).bytes);
    struct Case {
        const char *lcAll, *lang;
        const char* product;
    };
    // With no locale given at all the French text is expected; English appears only when lang asks
    // for it.
    const Case cases[] = {
        {"fr_FR.UTF-8", nullptr, "Convertisseur de distances"},
        {nullptr, nullptr, "Convertisseur de distances"},
        {nullptr, "en_US.UTF-8", "Distance converter"},
    };
    for (const Case& c : cases) {
        // Lives until the end of the iteration, so the locale is in place while open() reads the
        // file.
        const LocaleEnv env(c.lcAll, nullptr, c.lang);
        const Seen seen = open(path);
        ASSERT_TRUE(seen.shown);
        EXPECT_EQ(seen.captions.at("Label2"), c.product) << (c.lcAll ? c.lcAll : "-") << " / " << (c.lang ? c.lang : "-");
    }
}
