#include "platform/fileinuse.h"

#include "platform/access.h"
#include "platform/markjudge.h"
#include "platform/markremoval.h"
#include "platform/smallfile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace orv {

namespace {

// Marks are read by every account that may open the file.
constexpr int kReadableByAll = 0644;
// Copies at the same marks at the same moment try again this many times.
constexpr int kHoldAttempts = 10;

int& renewalIntervalForTests()
{
    static int ms = 0;
    return ms;
}

bool folderWritable(const QString& folder)
{
    return ::faccessat(AT_FDCWD, nativeName(folder).constData(), W_OK | X_OK, AT_EACCESS) == 0;
}

bool accepted(const MarkSeen& s, const OpenAnyway& openAnyway)
{
    return openAnyway.everyClaim
        || std::find(openAnyway.keys.begin(), openAnyway.keys.end(), s.key()) != openAnyway.keys.end();
}

// The outcome for a mark that keeps this copy out, live or to be told;
// nothing for any other.
std::optional<HoldOutcome> refusedBy(const MarkSeen& s, const OpenAnyway& openAnyway)
{
    HoldOutcome out;
    out.mark = s.mark;
    if (s.verdict.kind == MarkVerdict::Live) {
        out.result = HoldOutcome::InUse;
        out.holder = accountName(s.verdict.holder);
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
std::optional<HoldOutcome> refusedByEither(const MarkSeen (&seen)[2], const OpenAnyway& openAnyway)
{
    for (const MarkSeen& s : seen)
        if (s.verdict.kind == MarkVerdict::Live)
            return refusedBy(s, openAnyway);
    for (const MarkSeen& s : seen)
        if (auto refused = refusedBy(s, openAnyway))
            return refused;
    return std::nullopt;
}

// Dead marks, and those the student chose to open the file over, are
// removed where this account may; the first name free then is this copy's.
// What is passed over stays where it is.
struct Cleared {
    bool changed = false;         // a mark changed meanwhile: look again
    int slot = -1;                // the name this copy marks; -1 where none is free
    std::vector<StuckMark> stuck; // the names that cannot be used, and why
};

Cleared clearMarks(const MarkSeen (&seen)[2], const MarkHolder& self)
{
    Cleared c;
    for (int i = 0; i < 2; ++i) {
        const MarkSeen& s = seen[i];
        const MarkVerdict& v = s.verdict;
        if (v.kind == MarkVerdict::PassedOver) {
            c.stuck.push_back({claimOf(s), false, 0});
            continue;
        }
        if (v.kind != MarkVerdict::Free) {
            // Removed only while it is still the very mark judged, as it was
            // told (its other names, if any, stay).
            const QByteArray key = s.key();
            const MarkRemoval removal = removeMarkIf(s.mark, self, [&key](const SmallFile& again) {
                return markKey(again.st, again.bytes) == key;
            });
            switch (removal.kind) {
            case MarkRemoval::Changed: c.changed = true; return c;
            case MarkRemoval::Stuck:
                c.stuck.push_back({claimOf(s), v.kind == MarkVerdict::Dead, removal.error, removal.inTheWay});
                continue;
            case MarkRemoval::Removed: break;
            }
        }
        if (c.slot < 0)
            c.slot = i;
    }
    return c;
}

} // namespace

void FileInUse::lookAfterMarks() { removeLeftMarks(); }

FileInUse::FileInUse() = default;

FileInUse::~FileInUse() { logLeftBehind("in-use mark left behind", release()); }

void FileInUse::setRenewalIntervalForTests(int ms) { renewalIntervalForTests() = ms; }

QString FileInUse::markPath(const QString& path) { return markNamed(replacedFilePath(path), QStringLiteral(".lock")); }

QString FileInUse::secondMarkPath(const QString& path)
{
    return markNamed(replacedFilePath(path), QStringLiteral(".2.lock"));
}

MarkHolder FileInUse::thisCopy() { return markHolderOfThisCopy(); }

// One hold(), step by step: each round looks at both names, clears what
// may go and marks the first free one, then checks that the mark made is
// still this copy's and that nothing under the other name keeps it out.
class FileInUse::Holding {
public:
    Holding(FileInUse& in, const QString& file, const OpenAnyway& anyway, HoldWay way)
        : in_(in), file_(file), names_{markPath(file), secondMarkPath(file)}, anyway_(anyway), way_(way)
    {
        // What stood at the names before this copy made the file holds nothing.
        if (way == HoldWay::NewFile && in.stoodFor_ == file)
            std::copy(std::begin(in.stoodBefore_), std::end(in.stoodBefore_), std::begin(before_));
        in.stoodFor_.clear();
    }

    HoldOutcome run()
    {
        for (int attempt = 0; attempt < kHoldAttempts; ++attempt) {
            if (attempt > 0)
                pauseBeforeTryingAgain(10, 40);
            if (std::optional<HoldOutcome> out = round())
                return *out;
        }
        // The marks kept changing as this copy looked (another account
        // swapping what stands there): the student is let in, and told.
        HoldOutcome out = heldUnmarked({});
        out.changing = true;
        return out;
    }

private:
    // One look at both names, and what comes of it; nothing where a mark
    // changed meanwhile and the names are looked at again.
    std::optional<HoldOutcome> round()
    {
        const FilePlace place = placeOf(file_);
        const MarkSeen seen[2] = {lookAtMark(names_[0], in_.self_, place, before_[0]),
                                  lookAtMark(names_[1], in_.self_, place, before_[1])};
        if (auto refused = refusedByEither(seen, anyway_)) {
            for (const MarkSeen& s : seen)
                if (s.mark == refused->mark)
                    lostTo(s);
            return refused;
        }
        if (way_ == HoldWay::AfterSignIn && std::any_of(std::begin(seen), std::end(seen), [](const MarkSeen& s) {
                return s.verdict.kind == MarkVerdict::Claim;
            })) {
            HoldOutcome out; // nothing is taken before the student is let in
            out.result = HoldOutcome::Agreed;
            out.mark = names_[0];
            return out;
        }
        const Cleared cleared = clearMarks(seen, in_.self_);
        if (cleared.changed)
            return std::nullopt;
        std::vector<MarkClaim> passedOver;
        for (const MarkSeen& s : seen)
            if (s.verdict.kind == MarkVerdict::PassedOver)
                passedOver.push_back(claimOf(s));
        if (cleared.slot < 0) {
            // Both names taken by what this account may not or must not remove.
            HoldOutcome out = heldUnmarked(std::move(passedOver));
            out.stuck = cleared.stuck;
            return out;
        }
        return markAt(cleared.slot, seen[1 - cleared.slot], place, std::move(passedOver));
    }

    // Makes this copy's mark under the name `slot`; `otherSeen` is what the
    // round saw under the other one.
    std::optional<HoldOutcome> markAt(int slot, const MarkSeen& otherSeen, const FilePlace& place,
                                      std::vector<MarkClaim> passedOver)
    {
        const QString& mark = names_[slot];
        const WriteResult made = in_.makeMark(mark);
        if (made.result == WriteResult::Exists)
            return std::nullopt;
        if (!made.written())
            return notMarked(mark, made.reason, std::move(passedOver));
        in_.file_ = file_;
        in_.folderDevice_ = place.folder ? qint64(place.folder->st_dev) : -1;
        in_.folderInode_ = place.folder ? qint64(place.folder->st_ino) : -1;
        // The mark made must still be this copy's, and no live or untold mark
        // may stand under the other name (two copies making one under each
        // name at the same moment both give way).
        if (in_.lookAtOwnMark().kind != MarkLoss::None) {
            giveWay(); // not read as ours (taken, or unreadable just now)
            return std::nullopt;
        }
        const int o = 1 - slot;
        const MarkSeen other = lookAtMark(names_[o], in_.self_, placeOf(file_), before_[o]);
        if (auto refused = refusedBeside(otherSeen, other)) {
            giveWay();
            lostTo(other);
            return refused;
        }
        if (other.verdict.kind == MarkVerdict::PassedOver
            && std::none_of(passedOver.begin(), passedOver.end(),
                            [&other](const MarkClaim& c) { return c.mark == other.mark; }))
            passedOver.push_back(claimOf(other));
        // What stays under the other name (what this account may not remove)
        // is known; a mark made there later is another copy's taking over.
        in_.startRenewals(other.mark,
                          other.verdict.kind == MarkVerdict::Free ? std::nullopt : std::optional(other.identity()));
        HoldOutcome out;
        out.result = HoldOutcome::Held;
        out.mark = mark;
        out.passedOver = std::move(passedOver);
        return out;
    }

    // What keeps this copy out under the other name once its mark is made.
    // What stands there is judged by its holder: the mark the student chose
    // to open the file over, renewed since, is still that mark.
    std::optional<HoldOutcome> refusedBeside(const MarkSeen& before, const MarkSeen& now) const
    {
        const bool answeredBefore = before.verdict.kind == MarkVerdict::Claim && now.verdict.kind == MarkVerdict::Claim
                                 && accepted(before, anyway_) && sameMark(before.identity(), now.identity());
        return answeredBefore ? std::nullopt : refusedBy(now, anyway_);
    }

    // No mark could be made at `mark`: where nobody can save in its folder
    // from this account, this copy included, the file is held without one;
    // else the file must not be opened.
    HoldOutcome notMarked(const QString& mark, const QString& reason, std::vector<MarkClaim> passedOver)
    {
        if (!folderWritable(QFileInfo(mark).absolutePath())) {
            HoldOutcome out = heldUnmarked({});
            out.mark = mark;
            return out;
        }
        HoldOutcome out;
        out.result = HoldOutcome::Failed;
        out.mark = mark;
        out.reason = reason;
        out.passedOver = std::move(passedOver);
        return out;
    }

    HoldOutcome heldUnmarked(std::vector<MarkClaim> passedOver)
    {
        in_.state_ = State::Unmarked;
        HoldOutcome out;
        out.result = HoldOutcome::HeldUnmarked;
        out.mark = names_[0];
        out.passedOver = std::move(passedOver);
        return out;
    }

    // Giving way: a mark of ours that cannot be removed now is left behind,
    // taken back at the next hold and removed while the program runs.
    void giveWay() { logLeftBehind("in-use mark left behind while giving way", in_.release()); }

    // A file this copy has just made, which another copy signed in to
    // meanwhile (its mark came after the file), is that copy's: this one
    // holds it as lost, and check() says so.
    void lostTo(const MarkSeen& s)
    {
        if (way_ != HoldWay::NewFile)
            return;
        const auto& h = s.facts.parsed.holder;
        in_.state_ = State::Lost;
        in_.file_ = file_;
        in_.mark_ = s.mark;
        in_.loss_ = h ? takenOverBy(s.mark, *h, accountTold(s.facts, s.verdict))
                      : MarkLoss::unreadable(s.mark, s.verdict.problem);
    }

    FileInUse& in_;
    QString file_;
    QString names_[2];
    const OpenAnyway& anyway_;
    HoldWay way_;
    std::optional<MarkIdentity> before_[2];
};

HoldOutcome FileInUse::hold(const QString& path, const OpenAnyway& openAnyway, HoldWay way)
{
    const QString file = replacedFilePath(path);
    if ((state_ == State::Marked || state_ == State::Unreachable)
        && (mark_ == markPath(file) || mark_ == secondMarkPath(file))) {
        HoldOutcome already; // held by this very copy
        already.result = HoldOutcome::Held;
        already.mark = mark_;
        return already;
    }
    logLeftBehind("in-use mark left behind, tried again while the program runs", release());
    self_ = thisCopy();
    return Holding(*this, file, openAnyway, way).run();
}

void FileInUse::prepareNewFile(const QString& path)
{
    stoodFor_ = replacedFilePath(path);
    const QString names[2] = {markPath(stoodFor_), secondMarkPath(stoodFor_)};
    for (int i = 0; i < 2; ++i) {
        const SmallFile read = readMark(names[i]);
        stoodBefore_[i] = read.seen() ? std::optional(markIdentity(read.st, read.bytes)) : std::nullopt;
    }
}

// Creates this copy's mark, readable by every account, under `mark`. A mark
// that is made but whose folder is not synced still marks the file for
// every copy that looks now; a power cut ends this copy too.
WriteResult FileInUse::makeMark(const QString& mark)
{
    token_ = markToken();
    self_.token = token_;
    self_.renewal = 0;
    // Held from the moment it may be seen: a copy of this process that looks
    // then finds a live copy.
    noteMarkHeld(token_);
    WriteResult made = createFileExclusive(mark, markText(self_), kReadableByAll);
    if (made.written()) {
        mark_ = mark;
        state_ = State::Marked;
        loss_ = {};
    } else {
        noteMarkLetGo(token_);
        token_.clear();
    }
    return made;
}

void FileInUse::startRenewals(const QString& other, const std::optional<MarkIdentity>& otherMark)
{
    other_ = other;
    otherMark_ = otherMark;
    if (QCoreApplication::instance()) {
        renewal_ = std::make_unique<QTimer>();
        QObject::connect(renewal_.get(), &QTimer::timeout, [this] { renew(); });
        renewal_->start(renewalIntervalForTests() > 0 ? renewalIntervalForTests() : kInUseRenewSeconds * 1000);
    }
}

MarkLoss FileInUse::lookAtOwnMark() const { return lossOf({mark_, file_, folderDevice_, folderInode_}, token_); }

void FileInUse::renew()
{
    if (state_ != State::Marked && state_ != State::Unreachable)
        return;
    // Read and rewritten through one open file: if the name has meanwhile
    // been given to another copy's mark, that mark is only read, never written.
    const Descriptor fd(::open(nativeName(mark_).constData(), O_RDWR | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
    if (!fd.valid()) {
        // Gone, a link, a file this account may not write, anything that is
        // no file (a folder, a socket: seen as such, whatever the open
        // said): not this copy's; its folder not there: not lost yet.
        // Anything else (no descriptors left, say) is tried again at the
        // next renewal.
        const int code = errno;
        const MarkLoss loss = lookAtOwnMark();
        const bool noFile = loss.kind == MarkLoss::Unreadable && loss.problem.kind == MarkProblem::NotAFile;
        if (loss.kind == MarkLoss::Unreachable || (!noFile && unreachableError(code)))
            lose(MarkLoss::unreachable(mark_));
        else if (noFile || code == ENOENT || code == ELOOP || code == EACCES || code == EPERM || code == ENOTDIR)
            lose(loss.kind != MarkLoss::None
                     ? loss
                     : MarkLoss::unreadable(mark_, {MarkProblem::CannotRead, 0, code, MarkDamage::None}));
        return;
    }
    const OpenRead read = readOpen(fd.get(), kMaxMarkBytes);
    const QByteArray bytes = read.problem == OpenRead::None ? read.bytes : QByteArray();
    auto h = parseMark(bytes).holder;
    if (!h || h->token != token_) {
        lose(lookAtOwnMark());
        return;
    }
    if (const MarkLoss beside = takenBeside(); beside.kind != MarkLoss::None) {
        lose(beside);
        return;
    }
    state_ = State::Marked; // the folder is back, if it was gone
    h->renewal = h->renewal < kMaxRenewal ? h->renewal + 1 : 0;
    const QByteArray text = markText(*h);
    if (::pwrite(fd.get(), text.constData(), static_cast<size_t>(text.size()), 0) == text.size()) {
        if (text.size() < bytes.size()) {
            [[maybe_unused]] const int t = ::ftruncate(fd.get(), text.size());
        }
        ::fdatasync(fd.get()); // a share's other machines see the new count only once it is written out
    }
    if (onRenewed_)
        onRenewed_();
}

void FileInUse::lose(MarkLoss loss)
{
    if (loss.kind == MarkLoss::Unreachable) {
        // Told once each time the folder goes; the mark is looked for again
        // at every renewal.
        if (state_ == State::Unreachable)
            return;
        state_ = State::Unreachable;
    } else {
        state_ = State::Lost;
        // Read again after the renewal's look: a mark read whole now is still
        // one that no longer carries this copy's token.
        if (loss.kind == MarkLoss::None)
            loss = MarkLoss::takenOver(mark_);
        loss_ = loss;
    }
    // The timer goes on (it is running this very renewal).
    if (onLost_)
        onLost_(loss);
}

MarkLoss FileInUse::takenBeside() const
{
    if (other_.isEmpty())
        return {};
    const MarkSeen s = lookAtMark(other_, self_, placeOf(file_));
    const auto& h = s.facts.parsed.holder;
    // Only an account that could save the file opens it anyway: a mark any
    // other account leaves there is no copy's that may work on the file.
    if (!h || (otherMark_ && sameMark(*otherMark_, s.identity())) || h->token == token_ || !s.verdict.counts)
        return {};
    return takenOverBy(other_, *h, accountTold(s.facts, s.verdict));
}

HoldState FileInUse::check()
{
    if (state_ == State::Marked || state_ == State::Unreachable) {
        MarkLoss loss = lookAtOwnMark();
        if (loss.kind == MarkLoss::None)
            loss = takenBeside();
        if (loss.kind == MarkLoss::None) {
            state_ = State::Marked;
        } else if (loss.kind == MarkLoss::Unreachable) {
            state_ = State::Unreachable;
        } else {
            // Found by a save, which tells it itself.
            state_ = State::Lost;
            loss_ = loss;
        }
    }
    switch (state_) {
    case State::Lost: return HoldState::Lost;
    case State::Unreachable: return HoldState::Unreachable;
    default: return HoldState::Held;
    }
}

std::optional<LeftMark> FileInUse::release()
{
    renewal_.reset();
    std::optional<LeftMark> failure;
    if (state_ == State::Marked || state_ == State::Unreachable) {
        const OwnMark at{mark_, file_, folderDevice_, folderInode_};
        failure = removeOwnMark(at, token_);
        if (failure)
            removeLater(token_, at);
    } else if (state_ == State::Lost && !token_.isEmpty()) {
        // Lost to a copy under the other name: this copy's own mark, where it
        // still stands, goes as it leaves, so that it asks nobody about a copy
        // that has ended (another copy's mark is never removed here).
        [[maybe_unused]] const auto kept = removeOwnMark({mark_, file_, folderDevice_, folderInode_}, token_);
    }
    noteMarkLetGo(token_);
    state_ = State::None;
    file_.clear();
    mark_.clear();
    token_.clear();
    other_.clear();
    otherMark_.reset();
    folderDevice_ = -1;
    folderInode_ = -1;
    return failure;
}

} // namespace orv
