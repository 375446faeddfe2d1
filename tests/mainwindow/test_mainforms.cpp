/*
 * Drives the main window through its menus, status bar and the modal result, quick-help and quit
 * windows, and checks both what is shown and what lands in the shared modOrvan state. The
 * MainWindowForms fixture registers the forms, fills modOrvan through the mwtest helpers with
 * tests and derivatives allowed, and points the program path at a temporary folder. Each test then
 * loads the window with loadMain and clicks menu entries by group name and index. Modal windows
 * are inspected by queueing a callback with orvtest::later before the click, so it runs inside the
 * modal loop. LeavingForms adds unknown 12 and a saved user file kim.ovg to test saving and
 * leaving, including saves that fail under a write limit.
 */
#include "core/coreservices.h"
#include "core/forms/registercore.h"
#include "core/unknownfile.h"
#include "core/userfile.h"
#include "core/userrecord.h"
#include "mainwindow/forms/frmOVMain.h"
#include "mainwindow/forms/frmResult.h"
#include "mainwindow/forms/frmSpecQHelp.h"
#include "mainwindow/forms/registermainwindow.h"
#include "platform/filedialog.h"
#include "platform/forms/formregistry.h"
#include "platform/forms/geometry.h"
#include "platform/forms/helpviewer.h"
#include "platform/runtime.h"
#include "platform/textfile.h"
#include "tests/common/testsupport.h"
#include "tests/mainwindow/fixture.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace orv;

namespace {

class MainWindowForms : public ::testing::Test {
protected:
    // Temporary program folder; SetUp stores its path in m.ProgramPath, so user files and shipped
    // unknowns are written there.
    orvtest::ProgramFolder folder;
    // A reference to the global modOrvan, so what a test writes here is the state the forms read.
    ModOrvan& m = modOrvan;
    // Set only by loadMain; it stays null in tests that never load the window, such as
    // CoreWritesBringUpTheMainWindowOnce.
    frmOVMain* main = nullptr;

    void SetUp() override
    {
        // Forms must be registered before forms::instance, load or find can resolve them by name.
        registerMainwindowForms();
        frmOVMain::unknownFileReader() = [] { return true; }; // the fixture is already in the state
        mwtest::applyDefaultSettings(m);
        // Both switches are set before deriveAnyFlags runs, so the derived flags are computed from
        // them.
        m.TestsAllowed = m.DerivsAllowed = kTrue;
        mwtest::deriveAnyFlags(m);
        mwtest::loadButanone(m);
        m.ProgramPath = folder.path();
        // Session 1 is what LoadSetsCaptionMenusAndStatusBar expects to read in status panel 4.
        m.SessionNumber = 1;
    }
    void TearDown() override
    {
        // Unloads every form, including one left open by a failed assertion inside a modal
        // callback. The next test therefore starts with an empty registry, which
        // CoreWritesBringUpTheMainWindowOnce asserts.
        forms::unloadAll();
        // The help viewer is closed on its own because the F1 tests leave it open.
        if (auto* v = currentHelpViewer())
            v->close();
        // Removes the scripted file dialog installed by the save tests, so later tests get no
        // canned answers.
        setFileDialogPresenter({});
    }
    frmOVMain* loadMain()
    {
        // instance returns the registered main window; showModeless shows it without blocking, so
        // the test can go on clicking.
        main = forms::instance<frmOVMain>();
        forms::showModeless(main);
        return main;
    }
    // Clicks a menu entry whose result window opens modally; `inspect`
    // runs while it is open, then Continue closes it.
    void clickWithResult(const QString& name, int index, const std::function<void(frmResult*)>& inspect)
    {
        bool seen = false;
        // The callback is queued before the click because the modal result window keeps clickMenu
        // from returning until Continue is pressed. The callback runs inside that modal loop.
        orvtest::later([&] {
            auto* r = forms::loaded<frmResult>();
            // A failed ASSERT here leaves only the lambda. seen then stays false, and the EXPECT
            // after the click reports it.
            ASSERT_NE(r, nullptr) << "no result window for " << name.toStdString() << ' ' << index;
            seen = true;
            inspect(r);
            r->cmdResultOk->click();
        });
        main->clickMenu(name, index);
        EXPECT_TRUE(seen) << name.toStdString() << ' ' << index;
    }
};

} // namespace

