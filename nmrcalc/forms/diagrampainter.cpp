/*
 * Turns a list of drawing steps into painter calls, and shows such a list in a label whose painter
 * is scaled so one unit is one twip.
 */
#include "nmrcalc/forms/diagrampainter.h"

#include "platform/forms/geometry.h"
#include "platform/twips.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

namespace orv {

void paintDrawOps(QPainter* p, const nmr::DrawOps& ops, const QFont& font, double penUnitTw)
{
    // Saving and restoring leaves the caller's pen and font as they were after the steps.
    p->save();
    p->setFont(font);
    // Measured for the painter's own device, so the ascent matches the metrics the text is drawn
    // with.
    const double ascent = QFontMetricsF(font, p->device()).ascent();
    for (const nmr::DrawOp& op : ops) {
        const QColor c = vbColour(op.colour);
        if (op.kind == nmr::DrawOp::Line) {
            QPen pen(c);
            pen.setWidthF(op.penWidth * penUnitTw);
            pen.setCapStyle(Qt::FlatCap);
            p->setPen(pen);
            p->drawLine(QPointF(op.x1, op.y1), QPointF(op.x2, op.y2));
        } else {
            p->setPen(c);
            p->drawText(QPointF(op.x1, op.y1 + ascent), op.text);
        }
    }
    p->restore();
}

void DiagramBox::setDiagram(const nmr::DrawOps& ops, const QFont& font)
{
    ops_ = ops;
    font_ = font;
    update();
}

void DiagramBox::paintEvent(QPaintEvent* e)
{
    QLabel::paintEvent(e);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(1.0 / twipsPerPixel(), 1.0 / twipsPerPixel());
    paintDrawOps(&p, ops_, font_, twipsPerPixel());
}

} // namespace orv
