// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Font styles as form definitions write them: "[fsBold, fsItalic]" and its variants.
#include <gtest/gtest.h>

#include "case_name.h"
#include "graphics.h"
#include "qtprint.h"

#include <QStringList>
#include <QtGlobal>

namespace {

// Checks that font style texts are read into the right set of flags, and that writing a set and
// reading it back changes nothing. Each table row gives a text, the expected flags and the word,
// if any, that must be warned about; a temporary Qt message handler collects the warnings for
// comparison.
struct StyleText {
    const char* what;
    const char* text;
    plat::TFontStyles style;
    const char* unknown = nullptr; // the word warned about as the text is read
};

// An unknown word is skipped without spoiling its neighbours: "[fsBold, fsShadow]" still gives
// fsBold.
const StyleText kTexts[] = {
    {"no style", "[]", 0},
    {"an empty text", "", 0},
    {"one style", "[fsBold]", plat::fsBold},
    {"two styles with a comma and a blank", "[fsBold, fsItalic]", plat::fsBold | plat::fsItalic},
    {"styles joined by bars", "fsUnderline|fsStrikeOut", plat::fsUnderline | plat::fsStrikeOut},
    {"blanks, tabs and doubled separators", " [ fsItalic ,,\tfsBold ] ", plat::fsBold | plat::fsItalic},
    {"an unknown word beside a known one", "[fsBold, fsShadow]", plat::fsBold, "fsShadow"},
    {"a style name in other case is unknown", "[FSBOLD]", 0, "FSBOLD"},
};

// Qt's message handler is a plain function and cannot capture, so the texts are gathered in a
// global.
QStringList g_warnings;
void Capture(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtWarningMsg)
        g_warnings << text;
}

class FontStyleText : public ::testing::TestWithParam<StyleText> { };

TEST_P(FontStyleText, ReadsEveryKnownWordBetweenTheSeparators)
{
    const StyleText& row = GetParam();
    // The list outlives each case, so it is emptied before the next reading.
    g_warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(Capture);
    const plat::TFontStyles style = plat::TFont::StyleFromText(QString::fromUtf8(row.text));
    // Put back before the checks, so that only warnings from the reading itself are collected.
    qInstallMessageHandler(previous);
    EXPECT_EQ(style, row.style);
    // An unknown word is a fault of the form definition: one warning, naming it.
    const QStringList expected
        = row.unknown ? QStringList{QStringLiteral("Unknown font style ") + QLatin1String(row.unknown)} : QStringList{};
    EXPECT_EQ(g_warnings, expected) << g_warnings.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Texts, FontStyleText, ::testing::ValuesIn(kTexts), fixture::NamedByWhat());

TEST(FontStyleText, EveryStyleSetReadsBackFromTheTextItIsWrittenAs)
{
    // Four styles make 16 sets, from 0 for none to 15 for all together.
    for (plat::TFontStyles style = 0; style < 16; ++style)
        EXPECT_EQ(plat::TFont::StyleFromText(plat::TFont::StyleText(style)), style)
            << plat::TFont::StyleText(style).toStdString();
}

} // namespace
