/*
 * Runs a chemical shift calculator as a series of panels: a compound type, then a subtype, then
 * substituents chosen from a grid and copied into the X, Y and Z boxes, then a result text. A
 * ShiftWindowLook given to the constructor supplies the captions, the substituent list and the
 * places of controls, so one class serves windows with different layouts. StageKey names the
 * current stage: setStage sets it from the chosen subtype, and the result, the help and the
 * printed explanation are all looked up by it. startUp puts the window in its first state. Those
 * looked-up texts use CR LF line ends, which are turned into newlines for display and back again
 * for the text accessors.
 */
#include "nmrcalc/forms/shiftcalcwindow.h"

#include "core/forms/formlook.h"
#include "core/modorvan.h"
#include "nmrcalc/forms/calcprint.h"
#include "nmrcalc/substituents.h"
#include "platform/forms/dialogkeys.h"
#include "platform/forms/formregistry.h"
#include "platform/forms/geometry.h"
#include "platform/forms/pictures.h"
#include "platform/forms/printnotice.h"
#include "platform/programfolder.h"
#include "platform/twips.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace orv {

namespace {

// crlf and plain convert between CR LF text and the newline-only text of Qt text boxes, so
// plain("a\r\nb") gives "a\nb".
const QString kCrLf = QStringLiteral("\r\n");

QString crlf(const QString& plain) { return QString(plain).replace(u'\n', kCrLf); }
QString plain(const QString& crlfText) { return QString(crlfText).replace(kCrLf, QStringLiteral("\n")); }

// Designed places of the 23 substituent buttons in their frame.
QRect subPlace(int i)
{
    // Column one skips the row at 1600 and column two the row at 1260; indices 16 and up fill a
    // third, narrower column with no gaps, so i = 10 gives (1740, 920) and i = 20 gives (3380,
    // 1600).
    static const int col1[] = {240, 580, 920, 1260, 1940, 2280, 2620, 2960};
    static const int col2[] = {240, 580, 920, 1600, 1940, 2280, 2620, 2960};
    if (i < 8)
        return {100, col1[i], 1200, 255};
    if (i < 16)
        return {1740, col2[i - 8], 1200, 255};
    return {3380, 240 + 340 * (i - 16), 1100, 255};
}

// Clears a group of option buttons (none chosen).
template <std::size_t N> void clearOptions(QRadioButton* (&buttons)[N])
{
    // An auto-exclusive button cannot be unchecked while it is the checked one in its group, so
    // exclusivity is switched off around setChecked(false).
    for (QRadioButton* b : buttons) {
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
}

} // namespace

ShiftCalcWindow::ShiftCalcWindow(const ShiftWindowLook& look, QWidget* parent) : QWidget(parent), look_(look)
{
    setWindowTitle(QString::fromLatin1(look.caption));
    applyFormLook(this);
    placeOnMainWindow(this, 400, look.width, 6000);

    frmShiftCalc = new QGroupBox(QString::fromLatin1(look.typeFrameCaption), this);
    placeControl(frmShiftCalc, 100, 100, 1335, 1900);
    const char* types[] = {"alkyl", "alkenyl", "aryl"};
    for (int i = 0; i < 3; ++i) {
        optType[i] = new QRadioButton(QString::fromLatin1(types[i]), frmShiftCalc);
        optType[i]->setToolTip(QString::fromLatin1(look.typeTips[i]));
        placeControl(optType[i], 120, 240 + 340 * i, 1100, 255);
        // The installed filter lets eventFilter turn a double click on a type into choosing it and
        // pressing Select.
        optType[i]->installEventFilter(this);
        connect(optType[i], &QRadioButton::clicked, this, [this, i] { optType_Click(i); });
    }
    cmdShiftType = new QPushButton(QStringLiteral("&Select"), frmShiftCalc);
    placeControl(cmdShiftType, 120, 1300, 1095, 495);
    connect(cmdShiftType, &QPushButton::clicked, this, &ShiftCalcWindow::cmdShiftType_Click);

    frmSubType = new QGroupBox(QStringLiteral("subtype"), this);
    placeControl(frmSubType, 100, 2160, look.subTypeFrameWidth, 3375);
    for (int i = 0; i < kMaxSubtypes; ++i) {
        optSubType[i] = new QRadioButton(frmSubType);
        // The first seven subtypes fill a wide left column and the rest a narrower column at 1700.
        if (i < 7)
            placeControl(optSubType[i], 120, 240 + 340 * i, 2350, 255);
        else
            placeControl(optSubType[i], 1700, 240 + 340 * (i - 7), 1400, 255);
        optSubType[i]->installEventFilter(this);
        connect(optSubType[i], &QRadioButton::clicked, this, [this, i] { optSubType_Click(i); });
    }
    // Both Select buttons are on show together: each needs its own access key.
    cmdSubType = new QPushButton(QStringLiteral("S&elect"), frmSubType);
    placeControl(cmdSubType, look.subSelectLeft, 2760, 1095, 495);
    connect(cmdSubType, &QPushButton::clicked, this, &ShiftCalcWindow::cmdSubType_Click);

    frmGroups = new QGroupBox(this);
    placeControl(frmGroups, look.groupsLeft, 120, 4575, 3975);
    // Substituents that cannot be chosen on a page stay readable, greyed.
    QPalette groups = frmGroups->palette();
    groups.setColor(QPalette::Disabled, QPalette::WindowText, vbColour(0x808080));
    groups.setColor(QPalette::Disabled, QPalette::Text, vbColour(0x808080));
    groups.setColor(QPalette::Disabled, QPalette::ButtonText, vbColour(0x808080));
    frmGroups->setPalette(groups);
    for (int i = 0; i < nmr::kSubstituentCount; ++i) {
        optSub[i] = new QRadioButton(frmGroups);
        const QRect r = subPlace(i);
        placeControl(optSub[i], r.x(), r.y(), r.width(), r.height());
        optSub[i]->installEventFilter(this);
        connect(optSub[i], &QRadioButton::clicked, this, [this, i] { optSub_Click(i); });
    }
    cmdXSelect = new QPushButton(QStringLiteral("&X select"), frmGroups);
    cmdYSelect = new QPushButton(QStringLiteral("&Y select"), frmGroups);
    cmdZSelect = new QPushButton(QStringLiteral("&Z select"), frmGroups);
    placeControl(cmdXSelect, look.xSelectLeft, 3360, 1095, 495);
    placeControl(cmdYSelect, 1740, 3360, 1095, 495);
    placeControl(cmdZSelect, 3380, 3360, 1095, 495);
    connect(cmdXSelect, &QPushButton::clicked, this, &ShiftCalcWindow::cmdXSelect_Click);
    connect(cmdYSelect, &QPushButton::clicked, this, &ShiftCalcWindow::cmdYSelect_Click);
    connect(cmdZSelect, &QPushButton::clicked, this, &ShiftCalcWindow::cmdZSelect_Click);

    picCalcShift = new QLabel(this);
    placeControl(picCalcShift, 1560, 210, 1000, 1000);

    frmCalculate = new QGroupBox(QStringLiteral("calculation"), this);
    lblX = new QLabel(QStringLiteral("X is"), frmCalculate);
    lblY = new QLabel(QStringLiteral("Y is"), frmCalculate);
    lblZ = new QLabel(QStringLiteral("Z is"), frmCalculate);
    txtX = new QLineEdit(frmCalculate);
    txtY = new QLineEdit(frmCalculate);
    txtZ = new QLineEdit(frmCalculate);
    // The X, Y and Z boxes are filled only by the Select buttons, and each change checks again
    // whether Calculate can come on.
    for (QLineEdit* t : {txtX, txtY, txtZ}) {
        t->setReadOnly(true);
        connect(t, &QLineEdit::textChanged, this, &ShiftCalcWindow::txtXYZ_Change);
    }
    cmdShiftCalc = new QPushButton(QStringLiteral("C&alculate"), frmCalculate);
    connect(cmdShiftCalc, &QPushButton::clicked, this, &ShiftCalcWindow::cmdShiftCalc_Click);
    txtResult = new QPlainTextEdit(frmCalculate);
    txtResult->setReadOnly(true);
    // Tab stops every eight average characters, as in a standard text box.
    txtResult->setTabStopDistance(8 * QFontMetricsF(txtResult->font()).averageCharWidth());

    txtShiftHelp = new QPlainTextEdit(this);
    txtShiftHelp->setReadOnly(true);
    txtShiftHelp->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    placeControl(txtShiftHelp, look.groupsLeft, 4200, 4575, 720);

    cmdShiftHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdShiftPrint = new QPushButton(QStringLiteral("&Print"), this);
    cmdShiftOk = new QPushButton(QStringLiteral("&Continue"), this);
    placeControl(cmdShiftHelp, look.bottomLefts[0], 5040, 1095, 495);
    placeControl(cmdShiftPrint, look.bottomLefts[1], 5040, 1095, 495);
    placeControl(cmdShiftOk, look.bottomLefts[2], 5040, 1095, 495);
    connect(cmdShiftHelp, &QPushButton::clicked, this, &ShiftCalcWindow::cmdShiftHelp_Click);
    connect(cmdShiftPrint, &QPushButton::clicked, this, &ShiftCalcWindow::cmdShiftPrint_Click);
    connect(cmdShiftOk, &QPushButton::clicked, this, &ShiftCalcWindow::cmdShiftOk_Click);
    setCancelButton(this, cmdShiftOk); // Escape continues with Orvanto

    txtCalcMessage = new QLineEdit(this);
    noticeTimer_ = newPrintNoticeTimer(this, txtCalcMessage);
    print_ = std::make_unique<TextPrintout>(
        TextPrintout::Feedback{.notice = txtCalcMessage, .noticeAt = {4322, 4395}, .noticeTimer = noticeTimer_});
}

// Nothing past the type frame is shown until a type is selected, and StageKey starts at the look's
// first stage, so Help already has a stage to look up.
void ShiftCalcWindow::startUp()
{
    StageKey = QString::fromLatin1(look_.firstStage);
    cmdShiftType->setEnabled(false);
    cmdShiftPrint->setEnabled(false);
    frmSubType->hide();
    frmGroups->hide();
    frmCalculate->hide();
    picCalcShift->hide();
    txtShiftHelp->clear();
    txtShiftHelp->hide();
    txtCalcMessage->hide();
    cmdShiftOk->setToolTip(QStringLiteral("Click here to continue with Orvanto"));
    cmdShiftHelp->setToolTip(QStringLiteral("Click here to get help"));
    cmdShiftPrint->setToolTip(QStringLiteral("Click here to print results"));
    cmdShiftType->setToolTip(QStringLiteral("Click here to select type of compound"));
    cmdSubType->setToolTip(QStringLiteral("Click here to select type of compound"));
    cmdXSelect->setToolTip(QStringLiteral("Click here to select X substituent"));
    cmdYSelect->setToolTip(QStringLiteral("Click here to select Y substituent"));
    cmdZSelect->setToolTip(QStringLiteral("Click here to select Z substituent"));
    cmdShiftCalc->setToolTip(QStringLiteral("Click here to calculate chemical shifts"));
}

bool ShiftCalcWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A double click on any of the three groups acts as choose-and-select, and returning true
    // keeps the event from reaching the button itself.
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (int i = 0; i < 3; ++i)
            if (watched == optType[i]) {
                optType[i]->setChecked(true);
                optType_DblClick(i);
                return true;
            }
        for (int i = 0; i < kMaxSubtypes; ++i)
            if (watched == optSubType[i]) {
                optSubType[i]->setChecked(true);
                optSubType_DblClick(i);
                return true;
            }
        for (int i = 0; i < nmr::kSubstituentCount; ++i)
            if (watched == optSub[i] && optSub[i]->isEnabled()) {
                optSub[i]->setChecked(true);
                optSub_Click(i);
                optSub_DblClick(i);
                return true;
            }
    }
    return QWidget::eventFilter(watched, event);
}

