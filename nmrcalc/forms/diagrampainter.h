#pragma once
// Paints a diagram's drawing steps (lines and text in twips) with a painter
// whose units are twips.
#include "nmrcalc/drawops.h"

#include <QFont>
#include <QLabel>

class QPainter;

namespace orv {

// `penUnitTw` is one pen-width unit in twips (a screen pixel, a printer dot).
// Text is placed with its top left corner at the step's point.
void paintDrawOps(QPainter* p, const nmr::DrawOps& ops, const QFont& font, double penUnitTw);

// A picture box that shows a diagram (in twips from its top left, a pen
// unit of one pixel of the window). It draws the diagram afresh whenever it
// paints, so the lines and text are as sharp as the screen's pixel density
// allows, on a screen of any device pixel ratio.
class DiagramBox : public QLabel {
public:
    using QLabel::QLabel;
    void setDiagram(const nmr::DrawOps& ops, const QFont& font);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    nmr::DrawOps ops_;
    QFont font_;
};

} // namespace orv
