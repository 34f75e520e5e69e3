#pragma once
// Grabbing a window the Qt backend shows: it must be open, render at least the form's own size (or
// scroll to it) and save as a PNG file (kept for a look when the test is given a folder to keep them in).
#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <QScrollArea>
#include <QString>
#include <QWidget>
#include <filesystem>
#include <string>

#include "qt/qt_backend.h"
#include "ui/form.h"

namespace tmm::testing {

// Number of pixels in a rectangle of the picture for which pred holds.
template <class Pred>
int Count(const QImage& img, QRect r, Pred pred) {
    int n = 0;
    r = r.intersected(img.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) n += pred(img.pixel(x, y)) ? 1 : 0;
    return n;
}

// Saves the form's window as `folder`/`name`.png. With `rendersContent` the window must also show
// more than a blank background: a rendered picture or text has many colours.
inline void GrabWindow(const ui::Form& form, const std::filesystem::path& folder, const std::string& name,
                       bool rendersContent = false) {
    SCOPED_TRACE(name);
    QWidget* window = qt::FormWindow(form);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    QImage image = qt::GrabForm(form);
    ASSERT_FALSE(image.isNull());
    // The window shows the whole form, or as much as the screen has room for and scrolls the rest.
    QSize whole = image.size();
    if (auto* area = window->findChild<QScrollArea*>(); area && area->widget())
        whole = whole.expandedTo(area->widget()->size());
    EXPECT_GE(whole.width(), form.Width() / ui::TwipsPerPixel);
    EXPECT_GE(whole.height(), form.Height() / ui::TwipsPerPixel);
    if (rendersContent) {
        QImage small = image.scaled(64, 64);
        int distinct = 0;
        QRgb first = small.pixel(0, 0);
        for (int y = 0; y < small.height(); ++y)
            for (int x = 0; x < small.width(); ++x)
                if (small.pixel(x, y) != first) ++distinct;
        EXPECT_GT(distinct, 100);
    }
    EXPECT_TRUE(image.save(QString::fromStdString((folder / (name + ".png")).string())));
}

}  // namespace tmm::testing