TEST_F(MainWindowForms, LoadSetsCaptionMenusAndStatusBar)
{
    // One item revealed before loading, so panel 1 shows the singular "1 item revealed".
    m.ItemsRevealed[2] = kTrue;
    loadMain();
    EXPECT_EQ(main->windowTitle(), "Orvanto assigns you unknown 12, a colourless liquid with a sweet smell");
    EXPECT_EQ(main->statusPanel(1), "1 item revealed");
    EXPECT_EQ(main->statusPanel(2), "");
    EXPECT_EQ(main->statusPanel(4), "session 1");
    // With the default settings the window prepares a quit that saves.
    // LeavingWithoutSavingRemembersThePlace shows NoSave when multiple sessions are off.
    EXPECT_EQ(m.QuitReason, "Save");
    EXPECT_EQ(m.DataSaved, kFalse);
    // Within a pixel of the designed size.
    EXPECT_NEAR(formRectTwips(main).width(), 9400, 15);
    // The height allows twice CaptionExtraTwips on top of the designed 6800 twips; the result
    // window below allows it once.
    EXPECT_NEAR(formRectTwips(main).height(), 6800 + 2 * CaptionExtraTwips(), 15);

    EXPECT_TRUE(main->menuAction("mnuChemTests")->isVisible());
    EXPECT_FALSE(main->menuAction("mnuNextUser")->isVisible());
    // Entries are looked up by group name and index. The separator takes index 4 like any other
    // entry, and the text keeps its & mnemonic marker.
    EXPECT_EQ(main->menuAction("mnuPhysPropItem", 2)->text(), "Me&lting point");
    EXPECT_EQ(main->menuAction("mnuPhysPropItem", 5)->shortcut(), QKeySequence("Ctrl+C"));
    EXPECT_TRUE(main->menuAction("mnuPhysPropItem", 4)->isSeparator());

    // The core's later writes reach the window.
    setStatusPanel(2, QStringLiteral("an aliphatic ketone "));
    EXPECT_EQ(main->statusPanel(2), "an aliphatic ketone ");
    setMainCaption(QStringLiteral("Orvanto assigns you unknown 13, x"));
    EXPECT_EQ(main->windowTitle(), "Orvanto assigns you unknown 13, x");
}

TEST_F(MainWindowForms, CoreWritesBringUpTheMainWindowOnce)
{
    // Precondition: no main window is loaded, which TearDown's unloadAll ensures between tests.
    ASSERT_EQ(forms::find(forms::names::frmOVMain), nullptr);
    // A caption write from the core, with no window loaded, loads the main window but does not
    // show it.
    setMainCaption(QStringLiteral("Orvanto assigns you unknown 12, a colourless liquid with a sweet smell"));
    auto* w = forms::loaded<frmOVMain>();
    ASSERT_NE(w, nullptr) << "the caption write loads the window";
    EXPECT_FALSE(w->isVisible()) << "loaded, not shown";
    setStatusPanel(4, QStringLiteral("session 3"));
    EXPECT_EQ(forms::loaded<frmOVMain>(), w);
    EXPECT_EQ(w->statusPanel(4), "session 3");
    // Only one form is loaded: the second write reused the window the first one created.
    EXPECT_EQ(forms::loadedForms().size(), 1);
}

TEST_F(MainWindowForms, KeysOfAHiddenMenuDoNothing)
{
    m.AnyCalcAllowed = kFalse; // the single calculator switches stay on
    loadMain();
    EXPECT_FALSE(main->menuAction("mnutools")->isVisible());
    // The tools menu is hidden, so its entry's shortcut is cleared and the key does nothing.
    // Shortcuts in visible menus, such as Ctrl+P, stay.
    EXPECT_TRUE(main->menuAction("mmnuToolsItem", 0)->shortcut().isEmpty());
    EXPECT_EQ(main->menuAction("mnuPhysPropItem", 8)->shortcut(), QKeySequence("Ctrl+P"));
}

