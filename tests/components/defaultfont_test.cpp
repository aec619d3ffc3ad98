// The application's default font is the components' default; what Qt builds by itself
// keeps the desktop's font.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <gtest/gtest.h>

#include <memory>

#include "graphics.h"

namespace {

TEST(DefaultFont, ControlsWithoutAFontOfTheirOwnStartInTheComponentsFont)
{
    const QFont expected = plat::TFont().ToQFont();
    EXPECT_EQ(QApplication::font().family(), expected.family());
    EXPECT_EQ(QApplication::font().pixelSize(), expected.pixelSize());
    EXPECT_EQ(QApplication::font().stretch(), expected.stretch());
    QLineEdit edit;
    EXPECT_EQ(edit.font(), expected);
}

TEST(DefaultFont, TheErrorBoxMenusAndTipsKeepTheDesktopsFont)
{
    const QString components = plat::TFont().Name();
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Vantorel"), QStringLiteral("Valeur incorrecte."), QMessageBox::Ok);
    box.ensurePolished(); // as when shown: a font set by class is taken in then
    EXPECT_NE(box.font().family(), components);
    const auto labels = box.findChildren<QLabel*>();
    ASSERT_FALSE(labels.isEmpty());
    for (const QLabel* label : labels)
        EXPECT_EQ(label->font(), box.font()) << label->objectName().toStdString();

    QLineEdit edit;
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    menu->ensurePolished();
    EXPECT_EQ(menu->font(), box.font());
    EXPECT_EQ(QApplication::font("QTipLabel"), box.font());
}

} // namespace
