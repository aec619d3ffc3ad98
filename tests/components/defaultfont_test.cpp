// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The application's default font is the components' default; what Qt builds by itself
// keeps the desktop's font; the classic faces of the form definitions are drawn in
// installed stand-ins.
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <gtest/gtest.h>

#include <memory>

#include "case_name.h"
#include "graphics.h"

namespace {

struct StandIn {
    const char* what;
    const char* face;
    const char* drawnIn;
};

// Debian's metric-compatible face where there is one, a condensed face for the
// narrow display faces of the About box.
const StandIn kStandIns[] = {
    {"the components' default face", "MS Sans Serif", "Liberation Sans"},
    {"the About box's text face", "Arial", "Liberation Sans"},
    {"the About box's organisation face", "Trebuchet MS", "DejaVu Sans Condensed"},
    {"the About box's product name face", "Haettenschweiler", "DejaVu Sans Condensed"},
};

class ClassicFace : public ::testing::TestWithParam<StandIn> { };

TEST_P(ClassicFace, IsDrawnInItsInstalledStandIn)
{
    plat::TFont font;
    font.SetName(QString::fromUtf8(GetParam().face));
    EXPECT_EQ(QFontInfo(font.ToQFont()).family(), QString::fromUtf8(GetParam().drawnIn));
}

INSTANTIATE_TEST_SUITE_P(Faces, ClassicFace, ::testing::ValuesIn(kStandIns), fixture::NamedByWhat());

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
