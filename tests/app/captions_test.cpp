// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Every caption shows whole before its edit, in legible type, at the density the screen
// gives: ctest runs this again with the layout scaled by 1.5 and 2 (144 and 192 dpi).
#include "formfixture.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QTest>

namespace {
// The right edge, in layout pixels, of the ink of a label's caption drawn as the label
// draws it, with room to spare and at the screen's density.
qreal InkRight(const plat::TLabel* label, qreal ratio)
{
    const QRect room(0, 0, label->width() * 3, label->height());
    QImage image(room.size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(label->font());
    label->style()->drawItemText(&painter, room, int(label->alignment()), label->palette(), true, label->text(),
                                 QPalette::WindowText);
    painter.end();
    int right = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = image.width() - 1; x > right; --x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                right = x;
                break;
            }
    return (right + 1) / ratio;
}
} // namespace

TEST_F(FormFixture, EveryCaptionShowsWholeBeforeItsEditInLegibleType)
{
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    const qreal ratio = form->devicePixelRatioF();
    ASSERT_DOUBLE_EQ(ratio, qEnvironmentVariable("QT_SCREEN_SCALE_FACTORS", QStringLiteral("1")).toDouble())
        << "the screen's scale must reach the window";
    int rows = 0;
    for (QWidget* page : {static_cast<QWidget*>(form->TabSheet2), static_cast<QWidget*>(form->TabSheet1)}) {
        form->PageControl1->setCurrentWidget(page);
        for (plat::TLabel* label : page->findChildren<plat::TLabel*>()) {
            SCOPED_TRACE(label->Caption().toStdString());
            // A caption shows before its edit; a unit label within the page.
            const QWidget* edit = label->buddy();
            const int room = std::min(label->width(), edit ? edit->x() - label->x() : page->width() - label->x());
            const QFontMetricsF metrics(label->font(), label);
            EXPECT_LE(metrics.horizontalAdvance(label->Caption()), room);
            EXPECT_LE(InkRight(label, ratio), room);
            EXPECT_GE(QFontInfo(label->font()).pixelSize(), 11) << "type no smaller than the form's";
            EXPECT_LE(metrics.height(), label->height() + 1);
            rows += edit ? 1 : 0;
        }
    }
    EXPECT_EQ(rows, 14) << "every caption of both pages was measured";
}
