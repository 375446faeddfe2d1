// How long a student waits for each viewer's printout, from the Print key
// to the "Printing completed." notice, beside the same page drawn straight
// onto a bare QPrinter PDF (and, for scale, the trace alone) in the same run.
// The viewer's flow (menu, progress bar, notice) should cost at most as much
// again as the page itself: a ratio to the page above 2 is worth a look.
#include "core/modorvan.h"
#include "platform/forms/formregistry.h"
#include "spectra/cmrplot.h"
#include "spectra/forms/cmrexpprint.h"
#include "spectra/forms/cmrprint.h"
#include "spectra/forms/frmCmr.h"
#include "spectra/forms/frmCmrExp.h"
#include "spectra/forms/frmIr.h"
#include "spectra/forms/frmMs.h"
#include "spectra/forms/frmPmr.h"
#include "spectra/forms/frmPmrExp.h"
#include "spectra/forms/irprint.h"
#include "spectra/forms/msprint.h"
#include "spectra/forms/pmrprintout.h"
#include "spectra/forms/printpage.h"
#include "spectra/forms/registerspectra.h"
#include "tests/bench/bench.h"
#include "tests/common/testsupport.h"
#include "tests/spectra/ethylacetate.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QProgressBar>
#include <QTest>
#include <algorithm>
#include <functional>

using namespace orv;
using namespace orv::spectra;

namespace bench {

namespace {

// A landscape PDF page straight on a QPrinter, drawn in twips by `draw`
// (given the page's size in twips).
void barePdf(const QString& file, const std::function<void(QPainter&, QSizeF)>& draw)
{
    // `scale` turns twips into device dots: at a resolution of 1200 it is 1200 / 1440 ≈ 0.833, so
    // 1440 twips (one inch) becomes 1200 dots.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageOrientation(QPageLayout::Landscape);
    QPainter p(&printer);
    const double scale = printer.resolution() / 1440.0;
    p.scale(scale, scale);
    // The page rectangle in inches times 1440 gives the size in twips that `draw` lays out
    // against; p.end() finishes the file inside the caller's timed run.
    const QRectF r = printer.pageRect(QPrinter::Inch);
    draw(p, QSizeF(r.width() * 1440, r.height() * 1440));
    p.end();
}

// The trace alone: one line per sample across the page, nothing else on it.
void traceOnly(QPainter& p, const QByteArray& samples)
{
    // std::max keeps an empty trace from dividing by zero; the loop then draws nothing.
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Qt::black, 7.2));
    const double step = 14000.0 / std::max<qsizetype>(1, samples.size());
    QPointF last(500, 9000);
    for (qsizetype i = 0; i < samples.size(); ++i) {
        // Each byte is read as unsigned (0 to 255), and each unit lifts the point 30 twips above
        // the 9000 baseline, so byte 100 lands at y 6000.
        const QPointF next(500 + (i + 1) * step, 9000 - 30.0 * static_cast<unsigned char>(samples.at(i)));
        p.drawLine(last, next);
        last = next;
    }
}

QByteArray protonTrace()
{
    // PmrData entries 5 through 24, twenty in all, are joined in order.
    QByteArray all;
    for (int i = 5; i <= 24; ++i)
        all += modOrvan.PmrData[i];
    return all;
}

} // namespace

