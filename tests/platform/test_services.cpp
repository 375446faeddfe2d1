/*
 * Tests the platform services: WAV parsing and playback, the timed pause, the single-instance
 * lock, twip and pixel conversion at changing dpi, keeping frames inside the screen, compiled-in
 * resource strings, PDF printing, message boxes, the form registry and the help viewer.
 * Message-box tests save the presenter with msgPresenter, install the widget services or an empty
 * presenter, and restore the saved one at the end. A modal box blocks its caller in its own event
 * loop, so a QTimer polls QApplication::activeModalWidget every 20 ms to read the box and close
 * it. Printer tests set ORVANTO_PRINT_PDF and empty it again, and ScreenDpi puts the previous dpi
 * back so later tests see the default.
 */
#include "platform/forms/formregistry.h"
#include "platform/forms/geometry.h"
#include "platform/forms/helpviewer.h"
#include "platform/forms/printer.h"
#include "platform/forms/widgetservices.h"
#include "platform/msgbox.h"
#include "platform/resources.h"
#include "platform/runtime.h"
#include "platform/sound.h"
#include "platform/twips.h"
#include "tests/common/testsupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <cmath>
#include <gtest/gtest.h>

using namespace orv;

TEST(Sound, ParsesPcmAndRejectsOtherImages)
{
    WavInfo info;
    ASSERT_TRUE(parseWav(orvtest::wavImage(8000, 100), info));
    EXPECT_EQ(info.sampleRate, 8000);
    EXPECT_EQ(info.bitsPerSample, 16);
    EXPECT_EQ(info.samples.size(), 200);
    // A bare header with nothing after it and an empty array are both refused; the result is the
    // boolean, and `info` is not checked after a refusal.
    EXPECT_FALSE(parseWav("RIFF....WAVE", info));
    EXPECT_FALSE(parseWav(QByteArray(), info));
}

// How soon it returns is timed by the bench (./build.sh bench).
TEST(Sound, PlayingStartsAPcmImageWithoutADeviceAndRefusesOthers)
{
    // Playback must start and report true without waiting for the whole second to finish, and
    // without needing an audio device.
    EXPECT_TRUE(playWavAsync(orvtest::wavImage(8000, 8000))); // a whole second of sound
    EXPECT_FALSE(playWavAsync("not a wav"));
}

TEST(Runtime, PauseLetsTimersRunAndLastsItsTime)
{
    bool fired = false;
    // The 20 ms single-shot can only fire if Pause keeps the event loop running during its 100 ms.
    QTimer::singleShot(20, [&] { fired = true; });
    QElapsedTimer t;
    t.start();
    Pause(0.1);
    EXPECT_TRUE(fired);
    // 95 rather than 100 leaves 5 ms of slack for timer granularity.
    EXPECT_GE(t.elapsed(), 95);
}

TEST(Runtime, SecondCopyIsRefused)
{
    QTemporaryDir dir;
    // Both objects share a name and folder, so they contend for the same lock; `first` holds it
    // for as long as it exists.
    SingleInstance first("copy", dir.path());
    SingleInstance second("copy", dir.path());
    ASSERT_TRUE(first.tryLock());
    EXPECT_FALSE(second.tryLock());
}

TEST(Twips, CaptionCorrection)
{
    EXPECT_EQ(captionExtraTwipsFor(19), 0);
    EXPECT_EQ(captionExtraTwipsFor(23), 84);
    EXPECT_EQ(captionExtraTwipsFor(18), 9);
    // With the dpi left at its default, 1500 twips come to 100 pixels, which is 15 twips a pixel.
    EXPECT_EQ(px(1500), 100);
}

// Sets the screen's dpi for one test and puts back the one before.
class ScreenDpi {
public:
    // The old dpi is read before setScreenDpi changes it: 1440 twips an inch divided by twips a
    // pixel, so 15 gives back 96.
    explicit ScreenDpi(double dpi) : before_(1440.0 / twipsPerPixel()) { setScreenDpi(dpi); }
    ~ScreenDpi() { setScreenDpi(before_); }

private:
    double before_;
};

