// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Every text of both windows stays readable under the default palette and under a dark
// one, also when the scheme changes while the windows are open; under the default
// palette the windows look exactly as they always did.
#include "formfixture.h"
#include "readability.h"

#include <QDir>
#include <QEnterEvent>
#include <QFileInfo>
#include <QFontDatabase>

#include "AboutDlg.h"
#include "URLLink.h"

namespace {

QImage OffscreenGrab(QWidget* w)
{
    QApplication::processEvents();
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void Hover(QWidget* w, bool over)
{
    if (over) {
        QEnterEvent e(QPointF(1, 1), QPointF(1, 1), w->mapToGlobal(QPointF(1, 1)));
        QApplication::sendEvent(w, &e);
    } else {
        QEvent e(QEvent::Leave);
        QApplication::sendEvent(w, &e);
    }
}

class Readability : public FormFixture {
protected:
    void SetUp() override
    {
        savedPalette = QApplication::palette();
        FormFixture::SetUp();
        about = new TAbout(nullptr);
        look::FillAbout(about);
        form->show();
        about->show();
    }
    void TearDown() override
    {
        delete about;
        about = nullptr;
        FormFixture::TearDown();
        QApplication::setPalette(savedPalette);
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'|').toStdString();
    }

    // The windows in every state a reader meets: both pages, the link line at rest and
    // under the pointer. Calls check with a picture's name and its window.
    void EveryView(const std::function<void(const char* view, QWidget* window)>& check)
    {
        form->PageControl1->setCurrentIndex(0);
        check("distances", form);
        form->PageControl1->setCurrentIndex(1);
        check("unites", form);
        form->PageControl1->setCurrentIndex(0);
        check("apropos", about);
        Hover(about->URLLink1, true);
        check("apropos_hover", about);
        Hover(about->URLLink1, false);
    }

    void ExpectEveryTextReadable(const char* palette)
    {
        EveryView([&](const char* view, QWidget* window) {
            for (const look::TextContrast& c : look::MeasureLabels(window, OffscreenGrab)) {
                SCOPED_TRACE(std::string(palette) + ", " + view + ", " + c.name.toStdString());
                const double required = look::RequiredRatio(window, c.name);
                // The figures, for --gtest_output=xml: worst text/background ratio, strongest drawn pixel.
                RecordProperty(std::string(palette) + "/" + view + "/" + c.name.toStdString(),
                               QStringLiteral("%1 %2").arg(c.worst, 0, 'f', 2).arg(c.drawn, 0, 'f', 2).toStdString());
                EXPECT_GT(c.pixels, 0);
                EXPECT_GE(c.worst, required);
                EXPECT_GE(c.drawn, required);
            }
        });
    }

    TAbout* about = nullptr;
    QPalette savedPalette;
};

// The reference pictures were taken with DejaVu Sans and DejaVu Sans Condensed
// (fonts-dejavu-core and fonts-dejavu-extra 2.37) and Liberation Sans (fonts-liberation2
// 2.1.5), no other face installed; this program sees those alone (support/widgets/
// fonts.conf.in). Empty when that holds, else why the pictures cannot be compared here.
std::string PictureFontsMissing()
{
    const QStringList families = QFontDatabase::families();
    for (const char* face : {"DejaVu Sans", "DejaVu Sans Condensed", "Liberation Sans"})
        if (!families.contains(QLatin1String(face)))
            return std::string("the reference pictures need the face ") + face + " (deps/tests.txt)";
    // Beside them, only the generic names that fontconfig gives every set of faces.
    const QStringList generic = {QStringLiteral("Monospace"), QStringLiteral("Sans Serif"), QStringLiteral("Serif")};
    QStringList others;
    for (const QString& family : families)
        if (!family.startsWith(u"DejaVu") && !family.startsWith(u"Liberation") && !generic.contains(family))
            others << family;
    if (!others.isEmpty())
        return "the reference pictures were taken without the faces " + others.join(QStringLiteral(", ")).toStdString()
            + ", which this program sees: its faces are not pinned";
    return {};
}

QString ReferencePicture(const char* view)
{
    return QStringLiteral(VANTOREL_REFERENCE_PICTURES "/%1.png").arg(QString::fromLatin1(view));
}

} // namespace

