// The viewers' pictures on screens of device pixel ratio 1, 1.5 and 2 (three
// offscreen screens side by side, screens.json): each picture's backing
// image has its window's ratio and is drawn at it (a line one device pixel
// thick, not a ratio-1 picture blown up), the not-xor tools stay exact on
// it, and a window moved to a screen of another ratio makes its image again
// with everything drawn on it.
#include "core/modorvan.h"
#include "platform/forms/formregistry.h"
#include "spectra/cmrplot.h"
#include "spectra/forms/corbarpopup.h"
#include "spectra/forms/frmCmr.h"
#include "spectra/forms/frmCmrExp.h"
#include "spectra/forms/frmIr.h"
#include "spectra/forms/frmMs.h"
#include "spectra/forms/frmPmr.h"
#include "spectra/forms/frmPmrExp.h"
#include "spectra/forms/registerspectra.h"
#include "spectra/pmrplot.h"
#include "tests/common/testsupport.h"
#include "tests/spectra/ethylacetate.h"

#include <QApplication>
#include <QScreen>
#include <QtMath>
#include <functional>
#include <gtest/gtest.h>

using namespace orv;
using namespace orv::spectra;

namespace {

QScreen* screenOfRatio(qreal ratio)
{
    for (QScreen* s : QGuiApplication::screens())
        if (qFuzzyCompare(s->devicePixelRatio(), ratio))
            return s;
    return nullptr;
}

void moveTo(QWidget* w, qreal ratio)
{
    QScreen* s = screenOfRatio(ratio);
    ASSERT_NE(s, nullptr) << "no screen of ratio " << ratio;
    w->setScreen(s);
    w->move(s->geometry().topLeft() + QPoint(20, 20));
    QApplication::processEvents();
    w->repaint(); // the screen's ratio shows at the next paint
    QApplication::processEvents();
}

// The fraction of a row's pixels that are black.
double blackShare(const QImage& image, int y)
{
    int black = 0;
    for (int x = 0; x < image.width(); ++x)
        black += image.pixel(x, y) == qRgb(0, 0, 0);
    return double(black) / image.width();
}

// The picture's most nearly black row (its axis or baseline) is one device
// pixel thick: drawn at the image's ratio, not a ratio-1 picture enlarged.
void expectHairlineAxis(const QImage& image)
{
    int best = 0;
    for (int y = 1; y < image.height(); ++y)
        if (blackShare(image, y) > blackShare(image, best))
            best = y;
    ASSERT_GT(blackShare(image, best), 0.5) << "a line across the picture";
    EXPECT_LT(blackShare(image, best - 1), 0.2) << "row " << best - 1 << " above the axis";
    EXPECT_LT(blackShare(image, best + 1), 0.2) << "row " << best + 1 << " below the axis";
}

struct ViewerCase {
    const char* name;
    int item;
    std::function<SpectrumViewer*()> load; // the window, not yet shown
};

const ViewerCase kViewers[] = {
    {"frmPmr", 8, [] { return forms::instance<frmPmr>(); }},
    {"frmCmr", 5, [] { return forms::instance<frmCmr>(); }},
    {"frmIr", 6, [] { return forms::instance<frmIr>(); }},
    {"frmMs", 7, [] { return forms::instance<frmMs>(); }},
    {"frmPmrExp", 8,
     [] {
         modOrvan.ExpandLeftX = float(8860 - 880 * 2.2);
         modOrvan.ExpandRightX = float(8860 - 880 * 1.0);
         return forms::instance<frmPmrExp>();
     }},
    {"frmCmrExp", 5,
     [] {
         modOrvan.ExpandLeftX = float(cmr::xAtPpm(40));
         modOrvan.ExpandRightX = float(cmr::xAtPpm(8));
         return forms::instance<frmCmrExp>();
     }},
};

const qreal kRatios[] = {1.0, 1.5, 2.0};

class PixelRatio : public ::testing::Test {
protected:
    orvtest::ProgramFolder folder;
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::screens().size(), 3) << "the screens of screens.json";
        registerSpectraForms();
        fixture::loadEthylAcetate();
        modOrvan.CorrelationsAllowed = kTrue;
    }
    void TearDown() override { forms::unloadAll(); }

    // The viewer shown on the screen of `ratio` from its first paint.
    SpectrumViewer* openOn(const ViewerCase& c, qreal ratio)
    {
        modOrvan.CurrentItem = c.item;
        SpectrumViewer* w = c.load();
        QScreen* s = screenOfRatio(ratio);
        w->setScreen(s);
        w->move(s->geometry().topLeft() + QPoint(20, 20));
        w->show();
        QApplication::processEvents();
        return w;
    }

    // The proton viewer on the screen of `ratio` with a peak position marked
    // and, when asked, the integral drawn.
    QImage markedProton(qreal ratio, bool integral)
    {
        auto* w = static_cast<frmPmr*>(openOn(kViewers[0], ratio));
        mark(w, integral);
        const QImage image = w->picture()->image();
        forms::unloadAll();
        return image;
    }
    static void mark(frmPmr* w, bool integral)
    {
        w->toolsItemClick(4);
        w->pictureMouseDown(1, 0, 7000, 3000);
        if (integral)
            w->toolsItemClick(2);
        QApplication::processEvents();
    }
};

