#pragma once
// Twips (1/1440 inch) and the colours of the forms. A screen pixel is
// 1440 / the screen's logical DPI twips: 15 at 96 dpi, 12 at 120, 10 at 144,
// so that on a display set to larger text the forms grow with their fonts.
// The printer uses its own resolution (see forms/printer.h).
#include <QRect>
#include <cmath>
#include <cstdint>

namespace orv {

// Twips a pixel at the dpi the forms were designed for.
inline constexpr int kDesignTwipsPerPixel = 15;

// Twips a screen pixel; 15 until setScreenDpi is called.
double twipsPerPixel();
// Takes the screen's logical DPI (the forms layer does so once at start); a
// value that is not above 0 counts as 96.
void setScreenDpi(double dpi);

inline int px(double twips) { return static_cast<int>(std::lround(twips / twipsPerPixel())); }
inline double twips(double pixels) { return pixels * twipsPerPixel(); }

// A control's place in twips as pixels at `perPixel` twips a pixel, at least
// a pixel wide and high. At the designed 96 dpi left, top, width and height
// each round by themselves, so that the windows stand pixel for pixel as
// they were laid out; at any other dpi the edges round, so that controls
// that meet in twips meet on the screen and never overlap by a pixel.
QRect pixelRect(int leftTw, int topTw, int widthTw, int heightTw, double perPixel);

// Caption height in pixels of this display; the windows were designed for 19.
int captionHeightPixels();

// Extra twips a window adds to its designed height for this display's caption.
int captionExtraTwipsFor(int captionPixels);

// A colour given as &HBBGGRR (bits above 24 such as the palette mark ignored)
// split into red, green and blue.
struct Rgb {
    int r, g, b;
};
inline constexpr Rgb rgbOf(std::uint32_t bbggrr)
{
    return {int(bbggrr & 0xFF), int((bbggrr >> 8) & 0xFF), int((bbggrr >> 16) & 0xFF)};
}

} // namespace orv
