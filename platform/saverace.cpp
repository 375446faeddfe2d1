#include "platform/saverace.h"

#include "platform/filecopies.h"
#include "platform/filemoments.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv {

namespace {

bool& exchangeUnsupported()
{
    static bool unsupported = false;
    return unsupported;
}

// Copies that cross one another hand their files back this many times at
// the most before what is held is kept aside.
constexpr int kPutBackTries = 12;

// Puts what an exchange took out of `target` (held at `copy` now) back at
// the name, by exchanging it with whatever stands there, until what comes
// out is this save's own copy (`own`), which is removed. Anything else that
// comes out reached the name in between: another copy's save, reported done
// to its student, or another copy's own copy on its way back. It is never
// removed, but handed back the same way after a moment in which that copy
// can take its own, so that copies crossing one another each end with their
// own and the file that stood at the name stands there again. What comes out
// holding byte for byte what stands at the name then (a copy that saved the
// same again crossed this one) has nothing to hand back: it is a duplicate
// under this save's own name, and goes. Empty when done; else why not, with
// the file held at the end left at `copy`.
QString putBack(const QString& copy, const QString& target, const FileSeen& own)
{
    const QByteArray from = nativeName(copy), to = nativeName(target);
    for (int attempt = 0; attempt < kPutBackTries; ++attempt) {
        if (attempt > 0)
            pauseBeforeTryingAgain(1, 20);
        passFileMoment(FileMoment::BeforePutBack, target);
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE) != 0) {
            if (errno != ENOENT)
                return errnoText(errno);
            // Nothing at the name now: what is held goes there, over nothing
            // (and where something came meanwhile, it is exchanged again).
            if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
                return {};
            if (errno != EEXIST)
                return errnoText(errno);
            continue;
        }
        const std::optional<WriteResult> other = changedFrom(copy, own);
        if (!other) {
            ::unlink(from.constData());
            return {};
        }
        if (other->result == WriteResult::Failed)
            return other->reason; // not known to be this save's: never removed
        // A copy that saved the same bytes again meanwhile (the holder putting
        // its own save back) left at the name what came out: there is nothing
        // to hand back, and what this save's own name holds is a duplicate.
        if (const std::optional<FileSeen> held = seenWithoutLink(copy); held && !changedFrom(target, *held)) {
            ::unlink(from.constData());
            return {};
        }
    }
    return QStringLiteral("copies of Orvanto saving it at this moment kept handing their files back");
}

// Whether the writers' copy at `copy`, stale, may still hold the only save
// of its file: a whole file (`wholeFile`) holding other bytes than the file
// at its name (the copy's name without its random part and ending), or one
// that cannot be read to tell.
bool mayHoldASave(const QString& copy, const std::function<bool(const QByteArray&)>& wholeFile)
{
    const std::optional<FileSeen> held = seenWithoutLink(copy);
    if (!held)
        return true;
    if (!wholeFile(held->bytes))
        return false;
    const ReadResult<QByteArray> atName = readFileBytes(copy.chopped(7 + qsizetype(std::strlen(kTemporarySuffix))));
    return !atName || *atName != held->bytes;
}

} // namespace

