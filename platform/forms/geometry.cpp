/*
 * Converts between the designed twips of windows and pixels. Sizes are outer sizes: the designed
 * caption and border allowance is taken off before resizing, and formRectTwips adds it back.
 * Positions are those of the outer frame. Also keeps frames inside the screen and builds the
 * designed colours and fonts.
 */
#include "platform/forms/geometry.h"

#include "platform/twips.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <algorithm>

namespace orv {

void setFormSize(QWidget* w, int widthTw, int heightTw)
{
    // A 4800 x 3600 twip design becomes a client area of 4710 x 3225 twips in pixels; the max
    // keeps each side at least one pixel when the design is smaller than the frame allowance.
    w->resize(std::max(1, px(widthTw - kFrameExtraWidthTw)), std::max(1, px(heightTw - kFrameExtraHeightTw)));
}

void moveForm(QWidget* w, int leftTw, int topTw) { w->move(px(leftTw), px(topTw)); }

void setFormGeometry(QWidget* w, int leftTw, int topTw, int widthTw, int heightTw)
{
    setFormSize(w, widthTw, heightTw);
    moveForm(w, leftTw, topTw);
}

QPoint keptInside(const QRect& frame, const QRect& room)
{
    // room.right() + 1 is the first pixel past the room. The max keeps the upper bound from
    // falling below room.left(), so a frame wider than the room stays at its left edge. For a room
    // of 0..1919 and a 400-wide frame at x 1700, the bound is 1520 and x becomes 1520.
    return {std::clamp(frame.x(), room.left(), std::max(room.left(), room.right() + 1 - frame.width())),
            std::clamp(frame.y(), room.top(), std::max(room.top(), room.bottom() + 1 - frame.height()))};
}

void keepFormOnScreen(QWidget* w)
{
    const QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    const QSize designed = w->size() + QSize(px(kFrameExtraWidthTw), px(kFrameExtraHeightTw));
    // Before the window manager frames it, the frame is only the client size; expanding it to the
    // designed outer size counts the caption and borders.
    const QRect frame(w->frameGeometry().topLeft(), w->frameGeometry().size().expandedTo(designed));
    const QPoint at = keptInside(frame, s->availableGeometry());
    if (at != frame.topLeft())
        w->move(at);
}

void placeControl(QWidget* c, int leftTw, int topTw, int widthTw, int heightTw)
{
    c->setGeometry(pixelRect(leftTw, topTw, widthTw, heightTw, twipsPerPixel()));
}

void useScreenDpi()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    setScreenDpi(s ? s->logicalDotsPerInchY() : 0);
}

int screenWidthTwips()
{
    QScreen* s = QGuiApplication::primaryScreen();
    // Without a screen, a 1024 x 768 pixel screen is assumed.
    return s ? static_cast<int>(twips(s->geometry().width())) : static_cast<int>(twips(1024));
}

int screenHeightTwips()
{
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? static_cast<int>(twips(s->geometry().height())) : static_cast<int>(twips(768));
}

QRect formRectTwips(const QWidget* w)
{
    const QRect f = w->frameGeometry();
    // The position is taken from the frame, and the size from the client area plus the designed
    // allowance, mirroring setFormSize.
    return {int(twips(f.x())), int(twips(f.y())), int(twips(w->width())) + kFrameExtraWidthTw,
            int(twips(w->height())) + kFrameExtraHeightTw};
}

QColor vbColour(std::uint32_t c)
{
    const Rgb rgb = rgbOf(c);
    return QColor(rgb.r, rgb.g, rgb.b);
}

void setBackColour(QWidget* w, std::uint32_t c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, vbColour(c));
    p.setColor(QPalette::Button, vbColour(c));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

QFont twipsFont(const QString& family, double points, bool bold)
{
    QFont f(family);
    // At 8.25 points, for example, the pixel size is 165.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(points * 20))));
    f.setBold(bold);
    return f;
}

} // namespace orv
