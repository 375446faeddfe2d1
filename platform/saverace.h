#pragma once
// The save's race, told once. Copies of the program on the PCs of a lab may
// save one file at the same moment (a student opened the user file anyway on
// a second PC; a copy that lost it still had a save under way), and a copy
// may stop in the middle of a save (killed, a power cut). A save reported
// done is never replaced unseen by one that was not, and nothing another copy
// saved is ever removed. Who may land at the name in each moment of a save
// that knows the file it replaces (textfile.h's writeFileAtomic, given the
// file read or last written as ReplaceOnly::file), and what each outcome
// means for the student:
//
// - The last look (changedFrom). The save's copy stands whole beside the
//   file (NAME.XXXXXX.orvtmp, see filecopies.h), and what stands at the name
//   must still be the file read, judged by its owner and bytes (FileSeen).
//   Whoever got there first keeps the name: another copy's save (a file of
//   the same owner holding other bytes: Changed, OtherSave), or another file,
//   a link, a folder, another account's file (Changed, OtherFile). Nothing is
//   written, and the student's work stays, to be saved under another name;
//   only a copy that holds the file by its in-use mark takes another copy's
//   save found there for a late one, keeps it aside and saves over it.
// - The exchange (exchangeOver). Between that look and the rename another
//   copy's save can still land (a slow share holds one copy there). So the
//   copy and what stands at the name change places in one step (renameat2
//   RENAME_EXCHANGE), and what comes out at the copy's name is judged as at
//   the last look: the file read is removed, and the save is done (Written);
//   anything else landed in that moment: it is put back, and the save is
//   Changed as at the last look.
// - The put-back, or hand-back. Putting back is an exchange too, and in its
//   moment another copy may be putting back as well. What comes out is this
//   save's own copy (removed), a duplicate of what stands at the name then
//   (the holder put the same save back: removed), or another copy's file,
//   its save reported done or its own copy on its way back: never removed,
//   but handed back after a pause, so that copies crossing one another each
//   end with their own and the save reported done stands at the name. Where
//   that does not settle within a few tries (a copy stopped half way), what
//   is held is kept in a file of its own (ReplaceOnly::keep, named by
//   WriteResult::kept and told to the student), or left under the copy's
//   name; where it was taken from there meanwhile (see the next moment), the
//   save says it has gone and names no kept file.
// - The copies a stopped copy left under temporary names. A copy killed
//   after its exchange leaves there its own copy, the file its exchange took
//   out, or another copy's save it was putting back: then the one place
//   that save is. So the stale sweep (removeStaleTemporaries) leaves a copy
//   that is a whole file holding other bytes than the file at its name, and
//   the next sign-in with the file keeps each such copy that nothing changed
//   for a while (copiesLeftBeside: a running save changes its own within
//   moments) as kept work, and tells the student where it is.
// - The rename on a share that cannot exchange names (FAT, some shares,
//   overlay file systems). The copy is renamed over the name, and a save
//   that landed between the last look and the rename is replaced unseen.
//   Where that was the save of the copy holding the file (this save the late
//   one), the holder finds this save at the name at its next renewal or
//   save, keeps it aside, puts its own back and tells its student: nothing
//   reported done is lost while the holder runs.
#include "platform/fileseen.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace orv {

// What stands at `target` now, judged against the file as `seen`: nothing
// while it is still that file; else the save it is for is Changed, telling
// what stands there (Change::OtherSave, for which `otherBytes` is the
// reason given: a file of the same owner holding other bytes, as another
// copy's save of the file leaves it; Change::OtherFile: anything else), or
// Failed where it cannot be read again just now (an I/O error, no
// descriptors left), since it is not known to be another file. Opened once,
// never through a link, never waiting on a pipe.
std::optional<WriteResult> changedFrom(const QString& target, const FileSeen& seen,
                                       const QString& otherBytes = QStringLiteral("it has been replaced by another "
                                                                                  "file since it was read"));

// What became of a copy exchanged with the file at its name (exchangeOver).
struct Exchange {
    enum class Result {
        Placed,       // the copy stands at the name; the file that was there is removed
        Refused,      // not done (refused says why): what stood at the name stands there again, the copy is gone
                      // (but where refused says that could not be done)
        Unsupported,  // the file system cannot exchange names: nothing done
        NothingThere, // no file at the name any more: nothing done
    };
    using enum Result;
    Result result = Placed;
    WriteResult refused;
};
// Puts the finished copy at `copy` (this save's own file, `own`) at `target`
// in one step with the file there, which comes out at the copy's name: it is
// removed when it is still the file `seen`. Anything else there (another
// copy's save that landed after the last look, a link) is put back at the
// name as it came, handed back and forth with copies that cross this one, so
// that the save reported done stands; what cannot be put back is kept by
// `keep` (or left where it came out), never removed.
Exchange exchangeOver(const QString& copy, const QString& target, const FileSeen& seen, const FileSeen& own,
                      const std::function<QString(const QByteArray&)>& keep);
// For tests: writeFileAtomic behaves as on a file system that cannot
// exchange two names while this is set.
void setExchangeUnsupportedForTests(bool unsupported);

// Removes the writers' copies in `folder` older than `olderThanSeconds` (a
// younger one may belong to a copy of the program writing at this moment).
// With `wholeFile` (what a whole file of the folder's kind is), a copy that
// is one and holds other bytes than the file at its name (or none is there)
// is left, and so is one this account cannot read: a copy stopped while it
// put back what its exchange took out may hold there the only save of
// another copy, reported done (see copiesLeftBeside). A copy that is no
// whole file (one stopped while writing) or that holds what stands at its
// name goes. Returns how many were removed.
int removeStaleTemporaries(const QString& folder, int olderThanSeconds = 600,
                           const std::function<bool(const QByteArray&)>& wholeFile = {});

// A copy the writers left beside a file (see copiesLeftBeside).
struct LeftCopy {
    QString path;
    FileSeen seen; // its owner and bytes
};
// The writers' copies beside `file` (NAME.XXXXXX.orvtmp, as writeFileAtomic
// names its own) that nothing has changed for `quietSeconds` by this
// machine's clock (their status change, which a rename or an exchange of
// names sets too, so that a copy a running save hands back and forth is
// never quiet): regular files of one name, read without following a link.
// What a copy of the program left there when it stopped in a save: its own
// copy, the file its exchange took out, or another copy's save that it was
// putting back.
std::vector<LeftCopy> copiesLeftBeside(const QString& file, int quietSeconds);
// Removes a copy left beside a file while it is still the one seen (its
// owner and bytes). Whether it is gone.
bool removeLeftCopy(const LeftCopy& copy);

} // namespace orv
