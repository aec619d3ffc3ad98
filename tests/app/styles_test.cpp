// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Under every style a desktop may set, nothing is cut: on each tab of the main window and
// in the About box, every named control lies inside its parent and every caption's and
// field's text inside its control. Each style runs in a program of its own, as a user
// sets one (QT_STYLE_OVERRIDE), since the application's style is chosen once.
#include "formfixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "APropos.h"
#include "AboutDlg.h"
#include "child_processes.h"

namespace {

// The styles walked, one a line; any other style installed here is walked too.
const char* const kStyles[] = {
    "Fusion", // Qt's own, the form's design style: nothing moves
    "Windows", // Qt's plain style
    "adwaita", // GNOME's (adwaita-qt6): taller tabs
    "adwaita-dark", // the same, dark
    "Breeze", // KDE's: no Qt 6 build in Debian 12 yet, so skipped with a note here
};

// The page area the form gives each tab, as Fusion lays out its 289 x 236 page control.
constexpr QSize kSheet(285, 210);

// What a control lets show of its text: its rectangle, in its own coordinates.
struct TextBox {
    QRect room; // where the text may show (the control clips it there)
    QRect drawnIn; // the rectangle and alignment the text is drawn with
    int alignment;
};

// The rectangle a text's ink covers, drawn in the given box as the control draws it.
QRect InkOf(const QWidget* control, const QString& text, const QRect& box, int alignment)
{
    const int margin = 40;
    QImage image(box.size() + QSize(2 * margin + box.width(), 2 * margin), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(control->font());
    painter.setPen(Qt::black);
    const QRect shifted = box.translated(margin - box.x(), margin - box.y());
    painter.drawText(shifted, alignment, text);
    painter.end();
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                ink |= QRect(x, y, 1, 1);
    return ink.translated(box.x() - margin, box.y() - margin);
}

// The text box of a line edit, as QLineEdit::paintEvent computes it: the style's contents
// rectangle without the text margins clips; the line is centred in it.
TextBox EditBox(const QLineEdit* edit)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (edit->isReadOnly())
        option.state |= QStyle::State_ReadOnly;
    option.features = QStyleOptionFrame::None;
    const QRect r = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit).marginsRemoved(edit->textMargins());
    const QFontMetrics metrics(edit->font());
    const int height = std::max(metrics.boundingRect(edit->text()).height(), metrics.height());
    const int top = r.y() + (r.height() - height + 1) / 2;
    const int horizontalMargin = 2; // QLineEditPrivate::horizontalMargin
    return {r, QRect(r.x() + horizontalMargin, top, r.width() - 2 * horizontalMargin, height),
            int(Qt::AlignLeft | Qt::AlignVCenter)};
}

TextBox ButtonBox(const QAbstractButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QRect r = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    return {r, r, int(Qt::AlignCenter | Qt::TextShowMnemonic)};
}

QString Text(const QRect& r) { return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); }

// Controls whose form places them past their parent's edge on purpose, with why.
bool OverhangsByDesign(const QWidget* w)
{
    // The About box's banner is one column wider than the dialog.
    return w->objectName() == u"Image2" && qobject_cast<const TAbout*>(w->parentWidget());
}

// Every failure found in a window as it shows now, one a line.
QStringList CutsIn(QWidget* window)
{
    QStringList cuts;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        const QString name = w->objectName();
        if (name.isEmpty() || name.startsWith(u"qt_") || !w->isVisibleTo(window))
            continue;
        QWidget* parent = w->parentWidget();
        if (!parent->rect().contains(w->geometry()) && !OverhangsByDesign(w))
            cuts << name + QStringLiteral(" (") + Text(w->geometry()) + QStringLiteral(") is cut by its parent ")
                    + parent->objectName() + QStringLiteral(" (") + Text(parent->rect()) + u')';
        TextBox box;
        QString text;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            text = label->text();
            const QRect r = label->contentsRect().marginsRemoved(
                QMargins(label->margin(), label->margin(), label->margin(), label->margin()));
            box = {label->rect(), r, int(label->alignment())};
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            text = edit->text();
            box = EditBox(edit);
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            text = button->text();
            box = ButtonBox(button);
        } else {
            continue;
        }
        if (text.trimmed().isEmpty())
            continue;
        // Across, the text's advance: a glyph may overhang it by design (the tail of a j).
        // Up and down, its ink.
        const QRect ink = InkOf(w, text, box.drawnIn, box.alignment);
        const int advance = QFontMetrics(w->font()).horizontalAdvance(text);
        const bool across
            = advance <= box.drawnIn.width() && box.drawnIn.left() >= box.room.left() && box.drawnIn.right() <= box.room.right();
        if (!across || ink.top() < box.room.top() || ink.bottom() > box.room.bottom())
            cuts << name + QStringLiteral(": the ink of \"") + text + QStringLiteral("\" (") + Text(ink)
                    + QStringLiteral(") leaves its room (") + Text(box.room) + u')';
    }
    return cuts;
}

