/*
 * Wraps the poppler command-line tools for tests that check printed PDFs. PdfOutput points
 * ORVANTO_PRINT_PDF at a file for as long as it lives, by default out.pdf in its own folder dir_,
 * and clears the variable when destroyed. The readers run pdftotext, pdfinfo or pdftoppm through
 * one helper that records a test failure and returns nothing when the tool is missing, runs past
 * 30 s or does not exit normally.
 */
#include "tests/common/pdftools.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace orvtest {

// An empty `path` selects out.pdf inside dir_.
PdfOutput::PdfOutput(const QString& path) : path_(path.isEmpty() ? dir_.filePath(QStringLiteral("out.pdf")) : path)
{
    qputenv("ORVANTO_PRINT_PDF", path_.toLocal8Bit());
}

PdfOutput::~PdfOutput() { qputenv("ORVANTO_PRINT_PDF", QByteArray()); }

namespace {

// Runs a poppler tool and returns its standard output.
std::optional<QString> runPoppler(const QString& name, const QStringList& args)
{
    const QString tool = QStandardPaths::findExecutable(name);
    if (tool.isEmpty()) {
        ADD_FAILURE() << name.toStdString() << " not found: install poppler-utils";
        return std::nullopt;
    }
    QProcess p;
    p.start(tool, args);
    // Only a crash or a timeout counts as failure here; a tool that exits with a non-zero code
    // still has its output returned.
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << name.toStdString() << " did not finish on " << args.join(u' ').toStdString();
        return std::nullopt;
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

std::optional<QString> pdfText(const QString& pdfPath, bool layout)
{
    QStringList args;
    if (layout)
        args << QStringLiteral("-layout");
    // The "-" output argument sends the text to standard output, where runPoppler reads it.
    args << pdfPath << QStringLiteral("-");
    return runPoppler(QStringLiteral("pdftotext"), args);
}

std::optional<std::vector<PdfWord>> pdfWords(const QString& pdfPath)
{
    const auto html = runPoppler(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdfPath, QStringLiteral("-")});
    if (!html)
        return std::nullopt;
    // The first alternative matches "<page " with no captures and is used only to count pages; the
    // second captures a word's four coordinates and its text.
    static const QRegularExpression tag(QStringLiteral(
        R"re(<page |<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)</word>)re"));
    std::vector<PdfWord> words;
    int page = 0;
    for (auto it = tag.globalMatch(*html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Pages are numbered from 1; page 0 could appear only for words found before any page tag.
        if (!m.hasCaptured(1)) { // a page begins
            ++page;
            continue;
        }
        QString text = m.captured(5);
        // &amp; is replaced last, so "&amp;lt;" becomes "&lt;" and not "<".
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        const QPointF topLeft(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF bottomRight(m.captured(3).toDouble(), m.captured(4).toDouble());
        words.push_back({page, text, QRectF(topLeft, bottomRight)});
    }
    return words;
}

std::optional<QString> pdfInfo(const QString& pdfPath) { return runPoppler(QStringLiteral("pdfinfo"), {pdfPath}); }

int pdfPages(const QString& pdfPath)
{
    const auto info = pdfInfo(pdfPath);
    if (!info)
        return 0;
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(*info);
    // The result is 0 both when pdfinfo fails and when its output has no Pages line.
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QImage pdfFirstPage(const QString& pdfPath, int dpi)
{
    // With -singlefile, pdftoppm renders only the first page, to `base` plus ".png"; a null QImage
    // is returned when the tool fails.
    const QString base = pdfPath + QStringLiteral("-page");
    if (!runPoppler(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                                                 QStringLiteral("-singlefile"), pdfPath, base}))
        return {};
    return QImage(base + QStringLiteral(".png"));
}

} // namespace orvtest