TEST(Twips, FollowTheScreenDpi)
{
    struct Case {
        double dpi;
        double twipsPerPixel;
        int pixelsOf1500;
    };
    // Twips a pixel is 1440 divided by dpi; for example 120 dpi gives 12, 1500 / 12 is 125 pixels,
    // and twips(125) gives 1500 again.
    const Case cases[] = {
        {96, 15, 100},
        {120, 12, 125},
        {144, 10, 150},
        {192, 7.5, 200},
        {72, 20, 75},
        // No dpi a screen can have: the designed 96.
        {0, 15, 100},
        {-96, 15, 100},
        {std::nan(""), 15, 100},
        {HUGE_VAL, 15, 100},
    };
    for (const Case& c : cases) {
        // Declared inside the loop, so each case's dpi is restored before the next case is set.
        ScreenDpi screen(c.dpi);
        EXPECT_DOUBLE_EQ(twipsPerPixel(), c.twipsPerPixel) << c.dpi;
        EXPECT_EQ(px(1500), c.pixelsOf1500) << c.dpi;
        EXPECT_DOUBLE_EQ(twips(c.pixelsOf1500), 1500) << c.dpi;
    }
}

// At 96 dpi each of left, top, width and height rounds by itself, as the
// windows were laid out; at another dpi a box that ends where the next
// begins in twips ends there on the screen too.
TEST(Twips, ControlsKeepTheirDesignedPixelsAndMeetAtOtherDpis)
{
    // A box of 350 twips and the arrows after it, at 12 and 8 twips a pixel.
    EXPECT_EQ(pixelRect(700, 2700, 350, 315, 12), QRect(58, 225, 29, 26));
    // Each edge is rounded on its own: the box ends at pixel 86 (58 + 29 - 1), while the arrows
    // start at 88 (1050 / 12 = 87.5), so the one-pixel gap of the layout is kept.
    EXPECT_EQ(pixelRect(1050, 2700, 240, 315, 12), QRect(88, 225, 20, 26));
    // 5 twips at 15 a pixel rounds to 0, yet the width and height are still 1.
    EXPECT_EQ(pixelRect(0, 0, 5, 5, 15), QRect(0, 0, 1, 1)); // never empty
    // From here the screen is at 144 dpi, where pixelRect makes neighbouring boxes meet exactly
    // instead of rounding each edge separately.
    ScreenDpi screen(144);
    for (const double perPixel : {8.0, 10.0, 7.0}) {
        const QRect box = pixelRect(700, 2700, 350, 315, perPixel);
        const QRect arrows = pixelRect(1050, 2700, 240, 315, perPixel);
        EXPECT_EQ(box.right() + 1, arrows.left()) << perPixel;
        EXPECT_EQ(box.top(), arrows.top()) << perPixel;
    }
    // Even under the changed dpi, a box smaller than a pixel keeps a size of 1 by 1.
    EXPECT_EQ(pixelRect(0, 0, 3, 3, 10), QRect(0, 0, 1, 1));
}

// A window's frame is moved into the room as little as it can; one larger
// than the room keeps its top left corner in it.
TEST(Geometry, AFrameIsKeptInsideItsRoom)
{
    // The room's bottom is at 30 + 738 = 768 and its right edge at 1366.
    const QRect room(0, 30, 1366, 738); // a panel along the top
    struct Case {
        const char* name;
        QRect frame;
        QPoint at;
    };
    // For example, "below the bottom" ends at 249 + 600 = 849, so it moves up to 768 - 600 = 168;
    // "past the right" moves left to 1366 - 500 = 866.
    const Case cases[] = {
        {"inside", {100, 200, 640, 480}, {100, 200}},
        {"touching every edge", {0, 30, 1366, 738}, {0, 30}},
        {"below the bottom", {363, 249, 641, 600}, {363, 168}},
        {"past the right", {1000, 100, 500, 300}, {866, 100}},
        {"above the top and left of the left", {-20, 0, 300, 200}, {0, 30}},
        {"taller than the room", {100, 50, 300, 900}, {100, 30}},
        {"wider and taller than the room", {-5, 500, 1500, 900}, {0, 30}},
    };
    // keptInside returns only the new top-left corner; the frame's size is left as it is.
    for (const Case& c : cases)
        EXPECT_EQ(keptInside(c.frame, room), c.at) << c.name;
}

