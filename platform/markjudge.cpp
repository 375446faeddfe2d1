#include "platform/markjudge.h"

#include <cerrno>

namespace orv {

MarkVerdict judgeMark(const MarkFacts& f, const MarkHolder& self)
{
    const SmallFile& read = f.read;
    MarkVerdict v;
    if (read.st.st_mode == 0)
        return v; // nothing there (or nothing this account may see: no mark can be made either)
    const auto claim = [&v](const QString& unreadable) {
        v.kind = MarkVerdict::Claim;
        v.unreadable = unreadable;
        return v;
    };
    if (read.damaged && !S_ISREG(read.st.st_mode)) {
        // Never opened, followed or removed: a pipe would wait, a device
        // could do anything, and what a link or folder leads to is not ours.
        v.removable = false;
        return claim(kindOfFile(read.st.st_mode) + QStringLiteral(", which Orvanto never makes"));
    }
    if (read.st.st_nlink > 1) {
        // A second name of a file (a hard link) that no copy makes: what it
        // names is not this copy's to take a name from.
        v.removable = false;
        return claim(QStringLiteral("a second name of another file, which Orvanto never makes"));
    }
    if (!read.bytes) {
        if (read.openError == ENOENT)
            return MarkVerdict{}; // gone meanwhile
        return claim(read.damaged || read.openError == 0 ? read.why : errnoText(read.openError));
    }
    const std::optional<MarkHolder>& h = f.parsed.holder;
    if (!h)
        return claim(f.parsed.damage.isEmpty() ? QStringLiteral("not a mark of this version of Orvanto")
                                               : f.parsed.damage);
    // This machine's: the same host name, and the same machine id or (where
    // there is none, as in a bare chroot) the same boot, which no other
    // machine shares.
    const bool thisMachine = h->host == self.host
                          && ((!self.machine.isEmpty() && h->machine == self.machine)
                              || (!self.boot.isEmpty() && h->boot == self.boot));
    if (!thisMachine)
        return claim({});
    if (h->boot != self.boot) {
        v.kind = MarkVerdict::Dead;
        return v;
    }
    const bool thisProcess = h->pid == self.pid && h->started == self.started;
    const CopyRunning running = thisProcess ? (f.leftBehind ? CopyRunning::No : CopyRunning::Yes) : f.running;
    switch (running) {
    case CopyRunning::No: v.kind = MarkVerdict::Dead; break;
    case CopyRunning::Yes: v.kind = MarkVerdict::Live; break;
    case CopyRunning::Unconfirmed:
        claim({});
        v.thisMachine = true;
        break;
    }
    return v;
}

} // namespace orv
