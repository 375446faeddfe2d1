/*
 * Builds the coupling calculator window and connects its controls to the CouplingCalc held in
 * calc_. Proton counts and coupling constants come from six spin controls, each paired with a line
 * edit whose textChanged signal drives the enabling: a set or coupling becomes editable only once
 * the set it depends on holds protons. The Calculate Set buttons run calc_ for one set and draw
 * the returned DrawOps in picCalcCoupling; the display options, the help button and the printout
 * all read calc_.CurrentSet to know which set was last calculated. Any later edit hides the shown
 * result until a set is calculated again.
 */
#include "nmrcalc/forms/frmCalcCoupling.h"

#include "core/coreservices.h"
#include "core/forms/formlook.h"
#include "nmrcalc/forms/calcprint.h"
#include "nmrcalc/forms/diagrampainter.h"
#include "nmrcalc/forms/spincontrol.h"
#include "platform/forms/dialogkeys.h"
#include "platform/forms/formregistry.h"
#include "platform/forms/geometry.h"
#include "platform/forms/printnotice.h"
#include "platform/twips.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace orv {

using nmr::CouplingSet;
using nmr::DisplayKind;

namespace {

// The size the picture box takes each time a diagram is shown, slightly larger than the 5130 by
// 3750 it is first given.
constexpr int kPictureWidth = 5190;
constexpr int kPictureHeight = 3800;

// Word-wrapped so that long captions break inside the given box; the parent widget owns the label.
QLabel* makeLabel(const QString& text, QWidget* parent, int l, int t, int w, int h)
{
    auto* lbl = new QLabel(text, parent);
    lbl->setWordWrap(true);
    placeControl(lbl, l, t, w, h);
    return lbl;
}

} // namespace

