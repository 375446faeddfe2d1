// The text printouts' shared flow and line engine: breaking lines at blanks,
// running on to a new page, tab stops in twips, the progress bar and the
// notice, a second printout while the notice shows, and a printer that
// fails, even with the window closed while its message waits.
#include "platform/forms/printnotice.h"
#include "platform/forms/textprint.h"
#include "platform/printwrap.h"
#include "tests/common/pdftools.h"
#include "tests/common/testsupport.h"

#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

using namespace orv;

using orvtest::PdfOutput;

namespace {

// Gives every character 100 twips, so the cases below have exact widths: "abc def" measures 700
// and fits a room of 700 to the twip.
double charWidth(const QString& s) { return 100.0 * double(s.size()); }

// A window with a bar, a notice and its timer, as the printing windows have.
struct PrintingWindow : QWidget {
    // The notice and the bar start hidden, so the tests can see whether the printout itself shows
    // or hides them.
    explicit PrintingWindow(bool oneAtATime)
        : notice(new QLineEdit(this)), bar(new QProgressBar(this)), timer(newPrintNoticeTimer(this, notice))
    {
        notice->hide();
        bar->hide();
        // The printout is tied to this window's notice, timer and bar, and oneAtATime goes in the
        // last field; the tests below show that it decides whether a second print is refused while
        // the notice still shows.
        print = std::make_unique<TextPrintout>(
            TextPrintout::Feedback{notice, {500, 300}, timer, bar, QRect(100, 300, 5000, 330), oneAtATime});
    }
    QLineEdit* notice;
    QProgressBar* bar;
    QTimer* timer;
    std::unique_ptr<TextPrintout> print;
};

} // namespace

