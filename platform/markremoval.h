#pragma once
// Removing an in-use mark so that no other copy can catch a moment of it.
// A mark is made only where no file stands (see createFileExclusive), so the
// one thing that could take a copy's live mark is another removal: a copy
// that judged a mark dead, and removes what stands at its name a moment
// later, could remove the mark a third copy made there meanwhile. So copies
// that remove a mark take turns, as QLockFile's removers of a stale lock do:
// each takes the mark's removal lock beside it (.NAME.ovg.lock.rm), a small
// file made only where none stands and naming the copy that holds it; reads
// the mark again under it; removes it only while it is still the very mark
// judged; and removes its lock. While it holds the lock no copy can remove
// the mark, so none can make another in its place: what was read again is
// what is removed. The name of a mark is never empty or doubled for a
// moment, and no mark is moved or put back.
//
// A removal lock is held for a moment; a copy that finds one waits, for as
// long as the copy of this machine that holds it runs, and a moment at the
// most for one it cannot look at (another machine's, or one that cannot be
// read), so that a lock left by a copy that stopped elsewhere never holds
// up the copy that finds it: the mark stays for now (Stuck, held). One
// whose copy has ended (of this machine), or older than
// kRemovalLockStaleSeconds by the folder's own clock (of another machine,
// or one that cannot be read), was left by a copy that stopped while it
// removed: it is removed the same way, under a removal lock of its own.
// What no copy makes at a lock's name (a folder, a link, a file of an
// account that could not remove the mark) is never removed: the mark cannot
// be removed then, and stays (Stuck, with what stands there).
#include "platform/markfile.h"

#include <functional>

#include <sys/stat.h>

namespace orv {

// A removal lock unchanged this long, whose copy cannot be looked at, was
// left by a copy that ended. A copy stalled in one system call this long
// while it removes a mark is taken for ended too.
inline constexpr int kRemovalLockStaleSeconds = 60;
// How long a copy waits for a removal lock held by a running copy of this
// machine before it leaves the mark as it is for now, however what stands
// there changes meanwhile; and for one held by a copy it cannot look at.
inline constexpr qint64 kRemovalMostWaitMs = (kRemovalLockStaleSeconds + 5) * 1000;
inline constexpr qint64 kRemovalBriefWaitMs = 500;

// What was found at a removal lock's name.
struct RemovalLockFacts {
    SmallFile read;   // as the small-file reader saw it
    MarkParse parsed; // read.bytes read back as the text of the copy that holds it
    // Its owner could remove the mark it is for (see mayRemoveFrom).
    bool ownerMayRemove = true;
    // Of this machine's running boot: the process it names has ended, or it
    // is this very process's (which holds no lock while it looks at one).
    bool processEnded = false;
    // Seconds since it was last written, by the folder's own clock.
    qint64 ageSeconds = 0;
};

enum class RemovalLockVerdict {
    Free,    // nothing there: the lock may be taken
    Held,    // a copy removing the mark at this moment: waited for
    Stale,   // left by a copy that ended: removed
    Blocked, // what no copy makes, or what serialises nothing of this mark: never removed
};

// The removal lock described by `facts`, judged for this copy (`self`).
RemovalLockVerdict judgeRemovalLock(const RemovalLockFacts& facts, const MarkHolder& self);

// What stands at a mark's removal lock and keeps the mark from being
// removed: facts for whoever tells of a mark that stays.
struct LockInTheWay {
    enum class Kind {
        None,         // nothing: the mark was not kept by its removal lock
        Held,         // a copy's lock, held longer than this copy waits for it (see removalWaitMs)
        NotAFile,     // a folder, a link, a pipe, a device (mode): no copy makes one
        SecondName,   // a file of more than one name
        TooLarge,     // a file larger than any lock
        OtherAccount, // a file of an account that could not remove the mark (owner)
    };
    using enum Kind;
    Kind kind = None;
    QString lock;      // the removal lock's path
    unsigned mode = 0; // NotAFile: what it is
    qint64 owner = -1; // OtherAccount: whose file it is
};
// What of `facts` makes a lock Blocked (see judgeRemovalLock); None for a
// lock that takes turns with the others, or for nothing there.
LockInTheWay::Kind lockBlocking(const RemovalLockFacts& facts);
// How long a copy waits for the Held lock described by `facts`, in
// milliseconds: as long as a running copy of this machine holds it (its
// process is looked at again at each look, and a copy that ends leaves it
// stale at once), else a moment, well under a second.
qint64 removalWaitMs(const RemovalLockFacts& facts, const MarkHolder& self);

// Whether the account `uid` could remove a file of the account `owner` from
// `folder`: root, the file's owner, the folder's owner, and, in a folder
// without the sticky bit, any account that may make files there.
bool mayRemoveFrom(qint64 uid, qint64 owner, const struct stat& folder);

// The removal lock of the mark at `mark`.
QString removalLockPath(const QString& mark);

struct MarkRemoval {
    enum class Kind {
        Removed, // it was the mark judged, and is gone
        Stuck,   // it stays: this account may not remove it, or no lock could be taken (error)
        Changed, // not the mark judged any more (or gone): nothing removed
    };
    using enum Kind;
    Kind kind;
    int error = 0; // Stuck by the system: why (0 where what stands at its removal lock keeps it)
    // Stuck by its removal lock: the lock, and what stands there.
    LockInTheWay inTheWay = {};
};
// Removes the regular file at `mark` if, read again under its removal lock,
// `isIt` says it is still the very mark judged. `self` is this copy, as its
// locks name it.
MarkRemoval removeMarkIf(const QString& mark, const MarkHolder& self,
                         const std::function<bool(const SmallFile&)>& isIt);

} // namespace orv