QString StyleAsked() { return qEnvironmentVariable("QT_STYLE_OVERRIDE"); }

} // namespace

// Under the style in use (the default one in a plain run; each style of the table when
// the walk below starts this test again): the tabs, the About box and the window's size.
TEST_F(FormFixture, NothingIsCutUnderTheStyleInUse)
{
    const QString style = QApplication::style()->name();
    if (!StyleAsked().isEmpty() && style.compare(StyleAsked(), Qt::CaseInsensitive) != 0)
        GTEST_SKIP() << "style " << StyleAsked().toStdString() << " cannot be loaded here: skipped";
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    std::printf("style %s: window %dx%d\n", qPrintable(style), form->width(), form->height());

    // The pages keep the form's size; the link stays below the page control, at the bottom.
    EXPECT_EQ(form->TabSheet2->size(), kSheet);
    EXPECT_EQ(form->Label24->y() - form->PageControl1->geometry().bottom(), 4);
    EXPECT_EQ(form->Label24->geometry().bottom(), form->height() - 1);
    EXPECT_EQ(form->Label24->width(), form->width());
    if (style == u"fusion") {
        EXPECT_EQ(form->size(), QSize(289, 252)) << "the design style moves nothing";
    }

    for (QWidget* page : {static_cast<QWidget*>(form->TabSheet2), static_cast<QWidget*>(form->TabSheet1)}) {
        form->PageControl1->setCurrentWidget(page);
        QCoreApplication::processEvents();
        SCOPED_TRACE(form->PageControl1->tabText(form->PageControl1->currentIndex()).toStdString());
        EXPECT_EQ(page->size(), kSheet);
        const QStringList cuts = CutsIn(form);
        EXPECT_TRUE(cuts.isEmpty()) << cuts.join(u'\n').toStdString();
    }

    QStringList aboutCuts;
    bool aboutSeen = false;
    QTimer::singleShot(0, [&] {
        auto* about = qobject_cast<TAbout*>(QApplication::activeModalWidget());
        if (about) {
            aboutSeen = QTest::qWaitForWindowExposed(about);
            aboutCuts = CutsIn(about);
            about->Button1->click();
        }
    });
    form->Label24Click(form->Label24);
    EXPECT_TRUE(aboutSeen);
    EXPECT_TRUE(aboutCuts.isEmpty()) << "About box:\n" << aboutCuts.join(u'\n').toStdString();
    EXPECT_TRUE(boxes.isEmpty());
}

// Walks the styles: the table's, and any other one installed here.
TEST(Styles, EveryInstalledStyleShowsEveryControlWhole)
{
    SKIP_WITHOUT_FOREIGN_PROGRAMS();
    if (!StyleAsked().isEmpty())
        GTEST_SKIP() << "started for one style";
    QStringList styles;
    for (const char* style : kStyles)
        styles << QString::fromLatin1(style);
    for (const QString& key : QStyleFactory::keys())
        if (!styles.contains(key, Qt::CaseInsensitive))
            styles << key;
    for (const QString& style : styles) {
        SCOPED_TRACE(style.toStdString());
        QProcess run;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_STYLE_OVERRIDE"), style);
        run.setProcessEnvironment(env);
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_filter=FormFixture.NothingIsCutUnderTheStyleInUse")});
        ASSERT_TRUE(run.waitForFinished(60000));
        const QString out = QString::fromUtf8(run.readAll());
        EXPECT_EQ(run.exitCode(), 0) << out.toStdString();
        const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("style .*: window \\d+x\\d+")).match(out);
        const QRegularExpressionMatch skipped
            = QRegularExpression(QStringLiteral("style .* cannot be loaded here: skipped")).match(out);
        std::printf("%s\n", qPrintable(size.hasMatch() ? size.captured() : skipped.hasMatch() ? skipped.captured() : out));
        EXPECT_TRUE(size.hasMatch() || skipped.hasMatch()) << out.toStdString();
    }
}
