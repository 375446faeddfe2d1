// The shift calculators' printouts are the same on every screen: at 120 and
// 144 dpi (the text set larger, Qt's scaling off or on) and scaled by 1.5
// and 2, every word of the page stands where it stands at 96 dpi (the result
// column after its tab too), and the diagram stands where the design puts
// it: at (1000, 1000) twips, 0.8 of its size in 0.01 mm at 96 dpi, the text
// going on below the room made for it. Each screen is a copy of this program
// started offscreen with Qt's settings for that screen (the role below).
#include "core/modorvan.h"
#include "nmrcalc/forms/frmCalcCShift.h"
#include "nmrcalc/forms/frmCalcHShift.h"
#include "platform/forms/formregistry.h"
#include "platform/forms/programlook.h"
#include "tests/common/childcopy.h"
#include "tests/common/pdftools.h"
#include "tests/common/testsupport.h"

#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

using namespace orv;

// This program's copies: the proton (H) or carbon-13 (C) shift calculator
// on the screen the copy was started on, with the shipped diagrams.
// Commands: "screen" (answers the screen's logical dpi and device pixel
// ratio) and "print H|C TYPE SUBTYPE X Y Z PDF" (the options chosen in
// turn, -1 for a step the page does not have; answers "printed", or "not
// printed" and the message shown).
ORV_CHILD_COPY_ROLE()
{
    useProgramLook(); // the forms' twips follow the screen, as in the programs
    orvtest::ProgramFolder folder;
    modOrvan.ProgramPath = folder.path();
    for (const QString& f : QDir(orvtest::sourceFile("data/gifs")).entryList({"ov?c*.gif"}))
        folder.copyFromSource("data/gifs/" + f, "gifs/" + f);
    while (const std::optional<std::string> line = orvtest::nextCommand()) {
        const QStringList words = QString::fromStdString(*line).split(u' ');
        if (words.value(0) == "screen") {
            const QScreen* s = QGuiApplication::primaryScreen();
            orvtest::answerCommand(QStringLiteral("%1 %2").arg(s->logicalDotsPerInchY()).arg(s->devicePixelRatio()));
            continue;
        }
        if (words.size() != 8 || words[0] != "print") {
            orvtest::answerCommand(QStringLiteral("no such command"));
            continue;
        }
        ShiftCalcWindow* w = words[1] == "H" ? static_cast<ShiftCalcWindow*>(forms::instance<frmCalcHShift>())
                                             : forms::instance<frmCalcCShift>();
        w->show();
        w->optType[words[2].toInt()]->click();
        w->cmdShiftType->click();
        if (const int subtype = words[3].toInt(); subtype >= 0) {
            w->optSubType[subtype]->click();
            w->cmdSubType->click();
        }
        QPushButton* selects[] = {w->cmdXSelect, w->cmdYSelect, w->cmdZSelect};
        for (int k = 0; k < 3; ++k)
            if (const int sub = words[4 + k].toInt(); sub >= 0) {
                w->optSub[sub]->click();
                selects[k]->click();
            }
        w->cmdShiftCalc->click();
        orvtest::msgLog().shown.clear();
        {
            orvtest::PdfOutput pdf(words[7]);
            w->cmdShiftPrint->click();
        }
        const bool printed = w->txtCalcMessage->text() == "Printing completed." && orvtest::msgLog().shown.empty();
        orvtest::answerCommand(printed ? QStringLiteral("printed")
                                       : QStringLiteral("not printed: ") + orvtest::msgLog().lastPrompt());
        forms::unloadAll();
    }
}

