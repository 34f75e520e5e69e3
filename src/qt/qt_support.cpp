/*
 * Converts the UI layer's values into Qt's: colours from 0x00BBGGRR after resolving system
 * colours, fonts through FontFamilyFor, and key events into a key code, shift bits and a typed
 * character. LoadImage hands DecodedImage the file, a key made of the picture's size and a
 * decoder. That decoder tries Qt's image readers first. It falls back to playing a placeable
 * metafile onto a canvas of the picture's size.
 */
#include "qt/qt_support.h"

#include <QImageReader>

#include "qt/qt_canvas_painter.h"
#include "ui/metafile.h"

namespace tmm::qt {

QColor ToQColor(ui::Color c) {
    ui::Color rgb = ui::ResolveColor(c);
    // Red is the low byte, so 0x00336699 becomes QColor(0x99, 0x66, 0x33).
    return QColor(static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                  static_cast<int>((rgb >> 16) & 0xFF));
}

QFont ToQFont(const ui::Font& f) {
    QFont q(FontFamilyFor(f.name));
    // A size of zero or less keeps QFont's default point size.
    if (f.size > 0) q.setPointSizeF(f.size);
    q.setBold(f.bold);
    q.setItalic(f.italic);
    q.setUnderline(f.underline);
    q.setStrikeOut(f.strikethrough);
    return q;
}

int KeyCode(const QKeyEvent& e) {
    int k = e.key();
    // Letters give the upper-case code whether or not Shift is held, so Key_C and Shift+C both
    // give 'C'.
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return 'A' + (k - Qt::Key_A);
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return '0' + (k - Qt::Key_0);
    // F keys are counted from ui::KeyF1, so Key_F3 gives ui::KeyF1 + 2.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return ui::KeyF1 + (k - Qt::Key_F1);
    switch (k) {
        case Qt::Key_Backspace:
            return ui::KeyBack;
        case Qt::Key_Tab:
        // Shift+Tab arrives as Backtab, and it reports the Tab key too; the Shift shows up only in
        // ShiftBits.
        case Qt::Key_Backtab:
            return ui::KeyTab;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return ui::KeyReturn;
        case Qt::Key_Shift:
            return ui::KeyShift;
        case Qt::Key_Control:
            return ui::KeyControl;
        case Qt::Key_Alt:
            return ui::KeyMenu;
        case Qt::Key_Escape:
            return ui::KeyEscape;
        case Qt::Key_Space:
            return ui::KeySpace;
        case Qt::Key_PageUp:
            return ui::KeyPageUp;
        case Qt::Key_PageDown:
            return ui::KeyPageDown;
        case Qt::Key_End:
            return ui::KeyEnd;
        case Qt::Key_Home:
            return ui::KeyHome;
        case Qt::Key_Left:
            return ui::KeyLeft;
        case Qt::Key_Up:
            return ui::KeyUp;
        case Qt::Key_Right:
            return ui::KeyRight;
        case Qt::Key_Down:
            return ui::KeyDown;
        case Qt::Key_Insert:
            return ui::KeyInsert;
        case Qt::Key_Delete:
            return ui::KeyDelete;
        case Qt::Key_Period:
            return 190;
        case Qt::Key_Comma:
            return 188;
        case Qt::Key_Minus:
            return 189;
        // Any key not listed gives 0, meaning no key code.
        default:
            return 0;
    }
}

int ShiftBits(Qt::KeyboardModifiers m) {
    int s = 0;
    // Only Shift, Ctrl and Alt are reported, and Meta is dropped.
    if (m & Qt::ShiftModifier) s |= ui::ShiftMask;
    if (m & Qt::ControlModifier) s |= ui::CtrlMask;
    if (m & Qt::AltModifier) s |= ui::AltMask;
    return s;
}

int KeyAscii(const QKeyEvent& e) {
    // With Ctrl, Alt or Meta held no character is typed, so Ctrl+C gives only a key code.
    if (e.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return 0;
    switch (e.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return ui::KeyReturn;
        case Qt::Key_Escape:
            return ui::KeyEscape;
        case Qt::Key_Backspace:
            return ui::KeyBack;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            // Tab types no character here, although KeyCode still reports it.
            return 0;
        default:
            break;
    }
    QString t = e.text();
    if (t.isEmpty()) return 0;
    // Only the first code point counts, and a character beyond 16 bits comes through whole rather
    // than as a surrogate.
    char32_t cp = t.toUcs4().value(0);
    // Control characters below 32 and DEL give 0, while 'é' gives 233.
    return cp >= 32 && cp != 127 ? static_cast<int>(cp) : 0;
}

QImage LoadImage(const ui::Picture& p) {
    // An empty picture gives a null image without asking DecodedImage.
    if (p.IsEmpty()) return {};
    // A metafile is drawn at the picture's size: that size is part of what is kept.
    const std::string variant = std::to_string(p.widthPx) + "x" + std::to_string(p.heightPx);
    return DecodedImage(p.file, variant, [&p]() -> QImage {
        QImageReader reader(QString::fromStdString(p.file.string()));
        // The format is judged from the bytes, so a file with the wrong extension still decodes.
        reader.setDecideFormatFromContent(true);
        QImage image = reader.read();
        if (!image.isNull()) return image;
        // Qt reads no metafiles: the layer's player draws it at its natural size.
        auto bytes = ui::ReadPlaceableMetafile(p.file);
        // A file that is neither an image Qt reads nor a placeable metafile gives a null image.
        if (!bytes) return {};
        // The canvas is sized in twips to the picture, and the metafile is played over that whole
        // extent from the origin.
        ui::Canvas canvas(p.WidthTwips(), p.HeightTwips());
        ui::PlayMetafile(*bytes, canvas, ui::PointF{0, 0}, p.WidthTwips(), p.HeightTwips());
        return RenderCanvasImage(canvas);
    });
}

}  // namespace tmm::qt
