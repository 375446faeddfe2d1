// Whether a process is a running copy of this program: the same program
// installed in another folder of the same machine is the same program; a
// process of another program, or one started at another time, is not.
#include "platform/processcheck.h"
#include "tests/common/childcopy.h"
#include "tests/common/testsupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

using namespace orv;

namespace {

// The process's start in clock ticks since boot, as /proc tells it; -1
// until it can be read.
qint64 startOf(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray stat = f.readAll();
    bool ok = false;
    const qint64 start = stat.mid(stat.lastIndexOf(')') + 2).split(' ').value(19).toLongLong(&ok);
    return ok ? start : -1;
}

// Waits until the child runs its own program (exec done), or a generous
// deadline passes.
bool running(const QProcess& p, const QString& program)
{
    QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired()) {
        if (QFileInfo(QStringLiteral("/proc/%1/exe").arg(p.processId())).symLinkTarget() == program)
            return true;
        QThread::msleep(10);
    }
    return false;
}

// The program each row starts: this test program copied into another
// folder, as built, or another program.
enum class Program { ThisCopiedElsewhere, ThisAsBuilt, Cat };

struct CopyCase {
    const char* what;
    Program program;
    bool shifted; // asked with another start than the process's
    CopyRunning want;
};

class ProcessCheck : public ::testing::TestWithParam<CopyCase> {
protected:
    // This test program, installed a second time in another folder.
    static void SetUpTestSuite()
    {
        otherInstall_ = new QTemporaryDir;
        const QString copy = otherInstall_->filePath(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
        ASSERT_TRUE(QFile::copy(QCoreApplication::applicationFilePath(), copy));
        ASSERT_TRUE(QFile::setPermissions(copy, QFile::permissions(copy) | QFileDevice::ExeOwner));
    }
    static void TearDownTestSuite()
    {
        delete otherInstall_;
        otherInstall_ = nullptr;
    }
    static QString programFile(Program p)
    {
        switch (p) {
        case Program::ThisCopiedElsewhere:
            return otherInstall_->filePath(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
        case Program::ThisAsBuilt: return QCoreApplication::applicationFilePath();
        case Program::Cat: break;
        }
        return QStringLiteral("/bin/cat");
    }
    static inline QTemporaryDir* otherInstall_ = nullptr;
};

} // namespace

// Whether a process is a running copy of this program: this program
// wherever it is installed, started when the mark says; never another
// program. This program runs as a copy of itself (its role), until its
// input ends.
TEST_P(ProcessCheck, ThisProgramFromAnotherFolderIsACopyOfIt)
{
    const CopyCase& c = GetParam();
    const QString program = programFile(c.program);
    if (!QFileInfo::exists(program))
        GTEST_SKIP() << program.toStdString() << " is not here";
    QProcess p;
    p.start(program, c.program == Program::Cat ? QStringList() : orvtest::childCopyArguments());
    ASSERT_TRUE(p.waitForStarted(30000));
    ASSERT_TRUE(running(p, QFileInfo(program).canonicalFilePath()));
    const qint64 start = startOf(p.processId());
    ASSERT_GT(start, 0);
    EXPECT_EQ(copyRunning(p.processId(), c.shifted ? start + 1 : start, ::geteuid()), c.want);
    p.closeWriteChannel();
    if (!p.waitForFinished(30000))
        p.kill();
    p.waitForFinished(30000);
}

INSTANTIATE_TEST_SUITE_P(Rows, ProcessCheck,
                         ::testing::Values(CopyCase{"this program, installed in another folder",
                                                    Program::ThisCopiedElsewhere, false, CopyRunning::Yes},
                                           CopyCase{"this program, as built", Program::ThisAsBuilt, false,
                                                    CopyRunning::Yes},
                                           CopyCase{"this program, started at another time",
                                                    Program::ThisCopiedElsewhere, true, CopyRunning::No},
                                           CopyCase{"another program", Program::Cat, false, CopyRunning::No}),
                         orvtest::RowNamed());

// What /proc tells of a process, judged from the facts alone: a process
// that has ended though its number still stands (a zombie whose parent has
// not looked at its end yet, or one dead) is no running copy, whatever else
// it still shows, and may not run any more.
TEST(ProcessJudgement, AnEndedProcessIsNoCopyWhateverItStillShows)
{
    const QByteArray stat = "4242 (orv copy) x) S 1 4242 4242 0 -1 4194304 100 0 0 0 1 2 0 0 20 0 1 0 5000 1000 100";
    const QByteArray status = "Name:\torv copy) x\nState:\tS (sleeping)\nUid:\t0\t1000\t1000\t1000\n";
    const ProcessFacts read = processFactsFrom(stat, status, "/opt/orvanto/orvantos");
    EXPECT_EQ(read.name, "orv copy) x") << "a name with blanks and a bracket";
    EXPECT_EQ(read.state, 'S');
    EXPECT_EQ(read.start, 5000);
    EXPECT_EQ(read.uid, 1000) << "the effective id";

    const ProcessFacts self{1, 1000, "orv copy) x", "/usr/lib/orvanto/orvantos", 'R'};
    const auto as = [&read](char state, QByteArray program = "/opt/orvanto/orvantos") {
        ProcessFacts p = read;
        p.state = state;
        p.program = std::move(program);
        return std::optional(p);
    };
    struct Case {
        const char* what;
        std::optional<ProcessFacts> p;
        qint64 started;
        CopyRunning copy;
        bool mayRun;
    };
    // clang-format off
    const Case cases[] = {
        {"a copy that runs",                          as('S'),     5000, CopyRunning::Yes,         true},
        {"a copy that runs, its program unseen",      as('S', {}), 5000, CopyRunning::Unconfirmed, true},
        {"a copy stopped (by a signal or a debugger)", as('T'),    5000, CopyRunning::Yes,         true},
        {"a zombie, its program no longer shown",     as('Z', {}), 5000, CopyRunning::No,          false},
        {"a zombie",                                  as('Z'),     5000, CopyRunning::No,          false},
        {"dead",                                      as('X', {}), 5000, CopyRunning::No,          false},
        {"started at another time",                   as('S'),     5001, CopyRunning::No,          false},
        {"no such process",                           std::nullopt, 5000, CopyRunning::No,         false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(copyRunningFrom(c.p, self, c.started, 1000), c.copy);
        EXPECT_EQ(processMayRunFrom(c.p, c.started), c.mayRun);
    }
}

// A copy killed a moment ago on this machine is a zombie until its parent
// looks at its end: it is told as ended, never as a copy that may still run.
TEST(ProcessJudgement, AKilledCopyNotYetReapedHasEnded)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        ::_exit(0); // this program's own command, as a copy of it would be
    QDeadlineTimer deadline(30000);
    QByteArray stat;
    for (; !deadline.hasExpired(); QThread::msleep(5)) {
        QFile f(QStringLiteral("/proc/%1/stat").arg(child));
        stat = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        if (stat.mid(stat.lastIndexOf(')') + 2, 1) == "Z")
            break;
    }
    ASSERT_EQ(stat.mid(stat.lastIndexOf(')') + 2, 1), "Z") << stat.toStdString();
    const qint64 start = startOf(child);
    EXPECT_EQ(copyRunning(child, start, ::geteuid()), CopyRunning::No);
    EXPECT_FALSE(processMayRun(child, start));
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
}