TEST(PrintWrap, FitAtBlanksCutsAtTheLastBlankThatFits)
{
    struct Case {
        const char* name;
        QString text;
        double room;
        QStringList want;
    };
    // In "aaa bbb ccc" with room 700, "aaa bbb" is 700 and fits, but adding " ccc" would not, so
    // the cut falls at the last blank that fits. In "aa   bb" with room 300, the first line keeps
    // one blank ("aa ", 300) and the rest are dropped. A word wider than the room still goes out
    // whole on its own line.
    const Case cases[]{
        {"empty", "", 500, {""}},
        {"fits to the twip", "abc def", 700, {"abc def"}},
        {"the rest goes on", "aaa bbb ccc", 700, {"aaa bbb", "ccc"}},
        {"a word wider than the room", "aaaaaaaaaa bb", 500, {"aaaaaaaaaa", "bb"}},
        {"blanks at a break", "aa   bb", 300, {"aa ", "bb"}},
        {"no room at all", "a b", 0, {"a", "b"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fitAtBlanks(c.text, c.room, charWidth), c.want) << c.name;
}

TEST(PrintLines, ALineThatWouldPassThePagesFootStartsTheNextPage)
{
    PdfOutput pdf;
    int fitting = 0;
    {
        TwipsPrinter printer;
        ASSERT_TRUE(printer.begin(QStringLiteral("lines")));
        PrintLines out(printer);
        const double h = out.lineHeight();
        // The number of whole lines of height h that fit on a page; the loop prints one more than
        // that, so exactly the last line has to move.
        fitting = int(out.pageSize().height() / h);
        ASSERT_GT(fitting, 10);
        for (int i = 0; i <= fitting; ++i) {
            out.printLine(QStringLiteral("line %1").arg(i));
            // y is the foot of the last printed line: after line i it is (i+1)*h, until the line
            // that would pass the foot starts page two and y restarts at h.
            EXPECT_DOUBLE_EQ(out.y, i < fitting ? (i + 1) * h : h) << i;
        }
        EXPECT_TRUE(out.ok);
        // The printer is ended and destroyed inside the block, so the PDF is complete before
        // pdfPages reads it.
        ASSERT_TRUE(printer.end());
    }
    EXPECT_EQ(orvtest::pdfPages(pdf.path()), 2);
    // When pdfText returns nothing, the text checks are skipped and only the page count is tested.
    if (const auto text = orvtest::pdfText(pdf.path())) {
        // Pages in the extracted text are separated by form feeds.
        const QStringList pages = text->split(u'\f');
        ASSERT_GE(pages.size(), 2);
        EXPECT_TRUE(pages[0].contains(QStringLiteral("line %1\n").arg(fitting - 1)));
        EXPECT_TRUE(pages[1].trimmed().startsWith(QStringLiteral("line %1").arg(fitting)));
    }
}

TEST(PrintLines, TabsStandEveryThousandTwipsFromWhereTheLineStarts)
{
    struct Case {
        const char* name;
        const char* family;
        double left; // where the line starts, twips
        QString line;
        QString word; // the word after the tabs
        double stop;  // where it stands from the line's start, twips
    };
    const Case cases[]{
        {"one tab", "Times New Roman", 0, "a\tb", "b", 1000},
        {"a line beginning with a tab", "Times New Roman", 0, "\tc", "c", 1000},
        {"two tabs", "Times New Roman", 0, "a\t\td", "d", 2000},
        {"text past the first stop", "Times New Roman", 0, "abcdefghijklm\te", "e", 2000},
        {"a fixed-pitch font", "Courier New", 0, "  78\t\t100.0", "100.0", 2000},
        {"a line printed further in", "Times New Roman", 700, "a\tf", "f", 1000},
    };
    PdfOutput pdf;
    // Each case prints its line twice, once through printLine and once through printFitted, so
    // each expected position is stored twice.
    std::vector<std::pair<const Case*, double>> wanted; // twips from the printable area's left
    {
        TwipsPrinter printer;
        ASSERT_TRUE(printer.begin(QStringLiteral("tabs")));
        PrintLines out(printer);
        // "origin" is printed at x 0 in the default font and serves as the reference left edge for
        // every measured word.
        out.printLine(QStringLiteral("origin"));
        // A tab advances to the next 1000-twip stop, so "a" plus a tab measures exactly 1000.
        EXPECT_DOUBLE_EQ(out.textWidth(QStringLiteral("a\t")), 1000) << "a tab ends at its stop";
        EXPECT_DOUBLE_EQ(out.textWidth(QStringLiteral("\t\t")), 2000);
        for (const Case& c : cases) {
            out.setFont(QString::fromLatin1(c.family), 12);
            // Stops are counted from where the line starts, so "a\tf" printed at 700 puts "f" at
            // 1700 from the printable area's left.
            out.x = c.left;
            out.printLine(c.line);
            out.printFitted(c.line, c.left);
            wanted.insert(wanted.end(), 2, {&c, c.left + c.stop});
        }
        ASSERT_TRUE(printer.end());
    }
    const auto words = orvtest::pdfWords(pdf.path());
    ASSERT_TRUE(words && !words->empty());
    ASSERT_EQ(words->front().text, "origin");
    const double origin = words->front().box.left();
    auto w = words->begin();
    for (const auto& [c, twips] : wanted) {
        const QString word = c->word; // a copy: clang 14 lets no lambda capture a structured binding
        // The search resumes after the previous match, so repeated words such as "b" and "c" are
        // matched in printing order.
        w = std::find_if(w, words->end(), [word](const orvtest::PdfWord& pw) { return pw.text == word; });
        ASSERT_NE(w, words->end()) << c->name;
        // PDF positions are in points and one point is 20 twips, so twips/20 converts; the 0.05
        // tolerance is one twip.
        EXPECT_NEAR(w->box.left() - origin, twips / 20, 0.05) << c->name;
        ++w;
    }
}

TEST(TextPrintout, RunsTheLayoutWithTheBarAndEndsWithTheNotice)
{
    PdfOutput pdf;
    PrintingWindow w(false);
    QList<std::pair<bool, int>> bar;
    // The layout runs between the printout's start and end; after it begins, the bar is shown at
    // 0, and setProgress(60) moves it to 60.
    EXPECT_TRUE(w.print->print(QStringLiteral("doc"), [&](PrintLines& out) {
        // The "\r\n" breaks the text into two printed lines, which the PDF text shows as
        // "first\nsecond".
        out.print(QStringLiteral("first\r\nsecond"));
        bar.append({!w.bar->isHidden(), w.bar->value()});
        out.setProgress(60);
        bar.append({!w.bar->isHidden(), w.bar->value()});
    }));
    EXPECT_EQ(bar, (QList<std::pair<bool, int>>{{true, 0}, {true, 60}}));
    EXPECT_TRUE(w.bar->isHidden()) << "the bar goes when the printout is done";
    EXPECT_FALSE(w.notice->isHidden());
    EXPECT_EQ(w.notice->text(), "Printing completed.");
    EXPECT_TRUE(w.timer->isActive());
    if (const auto text = orvtest::pdfText(pdf.path())) {
        EXPECT_TRUE(text->contains("first\nsecond")) << text->toStdString();
    }
}

TEST(TextPrintout, ASecondPrintoutWaitsForTheNoticeOnlyWhereAsked)
{
    PdfOutput pdf;
    // Each pass builds a new window. A second print while the notice shows returns false and never
    // runs the layout only when oneAtATime is set.
    for (bool oneAtATime : {true, false}) {
        PrintingWindow w(oneAtATime);
        int runs = 0;
        const auto layout = [&runs](PrintLines& out) {
            ++runs;
            out.print(QStringLiteral("x"));
        };
        EXPECT_TRUE(w.print->print(QStringLiteral("doc"), layout));
        EXPECT_EQ(w.print->print(QStringLiteral("doc"), layout), !oneAtATime) << oneAtATime;
        EXPECT_EQ(runs, oneAtATime ? 1 : 2) << oneAtATime;
        // Stopping the timer and hiding the notice is done by hand here, and after it a print is
        // accepted again in both modes.
        w.timer->stop();
        w.notice->hide();
        EXPECT_TRUE(w.print->print(QStringLiteral("doc"), layout)) << "once the notice has gone";
    }
}

TEST(TextPrintout, AFailingPrinterIsToldOnceAndShowsNoNotice)
{
    // The output path points into a folder that does not exist, so beginning the printer fails.
    PdfOutput pdf(QStringLiteral("/nonexistent-folder/out.pdf"));
    // The log is cleared so that the size check counts only this printout's messages.
    orvtest::msgLog().shown.clear();
    PrintingWindow w(true);
    bool laidOut = false;
    // The failure comes before the layout, so the lambda never runs.
    EXPECT_FALSE(w.print->print(QStringLiteral("doc"), [&](PrintLines&) { laidOut = true; }));
    EXPECT_FALSE(laidOut);
    ASSERT_EQ(orvtest::msgLog().shown.size(), 1u);
    EXPECT_EQ(orvtest::msgLog().shown[0].prompt, "Error with printer.");
    EXPECT_EQ(orvtest::msgLog().shown[0].icon, MsgIcon::Exclamation);
    EXPECT_TRUE(w.bar->isHidden());
    EXPECT_TRUE(w.notice->isHidden());
    EXPECT_FALSE(w.timer->isActive());
    EXPECT_FALSE(w.print->busy()) << "the next try is not refused";
}

TEST(TextPrintout, AWindowClosedWhileThePrintersMessageWaitsIsLeftAlone)
{
    PdfOutput pdf(QStringLiteral("/nonexistent-folder/out.pdf"));
    // The window is made with new because the presenter below deletes it; the QPointer becomes
    // null once that happens.
    auto* w = new PrintingWindow(true);
    QPointer<QWidget> alive(w);
    // The presenter deletes the window while the printer's error message is being shown, and print
    // must return without touching the window afterwards.
    setMsgPresenter([w](const MsgRecord&) {
        delete w; // the student closed the window meanwhile
        return MsgResult::Ok;
    });
    EXPECT_FALSE(w->print->print(QStringLiteral("doc"), [](PrintLines&) {}));
    // The test message log is installed again in place of the deleting presenter.
    orvtest::msgLog().install();
    // A null pointer confirms that the window really was deleted during the message, so the print
    // call above did run through that case.
    EXPECT_FALSE(alive);
}
