#include "platform/markjudge.h"

#include <algorithm>
#include <cerrno>

namespace orv {

namespace {

constexpr int kWrite = 2, kSearch = 1;

// Whether `uid` of `groups` has each of the permissions `need` (4 read,
// 2 write, 1 search) on `st`: by its access ACL where it has one, in the
// order acl(5) checks it (owner, named account, any group that grants it,
// others; a mask bounds all but the owner and others), else by its bits.
bool mayAccess(qint64 uid, const std::vector<gid_t>& groups, const struct stat& st, const std::vector<AclEntry>& acl,
               int need)
{
    const auto grants = [need](int perms) { return (perms & need) == need; };
    const auto member = [&groups](qint64 gid) {
        return std::find(groups.begin(), groups.end(), static_cast<gid_t>(gid)) != groups.end();
    };
    if (acl.empty()) {
        const mode_t bits = uid == qint64(st.st_uid) ? st.st_mode >> 6
                          : member(st.st_gid)        ? st.st_mode >> 3
                                                     : st.st_mode;
        return grants(int(bits & 07));
    }
    int mask = 07;
    for (const AclEntry& e : acl)
        if (e.tag == AclEntry::Tag::Mask)
            mask = e.perms;
    if (uid == qint64(st.st_uid)) {
        for (const AclEntry& e : acl)
            if (e.tag == AclEntry::Tag::Owner)
                return grants(e.perms);
        return false;
    }
    for (const AclEntry& e : acl)
        if (e.tag == AclEntry::Tag::User && e.id == uid)
            return grants(e.perms & mask);
    bool inAGroup = false;
    for (const AclEntry& e : acl) {
        const bool matches = (e.tag == AclEntry::Tag::OwningGroup && member(st.st_gid))
                          || (e.tag == AclEntry::Tag::Group && member(e.id));
        if (matches && grants(e.perms & mask))
            return true;
        inAGroup = inAGroup || matches;
    }
    if (inAGroup)
        return false;
    for (const AclEntry& e : acl)
        if (e.tag == AclEntry::Tag::Other)
            return grants(e.perms);
    return false;
}

quint32 littleEndian(const QByteArray& bytes, qsizetype at, int size)
{
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | quint8(bytes[at + i]);
    return value;
}

} // namespace

std::vector<AclEntry> aclFromAttribute(const QByteArray& bytes)
{
    constexpr quint32 kVersion = 2;
    constexpr qsizetype kHeader = 4, kEntry = 8;
    if (bytes.size() < kHeader || (bytes.size() - kHeader) % kEntry != 0 || littleEndian(bytes, 0, 4) != kVersion)
        return {};
    std::vector<AclEntry> acl;
    for (qsizetype at = kHeader; at < bytes.size(); at += kEntry) {
        AclEntry e;
        switch (littleEndian(bytes, at, 2)) {
        case 0x01: e.tag = AclEntry::Tag::Owner; break;
        case 0x02: e.tag = AclEntry::Tag::User; break;
        case 0x04: e.tag = AclEntry::Tag::OwningGroup; break;
        case 0x08: e.tag = AclEntry::Tag::Group; break;
        case 0x10: e.tag = AclEntry::Tag::Mask; break;
        case 0x20: e.tag = AclEntry::Tag::Other; break;
        default: return {};
        }
        e.perms = int(littleEndian(bytes, at + 2, 2) & 07);
        if (e.tag == AclEntry::Tag::User || e.tag == AclEntry::Tag::Group)
            e.id = littleEndian(bytes, at + 4, 4);
        acl.push_back(e);
    }
    return acl;
}

bool accountMaySave(qint64 uid, const std::vector<gid_t>& groups, const struct stat* file, const struct stat& folder,
                    const std::vector<AclEntry>& folderAcl)
{
    if (uid == 0)
        return true;
    if (file && uid == qint64(file->st_uid))
        return true;
    if (!mayAccess(uid, groups, folder, folderAcl, kWrite | kSearch))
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
    if (read.nothingThere() || read.problem == SmallFile::Missing)
        return v; // nothing there, or gone meanwhile (or nothing this account may see: no mark can be made either)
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
