/*
 * Builds the captions, picture path, error message and twip rectangles that frmAssignments uses
 * for one unknown's spectral assignments picture. Picture sizes go from pixels to HIMETRIC first,
 * and the on-screen box and the printed rectangle are both derived from that HIMETRIC size.
 */
#include "mainwindow/assignments.h"

#include "core/unknownfile.h"
#include "platform/msgbox.h"
#include "platform/programfolder.h"
#include "platform/twips.h"

#include <cmath>

namespace orv {

QString assignmentsCaption(int unknown, bool showUnknownNumber)
{
    QString c = QStringLiteral("Main spectral assignments");
    if (showUnknownNumber)
        c += QStringLiteral(" for unknown ") + QString::number(unknown);
    return c;
}

QString assignmentsPrintTitle(int unknown)
{
    return QStringLiteral("Main spectral assignments for unknown ") + QString::number(unknown);
}

QString assignmentsPicturePath(int unknown)
{
    return shippedFile(QStringLiteral("gifs/ovunk") + UnknownFileCode(unknown) + QStringLiteral(".gif"));
}

QString assignmentsMissingMessage(const QString& path)
{
    return vbCrLf + QStringLiteral("  Error reading ") + plainName(path)
         + QStringLiteral(" file. Can not show assignments.");
}

QSize himetricOfPixels(const QSize& pixels)
{
    // 1440 twips and 2540 HIMETRIC units to the inch.
    const double perPixel = kDesignTwipsPerPixel * 2540.0 / 1440.0;
    return {static_cast<int>(std::lround(pixels.width() * perPixel)),
            static_cast<int>(std::lround(pixels.height() * perPixel))};
}

TwipsRect assignmentsPictureBox(const QSize& himetric, int formWidth)
{
    TwipsRect r;
    r.width = static_cast<int>(std::lround(himetric.width() * 0.57));
    r.height = static_cast<int>(std::lround(himetric.height() * 0.59));
    r.top = 100;
    // Centring uses the unrounded scaled width: a 10000-wide picture in an 8500-twip form gives
    // width 5700 and left 1400.
    r.left = static_cast<int>(std::lround((formWidth - himetric.width() * 0.57) / 2));
    return r;
}

TwipsRect assignmentsPrintRect(const QSize& himetric)
{
    // The fields go in left, top, width, height order.
    return {100, 1000, static_cast<int>(std::lround(himetric.width() * 0.8)),
            static_cast<int>(std::lround(himetric.height() * 0.8))};
}

} // namespace orv
