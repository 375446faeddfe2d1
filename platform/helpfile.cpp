/*
 * Reads the help file into numbered topics by first sorting every line as text, header or bad
 * header, then taking each header's title and text up to the next line that is not text. readHelp
 * fills HelpFile's private number index, which find and indexOf then read. Other functions serve
 * showing a topic: its text is split into prose and aligned table blocks, its size and damage are
 * turned into messages that can follow the file's name, its title is cut for headings, and quoted
 * "see" references are found in a line.
 */
#include "platform/helpfile.h"

#include "platform/programfolder.h"
#include "platform/textfile.h"

#include <QRegularExpression>

#include <algorithm>

namespace orv {

namespace {

// Built once and shared: two or more blanks part columns, while a single blank stays inside a
// cell.
const QRegularExpression& columnGap()
{
    static const QRegularExpression gap(QStringLiteral(" {2,}"));
    return gap;
}

// Trimmed first, so blanks that indent or trail a line never make it a row, and a blank line is
// never a row and so ends a table.
bool isTableRow(const QString& line) { return !line.trimmed().isEmpty() && line.trimmed().contains(columnGap()); }

// Two passes: the first finds each column's widest cell over all rows (rows may differ in cell
// count, so the widths grow as longer rows come), the second pads every cell but a row's last to
// that width plus 2. Example: "a  bb" and "ccc  d" give widths 3 and 2, then "a    bb" and "ccc
// d".
QStringList alignedColumns(const QStringList& rows)
{
    QList<QStringList> cells;
    QList<int> widths;
    for (const QString& row : rows) {
        const QStringList c = row.trimmed().split(columnGap());
        for (qsizetype i = 0; i < c.size(); ++i) {
            if (i == widths.size())
                widths.append(0);
            widths[i] = std::max(widths[i], int(c[i].size()));
        }
        cells.append(c);
    }
    QStringList out;
    for (const QStringList& c : cells) {
        QString line;
        for (qsizetype i = 0; i < c.size(); ++i)
            line += i + 1 < c.size() ? c[i].leftJustified(widths[i] + 2) : c[i];
        out.append(line);
    }
    return out;
}

} // namespace

QList<HelpBlock> helpTextBlocks(const QString& text)
{
    QStringList lines = text.split(u'\n');
    for (QString& l : lines)
        if (l.endsWith(u'\r'))
            l.chop(1);
    QList<HelpBlock> blocks;
    // Empty parts add nothing. A prose part that follows a prose block joins it; a table part
    // always starts a block of its own, already aligned.
    auto add = [&blocks](bool table, const QStringList& part) {
        if (part.isEmpty())
            return;
        if (!blocks.isEmpty() && blocks.last().table == table && !table)
            blocks.last().lines += part;
        else
            blocks.append(HelpBlock{table, table ? alignedColumns(part) : part});
    };
    QStringList prose;
    for (qsizetype i = 0; i < lines.size();) {
        qsizetype j = i;
        while (j < lines.size() && isTableRow(lines[j]))
            ++j;
        // Only a run of two or more rows is a table: a lone line with a wide gap stays in the
        // prose, in place.
        if (j - i >= 2) {
            add(false, prose);
            prose.clear();
            add(true, lines.mid(i, j - i));
            i = j;
        } else {
            prose.append(lines[i]);
            ++i;
        }
    }
    add(false, prose);
    return blocks;
}

QString helpFilePath() { return shippedFile(QStringLiteral("orvantor.hlp")); }

namespace {

// What a line of the help file is to the reader. Every line that begins as a
// header does, whatever its case and the blanks around it, is a header or
// is reported as none: a mistyped header must never pass as running text,
// hiding the topic it meant to start.
struct HelpLine {
    enum class Kind { Text, Header, BadHeader };
    Kind kind = Kind::Text;
    int number = 0; // of a header
};

// Example traces: "  #topic   7" gives Header 7; "#TOPIC4" has no blank, so BadHeader; "#TOPIC
// 12a" fails the digit test, so BadHeader. isSpace also takes tabs between word and number. Nine
// digits top out at 999999999, below the largest int.
HelpLine sortHelpLine(QStringView line)
{
    static constexpr QLatin1StringView word("#topic");
    const QStringView t = line.trimmed();
    if (!t.startsWith(word, Qt::CaseInsensitive))
        return {};
    const QStringView rest = t.sliced(word.size());
    qsizetype blanks = 0;
    while (blanks < rest.size() && rest[blanks].isSpace())
        ++blanks;
    const QStringView digits = rest.sliced(blanks);
    // ASCII digits only: a digit of another script is no number here. Nine
    // of them at most, so that every number fits an int.
    const bool number = !digits.isEmpty() && digits.size() <= 9
                     && std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (blanks == 0 || !number)
        return {HelpLine::Kind::BadHeader};
    return {HelpLine::Kind::Header, digits.toInt()};
}

} // namespace

std::optional<HelpFile> readHelp(const QString& path, QString* error)
{
    const auto read = readFileLines(path);
    if (!read) {
        if (error)
            *error = read.reason;
        return std::nullopt;
    }
    QStringList lines;
    QList<HelpLine> sorts;
    lines.reserve(read->size());
    sorts.reserve(read->size());
    // Every line is sorted once here, so the topic scan below only looks up kinds.
    for (const QByteArray& l : *read) {
        lines << QString::fromUtf8(l);
        sorts << sortHelpLine(lines.last());
    }
    // What ends a topic's text: a header, or a line begun as one.
    const auto endsText = [&sorts](qsizetype i) { return sorts[i].kind != HelpLine::Kind::Text; };
    HelpFile file;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (sorts[i].kind != HelpLine::Kind::Header) {
            if (sorts[i].kind == HelpLine::Kind::BadHeader)
                file.badHeaders.append(HelpBadHeader{i + 1, lines[i]});
            continue;
        }
        HelpTopic t;
        t.number = sorts[i].number;
        qsizetype j = i + 1;
        // The title is the line right after the header unless that line ends the text, so a header
        // directly followed by another header gets an empty title.
        if (j < lines.size() && !endsText(j))
            t.title = lines[j++].trimmed();
        QStringList body;
        for (; j < lines.size() && !endsText(j); ++j)
            body << lines[j];
        // Blank lines are dropped at both ends of the body only; blank lines inside it stay.
        while (!body.isEmpty() && body.last().trimmed().isEmpty())
            body.removeLast();
        while (!body.isEmpty() && body.first().trimmed().isEmpty())
            body.removeFirst();
        t.text = body.join(u'\n');
        // Only a bad header that directly ended this topic is kept on it; every bad header also
        // reaches badHeaders when the scan comes to it.
        if (j < lines.size() && sorts[j].kind == HelpLine::Kind::BadHeader)
            t.cutBy = HelpBadHeader{j + 1, lines[j]};
        // A repeated number drops the later topic whole, though its lines are still skipped; a
        // title keeps the number of its first topic.
        if (!file.indexByNumber_.contains(t.number)) {
            file.indexByNumber_.insert(t.number, file.topics.size());
            if (!file.numbersByTitle.contains(t.title))
                file.numbersByTitle.insert(t.title, t.number);
            file.topics.append(std::move(t));
        }
        // Back one, so that the loop's step lands on the line that ended the text, which is then
        // sorted like any other.
        i = j - 1;
    }
    // A file whose only headers are bad ones ends here too.
    if (file.topics.isEmpty()) {
        if (error)
            *error = QStringLiteral("it holds no help topics");
        return std::nullopt;
    }
    return file;
}