TEST(Resources, ItemNamesAreCompiledIn)
{
    EXPECT_EQ(LoadResString(1001), "Elemental analysis");
    // The trailing space is part of the stored string and is compared exactly.
    EXPECT_EQ(LoadResString(1085), "3,5-Dinitrobenzoate ");
    EXPECT_EQ(LoadResString(1087), "2,4-Dinitrophenylhydrazone");
    EXPECT_EQ(LoadResString(1019), "unused");
    // An id with no string gives an empty result, not an error.
    EXPECT_TRUE(LoadResString(99999).isEmpty());
}

TEST(Printer, WritesAPdfWhenAsked)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("out.pdf");
    // The variable sends the printer's output to this file; it is emptied afterwards so it does
    // not reach later tests.
    qputenv("ORVANTO_PRINT_PDF", pdf.toLocal8Bit());
    TwipsPrinter p;
    ASSERT_TRUE(p.begin("test"));
    // 1440 twips is an inch, so the page must be wider than six inches.
    EXPECT_GT(p.pageSizeTwips().width(), 1440 * 6);
    p.painter()->drawLine(0, 0, 1440, 1440);
    EXPECT_TRUE(p.end());
    qputenv("ORVANTO_PRINT_PDF", QByteArray());
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A PDF file starts with these four bytes.
    EXPECT_TRUE(f.read(4) == "%PDF");
}

TEST(Printer, FailureShowsTheProgramsOwnMessage)
{
    // A folder that does not exist makes begin fail, and the message set below is then shown
    // through the presenter, which msgLog records.
    qputenv("ORVANTO_PRINT_PDF", "/nonexistent-folder/out.pdf");
    orvtest::msgLog().shown.clear();
    TwipsPrinter p;
    p.setFailureMessage("Problem with printer.", MsgIcon::None);
    EXPECT_FALSE(p.begin("test"));
    qputenv("ORVANTO_PRINT_PDF", QByteArray());
    ASSERT_EQ(orvtest::msgLog().shown.size(), 1u);
    EXPECT_EQ(orvtest::msgLog().shown[0].prompt, "Problem with printer.");
    EXPECT_EQ(orvtest::msgLog().shown[0].icon, MsgIcon::None);
}

TEST(MsgBox, SecondDefaultButtonIsPassedOnAndAnswersWithoutAPresenter)
{
    orvtest::msgLog().shown.clear();
    // The last argument picks the second button as the default.
    MsgBox("Quit?", MsgButtons::YesNo, MsgIcon::None, QString(), 2);
    ASSERT_EQ(orvtest::msgLog().shown.size(), 1u);
    EXPECT_EQ(orvtest::msgLog().shown[0].defaultButton, 2);
    const MsgPresenter saved = msgPresenter();
    // With an empty presenter MsgBox answers with its default button: 2 gives No for YesNo, and
    // the plain default gives Yes.
    setMsgPresenter({});
    EXPECT_EQ(MsgBox("Quit?", MsgButtons::YesNo, MsgIcon::None, QString(), 2), MsgResult::No);
    EXPECT_EQ(MsgBox("Quit?", MsgButtons::YesNo), MsgResult::Yes);
    setMsgPresenter(saved);
}

