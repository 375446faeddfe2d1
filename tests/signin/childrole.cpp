// This program's copies, for the tests that run another copy of the student
// program beside the one under test: a copy on ORV_COPY_FILE, with a private
// umask, as the account nobody when ORV_COPY_NOBODY is set, on another
// machine (a host name of its own) where ORV_COPY_HOST names one, on the
// file system and with the moments its environment names (see prepareRole).
// Commands, each answered on a line of its own (see ChildCopy):
// - "signin": signs in as the student does ("in" or "refused"); "signin
//   anyway" answers "Open anyway" to every question;
// - "hold": marks the file as a sign-in does before reading it ("in" or
//   "refused"); "hold after GO" says "@waiting", waits until a file GO
//   exists, then holds (copies started one by one hold at one instant);
// - "save N": saves with N naming tries stored ("saved", or "not saved: "
//   and what the student was told);
// - "release": lets go of the file, as the next student's sign-in does.
#include "core/forms/frmQuit.h"
#include "core/modorvan.h"
#include "core/signin.h"
#include "core/userfile.h"
#include "tests/common/childcopy.h"
#include "tests/common/testsupport.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>
#include <optional>
#include <string>

#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace orv;

namespace {

QString held(const QString& path)
{
    return holdUserFile(path).result == UserFileHold::Held ? QStringLiteral("in") : QStringLiteral("refused");
}

QString signIn(const QString& path, bool anyway)
{
    orvtest::letGoOfUserFile();
    InitProgram();
    orvtest::msgLog().answers.assign(anyway ? 4 : 0, MsgResult::Yes);
    const SignInOutcome out = signInFromUserFile(path, true);
    orvtest::msgLog().answers.clear();
    return out.result == SignInResult::Loaded ? QStringLiteral("in") : QStringLiteral("refused");
}

QString save(int tries)
{
    modOrvan.NameTypingTries = tries;
    orvtest::msgLog().shown.clear();
    return WriteUserFile() ? QStringLiteral("saved") : QStringLiteral("not saved: ") + orvtest::msgLog().lastPrompt();
}

// Waits, until a generous deadline, for the file `go` to appear.
void waitFor(const QString& go)
{
    orvtest::sayLine("@waiting");
    QDeadlineTimer deadline(30000);
    while (!QFileInfo::exists(go) && !deadline.hasExpired())
        QThread::usleep(200);
}

} // namespace

ORV_CHILD_COPY_ROLE()
{
    const QString path = qEnvironmentVariable("ORV_COPY_FILE");
    if (path.isEmpty())
        orvtest::roleFails("ORV_COPY_FILE names no user file");
    ::umask(077);
    if (const QByteArray host = qgetenv("ORV_COPY_HOST"); !host.isEmpty()) {
        if (::unshare(CLONE_NEWUTS) != 0 || ::sethostname(host.constData(), size_t(host.size())) != 0)
            orvtest::roleFails("no host name of its own can be had here");
    }
    // The student types the right password.
    setPasswordWindows({{}, [](const QString&) { modOrvan.PasswordVerified = kTrue; }});
    orvtest::prepareRole();
    std::optional<orvtest::AsOrdinaryUser> nobody;
    if (qEnvironmentVariableIsSet("ORV_COPY_NOBODY") && !nobody.emplace().ok())
        orvtest::roleFails("it cannot act as the account nobody");
    while (const std::optional<std::string> line = orvtest::nextCommand()) {
        const QString command = QString::fromStdString(*line);
        if (command == QLatin1String("signin") || command == QLatin1String("signin anyway")) {
            orvtest::answerCommand(signIn(path, command.endsWith(QLatin1String("anyway"))));
        } else if (command == QLatin1String("hold")) {
            orvtest::answerCommand(held(path));
        } else if (command.startsWith(QLatin1String("hold after "))) {
            waitFor(command.mid(11));
            orvtest::answerCommand(held(path));
        } else if (command.startsWith(QLatin1String("save "))) {
            orvtest::answerCommand(save(command.mid(5).toInt()));
        } else if (command == QLatin1String("release")) {
            clearForNextStudent();
            orvtest::answerCommand(QStringLiteral("released"));
        } else {
            break;
        }
    }
}