TEST_F(PixelRatio, EachViewersPictureIsDrawnAtItsWindowsRatio)
{
    for (const ViewerCase& c : kViewers) {
        for (const qreal ratio : kRatios) {
            SCOPED_TRACE(std::string(c.name) + " at ratio " + std::to_string(ratio));
            SpectrumViewer* w = openOn(c, ratio);
            const SpectrumPicture* pic = w->picture();
            EXPECT_DOUBLE_EQ(w->devicePixelRatioF(), ratio);
            EXPECT_DOUBLE_EQ(pic->image().devicePixelRatio(), ratio);
            EXPECT_EQ(pic->image().size(), QSize(qCeil(pic->width() * ratio), qCeil(pic->height() * ratio)));
            expectHairlineAxis(pic->image());
            forms::unloadAll();
        }
    }
}

TEST_F(PixelRatio, TheIntegralDrawnTwiceLeavesThePictureExactlyAsItWas)
{
    for (const qreal ratio : kRatios) {
        for (const ViewerCase& c : {kViewers[0], kViewers[4]}) {
            SCOPED_TRACE(std::string(c.name) + " at ratio " + std::to_string(ratio));
            SpectrumViewer* w = openOn(c, ratio);
            const QImage before = w->picture()->image();
            const int integrate = c.name == std::string("frmPmr") ? 2 : 0;
            w->toolsItemClick(integrate);
            EXPECT_NE(w->picture()->image(), before) << "the integral is drawn";
            w->toolsItemClick(integrate);
            EXPECT_EQ(w->picture()->image(), before);
            forms::unloadAll();
        }
    }
}

TEST_F(PixelRatio, AViewerMovedToAnotherRatioDrawsItsPictureAgainWithItsMarks)
{
    const QImage marked2 = markedProton(2, true);
    const QImage mark2 = markedProton(2, false);
    const QImage mark1 = markedProton(1, false);

    auto* w = static_cast<frmPmr*>(openOn(kViewers[0], 1));
    mark(w, true);
    moveTo(w, 2);
    EXPECT_DOUBLE_EQ(w->picture()->image().devicePixelRatio(), 2);
    EXPECT_EQ(w->picture()->image(), marked2) << "as if drawn on that screen from the start";
    // The integral's second drawing still takes the first away exactly.
    w->toolsItemClick(2);
    EXPECT_EQ(w->picture()->image(), mark2);
    moveTo(w, 1);
    EXPECT_EQ(w->picture()->image(), mark1);
    // A clean redraw forgets the marks.
    w->toolsItemClick(5);
    moveTo(w, 1.5);
    const QImage moved = w->picture()->image();
    forms::unloadAll();
    EXPECT_EQ(moved, openOn(kViewers[0], 1.5)->picture()->image());
}

TEST_F(PixelRatio, APictureDrawnOnTooOftenIsScaledToTheNewRatio)
{
    SpectrumViewer* w = openOn(kViewers[0], 1);
    // More trace than the picture keeps to draw again: a long expansion drag.
    const Plot trace = pmr::trace(modOrvan.PmrData);
    for (int i = 0; i < 101; ++i)
        w->picture()->draw(trace);
    moveTo(w, 2);
    const QImage image = w->picture()->image();
    EXPECT_DOUBLE_EQ(image.devicePixelRatio(), 2);
    EXPECT_EQ(image.size(), w->picture()->size() * 2);
    EXPECT_GT(blackShare(image, qRound(pmr::kBaselineY / 15.0 * 2)), 0.5) << "the baseline is still there";
}

TEST_F(PixelRatio, TheCorrelationPopupIsDrawnAtItsWindowsRatio)
{
    for (const qreal from : kRatios) {
        SCOPED_TRACE(from);
        auto* w = static_cast<frmPmr*>(openOn(kViewers[0], from));
        w->toolsItemClick(0);
        w->pictureMouseDown(1, 0, 4000, 2000);
        QApplication::processEvents();
        auto* popup = w->findChild<CorBarPopup*>(QStringLiteral("picPmrCor"));
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(popup->isVisible());
        EXPECT_DOUBLE_EQ(popup->image().devicePixelRatio(), from);
        EXPECT_EQ(popup->image().size(), QSize(qCeil(popup->width() * from), qCeil(popup->height() * from)));
        const qreal to = from == 2 ? 1 : 2;
        moveTo(w, to);
        EXPECT_DOUBLE_EQ(popup->image().devicePixelRatio(), to) << "made again on the new screen";
        forms::unloadAll();
    }
}

} // namespace
