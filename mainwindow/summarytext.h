#pragma once
// The summary of completed unknowns, read back from the stored result lines:
// the text shown on screen and the lines of the printout.
#include "core/resultline.h" // ResultFields, read back by the summary

#include <QList>
#include <QString>

namespace orv {

struct ModOrvan;

// The on-screen summary text (CR LF line breaks).
QString summaryText(const ModOrvan& m);

// One line of the printout: text at a print column (1-based), bold or not.
struct PrintLine {
    QString text;
    int column = 1;
    bool bold = false;
};
struct SummaryBlock {
    QList<PrintLine> lines; // the block of one unknown, ending with an empty line
};
struct SummaryPrintout {
    QList<PrintLine> header; // title, count, hidden-feature lines, empty line
    QList<SummaryBlock> blocks;
};
SummaryPrintout summaryPrintout(const ModOrvan& m);

// The printout's lines in pages of `linesPerPage` (at least 10): the header,
// then each unknown's block, kept on one page where it fits, and the
// "printed" line last. `progress` is the bar's value once a line is out (0 for
// lines that do not move it).
struct PagedLine {
    PrintLine line;
    int progress = 0;
};
QList<QList<PagedLine>> summaryPages(const SummaryPrintout& out, const PrintLine& printed, int linesPerPage);
// Lines that fit on a page of this height, lines of this height (twips).
int summaryLinesPerPage(double pageHeightTwips, double lineTwips);

} // namespace orv
