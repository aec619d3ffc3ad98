// A click on "About " describes the running program in the modal About dialog.
#include "formfixture.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWindow>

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
