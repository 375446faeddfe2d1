// A lab's program folder as a lab makes it on its share: only orvanto.ini
// and a sticky users/. Everything the program ships (the unknowns, their
// pictures, the help) comes from the installed program, the build's here:
// the instructor's ovallocate makes and shows a student's file there, and the
// student's whole session runs there through the real windows, from the
// sign-in to a save. Nothing but the student's file is written into the
// folder.
#include "core/configfile.h"
#include "core/forms/frmNewPassword.h"
#include "core/forms/passwordbox.h"
#include "core/forms/registercore.h"
#include "core/forms/signinwindows.h"
#include "core/forms/welcomewindows.h"
#include "core/modorvan.h"
#include "core/unknownfile.h"
#include "mainwindow/forms/frmAssignments.h"
#include "mainwindow/forms/frmOVMain.h"
#include "mainwindow/forms/frmReportProgress.h"
#include "mainwindow/forms/frmResult.h"
#include "mainwindow/forms/frmStructure.h"
#include "mainwindow/forms/registermainwindow.h"
#include "platform/filedialog.h"
#include "platform/forms/formregistry.h"
#include "platform/forms/helpviewer.h"
#include "platform/programfolder.h"
#include "platform/textfile.h"
#include "tests/common/testsupport.h"
#include "tests/core/programrun.h"
#include "tests/signin/signinsupport.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace orv;
using namespace orvtest;

namespace {

// The build's ovallocate, as the instructor runs it on the lab's folder
// (ORVANTO_HOME, which the test program passes on).
coretest::ProgramRun ovallocate(const QStringList& args)
{
    return coretest::runProgram(qEnvironmentVariable("ORV_PROGRAM_DIR") + QStringLiteral("/ovallocate"), args);
}

} // namespace

