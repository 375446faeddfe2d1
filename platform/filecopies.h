#pragma once
// The names the programs leave in shared folders, which nobody may foresee,
// and the copies the writers make beside a file: their names, and making
// one. What a stopped copy of the program left under such a name is the
// save's race's (saverace.h).
#include "platform/smallfile.h"

#include <QString>
#include <QStringList>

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
// The names of the writers' copies of `path` in its folder, as they stand
// there: the name, shortened where the whole would be too long, a dot and
// six characters, the ending.
QStringList copyNamesBeside(const QString& path);
} // namespace orv