namespace {

// A screen as Qt's environment sets it up: scaling on or off, the logical
// dpi of the text (QT_FONT_DPI) and a scale factor; `seen` is the logical
// dpi and device pixel ratio a copy's screen has then.
struct Screen {
    const char* name;
    const char* scaling;
    const char* fontDpi;
    const char* scaleFactor;
    const char* seen;
};

// A copy of this program, offscreen, on the given screen.
orvtest::ChildCopy copyOn(const Screen& s)
{
    return orvtest::ChildCopy({{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen")},
                               {QStringLiteral("QT_ENABLE_HIGHDPI_SCALING"), QLatin1String(s.scaling)},
                               {QStringLiteral("QT_FONT_DPI"), QLatin1String(s.fontDpi)},
                               {QStringLiteral("QT_SCALE_FACTOR"), QLatin1String(s.scaleFactor)}});
}

struct Page {
    const char* name;
    const char* window; // H or C
    int type, subtype, x, y, z;
    const char* diagram;
    QString command(const QString& pdf) const
    {
        return QStringLiteral("print %1 %2 %3 %4 %5 %6 %7")
            .arg(QLatin1String(window))
            .arg(type)
            .arg(subtype)
            .arg(x)
            .arg(y)
            .arg(z)
            .arg(pdf);
    }
};

// clang-format off
const Page kPages[] = {
    {"proton 1,4-disubstituted benzene",     "H", 2, 3,  8,  8, -1, "ovhcbd.gif"},
    {"proton alkene",                        "H", 1, -1, 1,  8, 12, "ovhcea.gif"},
    {"carbon-13 methyl",                     "C", 0, 0,  8, -1, -1, "ovccaa.gif"},
    {"carbon-13 monosubstituted benzene",    "C", 2, 0,  7, -1, -1, "ovhcba.gif"},
};
// clang-format on

// Points of the paper from the top left of the printable area, where a
// printout's twips begin.
QPointF printableOrigin()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    return printer.pageLayout().paintRectPoints().topLeft();
}

// The box of the dark pixels of an image within the rows from `top` to
// `bottom` (all rows by default); null where there are none.
QRect inkBox(const QImage& image, int top = 0, int bottom = -1)
{
    if (bottom < 0)
        bottom = image.height();
    QRect box;
    for (int y = std::max(0, top); y < std::min(bottom, image.height()); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

// The diagram as the design prints it: at (1000, 1000) twips, each of its
// pixels 0.8 of 2540 / 96 hundredths of a mm, so its ink (in points on the
// paper) where the picture has ink; and the empty lines that make room for
// it, one for each 300 of its height in hundredths of a mm.
struct DesignedDiagram {
    QRectF ink;
    int emptyLines = 0;
};
DesignedDiagram designed(const QString& diagramFile)
{
    const QImage picture(diagramFile);
    EXPECT_FALSE(picture.isNull()) << diagramFile.toStdString();
    const QRect ink = inkBox(picture.convertToFormat(QImage::Format_RGB32));
    const double himetricPerPixel = 2540.0 / 96.0, pointsPerPixel = 0.8 * himetricPerPixel / 20.0;
    const QPointF at = printableOrigin() + QPointF(50, 50);
    return {{at.x() + ink.x() * pointsPerPixel, at.y() + ink.y() * pointsPerPixel, ink.width() * pointsPerPixel,
             ink.height() * pointsPerPixel},
            int(std::nearbyint(picture.height() * himetricPerPixel / 300))};
}

// The first word that begins with `start`, or null.
const orvtest::PdfWord* wordAt(const std::vector<orvtest::PdfWord>& words, const QString& start)
{
    for (const orvtest::PdfWord& w : words)
        if (w.text.startsWith(start))
            return &w;
    return nullptr;
}

// The printed diagram's ink in points: rendered at 288 dpi, between the
// title line and the first substituent line.
QRectF printedInk(const QString& pdf, const std::vector<orvtest::PdfWord>& words)
{
    const orvtest::PdfWord* title = wordAt(words, QStringLiteral("Orvanto"));
    const orvtest::PdfWord* first = wordAt(words, QStringLiteral("Substituent"));
    if (!title || !first) {
        ADD_FAILURE() << "no title or no substituent line on the page";
        return {};
    }
    constexpr double kPixelsPerPoint = 4;
    const QImage page = orvtest::pdfFirstPage(pdf, 288);
    const QRect ink = inkBox(page, int(title->box.bottom() * kPixelsPerPoint) + 1,
                             int(first->box.top() * kPixelsPerPoint));
    return {ink.x() / kPixelsPerPoint, ink.y() / kPixelsPerPoint, ink.width() / kPixelsPerPoint,
            ink.height() / kPixelsPerPoint};
}

// The height of a line of text: the least step between the tops of two lines.
double lineStep(const std::vector<orvtest::PdfWord>& words)
{
    std::vector<double> tops;
    for (const orvtest::PdfWord& w : words)
        tops.push_back(w.box.top());
    std::sort(tops.begin(), tops.end());
    double step = 0;
    for (std::size_t i = 1; i < tops.size(); ++i)
        if (const double d = tops[i] - tops[i - 1]; d > 1 && (step == 0 || d < step))
            step = d;
    return step;
}

std::string describe(const QRectF& r)
{
    return QStringLiteral("(%1, %2) %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

// Each word of `got` where it stands in `want`, up to the "printed" line
// (whose time may have moved on meanwhile); a failure names the first word
// that moved and how many did.
void expectSameWords(const std::vector<orvtest::PdfWord>& want, const std::vector<orvtest::PdfWord>& got,
                     const std::string& where)
{
    std::size_t compared = 0, moved = 0;
    bool printedLine = false;
    std::string first;
    for (; compared < want.size() && compared < got.size() && !printedLine; ++compared) {
        const orvtest::PdfWord &w = want[compared], &g = got[compared];
        ASSERT_EQ(g.text, w.text) << where << ": word " << compared;
        if (g.page != w.page || std::abs(g.box.left() - w.box.left()) > 0.05
            || std::abs(g.box.top() - w.box.top()) > 0.05) {
            if (moved++ == 0)
                first = "\"" + w.text.toStdString() + "\" at " + describe(g.box) + " on page " + std::to_string(g.page)
                      + ", at 96 dpi " + describe(w.box) + " on page " + std::to_string(w.page);
        }
        printedLine = w.text == "printed";
    }
    EXPECT_TRUE(printedLine) << where << ": the pages part before the \"printed\" line";
    EXPECT_EQ(moved, 0u) << where << ": " << moved << " of " << compared << " words moved, the first " << first;
}

} // namespace

TEST(ShiftPrintouts, StandTheSameOnEveryScreen)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // clang-format off
    const Screen screens[] = {
        {"96 dpi",                      "1", "96",  "1",   "96 1"},   // first: where the words stand
        {"120 dpi, Qt's scaling off",   "0", "120", "1",   "120 1"},
        {"144 dpi, Qt's scaling off",   "0", "144", "1",   "144 1"},
        {"144 dpi, Qt's scaling on",    "1", "144", "1",   "96 1.5"},
        {"scaled by 1.5",               "1", "96",  "1.5", "96 1.5"},
        {"scaled by 2",                 "1", "96",  "2",   "96 2"},
    };
    // clang-format on
    std::vector<std::vector<orvtest::PdfWord>> wanted;
    for (const Screen& screen : screens) {
        orvtest::ChildCopy copy = copyOn(screen);
        ASSERT_EQ(copy.ask("screen"), screen.seen) << screen.name << ": the copy is not on the screen it was given";
        for (std::size_t p = 0; p < std::size(kPages); ++p) {
            const Page& page = kPages[p];
            const std::string where = std::string(screen.name) + ", " + page.name;
            const QString pdf = dir.filePath(QStringLiteral("page%1.pdf").arg(p));
            ASSERT_EQ(copy.ask(page.command(pdf).toUtf8()), "printed") << where;
            const auto words = orvtest::pdfWords(pdf);
            ASSERT_TRUE(words) << where;
            if (wanted.size() <= p)
                wanted.push_back(*words);
            else
                expectSameWords(wanted[p], *words, where);

            const DesignedDiagram want = designed(orvtest::sourceFile(QStringLiteral("data/gifs/") + page.diagram));
            const QRectF got = printedInk(pdf, *words);
            const std::string boxes = where + ": the diagram's ink at " + describe(got) + ", designed at "
                                    + describe(want.ink);
            EXPECT_NEAR(got.left(), want.ink.left(), 0.5) << boxes;
            EXPECT_NEAR(got.top(), want.ink.top(), 0.5) << boxes;
            EXPECT_NEAR(got.right(), want.ink.right(), 0.5) << boxes;
            EXPECT_NEAR(got.bottom(), want.ink.bottom(), 0.5) << boxes;
            // The title's line, two empty lines and the room for the diagram
            // stand above the first substituent's line.
            const orvtest::PdfWord *title = wordAt(*words, QStringLiteral("Orvanto")),
                                   *first = wordAt(*words, QStringLiteral("Substituent"));
            ASSERT_TRUE(title && first) << where;
            EXPECT_NEAR(first->box.top() - title->box.top(), (3 + want.emptyLines) * lineStep(*words), 0.5)
                << where << ": " << want.emptyLines << " empty lines for the diagram";
        }
    }
}
