// One sign-in from a user file, whichever window chose it: what the outcome
// is for each kind of file, and that a refused file leaves no record behind.
#include "core/configfile.h"
#include "core/forms/frmQuit.h"
#include "core/forms/registercore.h"
#include "core/forms/signinwindows.h"
#include "core/modorvan.h"
#include "core/signin.h"
#include "core/unknownfile.h"
#include "core/userfile.h"
#include "platform/filedialog.h"
#include "platform/fileinuse.h"
#include "platform/forms/formregistry.h"
#include "platform/textfile.h"
#include "tests/common/childcopy.h"
#include "tests/common/testsupport.h"
#include "tests/signin/signinsupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <cstdio>
#include <deque>
#include <functional>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// Writes a user file for the given unknown (0: all done) with a password
// when one is given; the state is cleared afterwards, as at a start.
QString writeUser(const orvtest::ProgramFolder& folder, const char* name, int unknown, const QString& password)
{
    auto& m = modOrvan;
    InitProgram();
    m.UserFilePath = folder.file(QStringLiteral("users/%1.ovg").arg(QLatin1String(name)));
    m.CurrentUnknown = unknown;
    if (unknown == 0) {
        m.CompletedUnknowns = QStringLiteral("03");
        m.UnkResults[1] = {QStringLiteral("11000000000000000000Ethanol"), QStringLiteral("00315")};
    }
    m.Password = password;
    m.PasswordVerified = password.isEmpty() ? kFalse : kTrue;
    EXPECT_TRUE(WriteUserFile());
    const QString path = m.UserFilePath;
    InitProgram();
    return path;
}

// The reader runs here without password windows (nothing is shown, so no
// password is verified); the windows other tests of this program installed
// come back afterwards.
struct NoPasswordWindows {
    NoPasswordWindows() { setPasswordWindows({}); }
    ~NoPasswordWindows() { registerCoreForms(); }
};

} // namespace

