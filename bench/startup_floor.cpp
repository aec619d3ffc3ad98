// The floor for the start-up benchmark: a bare Qt window with the same widgets and
// texts as Vantorel's main window, and no logic behind them.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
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
    struct Row { const char* caption; const char* text; const char* unit; };
    const Row distances[] = {{"Parsec :", "0,306644365258284", "pc"}, {"Années lumière :", "1", "a-l"},
                             {"Jours lumière :", "365,25", "j-l"}, {"Heures lumière :", "8766", "h-l"},
                             {"Minutes lumière :", "525960", "min-l"}, {"Secondes lumière :", "31557600", "s-l"},
                             {"Unités astronomique :", "63250", "ua"}, {"Millions de kilomètres", "9460731,798", "Mkm"}};
    const Row constants[] = {{"Vitesse de la lumière :", "299792,5", "Km/s"}, {"Jour :", "86400", "s"},
                             {"Année :", "365,25", "jours"}, {"Unité astronomique (ua) :", "149597870", "km"},
                             {"Année lumière (a-l) :", "63250", "ua"}, {"Parsec (pc) :", "206265", "ua"}};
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
    window.show();
    return app.exec();
}
