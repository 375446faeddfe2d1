#include "core/configcodec.h"
#include "core/forms/frmInitial.h"
#include "core/forms/startup.h"
#include "core/modorvan.h"
#include "core/programversion.h"
#include "platform/forms/formregistry.h"
#include "platform/forms/geometry.h"
#include "platform/runtime.h"
#include "tests/common/testsupport.h"
#include "tests/core/labfolders.h"

#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

using namespace orv;

// Stand-ins for the sign-in and quit windows, to see where the start window
// routes the student.
class frmUnkProgm : public QWidget {
    Q_OBJECT
};
class frmUnkTeach : public QWidget {
    Q_OBJECT
};
class frmQuit : public QWidget {
    Q_OBJECT
};
class frmSelectUnks : public QWidget {
    Q_OBJECT
};

namespace {

class StartWindow : public ::testing::Test {
protected:
    // The program folder the start is expected to find: LaysItselfOut checks it as m.ProgramPath,
    // and the lab-folder test points ORVANTO_HOME back at it when done.
    orvtest::ProgramFolder folder;
    // Folder of the single-copy lock for this test; RefusesASecondRunningCopy takes the lock there
    // itself to play a running copy.
    QTemporaryDir lockDir;
    ModOrvan& m = modOrvan;
    // Names of the windows the registered factories built, in the order built; tests clear it
    // before each start they check.
    QStringList opened;

    void SetUp() override
    {
        // A lock still claimed from an earlier test would make this test's start refuse as a
        // second copy, so it is released before its folder is changed.
        releaseSingleCopy();
        setSingleCopyLockFolder(lockDir.path());
        // The sign-in factories also queue closeSoon, so a modal sign-in window is unloaded once
        // events run and the click that opened it can return to the test.
        forms::registerForm(forms::names::frmUnkProgm, [this] {
            opened << "frmUnkProgm";
            closeSoon();
            return new frmUnkProgm;
        });
        forms::registerForm(forms::names::frmUnkTeach, [this] {
            opened << "frmUnkTeach";
            closeSoon();
            return new frmUnkTeach;
        });
        forms::registerForm(forms::names::frmQuit, [this] {
            opened << "frmQuit";
            return new frmQuit;
        });
    }
    void TearDown() override
    {
        forms::unloadAll();
        releaseSingleCopy();
    }
    static void closeSoon()
    {
        orvtest::later([] {
            for (QWidget* w : forms::loadedForms())
                if (w->isModal())
                    forms::unload(w);
        });
    }
    frmInitial* start(const QString& commandLine = {})
    {
        EXPECT_TRUE(startStudentProgram(commandLine));
        return forms::loaded<frmInitial>();
    }
};

} // namespace

// Another SingleInstance with the same name and lock folder holds the lock, so the start must stop
// with one Information message and leave no window.
TEST_F(StartWindow, RefusesASecondRunningCopy)
{
    SingleInstance other(QStringLiteral("orvantos"), lockDir.path());
    ASSERT_TRUE(other.tryLock());
    EXPECT_FALSE(startStudentProgram(QString()));
    ASSERT_FALSE(orvtest::msgLog().shown.empty());
    EXPECT_EQ(orvtest::msgLog().lastPrompt(), "Orvanto already loaded");
    EXPECT_EQ(orvtest::msgLog().shown.back().icon, MsgIcon::Information);
    EXPECT_TRUE(forms::loadedForms().isEmpty()) << "no window is left";
}

