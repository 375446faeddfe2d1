// Whether a process is a running copy of this program: the same program
// installed in another folder of the same machine is the same program; a
// process of another program, or one started at another time, is not.
#include "platform/processcheck.h"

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

} // namespace

// Run only as a child of the test below: waits until its input ends.
TEST(ProcessCheck, DISABLED_WaitsForItsInputToEnd)
{
    while (std::fgetc(stdin) != EOF) {
    }
}

TEST(ProcessCheck, ThisProgramFromAnotherFolderIsACopyOfIt)
{
    QTemporaryDir otherInstall;
    const QString copy = otherInstall.filePath(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationFilePath(), copy));
    ASSERT_TRUE(QFile::setPermissions(copy, QFile::permissions(copy) | QFileDevice::ExeOwner));
    struct Case {
        const char* what;
        QString program;
        QStringList arguments;
        bool shifted; // asked with another start than the process's
        CopyRunning want;
    };
    const QStringList waiting = {QStringLiteral("--gtest_filter=ProcessCheck.DISABLED_WaitsForItsInputToEnd"),
                                 QStringLiteral("--gtest_also_run_disabled_tests")};
    const Case cases[] = {
        {"this program, installed in another folder", copy, waiting, false, CopyRunning::Yes},
        {"this program, as built", QCoreApplication::applicationFilePath(), waiting, false, CopyRunning::Yes},
        {"this program, started at another time", copy, waiting, true, CopyRunning::No},
        {"another program", QStringLiteral("/bin/cat"), {}, false, CopyRunning::No},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!QFileInfo::exists(c.program)) {
            std::printf("skipped \"%s\": %s is not here\n", c.what, qPrintable(c.program));
            continue;
        }
        QProcess p;
        p.start(c.program, c.arguments);
        ASSERT_TRUE(p.waitForStarted(30000));
        ASSERT_TRUE(running(p, QFileInfo(c.program).canonicalFilePath()));
        const qint64 start = startOf(p.processId());
        ASSERT_GT(start, 0);
        EXPECT_EQ(copyRunning(p.processId(), c.shifted ? start + 1 : start, ::geteuid()), c.want);
        p.closeWriteChannel();
        if (!p.waitForFinished(30000))
            p.kill();
        p.waitForFinished(30000);
    }
}