TEST_F(MainWindowForms, RevealingAPropertyShowsItsResultAndPrecludes)
{
    loadMain();
    clickWithResult("mnuPhysPropItem", 0, [&](frmResult* r) {
        EXPECT_EQ(r->windowTitle(), "Elemental analysis result");
        EXPECT_EQ(r->txtResult->toPlainText(), m.UnkItemTitle[1]);
        EXPECT_FALSE(r->txtResultHelp->isVisible());
        EXPECT_TRUE(r->cmdResultHelp->isEnabled());
        EXPECT_EQ(main->statusPanel(1), "1 item revealed") << "the result window recounts on load";
        const QRect mainTw = formRectTwips(main), tw = formRectTwips(r);
        // The result window sits 2100 twips below the main window's top and is 6500 twips wide.
        EXPECT_NEAR(tw.y(), mainTw.y() + 2100, 15);
        EXPECT_NEAR(tw.width(), 6500, 15);
        r->cmdResultHelp->click();
        EXPECT_TRUE(r->txtResultHelp->isVisible());
        EXPECT_FALSE(r->cmdResultHelp->isVisible());
        // Showing help hides the help button and grows the window to 3200 twips plus one caption
        // allowance.
        EXPECT_NEAR(formRectTwips(r).height(), 3200 + CaptionExtraTwips(), 15);
        EXPECT_TRUE(r->txtResultHelp->toPlainText().endsWith(m.UnkItemHelp[1]));
    });
    // Closing the result leaves item 1 revealed and its help marked as shown.
    EXPECT_EQ(m.ItemsRevealed[1], kTrue);
    EXPECT_EQ(m.ItemHelpShown[1], kTrue);
    // With the loaded data, revealing item 1 also precludes items 14, 20, 29 and 30.
    for (int p : {14, 20, 29, 30})
        EXPECT_EQ(m.ItemPrecluded[p], kTrue) << p;
    // Revealing does not save, so DataSaved stays false.
    EXPECT_EQ(m.DataSaved, kFalse);
}

TEST_F(MainWindowForms, PrecludedTestShowsTheNoticeAndCountsEachAsk)
{
    loadMain();
    main->clickMenu("mnuPhysPropItem", 6); // infrared: its viewer is not part of this test program
    EXPECT_EQ(m.ItemsRevealed[6], kTrue);
    // The infrared result precludes item 13, so the acetyl chloride test asked below only shows
    // the notice.
    EXPECT_EQ(m.ItemPrecluded[13], kTrue);
    for (int attempt = 1; attempt <= 2; ++attempt) {
        clickWithResult("mnuCtestItem", 0, [&](frmResult* r) {
            EXPECT_EQ(r->windowTitle(), "Acetyl chloride reaction result");
            EXPECT_EQ(r->txtResult->toPlainText(), "This is precluded by information that you already have.");
            r->cmdResultHelp->click();
            EXPECT_TRUE(r->txtResultHelp->toPlainText().endsWith(
                "It has been precluded by the following item:\nInfra red spectrum - no NH or OH present."));
        });
        // Each ask of a precluded test adds one to PrecludedTries, even when the same item is
        // asked again, yet it reveals nothing.
        EXPECT_EQ(m.PrecludedTries, attempt);
    }
    EXPECT_EQ(m.ItemsRevealed[13], kFalse);
    EXPECT_EQ(main->statusPanel(1), "1 item revealed");

    clickWithResult("mnuCtestItem", 5, [&](frmResult* r) { // 2,4-DNP: not precluded
        EXPECT_EQ(r->txtResult->toPlainText(), m.UnkItemTitle[18]);
    });
    // Only the test that is not precluded raises the count; the precluded asks left it at 1.
    EXPECT_EQ(main->statusPanel(1), "2 items revealed");
}

TEST_F(MainWindowForms, UnsuitableDerivativeCountedOnce)
{
    loadMain();
    for (int k = 0; k < 2; ++k)
        clickWithResult("mnuDerivItem", 8, [&](frmResult* r) {
            EXPECT_EQ(r->windowTitle(), "3,5-Dinitrobenzoate  result");
            EXPECT_EQ(r->txtResult->toPlainText(), m.UnkItemTitle[43]);
        });
    // The item was asked twice but UnsuitableDerivs counts it once, while ItemsRevealed[43]
    // records it as seen.
    EXPECT_EQ(m.UnsuitableDerivs, 1);
    EXPECT_EQ(m.ItemsRevealed[43], kTrue);
}