TEST_F(StartWindow, LaysItselfOutAndSetsUpTheState)
{
    // Both fields get non-default values first, so the checks below show that the start clears
    // them.
    m.QuitReason = "AllDone";
    m.ItemsRevealed[4] = kTrue;
    frmInitial* w = start();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(m.ProgramPath, folder.path());
    EXPECT_TRUE(m.QuitReason.isEmpty());
    EXPECT_EQ(m.ItemsRevealed[4], kFalse);
    // Half of what the screen height in twips leaves beside 6500, at least 1: a 14400-twip screen
    // gives (14400 - 6500) / 2 = 3950, a 6000-twip screen gives -250, raised to 1.
    EXPECT_EQ(m.ScreenTopOffset, std::max(1, CInt((screenHeightTwips() - 6500) / 2.0)));
    const QRect tw = formRectTwips(w);
    EXPECT_NEAR(tw.y(), m.ScreenTopOffset + 2250, 15);
    EXPECT_NEAR(tw.width(), 6500, 15);
    EXPECT_EQ(w->cmdInitial->text(), "&Continue");
    EXPECT_EQ(w->cmdInitial->toolTip(), "Click here to proceed");
    EXPECT_EQ(w->lblAbout->text(),
              "A program from Kordavia that helps you learn to use spectroscopy to identify organic unknowns");
    // Ten twips a point a character, wider where the text needs more.
    const int versionWidthPx = qRound(10.0 * w->lblVersion->text().size() * 10 / 15);
    EXPECT_GE(w->lblVersion->width(), versionWidthPx);
    EXPECT_LE(w->lblVersion->width(),
              std::max(versionWidthPx,
                       QFontMetrics(w->lblVersion->font()).horizontalAdvance(w->lblVersion->text()) + 5));
    EXPECT_GE(w->lblVersion->width(), QFontMetrics(w->lblVersion->font()).horizontalAdvance(w->lblVersion->text()));
    // The version, and on a line of its own the program folder in use.
    EXPECT_EQ(w->lblVersion->toolTip(), QStringLiteral("version %1.%2 build %3\nProgram folder: %4")
                                            .arg(kVersionMajor)
                                            .arg(kVersionMinor)
                                            .arg(kVersionRevision)
                                            .arg(folder.path()));
    // Qt renders a tool tip as rich text when mightBeRichText holds, so a folder name containing
    // tags would otherwise be rendered instead of shown as written.
    EXPECT_FALSE(Qt::mightBeRichText(w->lblVersion->toolTip())) << "a folder's name is never markup";
}

TEST_F(StartWindow, PressingThePictureEnlargesItUntilReleased)
{
    frmInitial* w = start();
    ASSERT_NE(w, nullptr);
    // Each description shows whole, clear of the Continue button below it.
    const auto readable = [w] {
        const QLabel* l = w->lblAbout;
        const QRect need = QFontMetrics(l->font()).boundingRect(QRect(0, 0, l->width(), 100000),
                                                                Qt::TextWordWrap | int(l->alignment()), l->text());
        return need.height() <= l->height() && l->geometry().bottom() < w->cmdInitial->geometry().top();
    };
    EXPECT_TRUE(readable()) << "at load";
    const QRect small = w->imgKor->geometry();
    w->imgKor_MouseDown();
    EXPECT_TRUE(readable()) << "while the picture is pressed";
    EXPECT_GT(w->imgKor->width(), small.width());
    const QPoint shift = w->imgKor->geometry().center() - small.center();
    // The picture grows about its centre, so the centres may differ only by rounding, at most one
    // pixel in x and y together.
    EXPECT_LE(shift.manhattanLength(), 1) << "the same centre, within a pixel";
    w->imgKor_MouseUp();
    EXPECT_EQ(w->imgKor->geometry(), small);
    EXPECT_EQ(w->lblAbout->text(), "A program from Kordavia to help you learn to use spectroscopy and "
                                   "chemical reactions to identify organic unknowns");
    EXPECT_TRUE(readable()) << "after the picture is released";
}

