#include "platform/textfile.h"

#include "platform/access.h"
#include "platform/filecopies.h"
#include "platform/filemoments.h"
#include "platform/saverace.h"
#include "platform/smallfile.h"

#include <QFileInfo>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv {

QByteArray toBytes(const QString& s)
{
    QByteArray out;
    out.reserve(s.size());
    for (QChar c : s)
        out.append(c.unicode() < 256 ? static_cast<char>(c.unicode()) : '?');
    return out;
}

QList<QByteArray> splitLines(const QByteArray& bytes)
{
    QList<QByteArray> lines;
    QByteArray cur;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            lines.append(cur);
            cur.clear();
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        } else {
            cur.append(c);
        }
    }
    if (!cur.isEmpty())
        lines.append(cur);
    return lines;
}

ReadResult<QList<QByteArray>> readFileLines(const QString& path)
{
    const ReadResult<QByteArray> bytes = readFileBytes(path);
    ReadResult<QList<QByteArray>> lines;
    lines.reason = bytes.reason;
    lines.owner = bytes.owner;
    if (bytes)
        lines.emplace(splitLines(*bytes));
    return lines;
}

namespace {

qint64& writeLimit()
{
    static qint64 limit = -1;
    return limit;
}

bool& linksUnsupported()
{
    static bool unsupported = false;
    return unsupported;
}

QString& folderSyncFailure()
{
    static auto* failure = new QString; // never destroyed: the system's end road may save from an exit handler
    return *failure;
}

bool& noReplaceUnsupported()
{
    static bool unsupported = false;
    return unsupported;
}

// Writes every byte (as far as a test's write limit allows) and syncs the
// data to the disk. Empty when all went well, else why not.
QString writeAllAndSync(Descriptor& fd, const QByteArray& bytes)
{
    const qint64 limit = writeLimit();
    const qint64 total = limit >= 0 && limit < bytes.size() ? limit : bytes.size();
    qint64 done = 0;
    while (done < total) {
        const ssize_t n = ::write(fd.get(), bytes.constData() + done, static_cast<size_t>(total - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errnoText(errno) : QStringLiteral("No space left on device");
        done += n;
    }
    if (total < bytes.size())
        return QStringLiteral("No space left on device");
    // A file system that cannot sync (some FUSE ones) has nothing more to give.
    if (::fsync(fd.get()) != 0 && errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return errnoText(errno);
    if (!fd.close())
        return errnoText(errno);
    return {};
}

// Syncs a folder, so that a rename or a new name in it is on the disk. Empty
// when done (or when the file system cannot sync folders), else why not.
QString syncFolder(const QString& folder)
{
    if (!folderSyncFailure().isEmpty())
        return folderSyncFailure();
    Descriptor fd(::open(nativeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid())
        return {}; // a folder that may be written but not read: nothing more can be done
    if (::fsync(fd.get()) != 0 && errno != EINVAL && errno != ENOTSUP && errno != EROFS)
        return errnoText(errno);
    return {};
}

// Whether setting a mode failed only because the file system keeps none
// (FAT through FUSE: "Function not implemented"; vfat refuses what it cannot
// store). The file is this account's own, just made, so no other refusal is
// possible; it then keeps its creation mode, which the umask only narrowed.
bool modesNotKept(int code) { return code == ENOSYS || code == ENOTSUP || code == EOPNOTSUPP || code == EPERM; }

// What writeFileAtomic replaces for a name: the name itself, or the file a
// link leads to where `only` allows it, with what is there now.
struct Replaced {
    QString target;      // the name renamed over
    bool exists = false; // a file is there (st)
    struct stat st {};
    std::optional<WriteResult> refused; // set: nothing may be written
};

Replaced replacedFile(const QString& path, const ReplaceOnly& only)
{
    Replaced r;
    r.target = path;
    struct stat named {};
    if (::lstat(nativeName(path).constData(), &named) != 0) {
        if (errno != ENOENT)
            r.refused = WriteResult::refused(WriteResult::Failed, cannotExamineReason(errno));
        return r; // nothing there: the file is made anew
    }
    if (S_ISLNK(named.st_mode)) {
        // A link in a folder others may write could lead anywhere this
        // account may write; only the one the caller read through is taken.
        if (!only.throughLink) {
            r.refused = only.file ? WriteResult::refused(
                            WriteResult::Changed,
                            QStringLiteral("it has been replaced by a symbolic link since it was read"))
                                  : WriteResult::refused(WriteResult::Failed, linkRefusal());
            return r;
        }
        r.target = QFileInfo(path).canonicalFilePath();
        if (r.target.isEmpty() || ::lstat(nativeName(r.target).constData(), &named) != 0) {
            r.refused = WriteResult::refused(WriteResult::Failed,
                                             QStringLiteral("it is a link to a file that does not exist"));
            return r;
        }
        if (!only.leadsTo.isEmpty() && r.target != only.leadsTo) {
            r.refused = WriteResult::refused(
                WriteResult::Changed,
                QStringLiteral("the link at its name now leads to another file than when it was read"));
            return r;
        }
    }
    if (!S_ISREG(named.st_mode)) {
        r.refused = only.file
                      ? WriteResult::refused(WriteResult::Changed, QStringLiteral("it has been replaced by %1 since it "
                                                                                  "was read")
                                                                       .arg(kindOfFile(named.st_mode)))
                      : WriteResult::refused(WriteResult::Failed, QStringLiteral("it is not a regular file"));
        return r;
    }
    if (only.file) {
        if ((r.refused = changedFrom(r.target, *only.file)))
            return r;
    }
    r.exists = true;
    r.st = named;
    return r;
}

// Gives the copy that replaces `old` the old file's owner and group where
// this account may (root; the group for a member of it), so that root's save
// leaves a student's file the student's. Whether the copy's owner is the old
// file's now.
bool giveOwner(int fd, const struct stat& old)
{
    if (old.st_uid == ::geteuid() && old.st_gid == ::getegid())
        return true;
    if (::fchown(fd, old.st_uid, old.st_gid) == 0)
        return true;
    [[maybe_unused]] const int group = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    return old.st_uid == ::geteuid();
}

// Whether a copy that could not be given the old file's owner (only root may
// give a file to another account) may take its place in `folder`, judged by
// othersSave on the copy as made: nothing where it may; else why not, the
// file being another account's that this one can never save.
std::optional<WriteResult> othersSaveRefusal(int fd, const struct stat& old, const QString& folder)
{
    struct stat copy {
    }, dir{};
    if (::fstat(fd, &copy) != 0 || ::stat(nativeName(folder).constData(), &dir) != 0)
        return WriteResult::refused(WriteResult::Failed, errnoText(errno));
    const QString owner = accountName(old.st_uid);
    QString why;
    switch (othersSave(::geteuid(), old, groupsOf(old.st_uid), copy, aclFromAttribute(accessAclOf(fd)), dir)) {
    case OthersSave::Allowed: return std::nullopt;
    case OthersSave::SaverMayNot:
        why = QStringLiteral("only its owner, the account %1, or the folder's owner may replace it in its folder, "
                             "which has the sticky bit");
        break;
    case OthersSave::OwnerCannotRead:
        why = QStringLiteral("the file belongs to the account %1, which could not read it any more once this account "
                             "had replaced it (only root may save another account's file and leave it theirs)");
        break;
    case OthersSave::OwnerCannotSave:
        why = QStringLiteral("the file belongs to the account %1, which could not save it any more once this account "
                             "had replaced it");
        break;
    }
    WriteResult r = WriteResult::refused(WriteResult::Failed, why.arg(owner));
    r.othersFile = true;
    return r;
}

// The owner of an open file. Empty when known, else why not.
QString ownerOf(const Descriptor& fd, qint64* owner)
{
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        return errnoText(errno);
    *owner = st.st_uid;
    return {};
}

// A copy writeTemporaryCopy made (its path and owner), or why none was
// (`failed`; no copy is left behind then).
struct TemporaryCopy {
    QString path; // empty when none was made
    qint64 owner = 0;
    WriteResult failed;
};

// Writes the bytes to a new file beside `target` and syncs it. Replacing an
// existing file (`old` given), the copy has its permissions from its creation
// on and its owner where that can be kept (giveOwner), and where it cannot,
// it is made only where it may take that file's place (othersSaveRefusal);
// a new file has `mode` whatever the umask, or what the umask leaves of 0666
// where `mode` is negative.
TemporaryCopy writeTemporaryCopy(const QString& target, const QByteArray& bytes, const struct stat* old, int mode = -1)
{
    const QString folder = QFileInfo(target).absolutePath();
    const mode_t created = old ? (old->st_mode & 07777) : mode >= 0 ? static_cast<mode_t>(mode) : 0666;
    NewFile copy = createFileBeside(target, created);
    TemporaryCopy made;
    if (copy.path.isEmpty()) {
        made.failed = WriteResult::refused(WriteResult::Failed, errnoText(copy.error));
        return made;
    }
    Descriptor& file = copy.fd;
    const bool ownerKept = !old || giveOwner(file.get(), *old);
    QString why;
    // The creation mode lost what the umask takes away (and a new owner may
    // have cleared set-id bits); the old file had it.
    if ((old || mode >= 0) && ::fchmod(file.get(), created) != 0 && !modesNotKept(errno))
        why = errnoText(errno);
    std::optional<WriteResult> refused;
    if (why.isEmpty() && !ownerKept && (refused = othersSaveRefusal(file.get(), *old, folder)))
        why = refused->reason;
    if (why.isEmpty())
        why = ownerOf(file, &made.owner);
    if (why.isEmpty())
        why = writeAllAndSync(file, bytes);
    if (!why.isEmpty()) {
        file.close();
        ::unlink(nativeName(copy.path).constData());
        made.failed = refused.value_or(WriteResult::refused(WriteResult::Failed, why));
        return made;
    }
    made.path = copy.path;
    return made;
}

// The result of a write whose file is at its name now: the folder is synced
// after it, which failing only leaves the new name less safe against a power cut.
WriteResult writtenAt(const QString& path, qint64 made)
{
    WriteResult r;
    r.owner = made;
    r.reason = syncFolder(QFileInfo(path).absolutePath());
    r.result = r.reason.isEmpty() ? WriteResult::Written : WriteResult::WrittenNotSynced;
    return r;
}

// Creates `path` itself exclusively, writes and syncs it; removes it again
// when anything fails. For file systems without hard links.
WriteResult createFileInPlace(const QString& path, const QByteArray& bytes, int mode)
{
    Descriptor file(::open(nativeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                           mode >= 0 ? static_cast<mode_t>(mode) : 0666));
    if (!file.valid())
        return WriteResult::refused(errno == EEXIST ? WriteResult::Exists : WriteResult::Failed, errnoText(errno));
    passFileMoment(FileMoment::WrittenInPlace, path);
    qint64 made = 0;
    QString why = mode >= 0 && ::fchmod(file.get(), static_cast<mode_t>(mode)) != 0 && !modesNotKept(errno)
                    ? errnoText(errno)
                    : QString();
    if (why.isEmpty())
        why = ownerOf(file, &made);
    if (why.isEmpty())
        why = writeAllAndSync(file, bytes);
    if (!why.isEmpty()) {
        file.close();
        ::unlink(nativeName(path).constData());
        return WriteResult::refused(WriteResult::Failed, why);
    }
    return writtenAt(path, made);
}

// The errors of link(2) that mean the file system has no hard links.
bool linksNotSupported(int code)
{
    return code == EPERM || code == ENOTSUP || code == EOPNOTSUPP || code == ENOSYS || code == EMLINK;
}

// The errors of renameat2(RENAME_NOREPLACE) that mean the file system (or
// the kernel) cannot rename only where no file is: NFS, SMB, some FUSE ones.
bool noReplaceNotSupported(int code)
{
    return code == EINVAL || code == ENOSYS || code == ENOTSUP || code == EOPNOTSUPP;
}

// Puts the finished copy at `target`, where no file may be: Exists when one
// is. In one step where the file system can; else by a link, for a moment
// of two names; where the file system has no hard links either (FAT, some
// shares), the file is made under its name exclusively instead, from
// `bytes` with `mode`.
WriteResult placeNew(const QString& copy, qint64 made, const QString& target, const QByteArray& bytes, int mode)
{
    passFileMoment(FileMoment::BeforePublish, target);
    int code = EINVAL;
    if (!noReplaceUnsupported())
        code = ::renameat2(AT_FDCWD, nativeName(copy).constData(), AT_FDCWD, nativeName(target).constData(),
                           RENAME_NOREPLACE)
                    == 0
                 ? 0
                 : errno;
    if (!noReplaceNotSupported(code)) {
        if (code != 0) {
            ::unlink(nativeName(copy).constData());
            return WriteResult::refused(code == EEXIST ? WriteResult::Exists : WriteResult::Failed, errnoText(code));
        }
        passFileMoment(FileMoment::Placed, target);
        return writtenAt(target, made);
    }
    code = 0;
    if (linksUnsupported())
        code = EPERM;
    else if (::link(nativeName(copy).constData(), nativeName(target).constData()) != 0)
        code = errno;
    else
        passFileMoment(FileMoment::Published, target);
    ::unlink(nativeName(copy).constData());
    if (code != 0 && linksNotSupported(code))
        return createFileInPlace(target, bytes, mode);
    if (code != 0)
        return WriteResult::refused(code == EEXIST ? WriteResult::Exists : WriteResult::Failed, errnoText(code));
    passFileMoment(FileMoment::Placed, target);
    return writtenAt(target, made);
}

} // namespace

void setWriteLimitForTests(qint64 bytes) { writeLimit() = bytes; }

void setLinksUnsupportedForTests(bool unsupported) { linksUnsupported() = unsupported; }

void setFolderSyncFailureForTests(const QString& failure) { folderSyncFailure() = failure; }

void setNoReplaceUnsupportedForTests(bool unsupported) { noReplaceUnsupported() = unsupported; }

QString replacedFilePath(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymLink()) {
        const QString target = info.canonicalFilePath();
        return target.isEmpty() ? path : target;
    }
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return (folder.isEmpty() ? info.absolutePath() : folder) + u'/' + info.fileName();
}

WriteResult writeFileAtomic(const QString& path, const QByteArray& bytes, const ReplaceOnly& only)
{
    const Replaced first = replacedFile(path, only);
    if (first.refused)
        return *first.refused;
    const TemporaryCopy written = writeTemporaryCopy(first.target, bytes, first.exists ? &first.st : nullptr);
    if (written.path.isEmpty())
        return written.failed;
    const QString& copy = written.path;
    const qint64 made = written.owner;
    passFileMoment(FileMoment::BeforeLastLook, first.target);
    // Writing the copy took time: the name is judged again right before the
    // rename, so that a link or another file put there meanwhile is refused.
    const Replaced last = replacedFile(path, only);
    std::optional<WriteResult> refused = last.refused;
    if (!refused && last.target != first.target)
        refused = WriteResult::refused(WriteResult::Changed, QStringLiteral("it has been moved while it was written"));
    if (refused) {
        ::unlink(nativeName(copy).constData());
        return *refused;
    }
    passFileMoment(FileMoment::BeforeReplace, first.target);
    if (only.file) {
        // Another copy's save may still land between that look and the
        // rename (a slow share): exchanged, the file replaced is judged once
        // more as it comes out, and the other save put back (saverace.h).
        const Exchange ex = last.exists ? exchangeOver(copy, first.target, *only.file, FileSeen{made, bytes}, only.keep)
                                        : Exchange{Exchange::NothingThere, {}};
        switch (ex.result) {
        case Exchange::Placed: return writtenAt(first.target, made);
        case Exchange::Refused: return ex.refused;
        case Exchange::Unsupported: break; // renamed over, as below
        case Exchange::NothingThere: {
            // The file read is gone: it is made anew, and whatever appears at
            // its name meanwhile is not replaced (not the file read either).
            WriteResult placed = placeNew(copy, made, first.target, bytes,
                                          first.exists ? static_cast<int>(first.st.st_mode & 07777) : -1);
            if (placed.result == WriteResult::Exists)
                placed = WriteResult::refused(
                    WriteResult::Changed, QStringLiteral("another file has been put in its place since it was read"));
            return placed;
        }
        }
    }
    if (::rename(nativeName(copy).constData(), nativeName(first.target).constData()) != 0) {
        const int code = errno;
        ::unlink(nativeName(copy).constData());
        return WriteResult::refused(WriteResult::Failed, errnoText(code));
    }
    return writtenAt(first.target, made);
}

std::optional<FileSeen> otherSaveAt(const QString& path, const ReplaceOnly& only)
{
    if (!only.file)
        return std::nullopt;
    const Replaced there = replacedFile(path, only);
    if (!there.refused || there.refused->change != WriteResult::Change::OtherSave)
        return std::nullopt;
    const std::optional<FileSeen> now = seenWithoutLink(there.target);
    if (!now || only.file->compare(*now) != FileSeen::Found::AnotherSave)
        return std::nullopt;
    return now;
}

WriteResult createFileExclusive(const QString& path, const QByteArray& bytes, int mode)
{
    const TemporaryCopy written = writeTemporaryCopy(path, bytes, nullptr, mode);
    if (written.path.isEmpty())
        return written.failed;
    return placeNew(written.path, written.owner, path, bytes, mode);
}

WriteResult appendToOwnFile(const QString& path, const QByteArray& bytes, const QByteArray& separator, int mode)
{
    // Made or appended to by another copy between the look and the writing: looked at again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        Descriptor fd(::open(nativeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (!fd.valid() && errno == ENOENT) {
            const WriteResult made = createFileExclusive(path, bytes, mode);
            if (made.result == WriteResult::Exists)
                continue;
            return made;
        }
        if (!fd.valid())
            return WriteResult::refused(WriteResult::Failed, errno == ELOOP ? linkRefusal() : cannotOpenReason(errno));
        struct stat st {};
        if (::fstat(fd.get(), &st) != 0)
            return WriteResult::refused(WriteResult::Failed, cannotReadReason(errno));
        if (!S_ISREG(st.st_mode))
            return WriteResult::refused(WriteResult::Failed,
                                        QStringLiteral("it is %1, not a file").arg(kindOfFile(st.st_mode)));
        if (st.st_uid != ::geteuid())
            return WriteResult::refused(WriteResult::Failed, otherAccountsRefusal(st.st_uid));
        if (st.st_nlink != 1)
            return WriteResult::refused(WriteResult::Failed,
                                        QStringLiteral("another name leads to the same file (a hard link)"));
        const ReadResult<QByteArray> old = readOpenFile(fd);
        if (!old)
            return WriteResult::refused(WriteResult::Failed, old.reason);
        const QByteArray joined = *old + (old->isEmpty() ? QByteArray() : separator) + bytes;
        const WriteResult w = writeFileAtomic(path, joined, ReplaceOnly{seenIn(old), false});
        if (w.result != WriteResult::Changed)
            return w;
        // Another copy of this account's appended meanwhile: read again.
    }
    return WriteResult::refused(WriteResult::Failed,
                                QStringLiteral("other copies of Orvanto keep changing it at this moment"));
}

QByteArray joinLinesCrLf(const QList<QByteArray>& lines)
{
    QByteArray out;
    for (const QByteArray& l : lines) {
        out += l;
        out += "\r\n";
    }
    return out;
}

} // namespace orv
