#pragma once
// What a mark found at a mark's name means for this copy, decided from facts
// gathered beforehand (what stands there, the mark's text and owner, the
// file it marks and its folder, whether the process it names still runs),
// with no look of its own at files or processes: the rule reads in one
// place, and its table needs no files nor any account but the one it runs
// as.
//
// Only a mark that could belong to a copy holding the file counts: one of an
// account that could save the file (see accountMaySave). Anything else at a
// mark's name (a classmate's file in a sticky folder, whatever it says; a
// folder, a link, a pipe, a file larger than any mark) is passed over: never
// removed, never told as a copy that may run. A regular file of an account
// that counts is judged by what it says, whatever other names it has (a
// mark being given its name by a link; a hard link a classmate or a
// snapshot of the folder made of it).
#include "platform/markfile.h"
#include "platform/processcheck.h"
#include "platform/smallfile.h"

#include <QByteArray>
#include <optional>

#include <sys/stat.h>
#include <sys/types.h>
#include <vector>

namespace orv {

// One entry of a folder's access ACL (see acl(5)).
struct AclEntry {
    enum class Tag { Owner, User, OwningGroup, Group, Mask, Other } tag = Tag::Other;
    qint64 id = -1; // User, Group: the account or the group
    int perms = 0;  // 4 read, 2 write, 1 search
};

// The file a mark is for and its folder, as they stand: nothing where they
// cannot be looked at (the file not made yet, or gone).
struct MarkPlace {
    std::optional<struct stat> file;
    std::optional<struct stat> folder;
    std::vector<AclEntry> folderAcl; // empty where the folder has none (or it cannot be read)
};

// What was found at one mark's name, and around it: facts only, each as
// the system shows it at the moment of the look.
struct MarkFacts {
    SmallFile read;   // as the small-file reader saw it (its st_uid: the mark's owner)
    MarkParse parsed; // read.bytes, read back as a mark
    // It stood at the name before this copy made the file (a new user's):
    // it was made before the file was.
    bool stoodBeforeFile = false;
    // A mark this very process made and holds no more (a failed release, or
    // a copy giving way, left it behind).
    bool leftBehind = false;
    // The mark's owner is the account this copy runs as.
    bool ours = false;
    // The groups of the mark's owner.
    std::vector<gid_t> ownerGroups;
    MarkPlace place;
    // A mark of this machine's running boot naming another process: whether
    // that process is a copy of this program, run by the mark's owner.
    CopyRunning running = CopyRunning::No;
    // The account the mark names (by its name), where it is one of this
    // machine's of another number than the mark's owner; and whether the
    // process the mark names is a copy of this program run by it.
    std::optional<qint64> namedAccount;
    CopyRunning runningAsNamed = CopyRunning::No;
};

struct MarkVerdict {
    enum class Kind {
        Free,       // nothing there
        Live,       // a copy of this program on this machine, of the file's owner or root, holds the file
        Dead,       // a mark no running copy holds the file by: removed
        Claim,      // a mark of an account that could hold the file: told to the student
        PassedOver, // no mark that could hold the file: left where it is, the other name used
    };
    using enum Kind;
    Kind kind = Free;
    // What keeps it from being read as a mark; None for a mark of this
    // version (of another machine, where it is a Claim).
    MarkProblem problem;
    // The mark's account could save the file (else it is passed over).
    bool counts = true;
    // The mark's account is the file's owner, or root, or the account this
    // copy runs as: a copy of theirs that runs here keeps everyone out.
    bool byFileOwner = true;
    // Claim: the process the mark names runs on this machine as its
    // account, but this account may not see its program; told as a copy on
    // this machine.
    bool unseenHere = false;
    // Live: the account whose running copy holds the file.
    qint64 holder = -1;
    // The file system shows one owner for the mark, its folder and the file
    // (it keeps no owners, as FAT does): the mark's account is told as the
    // mark names it, not as the file system's one owner.
    bool accountAsNamed = false;
};

// Whether the holder `h` runs on this copy's machine (`self`): the same host
// name, and the same machine id or (where there is none, as in a bare
// chroot) the same boot, which no other machine shares.
bool thisMachine(const MarkHolder& h, const MarkHolder& self);

// The mark described by `facts`, judged for this copy (`self`). The whole
// rule of whose mark counts, in order:
// - nothing there (or nothing this account may see) is Free;
// - what no copy makes (a folder, a link, a pipe, a file larger than any
//   mark) is passed over; a regular file is judged by what it says, however
//   many names it has;
// - a mark of an account that could never save the file is passed over,
//   whatever it says. The account this copy runs as counts (a copy of the
//   same account is the same student), and so does every account where the
//   folder cannot be looked at; else it counts where accountMaySave says so;
// - a mark that stood before this copy made the file holds nothing: a mark
//   of this version is Dead, anything else is passed over;
// - any other mark that cannot be read as one of this version is a Claim,
//   and so is a mark of another machine;
// - of this machine: another boot's is Dead; this very process's is Live,
//   or Dead where it was left behind; else by its process: ended is Dead, a
//   running copy is Live where the mark's account is the file's owner, root
//   or this copy's, else a Claim (the student decides), and one whose
//   program this account may not see a Claim told as on this machine;
// - where the file system shows one owner for the mark, the folder and the
//   file (FAT, a share that keeps no owners), the mark's own word for its
//   account is all there is: its process is looked at as that account's
//   too, which gives nobody more than the folder already does, and the
//   account is told as the mark names it.
MarkVerdict judgeMark(const MarkFacts& facts, const MarkHolder& self);

// The entries of an access ACL as the system keeps it in the attribute
// system.posix_acl_access (a version, then tag, permissions and id for each
// entry). Empty for none, or for anything else: the permission bits then
// stand alone.
std::vector<AclEntry> aclFromAttribute(const QByteArray& bytes);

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
bool couldSaveFile(qint64 owner, bool ours, const std::vector<gid_t>& ownerGroups, const MarkPlace& place);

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
