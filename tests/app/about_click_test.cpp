// A click on "About " describes the running program in the modal About dialog.
#include "formfixture.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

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
