// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The floor for the start-up benchmark: the least any program that looks like Vantorel
// must do at start-up, with no logic behind it: a bare Qt window with the same widgets
// and texts as the main window and its icon, and the About box built hidden with its
// widgets and banner (the program builds it with the window).
#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Vantorel"));
    window.setFixedSize(289, 252);
    auto* tabs = new QTabWidget(&window);
    tabs->setGeometry(0, 0, 289, 236);
    struct Row {
        const char* caption;
        const char* text;
        const char* unit;
    };
    const Row distances[] = {{"Parsec :", "0,306644365258284", "pc"},  {"Années lumière :", "1", "a-l"},
                             {"Jours lumière :", "365,25", "j-l"},     {"Heures lumière :", "8766", "h-l"},
                             {"Minutes lumière :", "525960", "min-l"}, {"Secondes lumière :", "31557600", "s-l"},
                             {"Unités astronomique :", "63250", "ua"}, {"Millions de kilomètres", "9460731,798", "Mkm"}};
    const Row constants[] = {{"Vitesse de la lumière :", "299792,5", "Km/s"},
                             {"Jour :", "86400", "s"},
                             {"Année :", "365,25", "jours"},
                             {"Unité astronomique (ua) :", "149597870", "km"},
                             {"Année lumière (a-l) :", "63250", "ua"},
                             {"Parsec (pc) :", "206265", "ua"}};
    auto page = [&](const Row* rows, int count, const char* title) {
        auto* sheet = new QWidget;
        for (int i = 0; i < count; ++i) {
            const int top = 5 + 25 * i;
            (new QLabel(QString::fromUtf8(rows[i].caption), sheet))->move(5, top + 5);
            (new QLineEdit(QString::fromUtf8(rows[i].text), sheet))->setGeometry(125, top, 121, 21);
            (new QLabel(QString::fromUtf8(rows[i].unit), sheet))->move(250, top + 5);
        }
        tabs->addTab(sheet, QString::fromUtf8(title));
    };
    page(distances, 8, "Distances");
    page(constants, 6, "Unités");
    auto* about = new QLabel(QStringLiteral("About "), &window);
    about->setGeometry(0, 239, 289, 13);
    about->setAlignment(Qt::AlignRight);
    window.setWindowIcon(QIcon(QStringLiteral(":/vantorel/vantorel.ico")));

    QDialog box(&window);
    box.setWindowTitle(QStringLiteral("A propos de"));
    box.setFixedSize(410, 280);
    auto* banner = new QLabel(&box);
    banner->setGeometry(0, 0, 411, 77);
    // Read as a bitmap, without asking every image plug-in whether it knows the file.
    QImageReader bitmap(QStringLiteral(":/vantorel/banner.bmp"), "BMP");
    bitmap.setAutoDetectImageFormat(false);
    banner->setPixmap(QPixmap::fromImage(bitmap.read()));
    (new QLabel(&box))->setGeometry(16, 16, 32, 32);
    const char* captions[] = {"Organisation",
                              "Nom du produit",
                              "Description",
                              "Version x.x (Build x.xx)",
                              "Copyright © Organisation",
                              "Commentaire",
                              "Nom d'origine du fichier",
                              "LegalTrademarks",
                              "Filename",
                              "FileDatetime",
                              "Nom interne"};
    int top = 1;
    for (const char* caption : captions) {
        (new QLabel(QString::fromUtf8(caption), &box))->setGeometry(80, top, 326, 16);
        top += 20;
    }
    auto* bevel = new QFrame(&box);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setGeometry(80, 227, 326, 3);
    (new QPushButton(QStringLiteral("Ok"), &box))->setGeometry(330, 250, 75, 25);
    window.show();
    return app.exec();
}
