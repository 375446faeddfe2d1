/*
 * Carbon NMR spectrum viewer built on the shared SpectrumViewer frame. It supplies the tools menu
 * and toolbar buttons, paints the label, axis, seeded baseline noise and sticks, and turns mouse
 * events on the picture into the chosen tool's work. ToolMode holds that tool's name, and every
 * mouse handler branches on it. The expansion drag keeps its state in expandDragging_ and band_.
 * The correlation pop-up is a PopupPicture that is cleared on each press, filled on a CorBar press
 * and hidden on a CorBar release.
 */
#include "spectra/forms/frmCmr.h"

#include "core/coreservices.h"
#include "core/modorvan.h"
#include "platform/forms/formregistry.h"
#include "platform/forms/geometry.h"
#include "platform/twips.h"
#include "spectra/cmrcorrelations.h"
#include "spectra/cmrplot.h"
#include "spectra/forms/cmrprint.h"

#include <QAction>

namespace orv::spectra {

namespace {
// Tools menu indices of the three pointer tools, paired by position with the toolbar keys below: 0
// correlate, 1 expand, 2 measure. This is the menu's own order.
const QList<int> kPointerItems{0, 1, 2};
const QStringList kPointerKeys{QStringLiteral("correlate"), QStringLiteral("expand"), QStringLiteral("measure")};
} // namespace

frmCmr::frmCmr()
    : SpectrumViewer({QStringLiteral("Cmr"), {}, {}, QStringLiteral("Cmr spectrum help")},
                     {QStringLiteral("C&orrelations"), QStringLiteral("&Expand spectrum"),
                      QStringLiteral("&Peak position measurement"), QStringLiteral("&Redraw a clean spectrum"),
                      QStringLiteral("-"), QStringLiteral("&Carbon shift calculator")},
                     {{QStringLiteral("correlate"),
                       QStringLiteral("Use this to hold button down for correlation information")},
                      {QStringLiteral("expand"), QStringLiteral("Use this to drag or click to expand spectrum")},
                      {QStringLiteral("measure"), QStringLiteral("Use this to click to measure peak positions")},
                      {QStringLiteral("redraw"), QStringLiteral("Click on this to redraw clean spectrum")}}),
      picCmrCor_(new PopupPicture(centralWidget()))
{
    setObjectName(QStringLiteral("frmCmr"));
    picCmrCor_->setObjectName(QStringLiteral("picCmrCor"));
    setBackColour(picCmrCor_, kWhite);
    // Index 5 is the carbon shift calculator. Index 4 is the "-" separator, which still takes a
    // number in the menu list.
    setToolShortcut(5, QKeySequence(Qt::CTRL | Qt::Key_B));
    const ModOrvan& m = modOrvan;
    // One modOrvan flag turns correlations on or off in both places, the menu entry and its
    // toolbar button.
    toolsItem(0)->setEnabled(isTrue(m.CorrelationsAllowed));
    toolbar()->setButtonEnabled(QStringLiteral("correlate"), isTrue(m.CorrelationsAllowed));
    toolsItem(5)->setEnabled(isTrue(m.CShiftCalcAllowed));
    placeViewer(QStringLiteral("Carbon nmr spectrum (25 MHz) ") + m.UnkItemTitle[m.CurrentItem]);
    helpMenu()->setEnabled(isTrue(m.ItemHelpAllowed));
    // resetForm empties ToolMode and ends by calling MeasureProcess.
    resetForm();
    UpdateStatusBar(1);
}

void frmCmr::resetForm()
{
    ToolMode.clear();
    expandDragging_ = kFalse;
    picCmrCor_->hide();
    MeasureProcess();
}

void frmCmr::formPaint()
{
    Plot p = cmr::note(modOrvan.CmrLabel);
    p.append(cmr::axis());
    // Reseeding from the current unknown makes every repaint of one unknown draw the same noise.
    // printLayout hands this same generator to the printout.
    noise_.reseed(cmr::noiseSeed(modOrvan.CurrentUnknown));
    p.append(cmr::baselineNoise(noise_));
    picture()->draw(p);
    DrawSpectrumLines();
}

void frmCmr::DrawSpectrumLines()
{
    // Always black: the sticks a shrinking expansion band wipes come back as they were.
    picture()->draw(cmr::sticks(modOrvan.CmrData));
}

void frmCmr::MeasureProcess()
{
    // The fifth argument is this tool's position in kPointerItems and kPointerKeys: 2 for measure,
    // 1 for expand, 0 for correlate.
    applyToolState(ToolMode == u"Measure", 2, 0, kPointerItems, 2, kPointerKeys, QStringLiteral("measure"));
}

void frmCmr::ExpandProcess()
{
    applyToolState(ToolMode == u"Expand", 99, 101, kPointerItems, 1, kPointerKeys, QStringLiteral("expand"));
}

void frmCmr::CorBarProcess()
{
    applyToolState(ToolMode == u"CorBar", 99, 102, kPointerItems, 0, kPointerKeys, QStringLiteral("correlate"));
}

void frmCmr::CorrelationBars(int x)
{
    const cmr::CorrelationPopup popup = cmr::correlationPopup(x);
    // The box is placed before drawing because PopupPicture::draw widens it to fit its labels only
    // once it has a height.
    picCmrCor_->placeTwips(popup.left, popup.top, popup.width, popup.height);
    picCmrCor_->show();
    picCmrCor_->raise();
    // The line width is 4 pixels expressed in twips, because the pop-up paints with a painter
    // scaled to twips.
    picCmrCor_->draw(popup.plot, {4.0 * twipsPerPixel()});
}

void frmCmr::printLayout(PrintPage& page, QSizeF pageTwips, const std::function<void(double)>& progress)
{
    const ModOrvan& m = modOrvan;
    const cmr::PrintoutData contents{windowTitle(), m.CmrLabel, m.CmrData, isTrue(m.ShowUnknownNumber),
                                     m.CurrentUnknown};
    cmr::printout(page, pageTwips, contents, noise_, progress);
}

void frmCmr::toolsItemClick(int index)
{
    const auto measure = [this] { MeasureProcess(); };
    const auto expand = [this] { ExpandProcess(); };
    const auto corBar = [this] { CorBarProcess(); };
    switch (index) {
    // Each list ends with the chosen tool's own process, after the other two pointer tools'
    // processes.
    case 0: chooseTool(QStringLiteral("CorBar"), {measure, expand, corBar}); break;
    case 1: chooseTool(QStringLiteral("Expand"), {measure, corBar, expand}); break;
    case 2: chooseTool(QStringLiteral("Measure"), {expand, corBar, measure}); break;
    case 3: RedrawSpectrum(); break;
    case 5: forms::showModal(forms::names::frmCalcCShift); break;
    default: break;
    }
}

void frmCmr::pictureMouseDown(int, int, float x, float y)
{
    // Any press wipes what the pop-up showed, whichever tool is chosen, because draw adds to the
    // pop-up's plot rather than replacing it.
    picCmrCor_->clear();
    if (ToolMode == u"Measure") {
        if (auto mark = cmr::measureMark(x, y))
            picture()->draw(*mark);
    } else if (ToolMode == u"Expand") {
        // A press while a drag is already under way is ignored, as is one that
        // cmr::expandPressAccepted turns down.
        if (!isTrue(expandDragging_) && cmr::expandPressAccepted(x, y)) {
            expandDragging_ = kTrue;
            band_.start(x);
            modOrvan.ExpandLeftX = band_.left;
            modOrvan.ExpandRightX = band_.right;
        }
    } else if (ToolMode == u"CorBar") {
        // CInt turns the x in twips into a whole number for the correlation lookup.
        CorrelationBars(CInt(x));
    }
}

void frmCmr::pictureMouseMove(int, int, float x, float y)
{
    if (ToolMode != u"Expand" || !isTrue(expandDragging_) || !cmr::expandMoveAccepted(x, y))
        return;
    // This runs only during an Expand drag and only for accepted points. moveBand gets
    // cmr::bandBox for the band's box and DrawSpectrumLines to bring back the sticks the band
    // wipes.
    moveBand(band_, x, &cmr::bandBox, [this] { DrawSpectrumLines(); });
}

void frmCmr::pictureMouseUp(int, int, float x, float y)
{
    // The correlation pop-up lasts only while the button is held.
    if (ToolMode == u"CorBar")
        picCmrCor_->hide();
    if (ToolMode != u"Expand" || !isTrue(expandDragging_))
        return;
    // A release that is not accepted leaves expandDragging_ set. The drag then goes on, later
    // moves still shift the band, and a later accepted release ends it. The spectrum is redrawn
    // either way.
    if (cmr::expandMoveAccepted(x, y)) {
        expandDragging_ = kFalse;
        forms::showModal(forms::names::frmCmrExp);
    }
    RedrawSpectrum();
}

} // namespace orv::spectra
