#include "platform/marklook.h"

#include "platform/processcheck.h"

#include <QThread>

#include <optional>
#include <set>

#include <pwd.h>
#include <unistd.h>

namespace orv {

namespace {

// The tokens of the marks this process made, and of those a FileInUse
// holds now: a mark of the one and not the other is this copy's own to
// take back, never another copy's that keeps it out. Never destroyed: a
// FileInUse that is a static itself is released at exit.
struct OwnTokens {
    std::set<QByteArray> made, held;
};

OwnTokens& ownTokens()
{
    static auto* tokens = new OwnTokens;
    return *tokens;
}

// The account a mark names: by its name, or by its number where it has no
// name (as markHolderOfThisCopy names such an account).
std::optional<qint64> accountNamed(const QByteArray& account)
{
    if (const passwd* named = ::getpwnam(account.constData()))
        return named->pw_uid;
    bool number = false;
    const uint uid = account.toUInt(&number);
    if (number && account == QByteArray::number(uid))
        return uid;
    return std::nullopt;
}

// The process a mark of this machine's running boot names, as facts: this
// very process's mark left behind, or whether a copy of this program runs
// as the process said, by the mark's owner and by the account it names.
void gatherProcess(MarkFacts& f, const MarkHolder& h, const MarkHolder& self)
{
    if (h.pid == self.pid && h.started == self.started) {
        f.leftBehind = ownTokens().made.count(h.token) > 0 && ownTokens().held.count(h.token) == 0;
        return;
    }
    const qint64 owner = f.read.st.st_uid;
    f.running = copyRunning(h.pid, h.started, owner);
    if (const auto named = accountNamed(h.account); named && *named != owner) {
        f.namedAccount = *named;
        f.runningAsNamed = copyRunning(h.pid, h.started, *named);
    }
}

} // namespace

SmallFile readMark(const QString& mark)
{
    SmallFile read = readSmallFile(mark);
    for (int again = 0; again < 20 && read.bytes && read.bytes->isEmpty(); ++again) {
        QThread::msleep(5);
        read = readSmallFile(mark);
    }
    return read;
}

MarkSeen lookAtMark(const QString& mark, const MarkHolder& self, const FilePlace& place,
                    const std::optional<MarkIdentity>& before)
{
    // The facts first, then the judgement.
    MarkSeen s{mark, {}, {}};
    MarkFacts& f = s.facts;
    f.read = readMark(mark);
    f.place = place;
    if (f.read.seen()) {
        const qint64 owner = f.read.st.st_uid;
        f.ours = owner == qint64(::geteuid());
        f.ownerGroups = groupsOf(owner);
    }
    f.stoodBeforeFile = before && sameMark(*before, markIdentity(f.read.st, f.read.bytes));
    if (f.read.bytes)
        f.parsed = parseMark(*f.read.bytes);
    if (const auto& h = f.parsed.holder; h && h->boot == self.boot)
        gatherProcess(f, *h, self);
    s.verdict = judgeMark(f, self);
    return s;
}

QString accountTold(const MarkFacts& f, const MarkVerdict& v)
{
    if (v.accountAsNamed)
        return QString::fromUtf8(f.parsed.holder->account);
    return accountName(f.read.st.st_uid);
}

MarkClaim claimOf(const MarkSeen& s)
{
    MarkClaim c;
    c.mark = s.mark;
    const auto& h = s.facts.parsed.holder;
    c.problem = s.verdict.problem;
    c.machine = h && c.problem.kind == MarkProblem::None ? QString::fromUtf8(h->host) : QString();
    c.thisMachine = s.verdict.unseenHere;
    c.account = accountTold(s.facts, s.verdict);
    c.counts = s.verdict.counts;
    c.byFileOwner = s.verdict.byFileOwner;
    c.key = s.key();
    return c;
}

void noteMarkHeld(const QByteArray& token)
{
    ownTokens().made.insert(token);
    ownTokens().held.insert(token);
}

void noteMarkLetGo(const QByteArray& token) { ownTokens().held.erase(token); }

} // namespace orv
