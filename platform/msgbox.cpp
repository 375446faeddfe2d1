/*
 * Sends every message box through one replaceable presenter. MsgBox and MsgBoxChoice build a
 * record, and show cleans its prompt and title. Show then writes the record to the error output
 * while windows are withheld, or passes it to the installed presenter, or answers with the default
 * button when no presenter is installed. The presenter lives in one heap object that
 * setMsgPresenter and msgPresenter share. fittedForScreen and asSentence shape text before it is
 * shown.
 */
#include "platform/msgbox.h"

#include "platform/runtime.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>

namespace orv {

namespace {
MsgPresenter& presenter()
{
    // Never destroyed: the system's end road tells what it could not do
    // from an exit handler, after the statics made since it was registered.
    static auto* p = new MsgPresenter;
    return *p;
}

MsgResult defaultResult(MsgButtons b, int defaultButton)
{
    // A defaultButton of 2 picks each set's second button: YesNoCancel gives No, AbortRetryIgnore
    // gives Retry. OkOnly has no second button, so it falls through to Ok.
    if (defaultButton == 2) {
        switch (b) {
        case MsgButtons::OkCancel:
        case MsgButtons::RetryCancel: return MsgResult::Cancel;
        case MsgButtons::AbortRetryIgnore: return MsgResult::Retry;
        case MsgButtons::YesNoCancel:
        case MsgButtons::YesNo: return MsgResult::No;
        case MsgButtons::OkOnly: break;
        }
    }
    switch (b) {
    case MsgButtons::OkOnly:
    case MsgButtons::OkCancel: return MsgResult::Ok;
    case MsgButtons::AbortRetryIgnore: return MsgResult::Abort;
    case MsgButtons::YesNoCancel:
    case MsgButtons::YesNo: return MsgResult::Yes;
    case MsgButtons::RetryCancel: return MsgResult::Retry;
    }
    // Reached only by a value outside the enumeration.
    return MsgResult::Ok;
}

bool unshowable(QChar c)
{
    switch (c.category()) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph: return true;
    default: return false;
    }
}

// The message's own line breaks (CR LF, LF) and tabs stay; anything else
// that is no visible character goes.
QString shownMessage(QString text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A lone CR is not a line break, so "a\rb" becomes "a?b", while both characters of
        // "a\r\nb" stay.
        const bool lineBreak = c == u'\n' || (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n');
        if (!lineBreak && c != u'\t' && unshowable(c))
            text[i] = u'?';
    }
    return text;
}

MsgResult show(MsgRecord r)
{
    r.prompt = shownMessage(r.prompt);
    r.title = plainName(r.title);
    const QString& prompt = r.prompt;
    const MsgButtons buttons = r.buttons;
    if (windowsWithheld()) {
        // Nobody is there to read it: the text is kept in the error output
        // (a session's log), and the box counts as closed without a choice.
        std::fprintf(stderr, "%s: %s\n", qPrintable(r.title),
                     qPrintable(QString(prompt).replace(vbCrLf, QStringLiteral(" "))));
        std::fflush(stderr);
        // Every set but OkOnly answers Cancel, YesNo too, so no choice is taken as made.
        return buttons == MsgButtons::OkOnly ? MsgResult::Ok : MsgResult::Cancel;
    }
    if (presenter())
        return presenter()(r);
    return defaultResult(buttons, r.defaultButton);
}

} // namespace

MsgResult MsgBox(const QString& prompt, MsgButtons buttons, MsgIcon icon, const QString& title, int defaultButton)
{
    return show(
        {prompt, buttons, icon, title.isEmpty() ? QCoreApplication::applicationName() : title, defaultButton, {}, {}});
}

MsgResult MsgBoxChoice(const QString& prompt, MsgIcon icon, const QString& yesText, const QString& noText)
{
    // The default button is 2, so without a presenter the answer is No.
    return show({prompt, MsgButtons::YesNo, icon, QCoreApplication::applicationName(), 2, yesText, noText});
}

QString plainName(QString name)
{
    for (QChar& c : name)
        if (unshowable(c))
            c = u'?';
    return name;
}

QString fittedForScreen(const QString& text, qsizetype mostChars, int mostLines)
{
    // The floors keep both the head and the tail non-empty: with 4 lines, tail is 1 and head is 2.
    mostLines = std::max(mostLines, 4);
    mostChars = std::max<qsizetype>(mostChars, 200);
    const QString cut = QStringLiteral("[... a part of this message is not shown ...]");
    QString shown = QString(text).replace(vbCrLf, QStringLiteral("\n"));
    const QStringList lines = shown.split(u'\n');
    if (lines.size() > mostLines) {
        // With 40 lines, tail is 13 and head is 26; with the cut line that makes exactly 40.
        const int tail = mostLines / 3, head = mostLines - tail - 1;
        shown = QStringList(lines.mid(0, head)).join(u'\n') + u'\n' + cut + u'\n'
              + QStringList(lines.mid(lines.size() - tail)).join(u'\n');
    }
    if (shown.size() > mostChars) {
        // Head and tail leave room for the cut text, so the result is mostChars plus the two line
        // breaks around the cut.
        const qsizetype tail = mostChars / 3, head = mostChars - tail - cut.size();
        shown = shown.left(head) + u'\n' + cut + u'\n' + shown.right(tail);
    }
    return shown;
}

QString asSentence(QString reason)
{
    reason = reason.trimmed();
    if (reason.isEmpty())
        return reason;
    // Only the first character is raised; the rest keep their case.
    reason[0] = reason[0].toUpper();
    if (!reason.endsWith(u'.'))
        reason += u'.';
    return reason;
}

// Each later show, from any caller, uses the new presenter.
void setMsgPresenter(MsgPresenter p) { presenter() = std::move(p); }
MsgPresenter msgPresenter() { return presenter(); }

} // namespace orv
