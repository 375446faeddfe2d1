/*
 * Loads pictures from the program's compiled-in resources and from files, keeps icons in one table
 * for the life of the application, and sizes pictures for the screen. Bitmaps and cursors are
 * looked up by number under fixed resource paths. programIcon goes through keptIcon, whose table
 * is emptied when the application object is destroyed. sharpImage builds a device-pixel image for
 * a logical size, and atScreenDpi rescales a picture by the ratio of design to current twips per
 * pixel.
 */
#include "platform/forms/pictures.h"

#include "platform/textfile.h"
#include "platform/twips.h"

#include <QGuiApplication>
#include <QHash>
#include <QtMath>
#include <algorithm>

namespace orv {

QPixmap LoadResPicture(int id)
{
    QPixmap p;
    p.load(QStringLiteral(":/bitmaps/%1.png").arg(id));
    return p;
}

QCursor LoadResCursor(int id)
{
    QPixmap p;
    if (!p.load(QStringLiteral(":/cursors/%1.png").arg(id)))
        return QCursor(Qt::ArrowCursor);
    // The hotspot is the picture's centre; a 32 x 32 cursor gets (16, 16).
    return QCursor(p, p.width() / 2, p.height() / 2);
}

QIcon programIcon()
{
    return keptIcon(QStringLiteral("program"), [] { return QIcon(QStringLiteral(":/icons/1.png")); });
}

QIcon keptIcon(const QString& key, const std::function<QIcon()>& make)
{
    static QHash<QString, QIcon> kept;
    static bool hooked = false;
    // The hook is connected once per application object; clearing `hooked` when that object goes
    // lets a later application hook again.
    if (!hooked && qApp) {
        hooked = true;
        QObject::connect(qApp, &QObject::destroyed, [] {
            kept.clear();
            hooked = false;
        });
    }
    if (const auto it = kept.constFind(key); it != kept.constEnd())
        return *it;
    const QIcon icon = make();
    // With no application nothing is stored, so `make` runs again on every call.
    if (qApp)
        kept.insert(key, icon);
    return icon;
}

QPixmap LoadPicture(const QString& path)
{
    // Through the file layer: a pipe or device in a picture's place is refused.
    QPixmap p;
    if (const auto bytes = readFileBytes(path))
        p.loadFromData(*bytes);
    return p;
}

QImage sharpImage(QSize logical, qreal ratio, const QColor& fill)
{
    // The floor keeps the ratio positive, and max(1, ...) below keeps the image at least 1 x 1;
    // for example, 10 x 7 at ratio 1.5 gives 15 x 11 (10.5 rounded up).
    ratio = std::max<qreal>(ratio, 1.0 / 64);
    QImage image(std::max(1, qCeil(logical.width() * ratio)), std::max(1, qCeil(logical.height() * ratio)),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(fill);
    return image;
}

QPixmap atScreenDpi(const QPixmap& picture)
{
    // When twipsPerPixel() is half of kDesignTwipsPerPixel, scale is 2 and a 16 x 16 picture
    // becomes 32 x 32.
    const double scale = kDesignTwipsPerPixel / twipsPerPixel();
    if (picture.isNull() || scale == 1.0)
        return picture;
    QPixmap grown = picture.scaled((QSizeF(picture.size()) * scale).toSize(), Qt::IgnoreAspectRatio,
                                   Qt::SmoothTransformation);
    grown.setDevicePixelRatio(picture.devicePixelRatio());
    return grown;
}

} // namespace orv