// A message that names what others chose (a machine's name of 1,900 line
// breaks, a path of 5,000 characters, bidi and line separators) is shown as
// plain text in a window that fits its screen, beginning and end kept; the
// question's own words carry no go or stop icons.
TEST(MsgBox, AHostileMessageFitsItsScreenAndShowsOnlyText)
{
    const QString longPath = QStringLiteral("/lab/users/") + QString(5000, u'x') + QStringLiteral(".ovg");
    const QString hostile = QStringLiteral("The file ") + longPath + QStringLiteral(" may be open.")
                          + QString(1900, u'\n') + QStringLiteral("owner\u202Eemit\u2028That copy has ended.\rOK")
                          + QStringLiteral(" The mark is /lab/users/.x.ovg.lock.");
    // 1900 line breaks must shrink to fewer than 45, with the head and tail kept and a note where
    // text was left out.
    const QString fitted = fittedForScreen(hostile);
    EXPECT_TRUE(fitted.startsWith(QStringLiteral("The file /lab/users/xxx")));
    EXPECT_TRUE(fitted.endsWith(QStringLiteral("The mark is /lab/users/.x.ovg.lock.")));
    EXPECT_TRUE(fitted.contains(QStringLiteral("a part of this message is not shown")));
    EXPECT_LT(fitted.count(u'\n'), 45);

    const MsgPresenter saved = msgPresenter();
    // The real widget boxes replace the presenter here; the saved one is put back further down.
    installWidgetServices();
    // An ordinary question is shown whole.
    const QString ordinary = QStringLiteral(
        "The file /lab/users/anna.ovg may be open in another copy of Orvanto.\r\n\r\nIt was marked as in "
        "use on machine lab-pc-07, by the account anna. The mark was last renewed 3 minutes ago (at "
        "10:12). A copy of Orvanto that is running renews its mark every minute. That copy is most "
        "likely still running: choose Go back unless you are sure it has ended.\r\n\r\nOpen the file "
        "anyway only if that copy is closed, or its computer has stopped. If it is still running, the "
        "work done there since its last save is lost.\r\n\r\nThe mark is /lab/users/.anna.ovg.lock.");
    QString ordinaryShown;
    QTimer lookOnce;
    QObject::connect(&lookOnce, &QTimer::timeout, [&] {
        // The isEmpty check makes the timer act only once, even though it keeps firing until
        // stopped.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); box && ordinaryShown.isEmpty()) {
            ordinaryShown = box->text();
            QTest::keyClick(box, Qt::Key_Escape);
        }
    });
    lookOnce.start(20);
    MsgBoxChoice(ordinary, MsgIcon::Exclamation, QStringLiteral("Open anyway"), QStringLiteral("Go back"));
    lookOnce.stop();
    // The box may add only zero-width spaces, and shows CRLF as LF; taking both away must give
    // back the message exactly.
    EXPECT_EQ(ordinaryShown.remove(QChar(0x200B)),
              QString(ordinary).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

    QRect shownAt, screen;
    QString shownText;
    // buttonIcons is set false only once the box is found, then ORed over every button.
    bool buttonIcons = true, found = false;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || found)
            return;
        found = true;
        shownAt = box->frameGeometry();
        screen = box->screen()->availableGeometry();
        shownText = box->text();
        buttonIcons = false;
        for (QAbstractButton* b : box->buttons())
            buttonIcons = buttonIcons || !b->icon().isNull();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    look.start(20);
    const MsgResult answer = MsgBoxChoice(hostile, MsgIcon::Exclamation, QStringLiteral("Open anyway"),
                                          QStringLiteral("Go back"));
    look.stop();
    setMsgPresenter(saved);
    ASSERT_TRUE(found);
    EXPECT_EQ(answer, MsgResult::No) << "Escape goes back";
    EXPECT_TRUE(screen.contains(shownAt)) << shownAt.width() << "x" << shownAt.height();
    EXPECT_FALSE(buttonIcons);
    for (const QChar c : shownText)
        EXPECT_TRUE(c == u'\n' || c == QChar(0x200B) || c.isPrint()) << "U+" << std::hex << int(c.unicode());
}

