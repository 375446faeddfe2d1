/*
 * Runs a second copy of this test program as a child process that plays one role, and gives the
 * copy the tools to play it. ChildCopy starts the same executable with the child flag and extra
 * environment, writes command lines to its input, and gathers its output into a buffer. From that
 * buffer answer() takes the next "=" line and reached() waits for a given "@" line. In the copy,
 * playChildCopyRoleIfAsked sees the flag and runs the role that setChildCopyRole registered; the
 * role reads with nextCommand and replies with answerCommand, and it may first call prepareRole to
 * report each file moment and wait at the named one until "go". Every line is written with a
 * newline before and after it, so the parent can search for "\n" plus a mark.
 */
#include "tests/common/childcopy.h"

#include "platform/filemoments.h"
#include "platform/textfile.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcessEnvironment>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

namespace orvtest {

namespace {

// These are the names under which moments are said ("@Published") and compared with the
// ORV_HOLD_AT entries; "?" covers a value outside the switch.
const char* momentName(orv::FileMoment moment)
{
    switch (moment) {
    case orv::FileMoment::BeforePublish: return "BeforePublish";
    case orv::FileMoment::Published: return "Published";
    case orv::FileMoment::WrittenInPlace: return "WrittenInPlace";
    case orv::FileMoment::Placed: return "Placed";
    case orv::FileMoment::BeforeLastLook: return "BeforeLastLook";
    case orv::FileMoment::RemovalWaits: return "RemovalWaits";
    case orv::FileMoment::RemovalLocked: return "RemovalLocked";
    case orv::FileMoment::BeforeReplace: return "BeforeReplace";
    case orv::FileMoment::BeforePutBack: return "BeforePutBack";
    }
    return "?";
}


const char* const kChildCopyFlag = "--orv-child-copy";

// The role lives in a function-local static, so setChildCopyRole, called from the static
// initialiser that ORV_CHILD_COPY_ROLE expands to, finds it initialised whatever order the files'
// statics are set up in.
void (*&childCopyRole())()
{
    static void (*role)() = nullptr;
    return role;
}

} // namespace

QStringList childCopyArguments() { return {QString::fromLatin1(kChildCopyFlag)}; }

// A second role aborts the program during static initialisation; the true result exists only so
// the macro can store it in a static bool.
bool setChildCopyRole(void (*role)())
{
    if (childCopyRole()) {
        std::fputs("a test program defines more than one role for its copies\n", stderr);
        std::abort();
    }
    childCopyRole() = role;
    return true;
}

std::optional<int> playChildCopyRoleIfAsked(int argc, char** argv)
{
    // Only an exact match of the first argument counts as the flag.
    if (argc < 2 || std::strcmp(argv[1], kChildCopyFlag) != 0)
        return std::nullopt;
    if (!childCopyRole())
        roleFails("this test program defines no role for its copies");
    // When the role returns, the copy's exit code is 0.
    childCopyRole()();
    return 0;
}

std::optional<std::string> nextCommand()
{
    std::string line;
    if (!std::getline(std::cin, line) || line == "end")
        return std::nullopt;
    return line;
}

void roleFails(const char* why)
{
    std::fprintf(stderr, "\nthe copy cannot play its role: %s\n", why);
    std::fflush(stderr);
    // _Exit skips static destructors and stdio flushing, which is why stderr is flushed by hand
    // first; exit code 2 marks a role that could not run.
    std::_Exit(2);
}

ChildCopy::ChildCopy(const std::map<QString, QString>& env)
{
    QProcessEnvironment all = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : env)
        all.insert(name, value);
    process_.setProcessEnvironment(all);
    // The result of waitForStarted is not checked; a copy that never starts shows up later as "no
    // answer" or a false reached().
    process_.start(QCoreApplication::applicationFilePath(), childCopyArguments());
    process_.waitForStarted(10000);
}

ChildCopy::~ChildCopy()
{
    // The second wait after kill() lets the killed process be collected before the QProcess is
    // destroyed.
    process_.write("end\n");
    if (!process_.waitForFinished(10000))
        process_.kill();
    process_.waitForFinished(10000);
}

void ChildCopy::kill()
{
    process_.kill();
    process_.waitForFinished(10000);
}

