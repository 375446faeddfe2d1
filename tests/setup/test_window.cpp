/*
 * Tests of the setup program's tabbed settings window: how it starts (a file dialog for
 * orvanto.ini, then a login), the refusals that end the program, what the tabs and controls do,
 * the unsaved-changes question on Exit and on close, printing, and access keys. Most tests call
 * the fixture's start(), which returns the window or nullptr when the program has ended. Message
 * boxes are recorded in orvtest::msgLog() and read back through prompts(); a test queues its
 * replies in msgLog().answers before the action that asks. orvtest::programEnds() counts program
 * endings. Loops reset these counters and call unloadWindows() between cases.
 */
#include "platform/forms/dialogkeys.h"
#include "platform/forms/formregistry.h"
#include "platform/programfolder.h"
#include "setup/forms/frmLogin.h"
#include "setup/forms/updown.h"
#include "setup/setupconfig.h"
#include "setup/setupstate.h"
#include "tests/setup/setupfixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <optional>

#include <sys/stat.h>
#include <unistd.h>

using namespace orv;

class WindowTest : public setuptest::SetupWindowTest {
protected:
    // The base SetUp runs first, then orvanto.ini is written with the default settings, so each
    // test starts from a readable file unless it rewrites it.
    void SetUp() override
    {
        SetupWindowTest::SetUp();
        writeIni(setuptest::iniFor(defaultConfigSettings()));
    }
};

TEST_F(WindowTest, StartAsksForTheFileReadsItAndAdmitsTheInstructor)
{
    frmTabSetup* w = start();
    ASSERT_NE(w, nullptr);
    // Exactly one file request is made: the open dialog that asks where orvanto.ini is.
    ASSERT_EQ(dialogs.size(), 1u);
    const FileDialogRequest& d = dialogs[0];
    EXPECT_FALSE(d.save);
    EXPECT_EQ(d.title, "Orvanto setup. Give location of orvanto.ini file.");
    EXPECT_EQ(d.filter, "orvanto.ini|orvanto.ini");
    EXPECT_EQ(d.defaultName, "orvanto.ini");
    EXPECT_TRUE(d.mustExist);
    // Compared as QDir rather than as strings, so two spellings of the same folder still match.
    EXPECT_EQ(QDir(d.initialDir), QDir(programFolder()));
    EXPECT_EQ(w->fileName(), ini);
    // The caption, then the folder of the file in hand; Save names the file.
    EXPECT_EQ(w->windowTitle(), "Orvanto - setup (v 4.40) - " + folder.path());
    EXPECT_EQ(w->cmdSave->toolTip(), "Save choices to orvanto.ini file\n" + ini);
    // start() leaves the login accepted and the General tab, index 0, in front.
    EXPECT_EQ(modSetup.LoginAccepted, kTrue);
    EXPECT_TRUE(w->frmGeneral->isVisible());
    EXPECT_EQ(w->tspSetup->currentIndex(), 0);
    const QStringList tabs = {"&General", "&Unk Allocation", "&Items allowed", "&Help allowed", "I&D  methods"};
    for (int i = 0; i < tabs.size(); ++i)
        EXPECT_EQ(w->tspSetup->tabText(i), tabs[i]);
}

TEST_F(WindowTest, CancelledDialogEndsTheProgramWithoutLogin)
{
    // An empty answer stands for the instructor cancelling the file dialog.
    dialogAnswer.clear();
    EXPECT_EQ(start(), nullptr);
    EXPECT_EQ(prompts(), QStringList{"File opening operation cancelled by user. Program ends."});
    EXPECT_EQ(orvtest::programEnds(), 1);
    EXPECT_EQ(forms::loaded<frmLogin>(), nullptr) << "no login";
}

