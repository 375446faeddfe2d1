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