void printouts()
{
    orvtest::ProgramFolder folder;
    // The spectra forms are registered before any forms::instance call, and the fixture fills the
    // modOrvan data that every case reads.
    registerSpectraForms();
    fixture::loadEthylAcetate();
    const QString pdf = folder.file(QStringLiteral("viewer.pdf"));
    const QString bare = folder.file(QStringLiteral("bare.pdf"));

    // `item` goes into CurrentItem before `open`; `trace` gives the bytes for the trace-only
    // timing and for the sample count in the page row.
    struct Case {
        const char* name;
        int item;
        std::function<SpectrumViewer*()> open;
        std::function<QByteArray(SpectrumViewer*)> trace;
        // The viewer's own page layout with the data it prints, no progress.
        std::function<void(SpectrumViewer*, PrintPage&, QSizeF)> page;
    };
    // This progress callback ignores every value, so the page timing leaves out the progress bar.
    const auto none = [](double) {};
    // The page lambdas read modOrvan through this reference, so they see the data as it stands
    // when each timed run draws.
    const ModOrvan& m = modOrvan;
    const Case cases[] = {
        {"frmPmr", 8, [] { return forms::instance<frmPmr>(); }, [](SpectrumViewer*) { return protonTrace(); },
         [&](SpectrumViewer* w, PrintPage& page, QSizeF size) {
             pmr::printout(page, size, {w->windowTitle(), &m.PmrData, false, false, 0}, none);
         }},
        {"frmPmrExp", 8,
         [] {
             // These expanded-window edges are set before the form is fetched; they work out to
             // 8860 − 1936 = 6924 and 8860 − 880 = 7980.
             modOrvan.ExpandLeftX = float(8860 - 880 * 2.2);
             modOrvan.ExpandRightX = float(8860 - 880 * 1.0);
             return forms::instance<frmPmrExp>();
         },
         [](SpectrumViewer* w) { return static_cast<frmPmrExp*>(w)->WindowSamples(); },
         [&](SpectrumViewer* w, PrintPage& page, QSizeF size) {
             auto* e = static_cast<frmPmrExp*>(w);
             pmrexp::printout(page, size, {e->window(), e->WindowSamples(), 1, false, 0}, none);
         }},
        {"frmCmr", 5, [] { return forms::instance<frmCmr>(); }, [](SpectrumViewer*) { return QByteArray(500, 20); },
         [&](SpectrumViewer* w, PrintPage& page, QSizeF size) {
             // A fresh source with seed 0 in every run gives every timed page the same noise.
             cmr::NoiseSource noise{cmr::noiseSeed(0)};
             cmr::printout(page, size, {w->windowTitle(), m.CmrLabel, m.CmrData, false, 0}, noise, none);
         }},
        {"frmCmrExp", 5,
         [] {
             // This sets the carbon expansion to run from 40 ppm down to 8 ppm, before the form is
             // fetched.
             modOrvan.ExpandLeftX = float(cmr::xAtPpm(40));
             modOrvan.ExpandRightX = float(cmr::xAtPpm(8));
             return forms::instance<frmCmrExp>();
         },
         [](SpectrumViewer*) { return QByteArray(100, 20); },
         [&](SpectrumViewer* w, PrintPage& page, QSizeF size) {
             cmr::NoiseSource noise{cmr::noiseSeed(0)};
             cmrexp::printout(page, size, {w->windowTitle(), static_cast<frmCmrExp*>(w)->window(), m.CmrData, false, 0},
                              noise, none);
         }},
        {"frmIr", 6, [] { return forms::instance<frmIr>(); }, [](SpectrumViewer*) { return modOrvan.IrData; },
         [&](SpectrumViewer* w, PrintPage& page, QSizeF size) {
             ir::printout(page, size, {w->windowTitle(), m.IrLabel, m.IrData, false, 0, false}, none);
         }},
        {"frmMs", 7, [] { return forms::instance<frmMs>(); }, [](SpectrumViewer*) { return modOrvan.MsData; },
         [&](SpectrumViewer* w, PrintPage& page, QSizeF size) {
             ms::printout(page, size, {w->windowTitle(), m.MsMolecularIon, m.MsLabel, m.MsData, false, 0}, none);
         }},
    };
    table(QStringLiteral("Printouts, the Print key to the notice (viewer) beside the same page on a bare PDF (page) "
                         "and the trace alone"));
    for (const Case& c : cases) {
        modOrvan.CurrentItem = c.item;
        SpectrumViewer* w = c.open();
        // The window is shown, activated and its events processed so that Alt+P reaches a visible,
        // focused viewer.
        w->show();
        w->activateWindow();
        QApplication::processEvents();
        // While the variable is set, the viewer prints into `pdf`; clearing it afterwards keeps
        // anything later from writing there.
        qputenv("ORVANTO_PRINT_PDF", pdf.toLocal8Bit());
        bool printed = true;
        const double viewerMs = medianMs([&] {
            QTest::keyClick(w, Qt::Key_P, Qt::AltModifier);
            // The notice is checked after every click, so a single run without it marks the whole
            // case as not printed.
            printed = printed && w->printProgress().notice()->isVisible();
        });
        qputenv("ORVANTO_PRINT_PDF", QByteArray());
        // A failed case is reported, its forms are unloaded so the next case starts from none, and
        // its other timings are skipped.
        if (!printed) {
            cannot(QStringLiteral("%1: the Print key prints nothing").arg(QString::fromUtf8(c.name)));
            forms::unloadAll();
            continue;
        }
        // The trace is read from the same viewer after it has printed.
        const QByteArray trace = c.trace(w);
        const double traceMs = medianMs([&] { barePdf(bare, [&](QPainter& p, QSizeF) { traceOnly(p, trace); }); });
        const double pageMs = medianMs([&] {
            barePdf(bare, [&](QPainter& p, QSizeF size) {
                PrintPage page(p);
                c.page(w, page, size);
            });
        });
        const QString name = QString::fromUtf8(c.name);
        // Example: a viewer taking 30 ms against a 15 ms page reads "2.00 x the page", the level
        // the file's note marks as worth a look.
        row(name + QStringLiteral(" viewer"), viewerMs,
            QStringLiteral("%1 x the page, %2 x the trace")
                .arg(viewerMs / pageMs, 0, 'f', 2)
                .arg(viewerMs / traceMs, 0, 'f', 2));
        row(name + QStringLiteral(" page"), pageMs, QStringLiteral("%1 samples").arg(trace.size()));
        row(name + QStringLiteral(" trace"), traceMs);
        // Unloading after each case closes its viewer before the next one opens.
        forms::unloadAll();
    }
}

} // namespace bench
