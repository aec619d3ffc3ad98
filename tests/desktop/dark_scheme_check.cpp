// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// On an X display with qt6ct's "darker" scheme: both windows as the screen shows them,
// every text of each measured against the pixels behind it. The screenshots go to the
// folder named by VANTOREL_SHOTS.
#include "formfixture.h"
#include "readability.h"

#include <QDir>
#include <QEnterEvent>
#include <QScreen>
#include <QTest>

namespace {

QImage ScreenGrab(QWidget* w)
{
    // Painting reaches the X server on the next turns of the loop.
    QApplication::processEvents();
    QTest::qWait(60);
    return w->screen()->grabWindow(w->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

void Save(const QImage& picture, const char* name)
{
    const QString folder = qEnvironmentVariable("VANTOREL_SHOTS");
    if (!folder.isEmpty() && QDir().mkpath(folder))
        picture.save(folder + u'/' + QString::fromLatin1(name) + QStringLiteral(".png"));
}

class DarkScheme : public FormFixture { };

} // namespace

TEST_F(DarkScheme, EveryTextOnScreenReachesItsRatio)
{
    // qt6ct has put its scheme in place: without it this check proves nothing.
    ASSERT_EQ(QApplication::palette().color(QPalette::Window), QColor(0x22, 0x20, 0x20));
    ASSERT_EQ(QApplication::palette().color(QPalette::Link), QColor(0x09, 0x86, 0xd3));

    TAbout about(nullptr);
    look::FillAbout(&about);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));

    auto check = [&](const char* view, QWidget* window) {
        Save(ScreenGrab(window), view);
        for (const look::TextContrast& c : look::MeasureLabels(window, ScreenGrab)) {
            SCOPED_TRACE(std::string(view) + ", " + c.name.toStdString());
            const double required = look::RequiredRatio(window, c.name);
            std::printf("%-14s %-9s text against background %5.2f:1 (worst), drawn %5.2f:1, required %.1f:1\n", view,
                        qPrintable(c.name), c.worst, c.drawn, required);
            EXPECT_GT(c.pixels, 0);
            EXPECT_GE(c.worst, required);
            EXPECT_GE(c.drawn, required);
        }
    };
    check("sombre-distances", form);
    form->PageControl1->setCurrentIndex(1);
    check("sombre-unites", form);
    form->hide();

    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    check("sombre-apropos", &about);
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), about.URLLink1->mapToGlobal(QPointF(1, 1)));
    QApplication::sendEvent(about.URLLink1, &enter);
    ASSERT_TRUE(about.URLLink1->font().underline());
    check("sombre-apropos-survol", &about);
}