// A program folder out of reach is told before any dialog, naming it and
// what to do, and the program ends: a folder that is not there, and one this
// account may not search (as a private umask leaves it).
TEST_F(WindowTest, AProgramFolderOutOfReachIsToldBeforeTheDialog)
{
    // Each row gives the folder ORVANTO_HOME points at, whether that folder loses its search right
    // and the start runs as an ordinary account, and the words the message must hold about that
    // folder.
    struct Row {
        const char* what;
        QString folder;
        bool asStudent;
        QString words;
    };
    const Row rows[] = {
        {"no folder", folder.file(QStringLiteral("gone")), false, " does not exist on this computer. "},
        {"a folder without search permission", folder.path(), true,
         " (Permission denied). Give this account and the students' accounts the right to read and search it"},
    };
    // The fixture folder's own path, whose mode is changed for the permission row and put back to
    // 0700 afterwards.
    const QByteArray path = QFile::encodeName(folder.path());
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        orvtest::programEnds() = 0;
        orvtest::msgLog().shown.clear();
        dialogs.clear();
        // ORVANTO_HOME chooses the program folder that start() checks before it shows any dialog.
        qputenv("ORVANTO_HOME", r.folder.toLocal8Bit());
        if (r.asStudent) {
            // Running as root, the folder keeps 0700 and is refused to the ordinary account the
            // start runs under. Otherwise 0600 takes away the owner's own search bit.
            ASSERT_EQ(::chmod(path.constData(), ::geteuid() == 0 ? 0700 : 0600), 0);
        }
        frmTabSetup* w = nullptr;
        {
            // The ordinary-account guard lives only inside this block, so the old identity is back
            // before the chmod below restores the folder's mode.
            std::optional<orvtest::AsOrdinaryUser> instructor;
            if (r.asStudent && !instructor.emplace().ok())
                continue; // root cannot act as the account nobody here
            w = start();
        }
        ::chmod(path.constData(), 0700);
        // Puts ORVANTO_HOME back on the fixture folder so later rows and teardown use it.
        qputenv("ORVANTO_HOME", folder.path().toLocal8Bit());
        EXPECT_EQ(w, nullptr);
        ASSERT_EQ(prompts().size(), 1);
        EXPECT_TRUE(prompts()[0].startsWith("Orvanto setup cannot start: ")) << prompts()[0].toStdString();
        EXPECT_TRUE(prompts()[0].contains("the program folder " + r.folder + r.words)) << prompts()[0].toStdString();
        EXPECT_TRUE(prompts()[0].endsWith(" Program ends.")) << prompts()[0].toStdString();
        // The refusal is shown with the Critical icon, and it is the only message.
        EXPECT_EQ(orvtest::msgLog().shown[0].icon, MsgIcon::Critical);
        EXPECT_TRUE(dialogs.empty()) << "no dialog";
        EXPECT_EQ(orvtest::programEnds(), 1);
        EXPECT_EQ(forms::loaded<frmLogin>(), nullptr) << "no login";
        // Clears loaded forms so the next row starts fresh.
        unloadWindows();
    }
}

TEST_F(WindowTest, AFileOfAnotherNameIsRefusedAndLeftAlone)
{
    // The dialog lists only orvanto.ini, but another name can be typed into
    // it; saving would then overwrite that file with the settings.
    const QString other = folder.file(QStringLiteral("unks/ovunkax.txt"));
    // Four lines that stand for another file's contents; the check at the end proves they were not
    // overwritten.
    const QByteArray data = "colourless crystals\r\nan amide\r\nline 3\r\nline 4\r\n";
    QFile f(other);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
    f.close();
    // Stands for a name typed into the dialog in place of orvanto.ini.
    dialogAnswer = other;
    EXPECT_EQ(start(), nullptr);
    EXPECT_EQ(prompts(), QStringList{"Only a file named orvanto.ini can be used. Program ends."});
    EXPECT_EQ(orvtest::programEnds(), 1);
    EXPECT_EQ(forms::loaded<frmLogin>(), nullptr) << "no login";
    // Reopened to show the refused file kept its bytes.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), data);

    // The name is taken whatever its letter case, as on the instructor's system.
    orvtest::programEnds() = 0;
    orvtest::msgLog().shown.clear();
    // A fresh ini is written and then renamed to upper case, so the dialog answer names an
    // existing file whose name differs from orvanto.ini only in letter case.
    writeIni(setuptest::iniFor(defaultConfigSettings()));
    dialogAnswer = folder.file(QStringLiteral("ORVANTO.INI"));
    QFile::rename(ini, dialogAnswer);
    // Accepted: the name check ignores letter case.
    EXPECT_NE(start(), nullptr);
    EXPECT_EQ(orvtest::programEnds(), 0);
}

