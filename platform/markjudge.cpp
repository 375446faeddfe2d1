#include "platform/markjudge.h"

#include <algorithm>
#include <cerrno>

namespace orv {

namespace {

constexpr int kRead = 4, kWrite = 2, kSearch = 1;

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

OthersSave othersSave(qint64 saver, const struct stat& file, const std::vector<gid_t>& ownerGroups,
                      const struct stat& copy, const std::vector<AclEntry>& copyAcl, const struct stat& folder)
{
    const qint64 owner = file.st_uid;
    const bool sticky = folder.st_mode & S_ISVTX;
    if (saver == 0 || saver == owner)
        return OthersSave::Allowed;
    if (sticky && saver != qint64(folder.st_uid))
        return OthersSave::SaverMayNot;
    if (owner != 0 && !mayAccess(owner, ownerGroups, copy, copyAcl, kRead))
        return OthersSave::OwnerCannotRead;
    if (sticky && owner != qint64(folder.st_uid))
        return OthersSave::OwnerCannotSave;
    return OthersSave::Allowed;
}

bool couldSaveFile(qint64 owner, bool ours, const std::vector<gid_t>& ownerGroups, const MarkPlace& place)
{
    return ours
        || (place.folder
            && accountMaySave(owner, ownerGroups, place.file ? &*place.file : nullptr, *place.folder, place.folderAcl));
}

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
    const MarkPlace& p = f.place;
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
