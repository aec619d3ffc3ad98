// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// One conversion through the real window (offscreen) beside the floor of the seven
// bare QLineEdit::setText calls that any implementation must make.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <memory>
#include <vector>

#include "Unit1.h"
#include "application.h"
#include "formatsettings.h"

namespace {
const char* const kTargets[] = {"Edit11", "Edit13", "Edit14", "Edit15", "Edit16", "Edit17", "Edit18"};

std::unique_ptr<TForm1> makeForm()
{
    plat::FormatSettings() = plat::FormatSettingsFor(QStringLiteral("fr_FR"), QStringLiteral("fr_FR"));
    auto form = std::make_unique<TForm1>(nullptr);
    form->AfterConstruction();
    return form;
}

// Alternates the light-year field between two values, so all seven targets change each time.
void BM_Conversion(benchmark::State& state)
{
    auto form = makeForm();
    plat::TEdit* source = form->Edit12;
    const QString values[2] = {QStringLiteral("2,5"), QStringLiteral("1")};
    int i = 0;
    for (auto _ : state) {
        source->SetText(values[i]);
        i ^= 1;
    }
    if (form->Edit11->Text() != QStringLiteral("0,306644365258284")
        && form->Edit11->Text() != QStringLiteral("0,766610913145711"))
        state.SkipWithError("unexpected conversion result");
}
BENCHMARK(BM_Conversion);

// The texts of the two alternating conversions written into plain line edits: the
// seven targets, and optionally the source field's own new text, which the measured
// change also writes.
void setTextFloor(benchmark::State& state, bool withSource)
{
    auto form = makeForm();
    QStringList texts[2];
    for (int v = 0; v < 2; ++v) {
        const QString source = v == 0 ? QStringLiteral("2,5") : QStringLiteral("1");
        form->Edit12->SetText(source);
        if (withSource)
            texts[v] << source;
        for (const char* name : kTargets)
            texts[v] << form->findChild<plat::TEdit*>(name)->Text();
    }
    QWidget parent;
    std::vector<QLineEdit*> edits;
    for (qsizetype k = 0; k < texts[0].size(); ++k)
        edits.push_back(new QLineEdit(&parent));
    int i = 0;
    for (auto _ : state) {
        for (std::size_t k = 0; k < edits.size(); ++k)
            edits[k]->setText(texts[i][qsizetype(k)]);
        i ^= 1;
    }
}

void BM_SevenSetTextFloor(benchmark::State& state) { setTextFloor(state, false); }
void BM_EightSetTextFloor(benchmark::State& state) { setTextFloor(state, true); }
BENCHMARK(BM_SevenSetTextFloor);
BENCHMARK(BM_EightSetTextFloor);
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    plat::TApplication app(argc, argv);
    app.Title = QStringLiteral("Vantorel");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