frmCalcCoupling::frmCalcCoupling(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmCalcCoupling"));
    setWindowTitle(QStringLiteral("Orvanto first order proton coupling calculator"));
    applyFormLook(this);
    placeOnMainWindow(this, 400, 9000, 6000);

    picCalcCoupling = new DiagramBox(this);
    picCalcCoupling->setAutoFillBackground(true);
    setBackColour(picCalcCoupling, 0xFFFFFF);
    placeControl(picCalcCoupling, 100, 120, 5130, 3750);

    frmAtoms = new QFrame(this);
    frmAtoms->setFrameShape(QFrame::Box);
    placeControl(frmAtoms, 5360, 10, 2130, 3870);
    fitTextToLabel(makeLabel(QStringLiteral("Number of protons per set"), frmAtoms, 100, 150, 1900, 300));
    // Each row's box and spin fields point at the members to fill, so the loop below sets all
    // twelve pointers, with object names such as txtAM and updAM.
    struct Row {
        QLineEdit** box;
        SpinControl** spin;
        const char* caption;
        int labelTop, top;
        const char* name;
    };
    // clang-format off
    const Row rows[] = {
        {&txtA, &updA, "Set A (max 6)", 480, 450, "A"},          {&txtM, &updM, "Set M (max 3)", 950, 907, "M"},
        {&txtX, &updX, "Set X (max 3)", 1410, 1370, "X"},        {&txtAM, &updAM, "Between A and M", 2610, 2565, "AM"},
        {&txtAX, &updAX, "Between A and X", 3060, 3000, "AX"},   {&txtMX, &updMX, "Between M and X", 3510, 3479, "MX"},
    };
    // clang-format on
    for (const Row& r : rows) {
        makeLabel(QString::fromLatin1(r.caption), frmAtoms, 150, r.labelTop, 1350, 300);
        *r.box = new QLineEdit(frmAtoms);
        (*r.box)->setObjectName(QStringLiteral("txt") + QLatin1String(r.name));
        placeControl(*r.box, 1500, r.top, 300, 285);
        *r.spin = new SpinControl(*r.box, frmAtoms);
        (*r.spin)->setObjectName(QStringLiteral("upd") + QLatin1String(r.name));
        placeControl(*r.spin, 1800, r.top, 240, 285);
    }
    fitTextToLabel(makeLabel(QStringLiteral("Coupling constants for each interaction (in Hz, max 20)"), frmAtoms, 50,
                             2080, 2000, 375));

    frmDisplay = new QGroupBox(QStringLiteral("Display"), this);
    placeControl(frmDisplay, 7590, 10, 1250, 2160);
    const char* kinds[] = {"Straight lines", "Lorentz curve", "Stick diagram"};
    for (int i = 0; i < 3; ++i) {
        optDisplay[i] = new QRadioButton(QString::fromLatin1(kinds[i]), frmDisplay);
        // Wider than designed, and in smaller type where needed, so that the
        // captions show whole in this font.
        placeControl(optDisplay[i], 60, 360 + 600 * i, 1170, 375);
        // Each button captures its own index, but optDisplay_Click reads the chosen kind again
        // through displayKind().
        connect(optDisplay[i], &QRadioButton::clicked, this, [this, i] { optDisplay_Click(i); });
    }
    // Straight lines is the starting kind; displayKind returns the stick diagram only when neither
    // of the first two options is checked.
    optDisplay[0]->setChecked(true);
    fitCaptionsToButtons({optDisplay[0], optDisplay[1], optDisplay[2]});

    cmdCalcSetA = new QPushButton(QStringLiteral("Calculate Set &A"), this);
    cmdCalcSetM = new QPushButton(QStringLiteral("Calculate Set &M"), this);
    cmdCalcSetX = new QPushButton(QStringLiteral("Calculate Set &X"), this);
    placeControl(cmdCalcSetA, 7590, 2540, 1250, 350);
    placeControl(cmdCalcSetM, 7590, 3000, 1250, 350);
    placeControl(cmdCalcSetX, 7590, 3450, 1250, 350);
    fitCaptionsToButtons({cmdCalcSetA, cmdCalcSetM, cmdCalcSetX});
    cmdCalcSetA->setToolTip(QStringLiteral("Click here to calculate multiplicity of set A protons"));
    cmdCalcSetM->setToolTip(QStringLiteral("Click here to calculate multiplicity of set M protons"));
    cmdCalcSetX->setToolTip(QStringLiteral("Click here to calculate multiplicity of set X protons"));
    connect(cmdCalcSetA, &QPushButton::clicked, this, &frmCalcCoupling::cmdCalcSetA_Click);
    connect(cmdCalcSetM, &QPushButton::clicked, this, &frmCalcCoupling::cmdCalcSetM_Click);
    connect(cmdCalcSetX, &QPushButton::clicked, this, &frmCalcCoupling::cmdCalcSetX_Click);

    txtCalcCoupling = new QPlainTextEdit(this);
    txtCalcCoupling->setReadOnly(true);
    txtCalcCoupling->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    placeControl(txtCalcCoupling, 1435, 4020, 6040, 900);

    cmdCalcCouplingHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdCalcCouplingPrint = new QPushButton(QStringLiteral("&Print"), this);
    cmdCalcCouplingOk = new QPushButton(this);
    makeContinueButton(cmdCalcCouplingOk);
    placeControl(cmdCalcCouplingHelp, 100, 5040, 1095, 495);
    placeControl(cmdCalcCouplingPrint, 3908, 5050, 1095, 495);
    placeControl(cmdCalcCouplingOk, 7725, 5040, 1095, 495);
    cmdCalcCouplingHelp->setToolTip(QStringLiteral("Click here to get help"));
    cmdCalcCouplingPrint->setToolTip(QStringLiteral("Click here to print diagram"));
    connect(cmdCalcCouplingHelp, &QPushButton::clicked, this, &frmCalcCoupling::cmdCalcCouplingHelp_Click);
    connect(cmdCalcCouplingPrint, &QPushButton::clicked, this, &frmCalcCoupling::cmdCalcCouplingPrint_Click);
    connect(cmdCalcCouplingOk, &QPushButton::clicked, this, &frmCalcCoupling::cmdCalcCouplingOk_Click);
    setCancelButton(this, cmdCalcCouplingOk); // Escape continues with Orvanto

    txtCalcMessage = new QLineEdit(this);
    txtCalcMessage->setReadOnly(true);
    txtCalcMessage->setAlignment(Qt::AlignCenter);
    placeControl(txtCalcMessage, 7800, 4200, 735, 375);
    // The read-only message box and its timer give print feedback; the box starts hidden below.
    noticeTimer_ = newPrintNoticeTimer(this, txtCalcMessage);
    print_ = std::make_unique<TextPrintout>(
        TextPrintout::Feedback{.notice = txtCalcMessage, .noticeAt = {2400, 1800}, .noticeTimer = noticeTimer_});

    // Starting state.
    txtCalcCoupling->hide();
    txtCalcCoupling->clear();
    txtCalcMessage->hide();
    cmdCalcCouplingPrint->setEnabled(false);
    picCalcCoupling->hide();
    updA->setToolTip(QStringLiteral("Click here to change number of protons in set A"));
    updM->setToolTip(QStringLiteral("Click here to change number of protons in set M"));
    updX->setToolTip(QStringLiteral("Click here to change number of protons in set X"));
    cmdCalcSetA->setEnabled(false);
    cmdCalcSetM->setEnabled(false);
    cmdCalcSetX->setEnabled(false);
    // Set A may hold up to six protons, M and X up to three each, and each coupling constant runs
    // from 0 to 20 Hz.
    updA->setRange(0, 6);
    updM->setRange(0, 3);
    updX->setRange(0, 3);
    for (SpinControl* j : {updAM, updAX, updMX})
        j->setRange(0, 20);
    // At first only set A can be edited; the Change handlers open the others one step at a time.
    for (SpinControl* s : {updM, updX, updAM, updAX, updMX})
        s->setControlEnabled(false);

    // Signals are connected last, so setting ranges and values above runs no handler.
    connect(txtA, &QLineEdit::textChanged, this, &frmCalcCoupling::txtA_Change);
    connect(txtM, &QLineEdit::textChanged, this, &frmCalcCoupling::txtM_Change);
    connect(txtX, &QLineEdit::textChanged, this, &frmCalcCoupling::txtX_Change);
    for (QLineEdit* j : {txtAM, txtAX, txtMX})
        connect(j, &QLineEdit::textChanged, this, &frmCalcCoupling::txtJ_Change);
}

