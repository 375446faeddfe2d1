#include "platform/ownmark.h"

#include "platform/access.h"
#include "platform/marklook.h"
#include "platform/smallfile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTimer>

#include <cerrno>
#include <map>

#include <sys/stat.h>

namespace orv {

namespace {

// The marks this process made and could not remove, by token: its own to
// take back, whatever FileInUse made them, and to remove once it can; and
// the timer that tries them again while there are any. Never destroyed: a
// FileInUse that is a static itself is released at exit.
struct LeftMarks {
    std::map<QByteArray, OwnMark> marks;
    QTimer* timer = nullptr;
};

LeftMarks& leftMarks()
{
    static auto* left = new LeftMarks;
    return *left;
}

// Whether the folder of a mark that is not there cannot be reached now: it
// is gone, or the file marked is gone too from a folder that is not the one
// marked (another device or another inode: the bare folder a share was
// mounted on, even a bind mount of the same disk).
bool folderGone(const OwnMark& at)
{
    struct stat st {};
    const QByteArray folder = nativeName(QFileInfo(at.mark).absolutePath());
    if (::stat(folder.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return true;
    if (!at.file.isEmpty() && ::lstat(nativeName(at.file).constData(), &st) == 0)
        return false;
    struct stat now {};
    return ::stat(folder.constData(), &now) == 0 && at.folderDevice >= 0
        && (qint64(now.st_dev) != at.folderDevice || qint64(now.st_ino) != at.folderInode);
}

// What stands at a removal lock, for the log: the student is told of every
// kind in one sentence (it can act on none of them); whoever reads the log
// may want to know which it is.
QString standingAtLock(const LockInTheWay& w)
{
    switch (w.kind) {
    case LockInTheWay::Held: return QStringLiteral("another copy holds it");
    case LockInTheWay::NotAFile: return kindOfFile(w.mode);
    case LockInTheWay::SecondName: return QStringLiteral("a second name of a file");
    case LockInTheWay::TooLarge: return QStringLiteral("a file larger than any lock");
    case LockInTheWay::OtherAccount: return QStringLiteral("a file of the account %1").arg(accountName(w.owner));
    case LockInTheWay::None: break;
    }
    return {};
}

// Removes the mark at `at` while it is the mark that carries `token`: what
// stays of it (no error, reachable, no lock in the way where nothing does).
LeftMark tryRemoval(const OwnMark& at, const QByteArray& token)
{
    const SmallFile read = readSmallFile(at.mark);
    LeftMark kept{at.mark, 0, false};
    switch (read.problem) {
    case SmallFile::None: break;
    case SmallFile::NotAFile:
    case SmallFile::TooLarge: return kept; // a link, or whatever else: not this copy's
    case SmallFile::Missing:
    case SmallFile::CannotOpen:
    case SmallFile::CannotRead:
        if (read.nothingThere())
            kept.unreachable = folderGone(at);
        else if (unreachableError(read.error))
            kept.unreachable = true;
        else if (read.error != EACCES && read.error != EPERM) // another account's: not this copy's
            kept.error = read.error != 0 ? read.error : EIO;
        return kept;
    }
    const auto h = parseMark(*read.bytes).holder;
    if (!h || h->token != token)
        return kept;
    const auto ours = [&token](const SmallFile& set) {
        const auto held = set.bytes ? parseMark(*set.bytes).holder : std::nullopt;
        return held && held->token == token;
    };
    // Checked once more under its removal lock: a copy that took the file
    // over at this moment keeps its mark.
    const MarkRemoval removal = removeMarkIf(at.mark, markHolderOfThisCopy(), ours);
    if (removal.kind == MarkRemoval::Stuck) {
        kept.error = removal.error;
        kept.inTheWay = removal.inTheWay;
    }
    return kept;
}

} // namespace

bool unreachableError(int code)
{
    return code == ESTALE || code == ENODEV || code == EIO || code == ENOTCONN || code == EHOSTDOWN
        || code == EHOSTUNREACH || code == ENETDOWN || code == ENETUNREACH || code == ETIMEDOUT || code == ENXIO;
}

MarkLoss takenOverBy(const QString& mark, const MarkHolder& h, const QString& account)
{
    return MarkLoss::takenOver(mark, QString::fromUtf8(h.host), account);
}

MarkLoss lossOf(const OwnMark& at, const QByteArray& token)
{
    const SmallFile read = readSmallFile(at.mark);
    const MarkParse parsed = read.bytes ? parseMark(*read.bytes) : MarkParse{};
    if (parsed.holder && parsed.holder->token == token)
        return {};
    if (parsed.holder) {
        MarkFacts f;
        f.read = read;
        f.parsed = parsed;
        f.place = placeOf(at.file);
        return takenOverBy(at.mark, *parsed.holder, accountTold(f, judgeMark(f, markHolderOfThisCopy())));
    }
    if (read.nothingThere())
        return folderGone(at) ? MarkLoss::unreachable(at.mark) : MarkLoss::removed(at.mark);
    const bool notRead = read.problem == SmallFile::Missing || read.problem == SmallFile::CannotOpen
                      || read.problem == SmallFile::CannotRead;
    if (notRead && unreachableError(read.error))
        return MarkLoss::unreachable(at.mark);
    // Nothing this account can see there any more is a mark it cannot read.
    return MarkLoss::unreadable(at.mark, read.problem == SmallFile::Missing
                                             ? MarkProblem{MarkProblem::CannotRead, 0, read.error, MarkDamage::None}
                                             : markProblem(read, parsed));
}

std::optional<LeftMark> removeOwnMark(const OwnMark& at, const QByteArray& token)
{
    const LeftMark kept = tryRemoval(at, token);
    const bool stays = kept.error != 0 || kept.unreachable || kept.inTheWay.kind != LockInTheWay::None;
    return stays ? std::optional(kept) : std::nullopt;
}

void removeLater(const QByteArray& token, const OwnMark& at)
{
    leftMarks().marks.emplace(token, at);
    auto* app = QCoreApplication::instance();
    if (!app)
        return;
    QTimer*& timer = leftMarks().timer;
    if (!timer) {
        timer = new QTimer(app);
        timer->setInterval(kInUseRenewSeconds * 500);
        QObject::connect(timer, &QTimer::timeout, [] {
            removeLeftMarks();
            if (leftMarks().marks.empty())
                leftMarks().timer->stop();
        });
        QObject::connect(timer, &QObject::destroyed, [] { leftMarks().timer = nullptr; });
    }
    if (!timer->isActive())
        timer->start();
}

void removeLeftMarks()
{
    auto& left = leftMarks().marks;
    for (auto it = left.begin(); it != left.end();)
        it = removeOwnMark(it->second, it->first) ? std::next(it) : left.erase(it);
}

void logLeftBehind(const char* what, const std::optional<LeftMark>& left)
{
    if (!left)
        return;
    const QString why = left->unreachable ? QStringLiteral("its folder cannot be reached")
                      : left->inTheWay.kind != LockInTheWay::None
                          ? QStringLiteral("its removal lock %1 stands in the way: %2")
                                .arg(left->inTheWay.lock, standingAtLock(left->inTheWay))
                          : errnoText(left->error);
    qWarning("%s: %s (%s)", what, qUtf8Printable(left->mark), qUtf8Printable(why));
}

} // namespace orv