void ShiftCalcWindow::optType_Click(int) { cmdShiftType->setEnabled(true); }

void ShiftCalcWindow::optType_DblClick(int index)
{
    optType_Click(index);
    cmdShiftType->click();
}

// Going back to the type step hides every later panel and Select button and rebuilds the subtype
// choices.
void ShiftCalcWindow::cmdShiftType_Click()
{
    cmdSubType->setEnabled(false);
    cmdXSelect->hide();
    cmdYSelect->hide();
    cmdZSelect->hide();
    frmGroups->hide();
    frmCalculate->hide();
    picCalcShift->hide();
    SubtypeTitles();
    txtShiftHelp->hide();
    txtShiftHelp->clear();
}

void ShiftCalcWindow::SubtypeTitles()
{
    placeControl(frmSubType, 100, 2160, look_.subTypeFrameWidth, 3375);
    frmSubType->show();
    // No subtype is chosen after a new list is shown, so the subtype Select button stays off until
    // one is clicked.
    clearOptions(optSubType);
    if (optType[0]->isChecked()) {
        const QStringList names = alkylSubtypes();
        // Buttons past the end of the list are hidden, so a list of 5 shows optSubType[0] to [4];
        // names past kMaxSubtypes get no button.
        for (int i = 0; i < kMaxSubtypes; ++i) {
            optSubType[i]->setVisible(i < names.size());
            if (i < names.size())
                optSubType[i]->setText(names[i]);
        }
        StageKey = QStringLiteral("subtypealkyl");
    } else if (optType[1]->isChecked()) {
        // Alkenes have no subtype, so the frame closes and the substituent page opens at once.
        frmSubType->hide();
        DoAlkenes();
    } else {
        const char* names[] = {"monosubstituted benzene",      "1,2-disubstituted benzene",
                               "1,3-disubstituted benzene",    "1,4-disubstituted benzene",
                               "1,2,3-trisubstituted benzene", "1,2,4-trisubstituted benzene",
                               "1,3,5-trisubstituted benzene"};
        for (int i = 0; i < kMaxSubtypes; ++i) {
            optSubType[i]->setVisible(i < 7);
            if (i < 7)
                optSubType[i]->setText(QString::fromLatin1(names[i]));
        }
        StageKey = QStringLiteral("subtypearyl");
    }
    // isHidden is used rather than isVisible, so buttons still count while the window or frame is
    // not yet visible.
    QList<QAbstractButton*> shown;
    for (QRadioButton* b : optSubType)
        if (!b->isHidden())
            shown << b;
    fitCaptionsToButtons(shown);
}

