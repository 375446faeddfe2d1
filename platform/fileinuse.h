#pragma once
// Marks a file as in use by this copy of the program, for every other copy
// that opens it: on this machine, under another account, or on another
// machine sharing the folder. The mark is a small text file beside the file
// (.NAME.ovg.lock beside NAME.ovg, hidden), made whole in one step, readable
// by every account whatever the umask (mode 644: its text is no secret), and
// never replaced while its copy lives. It names the copy (a token of its own,
// host name, machine id, boot id, process and its start, account) and a
// renewal counter that the copy raises every kInUseRenewSeconds, which also
// keeps the mark's modification time fresh.
//
// As an office suite's lock does, a mark tells who holds the file; only a
// copy on this very machine can be known to run:
// - a mark of this machine (host name and machine id both this machine's,
//   or host name and boot where the machine has no id) is live while its
//   process is a copy of this program, started when the mark says, run by
//   the account that owns the mark: the file is refused (InUse). Any other
//   such mark is dead and is replaced at once. A mark of this very process
//   that a failed release left behind is this copy's to take back. Where
//   the process runs under another account, whose program this account may
//   not see, the mark is told as below;
// - any other mark (another machine's, one this version cannot read, one
//   this account may not read) is told to the student (Claimed: who holds
//   the file, where, and when the mark was last renewed by the folder's own
//   clock), who decides: hold() again with the claim's key opens the file
//   anyway, replacing that mark;
// - whatever is not a regular file at a mark's name (a folder, a link, a
//   pipe, a device) is no copy's mark and is never removed, opened or
//   followed: it stays where it is, and the mark goes under the other name.
//
// A mark that may go (a dead one, or one the student chose to replace) is
// renamed aside in one step, checked to be the very mark judged (its owner
// and its text; where it cannot be read, its owner, size and modification
// time), and only then removed; one that changed meanwhile is put back. One
// this account may not remove (another account's in a sticky folder) gives
// way to a second mark name, .NAME.ovg.2.lock, which every copy checks too;
// only when both are stuck is the file taken unmarked, and the caller is told
// so. A copy that has made its mark gives way to a live or an untold mark
// that appeared under the other name meanwhile.
//
// A copy checks that its mark is still its own (its token), and that no
// other copy's mark has been made under the other name since (by the file's
// owner, this account or root), at each renewal and whenever stillHeld() is
// asked: a mark it cannot read is not taken for its own. So a copy whose mark was taken over (a student chose to open the
// file anyway elsewhere) learns it before it writes, loss() tells how it was
// lost, and the handler given to onLost() hears of it at the renewal.
//
// Nothing relies on inode or device numbers, which shares renumber at will,
// nor on file modes, which some file systems do not keep.
#include "platform/markfile.h"
#include "platform/textfile.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QTimer;

