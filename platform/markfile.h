#pragma once
// The in-use mark as a file: its text (a header line, then "key value"
// lines naming the copy that made it), where it lies beside the file it
// marks, what tells one state of it from another, its safe removal, and the
// clock of the folder it lies in. What a mark means for a copy that finds it
// is judged elsewhere (markjudge.h); holding a file is FileInUse's.
#include "platform/smallfile.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

#include <sys/stat.h>

namespace orv {

// No mark is larger; a larger file in a mark's place is no mark of this version.
inline constexpr qint64 kMaxMarkBytes = kMaxSmallFileBytes;
// The highest renewal count; the next renewal starts again at 0 (its new
// modification time still tells it from the first).
inline constexpr qint64 kMaxRenewal = 999'999'999'999;

// What a mark says of the copy that made it.
struct MarkHolder {
    QByteArray token, host, machine, boot, account;
    qint64 pid = 0;
    qint64 started = 0; // the process's start in clock ticks since boot
    qint64 renewal = 0;
};
QByteArray markText(const MarkHolder& h);
struct MarkParse {
    std::optional<MarkHolder> holder;
    // No holder: empty for no mark of this version at all; else the field of
    // a mark of this version that no copy writes.
    QString damage;
};
// The mark read back.
MarkParse parseMark(const QByteArray& bytes);

// The mark of the file `file` with `ending` (".lock", ".2.lock"): hidden,
// beside the file, named as the writer replaces it. A name at the file
// system's limit is shortened and tagged with a hash of the whole.
QString markNamed(const QString& file, const QString& ending);

// What tells one state of a mark from another: its owner, and its text or,
// where it cannot be read, its kind, size and modification time.
QByteArray markKey(const struct stat& st, const std::optional<QByteArray>& bytes);

// Removes the mark at `mark` if it is what `isIt` says: it is first renamed
// aside (one step, which only one copy can do), then checked, and put back
// when it is not. Only a regular file is ever removed; anything else put in
// its place meanwhile goes back where it was, untouched.
struct MarkRemoval {
    enum Kind { Removed, Stuck, Changed } kind;
    int error = 0; // Stuck: why
};
MarkRemoval removeMarkIf(const QString& mark, const std::function<bool(const SmallFile&)>& isIt);

qint64 nanoseconds(const timespec& t);
// The folder's own clock, in nanoseconds: the modification time of a file
// just made there (a share's times come from its server, whatever this
// machine's clock says). This machine's clock where nothing can be made.
// `near` names the file the probe is named after.
qint64 folderNow(const QString& folder, const QString& near);

} // namespace orv