// Values go in the order nA, nM, nX, JAM, JAX, JMX, the order in which the printout reads them
// back.
nmr::CouplingInputs frmCalcCoupling::inputs() const
{
    return {updA->Value(), updM->Value(), updX->Value(), updAM->Value(), updAX->Value(), updMX->Value()};
}

DisplayKind frmCalcCoupling::displayKind() const
{
    if (optDisplay[0]->isChecked())
        return DisplayKind::StraightLines;
    if (optDisplay[1]->isChecked())
        return DisplayKind::LorentzCurve;
    return DisplayKind::StickDiagram;
}

QFont frmCalcCoupling::pictureFont() const { return twipsFont(QStringLiteral("Arial"), 8); }

// Does nothing while no diagram is shown; otherwise it removes the diagram and the explanation and
// turns Help and Print off, since they describe inputs that have just changed.
void frmCalcCoupling::hideResultOnChange()
{
    if (!picCalcCoupling->isVisible())
        return;
    picCalcCoupling->hide();
    txtCalcCoupling->hide();
    cmdCalcCouplingHelp->setEnabled(false);
    cmdCalcCouplingPrint->setEnabled(false);
}

void frmCalcCoupling::txtA_Change()
{
    hideResultOnChange();
    // A nonzero count opens set M and the Set A button; Help stays off until a set is calculated.
    if (updA->Value() != 0) {
        updM->setControlEnabled(true);
        cmdCalcSetA->setEnabled(true);
        cmdCalcCouplingHelp->setEnabled(false);
        return;
    }
    // Emptying set A closes and zeroes M and X and returns CurrentSet to Initial, so Help, now on
    // again, gives the general help.
    updM->setControlEnabled(false);
    updM->setValue(0);
    updX->setControlEnabled(false);
    updX->setValue(0);
    cmdCalcSetA->setEnabled(false);
    picCalcCoupling->hide();
    cmdCalcCouplingPrint->setEnabled(false);
    calc_.CurrentSet = QStringLiteral("Initial");
    cmdCalcCouplingHelp->setEnabled(true);
}

