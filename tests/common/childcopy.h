#pragma once
// Another copy of the program, for the tests that run copies side by side:
// this test program again, in a process of its own, running only one of its
// disabled tests (a role). A role reads one command a line and answers each
// on a line of its own after "=". Each moment of the file layer (see
// FileMoment) it passes is said on a line of its own ("@Published PATH"),
// and the first pass of the moment its environment names (ORV_HOLD_AT: the
// moment's name; ORV_HOLD_PATH, where set: the end of the path) is held open
// until the line "go" comes.
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <map>
#include <optional>
#include <string>

namespace orvtest {

class ChildCopy {
public:
    // Starts the role `role` ("Suite.DISABLED_Name") with `env` added to the
    // environment.
    ChildCopy(const QString& role, const std::map<QString, QString>& env);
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
// FileMoment's name) on a path ending in `path`.
std::map<QString, QString> holdingAt(const char* moment, const QString& path);
// Crosses two copies' removals of one mark: `first`, held open where it is
// about to remove it (holdingAt RemovalLocked), is sent `firstCommand`; once
// it is there, `second` is sent `secondCommand`; once that one waits for the
// mark's removal lock, `first` goes on. False where either never got there.
bool crossAtRemoval(ChildCopy& first, const QByteArray& firstCommand, ChildCopy& second,
                    const QByteArray& secondCommand);

// A process number that no process has now.
qint64 endedProcess();

// In a role: acts as on a file system that cannot rename only where no file
// is where ORV_NO_NOREPLACE is set, without hard links too where
// ORV_NO_LINKS is; says the file layer's moments and holds the one named
// open (see above).
void prepareRole();
// In a role: the answer to a command, on a line of its own.
void answerCommand(const QString& answer);

} // namespace orvtest
