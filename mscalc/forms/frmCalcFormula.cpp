/*
 * The formula calculator window holds the mass box, the result box, a progress bar, and a minimum
 * and maximum spin control for each limit row. Calculate runs FormulaSearch on them and shows its
 * text. Each row's two spinners are coupled: a change of either moves the other's bound and calls
 * GetReady, which hides the results and disables Print until the next Calculate. Help toggles the
 * box between the help text (proportional font, wrapped) and hidden. Print sends the last search's
 * mass, limit lines and text to TextPrintout. The mass box takes only digits, and Return or Enter
 * in it clicks Calculate.
 */
#include "mscalc/forms/frmCalcFormula.h"

#include "core/modorvan.h"
#include "platform/forms/dialogkeys.h"
#include "platform/forms/formregistry.h"
#include "platform/forms/geometry.h"
#include "platform/forms/printnotice.h"
#include "platform/msgbox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

namespace orv {

using namespace mscalc;

namespace {
// Width in twips handed to placeCalculator.
constexpr int kWidth = 7500;
// About one frame at 60 per second; the Calculate progress callback uses it to limit repaints of
// the bar.
constexpr qint64 kFrameMs = 16;

// rowTop places a row's count boxes and spinners, labelTop its label; minStart and maxStart are
// the starting values.
struct LimitRow {
    const char* symbol; // as the labels and tool tips name it
    const char* what;   // tool tip wording
    int rowTop, labelTop;
    int minStart, maxStart;
};
const LimitRow kRows[kLimitCount] = {
    {"C", "number of C atoms", 435, 480, 1, 15},    {"H", "number of H atoms", 810, 885, 4, 32},
    {"N", "number of N atoms", 1185, 1245, 0, 0},   {"O", "number of O atoms", 1560, 1605, 0, 3},
    {"Br", "number of Br atoms", 2040, 2085, 0, 0}, {"Cl", "number of Cl atoms", 2400, 2445, 0, 0},
    {"I", "number of I atoms", 2760, 2805, 0, 0},   {"IHD", "ihd", 3240, 3200, 0, 16},
};

QLabel* label(QWidget* parent, const QString& text, int left, int top, int width, int height)
{
    auto* l = new QLabel(text, parent);
    placeControl(l, left, top, width, height);
    return l;
}
} // namespace

frmCalcFormula::frmCalcFormula()
{
    setWindowTitle(QStringLiteral("Orvanto formula calculator"));
    placeCalculator(this, kWidth);

    lblMass = label(this, QStringLiteral("Mass"), 2040, 120, 495, 255);
    lblMass->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtMass = new QLineEdit(this);
    txtMass->setObjectName(QStringLiteral("txtMass"));
    placeControl(txtMass, 2550, 120, 405, 285);
    txtMass->setContextMenuPolicy(Qt::NoContextMenu);
    // Lets eventFilter screen the keys typed into the mass box.
    txtMass->installEventFilter(this);
    txtCalc = new QPlainTextEdit(this);
    txtCalc->setReadOnly(true);
    txtCalc->setLineWrapMode(QPlainTextEdit::NoWrap);
    placeControl(txtCalc, 120, 500, 4935, 4440);
    pbCalcText = new QProgressBar(this);
    pbCalcText->setRange(0, 100);
    // Lies over the result box; Calculate raises it so that it paints on top.
    placeControl(pbCalcText, 120, 2520, 4935, 255);
    txtCalcPrtMessage = new QLineEdit(this);
    placeControl(txtCalcPrtMessage, 3240, 0, 1815, 360);

    label(this, QStringLiteral("Min."), 6000, 120, 375, 255);
    label(this, QStringLiteral("Max."), 6720, 120, 375, 255);
    for (int k = 0; k < kLimitCount; ++k) {
        const LimitRow& r = kRows[k];
        const QString symbol = QString::fromLatin1(r.symbol);
        // The seven atom rows get their symbol as label, named "lbl" plus the symbol; the IHD row
        // gets a wrapped longer label with no name.
        if (k < 7)
            label(this, symbol, 5760, r.labelTop, 300, 195)->setObjectName(QStringLiteral("lbl") + symbol);
        else
            label(this, QStringLiteral("index of H deficiency"), 5160, r.labelTop, 795, 405)->setWordWrap(true);
        txtMin[k] = countBox(this, 6000, r.rowTop);
        txtMax[k] = countBox(this, 6720, r.rowTop);
        // Designed 15 twips under its spin buttons; it ends where they begin.
        placeControl(txtMax[k], 6720, r.rowTop, 285, 285);
        updMin[k] = new UpDown(this);
        updMax[k] = new UpDown(this);
        placeControl(updMin[k], 6300, r.rowTop, 240, 285);
        placeControl(updMax[k], 7005, r.rowTop, 240, 285);
        txtMin[k]->setObjectName(QStringLiteral("txt%1Min").arg(symbol));
        txtMax[k]->setObjectName(QStringLiteral("txt%1Max").arg(symbol));
        updMin[k]->setObjectName(QStringLiteral("upd%1Min").arg(symbol));
        updMax[k]->setObjectName(QStringLiteral("upd%1Max").arg(symbol));
        updMin[k]->setBuddy(txtMin[k]);
        updMax[k]->setBuddy(txtMax[k]);
        // The tool tip ends "(0-N)", with N taken from kLimitTop.
        const QString top = QString::number(kLimitTop[k]) + u')';
        updMin[k]->setToolTip(QStringLiteral("Click here to change minimum %1 (0-").arg(QLatin1String(r.what)) + top);
        updMax[k]->setToolTip(QStringLiteral("Click here to change maximum %1 (0-").arg(QLatin1String(r.what)) + top);
        // Once a minimum moves its maximum cannot be spun below it, and the
        // other way round.
        UpDown* lo = updMin[k];
        UpDown* hi = updMax[k];
        // A new minimum becomes the maximum's lower bound, and through GetReady any shown results
        // are hidden.
        connect(lo, &UpDown::Change, this, [this, lo, hi] {
            hi->setMin(lo->Value());
            GetReady();
        });
        connect(hi, &UpDown::Change, this, [this, lo, hi] {
            lo->setMax(hi->Value());
            GetReady();
        });
        // Only these three minima refresh the mass box's tool tip, from formulaMassLimit of the
        // current limits.
        if (k == int(Limit::Br) || k == int(Limit::Cl) || k == int(Limit::I))
            connect(lo, &UpDown::Change, this, &frmCalcFormula::SetMaxMassToolTip);
    }

    cmdCalcCalc = calcButton(this, QStringLiteral("C&alculate"), QStringLiteral("Click here to perform calculations"),
                             6070, 3720);
    cmdCalcHelp = calcButton(this, QStringLiteral("&Help"), QStringLiteral("Click here to get help"), 120, 5050);
    cmdCalcPrint = calcButton(this, QStringLiteral("&Print"), QStringLiteral("Click here to print above text"), 3180,
                              5050);
    cmdCalcOk = calcButton(this, QStringLiteral("&Continue"), QStringLiteral("Click here to continue with Orvanto"),
                           6240, 5050);

    // The box's own font, kept so that Help can go back to it after Calculate sets the fixed one.
    resultFont_ = txtCalc->font();
    // Found now, while the window opens, so that Calculate does not wait for it.
    resultFixedFont_ = fixedPitchFont(10);
    pbCalcText->hide();
    txtCalcPrtMessage->hide();
    txtCalc->hide();
    txtCalc->clear();
    // The mass is taken from MsMolecularIon up to its first '/', and only when frmMs is open and
    // visible.
    QWidget* ms = forms::find(forms::names::frmMs);
    if (ms && ms->isVisible())
        txtMass->setText(modOrvan.MsMolecularIon.section(u'/', 0, 0));
    txtMass->setToolTip(maxMassToolTip(250));
    cmdCalcPrint->setEnabled(false);

    // The limits' bounds and start values, in the designed order (minimum,
    // then maximum; lower bound, upper bound, value), so that the couplings
    // leave the table's bounds in force.
    for (int k = 0; k < kLimitCount; ++k) {
        // The minimum's Change raises the maximum's lower bound, but the maximum's setMin(0) right
        // after resets it to 0. The maximum's own Change then caps the minimum at maxStart.
        for (UpDown* u : {updMin[k], updMax[k]}) {
            u->setMin(0);
            u->setMax(kLimitTop[k]);
            u->setValue(u == updMin[k] ? kRows[k].minStart : kRows[k].maxStart);
        }
    }

    noticeTimer_ = newPrintNoticeTimer(this, txtCalcPrtMessage);
    print_ = std::make_unique<TextPrintout>(
        TextPrintout::Feedback{.notice = txtCalcPrtMessage, .noticeAt = {3240, 0}, .noticeTimer = noticeTimer_});
    // Editing the mass also hides results that no longer match it.
    connect(txtMass, &QLineEdit::textChanged, this, &frmCalcFormula::GetReady);
    connect(cmdCalcCalc, &QPushButton::clicked, this, &frmCalcFormula::cmdCalcCalc_Click);
    connect(cmdCalcHelp, &QPushButton::clicked, this, &frmCalcFormula::cmdCalcHelp_Click);
    connect(cmdCalcPrint, &QPushButton::clicked, this, &frmCalcFormula::cmdCalcPrint_Click);
    connect(cmdCalcOk, &QPushButton::clicked, this, &frmCalcFormula::cmdCalcOk_Click);
    setCancelButton(this, cmdCalcOk); // Escape continues with Orvanto
}

FormulaLimits frmCalcFormula::limits() const
{
    FormulaLimits l;
    for (int k = 0; k < kLimitCount; ++k) {
        l.min[k] = updMin[k]->Value();
        l.max[k] = updMax[k]->Value();
    }
    return l;
}

void frmCalcFormula::CheckAndShow()
{
    search_.CheckAndShow();
    setResultText(search_.text);
}

void frmCalcFormula::GetReady()
{
    helpShown_ = false;
    txtCalc->hide();
    cmdCalcPrint->setEnabled(false);
}

void frmCalcFormula::SetMaxMassToolTip() { txtMass->setToolTip(maxMassToolTip(formulaMassLimit(limits()))); }

// QPlainTextEdit breaks lines at "\n", so the CR LF text is converted on a copy.
void frmCalcFormula::setResultText(const QString& crlfText)
{
    QString t = crlfText;
    txtCalc->setPlainText(t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

bool frmCalcFormula::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses in the mass box are handled here; everything else goes to the base class.
    if (watched != txtMass || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Consumed, so that the key does nothing more in the box after clicking Calculate.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        cmdCalcCalc->click();
        return true;
    }
    // Only typed characters other than digits are refused, and pasting,
    // which would bring in any text: Escape, Tab, Shift+Tab and shortcuts go
    // on to the window, and moving the cursor and deleting work as usual.
    if (!typesCharacter(key) && !key->matches(QKeySequence::Paste))
        return false;
    const QString text = key->text();
    // A single digit goes through to the box; every other typed character or paste falls through
    // to the refusal below.
    if (text.size() == 1 && text[0] >= u'0' && text[0] <= u'9')
        return false;
    // The refused key beeps only when SoundOn is set.
    if (isTrue(modOrvan.SoundOn))
        QApplication::beep();
    return true;
}

void frmCalcFormula::cmdCalcCalc_Click()
{
    const FormulaLimits l = limits();
    const int massLimit = formulaMassLimit(l);
    // The check comes before any change to the window, so a refused mass leaves the previous
    // results as they were.
    if (!massAccepted(txtMass->text(), massLimit)) {
        MsgBox(massRangeMessage(massLimit), MsgButtons::OkOnly, MsgIcon::Exclamation);
        txtMass->setFocus();
        return;
    }
    // Cleared so that the next Help click shows help instead of hiding the box.
    helpShown_ = false;
    txtCalc->show();
    // Results use the fixed-pitch font found in the constructor so that their columns line up.
    txtCalc->setFont(resultFixedFont_);
    txtCalc->setLineWrapMode(QPlainTextEdit::NoWrap);
    cmdCalcPrint->setEnabled(true);
    pbCalcText->setValue(0);
    pbCalcText->show();
    pbCalcText->raise();
    // The search runs no events, so the bar is painted here: first when the
    // search has taken half a frame (a quicker one shows its results
    // without it), then at most once a frame, in steps of 4 per cent.
    pbCalcText->setUpdatesEnabled(false);
    QElapsedTimer sincePaint;
    sincePaint.start();
    qint64 paintAfter = kFrameMs / 2;
    bool painted = false;
    search_.Calculate(txtMass->text(), l, [&](double percent) {
        // Rounds down to a multiple of 4; for example, 37.9 per cent gives 36.
        const int step = int(percent) / 4 * 4;
        const bool moved = step > pbCalcText->value();
        if (moved)
            pbCalcText->setValue(step);
        // The first paint waits until 8 ms have passed; after that a paint needs both a moved
        // value and 16 ms since the last one.
        if ((moved || !painted) && sincePaint.elapsed() >= paintAfter) {
            pbCalcText->setUpdatesEnabled(true);
            pbCalcText->repaint();
            pbCalcText->setUpdatesEnabled(false);
            painted = true;
            paintAfter = kFrameMs;
            sincePaint.restart();
        }
    });
    // Updates are turned back on before the bar hides, so later paints of it work.
    pbCalcText->setUpdatesEnabled(true);
    pbCalcText->hide();
    setResultText(search_.text);
}

// A second click while the help text is showing hides the box.
void frmCalcFormula::cmdCalcHelp_Click()
{
    if (helpShown_ && txtCalc->isVisible()) {
        txtCalc->hide();
        helpShown_ = false;
        return;
    }
    helpShown_ = true;
    txtCalc->show();
    txtCalc->setFont(resultFont_);
    // Print stays off while help shows; only Calculate turns it on again.
    cmdCalcPrint->setEnabled(false);
    txtCalc->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setResultText(formulaHelpText());
}

void frmCalcFormula::cmdCalcPrint_Click()
{
    print_->print(QStringLiteral("Orvanto formula calculator results"), [this](PrintLines& out) {
        out.setFont(QStringLiteral("Arial"), 12);
        out.print();
        out.setBold(true);
        out.print(QStringLiteral("Orvanto formula calculator results"));
        out.setBold(false);
        out.print();
        out.print();
        out.print(QStringLiteral("Mass selected = ") + QString::number(search_.TargetMass));
        out.print();
        // Each computed line passes through the shared TextBuffer, which ends holding the printed
        // line.
        auto& buffer = modOrvan.TextBuffer;
        buffer = rangesLine(search_.limits);
        out.print(buffer);
        buffer = ihdRangeLine(search_.limits);
        out.print(buffer);
        out.print();
        const QFont body = out.font();
        // Fixed pitch for the result columns; the body font is restored for the closing lines.
        out.setFont(fixedPitchFont(12));
        out.print(search_.text);
        out.setFont(body);
        out.print();
        buffer = printedLine();
        out.print(buffer);
    });
}

void frmCalcFormula::cmdCalcOk_Click() { forms::unload(this); }

} // namespace orv
