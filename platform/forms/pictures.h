#pragma once
// Pictures compiled into the program: bitmaps by number, the two cursors and
// the program icon; and pictures loaded from files of the program folder.
#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <functional>

namespace orv {

// Bitmap resource (resources/bitmaps/<id>.png). Null when missing.
QPixmap LoadResPicture(int id);
// Cursor resource 101 (magnifier) or 102 (question mark); the arrow when missing.
QCursor LoadResCursor(int id);
// Icon resource 1, read once.
QIcon programIcon();
// The icon made by `make` the first time `key` is asked for, kept until the
// application ends (a pixmap must not outlive it), so that a window that
// opens often does not draw or decode its icons each time.
QIcon keptIcon(const QString& key, const std::function<QIcon()>& make);
// A picture file (GIF, BMP, PNG). Null when it cannot be read.
QPixmap LoadPicture(const QString& path);
// A picture drawn for the designed 96 dpi, grown with the forms to the
// screen's logical DPI (see platform/twips.h); as it is at 96 dpi.
QPixmap atScreenDpi(const QPixmap& picture);

// An image for a picture drawn by the program on a screen of the given
// device pixel ratio: `logical` pixels wide and high to a painter (which
// scales by the ratio by itself), each of `ratio` x `ratio` device pixels,
// filled with `fill`. At ratio 1 it is the plain image of that size.
QImage sharpImage(QSize logical, qreal ratio, const QColor& fill);

} // namespace orv
