// Pictures are decoded once and kept: showing the same picture again gives the kept pixels
// without reading the file, and a file rewritten since shows its new pixels.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>

#include "qt/qt_support.h"
#include "support/files.h"
#include "support/qt_application.h"
#include "ui/picture.h"

namespace tmm::testing {
using namespace ::tmm::qt;
namespace {

namespace fs = std::filesystem;

QImage Filled(QColor colour, int width) {
    QImage image(width, 4, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

TEST(PictureCache, AShownPictureIsDecodedOnceAndARewrittenFileAgain) {
    ASSERT_NE(QCoreApplication::instance(), nullptr);
    tmm::testing::ScratchFolder dir("tmm-picture-cache-");
    const fs::path file = dir.path() / "one.png";
    ASSERT_TRUE(Filled(Qt::red, 6).save(QString::fromStdString(file.string()), "PNG"));
    const ui::Picture picture{file, 6, 4};

    const QImage first = LoadImage(picture);
    const QImage again = LoadImage(picture);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.pixelColor(0, 0), QColor(Qt::red));
    // The same decoded pixels, shared, not a second decoding.
    EXPECT_EQ(again.cacheKey(), first.cacheKey());

    // Rewritten with other pixels (and another size, so that a coarse file clock cannot hide it).
    ASSERT_TRUE(Filled(Qt::blue, 8).save(QString::fromStdString(file.string()), "PNG"));
    const QImage rewritten = LoadImage(picture);
    EXPECT_EQ(rewritten.pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(rewritten.width(), 8);

    // Gone: nothing to show, as before.
    fs::remove(file);
    EXPECT_TRUE(LoadImage(picture).isNull());
}

}  // namespace
}  // namespace tmm::testing