TEST_F(MainWindowForms, HelpButtonGreyedWhenHelpIsNotAllowed)
{
    m.ItemHelpAllowed = kFalse;
    loadMain();
    clickWithResult("mnuPhysPropItem", 1, [&](frmResult* r) {
        // With help not allowed the button stays visible but disabled, unlike the hidden button
        // after help has been shown.
        EXPECT_TRUE(r->cmdResultHelp->isVisible());
        EXPECT_FALSE(r->cmdResultHelp->isEnabled());
    });
}

TEST_F(MainWindowForms, ClockCountsEarlierSessions)
{
    // 75 minutes from earlier sessions; adding the few seconds of this one, the clock reads
    // 01:15:0 followed by one more digit.
    m.MinutesUsed = 75;
    loadMain();
    // The timer slot is called directly instead of waiting for the timer to fire.
    main->TimerOVMain_Timer();
    EXPECT_TRUE(main->statusPanel(3).startsWith("time taken 01:15:0")) << main->statusPanel(3).toStdString();
    // The clock text is also kept in modOrvan's StatusPanelText[3].
    EXPECT_EQ(m.StatusPanelText[3], main->statusPanel(3));
}

// Each tick of the clock repaints its own panel, nothing else of the window;
// a new text in another panel repaints that panel.
TEST_F(MainWindowForms, TheClockRepaintsOnlyItsPanel)
{
    loadMain();
    // Lets the first show finish painting, so the recorder sees only the repaints caused below.
    QApplication::processEvents();
    const auto panel = [&](int p) {
        auto* l = main->findChild<QWidget*>(QStringLiteral("sbOVMainPanel%1").arg(p));
        // Gives the panel's rectangle in main-window coordinates, or an empty rectangle if no
        // panel widget has that name, which then fails the checks.
        return l ? QRect(l->mapTo(main, QPoint(0, 0)), l->size()) : QRect();
    };
    orvtest::PaintRecorder paints(main);
    for (int tick = 1; tick <= 3; ++tick) {
        SCOPED_TRACE(tick);
        // Each tick starts from an empty region, so a stray repaint is blamed on the tick that
        // caused it.
        paints.painted = QRegion();
        // StartTime is counted in days, so 1/(24*60*60) is one second. Moving it earlier changes
        // the elapsed time shown.
        m.StartTime -= 1.0 / (24 * 60 * 60); // a second more, so the time shown changes
        main->TimerOVMain_Timer();
        QApplication::processEvents();
        EXPECT_FALSE(paints.painted.isEmpty()) << "the new time is shown";
        // The painted region lies inside panel 3 exactly when uniting the two still gives just the
        // panel. A wider repaint makes the union bigger.
        EXPECT_EQ(QRegion(panel(3)).united(paints.painted), QRegion(panel(3)))
            << "painted: " << paints.painted.boundingRect().x() << "," << paints.painted.boundingRect().y() << " "
            << paints.painted.boundingRect().width() << "x" << paints.painted.boundingRect().height();
    }
    paints.painted = QRegion();
    main->showStatusPanel(1, QStringLiteral("9 items revealed"));
    QApplication::processEvents();
    EXPECT_EQ(QRegion(panel(1)).united(paints.painted), QRegion(panel(1)));
    EXPECT_EQ(main->statusPanel(1), QStringLiteral("9 items revealed"));
}