TEST_F(StartWindow, ContinueWithoutCommandLineGoesToASignInWindow)
{
    const struct {
        Boolean programChooses;
        const char* window;
    } cases[] = {{kTrue, "frmUnkProgm"}, {kFalse, "frmUnkTeach"}};
    for (const auto& c : cases) {
        opened.clear();
        frmInitial* w = start();
        ASSERT_NE(w, nullptr);
        // Set after start() and before the click, so it is the click that reads which sign-in
        // window to open.
        m.ProgramChoosesUnknowns = c.programChooses;
        w->cmdInitial_Click();
        EXPECT_EQ(opened, QStringList{c.window});
        EXPECT_EQ(forms::find(forms::names::frmInitial), nullptr) << "the start window is gone";
    }
}

TEST_F(StartWindow, CommandLineIsUsedOnlyOnce)
{
    // A file in users/ whose contents are not a user file, passed as the command line so the first
    // Continue reads it.
    const QString path = folder.file("users/damaged.ovg");
    QFile damaged(path);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a user file\r\n");
    damaged.close();
    frmInitial* w = start(path);
    ASSERT_NE(w, nullptr);
    w->cmdInitial_Click();
    EXPECT_TRUE(orvtest::msgLog().lastPrompt().startsWith("The file " + path)) << "the command line was read";
    EXPECT_TRUE(m.UserFilePath.isEmpty()) << "a refused file is forgotten";
    // CommandLineUsed now records the command line as spent; the second start below passes the
    // same path and still goes to a sign-in window.
    EXPECT_EQ(m.CommandLineUsed, "yes");
    // An unreadable file leads out through the quit window.
    EXPECT_EQ(opened, QStringList{"frmQuit"});
    // "Invalid password." is 17 characters, so with 25 blanks the buffer holds 42.
    EXPECT_EQ(m.TextBuffer, "Invalid password." + QString(25, ' '));
    EXPECT_EQ(m.TextBuffer.size(), 42);

    // The restart for a new user: a sign-in window now, whatever the command line.
    forms::unloadAll();
    opened.clear();
    m.NameCount = 0;
    w = start(path);
    ASSERT_NE(w, nullptr);
    m.ProgramChoosesUnknowns = kTrue;
    w->cmdInitial_Click();
    EXPECT_EQ(opened, QStringList{"frmUnkProgm"});
}

TEST_F(StartWindow, InstructorCommandOpensTheUnknownSelection)
{
    frmInitial* w = start();
    ASSERT_NE(w, nullptr);
    if (!forms::isRegistered(forms::names::frmSelectUnks)) {
        w->instructorSelection(); // not part of this program: the start window stays
        EXPECT_EQ(forms::find(forms::names::frmInitial), w);
        forms::registerForm(forms::names::frmSelectUnks, [] { return new frmSelectUnks; });
    }
    w->instructorSelection();
    EXPECT_EQ(forms::find(forms::names::frmInitial), nullptr);
    ASSERT_NE(forms::find(forms::names::frmSelectUnks), nullptr);
    EXPECT_TRUE(forms::find(forms::names::frmSelectUnks)->isVisible());
    // The selection window is shown modeless, so nothing in this test closes it; TearDown unloads
    // it.
    EXPECT_FALSE(forms::find(forms::names::frmSelectUnks)->isModal());
    EXPECT_TRUE(m.UserFilePath.isEmpty()) << "no user file is read on this road";
}