void ShiftCalcWindow::optSubType_Click(int)
{
    cmdShiftType->setEnabled(true);
    cmdSubType->setEnabled(true);
    cmdXSelect->hide();
    cmdYSelect->hide();
    cmdZSelect->hide();
}

void ShiftCalcWindow::optSubType_DblClick(int index)
{
    optSubType_Click(index);
    cmdSubType->click();
}

void ShiftCalcWindow::cmdSubType_Click()
{
    frmGroups->show();
    if (optType[0]->isChecked())
        DoAlkanes();
    else if (optType[2]->isChecked())
        DoArenes();
    frmSubType->hide();
    txtShiftHelp->hide();
    txtShiftHelp->clear();
    cmdShiftType->setFocus();
    // Substituent choices are cleared again after the stage is set, so no earlier choice carries
    // over.
    clearOptions(optSub);
}

void ShiftCalcWindow::setStage(const QString& key)
{
    // An unknown key changes nothing, not even StageKey.
    const nmr::ShiftStage* stage = this->stage(key);
    if (!stage)
        return;
    StageKey = key;
    frmGroups->setTitle(QString::fromLatin1(stage->groupsCaption));
    // A diagram that cannot be read leaves the box empty; the page still works.
    // The printout takes it as loaded, the window shows it grown with the forms.
    diagram_ = LoadPicture(shippedFile(QStringLiteral("gifs/") + QLatin1String(stage->picture)));
    // diagram_ keeps the picture as loaded, for printing; the screen copy is scaled to the
    // screen's dots per inch, and the box is sized to it in twips and centred on
    // look_.pictureCentre, with w/2 to its left.
    const QPixmap pix = atScreenDpi(diagram_);
    picCalcShift->setPixmap(pix);
    const int w = pix.isNull() ? 0 : static_cast<int>(twips(pix.width()));
    const int h = pix.isNull() ? 0 : static_cast<int>(twips(pix.height()));
    placeControl(picCalcShift, look_.pictureCentre - w / 2, 210, w, h);
    picCalcShift->show();
    // This runs after SubstituentTitles has enabled every button, so only this stage's listed
    // substituents end up disabled.
    for (int i : stage->disabled)
        optSub[i]->setEnabled(false);
    QPushButton* selects[] = {cmdXSelect, cmdYSelect, cmdZSelect};
    // Only as many Select buttons as the stage has places are shown, and all of them stay off
    // until a substituent is clicked.
    for (int i = 0; i < 3; ++i) {
        selects[i]->setVisible(i < stage->places);
        selects[i]->setEnabled(false);
    }
}

