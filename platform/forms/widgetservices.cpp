#include "platform/forms/widgetservices.h"

#include "platform/filedialog.h"
#include "platform/forms/dialogkeys.h"
#include "platform/forms/formregistry.h"
#include "platform/msgbox.h"
#include "platform/runtime.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <cmath>
#include <memory>

namespace orv {

namespace {

// The room a message's text has on `screen`: at most half its width, 500
// pixels, as a message box gives it; and its whole available area.
int textRoom(const QScreen* screen) { return std::min(screen->availableGeometry().width() / 2, 500); }

// A message laid out as its box shows it: wrapped at blanks, and a run wider
// than its width (a long path) anywhere, without a character put into the
// text.
std::unique_ptr<QTextDocument> laidOut(const QString& text, const QFont& font, int width = -1)
{
    auto doc = std::make_unique<QTextDocument>();
    doc->setDocumentMargin(0);
    doc->setDefaultFont(font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    doc->setDefaultTextOption(option);
    doc->setPlainText(text);
    doc->setTextWidth(width);
    return doc;
}

// A message box's text, in place of its label: plain text, wrapped as
// laidOut wraps it, and selectable, so that whatever is copied from the box
// (a path) is the message's own text.
class MessageText : public QTextEdit {
public:
    MessageText(const QString& text, QWidget* parent) : QTextEdit(parent)
    {
        setObjectName(QStringLiteral("orv_msgbox_text"));
        setReadOnly(true);
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        setFocusPolicy(Qt::ClickFocus);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        viewport()->setAutoFillBackground(false);
        setLineWrapMode(QTextEdit::WidgetWidth);
        setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        document()->setDocumentMargin(0);
        setPlainText(text);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        return int(std::ceil(laidOut(toPlainText(), font(), width)->size().height()));
    }
    // As wide as its longest line, up to the room a message's text has.
    QSize minimumSizeHint() const override
    {
        const int natural = int(std::ceil(laidOut(toPlainText(), font())->idealWidth())) + 1;
        const QScreen* shownOn = screen() ? screen() : QGuiApplication::primaryScreen();
        return {shownOn ? std::min(natural, textRoom(shownOn)) : natural, fontMetrics().height()};
    }
    QSize sizeHint() const override
    {
        const int width = minimumSizeHint().width();
        return {width, heightForWidth(width)};
    }
};

// Shows `shown` in `box` as MessageText, in its label's place.
void showAsMessageText(QMessageBox& box, const QString& shown)
{
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    const int at = label && grid ? grid->indexOf(label) : -1;
    if (at < 0)
        return; // the label wraps at blanks only, then
    int row = 0, column = 0, rows = 0, columns = 0;
    grid->getItemPosition(at, &row, &column, &rows, &columns);
    label->hide();
    grid->addWidget(new MessageText(shown, &box), row, column, rows, columns);
}

// The message as `box` can show it on its screen: cut further (see
// fittedForScreen) while its lines, wrapped as a message box wraps them (at
// most half the screen's width, 500 pixels), would be taller than most of
// the screen.
QString fittedOnScreen(const QString& prompt, const QMessageBox& box)
{
    const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    const QFontMetrics fm(box.font());
    const int width = screen ? textRoom(screen) : 400;
    const int height = room.height() * 3 / 4 - 6 * fm.height(); // the title, the buttons and the margins
    const auto tall = [&](const QString& text) { return laidOut(text, box.font(), width)->size().height() > height; };
    qsizetype chars = 4000;
    int lines = 40;
    QString shown = fittedForScreen(prompt, chars, lines);
    for (int tries = 0; tries < 8 && tall(shown); ++tries) {
        chars = chars * 2 / 3;
        lines = lines * 2 / 3;
        shown = fittedForScreen(prompt, chars, lines);
    }
    return shown;
}

MsgResult showBox(const MsgRecord& r)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(r.title);
    // Plain text always: a message may name files and accounts that others chose.
    box.setTextFormat(Qt::PlainText);
    const QString shown = fittedOnScreen(r.prompt, box);
    box.setText(shown);
    switch (r.icon) {
    case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::None: break;
    }
    using SB = QMessageBox::StandardButton;
    QMessageBox::StandardButtons b;
    switch (r.buttons) {
    case MsgButtons::OkOnly: b = SB::Ok; break;
    case MsgButtons::OkCancel: b = SB::Ok | SB::Cancel; break;
    case MsgButtons::AbortRetryIgnore: b = SB::Abort | SB::Retry | SB::Ignore; break;
    case MsgButtons::YesNoCancel: b = SB::Yes | SB::No | SB::Cancel; break;
    case MsgButtons::YesNo: b = SB::Yes | SB::No; break;
    case MsgButtons::RetryCancel: b = SB::Retry | SB::Cancel; break;
    }
    box.setStandardButtons(b);
    if (r.buttons == MsgButtons::YesNo && !r.yesText.isEmpty()) {
        // Words of their own, without the style's go and stop icons, which
        // would say yes and no where the words may mean otherwise.
        box.button(SB::Yes)->setText(r.yesText);
        box.button(SB::No)->setText(r.noText);
        box.button(SB::Yes)->setIcon(QIcon());
        box.button(SB::No)->setIcon(QIcon());
    }
    if (r.defaultButton == 2) {
        SB second = SB::NoButton;
        switch (r.buttons) {
        case MsgButtons::OkCancel:
        case MsgButtons::RetryCancel: second = SB::Cancel; break;
        case MsgButtons::AbortRetryIgnore: second = SB::Retry; break;
        case MsgButtons::YesNoCancel:
        case MsgButtons::YesNo: second = SB::No; break;
        case MsgButtons::OkOnly: break;
        }
        if (second != SB::NoButton)
            box.setDefaultButton(second);
    }
    showAsMessageText(box, shown);
    const NestedWait wait;
    switch (box.exec()) {
    case SB::Ok: return MsgResult::Ok;
    case SB::Abort: return MsgResult::Abort;
    case SB::Retry: return MsgResult::Retry;
    case SB::Ignore: return MsgResult::Ignore;
    case SB::Yes: return MsgResult::Yes;
    case SB::No: return MsgResult::No;
    default: return MsgResult::Cancel;
    }
}

// "Text files (*.txt)|*.txt|All files|*.*" -> "Text files (*.txt);;All files (*.*)"
QString qtFilter(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString desc = parts[i], pattern = QString(parts[i + 1]).replace(u';', u' ');
        out << (desc.contains(u'(') ? desc : desc + QStringLiteral(" (") + pattern + u')');
    }
    return out.join(QStringLiteral(";;"));
}

QString showDialog(const FileDialogRequest& r)
{
    QFileDialog d(QApplication::activeWindow(), r.title, r.initialDir, qtFilter(r.filter));
    d.setAcceptMode(r.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    d.setFileMode(r.save ? QFileDialog::AnyFile : (r.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile));
    if (!r.promptOverwrite)
        d.setOption(QFileDialog::DontConfirmOverwrite);
    if (!r.defaultSuffix.isEmpty())
        d.setDefaultSuffix(r.defaultSuffix);
    if (!r.defaultName.isEmpty())
        d.selectFile(r.defaultName);
    const NestedWait wait;
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return {};
    return d.selectedFiles().first();
}

} // namespace

void installWidgetServices()
{
    setMsgPresenter(showBox);
    setFileDialogPresenter(showDialog);
    setUnloadAllWindowsHook([] { forms::unloadAll(); });
    installAccessKeyGuard();
    installFocusedButtonEnter();
}

} // namespace orv
