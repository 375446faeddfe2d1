/*
 * Shows the assignments picture of the last unknown finished, or a message when the picture cannot
 * be loaded, with Print, Copy and Continue buttons. The constructor loads the picture once into
 * picture_ and keeps its HIMETRIC size in himetric_; the copy and print handlers then both work
 * from those two members. Printing goes through a TextPrintout whose progress notice uses the
 * hidden txtAssignments box and a notice timer.
 */
#include "mainwindow/forms/frmAssignments.h"

#include "core/coreservices.h"
#include "core/forms/formlook.h"
#include "core/modorvan.h"
#include "mainwindow/assignments.h"
#include "platform/forms/dialogkeys.h"
#include "platform/forms/formregistry.h"
#include "platform/forms/geometry.h"
#include "platform/forms/pictures.h"
#include "platform/forms/printnotice.h"
#include "platform/msgbox.h"
#include "platform/twips.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orv {

namespace {
constexpr int kWidth = 8500;
constexpr int kHeight = 6000;

void placeRect(QWidget* w, const TwipsRect& r) { placeControl(w, r.left, r.top, r.width, r.height); }
}

frmAssignments::frmAssignments()
{
    auto& m = modOrvan;
    applyFormLook(this);
    int left = 0, top = 0, width = 0;
    // When the main window's rectangle is known, the form is centred across it and set 400 twips
    // plus the caption allowance below its top; otherwise placeOnMainWindow positions it.
    if (mainWindowRectTwips(left, top, width))
        setFormGeometry(this, left + 3 + (width - kWidth) / 2, top + 400 + CaptionExtraTwips(), kWidth,
                        kHeight + CaptionExtraTwips());
    else
        placeOnMainWindow(this, 400 + CaptionExtraTwips(), kWidth, kHeight);
    setWindowTitle(assignmentsCaption(m.LastUnknownDone, isTrue(m.ShowUnknownNumber)));

    cmdAssignmentsOk = new QPushButton(this);
    makeContinueButton(cmdAssignmentsOk);
    picAssignments = new QLabel(this);
    picAssignments->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picAssignments->setFrameShape(QFrame::Panel);
    picAssignments->setFrameShadow(QFrame::Sunken);
    setBackColour(picAssignments, 0xFFFFFF);
    lblAssignments = new QLabel(this);
    setBackColour(lblAssignments, 0xFFFFFF);
    lblAssignments->setWordWrap(true);
    lblAssignments->setContentsMargins(px(60), 0, px(60), 0);
    lblAssignments->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblAssignments->hide();
    cmdAssignmentsPrint = new QPushButton(QStringLiteral("&Print"), this);
    applyButtonLook(cmdAssignmentsPrint);
    txtAssignments = new QLineEdit(this);
    txtAssignments->hide();
    cmdAssignmentsCopy = new QPushButton(QStringLiteral("C&opy"), this);
    applyButtonLook(cmdAssignmentsCopy);
    setTabOrder(cmdAssignmentsOk, cmdAssignmentsPrint);
    setTabOrder(cmdAssignmentsPrint, cmdAssignmentsCopy);

    // The path is kept in the shared FilePathBuffer so the missing-picture message below can name
    // the file that failed.
    m.FilePathBuffer = assignmentsPicturePath(m.LastUnknownDone);
    picture_ = LoadPicture(m.FilePathBuffer);

    cmdAssignmentsPrint->setToolTip(QStringLiteral("Click here to get a copy on paper"));
    placeControl(cmdAssignmentsPrint, 2250, 5050, 1000, 490);
    cmdAssignmentsCopy->setToolTip(QStringLiteral("Click here to copy to clipboard"));
    placeControl(cmdAssignmentsCopy, 3750, 5050, 1000, 490);
    placeControl(cmdAssignmentsOk, 5250, 5050, 1000, 490);

    // With no picture, Print and Copy are disabled and the picture box gives way to the wrapped
    // error label.
    if (picture_.isNull()) {
        cmdAssignmentsPrint->setEnabled(false);
        cmdAssignmentsCopy->setEnabled(false);
        picAssignments->hide();
        lblAssignments->setText(assignmentsMissingMessage(m.FilePathBuffer).replace(vbCrLf, QStringLiteral("\n")));
        // A long folder path wraps: the label grows to show the whole message.
        const int needed = static_cast<int>(twips(lblAssignments->heightForWidth(px(4450))));
        // The label is never shorter than 600 twips and gets 60 twips beyond the height its text
        // needs at 4450 twips wide.
        placeControl(lblAssignments, 1500, 2000, 4450, std::max(600, needed + 60));
        lblAssignments->show();
    } else {
        // The HIMETRIC size is kept because the print rectangle is derived from it later.
        himetric_ = himetricOfPixels(picture_.size());
        picAssignments->setPixmap(atScreenDpi(picture_));
        placeRect(picAssignments, assignmentsPictureBox(himetric_, kWidth));
    }
    cmdAssignmentsOk->setFocus();

    noticeTimer_ = newPrintNoticeTimer(this, txtAssignments);
    // The print notice is centred across the form width, 2200 twips down.
    print_ = std::make_unique<TextPrintout>(TextPrintout::Feedback{
        txtAssignments, {(kWidth - kPrintNoticeWidth) / 2, 2200}, noticeTimer_, nullptr, {}, true});
    connect(cmdAssignmentsOk, &QPushButton::clicked, this, &frmAssignments::cmdAssignmentsOk_Click);
    setContinueButton(this, cmdAssignmentsOk);
    connect(cmdAssignmentsPrint, &QPushButton::clicked, this, &frmAssignments::cmdAssignmentsPrint_Click);
    connect(cmdAssignmentsCopy, &QPushButton::clicked, this, &frmAssignments::cmdAssignmentsCopy_Click);
}

void frmAssignments::cmdAssignmentsCopy_Click()
{
    // Returns when no picture was loaded, even though the button is then disabled.
    if (picture_.isNull())
        return;
    // A clipboard that cannot be filled is not reported.
    if (QClipboard* c = QApplication::clipboard()) {
        // Clears the clipboard before placing the picture on it.
        c->clear();
        c->setPixmap(picture_);
    }
}

void frmAssignments::cmdAssignmentsPrint_Click()
{
    // Returns while a print is already running, so a second click cannot start another.
    if (picture_.isNull() || print_->busy())
        return;
    const bool ok = print_->print(windowTitle(), [this](PrintLines& out) {
        // An empty line, then the title on the second line.
        out.setBold(true);
        out.printLine(QString());
        out.printLine(assignmentsPrintTitle(modOrvan.LastUnknownDone));
        const TwipsRect r = assignmentsPrintRect(himetric_);
        // The whole pixmap is scaled into the print rectangle, with its HIMETRIC figures used as
        // twips.
        out.painter()->drawPixmap(QRectF(r.left, r.top, r.width, r.height), picture_, QRectF(picture_.rect()));
    });
    if (!ok) {
        modOrvan.TextBuffer = QStringLiteral("1"); // the message box's answer: OK
        return;
    }
    // Focus returns to Continue only when printing succeeded.
    cmdAssignmentsOk->setFocus();
}

// Continue only unloads the form; no state is changed here.
void frmAssignments::cmdAssignmentsOk_Click() { forms::unload(this); }

} // namespace orv
