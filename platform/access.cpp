/*
 * Turns what the system shows about a file into decisions on who may read it or save over it.
 * aclFromAttribute decodes a folder's or copy's access ACL, and mayAccess checks an account
 * against either the ACL or, when the ACL is empty, the permission bits. placeOf gathers the
 * file's and folder's stat and the folder's ACL into a FilePlace. couldSaveFile and accountMaySave
 * decide from a FilePlace whether an account could replace the file, and othersSave uses mayAccess
 * for reading to judge a save that replaces another account's file.
 */
#include "platform/access.h"

#include "platform/smallfile.h"

#include <QFileInfo>

#include <algorithm>

namespace orv {

namespace {

// Reads `size` bytes from `at`, with the last byte the most significant; bytes 02 00 00 00 give 2.
// The caller must keep at + size within the array.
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
    // Each entry read below stays in bounds: 20 bytes give exactly two entries, while 21 bytes are
    // rejected whole. Any rejection returns an empty list, so the permission bits decide alone.
    if (bytes.size() < kHeader || (bytes.size() - kHeader) % kEntry != 0 || littleEndian(bytes, 0, 4) != kVersion)
        return {};
    std::vector<AclEntry> acl;
    for (qsizetype at = kHeader; at < bytes.size(); at += kEntry) {
        AclEntry e;
        // An unknown tag rejects the whole attribute rather than skipping one entry.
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
        // Only named entries carry an id; the others keep -1.
        if (e.tag == AclEntry::Tag::User || e.tag == AclEntry::Tag::Group)
            e.id = littleEndian(bytes, at + 4, 4);
        acl.push_back(e);
    }
    return acl;
}

bool mayAccess(qint64 uid, const std::vector<gid_t>& groups, const struct stat& st, const std::vector<AclEntry>& acl,
               int need)
{
    const auto grants = [need](int perms) { return (perms & need) == need; };
    const auto member = [&groups](qint64 gid) {
        return std::find(groups.begin(), groups.end(), static_cast<gid_t>(gid)) != groups.end();
    };
    if (acl.empty()) {
        // Only one class's triplet counts, picked as owner first, then group, then others. With
        // mode 0750, the owner gets 7, a group member 5 and anyone else 0; an owner with mode 0070
        // gets 0 even as a group member.
        const mode_t bits = uid == qint64(st.st_uid) ? st.st_mode >> 6
                          : member(st.st_gid)        ? st.st_mode >> 3
                                                     : st.st_mode;
        return grants(int(bits & 07));
    }
    // Without a Mask entry nothing is bounded; if there are several, the last one counts.
    int mask = 07;
    for (const AclEntry& e : acl)
        if (e.tag == AclEntry::Tag::Mask)
            mask = e.perms;
    // The owner is decided here alone, by its entry unmasked; with no Owner entry it is refused.
    if (uid == qint64(st.st_uid)) {
        for (const AclEntry& e : acl)
            if (e.tag == AclEntry::Tag::Owner)
                return grants(e.perms);
        return false;
    }
    for (const AclEntry& e : acl)
        if (e.tag == AclEntry::Tag::User && e.id == uid)
            return grants(e.perms & mask);
    // A matching group that falls short does not send the account on to Other. With need 6, a
    // matching group granting 4 and Other granting 6, the account is refused.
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

FilePlace placeOf(const QString& file)
{
    FilePlace p;
    struct stat st {};
    // The same stat buffer is reused for the folder; a failed stat of the file leaves `file`
    // empty.
    if (::stat(nativeName(file).constData(), &st) == 0)
        p.file = st;
    const QByteArray folder = nativeName(QFileInfo(file).absolutePath());
    // The ACL is read only for a folder that stat shows to be a directory.
    if (::stat(folder.constData(), &st) == 0 && S_ISDIR(st.st_mode)) {
        p.folder = st;
        p.folderAcl = aclFromAttribute(accessAclOf(folder));
    }
    return p;
}

bool accountMaySave(qint64 uid, const std::vector<gid_t>& groups, const struct stat* file, const struct stat& folder,
                    const std::vector<AclEntry>& folderAcl)
{
    if (uid == 0)
        return true;
    if (file && uid == qint64(file->st_uid))
        return true;
    if (!mayAccess(uid, groups, folder, folderAcl, kMayWrite | kMaySearch))
        return false;
    // Once the folder check passes, a sticky folder with a file in it still needs the folder's
    // owner.
    return !file || !(folder.st_mode & S_ISVTX) || uid == qint64(folder.st_uid);
}

bool couldSaveFile(qint64 owner, bool ours, const std::vector<gid_t>& ownerGroups, const FilePlace& place)
{
    return ours
        || (place.folder
            && accountMaySave(owner, ownerGroups, place.file ? &*place.file : nullptr, *place.folder, place.folderAcl));
}

OthersSave othersSave(qint64 saver, const struct stat& file, const std::vector<gid_t>& ownerGroups,
                      const struct stat& copy, const std::vector<AclEntry>& copyAcl, const struct stat& folder)
{
    const qint64 owner = file.st_uid;
    const bool sticky = folder.st_mode & S_ISVTX;
    // The checks run in this order, and the owner's read check is skipped when the owner is root.
    if (saver == 0 || saver == owner)
        return OthersSave::Allowed;
    if (sticky && saver != qint64(folder.st_uid))
        return OthersSave::SaverMayNot;
    if (owner != 0 && !mayAccess(owner, ownerGroups, copy, copyAcl, kMayRead))
        return OthersSave::OwnerCannotRead;
    if (sticky && owner != qint64(folder.st_uid))
        return OthersSave::OwnerCannotSave;
    return OthersSave::Allowed;
}

} // namespace orv