// Pictures of today's windows at 96 dpi under the default palette, pixel for pixel.
// VANTOREL_UPDATE_PICTURES=1 writes them again after a deliberate change of look.
TEST_F(Readability, DefaultPaletteLooksAsBefore)
{
    if (const std::string why = PictureFontsMissing(); !why.empty())
        GTEST_SKIP() << why;
    const bool update = qEnvironmentVariableIntValue("VANTOREL_UPDATE_PICTURES") == 1;
    EveryView([&](const char* view, QWidget* window) {
        SCOPED_TRACE(view);
        const QImage now = OffscreenGrab(window);
        if (update) {
            QDir().mkpath(QFileInfo(ReferencePicture(view)).path());
            ASSERT_TRUE(now.save(ReferencePicture(view)));
            return;
        }
        const QImage before = QImage(ReferencePicture(view)).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(before.isNull()) << ReferencePicture(view).toStdString();
        ASSERT_EQ(now.size(), before.size());
        int differing = 0;
        for (int y = 0; y < now.height(); ++y)
            for (int x = 0; x < now.width(); ++x)
                differing += now.pixel(x, y) != before.pixel(x, y);
        EXPECT_EQ(differing, 0);
    });
}

namespace {
// The pictures of today's windows equal the stored ones.
void ExpectLooksAsStored(const char* view, QWidget* window)
{
    SCOPED_TRACE(view);
    const QImage now = OffscreenGrab(window);
    const QImage before = QImage(ReferencePicture(view)).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(now, before);
}
} // namespace

TEST_F(Readability, EveryTextReadableUnderTheDefaultPalette) { ExpectEveryTextReadable("default"); }

TEST_F(Readability, EveryTextReadableInWindowsOpenedUnderADarkScheme)
{
    QApplication::setPalette(look::DarkerScheme());
    delete about;
    build(QStringLiteral("fr_FR"));
    about = new TAbout(nullptr);
    look::FillAbout(about);
    form->show();
    about->show();
    ExpectEveryTextReadable("dark");
}

// A desktop or qt6ct changes the application's palette while the windows are open: the
// open windows follow it, there and back.
TEST_F(Readability, SchemeChangeReachesOpenWindows)
{
    QApplication::setPalette(look::DarkerScheme());
    ExpectEveryTextReadable("changed to dark");
    QApplication::setPalette(savedPalette);
    ExpectEveryTextReadable("changed back");
    if (const std::string why = PictureFontsMissing(); !why.empty())
        GTEST_SKIP() << why;
    EveryView(ExpectLooksAsStored);
}

// ---- the colour rules underneath -----------------------------------------------------

TEST(ContrastRatio, FollowsTheWcagFormula)
{
    EXPECT_DOUBLE_EQ(plat::ContrastRatio(Qt::black, Qt::white), 21.0);
    EXPECT_DOUBLE_EQ(plat::ContrastRatio(Qt::white, Qt::black), 21.0);
    EXPECT_DOUBLE_EQ(plat::ContrastRatio(QColor(0x22, 0x20, 0x20), QColor(0x22, 0x20, 0x20)), 1.0);
    // The figures users met: blue links on qt6ct's dark window, its own link colour there.
    EXPECT_NEAR(plat::ContrastRatio(Qt::blue, QColor(0x22, 0x20, 0x20)), 1.89, 0.01);
    EXPECT_NEAR(plat::ContrastRatio(QColor(0x09, 0x86, 0xd3), QColor(0x22, 0x20, 0x20)), 4.14, 0.01);
    for (const QRgb a : {0xff0000ffu, 0xff0986d3u, 0xff777777u, 0xffefefefu})
        for (const QRgb b : {0xff000000u, 0xff222020u, 0xffffffffu})
            EXPECT_NEAR(plat::ContrastRatio(QColor(a), QColor(b)), look::Ratio(a, b), 1e-9) << std::hex << a << ' ' << b;
}