TEST(LabFolder, HoldingOnlyTheLabsFilesItServesTheAllocationAndAStudentsWholeSession)
{
    ProgramFolder folder{ProgramFolder::LabsFilesOnly{}};
    const QString installed = installedDataFolder();
    ASSERT_EQ(installed, qEnvironmentVariable("ORV_PROGRAM_DIR"));
    // The instructor allocates the unknowns (ovsetup's "By instructor").
    ConfigSettings settings = defaultConfigSettings();
    settings.ProgramChoosesUnknowns = kFalse;
    ASSERT_TRUE(writeFileAtomic(folder.file("orvanto.ini"), studentConfigFileBytes(settings)).written());

    // --- The instructor makes the student's file ---
    const QString ada = folder.file("users/ada.ovg");
    const coretest::ProgramRun made = ovallocate({"--unknowns", "05,12,33", ada});
    ASSERT_EQ(made.status, 0) << made.err.toStdString();
    EXPECT_EQ(made.err, QString()) << "the lab's settings are read: the list is followed";
    const coretest::ProgramRun shown = ovallocate({"--show", ada});
    EXPECT_EQ(shown.status, 0) << shown.err.toStdString();
    EXPECT_TRUE(shown.out.contains("Current unknown: 5\n")) << shown.out.toStdString();

    // --- The student signs in with it ---
    registerCoreForms();
    registerMainwindowForms();
    InitProgram();
    ResetProgress();
    ReadConfigFile();
    ASSERT_EQ(modOrvan.ProgramChoosesUnknowns, kFalse);
    const QString password = "kordavia1";
    Robot robot;
    bool picturesShown = false, assignmentsShown = false;
    robot.on["frmUnkTeach"] = [](QWidget* w) { as<frmUnkTeach>(w)->cmdUserData[0]->click(); };
    robot.on["frmNewUser"] = [](QWidget* w) { as<frmNewUser>(w)->cmdNewUser->click(); };
    robot.on["frmOldUser"] = [](QWidget* w) { as<frmOldUser>(w)->cmdOldUser->click(); };
    robot.on["frmTips"] = [](QWidget* w) { as<frmTips>(w)->cmdTipsOk->click(); };
    robot.on["frmResult"] = [](QWidget* w) { as<frmResult>(w)->cmdResultOk->click(); };
    robot.on["frmNewPassword"] = [&](QWidget* w) {
        auto* p = as<frmNewPassword>(w);
        p->txtNewPassword->setText(password);
        p->cmdNewPassword->click(); // once to give it, once to confirm
    };
    robot.on["frmStructure"] = [&](QWidget* w) {
        auto* s = as<frmStructure>(w);
        picturesShown = s->PictureCount > 0;
        for (int k = 0; k < s->PictureCount; ++k)
            picturesShown = picturesShown && !s->Structure[k]->pixmap().isNull();
        if (s->PictureCount > 0)
            QTest::mouseClick(s->Structure[s->AnswerPicture], Qt::LeftButton);
        else
            s->cmdStructureOk->click();
    };
    bool assignmentsAsked = false;
    robot.on["frmReportProgress"] = [&](QWidget* w) {
        auto* r = as<frmReportProgress>(w);
        if (r->cmdAssign->isVisible() && !assignmentsAsked) {
            assignmentsAsked = true;
            r->cmdAssign->click(); // the report is answered again once they close
        } else {
            r->cmdReportok->click();
        }
    };
    robot.on["frmAssignments"] = [&](QWidget* w) {
        auto* a = as<frmAssignments>(w);
        assignmentsShown = a->picAssignments->isVisible() && !a->picAssignments->pixmap().isNull();
        a->cmdAssignmentsOk->click();
    };
    setFileDialogPresenter([&](const FileDialogRequest& r) { return r.save ? QString() : ada; });
    auto* teach = forms::instance<frmUnkTeach>();
    forms::showModal(teach);
    auto* main = forms::loaded<frmOVMain>();
    ASSERT_TRUE(main) << "signed in; seen: " << robot.seen.join(u',').toStdString();
    // The unknown was read from the installed data.
    EXPECT_EQ(modOrvan.CurrentUnknown, 5);
    EXPECT_EQ(modOrvan.FilePathBuffer, installed + "/unks/ovunk" + UnknownFileCode(5) + ".txt");
    EXPECT_GT(modOrvan.NameCount, 0);

    main->mnuPhysPropItem_Click(1);
    EXPECT_TRUE(robot.seen.contains("frmResult"));

    // --- The help, from the installed help file ---
    main->clickMenu("mnuHelpGroup1", 0);
    HelpViewer* help = currentHelpViewer();
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->showingContents()) << help->shownText().toStdString();
    EXPECT_GT(help->findChild<QListWidget*>()->count(), 10);
    help->close();

    // --- A structure chosen among the installed pictures, then its assignments ---
    main->mnuNameItem_Click(1);
    EXPECT_TRUE(picturesShown) << "the structure pictures of unknown 5";
    EXPECT_TRUE(robot.seen.contains("frmReportProgress"));
    EXPECT_TRUE(assignmentsShown) << "the spectral assignments of unknown 5";
    EXPECT_EQ(modOrvan.CompletedUnknowns, "05");
    EXPECT_EQ(modOrvan.CurrentUnknown, 12) << "the next allocated unknown, read from the installed data too";
    EXPECT_EQ(modOrvan.FilePathBuffer, installed + "/unks/ovunk" + UnknownFileCode(12) + ".txt");

    // --- A save into the lab's users/ ---
    main = forms::loaded<frmOVMain>();
    ASSERT_TRUE(main);
    main->clickMenu("mnuSaveCont");
    const UserFileContents saved = readBack(ada);
    ASSERT_TRUE(saved.ok()) << saved.error.toStdString();
    EXPECT_EQ(saved.password, password);
    EXPECT_EQ(saved.record.completedUnknowns, "05");
    EXPECT_EQ(saved.record.progress.CurrentUnknown, 12);

    forms::unloadAll();
    setFileDialogPresenter({});
    letGoOfUserFile();

    // The folder still holds only the lab's own files.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({"orvanto.ini", "users"}));
    struct stat users {};
    ASSERT_EQ(::stat(QFile::encodeName(folder.file("users")).constData(), &users), 0);
    EXPECT_EQ(users.st_mode & 07777, 01777u);
}