TEST_F(WindowTest, RefusedLoginEndsTheProgramWithoutAQuestion)
{
    writeIni("bad"); // unusable contents leave the settings unsaved, yet nothing is asked
    // The queued lambda runs from the event loop, so it finds the login window only once Form_Load
    // has shown it. Its if skips the Cancel click when no login is loaded.
    orvtest::later([] {
        if (auto* login = forms::loaded<frmLogin>()) {
            EXPECT_EQ(login->windowTitle(), "Orvanto setup login");
            login->cmdCancel->click();
        }
    });
    // Form_Load is called directly instead of through start(), so its false return can be checked.
    QPointer<frmTabSetup> w = forms::instance<frmTabSetup>();
    EXPECT_FALSE(w->Form_Load());
    EXPECT_EQ(orvtest::programEnds(), 1);
    // The only message is the contents error; the refused login ends the program without the
    // unsaved-changes question.
    EXPECT_EQ(prompts(), QStringList{"Error with contents of orvanto.ini, default values selected."});
    EXPECT_EQ(readIni(), "bad");
}

TEST_F(WindowTest, FourthWrongPasswordEndsTheProgram)
{
    orvtest::later([] {
        auto* login = forms::loaded<frmLogin>();
        ASSERT_NE(login, nullptr);
        // Four failed tries in one go; each shows one message, and the fourth is the one that ends
        // the program.
        for (int i = 0; i < 4; ++i) {
            login->txtPassword->setText(QStringLiteral("nope"));
            login->cmdOK_Click();
        }
    });
    QPointer<frmTabSetup> w = forms::instance<frmTabSetup>();
    EXPECT_FALSE(w->Form_Load());
    EXPECT_EQ(orvtest::programEnds(), 1);
    EXPECT_EQ(prompts().size(), 4);
    EXPECT_EQ(prompts().back(), "Password failure, program ends");
}

TEST_F(WindowTest, TabsShowTheirFramesAndChangeNothing)
{
    frmTabSetup* w = start();
    ASSERT_NE(w, nullptr);
    QWidget* frames[] = {w->frmGeneral, w->frmUnkAllocate, w->frmItems, w->frmHelp, w->frmID};
    const ConfigSettings before = modSetup.settings;
    // Counting down from the last tab means the first switch leaves the General tab shown at
    // start, and each tab's frame must be the only one visible.
    for (int tab = 5; tab >= 1; --tab) {
        w->tspSetup->setCurrentIndex(tab - 1);
        for (int f = 0; f < 5; ++f)
            EXPECT_EQ(frames[f]->isVisible(), f == tab - 1) << "tab " << tab << " frame " << f;
    }
    // Switching tabs neither changes the settings nor marks them unsaved.
    EXPECT_EQ(modSetup.settings, before);
    EXPECT_FALSE(w->setupDirty());
}

TEST_F(WindowTest, AllocationTextsFollowTheChoice)
{
    frmTabSetup* w = start();
    ASSERT_NE(w, nullptr);
    // Index 1 is the Unk Allocation tab.
    w->tspSetup->setCurrentIndex(1);
    EXPECT_EQ(w->updAllocate->minimum(), 0);
    EXPECT_EQ(w->updAllocate->maximum(), 20);
    EXPECT_TRUE(w->txtUnkNum->isVisible());
    EXPECT_TRUE(w->txtAllocate->text().endsWith("Choose in range 0 - 20."));
    // optAllocate[1] is the By instructor choice. It sets ProgramChoosesUnknowns off and hides the
    // number box and its arrows.
    w->optAllocate[1]->setChecked(true);
    EXPECT_EQ(modSetup.settings.ProgramChoosesUnknowns, kFalse);
    EXPECT_FALSE(w->txtUnkNum->isVisible());
    EXPECT_FALSE(w->updAllocate->isVisible());
    EXPECT_EQ(w->txtAllocate->text(),
              "Requires that an appropriate file exists for each student. Use companion program called ovallocate.");
    EXPECT_TRUE(w->setupDirty());
    // Back to the program's choice: the box and the range text return.
    w->optAllocate[0]->setChecked(true);
    EXPECT_TRUE(w->txtUnkNum->isVisible());
    EXPECT_EQ(w->txtAllocate->text(),
              "Number of simple unknowns to be done before the more difficult ones. Choose in range 0 - 20.");
}

