// The help file read as topics: numbered topics in the file's order, "see"
// references, what cannot be shown, and headers that are none.
#include "platform/helpfile.h"
#include "platform/textfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <optional>
#include <string>

#include <gtest/gtest.h>

using namespace orv;

TEST(HelpFile, FindsNumberedTopics)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("help.hlp");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Topic numbers 7 and 70 share a first digit, so a lookup that matched on a prefix of the
    // header would confuse them. Each topic is a header, a title line and then a body, and the
    // blank line after seven's body is expected to be dropped from its text.
    f.write("#TOPIC 7\nSeven\nBody of seven.\n\n#TOPIC 70\nSeventy\nLine one\nLine two\n");
    f.close();
    const auto help = readHelp(path);
    ASSERT_TRUE(help);
    const HelpTopic* t = help->find(70);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->title, "Seventy");
    EXPECT_EQ(t->text, "Line one\nLine two");
    ASSERT_TRUE(help->find(7));
    EXPECT_EQ(help->find(7)->text, "Body of seven.");
    // No topic 8 exists, and find returns null rather than a nearby number.
    EXPECT_FALSE(help->find(8));
    // A path with no file behind it gives an empty result, not an empty help file.
    EXPECT_FALSE(readHelp(dir.filePath("none.hlp")));
}

TEST(HelpFile, ContentsAreTheTopicsInTheFilesOrder)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("help.hlp");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // CR LF line ends, a topic without a title, a number given twice, a line
    // that only looks like a topic's start and lines begun as headers that
    // are none.
    f.write("#TOPIC 9\r\nNine\r\nText of nine.\r\n#TOPIC 2\r\n#TOPIC 300\r\nThree hundred\r\n# TOPIC 5\r\n"
            "#TOPICS 4\r\n#TOPIC 9\r\nNine again\r\n #TOPIC x\r\n");
    f.close();
    const auto help = readHelp(path);
    ASSERT_TRUE(help);
    const QList<HelpTopic>& topics = help->topics;
    // The file yields three entries. The second "#TOPIC 9" adds none, and the lines that begin as
    // headers but are not valid ones add none either.
    ASSERT_EQ(topics.size(), 3);
    EXPECT_EQ(topics.at(0).number, 9);
    EXPECT_EQ(topics.at(0).title, "Nine");
    EXPECT_EQ(topics.at(0).text, "Text of nine.");
    EXPECT_EQ(topics.at(1).number, 2);
    // Topic 2's header is followed at once by the next header, so that header is not taken as
    // topic 2's title, and both its title and its text stay empty.
    EXPECT_EQ(topics.at(1).title, "") << "the next topic's start is no title";
    EXPECT_EQ(topics.at(2).number, 300);
    // "# TOPIC 5" has a blank inside the mark, so it is not a header of any kind and stays as
    // topic 300's text.
    EXPECT_EQ(topics.at(2).text, "# TOPIC 5");
    ASSERT_TRUE(topics.at(2).cutBy);
    EXPECT_EQ(topics.at(2).cutBy->line, 8);
    EXPECT_EQ(topics.at(2).cutBy->text, "#TOPICS 4");
    ASSERT_TRUE(help->find(9));
    // Lookup by a number that appears twice returns the topic that came first in the file.
    EXPECT_EQ(help->find(9)->title, "Nine") << "a number given twice is its first topic";
}

TEST(HelpFile, AnUnreadableFileSaysWhy)
{
    QTemporaryDir dir;
    struct Case {
        const char* name;
        std::optional<QByteArray> bytes; // nothing: no file by that name
        const char* why;
    };
    // A null bytes value means the file is never created. The empty, plain-text and binary files
    // all expect the same reason, so that reason does not tell them apart.
    const Case cases[]{
        {"missing.hlp", std::nullopt, "it does not exist"},
        {"empty.hlp", QByteArray(), "it holds no help topics"},
        {"text.hlp", QByteArray("How to use Orvanto\nNo topic lines at all.\n"), "it holds no help topics"},
        {"binary.hlp", QByteArray("?_\x03\0\xff\xfe#TOPIC\0\x01\n#TOPIC \xff\n", 24), "it holds no help topics"},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(c.name);
        if (c.bytes) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(*c.bytes);
        }
        QString why;
        // The reason is written through the optional out-pointer, while the returned value stays
        // empty.
        EXPECT_FALSE(readHelp(path, &why)) << c.name;
        EXPECT_EQ(why, c.why) << c.name;
    }
    QString why;
    // The temporary directory itself exists but is a folder, and it gets a reason different from a
    // missing file.
    EXPECT_FALSE(readHelp(dir.path(), &why)) << "a folder in the file's place";
    EXPECT_EQ(why, "it is not a regular file");
}

