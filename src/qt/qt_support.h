#pragma once
// Conversions between the UI layer's values and Qt's: twips and pixels, colours, fonts, keys,
// pictures. Shared by every part of the Qt backend.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QKeyEvent>
#include <QString>

#include "ui/constants.h"
#include "ui/controls.h"
#include "ui/picture.h"

namespace tmm::qt {

inline int Px(int twips) {
    return (twips + (twips >= 0 ? ui::TwipsPerPixel / 2 : -ui::TwipsPerPixel / 2)) / ui::TwipsPerPixel;
}
inline int Twips(int px) {
    return px * ui::TwipsPerPixel;
}

inline QString Q(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
inline std::string S(const QString& s) {
    return s.toUtf8().toStdString();
}

// 0x00BBGGRR (system colours resolved) to a QColor.
QColor ToQColor(ui::Color c);
// A control's font in points, in the family that stands in for its name (FontFamilyFor).
QFont ToQFont(const ui::Font& f);
// A key event as the platform's key code, shift bits and character (0 when none).
int KeyCode(const QKeyEvent& e);
int ShiftBits(Qt::KeyboardModifiers m);
int KeyAscii(const QKeyEvent& e);
// The picture's pixels, or a null image when the file cannot be decoded. Each file is decoded once
// and kept (DecodedImage, qt_canvas_painter.h): a picture or appearance change shows the kept pixels.
QImage LoadImage(const ui::Picture& p);

}  // namespace tmm::qt