// The start on each lab folder as a student's account finds it: a folder
// that is not there or may not be searched is told as what it is and the
// program ends, nothing written; an orvanto.ini that cannot be read leaves
// the defaults for this run and stays as it is; the defaults are written
// only where the folder shows that no orvanto.ini is there.
TEST_F(StartWindow, StartsOnEachLabFolderAsAStudentFindsIt)
{
    const coretest::LabFolders lab;
    struct Row {
        const char* what;
        QString folder;
        bool goesOn;
        std::optional<MsgIcon> icon; // the one message's icon; none: no message
        QString words;               // in the message
        Boolean passwordRequired;    // going on, True: the defaults are in use, False: the file's settings
    };
    // clang-format off
    const Row rows[] = {
        {"no folder", lab.missing(), false, MsgIcon::Critical, "does not exist on this computer", kTrue},
        {"a file in its place", lab.fileInPlace(), false, MsgIcon::Critical, "is a file, not a folder", kTrue},
        {"a folder without search permission", lab.unsearchable(), false, MsgIcon::Critical,
         "your account may not look inside the program folder", kTrue},
        {"a folder behind one without search permission", lab.behindABarredFolder(), false, MsgIcon::Critical,
         "may not open a folder on the way to the program folder", kTrue},
        {"a folder without read permission", lab.unlisted(), true, std::nullopt, "", kFalse},
        {"orvanto.ini without read permission", lab.settingsUnreadable(), true, MsgIcon::Exclamation,
         "your account may not read it", kTrue},
        {"orvanto.ini a folder", lab.settingsAFolder(), true, MsgIcon::Exclamation, "is a folder, not a file", kTrue},
        {"orvanto.ini a link into a folder that is not there", lab.settingsALinkToNothing(), true, MsgIcon::Exclamation,
         "is a link to a file that cannot be reached", kTrue},
        {"no orvanto.ini in a folder that can be searched", lab.settingsAbsent(), true, MsgIcon::Information,
         "Orvanto.ini needed to be created.", kTrue},
        {"a readable orvanto.ini", lab.readable(), true, std::nullopt, "", kFalse},
    };
    // clang-format on
    ASSERT_TRUE(claimSingleCopy()); // the lock's folder is the test account's
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Each row points the program at its own lab folder; the last line of the test restores
        // the fixture's folder for later tests.
        qputenv("ORVANTO_HOME", r.folder.toLocal8Bit());
        // Fresh state for each row, so one row's settings cannot carry over into the next row's
        // PasswordRequired.
        resetModOrvan();
        orvtest::msgLog().shown.clear();
        orvtest::programEnds() = 0;
        const QStringList before = lab.contents();
        bool started = false;
        {
            // Scoped so the test's own account is back before the checks and the listing below;
            // where the switch fails, the whole test is skipped.
            orvtest::AsOrdinaryUser student;
            if (!student.ok())
                GTEST_SKIP() << "root cannot act as the account nobody here";
            started = startStudentProgram(QString());
        }
        EXPECT_EQ(started, r.goesOn);
        // A refused folder ends the program exactly once; a folder the start goes on with never
        // ends it.
        EXPECT_EQ(orvtest::programEnds(), r.goesOn ? 0 : 1);
        if (!r.goesOn) {
            EXPECT_TRUE(forms::loadedForms().isEmpty()) << "no window is left";
        }
        const auto& shown = orvtest::msgLog().shown;
        ASSERT_EQ(shown.size(), r.icon ? 1u : 0u);
        if (r.icon) {
            EXPECT_EQ(shown[0].icon, *r.icon);
            EXPECT_TRUE(shown[0].prompt.contains(r.words)) << shown[0].prompt.toStdString();
            // No message speaks of writing, including the one that tells orvanto.ini had to be
            // created.
            EXPECT_FALSE(shown[0].prompt.contains("writing")) << shown[0].prompt.toStdString();
        }
        if (r.goesOn) {
            EXPECT_EQ(m.PasswordRequired, r.passwordRequired);
        }
        QStringList after = lab.contents();
        // Only where orvanto.ini was absent is a file added: it must hold the defaults, and its
        // listing entries, which start with its name and a space, are dropped before comparing.
        if (r.folder == lab.settingsAbsent()) {
            const ConfigFileRead written = readConfigFileAsIs(r.folder + "/orvanto.ini");
            EXPECT_TRUE(written.usable && isTrue(written.settings.PasswordRequired)) << "the defaults are written";
            after.removeIf([](const QString& name) { return name.startsWith("/ini-absent/orvanto.ini "); });
        }
        EXPECT_EQ(after, before) << "nothing else is written";
        forms::unloadAll();
    }
    qputenv("ORVANTO_HOME", folder.path().toLocal8Bit());
}

#include "test_startup.moc"
