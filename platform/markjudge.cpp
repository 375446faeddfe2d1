#include "platform/markjudge.h"

namespace orv {

bool thisMachine(const MarkHolder& h, const MarkHolder& self)
{
    return h.host == self.host
        && ((!self.machine.isEmpty() && h.machine == self.machine) || (!self.boot.isEmpty() && h.boot == self.boot));
}

namespace {

// Whether the mark's account could save the file, every account counting
// where the folder cannot be looked at (see judgeMark).
bool ownerCounts(const MarkFacts& f)
{
    return !f.place.folder || couldSaveFile(f.read.st.st_uid, f.ours, f.ownerGroups, f.place);
}

// Whether the mark's account is the file's owner, root, or this copy's own.
bool ownerHoldsFile(const MarkFacts& f)
{
    const qint64 owner = f.read.st.st_uid;
    return f.ours || owner == 0 || (f.place.file && owner == qint64(f.place.file->st_uid));
}

// The file system shows the mark, its folder and the file as one account's.
bool oneOwnerShown(const MarkFacts& f)
{
    const qint64 owner = f.read.st.st_uid;
    const FilePlace& p = f.place;
    return p.folder && qint64(p.folder->st_uid) == owner && (!p.file || qint64(p.file->st_uid) == owner);
}

// A mark of this version, of this machine's running boot, naming another
// process: judged by that process.
void judgeByProcess(const MarkFacts& f, MarkVerdict& v)
{
    CopyRunning running = f.running;
    v.holder = f.read.st.st_uid;
    if (running == CopyRunning::No && f.namedAccount && oneOwnerShown(f)) {
        running = f.runningAsNamed;
        v.holder = *f.namedAccount;
    }
    switch (running) {
    case CopyRunning::No: v.kind = MarkVerdict::Dead; break;
    // A running copy of another account that could save the file (one that
    // may replace it in its folder) is told: the student decides.
    case CopyRunning::Yes: v.kind = v.byFileOwner ? MarkVerdict::Live : MarkVerdict::Claim; break;
    case CopyRunning::Unconfirmed:
        v.kind = MarkVerdict::Claim;
        v.unseenHere = true;
        break;
    }
    if (v.kind != MarkVerdict::Live)
        v.holder = -1;
}

} // namespace

MarkVerdict judgeMark(const MarkFacts& f, const MarkHolder& self)
{
    const SmallFile& read = f.read;
    MarkVerdict v;
    if (read.nothingThere() || read.problem == SmallFile::Missing)
        return v; // nothing there, or gone meanwhile (or nothing this account may see: no mark can be made either)
    v.problem = markProblem(read, f.parsed);
    v.counts = ownerCounts(f);
    v.byFileOwner = ownerHoldsFile(f);
    v.accountAsNamed = f.parsed.holder && !f.parsed.holder->account.isEmpty() && oneOwnerShown(f);
    v.kind = MarkVerdict::PassedOver;
    // No copy makes these: never opened, followed or removed (a pipe would
    // wait, a device could do anything, what a link or folder leads to is
    // not ours). A copy of an account that could never save the file keeps
    // nobody out, whatever its mark says.
    const MarkProblem::Kind k = v.problem.kind;
    if (k == MarkProblem::NotAFile || k == MarkProblem::TooLarge || !v.counts)
        return v;
    if (f.stoodBeforeFile) {
        // Made before the file was: a mark of this version goes, anything
        // else stays where it is.
        v.kind = k == MarkProblem::None ? MarkVerdict::Dead : MarkVerdict::PassedOver;
        return v;
    }
    v.kind = MarkVerdict::Claim;
    if (k != MarkProblem::None || !thisMachine(*f.parsed.holder, self))
        return v;
    const MarkHolder& h = *f.parsed.holder;
    if (h.boot != self.boot) {
        v.kind = MarkVerdict::Dead;
    } else if (h.pid == self.pid && h.started == self.started) {
        // This very process: another of its holders, or left behind by a
        // release that failed (then this copy's to take back).
        v.kind = f.leftBehind ? MarkVerdict::Dead : MarkVerdict::Live;
        v.holder = f.leftBehind ? -1 : qint64(read.st.st_uid);
    } else {
        judgeByProcess(f, v);
    }
    return v;
}

} // namespace orv
