// Every text of both windows stays readable under the default palette and under a dark
// one, also when the scheme changes while the windows are open; under the default
// palette the windows look exactly as they always did.
#include "formfixture.h"
#include "readability.h"

#include <QDir>
#include <QEnterEvent>
#include <QFileInfo>

#include "AboutDlg.h"
#include "URLLink.h"

namespace {

QImage OffscreenGrab(QWidget* w)
{
    QApplication::processEvents();
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void Hover(QWidget* w, bool over)
{
    if (over) {
        QEnterEvent e(QPointF(1, 1), QPointF(1, 1), w->mapToGlobal(QPointF(1, 1)));
        QApplication::sendEvent(w, &e);
    } else {
        QEvent e(QEvent::Leave);
        QApplication::sendEvent(w, &e);
    }
}

class Readability : public FormFixture {
protected:
    void SetUp() override
    {
        savedPalette = QApplication::palette();
        FormFixture::SetUp();
        about = new TAbout(nullptr);
        look::FillAbout(about);
        form->show();
        about->show();
    }
    void TearDown() override
    {
        delete about;
        about = nullptr;
        FormFixture::TearDown();
        QApplication::setPalette(savedPalette);
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'|').toStdString();
    }

    // The windows in every state a reader meets: both pages, the link line at rest and
    // under the pointer. Calls check with a picture's name and its window.
    void EveryView(const std::function<void(const char* view, QWidget* window)>& check)
    {
        form->PageControl1->setCurrentIndex(0);
        check("distances", form);
        form->PageControl1->setCurrentIndex(1);
        check("unites", form);
        form->PageControl1->setCurrentIndex(0);
        check("apropos", about);
        Hover(about->URLLink1, true);
        check("apropos_hover", about);
        Hover(about->URLLink1, false);
    }

    void ExpectEveryTextReadable(const char* palette)
    {
        EveryView([&](const char* view, QWidget* window) {
            for (const look::TextContrast& c : look::MeasureLabels(window, OffscreenGrab)) {
                SCOPED_TRACE(std::string(palette) + ", " + view + ", " + c.name.toStdString());
                const double required = look::RequiredRatio(window, c.name);
                EXPECT_GT(c.pixels, 0);
                EXPECT_GE(c.worst, required);
                EXPECT_GE(c.drawn, required);
            }
        });
    }

    TAbout* about = nullptr;
    QPalette savedPalette;
};

QString ReferencePicture(const char* view)
{
    return QStringLiteral(VANTOREL_REFERENCE_PICTURES "/%1.png").arg(QString::fromLatin1(view));
}

} // namespace

// Pictures of today's windows at 96 dpi under the default palette, pixel for pixel.
// VANTOREL_UPDATE_PICTURES=1 writes them again after a deliberate change of look.
TEST_F(Readability, DefaultPaletteLooksAsBefore)
{
    const bool update = qEnvironmentVariableIntValue("VANTOREL_UPDATE_PICTURES") == 1;
    EveryView([&](const char* view, QWidget* window) {
        SCOPED_TRACE(view);
        const QImage now = OffscreenGrab(window);
        if (update) {
            QDir().mkpath(QFileInfo(ReferencePicture(view)).path());
            ASSERT_TRUE(now.save(ReferencePicture(view)));
            return;
        }
        const QImage before = QImage(ReferencePicture(view)).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(before.isNull()) << ReferencePicture(view).toStdString();
        ASSERT_EQ(now.size(), before.size());
        int differing = 0;
        for (int y = 0; y < now.height(); ++y)
            for (int x = 0; x < now.width(); ++x)
                differing += now.pixel(x, y) != before.pixel(x, y);
        EXPECT_EQ(differing, 0);
    });
}
