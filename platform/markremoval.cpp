#include "platform/markremoval.h"

#include "platform/filemoments.h"
#include "platform/markjudge.h"
#include "platform/processcheck.h"

#include <QElapsedTimer>
#include <QFileInfo>

#include <cerrno>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace orv {

namespace {

// A stale lock is removed under a lock of its own, and that one, when stale
// too, under its own: this deep at the most.
constexpr int kMostDepth = 3;

// Makes the lock naming `me` where no file stands: 0 when made, else why not
// (EEXIST: something stands there). Readable by every account, so that any
// copy can tell whose it is.
int makeLock(const QString& lock, const MarkHolder& me)
{
    const QByteArray name = nativeName(lock);
    Descriptor fd(::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (!fd.valid())
        return errno;
    [[maybe_unused]] const int readable = ::fchmod(fd.get(), 0644); // a file system without modes keeps its own
    const QByteArray text = markText(me);
    qsizetype done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd.get(), text.constData() + done, static_cast<size_t>(text.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A lock that does not name this copy could not be let go.
            const int code = n < 0 ? errno : ENOSPC;
            ::unlink(name.constData());
            return code;
        }
        done += n;
    }
    return fd.close() ? 0 : errno;
}

// Removes this copy's lock (the one carrying `token`), never another's.
void letGo(const QString& lock, const QByteArray& token)
{
    const SmallFile read = readSmallFile(lock);
    const auto h = read.bytes ? parseMark(*read.bytes).holder : std::nullopt;
    if (h && h->token == token)
        ::unlink(nativeName(lock).constData());
}

// The folder's own clock, read once while a copy waits for a lock, and
// carried on by this machine's monotonic clock.
class FolderClock {
public:
    explicit FolderClock(QString lock) : lock_(std::move(lock)) {}
    qint64 now()
    {
        if (!start_) {
            const QFileInfo info(lock_);
            start_ = folderNow(info.absolutePath(), info.fileName());
            since_.start();
        }
        return *start_ + since_.nsecsElapsed();
    }

private:
    QString lock_;
    std::optional<qint64> start_;
    QElapsedTimer since_;
};

RemovalLockFacts lockFacts(const QString& lock, const QString& path, const MarkHolder& self, FolderClock& clock)
{
    RemovalLockFacts f;
    f.read = readSmallFile(lock);
    if (!f.read.seen())
        return f;
    if (f.read.bytes)
        f.parsed = parseMark(*f.read.bytes);
    struct stat folder {};
    struct stat removed {};
    if (::stat(nativeName(QFileInfo(lock).absolutePath()).constData(), &folder) == 0
        && ::lstat(nativeName(path).constData(), &removed) == 0)
        f.ownerMayRemove = mayRemoveFrom(f.read.st.st_uid, removed.st_uid, folder);
    if (const auto& h = f.parsed.holder; h && h->boot == self.boot && thisMachine(*h, self))
        f.processEnded = (h->pid == self.pid && h->started == self.started) || !processMayRun(h->pid, h->started);
    f.ageSeconds = (clock.now() - nanoseconds(f.read.st.st_mtim)) / 1'000'000'000;
    return f;
}

MarkRemoval removeUnder(const QString& path, const MarkHolder& self, const std::function<bool(const SmallFile&)>& isIt,
                        int depth);

// Takes the removal lock `lock` of `path` for this copy: the token of the
// lock made, or why none could be: the system's error (EBUSY: stale locks
// too deep), or what stands there.
struct Taken {
    QByteArray token;
    int error = 0;
    LockInTheWay inTheWay = {};
};

Taken takeLock(const QString& lock, const QString& path, const MarkHolder& self, int depth)
{
    MarkHolder me = self;
    me.renewal = 0;
    FolderClock clock(lock);
    QElapsedTimer waited;
    waited.start();
    bool waiting = false;
    const Taken held{{}, 0, {LockInTheWay::Held, lock}};
    // However what stands there changes meanwhile, a copy gives up on
    // removing the mark now after a while.
    while (waited.elapsed() <= kRemovalMostWaitMs) {
        me.token = markToken();
        const int made = makeLock(lock, me);
        if (made == 0)
            return {me.token};
        if (made != EEXIST)
            return {{}, made};
        const RemovalLockFacts facts = lockFacts(lock, path, self, clock);
        switch (judgeRemovalLock(facts, self)) {
        case RemovalLockVerdict::Free: continue;
        case RemovalLockVerdict::Blocked:
            return {{}, 0, {lockBlocking(facts), lock, facts.read.st.st_mode, qint64(facts.read.st.st_uid)}};
        case RemovalLockVerdict::Stale: {
            if (depth >= kMostDepth)
                return {{}, EBUSY};
            const QByteArray key = markKey(facts.read.st, facts.read.bytes);
            const MarkRemoval gone = removeUnder(
                lock, self, [&key](const SmallFile& again) { return markKey(again.st, again.bytes) == key; },
                depth + 1);
            if (gone.kind == MarkRemoval::Stuck)
                return {{}, gone.error, gone.inTheWay};
            continue;
        }
        case RemovalLockVerdict::Held:
            if (waited.elapsed() > removalWaitMs(facts, self))
                return held;
            if (!std::exchange(waiting, true))
                passFileMoment(FileMoment::RemovalWaits, path);
            pauseBeforeTryingAgain(2, 10);
            continue;
        }
    }
    return held;
}

MarkRemoval removeUnder(const QString& path, const MarkHolder& self, const std::function<bool(const SmallFile&)>& isIt,
                        int depth)
{
    const QString lock = removalLockPath(path);
    const Taken taken = takeLock(lock, path, self, depth);
    if (taken.token.isEmpty())
        return {MarkRemoval::Stuck, taken.error, taken.inTheWay};
    // No other copy removes it now, so none makes another in its place: what
    // is read here is what is removed.
    const SmallFile again = readSmallFile(path);
    MarkRemoval r{MarkRemoval::Changed};
    if (S_ISREG(again.st.st_mode) && isIt(again)) {
        passFileMoment(FileMoment::RemovalLocked, path);
        if (::unlink(nativeName(path).constData()) == 0)
            r = {MarkRemoval::Removed};
        else if (errno != ENOENT)
            r = {MarkRemoval::Stuck, errno};
    }
    letGo(lock, taken.token);
    return r;
}

} // namespace