TEST_F(WindowTest, SpinArrowsStepWithinRangeAndMarkUnsaved)
{
    frmTabSetup* w = start();
    ASSERT_NE(w, nullptr);
    w->tspSetup->setCurrentIndex(1);
    // A value set by the program, not by the instructor, must not mark the settings unsaved.
    w->txtUnkNum->setText(QStringLiteral("19"));
    EXPECT_FALSE(w->setupDirty()) << "the window's own setting of the box";
    // 19 + 1 = 20, the maximum, and this step marks them unsaved. A second step stays at 20, and a
    // step down from 0 stays at 0.
    w->updAllocate->step(1);
    EXPECT_EQ(w->txtUnkNum->text(), "20");
    EXPECT_TRUE(w->setupDirty());
    w->updAllocate->step(1);
    EXPECT_EQ(w->txtUnkNum->text(), "20");
    w->txtUnkNum->setText(QStringLiteral("0"));
    w->updAllocate->step(-1);
    EXPECT_EQ(w->txtUnkNum->text(), "0");
}

// Each way the instructor changes a setting, by mouse or keyboard, marks the
// settings unsaved: Exit and the close box then ask before the change is lost.
TEST_F(WindowTest, EveryChangeByMouseOrKeyboardAsksBeforeLeaving)
{
    // Builds a change that selects the whole number on the allocation tab and types the given keys
    // over it.
    auto typeNumber = [](const QString& keys) {
        return [keys](frmTabSetup* w) {
            w->tspSetup->setCurrentIndex(1);
            w->txtUnkNum->setFocus();
            w->txtUnkNum->selectAll();
            QTest::keyClicks(w->txtUnkNum, keys);
        };
    };
    // Builds a change that clicks a button, named by member pointer, on a tab. The click lands 8
    // pixels from the left at half height, where the button's indicator is.
    auto clickOn = [](int tab, auto control) {
        return [tab, control](frmTabSetup* w) {
            w->tspSetup->setCurrentIndex(tab);
            QAbstractButton* b = w->*control;
            QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
        };
    };
    // A file with Type name only chosen, so clicking Type name or choose is a real change.
    const ConfigSettings typeOnly = [] {
        ConfigSettings s = defaultConfigSettings();
        s.TypeNameOnly = kTrue;
        s.OfferNameList = kFalse;
        return s;
    }();
    // clang-format off
    struct Case { const char* what; ConfigSettings file; std::function<void(frmTabSetup*)> change; };
    const Case cases[] = {
        {"a number typed over the old one", defaultConfigSettings(), typeNumber(QStringLiteral("7"))},
        {"a digit added", defaultConfigSettings(), [](frmTabSetup* w) {
             w->tspSetup->setCurrentIndex(1);
             w->txtUnkNum->setFocus();
             w->txtUnkNum->end(false);
             QTest::keyClick(w->txtUnkNum, Qt::Key_1); }},
        {"the number deleted", defaultConfigSettings(), [](frmTabSetup* w) {
             w->tspSetup->setCurrentIndex(1);
             w->txtUnkNum->setFocus();
             w->txtUnkNum->end(false);
             QTest::keyClick(w->txtUnkNum, Qt::Key_Backspace); }},
        {"Type name only", defaultConfigSettings(), clickOn(4, &frmTabSetup::optType)},
        {"No typing", defaultConfigSettings(), clickOn(4, &frmTabSetup::optNoType)},
        {"Type name or choose", typeOnly, clickOn(4, &frmTabSetup::optSeeNames)},
        {"No typing by the arrow key", defaultConfigSettings(), [](frmTabSetup* w) {
             w->tspSetup->setCurrentIndex(4);
             w->activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(w));
             w->optSeeNames->setFocus();
             QTest::keyClick(w->optSeeNames, Qt::Key_Down); }},
        {"By instructor", defaultConfigSettings(), [](frmTabSetup* w) {
             w->tspSetup->setCurrentIndex(1);
             QAbstractButton* b = w->optAllocate[1];
             QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2)); }},
        {"a check box by Space", defaultConfigSettings(), [](frmTabSetup* w) {
             w->chkTips->setFocus();
             QTest::keyClick(w->chkTips, Qt::Key_Space); }},
        {"a spin arrow", defaultConfigSettings(), [](frmTabSetup* w) {
             w->tspSetup->setCurrentIndex(1);
             // Clicks the first arrow button found under the spin control.
             QTest::mouseClick(w->updAllocate->findChildren<QToolButton*>().at(0), Qt::LeftButton); }},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Each case writes its own starting file and keeps its bytes, to show that no answer
        // writes to it.
        writeIni(setuptest::iniFor(c.file));
        const QByteArray before = readIni();
        orvtest::programEnds() = 0;
        frmTabSetup* w = start();
        ASSERT_NE(w, nullptr) << c.what;
        ASSERT_FALSE(w->setupDirty()) << c.what;
        // A snapshot of what the window shows, used to prove the change reached the controls and
        // not only the dirty flag.
        const ConfigSettings shown = w->shownSettings();
        c.change(w);
        EXPECT_NE(w->shownSettings(), shown) << c.what << ": the change did not reach the window";
        EXPECT_TRUE(w->setupDirty()) << c.what;
        orvtest::msgLog().shown.clear();
        // Two No answers: one for the Exit button and one for the close box that follows.
        orvtest::msgLog().answers = {MsgResult::No, MsgResult::No};
        w->cmdExit->click();
        // close() returns false because No keeps the window open.
        EXPECT_FALSE(w->close()) << c.what;
        EXPECT_EQ(prompts(),
                  (QStringList{"Information not saved. Quit anyway?", "Information not saved. Quit anyway?"}))
            << c.what;
        EXPECT_EQ(forms::loaded<frmTabSetup>(), w) << c.what;
        EXPECT_EQ(orvtest::programEnds(), 0) << c.what;
        // Neither refusal wrote the file.
        EXPECT_EQ(readIni(), before) << c.what;
        unloadWindows();
    }
}

