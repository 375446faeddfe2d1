// The end of a lab session with the student program open, through the real
// program: the built orvantos runs as a child process on a program folder of
// its own, a robot preloaded into it signs the student in and reveals an
// item, and the test then ends it as a shutdown or logout would (SIGTERM,
// SIGHUP, SIGINT, the session manager's order to quit, the X server gone).
// Each must end the program at once the way the main window's close box
// leaves: the work saved in the user file, the file whole, its in-use mark
// gone, no window shown. The road's choices where the close box would ask
// are checked in the program itself; the setup program is ended too.
#include "core/configfile.h"
#include "core/forms/registercore.h"
#include "core/modorvan.h"
#include "core/userfile.h"
#include "core/userrecord.h"
#include "mainwindow/forms/frmOVMain.h"
#include "mainwindow/forms/registermainwindow.h"
#include "mainwindow/forms/systemroad.h"
#include "mainwindow/mainmenus.h"
#include "mainwindow/savedata.h"
#include "platform/filecopies.h"
#include "platform/filedialog.h"
#include "platform/fileinuse.h"
#include "platform/forms/formregistry.h"
#include "platform/runtime.h"
#include "platform/textfile.h"
#include "tests/common/childcopy.h"
#include "tests/common/testsupport.h"
#include "tests/signin/signinsupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <atomic>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace orv;

namespace {

constexpr int kReadyMs = 60000; // a loaded machine may take this long to start it
constexpr int kEndMs = 15000;   // the end itself is a save and a remove

const char* const kPassword = "kordavia1";

// A built program (the student program unless named) with the robot in it,
// on the test's folder.
class RunningProgram {
public:
    // `display`: an X display to run on, else none (offscreen).
    // `childSetup` runs in the child before the program starts; `extraEnv`
    // is added to its environment.
    RunningProgram(const QString& programFolder, const QStringList& args, const QString& script,
                   const QString& display = QString(), const QString& program = QStringLiteral(ORV_STUDENT_PROGRAM),
                   std::function<void()> childSetup = {}, const QProcessEnvironment& extraEnv = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(extraEnv);
        env.insert(QStringLiteral("ORVANTO_HOME"), programFolder);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"),
                   display.isEmpty() ? QStringLiteral("offscreen") : QStringLiteral("xcb"));
        if (!display.isEmpty())
            env.insert(QStringLiteral("DISPLAY"), display);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
        env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(ORV_ROBOT_LIBRARY));
        env.insert(QStringLiteral("ORV_ROBOT"), script);
        // Under the sanitizers: the program ends with exit() from inside an
        // event loop, its windows alive on the stack, which the leak check
        // would count as leaks; every other error still ends it, with an
        // exit code of its own (Qt's own end on a lost display is 1, as is
        // the sanitizers' by default).
        for (const QString& options : {QStringLiteral("ASAN_OPTIONS"), QStringLiteral("UBSAN_OPTIONS")})
            if (env.contains(options))
                env.insert(options, env.value(options) + QStringLiteral(":exitcode=86")
                                        + (options.startsWith(u'A') ? QStringLiteral(":detect_leaks=0") : QString()));
        QFile::setPermissions(runtime_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        process_.setProcessEnvironment(env);
        process_.setWorkingDirectory(programFolder);
        if (childSetup)
            process_.setChildProcessModifier(childSetup);
        process_.start(program, args);
        // Signals go through a handle on this very process: once it has
        // ended, none can reach another process given the same number.
        if (process_.waitForStarted())
            pidfd_ = static_cast<int>(::syscall(SYS_pidfd_open, static_cast<pid_t>(process_.processId()), 0));
    }
    ~RunningProgram()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill(); // the watchdog: a program that did not end
            process_.waitForFinished(5000);
        }
        if (pidfd_ >= 0)
            ::close(pidfd_);
    }
    // Waits for the robot's "READY label".
    bool waitReady(const QString& label)
    {
        const QByteArray line = "READY " + label.toUtf8() + '\n';
        return orvtest::readOutputUntil(
            process_, out_, [&line](const QByteArray& out) { return out.contains(line); }, kReadyMs);
    }
    // Waits for the robot's "TEXT label ..." line, until `ms` have passed;
    // gives what follows the label, empty when it never came.
    QString waitText(const QString& label, int ms)
    {
        const QByteArray start = "TEXT " + label.toUtf8() + ' ';
        const auto line = [&start](const QByteArray& out) -> std::optional<QByteArray> {
            const qsizetype at = out.startsWith(start) ? 0 : out.indexOf('\n' + start);
            if (at < 0)
                return std::nullopt;
            const qsizetype from = at == 0 ? 0 : at + 1, end = out.indexOf('\n', from);
            return end < 0 ? std::nullopt : std::optional(out.mid(from + start.size(), end - from - start.size()));
        };
        if (!orvtest::readOutputUntil(
                process_, out_, [&line](const QByteArray& out) { return line(out).has_value(); }, ms))
            return {};
        return QString::fromUtf8(*line(out_));
    }
    // Waits until the windows on show, as the robot last told them, are
    // `windows` (class names, in any order): a window the robot closed
    // before its last step may still be on show when that step is told.
    bool waitWindows(QStringList windows)
    {
        windows.sort();
        return orvtest::readOutputUntil(
            process_, out_, [&windows](const QByteArray& out) { return shownIn(out) == windows; }, kReadyMs);
    }
    void signal(int signo) const
    {
        ASSERT_GE(pidfd_, 0) << "no handle on the process";
        ::syscall(SYS_pidfd_send_signal, pidfd_, signo, nullptr, 0);
    }
    bool waitEnd()
    {
        const bool ended = process_.waitForFinished(kEndMs);
        out_ += process_.readAllStandardOutput();
        return ended;
    }
    bool endedNormally(int code = 0) const
    {
        return process_.state() == QProcess::NotRunning && process_.exitStatus() == QProcess::NormalExit
            && process_.exitCode() == code;
    }
    // What the program and the robot said, for failure messages.
    // Everything the program said so far (asked again, the same and more).
    std::string log()
    {
        out_ += process_.readAllStandardOutput();
        err_ += process_.readAllStandardError();
        return (out_ + "--- error output:\n" + err_).toStdString();
    }

