// Interactions a student makes with the mouse and expects to answer within
// a frame (16 ms at 60 Hz): each row runs from the student's act to the
// window's paint being done (what the screen then shows).
#include "core/modorvan.h"
#include "mainwindow/forms/frmOVMain.h"
#include "mscalc/forms/frmCalcFormula.h"
#include "platform/forms/formregistry.h"
#include "spectra/forms/frmPmr.h"
#include "spectra/forms/frmPmrExp.h"
#include "spectra/forms/registerspectra.h"
#include "tests/bench/bench.h"
#include "tests/common/testsupport.h"
#include "tests/spectra/ethylacetate.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

using namespace orv;

namespace bench {

namespace {

constexpr double kFrameMs = 1000.0 / 60;

QString frameNote(double ms) { return QStringLiteral("%1 x a frame").arg(ms / kFrameMs, 0, 'f', 2); }

double median(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    const std::size_t mid = ms.size() / 2;
    return ms.empty() ? 0 : ms.size() % 2 ? ms[mid] : (ms[mid - 1] + ms[mid]) / 2;
}

// The band released on the proton viewer to the expansion window's picture painted.
void expansionWindow()
{
    modOrvan.CurrentItem = 8;
    auto* viewer = forms::instance<spectra::frmPmr>();
    viewer->show();
    QApplication::processEvents();
    const auto viewerX = [](double ppm) { return float(8860 - 880 * ppm); };
    std::vector<double> runs;
    for (int i = 0; i < kRuns; ++i) {
        viewer->toolsItemClick(1);
        viewer->pictureMouseDown(1, 0, viewerX(2.2), 2000);
        viewer->pictureMouseMove(1, 0, viewerX(1.0), 2000);
        QApplication::processEvents();
        orvtest::PaintRecorder watch;
        QElapsedTimer t;
        double ms = -1;
        bool painted = false;
        watch.onPaint = [&](QWidget* w) {
            if (painted || w->objectName() != u"picPmrExp")
                return;
            painted = true;
            // Once this paint and the rest of its window's are done.
            QTimer::singleShot(0, qApp, [&] {
                ms = double(t.nsecsElapsed()) / 1e6;
                forms::unload(forms::names::frmPmrExp);
            });
        };
        // Should the picture never be painted, the window is closed all the same.
        QTimer never;
        never.setSingleShot(true);
        QObject::connect(&never, &QTimer::timeout, [] { forms::unload(forms::names::frmPmrExp); });
        never.start(5000);
        t.start();
        viewer->pictureMouseUp(1, 0, viewerX(1.0), 2000);
        never.stop();
        if (ms < 0)
            return cannot(QStringLiteral("the expansion window's picture is never painted"));
        runs.push_back(ms);
        QApplication::processEvents();
    }
    const double ms = median(runs);
    row(QStringLiteral("proton band released to the expansion window painted"), ms, frameNote(ms));
    forms::unloadAll();
}

// One tick of the main window's clock to its repaint done, the proton viewer open over it.
void clockTick()
{
    ModOrvan& m = modOrvan;
    frmOVMain::unknownFileReader() = [] { return true; }; // the fixture is already in the state
    installMainWindowSinks();
    auto* main = forms::instance<frmOVMain>();
    forms::showModeless(main);
    m.CurrentItem = 8;
    auto* viewer = forms::instance<spectra::frmPmr>();
    viewer->show();
    QApplication::processEvents();
    orvtest::PaintRecorder watch(main);
    const double ms = medianMs(
        [&] {
            main->TimerOVMain_Timer();
            QApplication::processEvents();
        },
        [&] {
            m.StartTime -= 1.0 / (24 * 60 * 60); // a second later, so the text changes
            QApplication::processEvents();
            watch.painted = QRegion();
        });
    const QRect r = main->rect();
    qint64 area = 0;
    for (const QRect& p : watch.painted)
        area += qint64(p.width()) * p.height();
    row(QStringLiteral("main window's clock tick to its repaint"), ms,
        QStringLiteral("%1; repaints %2 of its %3 x %4 pixels (%5 %)")
            .arg(frameNote(ms))
            .arg(area)
            .arg(r.width())
            .arg(r.height())
            .arg(100.0 * double(area) / double(r.width() * r.height()), 0, 'f', 1));
    forms::unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Calculate to the progress and the results painted. The first Calculate of
// the program is timed alone: it is the one that meets what is not loaded yet.
void formulaCalculate()
{
    auto* w = forms::instance<frmCalcFormula>();
    forms::showModeless(w);
    w->txtMass->setText(QStringLiteral("88"));
    // Up to 4 N and 5 O: 30 combinations, so the bar passes each of its 25 steps.
    w->upd(mscalc::Limit::N, true)->setValue(4);
    w->upd(mscalc::Limit::O, true)->setValue(5);
    QApplication::processEvents();
    const auto calculate = [w] {
        w->cmdCalcCalc->click();
        QApplication::processEvents();
    };
    const auto hide = [w] {
        w->GetReady();
        QApplication::processEvents();
    };
    QElapsedTimer t;
    t.start();
    calculate();
    const double first = double(t.nsecsElapsed()) / 1e6;
    if (!w->txtCalc->isVisible() || !w->txtCalc->toPlainText().contains(QStringLiteral("found")))
        return cannot(QStringLiteral("the formula calculator's Calculate shows no result"));
    hide();
    row(QStringLiteral("formula calculator: first Calculate to its results painted"), first,
        frameNote(first) + QStringLiteral(", one run"));
    const double ms = medianMs(calculate, hide);
    row(QStringLiteral("formula calculator: Calculate to its results painted"), ms, frameNote(ms));
    forms::unloadAll();
}

} // namespace

void frames()
{
    orvtest::ProgramFolder folder;
    registerSpectraForms();
    fixture::loadEthylAcetate();
    table(QStringLiteral("Within a frame (%1 ms): from the student's act to the window's paint done, at pixel ratio %2")
              .arg(kFrameMs, 0, 'f', 1)
              .arg(qApp->devicePixelRatio()));
    formulaCalculate(); // first: its first Calculate is timed as a student meets it
    expansionWindow();
    clockTick();
}

} // namespace bench