TEST_F(WindowTest, ATypedNumberIsWhatSaveWritesAndThenExitDoesNotAsk)
{
    frmTabSetup* w = start();
    ASSERT_NE(w, nullptr);
    w->tspSetup->setCurrentIndex(1);
    w->txtUnkNum->setFocus();
    w->txtUnkNum->selectAll();
    QTest::keyClicks(w->txtUnkNum, QStringLiteral("7"));
    w->cmdSave->click();
    EXPECT_TRUE(prompts().isEmpty());
    EXPECT_FALSE(w->setupDirty());
    // Save wrote the typed 7, and the file is read back as it stands.
    EXPECT_EQ(readConfigFileAsIs(ini).settings.BasicUnknownsBeforeAdvanced, 7);
    // After a save Exit asks nothing and ends the program once.
    w->cmdExit->click();
    EXPECT_TRUE(prompts().isEmpty());
    EXPECT_EQ(orvtest::programEnds(), 1);
}

// Enter presses the focused button as Space does; the window has no default
// button, so Enter elsewhere presses nothing.
TEST_F(WindowTest, EnterPressesTheFocusedButton)
{
    // Makes Enter press the focused button as Space does.
    installFocusedButtonEnter();
    frmTabSetup* w = start();
    ASSERT_NE(w, nullptr);
    const QByteArray before = readIni();
    // A change first, so a Return that pressed Save by mistake would show up in the file.
    w->chkSound->click();
    w->chkTips->setFocus();
    const bool tips = w->chkTips->isChecked();
    // Return on a check box leaves its state unchanged.
    QTest::keyClick(w->chkTips, Qt::Key_Return);
    EXPECT_EQ(w->chkTips->isChecked(), tips);
    EXPECT_EQ(readIni(), before) << "nothing pressed";

    w->cmdNoSpec->setFocus();
    // The preset button runs on Return; the preset turns the CMR box off.
    QTest::keyClick(w->cmdNoSpec, Qt::Key_Return);
    EXPECT_FALSE(w->chkCMR->isChecked()) << "the preset";
    w->cmdSave->setFocus();
    // Return on Save saves with no message and clears the unsaved mark.
    QTest::keyClick(w->cmdSave, Qt::Key_Return);
    EXPECT_TRUE(prompts().isEmpty());
    EXPECT_FALSE(w->setupDirty());
    EXPECT_NE(readIni(), before) << "saved";

    // A new change, so Exit has something to ask about.
    w->chkSound->click();
    w->cmdExit->setFocus();
    orvtest::msgLog().shown.clear();
    orvtest::msgLog().answers = {MsgResult::No};
    // The keypad's Enter counts as Return; the No answer keeps the window.
    QTest::keyClick(w->cmdExit, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(prompts(), QStringList{"Information not saved. Quit anyway?"});
    EXPECT_EQ(forms::loaded<frmTabSetup>(), w);
    orvtest::msgLog().answers = {MsgResult::Yes};
    // Yes ends the program; the total of two prompts shows one question per Exit.
    QTest::keyClick(w->cmdExit, Qt::Key_Return);
    EXPECT_EQ(prompts().size(), 2);
    EXPECT_EQ(orvtest::programEnds(), 1);
}

TEST_F(WindowTest, GreyCheckBoxTurnsItsSettingOff)
{
    frmTabSetup* w = start();
    ASSERT_NE(w, nullptr);
    // The grey third state is turned on only for this test, to check that it reads as off.
    w->chkReward->setTristate(true);
    w->chkReward->setCheckState(Qt::PartiallyChecked);
    EXPECT_EQ(modSetup.settings.ShowRewardPicture, kFalse);
    EXPECT_TRUE(w->setupDirty());
}

TEST_F(WindowTest, ExitAsksOnlyAfterChanges)
{
    // clang-format off
    struct Case { const char* what; std::function<void(frmTabSetup*)> change; bool asks; };
    const Case cases[] = {
        {"nothing changed", [](frmTabSetup*) {}, false},
        {"typing option only", [](frmTabSetup* w) { w->optType->setChecked(true); }, true},
        {"a check box", [](frmTabSetup* w) { w->chkSound->click(); }, true},
        {"a preset with nothing to change", [](frmTabSetup* w) { w->cmdCalcAll->click(); }, true},
        {"saved after a change", [](frmTabSetup* w) { w->chkSound->click(); w->cmdSave_Click(); }, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        frmTabSetup* w = start();
        ASSERT_NE(w, nullptr) << c.what;
        c.change(w);
        orvtest::msgLog().shown.clear();
        orvtest::programEnds() = 0;
        w->cmdExit_Click();
        EXPECT_EQ(!prompts().isEmpty(), c.asks) << c.what;
        // When Exit asks, no answer is queued, so the reply is not Yes and the program goes on.
        EXPECT_EQ(orvtest::programEnds(), c.asks ? 0 : 1) << c.what << " (the default answer is not Yes)";
        unloadWindows();
    }
}

TEST_F(WindowTest, ExitQuestionNoKeepsEverythingYesEndsWithoutWriting)
{
    frmTabSetup* w = start();
    ASSERT_NE(w, nullptr);
    const QByteArray before = readIni();
    w->chkTips->click();
    const ConfigSettings changed = modSetup.settings;
    orvtest::msgLog().answers = {MsgResult::No};
    w->cmdExit_Click();
    EXPECT_EQ(prompts(), QStringList{"Information not saved. Quit anyway?"});
    EXPECT_EQ(orvtest::msgLog().shown[0].buttons, MsgButtons::YesNo);
    // Button 2 of Yes/No, that is No, is the default.
    EXPECT_EQ(orvtest::msgLog().shown[0].defaultButton, 2);
    EXPECT_EQ(forms::loaded<frmTabSetup>(), w);
    // No keeps the changed settings in memory.
    EXPECT_EQ(modSetup.settings, changed);
    EXPECT_EQ(orvtest::programEnds(), 0);

    orvtest::msgLog().answers = {MsgResult::Yes};
    w->cmdExit_Click();
    EXPECT_EQ(prompts().size(), 2) << "asked once";
    EXPECT_EQ(orvtest::programEnds(), 1);
    // Yes ends the program without writing the file.
    EXPECT_EQ(readIni(), before);
}

TEST_F(WindowTest, ClosingTheWindowWithChangesAsksTheSameQuestion)
{
    frmTabSetup* w = start();
    ASSERT_NE(w, nullptr);
    w->chkIR->click();
    orvtest::msgLog().answers = {MsgResult::No};
    // The close box asks the same question, and No cancels the close.
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(prompts(), QStringList{"Information not saved. Quit anyway?"});
    orvtest::msgLog().answers = {MsgResult::Yes};
    EXPECT_TRUE(w->close());
    EXPECT_EQ(prompts().size(), 2);
    EXPECT_EQ(orvtest::programEnds(), 1);
}

TEST_F(WindowTest, PrintingWritesThePageAndShowsTheNoticeForThreeSeconds)
{
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("setup.pdf"));
    // ORVANTO_PRINT_PDF sends the printed page to this PDF file instead of to a printer.
    qputenv("ORVANTO_PRINT_PDF", pdf.toLocal8Bit());
    QPointer<frmTabSetup> w = start();
    ASSERT_NE(w, nullptr);
    w->cmdPrint->click();
    EXPECT_TRUE(prompts().isEmpty());
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Every PDF file starts with these four bytes.
    EXPECT_EQ(f.read(4), "%PDF");
    f.close();
    EXPECT_TRUE(w->printNoticeShowing());
    EXPECT_TRUE(w->lblPrinted->isVisible());
    EXPECT_EQ(w->lblPrinted->text(), "Printing completed.");

    // The file is removed, so a second print during the notice would show up as a new file.
    QFile::remove(pdf);
    w->cmdPrint->click();
    EXPECT_FALSE(QFile::exists(pdf)) << "Print is ignored while the notice shows";

    // 3200 ms is past the notice's three seconds, with 200 ms to spare.
    QTest::qWait(3200);
    EXPECT_FALSE(w->lblPrinted->isVisible());
    EXPECT_FALSE(w->printNoticeShowing());
}

TEST_F(WindowTest, ClosingWhileTheNoticeShowsIsSafe)
{
    QTemporaryDir out;
    qputenv("ORVANTO_PRINT_PDF", out.filePath(QStringLiteral("setup.pdf")).toLocal8Bit());
    QPointer<frmTabSetup> w = start();
    ASSERT_NE(w, nullptr);
    w->cmdPrint->click();
    ASSERT_TRUE(w->printNoticeShowing());
    w->cmdExit_Click();
    EXPECT_EQ(orvtest::programEnds(), 1);
    // Runs the pending deleteLater so the QPointer can show that the window is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    // Lets the event loop run, so a notice timer still pending fires after the window has been
    // deleted.
    QTest::qWait(50);
}

TEST_F(WindowTest, PrinterFailureSaysSoOnceAndShowsNoNotice)
{
    // A folder that does not exist makes the print fail.
    qputenv("ORVANTO_PRINT_PDF", "/nonexistent-folder/setup.pdf");
    frmTabSetup* w = start();
    ASSERT_NE(w, nullptr);
    w->cmdPrint->click();
    EXPECT_EQ(prompts(), QStringList{"Problem with printer."});
    // The printer message is shown with no icon.
    EXPECT_EQ(orvtest::msgLog().shown[0].icon, MsgIcon::None);
    EXPECT_FALSE(w->printNoticeShowing());
}

TEST_F(WindowTest, EveryAccessKeyOnShowIsItsOwn)
{
    // A key two controls share presses neither: Alt moves the focus between
    // them instead.
    frmTabSetup* w = start();
    ASSERT_NE(w, nullptr);
    for (int page = 0; page < w->tspSetup->count(); ++page) {
        w->tspSetup->setCurrentIndex(page);
        QMap<QString, QString> keys;
        auto take = [&](const QString& caption) {
            // QKeySequence::mnemonic turns a caption such as "&General" into its Alt key; a
            // caption with no & gives an empty key and is skipped.
            const QString key = QKeySequence::mnemonic(caption).toString();
            if (key.isEmpty())
                return;
            EXPECT_FALSE(keys.contains(key))
                << "page " << page << ": " << qPrintable(caption) << " and " << qPrintable(keys.value(key));
            keys.insert(key, caption);
        };
        // The tab captions are visible from every page, so they are counted on each page.
        for (int t = 0; t < w->tspSetup->count(); ++t)
            take(w->tspSetup->tabText(t));
        // isVisibleTo keeps only the buttons of the page in front.
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
            if (b->isVisibleTo(w))
                take(b->text());
        // Each page must have at least 11 distinct access keys.
        EXPECT_GE(keys.size(), 11) << "page " << page;
    }
}
