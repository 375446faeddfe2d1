#pragma once
// A file as this program last read or wrote it (FileSeen: its owner and its
// bytes), the readers of a whole file that give it, and what a writer did
// (WriteResult): what the save's race (saverace.h) and the writer
// (textfile.h, whose header gives all of this to its callers) both speak of.
#include "platform/smallfile.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace orv {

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
    // A result of nothing written: `result`, and why.
    static WriteResult refused(Result result, const QString& reason)
    {
        WriteResult r;
        r.result = result;
        r.reason = reason;
        return r;
    }
};

} // namespace orv
