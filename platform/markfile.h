#pragma once
// The in-use mark as a file: its text (a header line, then "key value"
// lines naming the copy that made it), where it lies beside the file it
// marks, what tells one state of it from another and one mark from another,
// and the clock of the folder it lies in. What a mark means for a copy that
// finds it is judged elsewhere (markjudge.h), its removal is markremoval.h's,
// and holding a file is FileInUse's.
#include "platform/smallfile.h"

#include <QByteArray>
#include <QString>
#include <optional>

#include <sys/stat.h>

namespace orv {

// No mark is larger; a larger file in a mark's place is no mark of this version.
inline constexpr qint64 kMaxMarkBytes = kMaxSmallFileBytes;
// How often a copy renews its mark, in seconds.
inline constexpr int kInUseRenewSeconds = 60;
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
// The holder this copy writes into its marks (token empty, renewal 0).
MarkHolder markHolderOfThisCopy();
// A new token for a mark: random, never the same twice.
QByteArray markToken();
// A field of a mark of this version that no copy writes.
enum class MarkDamage { None, NoToken, ImpossiblePid, ImpossibleStart, ImpossibleRenewal };
struct MarkParse {
    std::optional<MarkHolder> holder;
    // No holder: None for no mark of this version at all.
    MarkDamage damage = MarkDamage::None;
};
// The mark read back.
MarkParse parseMark(const QByteArray& bytes);

// Why what stands at a mark's name is no mark this copy can read.
struct MarkProblem {
    enum class Kind {
        None,         // a mark of this version, read
        NotAFile,     // a folder, a link, a pipe, a device (mode)
        TooLarge,     // larger than any mark
        CannotRead,   // a file that cannot be read (error)
        OtherVersion, // a file that is no mark of this version
        Damaged,      // a mark of this version with a field no copy writes (damage)
    };
    using enum Kind;
    Kind kind = None;
    unsigned mode = 0;
    int error = 0;
    MarkDamage damage = MarkDamage::None;
    bool operator==(const MarkProblem&) const = default;
};
// What keeps the file `read` (read back as `parsed`) from being a mark this
// copy can read; None for one it can. Nothing at the name is None too. A
// regular file is read for what it says, whatever other names it has: a
// mark being given its name by a link, one a classmate or a snapshot of the
// folder linked elsewhere.
MarkProblem markProblem(const SmallFile& read, const MarkParse& parsed);

// The mark of the file `file` with `ending` (".lock", ".2.lock"): hidden,
// beside the file, named as the writer replaces it. A name at the file
// system's limit is shortened and tagged with a hash of the whole.
QString markNamed(const QString& file, const QString& ending);

// What tells one state of a mark from another: its owner, and its text or,
// where it cannot be read, its kind, size and modification time.
QByteArray markKey(const struct stat& st, const std::optional<QByteArray>& bytes);

// What tells a mark from another from one look to the next, whatever its
// renewals rewrite: the holder it names (machine, boot, process, account) and
// its owner; for what cannot be read as a mark, its key (markKey).
struct MarkIdentity {
    std::optional<MarkHolder> holder;
    qint64 owner = -1;
    QByteArray key;
};
MarkIdentity markIdentity(const struct stat& st, const std::optional<QByteArray>& bytes);
// Whether two looks found the same mark (its holder's renewals aside).
bool sameMark(const MarkIdentity& a, const MarkIdentity& b);

qint64 nanoseconds(const timespec& t);
// The folder's own clock, in nanoseconds: the modification time of a file
// just made there (a share's times come from its server, whatever this
// machine's clock says). This machine's clock where nothing can be made.
// `near` names the file the probe is named after.
qint64 folderNow(const QString& folder, const QString& near);

} // namespace orv
