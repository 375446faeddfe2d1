#include "platform/twips.h"

#include <QByteArray>
#include <algorithm>

namespace orv {

namespace {
double screenTwipsPerPixel = kDesignTwipsPerPixel;
}

double twipsPerPixel() { return screenTwipsPerPixel; }

QRect pixelRect(int leftTw, int topTw, int widthTw, int heightTw, double perPixel)
{
    const auto round = [perPixel](double tw) { return static_cast<int>(std::lround(tw / perPixel)); };
    const int left = round(leftTw), top = round(topTw);
    if (twipsPerPixel() == kDesignTwipsPerPixel)
        return {left, top, std::max(1, round(widthTw)), std::max(1, round(heightTw))};
    return {left, top, std::max(1, round(double(leftTw) + widthTw) - left),
            std::max(1, round(double(topTw) + heightTw) - top)};
}

void setScreenDpi(double dpi)
{
    screenTwipsPerPixel = dpi > 0 && std::isfinite(dpi) ? 1440.0 / dpi : kDesignTwipsPerPixel;
}

int captionHeightPixels()
{
    // Qt sizes a window's client area, and the caption belongs to the window
    // manager; the layouts keep the designed 19-pixel caption unless a test
    // or user overrides it.
    bool ok = false;
    const int h = qEnvironmentVariableIntValue("ORVANTO_CAPTION_PIXELS", &ok);
    return ok && h > 0 ? h : 19;
}

int captionExtraTwipsFor(int h)
{
    const int r = (h - 19) * 15;
    return r == 0 ? 0 : r + 24;
}

} // namespace orv
