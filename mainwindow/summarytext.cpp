/*
 * Builds the summary of completed unknowns from ModOrvan in two forms: one CR LF text for the
 * screen, and a header plus one block of PrintLines per unknown for the printout. It then splits
 * the printout's lines into pages. Both builders walk the same unknowns. CompletedUnknowns holds
 * two characters per unknown that give its number, and UnkResults[k] (1-based) holds the stored
 * result line and session time that resultFields reads back. The same ModOrvan feature flags
 * decide which lines each unknown gets, so the screen text and the printout match line for line
 * and differ only in indents and full stops.
 */
#include "mainwindow/summarytext.h"

#include "core/modorvan.h"
#include "platform/basic.h"

#include <algorithm>

namespace orv {

namespace {
const QString crlf = QStringLiteral("\r\n");
// Plural suffix: empty only for exactly 1, so 0 gives "s", as in "0 chemical tests".
QString s(long n) { return n == 1 ? QString() : QStringLiteral("s"); }
QString n(long v) { return QString::number(v); }
// Two characters per unknown, and integer division drops an odd trailing character; for example, a
// size of 7 gives 3.
int completedCount(const ModOrvan& m) { return static_cast<int>(m.CompletedUnknowns.size() / 2); }

struct MethodText {
    QChar digit;
    const char* text;
};
// Maps a stored method digit to its sentence; a digit missing from this table gets no method line.
const MethodText kMethods[] = {
    {u'0', "No identification was made."},
    {u'1', "Identification was by typing name."},
    {u'2', "Identification was by choosing structure."},
    {u'3', "Identification was by giving structure."},
};

// The unsuccessful attempts of each method: its counter less the successful
// attempt when the unknown was identified that way.
struct Attempts {
    int count;
    const char* what;
};
// Keeps only counts above zero, in the order typing, choosing, giving. Example: method '2' with
// choosingTries 3 and typingTries 0 gives one entry, 2 at structure choosing.
QList<Attempts> unsuccessful(const ResultFields& f)
{
    const Attempts all[] = {
        {f.typingTries - (f.method == u'1' ? 1 : 0), " at supplying name by typing."},
        {f.choosingTries - (f.method == u'2' ? 1 : 0), " at structure choosing."},
        {f.givingTries - (f.method == u'3' ? 1 : 0), " at structure giving."},
    };
    QList<Attempts> out;
    for (const Attempts& a : all)
        if (a.count > 0)
            out.append(a);
    return out;
}

// Searches the four entries in turn; the empty result for an unlisted digit tells both callers to
// leave the line out.
QString methodLine(QChar m)
{
    for (const MethodText& t : kMethods)
        if (t.digit == m)
            return QString::fromLatin1(t.text);
    return {};
}

// k is 1-based, so the k-th pair starts at index 2(k-1); for "0712", k = 2 reads "12" and gives
// 12. Characters that are not digits make toInt give 0.
int unknownNumber(const ModOrvan& m, int k) { return m.CompletedUnknowns.mid(2 * (k - 1), 2).toInt(); }
}

QString summaryText(const ModOrvan& m)
{
    // Only an empty string takes this path. A one-character string goes on with a count of 0 and
    // prints just "0 unknown attempted.".
    if (m.CompletedUnknowns.isEmpty())
        return QStringLiteral("No unknowns have yet been completed.");
    const int count = completedCount(m);
    // The plural comes from the string's length: more than two characters means more than one
    // unknown.
    QString t = n(count) + QStringLiteral(" unknown")
              + (m.CompletedUnknowns.size() > 2 ? QStringLiteral("s") : QString()) + QStringLiteral(" attempted.")
              + crlf + crlf;
    const QString i3(3, u' '), i7(7, u' ');
    // Stops after 99 unknowns whatever the count.
    for (int k = 1; k <= count && k <= 99; ++k) {
        const ResultFields f = resultFields(m.UnkResults[k].resultLine, m.UnkResults[k].sessionTime);
        t += QStringLiteral("Unknown no. ") + n(unknownNumber(m, k)) + QStringLiteral("    ") + f.name;
        if (f.method == u'0')
            t += QStringLiteral("     NOT IDENTIFIED");
        // Only suitable derivatives count as revealed. For example, 2 properties, 3 spectra, 1
        // test and 4 derivatives with 1 unsuitable give 9.
        const int items = f.physProps + f.spectra + f.tests + (f.derivatives - f.unsuitable);
        t += crlf + i3 + n(items)
           + (items == 1 ? QStringLiteral(" item of information was revealed.")
                         : QStringLiteral(" items of information were revealed."));
        // The spectrum and physical property lines always appear; the lines for tests and
        // derivatives depend on the flags below.
        t += crlf + i7 + n(f.spectra) + (f.spectra == 1 ? QStringLiteral(" spectrum") : QStringLiteral(" spectra"));
        t += crlf + i7 + n(f.physProps)
           + (f.physProps == 1 ? QStringLiteral(" other physical property")
                               : QStringLiteral(" other physical properties"));
        if (isTrue(m.TestsAllowed))
            t += crlf + i7 + n(f.tests) + QStringLiteral(" chemical test") + s(f.tests);
        if (isTrue(m.DerivsAllowed))
            t += crlf + i7 + n(f.derivatives - f.unsuitable) + QStringLiteral(" derivative")
               + s(f.derivatives - f.unsuitable);
        if (isTrue(m.ItemHelpAllowed))
            t += crlf + i3 + n(f.helpItems) + QStringLiteral(" item") + s(f.helpItems)
               + QStringLiteral(" had help revealed.");
        // The precluded-item line follows TestsAllowed, not a flag of its own.
        if (isTrue(m.TestsAllowed))
            t += crlf + i3 + n(f.precluded) + QStringLiteral(" precluded item") + s(f.precluded)
               + QStringLiteral(" requested.");
        if (isTrue(m.DerivsAllowed))
            t += crlf + i3 + n(f.unsuitable) + QStringLiteral(" unsuitable derivative") + s(f.unsuitable)
               + QStringLiteral(" requested.");
        if (const QString ml = methodLine(f.method); !ml.isEmpty())
            t += crlf + i3 + ml;
        // Each count here is above zero; "s" is added only above 1.
        for (const Attempts& a : unsuccessful(f))
            t += crlf + i3 + n(a.count) + QStringLiteral(" unsuccessful attempt")
               + (a.count > 1 ? QStringLiteral("s") : QString()) + QString::fromLatin1(a.what);
        if (isTrue(m.UnknownHelpAllowed))
            t += crlf + i3 + QStringLiteral("Help with identification was ")
               + (f.unknownHelp ? QString() : QStringLiteral("not ")) + QStringLiteral("given.");
        // Each session after the first counts as one file save, so a single session gives "0 file
        // saves".
        const int saves = f.sessions - 1;
        // An indented empty line comes before the time line. Method '2' reads "Time taken" and all
        // others read "Completed in"; "minute" takes an "s" only above 1.
        t += crlf + i3 + crlf + (f.method == u'2' ? QStringLiteral("Time taken ") : QStringLiteral("Completed in "))
           + n(f.minutes) + QStringLiteral(" minute") + (f.minutes > 1 ? QStringLiteral("s") : QString())
           + QStringLiteral(" with ") + n(saves) + QStringLiteral(" file save") + s(saves) + QStringLiteral(".") + crlf
           + crlf;
    }
    return t;
}

// Mirrors summaryText line for line. Headings sit at column 1, detail lines at column 8 and the
// counts under the items line at column 12, and the text has no trailing full stops except on the
// help line.
SummaryPrintout summaryPrintout(const ModOrvan& m)
{
    SummaryPrintout p;
    const int count = completedCount(m);
    // A bold title, then an empty line, then the count line.
    p.header.append({QStringLiteral("Orvanto unknowns completed"), 1, true});
    p.header.append({QString(), 1, false});
    p.header.append({n(count) + QStringLiteral(" unknown")
                         + (m.CompletedUnknowns.size() > 2 ? QStringLiteral("s") : QString())
                         + QStringLiteral(" attempted"),
                     1, false});
    // Both flags are read once and reused for the header and for every block.
    const bool tests = isTrue(m.TestsAllowed), derivs = isTrue(m.DerivsAllowed);
    // One line names whichever of the two is off; with both off it reads "chemical tests and
    // derivatives all hidden".
    if (!tests || !derivs) {
        QStringList hidden;
        if (!tests)
            hidden << QStringLiteral("chemical tests");
        if (!derivs)
            hidden << QStringLiteral("derivatives");
        p.header.append({hidden.join(QStringLiteral(" and ")) + QStringLiteral(" all hidden"), 8, false});
    }
    // Built the same way: both off gives "suggested names and suggested structures not allowed".
    const bool names = isTrue(m.OfferNameList), structs = isTrue(m.ChooseStructureAllowed);
    if (!names || !structs) {
        QStringList off;
        if (!names)
            off << QStringLiteral("suggested names");
        if (!structs)
            off << QStringLiteral("suggested structures");
        p.header.append({off.join(QStringLiteral(" and ")) + QStringLiteral(" not allowed"), 8, false});
    }
    if (!isTrue(m.ItemHelpAllowed))
        p.header.append({QStringLiteral("help about items not allowed"), 8, false});
    if (!isTrue(m.UnknownHelpAllowed))
        p.header.append({QStringLiteral("help about unknown type not allowed"), 8, false});
    p.header.append({QString(), 1, false});

    // The same 99-unknown cap as the screen text, so both give the same set of blocks.
    for (int k = 1; k <= count && k <= 99; ++k) {
        const ResultFields f = resultFields(m.UnkResults[k].resultLine, m.UnkResults[k].sessionTime);
        SummaryBlock b;
        QString first = QStringLiteral("Unknown no. ") + n(unknownNumber(m, k)) + QStringLiteral("   ") + f.name;
        if (f.method == u'0')
            first += QStringLiteral("     NOT IDENTIFIED");
        b.lines.append({first, 1, true});
        const int items = f.physProps + f.spectra + f.tests + (f.derivatives - f.unsuitable);
        b.lines.append({n(items)
                            + (items == 1 ? QStringLiteral(" item of information was revealed")
                                          : QStringLiteral(" items of information were revealed")),
                        8, false});
        b.lines.append(
            {n(f.spectra) + (f.spectra == 1 ? QStringLiteral(" spectrum") : QStringLiteral(" spectra")), 12, false});
        b.lines.append({n(f.physProps)
                            + (f.physProps == 1 ? QStringLiteral(" other physical property")
                                                : QStringLiteral(" other physical properties")),
                        12, false});
        if (tests)
            b.lines.append(
                {n(f.tests) + (f.tests == 1 ? QStringLiteral(" chemical test") : QStringLiteral(" chemical tests")), 12,
                 false});
        // Suitable derivatives only, as in the items total above.
        const int d = f.derivatives - f.unsuitable;
        if (derivs)
            b.lines.append(
                {n(d) + (d == 1 ? QStringLiteral(" derivative") : QStringLiteral(" derivatives")), 12, false});
        if (isTrue(m.ItemHelpAllowed))
            b.lines.append({n(f.helpItems)
                                + (f.helpItems == 1 ? QStringLiteral(" item had help revealed")
                                                    : QStringLiteral(" items had help revealed")),
                            8, false});
        if (tests)
            b.lines.append({n(f.precluded)
                                + (f.precluded == 1 ? QStringLiteral(" precluded item requested")
                                                    : QStringLiteral(" precluded items requested")),
                            8, false});
        if (derivs)
            b.lines.append({n(f.unsuitable)
                                + (f.unsuitable == 1 ? QStringLiteral(" unsuitable derivative requested")
                                                     : QStringLiteral(" unsuitable derivatives requested")),
                            8, false});
        if (const QString ml = methodLine(f.method); !ml.isEmpty())
            b.lines.append({ml, 8, false});
        for (const Attempts& a : unsuccessful(f))
            b.lines.append({n(a.count)
                                + (a.count == 1 ? QStringLiteral(" unsuccessful attempt")
                                                : QStringLiteral(" unsuccessful attempts"))
                                + QString::fromLatin1(a.what),
                            8, false});
        if (isTrue(m.UnknownHelpAllowed))
            b.lines.append({QStringLiteral("Help with identification was ")
                                + (f.unknownHelp ? QString() : QStringLiteral("not ")) + QStringLiteral("given."),
                            8, false});
        const int saves = f.sessions - 1;
        b.lines.append({(f.method == u'2' ? QStringLiteral("Time taken ") : QStringLiteral("Completed in "))
                            + n(f.minutes) + QStringLiteral(" minute") + s(f.minutes) + QStringLiteral(" with ")
                            + n(saves) + QStringLiteral(" file save") + s(saves),
                        8, false});
        // The empty line that closes each block, which summaryPages counts as part of the block.
        b.lines.append({QString(), 1, false});
        p.blocks.append(b);
    }
    return p;
}

// Keeps 400 twips of the page free and takes the floor of the rest over the line height, with at
// least 10. For example, 16000 and 240 give 15600 / 240 = 65.
int summaryLinesPerPage(double pageHeightTwips, double lineTwips)
{
    return std::max(10, static_cast<int>((pageHeightTwips - 400) / lineTwips));
}

// Pages take whole blocks where they fit. Each block's last line carries the progress value the
// bar reaches once that block is out.
QList<QList<PagedLine>> summaryPages(const SummaryPrintout& out, const PrintLine& printed, int linesPerPage)
{
    // The minimum of 10 holds whatever the caller passes.
    linesPerPage = std::max(10, linesPerPage);
    // Starts with one empty page, and the whole header goes onto it with no break.
    QList<QList<PagedLine>> pages(1);
    // An empty page accepts any block, so a block longer than a page goes whole onto a fresh page
    // and runs past its length rather than being split.
    const auto fits = [&](qsizetype need) {
        return pages.back().isEmpty() || pages.back().size() + need <= linesPerPage;
    };
    for (const PrintLine& l : out.header)
        pages.back().append({l});
    const qsizetype n = out.blocks.size();
    for (qsizetype k = 0; k < n; ++k) {
        const QList<PrintLine>& lines = out.blocks[k].lines;
        if (!fits(lines.size()))
            pages.append(QList<PagedLine>());
        for (const PrintLine& l : lines)
            pages.back().append({l});
        // The value is (k + 1) * 100 / n; with 4 blocks it gives 25, 50, 75 and 100.
        if (!pages.back().isEmpty())
            pages.back().back().progress = int((k + 1) * 100 / std::max<qsizetype>(1, n));
    }
    // The printed line starts a new page only when the current page is full.
    if (!fits(1))
        pages.append(QList<PagedLine>());
    pages.back().append({printed});
    return pages;
}

} // namespace orv