private:
    // The windows of the robot's last whole "WINDOWS a,b,c" line, sorted.
    static QStringList shownIn(const QByteArray& out)
    {
        QList<QByteArray> lines = out.split('\n');
        lines.removeLast(); // not yet a whole line
        for (auto line = lines.crbegin(); line != lines.crend(); ++line)
            if (line->startsWith("WINDOWS "))
                return QString::fromUtf8(line->mid(8)).split(u',', Qt::SkipEmptyParts);
        return {};
    }
    QTemporaryDir runtime_;
    QProcess process_;
    QByteArray out_, err_;
    int pidfd_ = -1;
};

// Signs in on the command line with the password, passes the welcome
// window, and reveals physical property `menuIndex` (1 the melting point,
// 6 the infrared spectrum in its viewer).
QString signInAndReveal(int menuIndex = 1)
{
    return QStringLiteral("frmInitial:click:cmdInitial;"
                          "frmTestPassword:type:txtTestPassword:%1;frmTestPassword:click:cmdTestPassword;"
                          "frmNewUser:close;frmOVMain:menu:mnuPhysPropItem%2;")
        .arg(QLatin1String(kPassword))
        .arg(menuIndex);
}

int meltingPoint() { return itemForMenuIndex(QStringLiteral("mnuPhysPropItem"), 1); }

class SystemEndTest : public orvtest::StudentFileTest {
protected:
    SystemEndTest() : StudentFileTest(QStringLiteral("anna"), {3}) {}
    void SetUp() override
    {
        StudentFileTest::SetUp();
        InitProgram();
        ResetProgress();
        ReadConfigFile(); // defaults: passwords required, sessions saved
        orvtest::saveStudentLeftOnUnknown3(path, QString::fromLatin1(kPassword));
        before_ = readBytes();
    }
    // The state of a student signed in on unknown 3 of the saved file, the
    // forms registered; nothing held yet.
    void signInOnUnknown3()
    {
        registerCoreForms();
        registerMainwindowForms();
        InitProgram();
        ResetProgress();
        ReadConfigFile();
        m.CurrentUnknown = 3;
        m.UserFilePath = path;
        m.Password = QString::fromLatin1(kPassword);
    }
    // After a system end taken by hand: the program's state as before it,
    // the main window gone without saving, the file let go.
    void leaveAfterTheEnd(QWidget* main)
    {
        resetSystemEndForTests();
        registerCoreForms();
        registerMainwindowForms();
        m.QuitReason.clear();
        forms::unload(main);
        orvtest::letGoOfUserFile();
    }
    QByteArray readBytes() const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The file as it was before the student signed in.
    void restoreFile() const
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(before_) == before_.size());
    }
    bool markThere() const
    {
        return QFileInfo::exists(FileInUse::markPath(path)) || QFileInfo::exists(FileInUse::secondMarkPath(path));
    }
    // No unfinished copy of a write is left in users/.
    QStringList leftovers() const
    {
        return QDir(folder.file(QStringLiteral("users"))).entryList({QStringLiteral("*.orvtmp")}, QDir::Files);
    }
    QByteArray before_;
};

struct SignalCase {
    const char* name;
    int signo;
    int menuIndex;      // the physical property revealed
    const char* window; // the window it opened (modal)
    bool left;          // that window is still open at the end
};

} // namespace

TEST_F(SystemEndTest, EachSignalSavesTheWorkAndLetsTheFileGo)
{
    // clang-format off
    const SignalCase cases[] = {
        {"SIGTERM, the result window open", SIGTERM, 1, "frmResult", true},
        {"SIGTERM, the main window alone",  SIGTERM, 1, "frmResult", false},
        {"SIGTERM, a spectrum viewer open", SIGTERM, 6, "frmIr",     true},
        {"SIGHUP, the result window open",  SIGHUP,  1, "frmResult", true},
        {"SIGHUP, the main window alone",   SIGHUP,  1, "frmResult", false},
        {"SIGINT, the main window alone",   SIGINT,  1, "frmResult", false},
    };
    // clang-format on
    for (const SignalCase& c : cases) {
        SCOPED_TRACE(c.name);
        restoreFile();
        const QString window = QString::fromLatin1(c.window);
        const QString script = signInAndReveal(c.menuIndex)
                             + (c.left ? window + QStringLiteral(":ready:work")
                                       : window + QStringLiteral(":close;frmOVMain:ready:work"));
        RunningProgram student(folder.path(), {path}, script);
        ASSERT_TRUE(student.waitReady(QStringLiteral("work"))) << student.log();
        const QStringList shown = c.left ? QStringList{QStringLiteral("frmOVMain"), window}
                                         : QStringList{QStringLiteral("frmOVMain")};
        ASSERT_TRUE(student.waitWindows(shown)) << student.log();
        EXPECT_TRUE(markThere()) << "the session holds its file";
        EXPECT_EQ(readBytes(), before_) << "nothing saved before the end";

        student.signal(c.signo);
        ASSERT_TRUE(student.waitEnd()) << student.log();
        EXPECT_TRUE(student.endedNormally()) << student.log();
        const UserRecord r = orvtest::userFileRecord(path);
        EXPECT_EQ(r.progress.CurrentUnknown, 3);
        const int item = itemForMenuIndex(QStringLiteral("mnuPhysPropItem"), c.menuIndex);
        EXPECT_TRUE(r.progress.ItemsRevealed[item] == kTrue) << "the revealed item is saved\n" << student.log();
        EXPECT_FALSE(markThere()) << student.log();
        EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(u' ').toStdString();
    }
}