namespace orv {

inline constexpr int kInUseRenewSeconds = 60;

// What stands at a mark's name, as the student is told of it: who holds the
// file by a mark this copy cannot judge by its process, or what keeps it
// from being read as a mark.
struct MarkClaim {
    QString mark;    // the mark's path
    QString machine; // the host the mark names; empty where it cannot be read
    bool thisMachine = false;
    QString account; // the account that owns the mark (its name, or its number)
    // Seconds since the mark was last renewed, by the folder's own clock (a
    // file just made there); nothing where its times are unknown.
    std::optional<qint64> renewedSecondsAgo;
    // None for a mark of this version that could be read; else why it
    // cannot be read or understood.
    MarkProblem problem;
    // What the student was told of: given back to hold(), it lets the file
    // be opened over this mark, as long as the mark stays as it was.
    QByteArray key;
};

// A mark's name that could not be used for this copy's mark.
struct StuckMark {
    MarkClaim what;    // what stands there
    bool dead = false; // a mark left by a copy that ended
    // Why it could not be removed; 0 for what is never removed (no mark).
    int error = 0;
};

// A mark this copy made and could not remove, and why (the system's error).
struct LeftMark {
    QString mark;
    int error = 0;
};

// How a copy lost the file it had marked.
struct MarkLoss {
    enum Kind {
        None,       // still held (or nothing held)
        TakenOver,  // another copy's mark stands in its place (host, account)
        Removed,    // the mark is gone, its folder still there
        Unreadable, // the mark can no longer be read or renewed (problem)
        FolderGone, // the mark's folder is gone (a share unmounted, say)
    };
    Kind kind = None;
    QString mark; // the mark lost
    MarkProblem problem;
    // TakenOver: the machine the copy that took the file over runs on and
    // its mark's owner, where its mark can tell (else empty).
    QString host, account;
};

struct HoldOutcome {
    enum Result {
        Held,         // the file is marked as this copy's
        HeldUnmarked, // taken without a mark (see stuck)
        InUse,        // a copy of this program on this machine holds it (holder, mark)
        Claimed,      // another mark stands there, to be told to the student (claim)
        Failed,       // no mark could be made (reason); the file must not be opened
    };
    Result result = Held;
    // InUse: the account of the copy that holds the file; empty when the
    // marks kept changing while this copy looked (another copy is opening
    // the file at this moment).
    QString holder;
    MarkClaim claim;
    QString mark; // the mark concerned (InUse, Failed, HeldUnmarked)
    // HeldUnmarked: the names that could not be used, and why; none when the
    // folder cannot be written (this copy cannot save there either).
    std::vector<StuckMark> stuck;
    // Failed: why the mark could not be written.
    QString reason;
};

class FileInUse {
public:
    FileInUse();
    ~FileInUse();
    FileInUse(const FileInUse&) = delete;
    FileInUse& operator=(const FileInUse&) = delete;

    // Marks `path` (links resolved as the writer resolves them), letting go
    // of the file held before (a mark of it that cannot be removed is tried
    // again while the program runs, as after release()). `openAnyway`: the
    // keys of claims the student chose to open the file over; such a mark is
    // replaced as long as it is still as it was told.
    [[nodiscard]] HoldOutcome hold(const QString& path, const std::vector<QByteArray>& openAnyway = {});
    // False once this copy's mark has been replaced or removed by another
    // copy, or can no longer be read; true while it is intact, and when
    // nothing or no mark is held.
    bool stillHeld();
    // Once stillHeld() has said false, or a renewal found the mark lost: how.
    MarkLoss loss() const { return loss_; }
    // Called once, from the renewal's timer, when it finds the mark lost.
    void onLost(std::function<void(const MarkLoss&)> handler) { onLost_ = std::move(handler); }
    // Lets go of the file: removes this copy's mark (never another's) and
    // clears what this copy holds. Nothing when done or when nothing was
    // held; else the mark that stays and why. This copy takes such a mark
    // back at its next hold, and tries to remove it again while the program
    // runs (see lookAfterMarks).
    [[nodiscard]] std::optional<LeftMark> release();
    // What a running program does every half kInUseRenewSeconds, here at
    // once: tries again to remove the marks this process could not remove.
    static void lookAfterMarks();

    // The mark of `path`, and its second name for when that one is stuck.
    static QString markPath(const QString& path);
    static QString secondMarkPath(const QString& path);
    // The holder this copy writes into its marks (token empty).
    static MarkHolder thisCopy();
    // For tests: the marks held from now on are renewed every `ms`
    // milliseconds (0: every kInUseRenewSeconds).
    static void setRenewalIntervalForTests(int ms);

private:
    enum class State {
        None,     // no file held
        Marked,   // mark_ is this copy's mark, token_ its token
        Unmarked, // the file is held without a mark (none could be made)
        Lost,     // mark_ was this copy's; another copy took it over or removed it
    };
    WriteResult makeMark(const QString& mark);
    void startRenewals(const QString& other, const QByteArray& otherKey);
    void renew();
    void lose(MarkLoss loss);
    MarkLoss takenBeside() const;

    State state_ = State::None;
    QString mark_; // Marked, Lost: the mark made
    QByteArray token_;
    MarkLoss loss_;
    MarkHolder self_;
    // Marked: the other mark name, and what stood there when this copy
    // marked the file (empty: nothing); the owner of the file marked.
    QString other_;
    QByteArray otherKey_;
    qint64 fileOwner_ = -1;
    std::unique_ptr<QTimer> renewal_;
    std::function<void(const MarkLoss&)> onLost_;
};

} // namespace orv