void frmCalcCoupling::txtM_Change()
{
    hideResultOnChange();
    // Set M gates set X and the A-M coupling; turning it off zeroes both, so M going from 2 to 0
    // also clears a JAM of 7.
    const bool on = updM->Value() != 0;
    updX->setControlEnabled(on);
    updAM->setControlEnabled(on);
    cmdCalcSetM->setEnabled(on);
    if (!on) {
        updX->setValue(0);
        updAM->setValue(0);
    }
}

void frmCalcCoupling::txtX_Change()
{
    hideResultOnChange();
    // Set X gates both couplings that involve X, and emptying it zeroes them.
    const bool on = updX->Value() != 0;
    updAX->setControlEnabled(on);
    updMX->setControlEnabled(on);
    cmdCalcSetX->setEnabled(on);
    if (!on) {
        updAX->setValue(0);
        updMX->setValue(0);
    }
}

// A changed coupling constant only takes away the shown result.
void frmCalcCoupling::txtJ_Change() { hideResultOnChange(); }

void frmCalcCoupling::cmdCalcSetA_Click() { calculate(CouplingSet::A); }
void frmCalcCoupling::cmdCalcSetM_Click() { calculate(CouplingSet::M); }
void frmCalcCoupling::cmdCalcSetX_Click() { calculate(CouplingSet::X); }

// Help and Print come on with the first result; calculateSet runs before OverseeCoupling, which
// asks the same calc_ for the diagram.
void frmCalcCoupling::calculate(CouplingSet set)
{
    cmdCalcCouplingHelp->setEnabled(true);
    cmdCalcCouplingPrint->setEnabled(true);
    calc_.calculateSet(set, inputs());
    OverseeCoupling();
}

void frmCalcCoupling::OverseeCoupling()
{
    // Any open explanation is hidden because it may describe the diagram being replaced.
    txtCalcCoupling->hide();
    // The diagram is kept in diagram_ for the diagram() accessor and handed to the box, which
    // redraws it on every paint.
    diagram_ = calc_.overseeCoupling(displayKind(), inputs());
    placeControl(picCalcCoupling, 100, 120, kPictureWidth, kPictureHeight);
    picCalcCoupling->setDiagram(diagram_, pictureFont());
    picCalcCoupling->show();
}

// The chosen kind is not passed on: the click goes through the set's Calculate button, which reads
// displayKind() again.
void frmCalcCoupling::optDisplay_Click(int)
{
    txtCalcCoupling->hide();
    // Only a set that still holds protons is drawn again; an emptied set's
    // diagram was already taken away when it was emptied.
    if (calc_.CurrentSet == QLatin1String("Set A") && cmdCalcSetA->isEnabled())
        cmdCalcSetA->click();
    else if (calc_.CurrentSet == QLatin1String("Set M") && cmdCalcSetM->isEnabled())
        cmdCalcSetM->click();
    else if (calc_.CurrentSet == QLatin1String("Set X") && cmdCalcSetX->isEnabled())
        cmdCalcSetX->click();
}

