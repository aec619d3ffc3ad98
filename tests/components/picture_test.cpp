// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Pictures read from files: a bitmap, an image of another format, and a file that is none.
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "case_name.h"
#include "graphics.h"

namespace {

// Each row writes one file, loads it with LoadBitmap and checks the return value, the kind, the
// image and the number of OnChange calls. The picture holds an icon beforehand, so a failed load
// that cleared or replaced it would show. The three files share the name picture.bmp, so only
// their content can decide the outcome.
struct PictureFile {
    const char* what;
    const char* format; // how the file is written; nullptr: bytes that are no image
    bool loads;
};

const PictureFile kFiles[] = {
    {"a bitmap", "BMP", true},
    {"a PNG named like a bitmap", "PNG", true},
    {"bytes that are no image", nullptr, false},
};

class PictureLoad : public ::testing::TestWithParam<PictureFile> { };

TEST_P(PictureLoad, ReadsWhatQtCanReadAndLeavesThePictureAsItWasOtherwise)
{
    const PictureFile& file = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("picture.bmp"));
    QImage drawn(7, 3, QImage::Format_RGB32);
    drawn.fill(QColor(10, 200, 30));
    // The red pixel sits in the last column and row, so a mirrored or cropped image no longer
    // equals the drawn one.
    drawn.setPixelColor(6, 2, QColor(250, 0, 0));
    if (file.format) {
        ASSERT_TRUE(drawn.save(path, file.format));
    } else {
        QFile bytes(path);
        ASSERT_TRUE(bytes.open(QIODevice::WriteOnly));
        bytes.write("BM not a bitmap at all");
    }

    plat::TPicture picture;
    QImage before(2, 2, QImage::Format_RGB32);
    before.fill(Qt::black);
    picture.SetIcon(before);
    int changes = 0;
    // Set after SetIcon, so that the count starts with LoadBitmap.
    picture.OnChange = [&] { ++changes; };

    EXPECT_EQ(picture.LoadBitmap(path), file.loads);
    if (file.loads) {
        EXPECT_EQ(picture.Kind(), plat::TPicture::TGraphicKind::Bitmap);
        // Converted first because the loaded image may have another pixel format.
        EXPECT_EQ(picture.Image().convertToFormat(QImage::Format_RGB32), drawn);
        EXPECT_EQ(changes, 1);
    } else {
        EXPECT_EQ(picture.Kind(), plat::TPicture::TGraphicKind::Icon);
        EXPECT_EQ(picture.Image(), before);
        EXPECT_EQ(changes, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, PictureLoad, ::testing::ValuesIn(kFiles), fixture::NamedByWhat());

} // namespace
