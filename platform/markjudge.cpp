#include "platform/markjudge.h"

#include <algorithm>
#include <cerrno>

namespace orv {

namespace {

// Whether `uid` of `groups` may write `st` (and, for a folder, enter it),
// by its permission bits alone.
bool mayWrite(qint64 uid, const std::vector<gid_t>& groups, const struct stat& st)
{
    const mode_t need = S_ISDIR(st.st_mode) ? 03 : 02; // write, and search for a folder
    mode_t bits;
    if (uid == qint64(st.st_uid))
        bits = st.st_mode >> 6;
    else if (std::find(groups.begin(), groups.end(), st.st_gid) != groups.end())
        bits = st.st_mode >> 3;
    else
        bits = st.st_mode;
    return (bits & need) == need;
}

} // namespace

bool accountMaySave(qint64 uid, const std::vector<gid_t>& groups, const struct stat* file, const struct stat& folder)
{
    if (uid == 0)
        return true;
    if (file && (uid == qint64(file->st_uid) || mayWrite(uid, groups, *file)))
        return true;
    if (!mayWrite(uid, groups, folder))
        return false;
    return !file || !(folder.st_mode & S_ISVTX) || uid == qint64(folder.st_uid);
}

bool thisMachine(const MarkHolder& h, const MarkHolder& self)
{
    return h.host == self.host
        && ((!self.machine.isEmpty() && h.machine == self.machine) || (!self.boot.isEmpty() && h.boot == self.boot));
}

MarkVerdict judgeMark(const MarkFacts& f, const MarkHolder& self, bool fileJustMade)
{
    const SmallFile& read = f.read;
    MarkVerdict v;
    if (read.st.st_mode == 0 || (read.problem == SmallFile::CannotOpen && read.error == ENOENT))
        return v; // nothing there (or nothing this account may see: no mark can be made either), or gone meanwhile
    v.problem = markProblem(read, f.parsed, f.beingPublished);
    switch (v.problem.kind) {
    case MarkProblem::NotAFile:
    case MarkProblem::SecondName:
    case MarkProblem::TooLarge:
        // No copy makes these: never opened, followed or removed (a pipe
        // would wait, a device could do anything, what a link or folder
        // leads to is not ours).
        v.kind = MarkVerdict::PassedOver;
        return v;
    default: break;
    }
    if (!f.ownerCounts) {
        // A copy of this account could never save the file: whatever it
        // says, it keeps nobody out.
        v.kind = MarkVerdict::PassedOver;
        return v;
    }
    if (fileJustMade) {
        // Made before the file was: a mark of this version goes, anything
        // else stays where it is.
        v.kind = v.problem.kind == MarkProblem::None ? MarkVerdict::Dead : MarkVerdict::PassedOver;
        return v;
    }
    v.kind = MarkVerdict::Claim;
    if (v.problem.kind != MarkProblem::None)
        return v;
    const MarkHolder& h = *f.parsed.holder;
    if (!thisMachine(h, self))
        return v;
    if (h.boot != self.boot) {
        v.kind = MarkVerdict::Dead;
        return v;
    }
    if (h.pid == self.pid && h.started == self.started) {
        // This very process: another of its holders, or left behind by a
        // release that failed (then this copy's to take back).
        v.kind = f.leftBehind ? MarkVerdict::Dead : MarkVerdict::Live;
        return v;
    }
    switch (f.running) {
    case CopyRunning::No: v.kind = MarkVerdict::Dead; break;
    // A running copy of another account that could save the file (one that
    // may write the folder) is told: the student decides.
    case CopyRunning::Yes: v.kind = f.ownerHoldsFile ? MarkVerdict::Live : MarkVerdict::Claim; break;
    case CopyRunning::Unconfirmed: v.thisMachine = true; break;
    }
    return v;
}

} // namespace orv