TEST(HelpFile, ReferencesAreTheQuotedTitlesAfterSee)
{
    struct Case {
        const char* line;
        QStringList titles;
    };
    // clang-format off
    const Case cases[]{
        {R"(See also "Why use Orvanto", "Strategy background" and "Strategy summary", and the solved example.)",
         {"Why use Orvanto", "Strategy background", "Strategy summary"}},
        {R"(The solid sulfonamides are useful (see "Benzenesulfonamide"). Tell "Alcohols" apart.)",
         {"Benzenesulfonamide"}},
        {R"x(tools for measuring (see "Tools (spectroscopy toolbars)"). The "Calculators" menu.)x",
         {"Tools (spectroscopy toolbars)"}},
        {R"(SEE "Oxime"; then "Picrate" is no reference.)", {"Oxime"}},
        {R"(The menus "Physical properties" and "Derivatives" reveal items.)", {}},
        {R"(Choose "See results" and "Oxime". Foresee "Picrate", seen "Amide".)", {}},
        {R"(see "" and "Unclosed)", {}},
        {R"(Line one says see, and then "Amide" follows)", {"Amide"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        // helpReferences returns offsets into this string, so the titles are cut from the same
        // UTF-16 text that was searched.
        const QString line = QString::fromUtf8(c.line);
        QStringList found;
        // The cases show the rules. "see" matches in any case but only as a whole word, so
        // "Foresee" and "seen" do not count. A run of quoted titles after it counts, while a quote
        // after a closing bracket or a full stop does not. Brackets inside the quotes are kept,
        // and empty or unclosed quotes give no reference.
        for (const HelpReference& r : helpReferences(line))
            found << line.mid(r.start, r.length);
        EXPECT_EQ(found, c.titles) << c.line;
    }
}

TEST(HelpFile, ATopicIsRefusedOnlyBeyondWhatCanBeShown)
{
    struct Case {
        const char* name;
        QString text;
        const char* why; // empty: shown
    };
    // kMaxHelpLine code units: the longest line the limit still lets through.
    const QString line = QString(kMaxHelpLine, u'x');
    // Each short line is 99 characters plus its newline, making 100. Repeating it kMaxHelpText /
    // 100 times gives exactly kMaxHelpText characters, and the expected reason below shows this as
    // 200000, with the trailing newlines counted.
    const QString shortLines = (QString(99, u'y') + u'\n').repeated(kMaxHelpText / 100);
    const Case cases[]{
        {"a line as long as can be", line, ""},
        {"that line among others", QStringLiteral("a\n") + line + QStringLiteral("\nb"), ""},
        {"a line one longer, last", QStringLiteral("a\n") + line + u'x',
         "topic 7 holds a line of 10001 characters; at most 10000 can be shown"},
        {"a line one longer, first", line + QStringLiteral("x\nb"),
         "topic 7 holds a line of 10001 characters; at most 10000 can be shown"},
        {"as much text as can be", shortLines, ""},
        {"one more character", shortLines + u'z', "topic 7 holds 200001 characters; at most 200000 can be shown"},
    };
    // An empty reason means the topic can be shown. Otherwise the reason names the topic's number,
    // here 7, and the size that broke the limit. The line limit is checked whether the long line
    // comes first or last.
    for (const Case& c : cases)
        EXPECT_EQ(helpTopicTooLarge(HelpTopic{7, QStringLiteral("T"), c.text}), QString::fromUtf8(c.why)) << c.name;
}

TEST(HelpFile, AHeadingIsTheTitleCutToWhatAWindowShows)
{
    // A title of exactly kMaxHelpTitle code units is shown whole, with no ellipsis.
    const QString longest(kMaxHelpTitle, u'a');
    // U+2026, the single-character ellipsis that marks a cut title.
    const QString ellipsis(QChar(0x2026));
    // A character of two code units (U+1D11E) where the cut falls.
    const QString clef = QString(kMaxHelpTitle - 1, u'b') + QString::fromUtf8("\xF0\x9D\x84\x9E") + u'c';
    struct Case {
        const char* name;
        HelpTopic topic;
        QString heading;
    };
    // A missing title falls back to "Help topic" and the number. A title holding markup is
    // returned unchanged. The clef title is kMaxHelpTitle - 1 "b"s, then a surrogate pair, then
    // "c", so a cut at kMaxHelpTitle units would split the pair; the heading therefore keeps
    // kMaxHelpTitle - 1 units and adds the ellipsis.
    const Case cases[]{
        {"no title", {12, QString(), QString()}, QStringLiteral("Help topic 12")},
        {"a title", {12, QStringLiteral("<b>Esters</b>"), QString()}, QStringLiteral("<b>Esters</b>")},
        {"as long as can be", {12, longest, QString()}, longest},
        {"one longer", {12, longest + u'z', QString()}, longest + ellipsis},
        {"a pair on the cut", {12, clef, QString()}, clef.left(kMaxHelpTitle - 1) + ellipsis},
    };
    for (const Case& c : cases)
        EXPECT_EQ(helpTopicHeading(c.topic), c.heading) << c.name;
}

namespace {

// The help file `bytes` as read back, failing the test when it cannot be.
HelpFile readHelpBytes(const QByteArray& bytes)
{
    // The temporary directory and its file are removed when this function returns, so the help
    // file is read and copied out first.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("help.hlp"));
    QFile f(path);
    // The check covers both opening the file and writing every byte, so a short write fails the
    // test rather than parsing partial data.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
    f.close();
    QString why;
    auto help = readHelp(path, &why);
    EXPECT_TRUE(help) << why.toStdString();
    // A failed read fails the test but still returns an empty HelpFile, so the calling loop can go
    // on to its other cases.
    return help ? *help : HelpFile{};
}

QString notAHeader(const QString& quoted)
{
    // This is the part of a damage reason shared by every bad header, with the offending line
    // quoted in it.
    return QStringLiteral(
               "\"%1\", which is no topic header: a header is #TOPIC, a blank and a number of up to 9 digits")
        .arg(quoted);
}

} // namespace

// A line begun as a header ("#TOPIC") that is none ends the topic before it,
// as it always did; now that topic says so, naming the line.
TEST(HelpFile, ABadHeaderCutsTheTopicBeforeItShortAndSaysWhere)
{
    struct Case {
        const char* name;
        QByteArray file;
        QList<int> numbers;
        QString text7;  // what topic 7 keeps
        QString damage; // why topic 7 is not shown; empty: it is
    };
    // At 1007 characters this header is too long to quote whole; the expected reason quotes its
    // first 40 characters and then an ellipsis.
    const QString longHeader = QStringLiteral("#TOPIC ") + QString(1000, u'y');
    // clang-format off
    const Case cases[]{
        {"a word for the number", "#TOPIC 7\nSeven\nText.\n#TOPIC x\nLost title\nLost text.\n#TOPIC 8\nEight\n", {7, 8},
         "Text.", QStringLiteral("topic 7 ends at line 4, ") + notAHeader("#TOPIC x")},
        {"ten digits", "#TOPIC 7\nSeven\nText.\n\n#TOPIC 1234567890\nLost\n", {7},
         "Text.", QStringLiteral("topic 7 ends at line 5, ") + notAHeader("#TOPIC 1234567890")},
        {"a letter after the number", "#TOPIC 7\r\nSeven\r\nText.\r\n#TOPIC 8a\r\n#TOPIC 9\r\nNine\r\n", {7, 9},
         "Text.", QStringLiteral("topic 7 ends at line 4, ") + notAHeader("#TOPIC 8a")},
        {"in the title's place", "#TOPIC 7\n#TOPIC -1\nLost\n", {7},
         "", QStringLiteral("topic 7 ends at line 2, ") + notAHeader("#TOPIC -1")},
        {"a long one, quoted in part", "#TOPIC 7\nSeven\nText.\n" + longHeader.toUtf8() + "\n", {7},
         "Text.", QStringLiteral("topic 7 ends at line 4, ") + notAHeader(longHeader.left(40) + QChar(0x2026))},
        {"a blank after the number: a header", "#TOPIC 7\nSeven\nText.\n#TOPIC 8 \nEight\n", {7, 8}, "Text.", ""},
        {"indented, quoted as written", "#TOPIC 7\nSeven\nText.\n #TOPIC x\n", {7},
         "Text.", QStringLiteral("topic 7 ends at line 4, ") + notAHeader(" #TOPIC x")},
        {"no blank", "#TOPIC 7\nSeven\nText.\n#TOPICS 8\n", {7},
         "Text.", QStringLiteral("topic 7 ends at line 4, ") + notAHeader("#TOPICS 8")},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The lines between a bad header and the next valid one are not kept anywhere. In the "ten
        // digits" case, "Lost" vanishes and only topic 7 remains.
        const HelpFile help = readHelpBytes(c.file);
        QList<int> numbers;
        for (const HelpTopic& t : help.topics) {
            numbers << t.number;
            // Only topic 7 stands before the bad header in each case, so every other topic must
            // carry no damage.
            if (t.number != 7) {
                EXPECT_EQ(helpTopicDamage(t), QString()) << c.name << ": topic " << t.number;
            }
        }
        EXPECT_EQ(numbers, c.numbers) << c.name;
        const HelpTopic* seven = help.find(7);
        ASSERT_TRUE(seven) << c.name;
        EXPECT_EQ(seven->text, c.text7) << c.name;
        EXPECT_EQ(helpTopicDamage(*seven), c.damage) << c.name;
        // Each damaged case holds exactly one bad header, and the undamaged case, with a blank
        // after the number, holds none.
        EXPECT_EQ(help.badHeaders.size(), c.damage.isEmpty() ? 0 : 1) << c.name;
    }
    // A topic too large says that first: it would not be shown whole anyway.
    const HelpFile large = readHelpBytes("#TOPIC 7\nSeven\n" + QByteArray(kMaxHelpLine + 1, 'x') + "\n#TOPIC x\n");
    // The bad header adds no topic, so topic 7 is the only one.
    ASSERT_EQ(large.topics.size(), 1);
    // When a topic is both too large and cut short, its damage reports the size first.
    EXPECT_TRUE(helpTopicDamage(large.topics[0]).contains(QStringLiteral("holds a line of")));
}

// Every line whose start, blanks aside and in any case, is "#topic" is a
// header or is reported as a bad one; none becomes the text of the topic
// before it, where the mistake would go unseen and the topic it meant would
// just have no text. A header is taken in any case and with any blanks and
// tabs around its number; the rest is reported.
TEST(HelpFile, EveryLineBegunAsAHeaderIsAHeaderOrIsReported)
{
    // The three outcomes for a candidate line: a valid header, a reported bad header, or plain
    // text of the topic before it.
    enum class Is { Header, BadHeader, Text };
    struct Case {
        const char* name;
        const char* line; // UTF-8
        Is is;
        int number = 0; // of a header
    };
    // clang-format off
    const Case cases[]{
        {"as the build writes it", "#TOPIC 2", Is::Header, 2},
        {"the word in mixed case", "#Topic 2", Is::Header, 2},
        {"the word in small letters", "#topic 6", Is::Header, 6},
        {"a tab for the blank", "#TOPIC\t3", Is::Header, 3},
        {"blanks and tabs for the blank", "#TOPIC \t 3", Is::Header, 3},
        {"a no-break space for the blank", "#TOPIC\u00a03", Is::Header, 3},
        {"a leading blank", " #TOPIC 5", Is::Header, 5},
        {"a leading tab", "\t#TOPIC 5", Is::Header, 5},
        {"blanks after the number", "#TOPIC 8 \t", Is::Header, 8},
        {"leading zeros", "#TOPIC 007", Is::Header, 7},
        {"nine digits", "#TOPIC 123456789", Is::Header, 123456789},
        {"the word alone", "#TOPIC", Is::BadHeader},
        {"the word alone, indented, in small letters", "  #topic  ", Is::BadHeader},
        {"the word and a blank", "#TOPIC ", Is::BadHeader},
        {"no blank before the number", "#TOPIC4", Is::BadHeader},
        {"no blank, in small letters", "#topic4", Is::BadHeader},
        {"a longer word", "#TOPICS 4", Is::BadHeader},
        {"a word for the number, in mixed case", "#Topic x", Is::BadHeader},
        {"ten digits", "#TOPIC 1234567890", Is::BadHeader},
        {"a sign", "#TOPIC +4", Is::BadHeader},
        {"a decimal point", "#TOPIC 4.0", Is::BadHeader},
        {"two numbers", "#TOPIC 4 5", Is::BadHeader},
        {"the title on the header line", "#TOPIC 4 Esters", Is::BadHeader},
        {"an Arabic-Indic digit", "#TOPIC \u0664", Is::BadHeader},
        {"a fullwidth digit", "#TOPIC \uff14", Is::BadHeader},
        {"a blank inside the mark", "# TOPIC 5", Is::Text},
        {"no mark", "TOPIC 5", Is::Text},
        {"the word inside a line", "As in #TOPIC 5 above.", Is::Text},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Every case runs twice, with LF and with CR LF line ends, so a stray CR must not change
        // how a line is judged.
        for (const char* end : {"\n", "\r\n"}) {
            // end[1] is nonzero only for "\r\n".
            const std::string name = std::string(c.name) + (end[1] ? " (CR LF)" : " (LF)");
            const QByteArray line(c.line);
            QByteArray bytes = "#TOPIC 1\nOne\nText of one.\n" + line
                             + "\nMeant\nMeant text.\n#TOPIC 99\nLast\nLast.\n";
            bytes.replace("\n", end);
            const HelpFile help = readHelpBytes(bytes);
            QList<int> numbers;
            for (const HelpTopic& t : help.topics)
                numbers << t.number;
            const HelpTopic* one = help.find(1);
            ASSERT_TRUE(one) << name;
            ASSERT_TRUE(help.find(99)) << name;
            EXPECT_EQ(help.find(99)->text, "Last.") << name;
            switch (c.is) {
            case Is::Header: {
                // The header's number sits between 1 and 99 in file order, and "Meant" becomes its
                // title.
                EXPECT_EQ(numbers, QList<int>({1, c.number, 99})) << name;
                EXPECT_EQ(one->text, "Text of one.") << name;
                EXPECT_EQ(helpTopicDamage(*one), QString()) << name;
                const HelpTopic* meant = help.find(c.number);
                ASSERT_TRUE(meant) << name;
                EXPECT_EQ(meant->title, "Meant") << name;
                EXPECT_EQ(meant->text, "Meant text.") << name;
                EXPECT_TRUE(help.badHeaders.isEmpty()) << name;
                break;
            }
            case Is::BadHeader: {
                EXPECT_EQ(numbers, QList<int>({1, 99})) << name;
                EXPECT_EQ(one->text, "Text of one.") << name << ": the line is no text";
                // The quote uses the line as written, with leading blanks and its original case,
                // so the author can find it in the file.
                const QString quoted = notAHeader(QString::fromUtf8(line));
                EXPECT_EQ(helpTopicDamage(*one), QStringLiteral("topic 1 ends at line 4, ") + quoted) << name;
                ASSERT_EQ(help.badHeaders.size(), 1) << name;
                EXPECT_EQ(help.badHeaders[0].line, 4) << name;
                EXPECT_EQ(help.badHeaders[0].text, QString::fromUtf8(line)) << name << ": as written";
                // The reason for a missing topic names the file line of the bad header instead of
                // a topic.
                EXPECT_EQ(helpMissingTopicDamage(help), QStringLiteral("line 4 reads ") + quoted) << name;
                break;
            }
            case Is::Text:
                EXPECT_EQ(numbers, QList<int>({1, 99})) << name;
                // As plain text, the line and the two after it are appended to topic 1's text,
                // joined by newlines.
                EXPECT_EQ(one->text,
                          QStringLiteral("Text of one.\n%1\nMeant\nMeant text.").arg(QString::fromUtf8(line)))
                    << name;
                EXPECT_EQ(helpTopicDamage(*one), QString()) << name;
                EXPECT_TRUE(help.badHeaders.isEmpty()) << name;
                break;
            }
        }
    }
}

// A topic the file lacks may be the one whose header was mistyped: the first
// bad header is named for it, wherever it stands; without one, nothing is.
TEST(HelpFile, ATopicTheFileLacksNamesTheFirstBadHeader)
{
    const HelpFile first = readHelpBytes("#TOPIC one\nOne\nLost.\n#TOPIC 2\nTwo\n#TOPIC 2x\n");
    ASSERT_EQ(first.topics.size(), 1);
    EXPECT_EQ(first.topics[0].number, 2);
    EXPECT_EQ(first.badHeaders.size(), 2);
    EXPECT_EQ(helpMissingTopicDamage(first), QStringLiteral("line 1 reads ") + notAHeader("#TOPIC one"));
    // A file with no bad headers gives an empty reason for a missing topic.
    EXPECT_EQ(helpMissingTopicDamage(readHelpBytes("#TOPIC 2\nTwo\n")), QString());
}