namespace {
// The first chosen button of a group, or 0.
template <std::size_t N> int chosen(QRadioButton* (&buttons)[N])
{
    // With nothing checked, the first button (index 0) is taken.
    for (std::size_t i = 0; i < N; ++i)
        if (buttons[i]->isChecked())
            return static_cast<int>(i);
    return 0;
}
} // namespace

void ShiftCalcWindow::DoAlkanes()
{
    // SubstituentTitles must come before setStage; run after it, its re-enabling would undo the
    // stage's disabled buttons.
    const int subtype = chosen(optSubType);
    SubstituentTitles();
    setStage(QString::fromLatin1(alkylStage(subtype).key));
}

void ShiftCalcWindow::DoArenes()
{
    const int subtype = chosen(optSubType);
    SubstituentTitles();
    setStage(QString::fromLatin1(benzeneStage(subtype).key));
}

void ShiftCalcWindow::DoAlkenes()
{
    SubstituentTitles();
    setStage(QStringLiteral("alkene"));
}

void ShiftCalcWindow::SubstituentTitles()
{
    txtX->clear();
    txtY->clear();
    txtZ->clear();
    frmGroups->show();
    for (int i = 0; i < nmr::kSubstituentCount; ++i) {
        optSub[i]->setText(nmr::substituentCaption(i, look_.list));
        optSub[i]->setToolTip(nmr::substituentToolTip(i, look_.list));
        optSub[i]->setEnabled(true);
    }
    clearOptions(optSub);
}