std::map<QString, QString> holdingAt(const char* moment, const QString& path)
{
    return {{QStringLiteral("ORV_HOLD_AT"), QString::fromLatin1(moment)}, {QStringLiteral("ORV_HOLD_PATH"), path}};
}

bool crossAtRemoval(ChildCopy& first, const QByteArray& firstCommand, ChildCopy& second,
                    const QByteArray& secondCommand)
{
    // The order matters: first must sit at RemovalLocked before second is sent its command, and
    // second must be waiting at RemovalWaits before first is released with "go".
    first.send(firstCommand);
    if (!first.reached("@RemovalLocked"))
        return false;
    second.send(secondCommand);
    if (!second.reached("@RemovalWaits"))
        return false;
    first.send("go");
    return true;
}

qint64 endedProcess()
{
    QProcess p;
    // The pid of a "true" process that has already been waited for is free at this point; 999999
    // is returned when no pid could be read.
    p.start(QStringLiteral("true"), {});
    p.waitForStarted();
    const qint64 pid = p.processId();
    p.waitForFinished();
    return pid > 0 ? pid : 999999;
}

void ChildCopy::send(const QByteArray& line)
{
    process_.write(line + '\n');
    process_.waitForBytesWritten(10000);
}

std::optional<QByteArray> ChildCopy::take(const QByteArray& mark)
{
    // Example: said_ "\n=yes\nrest" with mark "=" gives at 0 and end 5, returns "yes" and leaves
    // "\nrest". The kept newline lets the next line be found, and a line whose newline has not
    // arrived yet returns nothing.
    const qsizetype at = said_.indexOf("\n" + mark);
    const qsizetype end = at < 0 ? -1 : said_.indexOf('\n', at + 1 + mark.size());
    if (end < 0)
        return std::nullopt;
    const QByteArray line = said_.mid(at + 1 + mark.size(), end - at - 1 - mark.size());
    said_ = said_.mid(end);
    return line;
}

std::string ChildCopy::answer()
{
    // The loop polls in steps of at most 200 ms until the 60 s deadline or the copy's exit; on
    // failure it returns everything still buffered plus the error output.
    const QDeadlineTimer deadline(60000);
    for (;;) {
        said_ += process_.readAllStandardOutput();
        if (const auto line = take("="))
            return line->toStdString();
        if (deadline.hasExpired() || process_.state() == QProcess::NotRunning)
            return "no answer: " + (said_ + process_.readAllStandardError()).toStdString();
        process_.waitForReadyRead(200);
    }
}

bool ChildCopy::reached(const QByteArray& line)
{
    const QDeadlineTimer deadline(60000);
    for (;;) {
        said_ += process_.readAllStandardOutput();
        // This matches any line that begins with `line`; earlier lines and the rest of the matched
        // line are dropped.
        if (take(line))
            return true;
        if (deadline.hasExpired() || process_.state() == QProcess::NotRunning)
            return false;
        process_.waitForReadyRead(200);
    }
}

void prepareRole()
{
    orv::setNoReplaceUnsupportedForTests(qEnvironmentVariableIsSet("ORV_NO_NOREPLACE"));
    orv::setLinksUnsupportedForTests(qEnvironmentVariableIsSet("ORV_NO_LINKS"));
    const QList<QByteArray> holdAt = qgetenv("ORV_HOLD_AT").split(',');
    const QString holdPath = qEnvironmentVariable("ORV_HOLD_PATH");
    orv::setFileMomentsForTests(
        [holdAt, holdPath, held = QList<QByteArray>()](orv::FileMoment moment, const QString& path) mutable {
            const QByteArray name = momentName(moment);
            sayLine("@" + name + " " + path.toUtf8());
            if (held.contains(name) || !holdAt.contains(name) || !path.endsWith(holdPath))
                return;
            held << name;
            std::string line;
            while (std::getline(std::cin, line) && line != "go") {}
        });
}

void sayLine(const QByteArray& line)
{
    std::fputs(("\n" + line + "\n").constData(), stdout);
    std::fflush(stdout);
}

// simplified() folds newlines and runs of spaces, so a multi-line answer still arrives as one "="
// line.
void answerCommand(const QString& answer) { sayLine("=" + answer.simplified().toUtf8()); }

} // namespace orvtest
