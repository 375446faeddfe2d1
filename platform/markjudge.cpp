#include "platform/markjudge.h"

#include <cerrno>

namespace orv {

MarkVerdict judgeMark(const MarkFacts& f, const MarkHolder& self)
{
    const SmallFile& read = f.read;
    MarkVerdict v;
    if (read.st.st_mode == 0 || (read.problem == SmallFile::CannotOpen && read.error == ENOENT))
        return v; // nothing there (or nothing this account may see: no mark can be made either), or gone meanwhile
    v.kind = MarkVerdict::Claim;
    v.problem = markProblem(read, f.parsed);
    switch (v.problem.kind) {
    case MarkProblem::NotAFile:
    case MarkProblem::SecondName:
        // Never opened, followed or removed: a pipe would wait, a device
        // could do anything, what a link or folder leads to is not ours, and
        // no copy makes a second name of a file.
        v.removable = false;
        return v;
    case MarkProblem::None: break;
    default: return v;
    }
    const MarkHolder& h = *f.parsed.holder;
    // This machine's: the same host name, and the same machine id or (where
    // there is none, as in a bare chroot) the same boot, which no other
    // machine shares.
    const bool thisMachine = h.host == self.host
                          && ((!self.machine.isEmpty() && h.machine == self.machine)
                              || (!self.boot.isEmpty() && h.boot == self.boot));
    if (!thisMachine)
        return v;
    if (h.boot != self.boot) {
        v.kind = MarkVerdict::Dead;
        return v;
    }
    const bool thisProcess = h.pid == self.pid && h.started == self.started;
    const CopyRunning running = thisProcess ? (f.leftBehind ? CopyRunning::No : CopyRunning::Yes) : f.running;
    switch (running) {
    case CopyRunning::No: v.kind = MarkVerdict::Dead; break;
    case CopyRunning::Yes: v.kind = MarkVerdict::Live; break;
    case CopyRunning::Unconfirmed: v.thisMachine = true; break;
    }
    return v;
}

} // namespace orv