TEST_F(SystemEndTest, ASpectrumSeenAfterASaveIsSavedAtTheEnd)
{
    // The viewer's reveal counts as a change like any other: the end writes it.
    const int infrared = itemForMenuIndex(QStringLiteral("mnuPhysPropItem"), 6);
    RunningProgram student(folder.path(), {path},
                           signInAndReveal()
                               + QStringLiteral("frmResult:close;frmOVMain:menu:mnuSaveCont;"
                                                "frmOVMain:menu:mnuPhysPropItem6;frmIr:close;"
                                                "frmOVMain:ready:work"));
    ASSERT_TRUE(student.waitReady(QStringLiteral("work"))) << student.log();
    ASSERT_TRUE(student.waitWindows({QStringLiteral("frmOVMain")})) << "the viewer closed\n" << student.log();
    EXPECT_TRUE(orvtest::userFileRecord(path).progress.ItemsRevealed[meltingPoint()] == kTrue) << "the first save";
    student.signal(SIGTERM);
    ASSERT_TRUE(student.waitEnd()) << student.log();
    EXPECT_TRUE(student.endedNormally()) << student.log();
    EXPECT_TRUE(orvtest::userFileRecord(path).progress.ItemsRevealed[infrared] == kTrue) << student.log();
    EXPECT_FALSE(markThere());
}

TEST_F(SystemEndTest, AFailedSaveReportedToAClosedPipeStillLetsTheFileGo)
{
    // At a logout the error output is often a pipe nobody reads any more.
    // The save fails (a folder stands where the file was), its report goes
    // to that pipe, and the program must still let go of its mark. The
    // signal's default action is put back, as a session would start it.
    const auto closedPipe = [] {
        ::signal(SIGPIPE, SIG_DFL);
        int ends[2];
        if (::pipe(ends) == 0) {
            ::close(ends[0]);
            ::dup2(ends[1], 2);
            ::close(ends[1]);
        }
    };
    RunningProgram student(folder.path(), {path}, signInAndReveal() + QStringLiteral("frmResult:ready:work"), QString(),
                           QStringLiteral(ORV_STUDENT_PROGRAM), closedPipe);
    ASSERT_TRUE(student.waitReady(QStringLiteral("work"))) << student.log();
    ASSERT_TRUE(markThere());
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkdir(path));
    student.signal(SIGTERM);
    ASSERT_TRUE(student.waitEnd()) << student.log();
    EXPECT_TRUE(student.endedNormally()) << "not ended by SIGPIPE\n" << student.log();
    EXPECT_FALSE(markThere());
    EXPECT_TRUE(QFileInfo(path).isDir()) << "nothing written in its place";
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(u' ').toStdString();
    QDir().rmdir(path);
}