// Zero for an unknown stage, which leaves every Select button disabled.
int ShiftCalcWindow::placesInUse() const
{
    const nmr::ShiftStage* s = stage(StageKey);
    return s ? s->places : 0;
}

void ShiftCalcWindow::optSub_Click(int)
{
    const int places = placesInUse();
    // With two places, X select and Y select come on and Z select stays off.
    cmdXSelect->setEnabled(places >= 1);
    cmdYSelect->setEnabled(places >= 2);
    cmdZSelect->setEnabled(places >= 3);
}

void ShiftCalcWindow::CalculationTitles()
{
    placeControl(frmCalculate, 100, 2160, look_.calcFrameWidth, 3370);
    // Labels fill the gap up to the boxes, less 10, so a labelLeft of 200 and a boxLeft of 800
    // give 590.
    const int labelWidth = look_.boxLeft - look_.labelLeft - 10;
    placeControl(lblX, look_.labelLeft, 330, labelWidth, 255);
    placeControl(txtX, look_.boxLeft, 300, 900, 285);
    placeControl(lblY, look_.labelLeft, 730, labelWidth, 255);
    placeControl(txtY, look_.boxLeft, 700, 900, 285);
    placeControl(lblZ, look_.labelLeft, 1130, labelWidth, 255);
    placeControl(txtZ, look_.boxLeft, 1100, 900, 285);
    // The rows follow the Select buttons that setStage showed; isHidden is used because the frame
    // itself is not shown yet.
    const bool yRow = !cmdYSelect->isHidden();
    const bool zRow = !cmdZSelect->isHidden();
    lblY->setVisible(yRow);
    txtY->setVisible(yRow);
    lblZ->setVisible(zRow);
    txtZ->setVisible(zRow);
    // Calculate stretches down beside the visible rows: 1100 tall with Z, 700 with Y only, and 315
    // with X alone.
    const int height = zRow ? 1100 : (yRow ? 700 : 315);
    placeControl(cmdShiftCalc, look_.calcLeft, 293, look_.calcWidth, height);
    // It stays off until every shown box is filled, and txtXYZ_Change turns it on.
    cmdShiftCalc->setEnabled(false);
    placeControl(txtResult, 120, 1550, look_.resultWidth, 1685);
    txtResult->hide();
    frmCalculate->show();
}

void ShiftCalcWindow::selectInto(QLineEdit* box, int& sub)
{
    // The first Select lays out and shows the calculation frame, and later ones reuse it.
    if (frmCalculate->isHidden())
        CalculationTitles();
    // The first checked substituent is copied; with none checked, the box and sub keep their
    // values.
    for (int i = 0; i < nmr::kSubstituentCount; ++i)
        if (optSub[i]->isChecked()) {
            box->setText(nmr::substituentCaption(i, look_.list));
            sub = i;
            break;
        }
    // A new choice takes away any shown result and turns off its printout.
    hideResult();
}

