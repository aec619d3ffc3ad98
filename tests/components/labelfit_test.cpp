// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// An auto-sized label's bounds follow its text while it is on screen, and catch up
// when it is next shown: a hidden form loads no face for captions nobody sees.
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include "controls.h"

namespace {

class LabelFit : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(400, 100);
        label = new plat::TLabel(&window);
        label->setGeometry(10, 10, 68, 15); // a form definition's size, before any fit
        label->SetCaption(QStringLiteral("Nom interne"));
        label->Font().SetName(QStringLiteral("Arial"));
        label->Font().SetHeight(-12);
        label->setAutoSize(true);
    }

    bool fitted() const { return label->size() == label->sizeHint(); }

    QWidget window;
    plat::TLabel* label = nullptr;
};

TEST_F(LabelFit, HiddenLabelKeepsItsBoundsUntilShownThenFitsBeforeItIsPainted)
{
    EXPECT_EQ(label->geometry(), QRect(10, 10, 68, 15));
    label->SetCaption(QStringLiteral("vantorel.example.org"));
    label->Font().SetHeight(-20);
    EXPECT_EQ(label->geometry(), QRect(10, 10, 68, 15));

    window.show();
    EXPECT_TRUE(fitted()) << "fitted when shown, to the latest text and font";
    EXPECT_EQ(label->pos(), QPoint(10, 10));
    EXPECT_EQ(label->height(), label->sizeHint().height());
}

TEST_F(LabelFit, ShownLabelFitsAtOnceToEachTextAndFont)
{
    window.show();
    const QSize shortText = label->size();
    label->SetCaption(QStringLiteral("vantorel.example.org"));
    EXPECT_TRUE(fitted());
    EXPECT_GT(label->width(), shortText.width());
    label->Font().SetStyle(plat::fsBold);
    EXPECT_TRUE(fitted());
}

TEST_F(LabelFit, LabelHiddenAgainCatchesUpAtItsNextShow)
{
    window.show();
    window.hide();
    const QSize before = label->size();
    label->SetCaption(QStringLiteral("une légende bien plus longue"));
    EXPECT_EQ(label->size(), before);
    window.show();
    EXPECT_TRUE(fitted());
}

TEST_F(LabelFit, AutoSizeOffKeepsTheBoundsEvenWhenShown)
{
    label->setAutoSize(false);
    window.show();
    label->SetCaption(QStringLiteral("vantorel.example.org"));
    EXPECT_EQ(label->geometry(), QRect(10, 10, 68, 15));
}

} // namespace