// A long path in a message (a kept file's, deep in a home folder) is wrapped
// in its box anywhere it must be, with no character put into the text: the
// box fits its screen, and what is copied from it (its text selected and
// copied by the keys) is the message, the path as it is.
TEST(MsgBox, ALongPathIsWrappedAndCopiedAsItIs)
{
    const QString path = QStringLiteral("/home/lab/chemistry-2024/.orvanto/kept/") + QString(200, u'k')
                       + QStringLiteral("/anna-kept-20240101-120000.ovg");
    const QString message = QStringLiteral("Your work has been kept in the new file ") + path
                          + QStringLiteral(". Sign in as a previous user with that file to go on.");
    // A long path without spaces leaves fittedForScreen's result the same as the message, so
    // wrapping must happen in the box itself.
    EXPECT_EQ(fittedForScreen(message), message) << "nothing put into the text";

    const MsgPresenter saved = msgPresenter();
    installWidgetServices();
    QString boxText, shownText, copied;
    QRect shownAt, screen, textAt;
    int lineSpacing = 0;
    // A QPointer becomes null if the box is deleted, and its being set also keeps the lambda from
    // acting twice.
    QPointer<QMessageBox> shown;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (!shown && (shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))) {
            shownAt = shown->frameGeometry();
            screen = shown->screen()->availableGeometry();
            boxText = shown->text();
            // The message is checked in the box's QTextEdit when one is visible; the click gives
            // that edit focus before the select-all and copy keys.
            if (auto* text = shown->findChild<QTextEdit*>(); text && text->isVisible()) {
                shownText = text->toPlainText();
                textAt = text->geometry();
                lineSpacing = text->fontMetrics().lineSpacing();
                QGuiApplication::clipboard()->clear();
                QTest::mouseClick(text->viewport(), Qt::LeftButton);
                QTest::keySequence(text, QKeySequence::SelectAll);
                QTest::keySequence(text, QKeySequence::Copy);
                copied = QGuiApplication::clipboard()->text();
            }
            QTest::keyClick(shown, Qt::Key_Escape);
        }
    });
    look.start(20);
    MsgBox(message, MsgButtons::OkOnly, MsgIcon::Information);
    look.stop();
    setMsgPresenter(saved);
    ASSERT_FALSE(boxText.isEmpty()) << "no box was shown";
    EXPECT_EQ(boxText, message);
    EXPECT_EQ(shownText, message) << "shown as it is";
    EXPECT_EQ(copied, message);
    EXPECT_TRUE(screen.contains(shownAt)) << shownAt.width() << "x" << shownAt.height();
    // A height of at least four lines shows that the path was wrapped rather than widening the
    // box.
    EXPECT_GE(textAt.height(), 4 * lineSpacing) << "the path wrapped over lines of the box";
}

// The mark's question and the notices that follow it close by Escape and by
// their close box: the question then goes back, a notice is done with.
TEST(MsgBox, TheQuestionAndANoticeCloseByEscapeAndTheirCloseBox)
{
    const MsgPresenter saved = msgPresenter();
    installWidgetServices();
    struct Case {
        const char* what;
        bool question;
        bool closeBox; // else Escape
        MsgResult want;
    };
    const Case cases[] = {
        {"the question, by Escape", true, false, MsgResult::No},
        {"the question, by its close box", true, true, MsgResult::No},
        {"a notice, by Escape", false, false, MsgResult::Ok},
        {"a notice, by its close box", false, true, MsgResult::Ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool closed = false;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || closed)
                return;
            closed = true;
            if (c.closeBox)
                box->close(); // what the window manager's close box asks for
            else
                QTest::keyClick(box, Qt::Key_Escape);
        });
        look.start(20);
        const MsgResult answer = c.question
                                   ? MsgBoxChoice(QStringLiteral("The file may be open in another copy."),
                                                  MsgIcon::Exclamation, QStringLiteral("Open anyway"),
                                                  QStringLiteral("Go back"))
                                   : MsgBox(QStringLiteral("Orvanto passed over what stands at a mark's name."),
                                            MsgButtons::OkOnly, MsgIcon::Exclamation);
        look.stop();
        EXPECT_TRUE(closed);
        EXPECT_EQ(answer, c.want);
        // No modal window may remain once the call returns.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the window is gone";
    }
    setMsgPresenter(saved);
}

