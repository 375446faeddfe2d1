/*
 * A small box placed in twips inside its parent that lets the mouse through. It collects plots
 * until cleared and paints them with a painter scaled to twips.
 */
#include "spectra/forms/popuppicture.h"

#include "platform/twips.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

namespace orv::spectra {

PopupPicture::PopupPicture(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void PopupPicture::placeTwips(double left, double top, double width, double height)
{
    setGeometry(px(left), px(top), px(width), px(height));
}

void PopupPicture::draw(const Plot& plot, const PaintStyle& style)
{
    // Plots pile up until clear(), and the style of the latest call applies to all of them.
    plot_.append(plot);
    style_ = style;
    // The sizes were laid out for a narrower screen font: widen the box so
    // that no label is cut off at its right edge.
    if (height() > 0) {
        // Labels are measured in pictureFont, in twips. needed is the right edge of the widest
        // label plus two pixels.
        const QFontMetricsF metrics(pictureFont());
        double needed = 0;
        for (const PlotStep& step : plot.steps())
            if (step.kind == PlotStep::Kind::Text)
                needed = std::max(needed, step.at.x() + metrics.horizontalAdvance(step.text) + 2 * twipsPerPixel());
        // The box only ever grows, and a box of zero height is left as it is.
        if (px(needed) > width())
            resize(px(needed), height());
    }
    update();
}

void PopupPicture::clear()
{
    plot_ = Plot();
    update();
}

QImage PopupPicture::image()
{
    // A box of zero size gives a null image instead of a grab.
    if (width() <= 0 || height() <= 0)
        return {};
    return grab().toImage();
}

void PopupPicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.scale(1.0 / twipsPerPixel(), 1.0 / twipsPerPixel());
    paintPlot(p, plot_, style_);
}

} // namespace orv::spectra
