// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Builds the main window as the application does, with the error box captured.
#include <gtest/gtest.h>

#include <QStringList>

#include "Unit1.h"
#include "application.h"
#include "conversion.h"
#include "formatsettings.h"
#include "qtprint.h"

namespace fixture {
// The window's eight distance fields, in the core's unit order: pc, a-l, j-l, h-l, min-l,
// s-l, ua, Mkm. Every test that names a distance field by its unit takes it from here.
inline constexpr const char* kDistanceEdits[core::kUnitCount]
    = {"Edit11", "Edit12", "Edit13", "Edit14", "Edit15", "Edit16", "Edit17", "Edit18"};
inline const char* DistanceEdit(core::Unit unit) { return kDistanceEdits[static_cast<int>(unit)]; }
} // namespace fixture

class FormFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedBox = plat::TApplication::MessageBox(); // the real box, whatever build() does later
        build(QStringLiteral("fr_FR"));
    }
    void TearDown() override
    {
        delete form;
        form = nullptr;
        plat::TApplication::MessageBox() = savedBox;
        plat::FormatSettings() = plat::FormatSettingsFor(QStringLiteral("fr_FR"), QStringLiteral("fr_FR"));
    }

    void build(const QString& locale)
    {
        delete form;
        plat::FormatSettings() = plat::FormatSettingsFor(locale, locale);
        plat::TApplication::MessageBox() = [this](const QString& caption, const QString& text) {
            captions << caption;
            boxes << text;
        };
        boxes.clear();
        captions.clear();
        form = new TForm1(nullptr);
        form->AfterConstruction();
    }

    plat::TEdit* edit(const char* name) const { return form->findChild<plat::TEdit*>(QString::fromLatin1(name)); }
    QString text(const char* name) const { return edit(name)->Text(); }

    // The eight distances, pc to Mkm.
    QStringList distances() const
    {
        QStringList out;
        for (const char* name : fixture::kDistanceEdits)
            out << text(name);
        return out;
    }

    TForm1* form = nullptr;
    QStringList boxes, captions;
    plat::MessageBoxHook savedBox;
};
