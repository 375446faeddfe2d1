/*
 * Infrared spectrum viewer built on SpectrumViewer. It paints the frame and trace, offers
 * correlation and peak measurement as pointer tools chosen through ToolMode, and toggles a Nujol
 * overlay when the item's title names one. The correlation pop-up is a PopupPicture inside the
 * picture itself; it is cleared on each press, filled on CorBar presses and hidden on every
 * release. nujolShown_ drives the menu check, the toolbar button and the printout's overlay flag.
 */
#include "spectra/forms/frmIr.h"

#include "core/coreservices.h"
#include "core/modorvan.h"
#include "platform/twips.h"
#include "spectra/forms/irprint.h"
#include "spectra/ircorrelations.h"
#include "spectra/irplot.h"

#include <QAction>

namespace orv::spectra {

namespace {
// Menu indices 0 (correlations) and 1 (measurement), paired by position with the toolbar keys
// below.
const QList<int> kPointerItems{0, 1};
const QStringList kPointerKeys{QStringLiteral("correlate"), QStringLiteral("measure")};
} // namespace

frmIr::frmIr()
    : SpectrumViewer(
        {QStringLiteral("Ir"), QStringLiteral("IR"), QStringLiteral("Ir"), QStringLiteral("Ir spectrum quick help")},
        {QStringLiteral("&Correlations"), QStringLiteral("&Peak position measurement"),
         QStringLiteral("&Nujol spectrum"), QStringLiteral("&Redraw a clean spectrum")},
        {{QStringLiteral("correlate"), QStringLiteral("Use this to hold button down for correlation information")},
         {QStringLiteral("measure"), QStringLiteral("Use this to click to measure peak positions")},
         {QStringLiteral("nujol"), QStringLiteral("Click on this to add or remove a Nujol spectrum")},
         {QStringLiteral("redraw"), QStringLiteral("Click on this to redraw clean spectrum")}}),
      picIrCor_(new PopupPicture(picture()))
{
    setObjectName(QStringLiteral("frmIr"));
    picIrCor_->setObjectName(QStringLiteral("picIrCor"));
    const ModOrvan& m = modOrvan;
    placeViewer(QStringLiteral("Infrared spectrum ") + m.UnkItemTitle[m.CurrentItem]);
    // resetForm runs before nujolAvailable_ is set. It clears nujolShown_, unchecks the Nujol menu
    // entry and raises its button.
    resetForm();
    // The case-sensitive match on "ujol" finds both "Nujol" and "nujol" in the item's title.
    nujolAvailable_ = vb(m.UnkItemTitle[m.CurrentItem].contains(QStringLiteral("ujol"), Qt::CaseSensitive));
    toolsItem(2)->setEnabled(isTrue(nujolAvailable_));
    toolbar()->setButtonEnabled(QStringLiteral("nujol"), isTrue(nujolAvailable_));
    toolsItem(0)->setEnabled(isTrue(m.CorrelationsAllowed));
    toolbar()->setButtonEnabled(QStringLiteral("correlate"), isTrue(m.CorrelationsAllowed));
    helpMenu()->setEnabled(isTrue(m.ItemHelpAllowed));
    UpdateStatusBar(1);
}

void frmIr::resetForm()
{
    ToolMode.clear();
    picIrCor_->hide();
    nujolShown_ = kFalse;
    toolsItem(2)->setChecked(false);
    toolbar()->setDown(QStringLiteral("nujol"), false);
    MeasureProcess();
}

void frmIr::formPaint()
{
    picture()->draw(ir::frame(modOrvan.IrLabel));
    picture()->draw(ir::trace(modOrvan.IrData));
}

void frmIr::MeasureProcess()
{
    // The fifth argument, 1, is measure's position in kPointerItems and kPointerKeys.
    applyToolState(ToolMode == u"Measure", 2, 0, kPointerItems, 1, kPointerKeys, QStringLiteral("measure"));
}

void frmIr::CorBarProcess()
{
    applyToolState(ToolMode == u"CorBar", 99, 102, kPointerItems, 0, kPointerKeys, QStringLiteral("correlate"));
}

void frmIr::CorrelationBars(int x)
{
    const ir::CorrelationPopup popup = ir::correlationPopup(x);
    picIrCor_->show();
    picIrCor_->raise();
    // With nothing to place, the box is still shown and raised but sized zero at the pop-up's top.
    // Nothing then appears, and no plot is drawn into it.
    if (!popup.placed) {
        picIrCor_->placeTwips(0, popup.top, 0, 0);
        return;
    }
    picIrCor_->placeTwips(popup.left, popup.top, popup.width, popup.height);
    // Drawing after placing lets PopupPicture::draw widen the box so that the labels fit.
    picIrCor_->draw(popup.plot, {4.0 * twipsPerPixel()});
}

void frmIr::printLayout(PrintPage& page, QSizeF pageTwips, const std::function<void(double)>& progress)
{
    const ModOrvan& m = modOrvan;
    // nujolShown_ is passed so that the printout knows whether the overlay is on.
    const ir::PrintoutData contents{windowTitle(),    m.IrLabel,          m.IrData, isTrue(m.ShowUnknownNumber),
                                    m.CurrentUnknown, isTrue(nujolShown_)};
    ir::printout(page, pageTwips, contents, progress);
}

void frmIr::NujolSpectrum()
{
    // The flag is toggled first, and the menu check and toolbar button follow it. The same overlay
    // is drawn whether it is being turned on or off.
    nujolShown_ = vb(!isTrue(nujolShown_));
    toolsItem(2)->setChecked(isTrue(nujolShown_));
    toolbar()->setDown(QStringLiteral("nujol"), isTrue(nujolShown_));
    picture()->draw(ir::nujolOverlay());
}

void frmIr::toolsItemClick(int index)
{
    const auto measure = [this] { MeasureProcess(); };
    const auto corBar = [this] { CorBarProcess(); };
    switch (index) {
    // Each list ends with the chosen tool's own process, after the other tool's.
    case 0: chooseTool(QStringLiteral("CorBar"), {measure, corBar}); break;
    case 1: chooseTool(QStringLiteral("Measure"), {corBar, measure}); break;
    case 2: NujolSpectrum(); break;
    case 3: RedrawSpectrum(); break;
    default: break;
    }
}

// Every release hides the pop-up, whichever tool is chosen.
void frmIr::pictureMouseUp(int, int, float, float) { picIrCor_->hide(); }

void frmIr::pictureMouseDown(int, int, float x, float y)
{
    // Each press first wipes the pop-up's plot, because PopupPicture::draw adds to what it holds
    // rather than replacing it.
    picIrCor_->clear();
    if (ToolMode == u"Measure") {
        if (auto mark = ir::measureMark(x, y))
            picture()->draw(*mark);
    } else if (ToolMode == u"CorBar") {
        CorrelationBars(CInt(x));
    }
}

} // namespace orv::spectra