TEST(SignIn, OutcomeByFileAndNothingKeptOfARefusedOne)
{
    NoPasswordWindows noWindows;
    orvtest::ProgramFolder folder;
    const QString three = QStringLiteral("unks/ovunk") + UnknownFileCode(3) + QStringLiteral(".txt");
    folder.copyFromSource(QStringLiteral("data/") + three, three);
    struct Case {
        const char* name;
        QString path;
        bool checkName;
        bool passwordRequired;
        SignInResult want;
        bool recordKept;
    };
    const QString plain = writeUser(folder, "anna", 3, {});
    const QString locked = writeUser(folder, "ben", 3, QStringLiteral("benspassword"));
    const QString done = writeUser(folder, "cleo", 0, {});
    const QString missingUnknown = writeUser(folder, "dan", 5, {});
    QFile::copy(plain, folder.file(QStringLiteral("users/anna.txt")));
    const Case cases[] = {
        {"a readable file", plain, true, false, SignInResult::Loaded, true},
        {"every unknown done", done, true, false, SignInResult::AllDone, true},
        {"no such file", folder.file(QStringLiteral("users/nobody.ovg")), true, false, SignInResult::NotFound, false},
        {"not a user file's name", folder.file(QStringLiteral("users/anna.txt")), true, false,
         SignInResult::NotAUserFile, false},
        {"the command line takes any name", folder.file(QStringLiteral("users/anna.txt")), false, false,
         SignInResult::Loaded, true},
        {"no password given", locked, true, true, SignInResult::PasswordRefused, false},
        {"the unknown's data missing", missingUnknown, true, false, SignInResult::UnknownUnreadable, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InitProgram();
        modOrvan.PasswordRequired = c.passwordRequired ? kTrue : kFalse;
        const SignInOutcome out = signInFromUserFile(c.path, c.checkName);
        EXPECT_EQ(out.result, c.want);
        EXPECT_EQ(!modOrvan.UserFilePath.isEmpty(), c.recordKept);
        if (!c.recordKept) {
            EXPECT_EQ(modOrvan.CurrentUnknown, 0);
        }
        if (c.want == SignInResult::AllDone) {
            EXPECT_EQ(modOrvan.QuitReason, "AllDone");
        }
        if (c.want == SignInResult::UnknownUnreadable) {
            EXPECT_FALSE(out.quitMessage.isEmpty());
        }
        if (c.want == SignInResult::NotFound) {
            EXPECT_EQ(out.quitMessage, "The file nobody.ovg was not found in " + folder.file("users") + ".");
        }
        if (c.want == SignInResult::Loaded) {
            EXPECT_EQ(modOrvan.CurrentUnknown, 3);
        }
    }
}

// Two copies of the program on one user file: the second is refused before
// anything of the file is read, with a message naming the file; a mark left
// by a copy that was killed is taken over at once; a mark from another
// machine is told to the student, who may open the file anyway.
TEST(SignIn, ASecondCopyOnTheSameUserFileIsRefused)
{
    NoPasswordWindows noWindows;
    orvtest::ProgramFolder folder;
    const QString three = QStringLiteral("unks/ovunk") + UnknownFileCode(3) + QStringLiteral(".txt");
    folder.copyFromSource(QStringLiteral("data/") + three, three);
    const QString path = writeUser(folder, "anna", 3, {});
    const QByteArray before = orv::readFileBytes(path).value();

    // Another copy of the program (see childrole.cpp), holding the file.
    orvtest::ChildCopy other(std::map<QString, QString>{{QStringLiteral("ORV_COPY_FILE"), path}});
    ASSERT_EQ(other.ask("hold"), "in");

    const auto signIn = [&] {
        InitProgram();
        return signInFromUserFile(path, true);
    };
    SignInOutcome out = signIn();
    EXPECT_EQ(out.result, SignInResult::InUse);
    EXPECT_EQ(out.quitMessage, "The file " + path + " is in use by another copy of Orvanto on this machine (account "
                                   + accountName(::geteuid()) + "). Finish the session there first. Its in-use mark is "
                                   + FileInUse::markPath(path) + ".")
        << out.quitMessage.toStdString();
    EXPECT_TRUE(modOrvan.UserFilePath.isEmpty());
    EXPECT_EQ(modOrvan.CurrentUnknown, 0);
    EXPECT_EQ(orv::readFileBytes(path).value(), before);

    other.kill(); // as a crash would end it: the mark stays behind
    const QString mark = FileInUse::markPath(path);
    ASSERT_TRUE(QFile::exists(mark));
    EXPECT_EQ(signIn().result, SignInResult::Loaded) << "the dead copy's mark is taken over";

    // The same mark as another machine leaves it.
    std::optional<MarkHolder> holder = parseMark(orv::readFileBytes(mark).value()).holder;
    ASSERT_TRUE(holder);
    clearForNextStudent();
    ASSERT_FALSE(QFile::exists(mark)) << "letting go removes the mark";
    holder->pid = 4242;
    holder->host = "lab-pc-07";
    holder->machine = QByteArray(holder->machine.size(), '7');
    holder->boot = QByteArray(holder->boot.size(), '7');
    ASSERT_TRUE(orv::writeFileAtomic(mark, markText(*holder)).written());
    out = signIn();
    EXPECT_EQ(out.result, SignInResult::InUse);
    EXPECT_TRUE(out.quitMessage.contains("has not been opened: it may be open in another copy of Orvanto (marked as "
                                         "in use on machine lab-pc-07, by the account "))
        << out.quitMessage.toStdString();
    orvtest::msgLog().answers = {MsgResult::Yes};
    EXPECT_EQ(signIn().result, SignInResult::Loaded) << "opened anyway";
    clearForNextStudent();
}

// A name typed into a sign-in window's Open dialog that is not there is told
// with the folder it was looked for in, and the dialog opens again in that
// folder, or where that folder is not there, in the nearest one above it that
// is (asked to open in a missing folder, the dialog would offer the folder's
// name as the file's); a cancel then leaves through the quit window as
// before. Both sign-in windows ask so.
TEST(SignIn, ANameNotFoundInTheOpenDialogNamesItsFolderAndAsksAgain)
{
    orvtest::ProgramFolder folder;
    registerCoreForms();
    InitProgram();
    ASSERT_TRUE(ReadConfigFile()); // the defaults: students keep their work
    const QString users = folder.file(QStringLiteral("users"));
    const QString nowhere = folder.file(QStringLiteral("nowhere/deeper"));
    const QString lookElsewhere = QStringLiteral(
        " If you saved your file in another folder, choose it there; if it should be in this one, ask your "
        "instructor.");
    struct Row {
        const char* what;
        std::function<void()> press;
    };
    const Row rows[] = {
        {"a previous user's window",
         [] {
             auto* w = forms::instance<frmUnkProgm>();
             w->optUnkProg[1]->setChecked(true);
             w->cmdUserData_Click();
         }},
        {"the allocated unknowns' window", [] { forms::instance<frmUnkTeach>()->cmdUserData_Click(0); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        orvtest::msgLog().shown.clear();
        std::vector<FileDialogRequest> asked;
        std::deque<QString> answers{users + "/ben.ovg", nowhere + "/ben.ovg", QString()};
        setFileDialogPresenter([&](const FileDialogRequest& req) {
            asked.push_back(req);
            const QString a = answers.empty() ? QString() : answers.front();
            if (!answers.empty())
                answers.pop_front();
            return a;
        });
        QString quitText;
        orvtest::Robot robot;
        robot.on["frmQuit"] = [&](QWidget* w) {
            quitText = orvtest::as<frmQuit>(w)->lblQuit->text();
            forms::unload(w);
        };
        r.press();
        setFileDialogPresenter({});
        ASSERT_EQ(asked.size(), 3u);
        EXPECT_EQ(QDir(asked[0].initialDir), QDir(users));
        EXPECT_FALSE(asked[0].mustExist) << "the program looks for the name itself";
        EXPECT_EQ(QDir(asked[1].initialDir), QDir(users)) << "again where the name was looked for";
        EXPECT_EQ(QDir::cleanPath(asked[2].initialDir).toStdString(), QDir::cleanPath(folder.path()).toStdString())
            << "the nearest folder that is there";
        std::vector<QString> prompts;
        for (const MsgRecord& m : orvtest::msgLog().shown)
            prompts.push_back(m.prompt);
        EXPECT_EQ(prompts, (std::vector<QString>{"The file ben.ovg was not found in " + users + "." + lookElsewhere,
                                                 "The file ben.ovg was not found: the folder " + nowhere
                                                     + " does not exist." + lookElsewhere}));
        EXPECT_TRUE(quitText.startsWith("Error finding file.")) << quitText.toStdString();
        EXPECT_TRUE(modOrvan.UserFilePath.isEmpty());
        forms::unloadAll();
    }
}
