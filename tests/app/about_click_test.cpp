// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A click on "About " describes the running program in the modal About dialog.
#include "formfixture.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "APropos.h"
#include "AboutDlg.h"

TEST_F(FormFixture, AboutLabelShowsTheProgramModally)
{
    form->show();
    QString product, version, path;
    bool mainDisabled = false;
    QTimer::singleShot(0, [&] {
        auto* about = qobject_cast<TAbout*>(QApplication::activeModalWidget());
        ASSERT_NE(about, nullptr);
        product = about->Label2->Caption();
        version = about->Label4->Caption();
        path = about->FileName();
        mainDisabled = !form->isEnabled() || QApplication::activeModalWidget() != form;
        about->Button1->click();
    });
    QTest::mouseClick(form->Label24, Qt::LeftButton);
    EXPECT_EQ(product, "Vantorel");
    EXPECT_EQ(version, "Version 1.0 (Build 1.0.0.0)");
    EXPECT_EQ(path, QCoreApplication::applicationFilePath());
    EXPECT_TRUE(mainDisabled);
    EXPECT_TRUE(boxes.isEmpty());
}

// The keyboard and a screen reader reach the same click: F1 anywhere in the window, and
// the label's press action. The label itself never takes the focus.
TEST_F(FormFixture, F1AndThePressActionOpenTheAboutBoxAsTheClickDoes)
{
    form->show();
    QAccessibleInterface* label = QAccessible::queryAccessibleInterface(form->Label24);
    ASSERT_TRUE(label && label->actionInterface());

    const struct {
        const char* route;
        std::function<void()> run;
    } routes[] = {
        {"click", [&] { QTest::mouseClick(form->Label24, Qt::LeftButton); }},
        {"F1", [&] { QTest::keyClick(form->Edit12, Qt::Key_F1); }},
        {"press action", [&] { label->actionInterface()->doAction(QAccessibleActionInterface::pressAction()); }},
    };
    for (const auto& r : routes) {
        SCOPED_TRACE(r.route);
        QApplication::setActiveWindow(form); // this platform gives the window back no activation
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        form->Edit12->setFocus();
        QString product;
        // Closes the box as soon as it runs modally, however the route starts it.
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (auto* about = qobject_cast<TAbout*>(QApplication::activeModalWidget())) {
                product = about->Label2->Caption();
                about->Button1->click();
            }
        });
        closer.start(5);
        r.run();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !product.isEmpty() && !QApplication::activeModalWidget(); }, 5000));
        closer.stop();
        EXPECT_EQ(product, "Vantorel");
        EXPECT_EQ(form->focusWidget(), form->Edit12);
    }
    EXPECT_EQ(form->Label24->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(FormFixture, AboutDialogStandsOverTheWindowCentredOnTheScreenAndItsComponentFreesIt)
{
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    form->move(10, 10); // centred on the screen is then not centred on the window
    QWindow* transientParent = nullptr;
    QWidget* parent = nullptr;
    QRect frame, area;
    QTimer::singleShot(0, [&] {
        auto* about = qobject_cast<TAbout*>(QApplication::activeModalWidget());
        ASSERT_NE(about, nullptr);
        transientParent = about->windowHandle()->transientParent();
        parent = about->parentWidget();
        frame = about->frameGeometry();
        area = about->screen()->availableGeometry();
        about->Button1->click();
    });
    QTest::mouseClick(form->Label24, Qt::LeftButton);
    EXPECT_EQ(parent, form);
    EXPECT_EQ(transientParent, form->windowHandle());
    EXPECT_LE(std::abs(2 * (frame.x() - area.x()) + frame.width() - area.width()), 2) << frame.x();
    EXPECT_LE(std::abs(2 * (frame.y() - area.y()) + frame.height() - area.height()), 2) << frame.y();

    // Freeing the window frees its component, which frees the dialog itself, first.
    auto* about = form->findChild<TAbout*>();
    ASSERT_NE(about, nullptr);
    QStringList freed;
    QObject::connect(about, &QObject::destroyed, [&freed] { freed << "dialog"; });
    QObject::connect(form->APropos1, &QObject::destroyed, [&freed] { freed << "component"; });
    delete form;
    form = nullptr;
    EXPECT_EQ(freed, QStringList({"dialog", "component"}));
}