void ShiftCalcWindow::cmdXSelect_Click() { selectInto(txtX, SubX); }
void ShiftCalcWindow::cmdYSelect_Click() { selectInto(txtY, SubY); }
void ShiftCalcWindow::cmdZSelect_Click() { selectInto(txtZ, SubZ); }

void ShiftCalcWindow::hideResult()
{
    txtResult->hide();
    cmdShiftPrint->setEnabled(false);
}

void ShiftCalcWindow::txtXYZ_Change()
{
    // Hidden Y and Z boxes count as filled, so a one-place stage needs only X.
    const bool filled = !txtX->text().isEmpty() && (txtY->isHidden() || !txtY->text().isEmpty())
                     && (txtZ->isHidden() || !txtZ->text().isEmpty());
    if (filled)
        cmdShiftCalc->setEnabled(true);
}

void ShiftCalcWindow::cmdShiftCalc_Click()
{
    // Print becomes available once a result exists, and the help box is closed and emptied while
    // the result is shown.
    cmdShiftPrint->setEnabled(true);
    txtResult->clear();
    txtResult->show();
    txtShiftHelp->hide();
    txtShiftHelp->clear();
    txtResult->setPlainText(plain(result(StageKey)));
}

void ShiftCalcWindow::cmdShiftHelp_Click()
{
    if (txtShiftHelp->isVisible()) {
        txtShiftHelp->hide();
        return;
    }
    txtShiftHelp->show();
    // The help differs once a result is on show, which needs both the frame and the result box to
    // be shown.
    const bool resultShown = !frmCalculate->isHidden() && !txtResult->isHidden();
    txtShiftHelp->setPlainText(plain(help(StageKey, resultShown)));
}

// Both accessors give the text back with CR LF line ends.
QString ShiftCalcWindow::resultText() const { return crlf(txtResult->toPlainText()); }
QString ShiftCalcWindow::helpText() const { return crlf(txtShiftHelp->toPlainText()); }

void ShiftCalcWindow::cmdShiftPrint_Click()
{
    const QString title = QString::fromLatin1(look_.printTitle);
    print_->print(title, [this, &title](PrintLines& out) {
        printCalcHead(out, title);
        printCalcLine(out);
        // Room for the diagram: its height in 0.01 mm over 300, as blank lines;
        // drawn at (1000, 1000) twips at 0.8 of its size in 0.01 mm. Its size
        // is its own at 96 dpi, whatever the screen shows.
        if (!diagram_.isNull()) {
            // A 192-pixel-high picture gives 192 * 2540 / 96 = 5080 hundredths of a millimetre,
            // which reserves 17 blank lines.
            const double himW = diagram_.width() * 2540.0 / 96.0, himH = diagram_.height() * 2540.0 / 96.0;
            const int lines = static_cast<int>(std::nearbyint(himH / 300.0));
            for (int i = 0; i < lines; ++i)
                printCalcLine(out);
            // The picture goes on the page only when out is ok, but the blank lines are added
            // either way.
            if (out.ok)
                out.painter()->drawPixmap(QRectF(1000, 1000, 0.8 * himW, 0.8 * himH), diagram_,
                                          QRectF(diagram_.rect()));
        }
        const nmr::SubstituentList list = look_.list;
        // Each line reads "Substituent X = " followed by the caption and then, in brackets, the
        // tooltip of that substituent.
        auto line = [list](const char* place, int sub) {
            return QStringLiteral("Substituent %1 = ").arg(QLatin1String(place)) + nmr::substituentCaption(sub, list)
                 + QStringLiteral(" (") + nmr::substituentToolTip(sub, list) + QStringLiteral(")");
        };
        printCalcLine(out, line("X", SubX));
        // The Y and Z lines are printed only when their boxes are part of the stage.
        if (!txtY->isHidden())
            printCalcLine(out, line("Y", SubY));
        if (!txtZ->isHidden())
            printCalcLine(out, line("Z", SubZ));
        printCalcLine(out);
        printCalcLine(out);
        for (const QString& l : txtResult->toPlainText().split(u'\n'))
            printCalcLine(out, l);
        printCalcLine(out);
        printCalcLine(out);
        // Like the result, the explanation is looked up by StageKey.
        for (const QString& l : printedExplanation(StageKey))
            printCalcLine(out, l);
        for (int i = 0; i < 5; ++i)
            printCalcLine(out);
        printCalcFoot(out);
    });
}

void ShiftCalcWindow::cmdShiftOk_Click() { forms::unload(this); }

} // namespace orv