std::optional<WriteResult> changedFrom(const QString& target, const FileSeen& seen, const QString& otherBytes)
{
    const auto changed = [](const QString& why, WriteResult::Change what = WriteResult::Change::OtherFile) {
        WriteResult r = WriteResult::refused(WriteResult::Changed, why);
        r.change = what;
        return r;
    };
    const auto unreadable = [](int code) {
        return WriteResult::refused(WriteResult::Failed,
                                    QStringLiteral("it cannot be read again (%1)").arg(errnoText(code)));
    };
    Descriptor fd(::open(nativeName(target).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.valid()) {
        const int code = errno;
        if (code == ELOOP)
            return changed(QStringLiteral("it has been replaced by a symbolic link since it was read"));
        // Not ours to open: what stands there says what happened (another
        // account's file swapped in, say), where it can.
        struct stat there {};
        if ((code == EACCES || code == EPERM) && ::lstat(nativeName(target).constData(), &there) == 0) {
            if (!S_ISREG(there.st_mode))
                return changed(
                    QStringLiteral("it has been replaced by %1 since it was read").arg(kindOfFile(there.st_mode)));
            if (qint64(there.st_uid) != seen.owner)
                return changed(QStringLiteral("it has been replaced by a file of the account %1 since it was read")
                                   .arg(accountName(there.st_uid)));
        }
        return unreadable(code);
    }
    // Read no further than the bytes seen: a larger file is another.
    const OpenRead now = readOpen(fd.get(), seen.bytes.size());
    const struct stat& st = now.st;
    switch (now.problem) {
    case OpenRead::CannotStat:
    case OpenRead::CannotRead: return unreadable(now.error);
    case OpenRead::NotRegular:
        return changed(QStringLiteral("it has been replaced by %1 since it was read").arg(kindOfFile(st.st_mode)));
    case OpenRead::None:
    case OpenRead::TooLarge: break;
    }
    // A file larger than the one seen, not read further, holds other bytes.
    const FileSeen found{qint64(st.st_uid), now.bytes};
    const FileSeen::Found compared = now.problem == OpenRead::TooLarge && found.owner == seen.owner
                                       ? FileSeen::Found::AnotherSave
                                       : seen.compare(found);
    switch (compared) {
    case FileSeen::Found::AnotherFile:
        return changed(QStringLiteral("it has been replaced by a file of the account %1 since it was read")
                           .arg(accountName(st.st_uid)));
    case FileSeen::Found::AnotherSave: return changed(otherBytes, WriteResult::Change::OtherSave);
    case FileSeen::Found::TheSame: break;
    }
    return std::nullopt;
}


Exchange exchangeOver(const QString& copy, const QString& target, const FileSeen& seen, const FileSeen& own,
                      const std::function<QString(const QByteArray&)>& keep)
{
    const QByteArray from = nativeName(copy), to = nativeName(target);
    if (exchangeUnsupported())
        return {Exchange::Unsupported, {}};
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE) != 0) {
        const int code = errno;
        // FAT, some shares and overlay file systems refuse it; an old kernel lacks it.
        if (code == EINVAL || code == ENOSYS || code == ENOTSUP || code == EOPNOTSUPP)
            return {Exchange::Unsupported, {}};
        if (code == ENOENT)
            return {Exchange::NothingThere, {}};
        ::unlink(from.constData());
        return {Exchange::Refused, WriteResult::refused(WriteResult::Failed, errnoText(code))};
    }
    std::optional<WriteResult> other = changedFrom(copy, seen,
                                                   QStringLiteral("another copy of Orvanto saved it a moment ago"));
    if (!other) {
        ::unlink(from.constData()); // the file read, replaced now
        return {Exchange::Placed, {}};
    }
    const QString stuck = putBack(copy, target, own);
    if (stuck.isEmpty())
        return {Exchange::Refused, *other};
    // Not this save's, and not to be removed: a file kept in a file of its
    // own where the caller can (the copy's name is this save's alone, so
    // what was read there is what goes), anything else left where it is.
    const std::optional<FileSeen> held = seenWithoutLink(copy);
    struct stat there {};
    if (!held && ::lstat(from.constData(), &there) != 0 && errno == ENOENT) {
        // Taken from this copy's name meanwhile (a copy signing in keeps what
        // a stopped copy left there, once it has not changed for a while).
        other->reason = QStringLiteral("%1, and what was there could not all be put back (%2): the file held has "
                                       "gone from this save's temporary name")
                            .arg(other->reason, stuck);
        return {Exchange::Refused, *other};
    }
    other->kept = held && keep ? keep(held->bytes) : QString();
    if (other->kept.isEmpty())
        other->kept = copy;
    else
        ::unlink(from.constData());
    other->reason = QStringLiteral("%1, and what was there could not all be put back (%2): the file held is kept as %3")
                        .arg(other->reason, stuck, other->kept);
    return {Exchange::Refused, *other};
}


void setExchangeUnsupportedForTests(bool unsupported) { exchangeUnsupported() = unsupported; }

int removeStaleTemporaries(const QString& folder, int olderThanSeconds,
                           const std::function<bool(const QByteArray&)>& wholeFile)
{
    int removed = 0;
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-olderThanSeconds);
    const QDir dir(folder);
    for (const QFileInfo& fi : dir.entryInfoList({QStringLiteral("*") + QLatin1String(kTemporarySuffix)},
                                                 QDir::Files | QDir::Hidden | QDir::System)) {
        if (fi.lastModified().toUTC() > before || (wholeFile && mayHoldASave(fi.absoluteFilePath(), wholeFile)))
            continue;
        if (QFile::remove(fi.absoluteFilePath()))
            ++removed;
    }
    return removed;
}

std::vector<LeftCopy> copiesLeftBeside(const QString& file, int quietSeconds)
{
    const QString folder = QFileInfo(file).absolutePath();
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    std::vector<LeftCopy> left;
    for (const QString& name : copyNamesBeside(file)) {
        const QString path = folder + u'/' + name;
        const Descriptor fd(
            ::open(nativeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        struct stat st {};
        if (!fd.valid() || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1
            || now.tv_sec - st.st_ctim.tv_sec < quietSeconds)
            continue;
        if (const std::optional<FileSeen> seen = seenIn(readOpenFile(fd)))
            left.push_back({path, *seen});
    }
    return left;
}

bool removeLeftCopy(const LeftCopy& copy)
{
    const std::optional<FileSeen> now = seenWithoutLink(copy.path);
    return now && copy.seen.compare(*now) == FileSeen::Found::TheSame
        && ::unlink(nativeName(copy.path).constData()) == 0;
}

} // namespace orv
