#pragma once
// Who may do what with a file and its folder, as the system itself would let
// it: the permission bits, or the access ACL where there is one (acl(5)),
// the sticky bit's rule, and root. The rules are pure functions of what the
// system shows (a stat, an ACL, an account's groups), so that their tables
// need no file and no account but the one they run as; placeOf gathers
// those facts for a file. The writer judges by them whether another
// account's save may replace a file, and the in-use mark whose mark, or
// whose writers' copy, beside a file could be a copy's at work on it.
#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include <sys/stat.h>
#include <sys/types.h>

namespace orv {

// One entry of an access ACL (see acl(5)).
struct AclEntry {
    enum class Tag { Owner, User, OwningGroup, Group, Mask, Other } tag = Tag::Other;
    qint64 id = -1; // User, Group: the account or the group
    int perms = 0;  // 4 read, 2 write, 1 search
};

// The entries of an access ACL as the system keeps it in the attribute
// system.posix_acl_access (a version, then tag, permissions and id for each
// entry). Empty for none, or for anything else: the permission bits then
// stand alone.
std::vector<AclEntry> aclFromAttribute(const QByteArray& bytes);

// The permissions mayAccess asks for, alone or together.
inline constexpr int kMayRead = 4, kMayWrite = 2, kMaySearch = 1;
// Whether the account `uid`, a member of the groups `groups`, has each of
// the permissions `need` on `st`: by its access ACL `acl` where it has one,
// in the order acl(5) checks it (owner, named account, any group that
// grants it, others; a mask bounds all but the owner and others), else by
// its bits. Root is not set apart: the callers decide what root may.
bool mayAccess(qint64 uid, const std::vector<gid_t>& groups, const struct stat& st, const std::vector<AclEntry>& acl,
               int need);

// A file and its folder, as they stand: nothing where they cannot be looked
// at (the file not made yet, or gone).
struct FilePlace {
    std::optional<struct stat> file;
    std::optional<struct stat> folder;
    std::vector<AclEntry> folderAcl; // empty where the folder has none (or it cannot be read)
};
// The place of `file` now (the file followed where it is a link).
FilePlace placeOf(const QString& file);

// Whether the account `uid`, a member of the groups `groups`, could save a
// file in the folder `folder` over the file `file` (nothing where there is
// none), as the system itself would let it: root; the file's owner; else
// only an account that may replace the file in that folder, that is write
// and search the folder (by its permission bits, or by its access ACL
// `folderAcl` where it has one, acl(5)'s check) and, in a sticky folder, own
// the folder. Whether it may write the file itself changes nothing: a save
// replaces the name. Where there is no file, any account that may write and
// search the folder could make it.
bool accountMaySave(qint64 uid, const std::vector<gid_t>& groups, const struct stat* file, const struct stat& folder,
                    const std::vector<AclEntry>& folderAcl = {});

// Whether the account `owner` (a member of `ownerGroups`; this copy's own
// where `ours`) could save the file of `place`, so that what it leaves
// beside the file (a mark, a writers' copy) may be a copy of the program's
// at work on that file: this account, and any account accountMaySave lets
// save it. Where the folder cannot be looked at, only this account's own.
bool couldSaveFile(qint64 owner, bool ours, const std::vector<gid_t>& ownerGroups, const FilePlace& place);

// What a save by the account `saver` over `file`, another account's, does
// to that account, the file's owner (a member of `ownerGroups`), where only
// root may give a file to another account: the save's new file, `copy`
// (the saver's, with the file's permissions and the access ACL `copyAcl`,
// as made in `folder`), takes its place. Root's save is Allowed (its copy
// keeps the owner). In a sticky folder only the file's owner and the
// folder's may replace it (SaverMayNot); a save that would leave the owner
// unable to read its own file, or to save it again (a sticky folder that
// is not the owner's), shuts the owner out and is refused too. Reading is
// judged by the copy's bits and ACL (root reads any file).
enum class OthersSave { Allowed, SaverMayNot, OwnerCannotRead, OwnerCannotSave };
OthersSave othersSave(qint64 saver, const struct stat& file, const std::vector<gid_t>& ownerGroups,
                      const struct stat& copy, const std::vector<AclEntry>& copyAcl, const struct stat& folder);

} // namespace orv
