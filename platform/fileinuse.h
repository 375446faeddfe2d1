#pragma once
// Marks a file as in use by this copy of the program, for every other copy
// that opens it: on this machine, under another account, or on another
// machine sharing the folder. The mark is a small text file beside the file
// (.NAME.ovg.lock beside NAME.ovg, hidden; see markfile.h), made whole in
// one step, readable by every account whatever the umask (mode 644: its text
// is no secret), and never replaced while its copy lives. It names the copy
// (a token of its own, host name, machine id, boot id, process and its
// start, account) and a renewal counter that the copy raises every
// kInUseRenewSeconds, which also keeps the mark's modification time fresh.
//
// As an office suite's lock does, a mark tells who holds the file; only a
// copy on this very machine can be known to run. Each look at a mark's
// name gathers the facts and judges them (marklook.h, markjudge.h); in short:
// - only a mark of an account that could save the file counts (its owner,
//   root, one that may replace it); anything else at a mark's name (a
//   classmate's file in a sticky folder, a folder, a link, a pipe) is passed
//   over: left where it is, never followed or opened, and the other name is
//   used. The caller tells the student of it. A mark's other names (a hard
//   link made of it) change nothing;
// - a live copy of the file's owner (or root) on this machine keeps the file
//   (InUse); a dead mark of this machine is replaced at once;
// - any other mark that counts is told to the student (Claimed: who holds the
//   file, where, and when the mark was last renewed by the folder's own
//   clock), who decides: hold() again with the claim's key opens the file
//   anyway, replacing that mark. Asked with HoldWay::AfterSignIn, such a
//   take-over waits (Agreed), so that nothing is taken from a copy before the
//   student has been let in.
//
// A mark appears whole under its one name (see createFileExclusive); one
// given its name by a link at that moment has its temporary name too, and
// is read as the mark it is. A mark that may go (a dead one, or one the
// student chose to replace) is judged again under its removal lock and
// removed only while it is still the very mark judged (see markremoval.h);
// one that changed meanwhile stays. One this account may not remove gives
// way to a second mark name, .NAME.ovg.2.lock, which every copy checks too;
// only when both are taken is the file held unmarked, and the caller is
// told so. A copy that has made its mark gives way to a live or an untold
// mark that appeared under the other name meanwhile; the mark it found there
// before, renewed since, is judged by its holder as it was then.
//
// A copy checks that its mark is still its own (its token), and that no
// other copy's mark that counts has been made under the other name since, at
// each renewal and whenever check() is asked: a mark it cannot read is not
// taken for its own (ownmark.h). So a copy whose mark was taken over learns
// it before it writes, loss() tells how, and the handler given to onLost()
// hears of it at the renewal. A folder that cannot be reached (a share gone
// for a moment) loses nothing: the file is held again once the folder is
// back with this copy's mark in it. A mark this copy cannot remove as it
// lets go is tried again while the program runs (ownmark.h).
//
// Nothing relies on inode or device numbers, which shares renumber at will,
// nor on file modes, which some file systems do not keep.
#include "platform/markfile.h"
#include "platform/marklook.h"
#include "platform/markremoval.h"
#include "platform/ownmark.h"
#include "platform/textfile.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QTimer;