TEST_F(MainWindowForms, QuickHelpMarksTheHelpSeenWhenItCloses)
{
    loadMain();
    m.CurrentItem = 8;
    m.UnkItemHelp[8] = QString();
    // The form is loaded by name and then cast; a failed cast gives null, which the ASSERT
    // catches.
    auto* q = qobject_cast<frmSpecQHelp*>(forms::load(forms::names::frmSpecQHelp));
    ASSERT_NE(q, nullptr);
    q->setWindowTitle("Pmr spectrum quick help");
    q->txtQHelp->setPlainText(m.UnkItemHelp[8]);
    EXPECT_TRUE(q->txtQHelp->isReadOnly());
    const QRect mainTw = formRectTwips(main), tw = formRectTwips(q);
    EXPECT_NEAR(tw.width(), 6500, 15);
    // The vertical place is the main window's top plus its leftover height divided by 1.5, which
    // puts the window below centre. The tolerance is 30 twips because of the division.
    EXPECT_NEAR(tw.y(), mainTw.y() + (mainTw.height() - tw.height()) / 1.5, 30);
    // Queued before showModal, which does not return until OK is clicked.
    orvtest::later([q] { q->cmdQHelpOk->click(); });
    forms::showModal(q);
    EXPECT_EQ(m.ItemHelpShown[8], kTrue) << "an empty help still counts as seen";
    // OK also unloads the quick help window.
    EXPECT_EQ(forms::find(forms::names::frmSpecQHelp), nullptr);
}

TEST_F(MainWindowForms, LeavingWithoutSavingRemembersThePlace)
{
    // With one session allowed, loading prepares a quit without saving, as the NoSave check below
    // shows.
    m.MultipleSessionsAllowed = kFalse;
    loadMain();
    EXPECT_EQ(m.QuitReason, "NoSave");
    EXPECT_TRUE(main->menuAction("mnuExit")->isVisible());
    const QRect tw = formRectTwips(main);
    // Next user with NoSave leaves at once: the window is unloaded, and its width and top are kept
    // in twips.
    main->clickMenu("mnuNextUser");
    EXPECT_EQ(m.QuitReason, "NoSaveNext");
    EXPECT_EQ(forms::find(forms::names::frmOVMain), nullptr);
    EXPECT_EQ(m.MainWindowWidth, tw.width());
    EXPECT_EQ(m.MainWindowTop, tw.y());
}

TEST_F(MainWindowForms, SoundEntryFlipsTheSwitch)
{
    m.SoundAllowed = kTrue;
    m.SoundOn = kTrue;
    loadMain();
    QAction* sound = main->menuAction("mnuSound");
    ASSERT_TRUE(sound->isVisible());
    EXPECT_TRUE(sound->isChecked());
    // Each click flips SoundOn and the entry's check mark together.
    main->clickMenu("mnuSound");
    EXPECT_EQ(m.SoundOn, kFalse);
    EXPECT_FALSE(sound->isChecked());
    main->clickMenu("mnuSound");
    EXPECT_EQ(m.SoundOn, kTrue);
    EXPECT_TRUE(sound->isChecked());
}

TEST_F(MainWindowForms, InstructorModeSavesNothing)
{
    m.InstructorMode = kTrue;
    int asked = 0;
    // Counts every request for a file name; in instructor mode none may come.
    setFileDialogPresenter([&](const FileDialogRequest&) {
        ++asked;
        return QString();
    });
    loadMain();
    // In instructor mode WriteUserData asks for no file, sets no path and leaves DataSaved false.
    main->WriteUserData();
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(m.UserFilePath.isEmpty());
    EXPECT_EQ(m.DataSaved, kFalse);
}

TEST_F(MainWindowForms, F1OnAHighlightedEntryOpensItsTopic)
{
    loadMain();
    // Each case names the menu to pop up, the entry group and index to highlight, and the help
    // topic F1 must open.
    const struct {
        const char* menu;
        const char* name;
        int index;
        int topic;
    } cases[] = {
        {"mnuDerivs", "mnuDerivItem", 2, 215},
        {"mnuPhysProp", "mnuPhysPropItem", 6, 755},
        {"mnuname", "mnuNameItem", 0, 500},   // no topic of its own: the menu's
        {"mnuHelp", "mnuHelpGroup1", 0, 715}, // Contents: about the Help menu, not the list
    };
    for (const auto& c : cases) {
        auto* menu = main->findChild<QMenu*>(c.menu);
        ASSERT_NE(menu, nullptr) << c.menu;
        // The menu is popped up so that it has an active entry for F1 to act on.
        menu->popup(QPoint(0, 0));
        menu->setActiveAction(main->menuAction(c.name, c.index));
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(menu, &f1);
        ASSERT_NE(currentHelpViewer(), nullptr) << c.name;
        EXPECT_EQ(currentHelpViewer()->topic(), c.topic) << c.name << ' ' << c.index;
        // Opening help by F1 also closes the menu.
        EXPECT_FALSE(menu->isVisible());
    }
}

