#pragma once
// Single-byte text files. Every file the programs read or write is bytes in
// the Windows code page: text is converted with Latin-1 so that every byte
// 0..255 survives a round trip unchanged. Lines may end in CR LF, LF or CR on
// reading; writers use CR LF.
#include "platform/smallfile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include <sys/stat.h>

namespace orv {

// Bytes <-> text, byte for byte.
inline QString fromBytes(const QByteArray& b) { return QString::fromLatin1(b); }
QByteArray toBytes(const QString& s); // characters above 255 become '?'

// No file the programs read comes near this size; a larger one is refused
// rather than taken into memory whole.
inline constexpr qint64 kMaxReadBytes = 8 * 1024 * 1024;
// A file as this program last read or wrote it. Whether a name still leads
// to that file is judged by what every share keeps: a regular file of this
// owner, holding these bytes. Never by inode or device numbers, which shares
// renumber at will (FUSE file systems, a share mounted again, FAT), nor by
// its times or modes, nor by how many names it has: a save replaces the
// name and never writes into the file, so another name made for it (a hard
// link, even in another folder) keeps the old bytes and changes nothing.
struct FileSeen {
    qint64 owner = 0;
    QByteArray bytes;
    // What the file `found` at its name is to this one: the same file; a
    // file of the same owner holding other bytes (what another copy's save
    // of it leaves there); or another file (another account's).
    enum class Found { TheSame, AnotherSave, AnotherFile };
    Found compare(const FileSeen& found) const
    {
        return found.owner != owner ? Found::AnotherFile : found.bytes != bytes ? Found::AnotherSave : Found::TheSame;
    }
};

// What a reader gives: the contents, or nothing and `reason`, why not in words
// that can follow the file's name.
template <typename T> struct [[nodiscard]] ReadResult : std::optional<T> {
    QString reason;
    // The owner of the file the contents came from (a link's target).
    qint64 owner = 0;
};
// The file a reader gave, as seen; nothing where it gave none.
inline std::optional<FileSeen> seenIn(const ReadResult<QByteArray>& read)
{
    return read ? std::optional(FileSeen{read.owner, *read}) : std::nullopt;
}
// The whole of an open regular file of at most kMaxReadBytes, as readFileBytes
// gives it.
ReadResult<QByteArray> readOpenFile(const Descriptor& file);
// The regular file at `path` as it stands, opened once without following a
// link or waiting on a pipe; nothing where none can be read there.
std::optional<FileSeen> seenWithoutLink(const QString& path);

// Whole file, or nothing when it cannot be opened or read, when it is not a
// regular file (a folder, a pipe, a device: nothing waits on opening it) or
// when it is larger than kMaxReadBytes.
ReadResult<QByteArray> readFileBytes(const QString& path);
// The file split into lines with their CR/LF ends removed.
ReadResult<QList<QByteArray>> readFileLines(const QString& path);
QList<QByteArray> splitLines(const QByteArray& bytes);

// What a writer did. A caller decides for its file what "written but not
// synced" means: the bytes are in the file, but a power cut could still
// lose the new name.
struct [[nodiscard]] WriteResult {
    enum class Result {
        Written,          // the file holds the bytes, on the disk
        WrittenNotSynced, // the file holds the bytes; its folder could not be synced (reason)
        Exists,           // createFileExclusive: the name was taken (reason); nothing written
        Changed,          // the name no longer leads to the file given (ReplaceOnly): nothing written
        Failed,           // nothing written (reason); an old file is as it was
    };
    using enum Result;
    Result result = Failed;
    // Why not written, or why not synced; words that can follow the file's name.
    QString reason;
    // Written, WrittenNotSynced: the owner of the file now at the name.
    qint64 owner = 0;
    // Changed: what stands at the name in place of the file given.
    enum class Change {
        OtherFile, // another file, a link, a folder, another account's file
        OtherSave, // a file of the same owner holding other bytes: another copy of the program saved it since
    } change = Change::OtherFile;
    // Changed: where another copy's file that came out of the name in the
    // exchange and could not be put back was kept (see ReplaceOnly::keep);
    // empty when everything went back.
    QString kept;
    // Failed: the file is another account's that this account can never
    // save, however often it tries (reason): in its folder only its owner or
    // the folder's may replace it, or a save by this account would shut its
    // owner out of it (see writeFileAtomic).
    bool othersFile = false;
    bool written() const { return result == Written || result == WrittenNotSynced; }
};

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
// read it or save it again (see othersSave). What is replaced is checked against `only` once before the copy
// is written and again just before the rename. A name that is not a regular
// file (a folder, a device) or a link to nothing is refused. Once the rename
// is done the file is written, even when syncing the folder then fails
// (WrittenNotSynced). The copy being written is named NAME.XXXXXX.orvtmp (see
// kTemporarySuffix), NAME shortened where the whole would be longer than the
// file system allows.
//
// With `only.file` given, a save reported done is never replaced by another
// copy's save that read the same file: the copy is exchanged with the file at
// the name in one step (renameat2 RENAME_EXCHANGE, on the file a link leads
// to where it is followed), and what comes out is judged once more. The file
// read (or last written) is then removed; anything else (another copy's save
// that landed after the last check, a link, another account's file) is put
// back at the name byte for byte, and the save is Changed (Failed where what
// came out cannot be read). Putting back is an exchange too, and what comes
// out of it is judged the same way: this save's own copy is removed; any
// other file (the save of a copy that reached the name in between, or its
// copy on the way back) is never removed but put back again, so that copies
// crossing one another each end with their own copy and the save reported
// done stands at the name; what comes out holding the very owner and bytes
// that stand at the name then is a duplicate, not handed back but removed,
// since it is under this save's own name. Where that does not settle within a few tries (a
// copy that stopped half way), what is held at the end is kept by
// `only.keep` (WriteResult::kept), and nothing is removed.
// Where the file system cannot exchange names (FAT, some shares, overlay file
// systems) the copy is renamed over the name instead, and a save that lands
// in the moment between the last check and that rename is replaced unseen
// (the holder of the file, while it runs, finds it there and keeps it).
// A name that holds nothing any more is made anew as by createFileExclusive:
// a file put there meanwhile is never replaced (Changed).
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

// The moments of the file layer at which another copy of the program could
// act on a file being made or removed: passed to a test's hook (see
// setFileMomentsForTests) with the path concerned, so that a test can hold
// each of them open.
enum class FileMoment {
    BeforePublish,  // a new file stands whole under its temporary name; the name `path` is not given yet
    Published,      // a new file has both its temporary name and `path` (a file system that cannot rename it there)
    WrittenInPlace, // a new file made at `path` itself is still empty (a file system without hard links)
    Placed,         // a new file stands at `path`, under that name alone
    BeforeLastLook, // writeFileAtomic's copy is whole: its last look at what stands at `path` comes next
    RemovalWaits,   // another copy holds the removal lock of `path`: this copy begins to wait for it
    RemovalLocked,  // `path` was judged again under its removal lock and is about to be removed
    BeforeReplace,  // writeFileAtomic's copy is whole and its last look at `path` done: it is put there next
    BeforePutBack,  // writeFileAtomic is about to put back at `path` what its exchange took out of it
                    // (copies saving in threads of their own are held there to cross one another)
};
// Runs the test's hook for the moment, if one is set (see setFileMomentsForTests).
void passFileMoment(FileMoment moment, const QString& path);


// For tests: from now on a writer fails, as on a full disk, after writing
// this many bytes of a file; a negative value ends the failures.
void setWriteLimitForTests(qint64 bytes);
// For tests: createFileExclusive behaves as on a file system without hard
// links while this is set.
void setLinksUnsupportedForTests(bool unsupported);
// For tests: syncing a folder fails with this text while it is not empty.
void setFolderSyncFailureForTests(const QString& failure);
// For tests: writeFileAtomic behaves as on a file system that cannot
// exchange two names while this is set.
void setExchangeUnsupportedForTests(bool unsupported);
// For tests: runs `hook` at each moment the file layer passes (nullptr:
// nothing); the one hook of the layer that runs a function. A hook may let
// go of itself, or set another, from within.
void setFileMomentsForTests(std::function<void(FileMoment, const QString&)> hook);
// For tests: createFileExclusive behaves as on a file system that cannot
// rename a file only where none is (RENAME_NOREPLACE) while this is set.
void setNoReplaceUnsupportedForTests(bool unsupported);

// Lines joined with CR LF, each line ended by CR LF.
QByteArray joinLinesCrLf(const QList<QByteArray>& lines);

} // namespace orv
