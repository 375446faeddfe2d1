/*
 * Prints text line by line on a TwipsPrinter in twips, and runs a whole printout with a progress
 * bar and a completion notice. PrintLines keeps the pen position (x, y), the current font and an
 * ok flag. Before each line it makes room, starting a new page when the line would pass the page
 * foot; once a new page fails, further lines are dropped. TextPrintout::print opens the printer,
 * hands a PrintLines to the caller's layout and ends the job, then shows the notice. It refuses to
 * start while a printout runs or, with oneAtATime, while the notice is still up.
 */
#include "platform/forms/textprint.h"

#include "platform/forms/geometry.h"
#include "platform/forms/printnotice.h"
#include "platform/printwrap.h"

#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QTimer>
#include <cmath>

namespace orv {

PrintLines::PrintLines(TwipsPrinter& printer, std::function<void(int)> progress)
    : printer_(printer), progress_(std::move(progress))
{
    setFont(QStringLiteral("Times New Roman"), 12);
}

void PrintLines::setFont(const QString& family, double points, bool bold) { setFont(twipsFont(family, points, bold)); }

void PrintLines::applyFont() const
{
    if (QPainter* p = painter())
        p->setFont(font_);
}

void PrintLines::setFont(const QFont& font)
{
    font_ = font;
    // A point is 20 twips, so on the twips device a 12-point font gets a pixel size of 240.
    if (font_.pixelSize() <= 0) // a point-sized font: make it print true in twips
        font_.setPixelSize(static_cast<int>(std::lround(font.pointSizeF() * 20)));
    // Without a painter (after a failure) the font is only stored.
    applyFont();
}

void PrintLines::setBold(bool bold)
{
    font_.setBold(bold);
    applyFont();
}

// Measured on the printer while it runs; the text's own measure after a
// failure, when nothing is printed any more.
QFontMetricsF PrintLines::metrics() const
{
    QPainter* p = painter();
    return p ? QFontMetricsF(font_, p->device()) : QFontMetricsF(font_);
}

double PrintLines::lineHeight() const
{
    // Spacing comes from the plain face so bold lines sit as far apart as plain ones; 280 twips is
    // used if the measure gives no height.
    QFont plain = font_;
    plain.setBold(false);
    QPainter* p = painter();
    const double h = (p ? QFontMetricsF(plain, p->device()) : QFontMetricsF(plain)).height();
    return h > 0 ? h : 280;
}

QList<std::pair<double, QString>> PrintLines::tabbed(const QString& text) const
{
    QList<std::pair<double, QString>> pieces;
    double at = 0;
    for (const QString& piece : text.split(u'\t')) {
        if (!pieces.isEmpty())
            at = (std::floor(at / kTabTwips + 1e-9) + 1) * kTabTwips;
        pieces.append({at, piece});
        at += metrics().horizontalAdvance(piece);
    }
    return pieces;
}

double PrintLines::textWidth(const QString& s) const
{
    // Splitting yields at least one piece, even for an empty string, so there is always a last
    // piece.
    const auto last = tabbed(s).constLast();
    return last.first + metrics().horizontalAdvance(last.second);
}

bool PrintLines::newPage()
{
    // Once printing has failed it stays failed, and no page is asked for.
    if (!ok)
        return false;
    ok = printer_.newPage();
    y = 0;
    if (ok)
        applyFont();
    return ok;
}

bool PrintLines::ensureRoom(double heightTw)
{
    // A line fits while its foot is at or above the page height; after a failure this returns
    // false without trying a new page.
    if (!ok || y + heightTw <= pageSize().height())
        return ok;
    return newPage();
}

// Qt's own tab stops follow the screen's dpi: the pieces between tabs are
// drawn at the printout's stops instead.
void PrintLines::draw(double left, const QString& text)
{
    // With baselineOnFoot_ the baseline sits at the foot of the line box; otherwise it sits one
    // ascent below the top.
    const double baseline = baselineOnFoot_ ? y + lineHeight() : y + metrics().ascent();
    for (const auto& [at, piece] : tabbed(text))
        painter()->drawText(QPointF(left + at, baseline), piece);
}

void PrintLines::printLine(const QString& line)
{
    // With no room the line is dropped and the pen does not move.
    if (!ensureRoom(lineHeight()))
        return;
    draw(x, line);
    y += lineHeight();
    // The indent in x applies only to the first line after it is set.
    x = 0;
}

void PrintLines::print(const QString& text)
{
    QString t = text;
    // Windows line ends become single breaks so no carriage return is left at the end of a line.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QString& line : t.split(u'\n'))
        printLine(line);
}

void PrintLines::printWrapped(const QString& paragraph)
{
    // Wraps to the page width less 1000 twips.
    for (const QString& line :
         wrapAtBlanks(paragraph, pageSize().width() - 1000, [this](const QString& s) { return textWidth(s); }))
        print(line);
}

void PrintLines::printFitted(const QString& text, double left)
{
    const auto width = [this](const QString& s) { return textWidth(s); };
    // Each part is fitted to the width left from `left` to the page edge, and every part starts at
    // `left`.
    for (const QString& part : fitAtBlanks(text, pageSize().width() - left, width)) {
        if (!ensureRoom(lineHeight()))
            return;
        draw(left, part);
        y += lineHeight();
    }
    x = 0;
}

void PrintLines::setProgress(int percent) const
{
    if (progress_)
        progress_(percent);
}

TextPrintout::TextPrintout(const Feedback& feedback) : feedback_(feedback) {}

// With oneAtATime, a notice still on screen counts as busy, so a new printout waits until it
// hides.
bool TextPrintout::busy() const { return running_ || (feedback_.oneAtATime && feedback_.noticeTimer->isActive()); }

bool TextPrintout::print(const QString& documentName, const Layout& layout)
{
    if (busy())
        return false;
    running_ = true;
    // The window may be closed while the printer's message waits; its
    // controls (and this, a part of it) are then gone.
    const QPointer<QLineEdit> notice = feedback_.notice;
    const QPointer<QProgressBar> bar = feedback_.bar;
    if (bar) {
        placeControl(bar, feedback_.barAt.left(), feedback_.barAt.top(), feedback_.barAt.width(),
                     feedback_.barAt.height());
        bar->setValue(0);
        bar->show();
    }
    bool ok = false;
    {
        TwipsPrinter printer;
        if (printer.begin(documentName)) {
            PrintLines lines(printer, [bar](int v) {
                if (bar)
                    bar->setValue(v);
            });
            layout(lines);
            // Success needs every page to have been started and the print job to have ended
            // properly.
            ok = lines.ok && printer.end();
        }
    }
    // A vanished notice means the window has closed, and this object with it, so nothing here is
    // touched any more.
    if (!notice)
        return false;
    running_ = false;
    if (bar)
        bar->hide();
    if (!ok)
        return false;
    showPrintNotice(notice, feedback_.noticeAt.x(), feedback_.noticeAt.y(), feedback_.noticeTimer);
    return true;
}

} // namespace orv