// An empty QLabel subclass; the registry finds it under its class name, as find(kProbe) shows.
class Probe : public QLabel {
    Q_OBJECT
public:
    Probe() = default;
};

// Names of windows made for these tests.
constexpr forms::FormName kProbe{"Probe"}, kNotBuilt{"NotBuilt"}, kScoped{"frmScoped"};

TEST(FormRegistry, SingleInstanceUntilUnloaded)
{
    Probe* a = forms::instance<Probe>();
    // The first call builds the window, and later calls return that same one until it is unloaded.
    EXPECT_EQ(forms::instance<Probe>(), a);
    EXPECT_EQ(forms::find(kProbe), a);
    forms::showModeless(a);
    EXPECT_TRUE(forms::unload(a));
    EXPECT_EQ(forms::find(kProbe), nullptr);
    Probe* b = forms::instance<Probe>();
    forms::showModeless(b);
    // Closing the window also removes it from the registry.
    b->close(); // the close box unloads too
    EXPECT_EQ(forms::find(kProbe), nullptr);
    // A name that was never registered cannot be shown and returns false.
    EXPECT_FALSE(forms::showModal(kNotBuilt));
}

namespace scoped {
class frmScoped : public QLabel {
    Q_OBJECT
public:
    frmScoped() = default;
};
} // namespace scoped

TEST(FormRegistry, WindowsInANamespaceAreKnownByTheirOwnName)
{
    auto* w = forms::instance<scoped::frmScoped>();
    // The namespace is not part of the name the window is found by.
    EXPECT_EQ(forms::find(kScoped), w);
    EXPECT_EQ(forms::instance<scoped::frmScoped>(), w);
    forms::registerForm(kScoped, [] { return new scoped::frmScoped; });
    EXPECT_TRUE(forms::registeredNames().contains(kScoped.toString()));
    EXPECT_FALSE(forms::registeredNames().contains(kNotBuilt.toString()));
    // load returns the instance that already exists rather than building another from the
    // registered factory.
    EXPECT_EQ(forms::load(kScoped), w);
    EXPECT_TRUE(forms::unload(w));
    EXPECT_EQ(forms::find(kScoped), nullptr);
}

TEST(FormRegistry, ModalShowReturnsWhenClosed)
{
    Probe* p = forms::instance<Probe>();
    bool seen = false;
    // Runs while showModal blocks, checks that the window is modal and visible, and unloads it so
    // showModal returns.
    orvtest::later(
        [&] {
            seen = p->isVisible() && p->isModal();
            forms::unload(p);
        },
        10);
    forms::showModal(p);
    EXPECT_TRUE(seen);
    EXPECT_EQ(forms::find(kProbe), nullptr);
}

TEST(HelpViewer, SaysWhenATopicHasNoText)
{
    orvtest::ProgramFolder folder;
    // Topic 99999 has no text, and the viewer still opens and says so.
    showHelpTopic(99999);
    ASSERT_TRUE(currentHelpViewer());
    EXPECT_TRUE(currentHelpViewer()->shownText().contains("no help text"));
    currentHelpViewer()->close();
}

TEST(HelpViewer, ReopenedRightAfterClosingStaysOpen)
{
    // Closing deletes the window at the next pass of the event loop; a topic
    // asked for before then must still get a window that stays.
    orvtest::ProgramFolder folder;
    showHelpTopic(1);
    QPointer<HelpViewer> first = currentHelpViewer();
    first->close();
    showHelpTopic(2);
    QPointer<HelpViewer> second = currentHelpViewer();
    // Sending the posted DeferredDelete events forces the first window's pending deletion now; the
    // second window must not be deleted along with it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(second->topic(), 2);
    second->close();
}

#include "test_services.moc"