TEST_F(MainWindowForms, F1InTheWindowOpensTheHelpContents)
{
    loadMain();
    main->activateWindow();
    // Key clicks reach only the active window, so the test waits until the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    QTest::keyClick(main, Qt::Key_F1);
    HelpViewer* v = currentHelpViewer();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->isVisible());
    EXPECT_TRUE(v->showingContents());
    EXPECT_TRUE(v->shownText().startsWith(QStringLiteral("How to use Orvanto\n"))) << v->shownText().toStdString();
}

TEST_F(MainWindowForms, SaveNamesANewUserFileOnce)
{
    // The first answer names a file that already exists and is refused. The second has the wrong
    // extension and is renamed to .ovg.
    std::vector<QString> answers = {QDir(folder.path()).filePath("users/old.ovg"),
                                    QDir(folder.path()).filePath("users/fred.txt")};
    // Creates users/old.ovg as an empty file, so that it already exists.
    QFile existing(folder.file("users/old.ovg"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    int asked = 0;
    setFileDialogPresenter([&](const FileDialogRequest& r) {
        EXPECT_TRUE(r.save);
        EXPECT_EQ(r.title, "Save details of progress?");
        EXPECT_EQ(r.initialDir, QDir(folder.path()).filePath("users"));
        // at() throws if a third name is asked for, which fails the test.
        return answers.at(asked++);
    });
    m.PasswordRequired = kFalse; // no password windows here to give one
    loadMain();
    main->clickMenu("mnuSaveCont");
    EXPECT_EQ(asked, 2);
    // Two messages: the refusal of old.ovg and the notice of the changed name.
    ASSERT_EQ(orvtest::msgLog().shown.size(), 2u);
    EXPECT_EQ(orvtest::msgLog().shown[0].prompt, "File already exists, do not use.");
    EXPECT_EQ(orvtest::msgLog().shown[1].prompt, "File name changed to fred.ovg");
    EXPECT_EQ(m.UserFilePath, QDir(folder.path()).filePath("users/fred.ovg"));
    EXPECT_EQ(m.DataSaved, kTrue);
    main->clickMenu("mnuSaveCont");
    EXPECT_EQ(asked, 2) << "the file is named only once";
}

namespace {

// A student on the real unknown 12 (its data file and the solved example's
// copied from the built program folder) with a saved user file kim.ovg.
class LeavingForms : public MainWindowForms {
protected:
    // Path of the saved user file; SetUp writes the real unknown's progress there.
    QString path = folder.file("users/kim.ovg");
    void SetUp() override
    {
        MainWindowForms::SetUp();
        // The core forms are registered too, since leaving brings up frmQuit.
        registerCoreForms();
        for (int n : {0, 12})
            ASSERT_TRUE(folder.shipUnknown(n)) << n;
        m.MultipleSessionsAllowed = kTrue;
        m.PasswordRequired = kFalse;
        m.AllocatedUnknowns.clear(); // the last allocated unknown
        m.ProgramChoosesUnknowns = kFalse;
        ASSERT_TRUE(ReadUnknownFile());
        m.ItemsRevealed[1] = m.ItemsRevealed[4] = kTrue;
        m.UserFilePath = path;
        // The file holds items 1 and 4. Item 3, set after loading, is the unsaved work the tests
        // look for.
        ASSERT_TRUE(WriteUserFile());
        loadMain();
        m.ItemsRevealed[3] = kTrue; // unsaved work
    }
    void startExample()
    {
        // The first entry of the fourth help group starts the example.
        main->clickMenu("mnuHelpGroup4", 0);
        ASSERT_EQ(m.ExampleMode, kTrue);
        EXPECT_FALSE(main->menuAction("mnuSaveQuit")->isVisible());
        // Item 2, revealed during the example, must not reach the saved file.
        m.ItemsRevealed[2] = kTrue;
    }
    // Reads the user file back from disk on each call, so it reflects the latest save.
    UserRecord saved() const { return orvtest::userFileRecord(path); }
    // Leaving unloads the main window; a refused leave keeps it loaded.
    bool left() const { return forms::find(forms::names::frmOVMain) == nullptr; }
    QString quitCaption() const
    {
        QWidget* q = forms::find(forms::names::frmQuit);
        return q ? q->windowTitle() : QString();
    }
};

} // namespace

// "Save and quit", "Save and next user" and the close box after a failed
// save: the student stays in the main window with the work; with room again
// the same way out saves and leaves.
TEST_F(LeavingForms, FailedSaveKeepsTheMainWindow)
{
    // The saved bytes, kept to show that a failed save leaves the file untouched.
    const QByteArray before = readFileBytes(path).value();
    {
        // Writes fail only while this object is in scope, so every save inside the block fails.
        orvtest::WriteLimit full(5);
        main->clickMenu("mnuSaveQuit");
        EXPECT_FALSE(left());
        // After a failed save no quit window comes up.
        EXPECT_EQ(forms::find(forms::names::frmQuit), nullptr);
        main->clickMenu("mnuSaveNext");
        EXPECT_FALSE(left());
        main->close();
        EXPECT_FALSE(left());
    }
    // One error message for each of the three ways out that were tried.
    EXPECT_EQ(orvtest::msgLog().shown.size(), 3u);
    EXPECT_EQ(orvtest::msgLog().lastPrompt(),
              "Error writing " + path + ". Information not saved.\r\nNo space left on device.");
    EXPECT_EQ(readFileBytes(path).value(), before);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(m.ItemsRevealed[3], kTrue);
    // Outside the limit's scope the same entry saves and leaves.
    main->clickMenu("mnuSaveQuit");
    EXPECT_TRUE(left());
    EXPECT_EQ(quitCaption(), "Quitting Orvanto");
    EXPECT_EQ(saved().progress.ItemsRevealed[3], kTrue);
}

// The close box during the example saves the real unknown, as it does
// outside the example; nothing of the example is stored.
TEST_F(LeavingForms, CloseBoxDuringTheExampleSavesTheRealUnknown)
{
    startExample();
    main->close();
    EXPECT_TRUE(left());
    // The close box brings up the quit window with a different caption from Save and quit.
    EXPECT_EQ(quitCaption(), "Ready to quit Orvanto?");
    const UserRecord r = saved();
    EXPECT_EQ(r.progress.CurrentUnknown, 12);
    EXPECT_EQ(r.progress.ItemsRevealed[3], kTrue);
    // Item 2 came from the example and is not stored.
    EXPECT_EQ(r.progress.ItemsRevealed[2], kFalse);
    EXPECT_EQ(m.ExampleMode, kFalse);
}

// "End now" during the example asks first when the real unknown has unsaved
// work; a failed save keeps the student, with the menus of the real unknown.
TEST_F(LeavingForms, EndNowDuringTheExampleAsksFirst)
{
    startExample();
    // Yes to the save question; under the write limit that save then fails.
    orvtest::msgLog().answers = {MsgResult::Yes};
    {
        orvtest::WriteLimit full(5);
        main->clickMenu("mnuExit");
    }
    EXPECT_FALSE(left());
    EXPECT_EQ(orvtest::msgLog().shown.at(0).prompt,
              "Your work on your own unknown has not been saved. Save it before leaving?");
    EXPECT_EQ(m.ExampleMode, kFalse);
    EXPECT_EQ(m.CurrentUnknown, 12);
    // The student is back on the real unknown with its menus: Save and quit is visible and Exit is
    // hidden.
    EXPECT_TRUE(main->menuAction("mnuSaveQuit")->isVisible());
    EXPECT_FALSE(main->menuAction("mnuExit")->isVisible());
    EXPECT_EQ(saved().progress.ItemsRevealed[3], kFalse) << "not saved yet";

    startExample();
    orvtest::msgLog().shown.clear();
    // No leaves without saving, after only one question.
    orvtest::msgLog().answers = {MsgResult::No};
    main->clickMenu("mnuExit");
    EXPECT_TRUE(left());
    EXPECT_EQ(orvtest::msgLog().shown.size(), 1u);
    EXPECT_EQ(quitCaption(), "Quitting Orvanto");
    EXPECT_EQ(saved().progress.ItemsRevealed[3], kFalse) << "the student chose not to save";
}