void frmCalcCoupling::cmdCalcCouplingHelp_Click()
{
    // Help toggles, so a second click hides the explanation.
    if (txtCalcCoupling->isVisible()) {
        txtCalcCoupling->hide();
        return;
    }
    txtCalcCoupling->show();
    txtCalcCoupling->clear();
    QString text;
    if (calc_.CurrentSet == QLatin1String("Initial")) {
        text = nmr::couplingGeneralHelp();
    } else {
        nmr::CouplingExplainInputs e;
        e.in = inputs();
        e.enabledAM = updAM->isEnabled();
        e.enabledAX = updAX->isEnabled();
        e.enabledMX = updMX->isEnabled();
        e.stickShown = optDisplay[2]->isChecked();
        e.superImpose = calc_.SuperImpose();
        // The set is read from the last letter of CurrentSet, so Set A and Set M pick A and M, and
        // any other value picks X.
        const CouplingSet set = calc_.CurrentSet.endsWith(u'A') ? CouplingSet::A
                              : calc_.CurrentSet.endsWith(u'M') ? CouplingSet::M
                                                                : CouplingSet::X;
        text = nmr::couplingExplanation(set, e);
    }
    // The explanation comes with CR LF line ends; they become plain newlines for the box, and
    // explanationText turns them back.
    txtCalcCoupling->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

QString frmCalcCoupling::explanationText() const
{
    return txtCalcCoupling->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
}

void frmCalcCoupling::cmdCalcCouplingPrint_Click()
{
    // The lambda lays out the page: the inputs, the kind heading, the diagram, a note for stick
    // diagrams, the explanation if one is shown, and the foot.
    print_->print(QStringLiteral("Orvanto first order proton coupling calculator"), [this](PrintLines& out) {
        printCalcHead(out, QStringLiteral("Orvanto first order proton coupling calculator"));
        const nmr::CouplingInputs in = inputs();
        // Adds an s unless n is 1, for example "Set M contains 0 protons" but "Set A contains 1
        // proton".
        auto protons = [](const char* set, int n) {
            return QStringLiteral("Set %1 contains %2 proton").arg(QLatin1String(set)).arg(n)
                 + (n == 1 ? QString() : QStringLiteral("s"));
        };
        printCalcLine(out, protons("A", in.nA));
        printCalcLine(out, protons("M", in.nM));
        printCalcLine(out, protons("X", in.nX));
        printCalcLine(out, QStringLiteral("Coupling constant for AM = %1 Hz").arg(in.JAM));
        printCalcLine(out, QStringLiteral("Coupling constant for AX = %1 Hz").arg(in.JAX));
        printCalcLine(out, QStringLiteral("Coupling constant for MX = %1 Hz").arg(in.JMX));
        printCalcLine(out);
        const DisplayKind kind = displayKind();
        const QString kindText = kind == DisplayKind::StraightLines ? QStringLiteral("straight line display")
                               : kind == DisplayKind::LorentzCurve  ? QStringLiteral("Lorentz curve")
                                                                    : QStringLiteral("stick diagram");
        printCalcLine(out, calc_.CurrentSet + QStringLiteral(" multiplicity - ") + kindText, 1000, true);
        printCalcLine(out);
        // When out is not ok, the diagram and every later line are skipped.
        if (!out.ok)
            return;
        // The diagram is built for the page at this rounded position, and the following lines
        // start 6500 below it; a y0 of 2400 gives 8900.
        const int y0 = static_cast<int>(std::lround(out.y));
        // Pen widths count printer dots: one dot at 600 dots an inch is 2.4 twips.
        paintDrawOps(out.painter(), calc_.printDiagram(kind, y0), out.font(), 2.4);
        out.y = y0 + 6500;
        if (kind == DisplayKind::StickDiagram) {
            printCalcLine(out, {}, 1);
            printCalcLine(out, QStringLiteral("Please note that this stick diagram does not show relative"), 1);
            printCalcLine(out, QStringLiteral("peak heights. Use another method of display to do that."), 1);
        }
        printCalcLine(out, {}, 1);
        // The explanation is printed only while it is shown in the window, with one printed line
        // for each line in the box.
        if (txtCalcCoupling->isVisible()) {
            for (const QString& line : txtCalcCoupling->toPlainText().split(u'\n'))
                printCalcLine(out, line, 1);
            printCalcLine(out, {}, 1);
        }
        printCalcFoot(out);
    });
}

void frmCalcCoupling::cmdCalcCouplingOk_Click() { forms::unload(this); }

} // namespace orv
