/*
 * Keeps the picture box's persistent image and reports its input in twips. draw paints a plot onto
 * the image and records it, until the recorded points pass a bound. paintEvent remakes the image
 * when the screen's pixel ratio changes, by replaying the record or, once it is dropped, by
 * stretching the old image. Mouse buttons and modifiers are packed into bit flags before the
 * signals go out.
 */
#include "spectra/forms/spectrumpicture.h"

#include "platform/forms/pictures.h"
#include "platform/twips.h"
#include "spectra/forms/twipspainter.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace orv::spectra {

namespace {
// About 16 MB of points: some hundred drawings of a whole proton trace.
constexpr qsizetype kReplayPoints = 1'000'000;

qsizetype pointsOf(const Plot& plot)
{
    qsizetype n = 0;
    // Each step counts one plus its points, so a text or box step counts 1. For example, a
    // 5000-point trace step counts 5001, so the 200th such draw brings the total to 1,000,200 and
    // ends replaying.
    for (const PlotStep& s : plot.steps())
        n += 1 + s.points.size();
    return n;
}
} // namespace

SpectrumPicture::SpectrumPicture(int widthTwips, int heightTwips, QWidget* parent)
    : QWidget(parent), widthTwips_(widthTwips), heightTwips_(heightTwips)
{
    setFixedSize(px(widthTwips), px(heightTwips));
    // With click focus, key presses reach keyPressEvent only after the box has been clicked.
    setFocusPolicy(Qt::ClickFocus);
    // Mouse tracking makes mouseMove fire even when no button is held.
    setMouseTracking(true);
    remake(devicePixelRatioF());
}

void SpectrumPicture::remake(qreal ratio)
{
    QImage fresh = sharpImage(size(), ratio, Qt::white);
    // Replaying keeps not-xor steps pixel-exact at the new resolution. Once the record has been
    // dropped, the old image is stretched to the new size with smoothing instead.
    if (replayable_) {
        for (const Plot& plot : drawn_)
            drawOnImage(fresh, plot);
    } else if (!image_.isNull()) {
        QPainter p(&fresh);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRectF(QPointF(0, 0), QSizeF(size())), image_);
    }
    image_ = fresh;
}

void SpectrumPicture::draw(const Plot& plot)
{
    drawOnImage(image_, plot);
    if (replayable_) {
        drawnPoints_ += pointsOf(plot);
        drawn_.push_back(plot);
        if (drawnPoints_ > kReplayPoints) {
            // The record is dropped for good until clear(), and later draws are not recorded
            // either.
            replayable_ = false;
            drawn_.clear();
        }
    }
    update();
}

void SpectrumPicture::clear()
{
    // fill keeps the image's size and pixel ratio.
    image_.fill(Qt::white);
    drawn_.clear();
    drawnPoints_ = 0;
    replayable_ = true;
    update();
}

void SpectrumPicture::paintEvent(QPaintEvent*)
{
    const qreal ratio = devicePixelRatioF();
    if (!qFuzzyCompare(ratio, image_.devicePixelRatio()))
        remake(ratio);
    QPainter p(this);
    p.drawImage(0, 0, image_);
}

namespace {
int buttonsOf(Qt::MouseButtons b)
{
    // Only the left, right and middle buttons map to flags; any other button gives 0.
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}
int shiftOf(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}
} // namespace

void SpectrumPicture::mousePressEvent(QMouseEvent* e)
{
    const QPointF p = e->position();
    // button() is the one that changed. The move handler uses buttons(), every button held,
    // because no single button causes a move.
    emit mouseDown(buttonsOf(e->button()), shiftOf(e->modifiers()), float(twips(p.x())), float(twips(p.y())));
}

void SpectrumPicture::mouseMoveEvent(QMouseEvent* e)
{
    const QPointF p = e->position();
    emit mouseMove(buttonsOf(e->buttons()), shiftOf(e->modifiers()), float(twips(p.x())), float(twips(p.y())));
}

void SpectrumPicture::mouseReleaseEvent(QMouseEvent* e)
{
    const QPointF p = e->position();
    emit mouseUp(buttonsOf(e->button()), shiftOf(e->modifiers()), float(twips(p.x())), float(twips(p.y())));
}

void SpectrumPicture::keyPressEvent(QKeyEvent* e)
{
    const QString t = e->text();
    // Only the first UTF-16 unit of the typed text is sent. Keys with no text, such as arrows, go
    // on to QWidget's handling.
    if (!t.isEmpty())
        emit keyPress(t.at(0).unicode());
    else
        QWidget::keyPressEvent(e);
}

} // namespace orv::spectra
