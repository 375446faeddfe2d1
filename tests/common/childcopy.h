#pragma once
// Another copy of the program, for the tests that run copies side by side:
// this test program again, in a process of its own, playing the one role
// its tests define as a copy (ORV_CHILD_COPY_ROLE) instead of running its
// tests. The role reads one command a line and answers each on a line of
// its own after "="; it ends at "end" or at the end of its input. Each
// moment of the file layer (see FileMoment) it passes is said on a line of
// its own ("@Published PATH"), and the first pass of each moment its
// environment names (ORV_HOLD_AT: the moment's name, or names joined by
// commas; ORV_HOLD_PATH, where set: the end of the path) is held open until
// the line "go" comes.
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <string>

namespace orvtest {

class ChildCopy {
public:
    // Starts the copy with `env` added to the environment.
    explicit ChildCopy(const std::map<QString, QString>& env = {});
    ~ChildCopy(); // says "end"; killed where it does not end then
    ChildCopy(const ChildCopy&) = delete;
    ChildCopy& operator=(const ChildCopy&) = delete;

    // Sends one line.
    void send(const QByteArray& line);
    // The next answer, or what the copy said when it gave none within a
    // generous deadline ("no answer: ..."). What it said before is consumed.
    std::string answer();
    std::string ask(const QByteArray& command)
    {
        send(command);
        return answer();
    }
    // Waits, until a generous deadline, for the copy to say a line beginning
    // `line` ("@RemovalWaits"): true once it has. What it said up to that
    // line is consumed.
    bool reached(const QByteArray& line);
    qint64 pid() const { return process_.processId(); }
    // Ends it at once (SIGKILL), wherever it stands, as a crash or a power cut would.
    void kill();

private:
    // The line after "\n" + `mark`, consumed through its end; empty when not said.
    std::optional<QByteArray> take(const QByteArray& mark);
    QProcess process_;
    QByteArray said_;
};

// The environment of a role held open at the first pass of `moment` (a
// FileMoment's name, or names joined by commas) on a path ending in `path`.
std::map<QString, QString> holdingAt(const char* moment, const QString& path);
// Crosses two copies' removals of one mark: `first`, held open where it is
// about to remove it (holdingAt RemovalLocked), is sent `firstCommand`; once
// it is there, `second` is sent `secondCommand`; once that one waits for the
// mark's removal lock, `first` goes on. False where either never got there.
bool crossAtRemoval(ChildCopy& first, const QByteArray& firstCommand, ChildCopy& second,
                    const QByteArray& secondCommand);

// A process number that no process has now.
qint64 endedProcess();

// The program's arguments that start it as a copy, in its role.
QStringList childCopyArguments();
// Defines the role of this test program's copies: the body reads commands
// from standard input until "end" (see above). At most one a program.
#define ORV_CHILD_COPY_ROLE()                                                                                          \
    static void orvChildCopyRole();                                                                                    \
    [[maybe_unused]] static const bool orvChildCopyRoleSet = ::orvtest::setChildCopyRole(orvChildCopyRole);            \
    static void orvChildCopyRole()
bool setChildCopyRole(void (*role)());
// In test_main: where the program was started as a copy, plays its role and
// gives its exit code; else nothing, and the tests run.
std::optional<int> playChildCopyRoleIfAsked(int argc, char** argv);
// In a role: the next command; nothing at "end" or the end of the input.
std::optional<std::string> nextCommand();
// In a role: ends the copy at once, telling why on its error output, where
// something it needs is missing.
[[noreturn]] void roleFails(const char* why);

// In a role: acts as on a file system that cannot rename only where no file
// is where ORV_NO_NOREPLACE is set, without hard links too where
// ORV_NO_LINKS is; says the file layer's moments and holds the one named
// open (see above).
void prepareRole();
// In a role: the answer to a command, on a line of its own.
void answerCommand(const QString& answer);
// In a role: says `line` on a line of its own ("@waiting").
void sayLine(const QByteArray& line);

} // namespace orvtest