TEST(ReadableLinkColor, KeepsBlueWhereItReadsElseTheLeastChangeThatDoes)
{
    struct Case {
        const char* what;
        QColor background, paletteLink;
        QColor expected; // invalid: a lighter or darker shade of the palette's link colour
    };
    const Case cases[] = {
        {"default window", QColor(0xef, 0xef, 0xef), Qt::blue, Qt::blue},
        {"white window, odd link colour", Qt::white, Qt::green, Qt::blue},
        {"dark window, readable palette link", QColor(0x22, 0x20, 0x20), QColor(0x8a, 0xb4, 0xf8), QColor(0x8a, 0xb4, 0xf8)},
        {"qt6ct darker: its link too dark", QColor(0x22, 0x20, 0x20), QColor(0x09, 0x86, 0xd3), QColor()},
        {"black window, blue palette link", Qt::black, Qt::blue, QColor()},
        {"mid grey window", QColor(0x77, 0x77, 0x77), Qt::blue, QColor()},
        {"link the window's own colour", QColor(0x40, 0x40, 0x40), QColor(0x40, 0x40, 0x40), QColor()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QColor got = plat::ReadableLinkColor(Qt::blue, c.background, c.paletteLink);
        EXPECT_GE(plat::ContrastRatio(got, c.background), 4.5) << got.name().toStdString();
        if (c.expected.isValid()) {
            EXPECT_EQ(got, c.expected) << got.name().toStdString();
            continue;
        }
        // The shade moves every channel of the link colour one way, and one step less
        // would not have been enough.
        const bool lighter = got.lightness() > c.paletteLink.lightness();
        for (auto [from, to] : {std::pair{c.paletteLink.red(), got.red()}, std::pair{c.paletteLink.green(), got.green()},
                                std::pair{c.paletteLink.blue(), got.blue()}})
            EXPECT_TRUE(lighter ? to >= from : to <= from) << got.name().toStdString();
        const QColor end = lighter ? QColor(Qt::white) : QColor(Qt::black);
        const QColor lessChanged(got.red() + (got.red() == end.red() ? 0 : (lighter ? -2 : 2)),
                                 got.green() + (got.green() == end.green() ? 0 : (lighter ? -2 : 2)),
                                 got.blue() + (got.blue() == end.blue() ? 0 : (lighter ? -2 : 2)));
        EXPECT_LT(plat::ContrastRatio(lessChanged, c.background), 4.5) << lessChanged.name().toStdString();
    }
}

namespace {
class ColourFixture : public ::testing::Test {
protected:
    // As a desktop does: the new palette reaches the windows through the event loop.
    static void UsePalette(const QPalette& palette)
    {
        QApplication::setPalette(palette);
        QApplication::processEvents();
    }
    void TearDown() override { QApplication::setPalette(saved); }
    QPalette saved = QApplication::palette();
};
} // namespace

// A link keeps its own colour in its font objects while its drawn colour adapts, and its
// hover look keeps the underline under a dark scheme.
TEST_F(ColourFixture, LinkDrawsReadableColourAndKeepsItsFontColour)
{
    TAbout dlg(nullptr);
    look::FillAbout(&dlg);
    dlg.show();
    TURLLink* link = dlg.URLLink1;
    auto ink = [&] { return link->palette().color(QPalette::WindowText); };
    auto window = [&] { return link->palette().color(QPalette::Window); };
    ASSERT_EQ(ink(), QColor(Qt::blue));

    UsePalette(look::DarkerScheme());
    EXPECT_EQ(link->Font().Color(), QColor(Qt::blue));
    EXPECT_EQ(window(), QColor(0x22, 0x20, 0x20));
    EXPECT_GE(plat::ContrastRatio(ink(), window()), 4.5) << ink().name().toStdString();
    EXPECT_EQ(ink(), plat::ReadableLinkColor(Qt::blue, window(), QColor(0x09, 0x86, 0xd3)));

    Hover(link, true);
    EXPECT_TRUE(link->font().underline());
    EXPECT_EQ(link->Font(), link->FocusFont());
    EXPECT_EQ(link->Font().Color(), QColor(Qt::blue));
    EXPECT_GE(plat::ContrastRatio(ink(), window()), 4.5);
    Hover(link, false);
    EXPECT_FALSE(link->font().underline());
    EXPECT_EQ(link->Font().Color(), QColor(Qt::blue));

    UsePalette(saved);
    EXPECT_EQ(ink(), QColor(Qt::blue));
    EXPECT_EQ(dlg.Label1->palette().color(QPalette::WindowText), QColor(Qt::black));
}

// Text in the window-text colour follows the palette; a colour set from the Qt side
// (on the label or inherited from its parent) is still taken into the font as fixed.
TEST_F(ColourFixture, WindowTextFollowsThePaletteAndQtSideColoursAreTaken)
{
    TAbout dlg(nullptr);
    look::FillAbout(&dlg);
    dlg.show();
    plat::TLabel* label = dlg.Label3;
    ASSERT_TRUE(label->Font().FollowsWindowText());
    UsePalette(look::DarkerScheme());
    EXPECT_TRUE(label->Font().FollowsWindowText());
    EXPECT_EQ(label->Font().Color(), QColor(Qt::white));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(dlg.Font().Color(), QColor(Qt::white));

    QPalette own = label->palette();
    own.setColor(QPalette::WindowText, QColor(200, 10, 20));
    label->setPalette(own);
    EXPECT_FALSE(label->Font().FollowsWindowText());
    EXPECT_EQ(label->Font().Color(), QColor(200, 10, 20));

    plat::TLabel* inheriting = dlg.Label4;
    QPalette parent = dlg.palette();
    parent.setColor(QPalette::WindowText, QColor(10, 200, 20));
    dlg.setPalette(parent);
    EXPECT_EQ(inheriting->Font().Color(), QColor(10, 200, 20));
    EXPECT_EQ(label->Font().Color(), QColor(200, 10, 20));
}