namespace orv {

// A mark's name that could not be used for this copy's mark.
struct StuckMark {
    MarkClaim what;    // what stands there
    bool dead = false; // a mark left by a copy that ended
    // Why it could not be removed: the system's error; 0 for what is never
    // removed (passed over) and where its removal lock kept it (inTheWay).
    int error = 0;
    LockInTheWay inTheWay = {};
};

// The marks the student chose to open the file over.
struct OpenAnyway {
    std::vector<QByteArray> keys; // each as it was told (MarkClaim::key)
    bool everyClaim = false;      // every mark that would be told, whatever it says by now
    OpenAnyway(std::vector<QByteArray> told = {}) : keys(std::move(told)) {}
};

// How hold() treats the marks it finds.
enum class HoldWay {
    Now,         // takes the file, over every mark the student chose to open it over
    AfterSignIn, // as Now, but over such a mark it only says Agreed and changes nothing
    NewFile,     // a file this copy has just made: what stood at a mark's name before it was made
                 // (prepareNewFile) holds nothing; a mark made since is judged as Now judges it, and
                 // one that keeps the file out leaves it lost to that copy (check() says Lost)
};

struct HoldOutcome {
    enum class Result {
        Held,         // the file is marked as this copy's
        HeldUnmarked, // taken without a mark (see stuck, changing)
        InUse,        // a copy of this program on this machine holds it (holder, mark)
        Claimed,      // another mark stands there, to be told to the student (claim)
        Agreed,       // AfterSignIn: the student chose to open the file over a mark that still stands
        Failed,       // no mark could be made (reason); the file must not be opened
    };
    using enum Result;
    Result result = Held;
    // InUse: the account of the copy that holds the file.
    QString holder;
    MarkClaim claim;
    QString mark; // the mark concerned (InUse, Failed, HeldUnmarked)
    // Held, HeldUnmarked: what was passed over at a mark's name.
    std::vector<MarkClaim> passedOver;
    // HeldUnmarked: the names that could not be used, and why; none when the
    // folder cannot be written (this copy cannot save there either) or when
    // the marks kept changing while this copy looked (changing).
    std::vector<StuckMark> stuck;
    bool changing = false;
    // Failed: why the mark could not be written.
    QString reason;
};

// What check() finds of the file this copy holds.
enum class HoldState {
    Held,        // held (also without a mark, or when nothing is held)
    Unreachable, // its mark's folder cannot be reached now (a share gone for a moment)
    Lost,        // its mark was taken over, removed or made unreadable (loss)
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
    // claims the student chose to open the file over; such a mark is replaced
    // as long as it is still as it was told. Held: `mark` is the mark made.
    [[nodiscard]] HoldOutcome hold(const QString& path, const OpenAnyway& openAnyway = {}, HoldWay way = HoldWay::Now);
    // A new file about to be made at `path` (a new user's): what stands at
    // its marks' names now holds nothing once the file is made, since every
    // copy marks a file only once it has found it there. Read by the next
    // hold() with HoldWay::NewFile.
    void prepareNewFile(const QString& path);
    // Looks at this copy's mark now: Lost once it has been replaced or
    // removed by another copy, or can no longer be read; Unreachable while
    // its folder cannot be reached, and Held again once it is back with the
    // mark as this copy left it.
    HoldState check();
    // Once check() has said Lost, or a renewal found the mark lost: how.
    MarkLoss loss() const { return loss_; }
    // Called from the renewal's timer when it finds the mark lost, or its
    // folder unreachable (once for each time it goes).
    void onLost(std::function<void(const MarkLoss&)> handler) { onLost_ = std::move(handler); }
    // Called from the renewal's timer after each renewal that found the
    // mark still this copy's: the holder looks after its file then.
    void onRenewed(std::function<void()> handler) { onRenewed_ = std::move(handler); }
    // Whether this copy holds the file by a mark of its own (as last
    // looked at: check() looks again).
    bool marked() const { return state_ == State::Marked; }
    // Lets go of the file: removes this copy's mark (never another's) and
    // clears what this copy holds. Nothing when done or when nothing was
    // held; else the mark that stays and why. This copy takes such a mark
    // back at its next hold, and tries to remove it again while the program
    // runs (see lookAfterMarks).
    [[nodiscard]] std::optional<LeftMark> release();
    // What a running program does every half kInUseRenewSeconds, here at
    // once: tries again to remove the marks this process could not remove.
    static void lookAfterMarks();

    // The mark of `path`, and its second name for when that one is taken.
    static QString markPath(const QString& path);
    static QString secondMarkPath(const QString& path);
    // The holder this copy writes into its marks (token empty).
    static MarkHolder thisCopy();
    // For tests: the marks held from now on are renewed every `ms`
    // milliseconds (0: every kInUseRenewSeconds).
    static void setRenewalIntervalForTests(int ms);

private:
    enum class State {
        None,        // no file held
        Marked,      // mark_ is this copy's mark, token_ its token
        Unreachable, // as Marked, but the mark's folder cannot be reached now
        Unmarked,    // the file is held without a mark (none could be made)
        Lost,        // mark_ was this copy's; another copy took it over or removed it
    };
    class Holding; // one hold(), step by step
    WriteResult makeMark(const QString& mark);
    void startRenewals(const QString& other, const std::optional<MarkIdentity>& otherMark);
    void renew();
    void lose(MarkLoss loss);
    MarkLoss lookAtOwnMark() const;
    MarkLoss takenBeside() const;

    State state_ = State::None;
    QString file_; // the file held
    QString mark_; // Marked, Unreachable, Lost: the mark made
    QByteArray token_;
    MarkLoss loss_;
    MarkHolder self_;
    // Marked: the other mark name, and what stood there when this copy
    // marked the file (nothing: nothing); the device and inode of the folder then,
    // which tell a share gone from the bare folder it was mounted on.
    QString other_;
    std::optional<MarkIdentity> otherMark_;
    qint64 folderDevice_ = -1, folderInode_ = -1;
    std::unique_ptr<QTimer> renewal_;
    // prepareNewFile: the file about to be made, and what stood at its marks' names then.
    QString stoodFor_;
    std::optional<MarkIdentity> stoodBefore_[2];
    std::function<void(const MarkLoss&)> onLost_;
    std::function<void()> onRenewed_;
};

} // namespace orv
