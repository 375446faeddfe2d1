#pragma once
// The picture box of a spectrum viewer: a white surface in twips that keeps
// what is drawn on it (its persistent image, 15 twips a pixel) until it is
// cleared, and reports mouse and key events with x and y in twips. The image
// has the window's device pixel ratio, so a high-density screen shows it
// sharp; when the window moves to a screen of another ratio the image is
// made again at the new one and what was drawn is drawn on it again.
#include "spectra/plot.h"

#include <QImage>
#include <QWidget>
#include <vector>

namespace orv::spectra {

class SpectrumPicture : public QWidget {
    Q_OBJECT
public:
    SpectrumPicture(int widthTwips, int heightTwips, QWidget* parent = nullptr);

    void draw(const Plot& plot);
    // Back to plain white.
    void clear();
    // What the box shows: its size in pixels times the device pixel ratio
    // (image().devicePixelRatio()) of the screen it was last shown on.
    const QImage& image() const { return image_; }
    int widthTwips() const { return widthTwips_; }
    int heightTwips() const { return heightTwips_; }

signals:
    // Button (1 left, 2 right, 4 middle), shift state (1 shift, 2 ctrl, 4 alt), x and y in twips.
    void mouseDown(int button, int shift, float x, float y);
    void mouseMove(int button, int shift, float x, float y);
    void mouseUp(int button, int shift, float x, float y);
    void keyPress(int keyAscii);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // A white image at `ratio` with what was drawn since the last clear.
    void remake(qreal ratio);

    int widthTwips_;
    int heightTwips_;
    QImage image_;
    // What was drawn since the last clear, in order, to draw again at a new
    // ratio (not-xor steps drawn twice cancel out there as they did here).
    // A long drag draws the trace again and again: beyond a bound the steps
    // are let go and a new ratio scales the image instead.
    std::vector<Plot> drawn_;
    qsizetype drawnPoints_ = 0;
    bool replayable_ = true;
};

} // namespace orv::spectra