TEST_F(SystemEndTest, SignalsDuringTheSaveLeaveTheFileWhole)
{
    // Signals keep coming from the first until the program has ended, so
    // that some arrive while the work is being written.
    RunningProgram student(folder.path(), {path}, signInAndReveal() + QStringLiteral("frmResult:ready:work"));
    ASSERT_TRUE(student.waitReady(QStringLiteral("work"))) << student.log();
    std::atomic<bool> ended = false;
    std::thread sender([&] {
        for (int i = 0; !ended; ++i) {
            student.signal(i % 3 == 2 ? SIGHUP : SIGTERM);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    const bool finished = student.waitEnd();
    ended = true;
    sender.join();
    ASSERT_TRUE(finished) << student.log();
    EXPECT_TRUE(student.endedNormally()) << student.log();
    const UserRecord r = orvtest::userFileRecord(path);
    EXPECT_TRUE(r.progress.ItemsRevealed[meltingPoint()] == kTrue) << student.log();
    EXPECT_FALSE(markThere());
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(u' ').toStdString();
}

TEST_F(SystemEndTest, TheSessionManagersEndTakesTheSameRoad)
{
    // Its order to end reaches the program as the application's Quit event,
    // which would otherwise close each window in turn and ask.
    RunningProgram student(folder.path(), {path},
                           signInAndReveal() + QStringLiteral("frmResult:click:cmdResultOk;frmOVMain:quit"));
    ASSERT_TRUE(student.waitEnd()) << student.log();
    EXPECT_TRUE(student.endedNormally()) << student.log();
    const UserRecord r = orvtest::userFileRecord(path);
    EXPECT_TRUE(r.progress.ItemsRevealed[meltingPoint()] == kTrue) << student.log();
    EXPECT_FALSE(markThere());
}

TEST_F(SystemEndTest, AnEndDuringTheSignInLetsTheFileGoUnchanged)
{
    // The password window is open: the file is marked, nothing of it is in
    // the program yet, so there is nothing to save.
    RunningProgram student(folder.path(), {path},
                           QStringLiteral("frmInitial:click:cmdInitial;frmTestPassword:ready:password"));
    ASSERT_TRUE(student.waitReady(QStringLiteral("password"))) << student.log();
    EXPECT_TRUE(markThere());
    student.signal(SIGTERM);
    ASSERT_TRUE(student.waitEnd()) << student.log();
    EXPECT_TRUE(student.endedNormally()) << student.log();
    EXPECT_EQ(readBytes(), before_);
    EXPECT_FALSE(markThere());
}

// Starts an X server of its own on a free display; empty when it cannot.
QString startXServer(QProcess& server, const QString& xvfb)
{
    // It names the display it took on its standard output.
    server.start(xvfb,
                 {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                  QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1280x1024x24")});
    QByteArray out;
    orvtest::readOutputUntil(
        server, out, [](const QByteArray& said) { return said.contains('\n'); }, kReadyMs);
    bool ok = false;
    const int number = out.trimmed().toInt(&ok);
    return ok ? QStringLiteral(":%1").arg(number) : QString();
}

namespace {

// Ends the X server under the running program, as a logout does: the
// program ends with Qt's own exit code, and no sanitizer has anything to
// say of the road it took.
void endTheDisplay(QProcess& server, RunningProgram& student)
{
    server.kill();
    server.waitForFinished(5000);
    ASSERT_TRUE(student.waitEnd()) << student.log();
    EXPECT_TRUE(student.endedNormally(1)) << "Qt's own exit code\n" << student.log();
    const std::string log = student.log();
    EXPECT_EQ(log.find("AddressSanitizer"), std::string::npos) << log;
    EXPECT_EQ(log.find("runtime error"), std::string::npos) << log;
}

} // namespace

TEST_F(SystemEndTest, TheDisplayGoneSavesAsTheProgramExits)
{
    // A logout ends the X server; Qt then ends the program with exit(1) as
    // soon as it notices, with only its warning first, at which the road
    // runs: nothing it touches may be gone by then (under the sanitizers a
    // use after free ends the program with 86). Needs an X server of its own
    // to end (Xvfb).
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        GTEST_SKIP() << "Xvfb is not installed";
    const QString mark = FileInUse::markPath(path);
    struct Case {
        const char* what;
        QString script;
        int revealed;      // the physical property revealed and saved at the end; 0: none, nothing opened
        QStringList shown; // the windows on show when the display goes
    };
    // clang-format off
    const Case cases[] = {
        {"the result window open", signInAndReveal() + QStringLiteral("frmResult:ready:work"), 1,
         {"frmOVMain", "frmResult"}},
        {"the main window alone",
         signInAndReveal() + QStringLiteral("frmResult:click:cmdResultOk;frmOVMain:ready:work"), 1, {"frmOVMain"}},
        {"a spectrum viewer open", signInAndReveal(6) + QStringLiteral("frmIr:ready:work"), 6, {"frmIr", "frmOVMain"}},
        // Another machine's mark: the sign-in asks whether to open the file anyway.
        {"a message box open", QStringLiteral("frmInitial:click:cmdInitial;QMessageBox:ready:work"), 0,
         {"QMessageBox"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool asking = c.revealed == 0;
        if (asking) {
            ASSERT_TRUE(createFileExclusive(mark, markText(orvtest::markOfLabPc07()), 0644).written());
        }
        const QByteArray markBefore = readFileBytes(mark).value_or(QByteArray());
        QProcess server;
        const QString display = startXServer(server, xvfb);
        ASSERT_FALSE(display.isEmpty()) << server.readAllStandardError().toStdString();
        RunningProgram student(folder.path(), {path}, c.script, display);
        ASSERT_TRUE(student.waitReady(QStringLiteral("work"))) << student.log();
        ASSERT_TRUE(student.waitWindows(c.shown)) << student.log();
        if (asking)
            EXPECT_EQ(readFileBytes(mark).value_or(QByteArray()), markBefore) << "the other copy's mark, untouched";
        else
            EXPECT_TRUE(markThere()) << "the program holds its file";
        ASSERT_NO_FATAL_FAILURE(endTheDisplay(server, student));
        if (!asking) {
            const UserRecord r = orvtest::userFileRecord(path);
            EXPECT_TRUE(r.progress.ItemsRevealed[itemForMenuIndex(QStringLiteral("mnuPhysPropItem"), c.revealed)]
                        == kTrue)
                << student.log();
        } else {
            EXPECT_EQ(readBytes(), before_) << "nothing of the file was opened";
            EXPECT_EQ(readFileBytes(mark).value_or(QByteArray()), markBefore) << "the other copy's mark stays";
            ASSERT_TRUE(QFile::remove(mark));
        }
        EXPECT_FALSE(markThere()) << student.log();
        EXPECT_TRUE(leftovers().isEmpty());
        restoreFile();
    }
}

TEST_F(SystemEndTest, TheDisplayGoneKeepsARefusedSaveInAFileNamedWithTheTime)
{
    // The student signs in through the Open dialog, which leaves Qt's date
    // and locale data made after the road was installed: by the time an
    // exit handler runs they are gone. Another machine's copy takes the
    // file over meanwhile, so the save at the end is refused and the work
    // goes into NAME-kept-YYYYMMDD-HHMMSS.ovg, its stamp whole.
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        GTEST_SKIP() << "Xvfb is not installed";
    const QString mark = FileInUse::markPath(path);
    QProcess server;
    const QString display = startXServer(server, xvfb);
    ASSERT_FALSE(display.isEmpty()) << server.readAllStandardError().toStdString();
    const QString script = QStringLiteral(
                               "frmInitial:click:cmdInitial;"
                               "frmUnkProgm:click:previous user with saved information;frmUnkProgm:click:&Continue;"
                               "QFileDialog:type:fileNameEdit:%1;QFileDialog:accept;"
                               "frmTestPassword:type:txtTestPassword:%2;frmTestPassword:click:cmdTestPassword;"
                               "frmNewUser:close;frmOVMain:menu:mnuPhysPropItem1;frmResult:ready:work")
                               .arg(path, QLatin1String(kPassword));
    RunningProgram student(folder.path(), {}, script, display);
    ASSERT_TRUE(student.waitReady(QStringLiteral("work"))) << student.log();
    ASSERT_TRUE(student.waitWindows({QStringLiteral("frmOVMain"), QStringLiteral("frmResult")})) << student.log();
    ASSERT_TRUE(markThere()) << "the program holds its file\n" << student.log();
    const QByteArray file = readBytes();
    const QByteArray otherMark = markText(orvtest::markOfLabPc07());
    ASSERT_TRUE(writeFileAtomic(mark, otherMark).written());

    ASSERT_NO_FATAL_FAILURE(endTheDisplay(server, student));
    const std::string log = student.log();
    EXPECT_EQ(readBytes(), file) << "the other copy's file is not written";
    EXPECT_EQ(readFileBytes(mark).value_or(QByteArray()), otherMark) << "the other copy's mark stays";

    const QStringList kept =
        QDir(folder.file(QStringLiteral("users"))).entryList({QStringLiteral("anna-kept-*.ovg")}, QDir::Files);
    ASSERT_EQ(kept.size(), 1) << kept.join(u' ').toStdString() << "\n" << log;
    const QString keptPath = folder.file(QStringLiteral("users/") + kept.front());
    const QRegularExpression stamped(
        QRegularExpression::anchoredPattern(QStringLiteral("anna-kept-\\d{8}-\\d{6}\\.ovg")));
    EXPECT_TRUE(stamped.match(kept.front()).hasMatch())
        << "the date and time in the name: " << kept.front().toStdString();
    EXPECT_TRUE(orvtest::userFileRecord(keptPath).progress.ItemsRevealed[meltingPoint()] == kTrue) << log;
    struct stat keptStat {};
    struct stat userStat {};
    ASSERT_EQ(::stat(QFile::encodeName(keptPath).constData(), &keptStat), 0);
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &userStat), 0);
    EXPECT_EQ(keptStat.st_mode & 07777, userStat.st_mode & 07777) << "the user file's permissions";
    EXPECT_NE(log.find(keptPath.toStdString()), std::string::npos) << "the log names the kept file\n" << log;

    ASSERT_TRUE(QFile::remove(keptPath));
    ASSERT_TRUE(QFile::remove(mark));
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(u' ').toStdString();
    restoreFile();
}

// A student left the program signed in on one PC and opened the same file
// on another, choosing Open anyway. This copy's next renewal finds its mark
// taken over and says so in a box that names the other machine; the session
// here then ends with the box still open: its display lost, or a shutdown's
// or logout's signal. The file is the other copy's now, so the work goes into
// a new file beside it, NAME-kept-YYYYMMDD-HHMMSS.ovg, and the session's log
// names the other machine and that file. What made the box's text was made
// after the road was installed: the road must not find it destroyed, whether
// it runs at Qt's warning of the lost display or, with that warning turned
// off, from the exit handler (under the sanitizers a use after free ends the
// program with 86). The ends run side by side, each on a file of its own,
// since the renewal comes only after a minute.
TEST_F(SystemEndTest, AfterATakeOverEachEndKeepsTheWorkAndSaysWhere)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        GTEST_SKIP() << "Xvfb is not installed";
    // The other copy runs under a host name of its own where this test may
    // give it one (root); else its mark, as its sign-in leaves it, stands
    // for it.
    const bool otherCopyRuns = ::geteuid() == 0;
    const QString machine = otherCopyRuns ? QStringLiteral("lab-pc-02") : QStringLiteral("lab-pc-07");
    const QString otherCopy = QStringLiteral("Another copy of Orvanto (on machine ") + machine
                            + QStringLiteral(", account ") + accountName(::geteuid()) + u')';
    struct EndCase {
        const char* what;
        const char* student;
        int signo;         // 0: the display lost
        const char* rules; // Qt's logging rules, where set
    };
    // clang-format off
    const EndCase cases[] = {
        {"the display lost",                          "dora",  0,       nullptr},
        // No warning comes first: the road runs from the exit handler.
        {"the display lost, Qt's warnings turned off", "gerd",  0,       "default.warning=false"},
        {"SIGTERM",                                   "emil",  SIGTERM, nullptr},
        {"SIGHUP",                                    "fritz", SIGHUP,  nullptr},
    };
    // clang-format on
    struct Run {
        explicit Run(const EndCase& end) : c(end) {}
        const EndCase& c;
        QString file;
        QProcess server;
        std::unique_ptr<RunningProgram> program;
        std::unique_ptr<orvtest::ChildCopy> other;
        QByteArray fileTakenOver, otherMark;
    };
    std::vector<std::unique_ptr<Run>> runs;
    for (const EndCase& c : cases) {
        runs.push_back(std::make_unique<Run>(c));
        runs.back()->file = folder.file(QStringLiteral("users/%1.ovg").arg(QLatin1String(c.student)));
    }
    const QString script = signInAndReveal()
                         + QStringLiteral("frmResult:close;frmOVMain:ready:work;QMessageBox:text:box");
    for (const auto& r : runs) {
        SCOPED_TRACE(r->c.what);
        ASSERT_TRUE(QFile::copy(path, r->file));
        QString display;
        if (r->c.signo == 0) {
            display = startXServer(r->server, xvfb);
            ASSERT_FALSE(display.isEmpty()) << r->server.readAllStandardError().toStdString();
        }
        QProcessEnvironment rules;
        if (r->c.rules)
            rules.insert(QStringLiteral("QT_LOGGING_RULES"), QLatin1String(r->c.rules));
        r->program = std::make_unique<RunningProgram>(folder.path(), QStringList{r->file}, script, display,
                                                      QStringLiteral(ORV_STUDENT_PROGRAM), nullptr, rules);
    }
    for (const auto& r : runs) {
        SCOPED_TRACE(r->c.what);
        ASSERT_TRUE(r->program->waitReady(QStringLiteral("work"))) << r->program->log();
        ASSERT_TRUE(r->program->waitWindows({QStringLiteral("frmOVMain")})) << r->program->log();
        const QString mark = FileInUse::markPath(r->file);
        ASSERT_TRUE(QFileInfo::exists(mark)) << "the program holds its file\n" << r->program->log();
        if (otherCopyRuns) {
            r->other = std::make_unique<orvtest::ChildCopy>(std::map<QString, QString>{
                {QStringLiteral("ORV_COPY_FILE"), r->file}, {QStringLiteral("ORV_COPY_HOST"), machine}});
            ASSERT_EQ(r->other->ask("signin anyway"), "in");
        } else {
            ASSERT_TRUE(writeFileAtomic(mark, markText(orvtest::markOfLabPc07())).written());
        }
        r->fileTakenOver = readFileBytes(r->file).value_or(QByteArray());
        r->otherMark = readFileBytes(mark).value_or(QByteArray());
        ASSERT_TRUE(parseMark(r->otherMark).holder && parseMark(r->otherMark).holder->host == machine.toUtf8());
    }
    for (const auto& r : runs) {
        SCOPED_TRACE(r->c.what);
        const QString box = r->program->waitText(QStringLiteral("box"), kInUseRenewSeconds * 1000 + kReadyMs);
        ASSERT_TRUE(box.contains(otherCopy + QStringLiteral(" has opened this file since you signed in")))
            << "the box names the other machine: " << box.toStdString() << "\n"
            << r->program->log();
    }
    for (const auto& r : runs) {
        SCOPED_TRACE(r->c.what);
        if (r->c.signo == 0) {
            ASSERT_NO_FATAL_FAILURE(endTheDisplay(r->server, *r->program));
        } else {
            r->program->signal(r->c.signo);
            ASSERT_TRUE(r->program->waitEnd()) << r->program->log();
            EXPECT_TRUE(r->program->endedNormally()) << r->program->log();
        }
        const QString log = QString::fromStdString(r->program->log());
        const QStringList kept = QDir(folder.file(QStringLiteral("users")))
                                     .entryList({QLatin1String(r->c.student) + QStringLiteral("-kept-*.ovg")},
                                                QDir::Files);
        ASSERT_EQ(kept.size(), 1) << kept.join(u' ').toStdString() << "\n" << log.toStdString();
        const QRegularExpression stamped(QRegularExpression::anchoredPattern(
            QLatin1String(r->c.student) + QStringLiteral("-kept-\\d{8}-\\d{6}\\.ovg")));
        EXPECT_TRUE(stamped.match(kept.front()).hasMatch()) << kept.front().toStdString();
        const QString keptPath = folder.file(QStringLiteral("users/") + kept.front());
        EXPECT_TRUE(log.contains(QStringLiteral("Error writing ") + r->file
                                 + QStringLiteral(". Information not saved. ") + otherCopy
                                 + QStringLiteral(" has opened this file since you signed in, and saving here would "
                                                  "overwrite its work. Orvanto was ended by the system, so your work "
                                                  "has been saved in the new file ")
                                 + keptPath + QStringLiteral(" instead: tell your instructor.")))
            << log.toStdString();
        EXPECT_FALSE(log.contains(QStringLiteral("cannot be shown"))) << log.toStdString();
        EXPECT_TRUE(orvtest::userFileRecord(keptPath).progress.ItemsRevealed[meltingPoint()] == kTrue)
            << "the work kept\n"
            << log.toStdString();
        EXPECT_EQ(readFileBytes(r->file).value_or(QByteArray()), r->fileTakenOver) << "the other copy's file";
        EXPECT_EQ(readFileBytes(FileInUse::markPath(r->file)).value_or(QByteArray()), r->otherMark)
            << "the other copy's mark stays";
        EXPECT_FALSE(QFileInfo::exists(FileInUse::secondMarkPath(r->file)));
    }
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(u' ').toStdString();
}

// The road's choices where the close box would ask, in the program itself:
// nothing may be shown, and nothing may wait for an answer.
namespace {
enum class Named { No, NewFileNoPassword, Existing };
struct RoadCase {
    const char* name;
    bool sessionsSaved; // the settings save sessions: the close box saves
    Named named;
    bool written;       // the file holds the work afterwards
    const char* logged; // what the error output says, nullptr for nothing
};

// Everything written to the error output (descriptor 2) while it lives.
class ErrorOutput {
public:
    ErrorOutput()
    {
        std::fflush(stderr);
        saved_ = ::dup(2);
        if (file_.open())
            ::dup2(file_.handle(), 2);
    }
    ~ErrorOutput() { restore(); }
    QString text()
    {
        restore();
        file_.seek(0);
        return QString::fromLocal8Bit(file_.readAll());
    }

private:
    void restore()
    {
        if (saved_ < 0)
            return;
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
        saved_ = -1;
    }
    QTemporaryFile file_;
    int saved_ = -1;
};
} // namespace

TEST_F(SystemEndTest, TheRoadSavesOnlyWhereTheCloseBoxWouldAndAsksNothing)
{
    // clang-format off
    const RoadCase cases[] = {
        {"no file named yet: no Save dialog, nothing written",       true,  Named::No,                false,
         "Orvanto: the session was not saved when the system ended the program: no file had been named for it "
         "yet. 2 items had been revealed.\n"},
        {"a new file, its password still to choose: not written",    true,  Named::NewFileNoPassword, false,
         "Orvanto: the session was not saved when the system ended the program: no password had been chosen yet "
         "for its file %1. 2 items had been revealed.\n"},
        {"the student's file",                                       true,  Named::Existing,          true,  nullptr},
        {"sessions not saved: the close box does not save",          false, Named::Existing,          false, nullptr},
    };
    // clang-format on
    registerCoreForms();
    registerMainwindowForms();
    const QString fresh = folder.file(QStringLiteral("users/newcomer.ovg"));
    for (const RoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        restoreFile();
        QFile::remove(fresh);
        InitProgram();
        ResetProgress();
        ReadConfigFile();
        m.MultipleSessionsAllowed = vb(c.sessionsSaved);
        m.CurrentUnknown = 3;
        const QString file = c.named == Named::Existing          ? path
                           : c.named == Named::NewFileNoPassword ? fresh
                                                                 : QString();
        m.UserFilePath = file;
        if (c.named == Named::Existing)
            m.Password = QString::fromLatin1(kPassword);
        if (!file.isEmpty()) {
            ASSERT_TRUE(holdUserFile(file).result == UserFileHold::Held);
        }
        auto* main = forms::instance<frmOVMain>();
        ASSERT_TRUE(frmOVMain::sessionOpen());
        m.ItemsRevealed[meltingPoint()] = kTrue; // the work since the last save
        m.ItemsRevealed[1] = kTrue;
        int dialogs = 0;
        setFileDialogPresenter([&dialogs](const FileDialogRequest&) {
            ++dialogs;
            return QString();
        });
        orvtest::msgLog().shown.clear();

        beginSystemEnd();
        ErrorOutput log;
        leaveForSystemEnd();
        const QString logged = log.text();
        EXPECT_EQ(logged, c.logged ? QString::fromLatin1(c.logged).replace(QStringLiteral("%1"), file) : QString());

        EXPECT_EQ(dialogs, 0);
        EXPECT_TRUE(orvtest::msgLog().shown.empty()) << orvtest::msgLog().lastPrompt().toStdString();
        EXPECT_FALSE(markThere());
        EXPECT_FALSE(QFileInfo::exists(FileInUse::markPath(fresh)));
        if (c.named == Named::No)
            EXPECT_EQ(QDir(folder.file(QStringLiteral("users"))).entryList(QDir::Files), QStringList{"anna.ovg"});
        else if (c.written) {
            const auto lines = readFileLines(file);
            ASSERT_TRUE(lines && !lines->isEmpty());
            const UserFileContents saved = parseUserFileLine(lines->value(0));
            EXPECT_TRUE(saved.record.progress.ItemsRevealed[meltingPoint()] == kTrue);
            EXPECT_EQ(saved.password, QString::fromLatin1(kPassword));
        } else if (c.named == Named::NewFileNoPassword)
            EXPECT_FALSE(QFileInfo::exists(fresh)) << "no user file without a password typed twice";
        else
            EXPECT_EQ(readBytes(), before_);

        resetSystemEndForTests();
        registerCoreForms(); // the road took the password windows and the main window's sinks away
        registerMainwindowForms();
        setFileDialogPresenter({});
        m.QuitReason.clear(); // closes without saving
        forms::unload(main);
        EXPECT_EQ(releaseUserFile(), QString());
    }
}

TEST_F(SystemEndTest, TheSetupProgramEndsWithoutWritingUnsavedSettings)
{
    // The instructor changed a setting and chose Exit; the question whether
    // to leave without saving is open when the session ends. The settings
    // stay as they were, and no half-written copy is left.
    const QString ini = folder.file(QStringLiteral("orvanto.ini"));
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray settings = f.readAll();
    f.close();
    const QString program = QFileInfo(QStringLiteral(ORV_STUDENT_PROGRAM)).absolutePath() + QStringLiteral("/ovsetup");
    RunningProgram instructor(folder.path(), {},
                              QStringLiteral("QFileDialog:accept;frmLogin:type::LKeyA!;frmLogin:click:&Continue;"
                                             "frmTabSetup:click:Tips;frmTabSetup:click:&Exit;QMessageBox:ready:asked"),
                              QString(), program);
    ASSERT_TRUE(instructor.waitReady(QStringLiteral("asked"))) << instructor.log();
    instructor.signal(SIGTERM);
    ASSERT_TRUE(instructor.waitEnd()) << instructor.log();
    EXPECT_TRUE(instructor.endedNormally()) << instructor.log();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), settings);
    EXPECT_TRUE(QDir(folder.path()).entryList({QStringLiteral("*.orvtmp")}, QDir::Files).isEmpty());
}

// The session manager asks for the work before it ends the session; the
// program goes on meanwhile, so it saves only what the student's own next
// save would, keeps its file, and asks nothing.
namespace {
struct CommitCase {
    const char* name;
    bool example;     // the solved example is on
    bool passwordSet; // the file's password is chosen
    bool written;
};
} // namespace

TEST_F(SystemEndTest, TheSessionManagersRequestToSaveKeepsTheSessionGoing)
{
    // clang-format off
    const CommitCase cases[] = {
        {"the student's unknown",                false, true,  true},
        {"the solved example on: left to the end", true,  true,  false},
        {"a password still to choose",           false, false, false},
    };
    // clang-format on
    registerCoreForms();
    registerMainwindowForms();
    for (const CommitCase& c : cases) {
        SCOPED_TRACE(c.name);
        restoreFile();
        InitProgram();
        ResetProgress();
        ReadConfigFile();
        m.CurrentUnknown = 3;
        m.UserFilePath = path;
        if (c.passwordSet)
            m.Password = QString::fromLatin1(kPassword);
        ASSERT_TRUE(holdUserFile(path).result == UserFileHold::Held);
        auto* main = forms::instance<frmOVMain>();
        m.ItemsRevealed[meltingPoint()] = kTrue;
        m.ExampleMode = vb(c.example);
        orvtest::msgLog().shown.clear();
        {
            const NoWindows none; // as the request runs
            saveForSessionManager();
        }
        EXPECT_TRUE(orvtest::msgLog().shown.empty()) << orvtest::msgLog().lastPrompt().toStdString();
        EXPECT_TRUE(markThere()) << "the session goes on with its file";
        EXPECT_EQ(m.DataSaved, vb(c.written));
        if (c.written)
            EXPECT_TRUE(orvtest::userFileRecord(path).progress.ItemsRevealed[meltingPoint()] == kTrue);
        else
            EXPECT_EQ(readBytes(), before_);
        m.ExampleMode = kFalse;
        m.QuitReason.clear();
        forms::unload(main);
        EXPECT_EQ(releaseUserFile(), QString());
    }
}

// At a system end with users/ read-only to the student's account, neither
// the save nor the removal of the in-use mark can be done. Nobody reads a
// window then: the log tells both, and that the mark stays, with what that
// means for the next sign-in.
TEST_F(SystemEndTest, AMarkThatCannotBeRemovedAtTheEndIsToldInTheLog)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to take the folder's rights away from an ordinary account";
    const QByteArray users = QFile::encodeName(folder.file(QStringLiteral("users")));
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(users.constData(), 0777), 0);
    signInOnUnknown3();
    {
        orvtest::AsOrdinaryUser student;
        ASSERT_TRUE(student.ok());
        ASSERT_TRUE(holdUserFile(path).result == UserFileHold::Held);
    }
    const QString mark = FileInUse::markPath(path);
    ASSERT_TRUE(QFileInfo::exists(mark));
    ASSERT_EQ(::chmod(users.constData(), 0555), 0);
    auto* main = forms::instance<frmOVMain>();
    m.ItemsRevealed[meltingPoint()] = kTrue;

    testing::internal::CaptureStderr();
    {
        orvtest::AsOrdinaryUser student;
        beginSystemEnd();
        leaveForSystemEnd();
    }
    const QString log = QString::fromStdString(testing::internal::GetCapturedStderr());
    ::chmod(users.constData(), 0777);
    EXPECT_TRUE(log.contains(QStringLiteral("Error writing ") + path + QStringLiteral(". Information not saved.")))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("The in-use mark of your file could not be removed: ") + mark))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Orvanto on this machine opens the file again once this program has "
                                            "ended; elsewhere, the next copy that opens the file asks first whether "
                                            "this one is still running.")))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Orvanto was ended by the system, so the work since the last save is "
                                            "lost")))
        << "no file can be made in a read-only folder either: " << log.toStdString();
    EXPECT_TRUE(QFileInfo::exists(mark)) << "the mark stays, as told";
    EXPECT_EQ(readBytes(), before_) << "nothing saved";

    leaveAfterTheEnd(main);
}

