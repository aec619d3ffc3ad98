// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The real window on a Wayland compositor: wayland_session.sh runs this under a headless
// Weston with QT_QPA_PLATFORM=wayland. Qt's key synthesis crashes in its Wayland input
// code there, so edits are driven by text writes and the rest by clicks. With
// SHOT_DIR set, Weston's screenshooter saves the screen with each window open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "AboutDlg.h"
#include "Unit1.h"
#include "application.h"
#include "qtprint.h"

namespace {

QStringList boxes;

// Lets the compositor show what the window last drew, then saves the screen as name.
void screenshot(const QString& name)
{
    const QString dir = qEnvironmentVariable("SHOT_DIR");
    if (dir.isEmpty())
        return;
    QTest::qWait(200); // repaint and commit; the picture is for people, nothing asserts on it
    const QString scratch = QDir(dir).filePath(QStringLiteral(".shot"));
    QDir(scratch).removeRecursively();
    QDir().mkpath(scratch);
    QProcess shooter;
    shooter.setWorkingDirectory(scratch);
    shooter.start(QStringLiteral("weston-screenshooter"), {});
    // Run the loop meanwhile: the compositor waits for our frames while it captures.
    const bool done = QTest::qWaitFor([&] { return shooter.state() == QProcess::NotRunning; }, 10000);
    const QStringList shots = QDir(scratch).entryList({QStringLiteral("*.png")});
    EXPECT_TRUE(done && shots.size() == 1) << "weston-screenshooter: " << shooter.readAllStandardError().toStdString();
    if (shots.size() == 1) {
        QFile::remove(QDir(dir).filePath(name));
        QFile::rename(QDir(scratch).filePath(shots.front()), QDir(dir).filePath(name));
    }
    QDir(scratch).removeRecursively();
}

} // namespace

TEST(Wayland, RunsOnTheCompositor) { EXPECT_EQ(QGuiApplication::platformName(), "wayland"); }

TEST(Wayland, WindowConvertsAndOpensAbout)
{
    // As the program block does: create the main window, then show it as Run does.
    plat::Application->CreateForm(Form1);
    ASSERT_EQ(plat::Application->MainForm(), Form1);
    Form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    EXPECT_EQ(Form1->windowTitle(), "Vantorel");
    EXPECT_EQ(Form1->size(), QSize(289, 252));
    EXPECT_EQ(Form1->windowHandle()->size(), QSize(289, 252)); // the client area, decorations aside
    EXPECT_EQ(Form1->PageControl1->ActivePage(), Form1->TabSheet2);
    EXPECT_EQ(Form1->Edit13->Text(), "365,25"); // the start-up conversion of 1 light-year

    Form1->Edit12->selectAll();
    Form1->Edit12->insert(QStringLiteral("2"));
    EXPECT_EQ(Form1->Edit13->Text(), "730,5");
    EXPECT_EQ(Form1->Edit16->Text(), "63115200");
    screenshot(QStringLiteral("wayland-main.png"));

    bool shown = false, exposed = false, mainDisabled = false;
    QString product;
    QSize size;
    QTimer::singleShot(0, [&] {
        auto* about = qobject_cast<TAbout*>(QApplication::activeModalWidget());
        ASSERT_NE(about, nullptr);
        shown = about->isVisible();
        exposed = QTest::qWaitForWindowExposed(about);
        product = about->Label2->Caption();
        size = about->windowHandle()->size();
        mainDisabled = !Form1->isEnabled() || QApplication::activeModalWidget() != Form1;
        screenshot(QStringLiteral("wayland-about.png"));
        QTest::mouseClick(about->Button1, Qt::LeftButton);
    });
    QTest::mouseClick(Form1->Label24, Qt::LeftButton);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(exposed);
    EXPECT_EQ(product, "Vantorel");
    EXPECT_EQ(size, QSize(410, 280));
    EXPECT_TRUE(mainDisabled);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

int main(int argc, char** argv)
{
    plat::TApplication app(argc, argv);
    app.Title = QStringLiteral("Vantorel");
    plat::TApplication::MessageBox() = [](const QString&, const QString& text) { boxes << text; };
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