RemovalLockVerdict judgeRemovalLock(const RemovalLockFacts& f, const MarkHolder& self)
{
    const SmallFile& read = f.read;
    if (read.nothingThere() || read.problem == SmallFile::Missing)
        return RemovalLockVerdict::Free;
    if (lockBlocking(f) != LockInTheWay::None)
        return RemovalLockVerdict::Blocked;
    if (const auto& h = f.parsed.holder; h && thisMachine(*h, self)) {
        if (h->boot != self.boot)
            return RemovalLockVerdict::Stale;
        return f.processEnded ? RemovalLockVerdict::Stale : RemovalLockVerdict::Held;
    }
    // Another machine's, or one still being written or that cannot be read:
    // held for a moment, never for long.
    return f.ageSeconds >= kRemovalLockStaleSeconds ? RemovalLockVerdict::Stale : RemovalLockVerdict::Held;
}

LockInTheWay::Kind lockBlocking(const RemovalLockFacts& f)
{
    // No copy makes these, nor a second name of a lock; and a lock of an
    // account that could not remove the mark takes no turn at removing it.
    const SmallFile& read = f.read;
    if (read.nothingThere() || read.problem == SmallFile::Missing)
        return LockInTheWay::None;
    if (read.problem == SmallFile::NotAFile)
        return LockInTheWay::NotAFile;
    if (read.problem == SmallFile::TooLarge)
        return LockInTheWay::TooLarge;
    if (read.st.st_nlink > 1)
        return LockInTheWay::SecondName;
    return f.ownerMayRemove ? LockInTheWay::None : LockInTheWay::OtherAccount;
}

qint64 removalWaitMs(const RemovalLockFacts& f, const MarkHolder& self)
{
    // Another machine's copy cannot be looked at: its lock may be one left
    // by a copy that stopped, which only its age tells, after a minute.
    const auto& h = f.parsed.holder;
    const bool runningHere = h && thisMachine(*h, self) && h->boot == self.boot && !f.processEnded;
    return runningHere ? kRemovalMostWaitMs : kRemovalBriefWaitMs;
}

bool mayRemoveFrom(qint64 uid, qint64 owner, const struct stat& folder)
{
    return uid == 0 || uid == owner || uid == qint64(folder.st_uid) || !(folder.st_mode & S_ISVTX);
}

QString removalLockPath(const QString& mark)
{
    // Named as a mark of the mark is (a hidden name, shortened and tagged at
    // the file system's limit), so that a lock's own lock is another name.
    const QFileInfo info(mark);
    QString name = info.fileName();
    if (name.startsWith(u'.'))
        name.remove(0, 1);
    return markNamed(info.absolutePath() + u'/' + name, QStringLiteral(".rm"));
}

MarkRemoval removeMarkIf(const QString& mark, const MarkHolder& self, const std::function<bool(const SmallFile&)>& isIt)
{
    return removeUnder(mark, self, isIt, 0);
}

} // namespace orv