// The save at the system's end is refused: a classmate swapped the user file
// for a link after sign-in (nothing is written through it), or another copy
// opened the file anyway (nothing is written over its work). No window can
// ask for another name, so the work goes into a new file beside the user
// file, made exclusively, which the log names; the student signs in with it
// later.
TEST_F(SystemEndTest, ASaveRefusedAtTheEndIsKeptInANewFile)
{
    const QString other = folder.file(QStringLiteral("notes.txt"));
    const QString givenUp = QStringLiteral("It was given up earlier in this session.");
    const struct {
        const char* what;
        bool link;          // else the mark taken over
        bool refusedBefore; // a save the student made was refused before the end: the file given up
        QString why;
    } cases[] = {
        {"the file swapped for a link", true, false,
         QStringLiteral("someone has put another file, or a shortcut to one, in its place. Tell your instructor.")},
        {"the mark taken over", false, false,
         QStringLiteral("Another copy of Orvanto (on machine lab-pc-07, account ") + accountName(::geteuid())
             + QStringLiteral(") has opened this file since you signed in, and saving here would overwrite its "
                              "work.")},
        {"the file swapped for a link, a save refused before", true, true, givenUp},
        {"the mark taken over, a save refused before", false, true, givenUp},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        signInOnUnknown3();
        m.PasswordVerified = kTrue;
        ASSERT_TRUE(holdUserFile(path).result == UserFileHold::Held);
        auto* main = forms::instance<frmOVMain>();
        ASSERT_TRUE(WriteUserFile()); // the student's last save: the file this copy may replace
        const QByteArray saved = readBytes();
        struct stat userStat {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &userStat), 0);
        const mode_t userMode = userStat.st_mode & 0777;
        if (c.link) {
            ASSERT_TRUE(writeFileAtomic(other, "precious").written());
            ASSERT_EQ(::chmod(QFile::encodeName(other).constData(), 0666), 0); // a classmate's, open to all
            ASSERT_TRUE(QFile::remove(path));
            ASSERT_TRUE(QFile::link(other, path));
        } else {
            ASSERT_TRUE(writeFileAtomic(FileInUse::markPath(path), markText(orvtest::markOfLabPc07())).written());
        }
        m.ItemsRevealed[meltingPoint()] = kTrue;
        if (c.refusedBefore) {
            // Refused, told, and no other name given (the Save dialog cancelled).
            setFileDialogPresenter([](const FileDialogRequest&) { return QString(); });
            EXPECT_NE(WriteUserDataFlow(), SaveOutcome::Saved);
            setFileDialogPresenter({});
            EXPECT_TRUE(m.UserFilePath.isEmpty());
            m.ItemsRevealed[meltingPoint() + 1] = kTrue;
        }

        testing::internal::CaptureStderr();
        beginSystemEnd();
        leaveForSystemEnd();
        const QString log = QString::fromStdString(testing::internal::GetCapturedStderr());
        EXPECT_TRUE(log.contains(c.why
                                 + QStringLiteral(" Orvanto was ended by the system, so your work "
                                                  "has been saved in the new file ")))
            << log.toStdString();
        EXPECT_FALSE(log.contains(QStringLiteral("Your work is kept"))) << log.toStdString();
        if (c.link) {
            EXPECT_EQ(readFileBytes(other).value_or(QByteArray()), QByteArray("precious"));
            EXPECT_TRUE(QFileInfo(path).isSymLink());
        } else {
            EXPECT_EQ(readBytes(), saved) << "the other copy's file is not written";
        }
        const QStringList kept =
            QDir(folder.file(QStringLiteral("users"))).entryList({QStringLiteral("anna-kept-*.ovg")}, QDir::Files);
        ASSERT_EQ(kept.size(), 1) << log.toStdString();
        const QString keptPath = folder.file(QStringLiteral("users/") + kept.front());
        EXPECT_TRUE(log.contains(keptPath + QStringLiteral(" instead: tell your instructor."))) << log.toStdString();
        // The user file's permissions, never those of what was put in its place.
        struct stat keptStat {};
        ASSERT_EQ(::stat(QFile::encodeName(keptPath).constData(), &keptStat), 0);
        EXPECT_EQ(keptStat.st_mode & 0777, c.link ? 0600u : userMode) << "the kept file's permissions";
        EXPECT_TRUE(orvtest::userFileRecord(keptPath).progress.ItemsRevealed[meltingPoint()] == kTrue);
        if (c.refusedBefore) {
            EXPECT_TRUE(orvtest::userFileRecord(keptPath).progress.ItemsRevealed[meltingPoint() + 1] == kTrue);
        }

        leaveAfterTheEnd(main);
        QFile::remove(keptPath);
        QFile::remove(FileInUse::markPath(path));
        QFile::remove(path);
        restoreFile();
    }
}
