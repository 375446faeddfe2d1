#pragma once
// The look of the setup program's two windows: font, colours and the frames,
// tabs, buttons and boxes drawn alike, and their placement in twips.
//
// The windows are laid out a quarter larger than the student program's:
// 12 twips a pixel on a 96-dpi display, as on a 120-dpi one, rather than
// 15: at that size the captions, in today's wider fonts, fit the boxes they
// were designed for instead of being cut off. At a larger dpi they grow with
// it (8 twips a pixel at 144 dpi), as the fonts do.
class QWidget;

namespace orv {

double setupTwipsPerPixel();
int setupPx(double twips);

void applySetupLook(QWidget* window);

// A control at left, top, width, height (twips) in its parent.
void placeSetupControl(QWidget* c, int leftTw, int topTw, int widthTw, int heightTw);
// A window of this outer size (twips, caption and borders included), centred
// on the screen; it keeps that size.
void placeSetupWindow(QWidget* w, int widthTw, int heightTw);

} // namespace orv