const HelpTopic* HelpFile::find(int number) const
{
    const qsizetype at = indexOf(number);
    return at < 0 ? nullptr : &topics[at];
}

qsizetype HelpFile::indexOf(int number) const { return indexByNumber_.value(number, -1); }

QString helpTopicTooLarge(const HelpTopic& topic)
{
    if (topic.text.size() > kMaxHelpText)
        return QStringLiteral("topic %1 holds %2 characters; at most %3 can be shown")
            .arg(topic.number)
            .arg(topic.text.size())
            .arg(kMaxHelpText);
    qsizetype longest = 0;
    // Running to size inclusive measures the last line even when no newline ends it. Example:
    // "ab\ncde" measures 2, then 3, so longest is 3.
    for (qsizetype at = 0; at <= topic.text.size();) {
        qsizetype end = topic.text.indexOf(u'\n', at);
        if (end < 0)
            end = topic.text.size();
        longest = std::max(longest, end - at);
        at = end + 1;
    }
    if (longest > kMaxHelpLine)
        return QStringLiteral("topic %1 holds a line of %2 characters; at most %3 can be shown")
            .arg(topic.number)
            .arg(longest)
            .arg(kMaxHelpLine);
    return {};
}

namespace {

// The text cut to `most` code units with an ellipsis when it is longer,
// never half a character made of two code units.
QString cutText(const QString& text, qsizetype most)
{
    if (text.size() <= most)
        return text;
    // Cutting one unit early keeps a surrogate pair whole: with most 40 and a high surrogate at
    // index 39, 39 units are kept, then the ellipsis.
    const qsizetype cut = text[most - 1].isHighSurrogate() ? most - 1 : most;
    return text.left(cut) + QChar(0x2026);
}

// As much of a bad header as a message quotes: enough to find the line by.
constexpr qsizetype kMaxQuotedHeader = 40;

QString notAHeader(const HelpBadHeader& bad)
{
    return QStringLiteral("\"%1\", which is no topic header: a header is #TOPIC, a blank and a number of up to 9 "
                          "digits")
        .arg(cutText(bad.text, kMaxQuotedHeader));
}

} // namespace

