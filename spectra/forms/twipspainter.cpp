/*
 * Paints Plot step lists onto the picture box image, plain images or any other painter scaled to
 * twips. paintPlot does all the drawing, and drawOnImage and renderPlot only set up a painter
 * scaled to twips around it.
 */
#include "spectra/forms/twipspainter.h"

#include "platform/forms/geometry.h"
#include "platform/forms/programlook.h"
#include "platform/twips.h"

#include <QFontMetricsF>
#include <QPainter>

namespace orv::spectra {

QFont pictureFont() { return twipsFont(programFont().family(), 8.25); }

namespace {

QPainter::CompositionMode compositionFor(DrawMode mode)
{
    switch (mode) {
    // This raster op writes NOT(source XOR destination). Drawing the same step twice therefore
    // gives back the original pixels.
    case DrawMode::NotXorPen: return QPainter::RasterOp_NotSourceXorDestination;
    case DrawMode::MaskPen: return QPainter::RasterOp_SourceAndDestination;
    case DrawMode::CopyPen: break;
    }
    // Copy, and any value not listed, draws normally.
    return QPainter::CompositionMode_SourceOver;
}

} // namespace

void paintPlot(QPainter& painter, const Plot& plot, const PaintStyle& style)
{
    // save and restore leave the caller's painter as it was, whatever the steps changed.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    // A default-built font in the style stands for the picture font.
    const QFont font = style.font == QFont() ? pictureFont() : style.font;
    painter.setFont(font);
    // Steps give the top of a text, but drawText wants the baseline, so the ascent is added to y.
    const double ascent = QFontMetricsF(font).ascent();
    // Raster ops are used only on QImage devices. On printers and widgets every step draws as a
    // copy.
    const bool raster = painter.device() && painter.device()->devType() == QInternal::Image;
    for (const PlotStep& s : plot.steps()) {
        const QColor colour = vbColour(s.colour);
        painter.setCompositionMode(raster ? compositionFor(s.mode) : QPainter::CompositionMode_SourceOver);
        QPen pen(colour);
        // A positive width is in twips. Otherwise a cosmetic pen stays one device pixel wide
        // whatever the twips scale.
        if (style.lineWidthTwips > 0)
            pen.setWidthF(style.lineWidthTwips);
        else
            pen.setCosmetic(true);
        // Flat caps keep lines from running past their end points.
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        switch (s.kind) {
        case PlotStep::Kind::Polyline:
            // A one-point step goes through drawPoint so that it still marks a pixel.
            if (s.points.size() == 1)
                painter.drawPoint(s.points.front());
            else
                painter.drawPolyline(s.points.constData(), int(s.points.size()));
            break;
        case PlotStep::Kind::Text: painter.drawText(QPointF(s.at.x(), s.at.y() + ascent), s.text); break;
        case PlotStep::Kind::Box:
            painter.setBrush(colour);
            painter.drawRect(s.box);
            // The brush is reset so that later polylines and texts are not filled.
            painter.setBrush(Qt::NoBrush);
            break;
        }
    }
    painter.restore();
}

void drawOnImage(QImage& image, const Plot& plot, const PaintStyle& style)
{
    QPainter p(&image);
    p.scale(1.0 / twipsPerPixel(), 1.0 / twipsPerPixel());
    paintPlot(p, plot, style);
}

QImage renderPlot(const Plot& plot, int widthTwips, int heightTwips)
{
    // Each side is at least one pixel, so zero or negative sizes still make a usable image.
    QImage image(std::max(1, px(widthTwips)), std::max(1, px(heightTwips)), QImage::Format_RGB32);
    image.fill(Qt::white);
    drawOnImage(image, plot);
    return image;
}

} // namespace orv::spectra
