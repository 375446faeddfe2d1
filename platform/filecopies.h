#pragma once
// The names the programs leave in shared folders, which nobody may foresee,
// and the copies the writers make beside a file: their names, making one, and
// finding and removing those a stopped copy of the program left behind.
#include "platform/textfile.h"

#include <QString>
#include <functional>
#include <vector>

#include <sys/types.h>

namespace orv {

// `name` followed by `ending`, `name` shortened by whole characters where
// the whole would be longer than a file name in `folder` may be.
QString fittedFileName(const QString& folder, QString name, const QString& ending);

// `count` characters (digits of `base`, 2 to 36, in small letters) that no
// other copy of the program and no other account can foresee: from the
// system's random source, or where it refuses (early at boot) from the
// clock, the process and a counter, which still make names nobody can list
// in advance. The one source of the random names and tokens the programs
// leave in shared folders. Needs nothing of Qt but its strings, so that it
// may run from an exit handler.
QString randomTag(int count, int base);

// A new file beside `target`, named as the writers name their copies,
// NAME.XXXXXX.orvtmp (six random characters, see randomTag and
// kTemporarySuffix; NAME shortened to fit), made where no file stands, never
// through a link, with `mode` as the umask leaves it. Another name is drawn
// while the one drawn is taken (a hundred at the most).
struct NewFile {
    QString path; // empty where none could be made
    Descriptor fd;
    int error = 0; // why none could be made
};
NewFile createFileBeside(const QString& target, mode_t mode);

// The ending of the copies the writers make. A copy is left behind only when
// the program is killed while writing; no dialog filter of the programs
// matches it.
inline constexpr const char* kTemporarySuffix = ".orvtmp";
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
