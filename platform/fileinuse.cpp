#include "platform/fileinuse.h"

#include "platform/markjudge.h"
#include "platform/processcheck.h"
#include "platform/smallfile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSysInfo>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <map>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv {

namespace {

// Marks are read by every account that may open the file.
constexpr int kReadableByAll = 0644;
// Copies at the same marks at the same moment try again this many times.
constexpr int kHoldAttempts = 10;

// What a running program keeps on looking after, process-wide (never
// destroyed: a FileInUse that is a static itself is released at exit).
struct Registry {
    // The marks this process made and could not remove, by token: its own
    // to take back, whatever FileInUse made them, and to remove once it can.
    std::map<QByteArray, QString> leftBehind;
    // Tries them again every half renewal period while there are any.
    QTimer* timer = nullptr;
};

Registry& registry()
{
    static auto* r = new Registry;
    return *r;
}

int& renewalIntervalForTests()
{
    static int ms = 0;
    return ms;
}

// For whoever reads the program's error output: a mark left behind is
// another copy's to judge as dead, and is tried again while this one runs.
void logLeftBehind(const char* what, const std::optional<LeftMark>& left)
{
    if (left)
        qWarning("%s: %s (%s)", what, qUtf8Printable(left->mark), qUtf8Printable(errnoText(left->error)));
}

bool folderWritable(const QString& folder)
{
    return ::faccessat(AT_FDCWD, nativeName(folder).constData(), W_OK | X_OK, AT_EACCESS) == 0;
}

// A mark's name, what was found there and what it means for this copy.
struct Seen {
    QString mark;
    MarkFacts facts;
    MarkVerdict verdict;
    QByteArray key() const { return markKey(facts.read.st, facts.read.bytes); }
};

// Looks at a mark's name: the facts first (the mark, and the process it
// names where that is one of this boot's), then the judgement.
Seen look(const QString& mark, const MarkHolder& self)
{
    Seen s{mark, {}, {}};
    MarkFacts& f = s.facts;
    f.read = readSmallFile(mark);
    if (f.read.bytes) {
        f.parsed = parseMark(*f.read.bytes);
        if (const auto& h = f.parsed.holder; h && h->boot == self.boot) {
            if (h->pid == self.pid && h->started == self.started)
                f.leftBehind = registry().leftBehind.count(h->token) > 0;
            else
                f.running = copyRunning(h->pid, h->started, f.read.st.st_uid);
        }
    }
    s.verdict = judgeMark(f, self);
    return s;
}

// Who holds the file by a mark that is told to the student.
MarkClaim claimOf(const Seen& s)
{
    MarkClaim c;
    c.mark = s.mark;
    const auto& h = s.facts.parsed.holder;
    c.problem = s.verdict.problem;
    c.machine = h && c.problem.kind == MarkProblem::None ? QString::fromUtf8(h->host) : QString();
    c.thisMachine = s.verdict.thisMachine;
    c.account = accountName(s.facts.read.st.st_uid);
    c.key = s.key();
    return c;
}

bool accepted(const Seen& s, const std::vector<QByteArray>& openAnyway)
{
    return std::find(openAnyway.begin(), openAnyway.end(), s.key()) != openAnyway.end();
}

// The outcome for a mark that keeps this copy out, live or to be told;
// nothing for any other.
std::optional<HoldOutcome> refusedBy(const Seen& s, const std::vector<QByteArray>& openAnyway)
{
    HoldOutcome out;
    out.mark = s.mark;
    if (s.verdict.kind == MarkVerdict::Live) {
        out.result = HoldOutcome::InUse;
        out.holder = accountName(s.facts.read.st.st_uid);
        return out;
    }
    if (s.verdict.kind != MarkVerdict::Claim || accepted(s, openAnyway))
        return std::nullopt;
    out.result = HoldOutcome::Claimed;
    out.claim = claimOf(s);
    // By the folder's clock, only for a mark that is told.
    const QFileInfo info(s.mark);
    out.claim.renewedSecondsAgo = std::max<qint64>(
        0, (folderNow(info.absolutePath(), info.fileName()) - nanoseconds(s.facts.read.st.st_mtim)) / 1'000'000'000);
    return out;
}

// A live mark under either name keeps the file another copy's; then any
// other mark the student has not been told of.
std::optional<HoldOutcome> refusedByEither(const Seen (&seen)[2], const std::vector<QByteArray>& openAnyway)
{
    for (const Seen& s : seen)
        if (s.verdict.kind == MarkVerdict::Live)
            return refusedBy(s, openAnyway);
    for (const Seen& s : seen)
        if (auto refused = refusedBy(s, openAnyway))
            return refused;
    return std::nullopt;
}

// Dead marks, and those the student chose to open the file over, are
// removed where this account may; the first name free then is this copy's.
struct Cleared {
    bool changed = false;         // a mark changed meanwhile: look again
    int slot = -1;                // the name this copy marks; -1 where none is free
    bool tookOver = false;        // a mark was removed for it
    std::vector<StuckMark> stuck; // the names that cannot be used, and why
};

Cleared clearMarks(const Seen (&seen)[2])
{
    Cleared c;
    for (int i = 0; i < 2; ++i) {
        const Seen& s = seen[i];
        const MarkVerdict& v = s.verdict;
        if (v.kind != MarkVerdict::Free) {
            StuckMark stuck{claimOf(s), v.kind == MarkVerdict::Dead, 0};
            if (!v.removable) {
                c.stuck.push_back(stuck);
                continue;
            }
            const QByteArray key = s.key();
            const MarkRemoval removal = removeMarkIf(s.mark, [&key](const SmallFile& set) {
                return set.st.st_nlink == 1 && markKey(set.st, set.bytes) == key;
            });
            switch (removal.kind) {
            case MarkRemoval::Changed: c.changed = true; return c;
            case MarkRemoval::Stuck:
                stuck.error = removal.error;
                c.stuck.push_back(stuck);
                continue;
            case MarkRemoval::Removed: c.tookOver = true; break;
            }
        }
        if (c.slot < 0)
            c.slot = i;
    }
    return c;
}

// Another copy's mark found where this copy's stood.
MarkLoss takenOverBy(const QString& mark, const MarkHolder& h, qint64 owner)
{
    MarkLoss loss{MarkLoss::TakenOver, mark, {}, {}, {}};
    loss.host = QString::fromUtf8(h.host);
    loss.account = accountName(owner);
    return loss;
}

// Nothing when `mark` is still this copy's (carries `token`); else how
// it was lost. A mark that cannot be read is not taken for this copy's.
MarkLoss lossOf(const QString& mark, const QByteArray& token)
{
    const SmallFile read = readSmallFile(mark);
    const MarkParse parsed = read.bytes ? parseMark(*read.bytes) : MarkParse{};
    if ((read.problem == SmallFile::Missing || read.problem == SmallFile::CannotOpen)
        && (read.error == ENOENT || read.error == ENOTDIR)) {
        const QString folder = QFileInfo(mark).absolutePath();
        struct stat dir {};
        const bool folderThere = ::stat(nativeName(folder).constData(), &dir) == 0 && S_ISDIR(dir.st_mode);
        return {folderThere ? MarkLoss::Removed : MarkLoss::FolderGone, mark, {}, {}, {}};
    }
    if (parsed.holder && parsed.holder->token == token)
        return {};
    if (parsed.holder)
        return takenOverBy(mark, *parsed.holder, read.st.st_uid);
    MarkLoss loss{MarkLoss::Unreadable, mark, markProblem(read, parsed), {}, {}};
    if (read.problem == SmallFile::Missing)
        loss.problem = {MarkProblem::CannotRead, 0, read.error, MarkDamage::None};
    return loss;
}

// Removes `mark` while it is the mark that carries `token`. 0 when it is
// gone or is not (any longer) this copy's; else the error that keeps it,
// including one that kept it from being read (too many open files, an I/O
// error), since it may still be this copy's.
int removeOwnMark(const QString& mark, const QByteArray& token)
{
    const SmallFile read = readSmallFile(mark);
    switch (read.problem) {
    case SmallFile::None: break;
    case SmallFile::NotAFile:
    case SmallFile::TooLarge: return 0; // a link, or whatever else: not this copy's
    case SmallFile::Missing:
    case SmallFile::CannotOpen:
    case SmallFile::CannotRead:
        if (read.error == ENOENT || read.error == EACCES || read.error == EPERM)
            return 0; // gone, or another account's: not this copy's
        return read.error != 0 ? read.error : EIO;
    }
    const auto h = parseMark(*read.bytes).holder;
    if (!h || h->token != token)
        return 0;
    const auto ours = [&token](const SmallFile& set) {
        const auto held = set.bytes ? parseMark(*set.bytes).holder : std::nullopt;
        return held && held->token == token;
    };
    // Checked once more after it is set aside: a copy that took the file
    // over at this moment keeps its mark.
    const MarkRemoval removal = removeMarkIf(mark, ours);
    return removal.kind == MarkRemoval::Stuck ? removal.error : 0;
}

// While this program runs on, marks it could not remove (its folder was
// read-only for a moment) are tried again twice a renewal period: until a
// mark left behind goes, other copies are told of it.
void lookAfterLater()
{
    auto* app = QCoreApplication::instance();
    if (!app)
        return;
    QTimer*& timer = registry().timer;
    if (!timer) {
        timer = new QTimer(app);
        timer->setInterval(kInUseRenewSeconds * 500);
        QObject::connect(timer, &QTimer::timeout, [] {
            FileInUse::lookAfterMarks();
            if (registry().leftBehind.empty())
                registry().timer->stop();
        });
        QObject::connect(timer, &QObject::destroyed, [] { registry().timer = nullptr; });
    }
    if (!timer->isActive())
        timer->start();
}

} // namespace

void FileInUse::lookAfterMarks()
{
    auto& left = registry().leftBehind;
    for (auto it = left.begin(); it != left.end();)
        it = removeOwnMark(it->second, it->first) == 0 ? left.erase(it) : std::next(it);
}

FileInUse::FileInUse() = default;

FileInUse::~FileInUse()
{
    // At the program's end nobody is left to tell: a mark that stays is
    // another copy's to judge as dead, and the terminal's to show.
    logLeftBehind("in-use mark left behind", release());
}

void FileInUse::setRenewalIntervalForTests(int ms) { renewalIntervalForTests() = ms; }

QString FileInUse::markPath(const QString& path) { return markNamed(replacedFilePath(path), QStringLiteral(".lock")); }

QString FileInUse::secondMarkPath(const QString& path)
{
    return markNamed(replacedFilePath(path), QStringLiteral(".2.lock"));
}

MarkHolder FileInUse::thisCopy()
{
    MarkHolder h;
    h.host = QSysInfo::machineHostName().toUtf8();
    h.machine = QSysInfo::machineUniqueId();
    h.boot = QSysInfo::bootUniqueId();
    h.pid = ::getpid();
    // Unknown only without /proc, where no copy can check a start either.
    h.started = std::max<qint64>(thisProcessStart(), 1);
    if (const passwd* pw = ::getpwuid(::geteuid()))
        h.account = pw->pw_name;
    return h;
}

HoldOutcome FileInUse::hold(const QString& path, const std::vector<QByteArray>& openAnyway)
{
    const QString file = replacedFilePath(path);
    const QString names[2] = {markNamed(file, QStringLiteral(".lock")), markNamed(file, QStringLiteral(".2.lock"))};
    if (state_ == State::Marked && (mark_ == names[0] || mark_ == names[1]))
        return {};
    logLeftBehind("in-use mark left behind, tried again while the program runs", release());
    self_ = thisCopy();
    struct stat fileStat {};
    fileOwner_ = ::stat(nativeName(file).constData(), &fileStat) == 0 ? qint64(fileStat.st_uid) : -1;
    // Giving way: a mark of ours that cannot be removed now is left behind,
    // taken back at the next hold and removed while the program runs.
    const auto giveWay = [this] { logLeftBehind("in-use mark left behind while giving way", release()); };
    for (int attempt = 0; attempt < kHoldAttempts; ++attempt) {
        if (attempt > 0)
            QThread::msleep(10 + QRandomGenerator::global()->bounded(40));
        const Seen seen[2] = {look(names[0], self_), look(names[1], self_)};
        if (auto refused = refusedByEither(seen, openAnyway))
            return *refused;
        const Cleared cleared = clearMarks(seen);
        if (cleared.changed)
            continue;
        if (cleared.slot < 0) {
            // Both names taken by what this account may not or must not remove.
            state_ = State::Unmarked;
            HoldOutcome out;
            out.result = HoldOutcome::HeldUnmarked;
            out.mark = names[0];
            out.stuck = cleared.stuck;
            return out;
        }
        const QString& mark = names[cleared.slot];
        const WriteResult made = makeMark(mark);
        if (made.outcome == WriteResult::Exists)
            continue;
        if (!made.written()) {
            HoldOutcome out;
            out.mark = mark;
            if (!folderWritable(QFileInfo(mark).absolutePath())) {
                // Nobody can save there from this account, this copy included.
                state_ = State::Unmarked;
                out.result = HoldOutcome::HeldUnmarked;
                return out;
            }
            out.result = HoldOutcome::Failed;
            out.reason = made.reason;
            return out;
        }
        // The mark made must still be this copy's, and no live or untold mark
        // may stand under the other name (two copies making one under each
        // name at the same moment both give way). A copy that judged the old
        // mark at the same moment may still be setting aside what it finds:
        // it is given the time to put ours back.
        if (cleared.tookOver)
            QThread::msleep(150);
        if (lossOf(mark_, token_).kind != MarkLoss::None) {
            giveWay(); // not read as ours (taken, or unreadable just now)
            continue;
        }
        const Seen other = look(names[1 - cleared.slot], self_);
        if (auto refused = refusedBy(other, openAnyway)) {
            giveWay();
            return *refused;
        }
        // What stays under the other name (a mark this account may not
        // remove) is known; a mark made there later is another copy's taking over.
        startRenewals(other.mark, other.verdict.kind == MarkVerdict::Free ? QByteArray() : other.key());
        return {};
    }
    HoldOutcome out;
    out.result = HoldOutcome::InUse; // no holder: the marks kept changing
    out.mark = names[0];
    return out;
}

// Creates this copy's mark, readable by every account, under `mark`. A mark
// that is made but whose folder is not synced still marks the file for
// every copy that looks now; a power cut ends this copy too.
WriteResult FileInUse::makeMark(const QString& mark)
{
    token_ = QByteArray::number(QRandomGenerator::global()->generate64(), 16)
           + QByteArray::number(QRandomGenerator::global()->generate64(), 16);
    self_.token = token_;
    self_.renewal = 0;
    WriteResult made = createFileExclusive(mark, markText(self_), kReadableByAll);
    if (made.written()) {
        mark_ = mark;
        state_ = State::Marked;
        loss_ = {};
    } else {
        token_.clear();
    }
    return made;
}

void FileInUse::startRenewals(const QString& other, const QByteArray& otherKey)
{
    other_ = other;
    otherKey_ = otherKey;
    if (QCoreApplication::instance()) {
        renewal_ = std::make_unique<QTimer>();
        QObject::connect(renewal_.get(), &QTimer::timeout, [this] { renew(); });
        renewal_->start(renewalIntervalForTests() > 0 ? renewalIntervalForTests() : kInUseRenewSeconds * 1000);
    }
}

void FileInUse::renew()
{
    if (state_ != State::Marked)
        return;
    // Read and rewritten through one open file: if the name has meanwhile
    // been given to another copy's mark, that mark is only read, never written.
    const int fd = ::open(nativeName(mark_).constData(), O_RDWR | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // Gone, a link, a file this account may not write, or its folder
        // gone or unmounted: not this copy's. Anything else (no descriptors
        // left, say) is tried again at the next renewal.
        const int code = errno;
        if (code == ENOENT || code == ELOOP || code == EACCES || code == EPERM || code == ENOTDIR || code == ESTALE
            || code == ENODEV) {
            const MarkLoss loss = lossOf(mark_, token_);
            lose(loss.kind != MarkLoss::None
                     ? loss
                     : MarkLoss{
                         MarkLoss::Unreadable, mark_, {MarkProblem::CannotRead, 0, code, MarkDamage::None}, {}, {}});
        }
        return;
    }
    const OpenRead read = readOpen(fd, kMaxMarkBytes);
    const QByteArray bytes = read.problem == OpenRead::None ? read.bytes : QByteArray();
    auto h = parseMark(bytes).holder;
    if (!h || h->token != token_) {
        ::close(fd);
        lose(lossOf(mark_, token_));
        return;
    }
    if (const MarkLoss beside = takenBeside(); beside.kind != MarkLoss::None) {
        ::close(fd);
        lose(beside);
        return;
    }
    h->renewal = h->renewal < kMaxRenewal ? h->renewal + 1 : 0;
    const QByteArray text = markText(*h);
    if (::pwrite(fd, text.constData(), static_cast<size_t>(text.size()), 0) == text.size()) {
        if (text.size() < bytes.size()) {
            [[maybe_unused]] const int t = ::ftruncate(fd, text.size());
        }
        ::fdatasync(fd); // a share's other machines see the new count only once it is written out
    }
    ::close(fd);
}

void FileInUse::lose(MarkLoss loss)
{
    state_ = State::Lost;
    // Read again after the renewal's look: a mark read whole now is still
    // one that no longer carries this copy's token.
    if (loss.kind == MarkLoss::None)
        loss = {MarkLoss::TakenOver, mark_, {}, {}, {}};
    loss_ = loss;
    // The timer goes on (it is running this very renewal) and finds nothing more to do.
    if (onLost_)
        onLost_(loss_);
}

MarkLoss FileInUse::takenBeside() const
{
    const SmallFile read = readSmallFile(other_);
    if (!read.bytes || markKey(read.st, read.bytes) == otherKey_)
        return {};
    const auto h = parseMark(*read.bytes).holder;
    const qint64 owner = read.st.st_uid;
    // Only the file's owner, this account or root open it anyway; a mark any
    // other account leaves there is no copy's that may work on the file.
    if (!h || h->token == token_ || (owner != fileOwner_ && owner != qint64(::geteuid()) && owner != 0))
        return {};
    return takenOverBy(other_, *h, owner);
}

bool FileInUse::stillHeld()
{
    if (state_ == State::Marked)
        if (MarkLoss loss = lossOf(mark_, token_);
            loss.kind != MarkLoss::None || (loss = takenBeside()).kind != MarkLoss::None) {
            // Found by a save, which tells it itself.
            state_ = State::Lost;
            loss_ = loss;
        }
    return state_ != State::Lost;
}

std::optional<LeftMark> FileInUse::release()
{
    renewal_.reset();
    std::optional<LeftMark> failure;
    if (const int error = state_ == State::Marked ? removeOwnMark(mark_, token_) : 0) {
        failure = LeftMark{mark_, error};
        registry().leftBehind.emplace(token_, mark_);
        lookAfterLater();
    }
    state_ = State::None;
    mark_.clear();
    token_.clear();
    other_.clear();
    otherKey_.clear();
    return failure;
}

} // namespace orv
