#pragma once
// This copy's own in-use mark, once made: whether it is still this copy's
// (it carries this copy's token) and how the file was lost otherwise
// (MarkLoss); removing it, never another copy's mark; and the marks this
// process could not remove (its folder read-only for a moment, a share
// away, something at the removal lock), tried again while the program runs,
// since until one goes other copies ask about a copy that has ended.
#include "platform/markfile.h"
#include "platform/markremoval.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <utility>

namespace orv {

// A mark this copy made and could not remove, and why: the system's error,
// its folder cannot be reached, or what stands at its removal lock.
struct LeftMark {
    QString mark;
    int error = 0;
    bool unreachable = false;
    LockInTheWay inTheWay = {};
};

// How a copy lost the file it had marked.
struct MarkLoss {
    enum class Kind {
        None,        // still held (or nothing held)
        TakenOver,   // another copy's mark stands in its place (host, account)
        Removed,     // the mark is gone, its folder and file still there
        Unreadable,  // the mark can no longer be read or renewed (problem)
        Unreachable, // the mark's folder cannot be reached now: nothing is lost yet
    };
    using enum Kind;
    Kind kind = None;
    QString mark; // the mark lost
    MarkProblem problem;
    // TakenOver: the machine the copy that took the file over runs on, as its
    // mark names it, and the mark's owner, where its mark can tell (else empty).
    QString host, account;

    static MarkLoss takenOver(QString mark, QString host = {}, QString account = {})
    {
        return {TakenOver, std::move(mark), {}, std::move(host), std::move(account)};
    }
    static MarkLoss removed(QString mark) { return {Removed, std::move(mark), {}, {}, {}}; }
    static MarkLoss unreadable(QString mark, MarkProblem problem)
    {
        return {Unreadable, std::move(mark), problem, {}, {}};
    }
    static MarkLoss unreachable(QString mark) { return {Unreachable, std::move(mark), {}, {}, {}}; }
};

// Where one of this copy's marks lies (`mark`, for the file `file`), with
// what tells whether its folder can be reached: the device and inode of the
// folder when the mark was made (-1: unknown), which tell a share gone from
// the bare folder it was mounted on.
struct OwnMark {
    QString mark, file;
    qint64 folderDevice = -1, folderInode = -1;
};

// The errors of a share that cannot be reached just now.
bool unreachableError(int code);
// The file lost to the copy whose mark (of the holder `h`, told as the
// account `account`) was found at `mark` where this copy's stood.
MarkLoss takenOverBy(const QString& mark, const MarkHolder& h, const QString& account);
// Nothing while the mark at `at` is still this copy's (carries `token`);
// else how it was lost. A mark that cannot be read is not taken for this
// copy's.
MarkLoss lossOf(const OwnMark& at, const QByteArray& token);
// Removes the mark at `at` while it is the mark that carries `token`,
// judged once more under its removal lock. Nothing when it is gone or is
// not (any longer) this copy's; else the mark that stays, and why: an error
// that may pass (too many open files, say: it may still be this copy's),
// its folder cannot be reached, or what stands at its removal lock.
std::optional<LeftMark> removeOwnMark(const OwnMark& at, const QByteArray& token);
// Tries again to remove the mark at `at` (carrying `token`) twice a renewal
// period while the program runs, until it goes (nothing where no event loop
// runs).
void removeLater(const QByteArray& token, const OwnMark& at);
// Tries once more, now, to remove every mark removeLater looks after.
void removeLeftMarks();
// For whoever reads the program's error output: a mark left behind is
// another copy's to judge as dead, and is tried again while this one runs.
void logLeftBehind(const char* what, const std::optional<LeftMark>& left);

} // namespace orv
