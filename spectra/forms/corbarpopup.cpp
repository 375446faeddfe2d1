#include "spectra/forms/corbarpopup.h"

#include "platform/forms/geometry.h"
#include "platform/forms/pictures.h"
#include "platform/twips.h"
#include "spectra/forms/twipspainter.h"

#include <QPainter>

namespace orv::spectra {

namespace {
double barWidthTwips() { return 4 * twipsPerPixel(); }
// Narrow enough that a label fits the 73 twips a character the pop-up allows.
QFont popupFont()
{
    QFont f = twipsFont(QStringLiteral("Sans Serif"), 7);
    f.setStretch(QFont::SemiCondensed);
    return f;
}
}

CorBarPopup::CorBarPopup(QWidget* picture) : QWidget(picture)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void CorBarPopup::clearPicture()
{
    plot_ = Plot();
    image_.fill(vbColour(kPopupBack));
    update();
}

void CorBarPopup::showPlot(int leftTw, int topTw, int widthTw, int heightTw, const Plot& plot)
{
    placeControl(this, leftTw, topTw, widthTw, heightTw);
    plot_ = plot;
    render(devicePixelRatioF());
    show(); // with no rows it stays visible at zero size, which shows nothing
    raise();
    update();
}

void CorBarPopup::render(qreal ratio)
{
    image_ = sharpImage(size(), ratio, vbColour(kPopupBack));
    drawOnImage(image_, plot_, PaintStyle{barWidthTwips(), popupFont()});
}

void CorBarPopup::paintEvent(QPaintEvent*)
{
    if (!qFuzzyCompare(devicePixelRatioF(), image_.devicePixelRatio()))
        render(devicePixelRatioF());
    QPainter p(this);
    p.drawImage(0, 0, image_);
}

} // namespace orv::spectra
