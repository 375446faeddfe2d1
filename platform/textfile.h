#pragma once
// Single-byte text files, and the one atomic writer. Every file the
// programs read or write is bytes in the Windows code page: text is
// converted with Latin-1 so that every byte 0..255 survives a round trip
// unchanged. Lines may end in CR LF, LF or CR on reading; writers use CR LF.
// The readers of a whole file, FileSeen and WriteResult are fileseen.h's;
// what may land at a name while a save replaces it is told in saverace.h.
#include "platform/fileseen.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace orv {

// Bytes <-> text, byte for byte.
inline QString fromBytes(const QByteArray& b) { return QString::fromLatin1(b); }
QByteArray toBytes(const QString& s); // characters above 255 become '?'

// The file split into lines with their CR/LF ends removed.
ReadResult<QList<QByteArray>> readFileLines(const QString& path);
QList<QByteArray> splitLines(const QByteArray& bytes);

// What writeFileAtomic may replace. By default the name itself, whichever
// regular file is there (or none): a symbolic link there is refused, whatever
// it leads to, so that no name in a folder others may write can send the
// bytes into another file.
struct ReplaceOnly {
    ReplaceOnly(std::optional<FileSeen> read = std::nullopt, bool link = false, QString led = {})
        : file(std::move(read)), throughLink(link), leadsTo(std::move(led))
    {
    }
    // The file the name must still lead to, as the caller read or last wrote
    // it (see FileSeen): another file, or a link, in its place is refused
    // (Changed). A name that leads to nothing any more is written anew, as a
    // new file: one that appears there meanwhile is refused too. Without it,
    // any regular file.
    std::optional<FileSeen> file;
    // The name may be a symbolic link (to `file` only, when given): the file
    // it leads to is replaced, the link stays. Only for a file that was
    // reached through a link when it was read, or one in a folder that only
    // the instructor may write (the settings beside the programs).
    bool throughLink = false;
    // Through a link: the file it led to when `file` was read (as
    // replacedFilePath gives it). A link turned since to any other name,
    // another name of the same file in a classmate's folder too, is refused
    // (Changed), so that the save never lands elsewhere. Empty: wherever the
    // link leads.
    QString leadsTo;
    // Keeps, in a file of its own, the bytes of another copy's file that
    // came out of the name in the exchange (see writeFileAtomic) and could
    // not be put back; returns the file made, or empty when none could be
    // made. Without it, or when it fails, that file stays where it came out,
    // at the copy's temporary name, which the result names.
    std::function<QString(const QByteArray& bytes)> keep;
};

// Writes the file beside the old one and renames it over, so a failure never
// leaves a half-written file: every byte is checked as written and the data
// is synced to the disk before the rename (a full disk is a failure, and the
// old file stays as it was, byte for byte); the folder is synced after it,
// so a save that succeeded survives a power cut. The copy is created with
// the old file's permissions from the start, and given its owner and group
// where this account may (root; the group for a member of it). Only root
// may give a file to another account: another account's save (an
// instructor's, through an ACL or a group) makes the file its own, and is
// refused instead (othersFile) where it may not replace the file at all (a
// sticky folder not its own) or where the file's owner could then no longer
// read it or save it again (see othersSave). What is replaced is checked
// against `only` once before the copy is written and again just before the
// rename. A name that is not a regular file (a folder, a device) or a link
// to nothing is refused. Once the rename is done the file is written, even
// when syncing the folder then fails (WrittenNotSynced). The copy being
// written is named NAME.XXXXXX.orvtmp (see kTemporarySuffix), NAME shortened
// where the whole would be longer than the file system allows.
//
// With `only.file` given, a save reported done is never replaced by another
// copy's save that read the same file: the copy is exchanged with the file at
// the name in one step (on the file a link leads to where it is followed),
// and what comes out is judged once more; what is not the file read is put
// back and the save is Changed (Failed where what came out cannot be read),
// or where it cannot be put back kept by `only.keep` (WriteResult::kept).
// Where the file system cannot exchange names the copy is renamed over the
// name instead. saverace.h tells who may land at the name in each of these
// moments. A name that holds nothing any more is made anew as by
// createFileExclusive: a file put there meanwhile is never replaced (Changed).
WriteResult writeFileAtomic(const QString& path, const QByteArray& bytes, const ReplaceOnly& only = {});
// What stands at `path` in place of the file `only.file`, where it is what
// another copy's save of that file leaves there (a regular file of the same
// owner, holding other bytes, reached as writeFileAtomic reaches it): its
// owner and bytes. Nothing while it is still that file, nor for anything
// else (nothing there, a link, a folder, another account's file, a file
// that cannot be read just now).
std::optional<FileSeen> otherSaveAt(const QString& path, const ReplaceOnly& only);
// The file that writeFileAtomic replaces for `path` when it may follow a
// link: a symbolic link's target, and the folder named without links, so
// that every name of one file gives the same path. `path` as given when it
// is a link to nothing.
QString replacedFilePath(const QString& path);
// Adds `bytes` at the end of the file at `path` (a log), after `separator`
// where the file holds something already. The file must be a regular file
// of this account's own with one name, or none (then it is made with
// `mode`, or what the umask leaves of 0666 where `mode` is negative). It is
// read once, never through a link, and replaced only while it is still the
// file read (see FileSeen), so that nothing another account put at the
// name, or linked to another file, is read into it or written.
WriteResult appendToOwnFile(const QString& path, const QByteArray& bytes, const QByteArray& separator = {},
                            int mode = -1);
// Creates a new file with these bytes, never replacing one (nor writing
// through a link: a link at the name is a name taken): the copy is written
// and synced under a temporary name, then given the name in one step that
// fails when the name exists (also when another program made it meanwhile):
// renameat2 with RENAME_NOREPLACE, so that the file has one name at every
// moment and appears whole. Where the file system cannot rename so (NFS,
// SMB, some FUSE file systems: EINVAL, ENOSYS, EOPNOTSUPP) the copy is
// linked to the name instead and its temporary name removed after, so that
// for that moment the file has two names, its temporary one beside it,
// whole under both. Where the file system has no hard links either (FAT
// through FUSE) the file is created under its name exclusively, written and
// synced, and removed again if that fails; for that moment the name holds a
// file still being written. A name taken is Exists; WrittenNotSynced as
// for writeFileAtomic. `mode`, when not negative, is the new file's
// permissions whatever the umask (for files every account must read, such
// as the in-use marks).
WriteResult createFileExclusive(const QString& path, const QByteArray& bytes, int mode = -1);

// For tests: from now on a writer fails, as on a full disk, after writing
// this many bytes of a file; a negative value ends the failures.
void setWriteLimitForTests(qint64 bytes);
// For tests: createFileExclusive behaves as on a file system without hard
// links while this is set.
void setLinksUnsupportedForTests(bool unsupported);
// For tests: syncing a folder fails with this text while it is not empty.
void setFolderSyncFailureForTests(const QString& failure);
// For tests: createFileExclusive behaves as on a file system that cannot
// rename a file only where none is (RENAME_NOREPLACE) while this is set.
void setNoReplaceUnsupportedForTests(bool unsupported);

// Lines joined with CR LF, each line ended by CR LF.
QByteArray joinLinesCrLf(const QList<QByteArray>& lines);

} // namespace orv