QString helpTopicDamage(const HelpTopic& topic)
{
    // Size comes first, so a topic both too large and cut short reports its size.
    if (QString tooLarge = helpTopicTooLarge(topic); !tooLarge.isEmpty())
        return tooLarge;
    if (topic.cutBy)
        return QStringLiteral("topic %1 ends at line %2, %3")
            .arg(topic.number)
            .arg(topic.cutBy->line)
            .arg(notAHeader(*topic.cutBy));
    return {};
}

QString helpMissingTopicDamage(const HelpFile& file)
{
    // Only the first bad header is quoted, as the likeliest start of the missing topic.
    if (file.badHeaders.isEmpty())
        return {};
    return QStringLiteral("line %1 reads %2")
        .arg(file.badHeaders.first().line)
        .arg(notAHeader(file.badHeaders.first()));
}

QString helpTopicHeading(const HelpTopic& topic)
{
    if (topic.title.isEmpty())
        return QStringLiteral("Help topic %1").arg(topic.number);
    return cutText(topic.title, kMaxHelpTitle);
}

QList<HelpReference> helpReferences(const QString& line)
{
    // Static so that both expressions are built once; the word boundaries keep "seen" or "oversee"
    // from counting.
    static const QRegularExpression see(QStringLiteral("\\bsee\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression end(QStringLiteral("[.;!?)]"));
    QList<HelpReference> refs;
    bool referring = false;
    qsizetype p = 0;
    // The scan alternates between runs outside quotes and quoted texts, and `referring` carries
    // across them. Example: in `See "A", "B" and "C".` the first run sets it, ", " and " and "
    // hold it, so A, B and C are all taken, and "." clears it.
    while (p < line.size()) {
        if (line[p] == u'"') {
            const qsizetype close = line.indexOf(u'"', p + 1);
            if (close < 0)
                break; // an unclosed quote names nothing
            // The span starts after the opening quote; an empty pair of quotes names nothing.
            if (referring && close > p + 1)
                refs.append(HelpReference{p + 1, close - p - 1});
            p = close + 1;
            continue;
        }
        // Text outside quotes: the last "see" in it starts a reference, an end
        // of sentence or bracket after it stops one.
        qsizetype next = line.indexOf(u'"', p);
        if (next < 0)
            next = line.size();
        const QString run = line.mid(p, next - p);
        qsizetype lastSee = -1;
        for (auto it = see.globalMatch(run); it.hasNext();)
            lastSee = it.next().capturedStart();
        const qsizetype lastEnd = run.lastIndexOf(end);
        // When a run holds both a "see" and an end, whichever comes last decides; a run with
        // neither leaves the state as it was.
        if (lastSee >= 0 || lastEnd >= 0)
            referring = lastSee > lastEnd;
        p = next;
    }
    return refs;
}

} // namespace orv
