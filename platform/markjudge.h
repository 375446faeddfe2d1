#pragma once
// What a mark found at a mark's name means for this copy, decided from facts
// gathered beforehand (what stands there, the mark's text and owner, whether
// that owner could save the file, whether the process it names still runs),
// with no look of its own at files or processes: the rule reads in one
// place, and its table needs no files.
//
// Only a mark that could belong to a copy holding the file counts: one of an
// account that could save the file (see accountMaySave). Anything else at a
// mark's name (a classmate's file in a sticky folder, whatever it says; a
// folder, a link, a pipe, a second name of a file, a file larger than any
// mark) is passed over: never removed, never told as a copy that may run.
#include "platform/markfile.h"
#include "platform/processcheck.h"
#include "platform/smallfile.h"

#include <QByteArray>

#include <sys/stat.h>
#include <sys/types.h>
#include <vector>

namespace orv {

// What was found at one mark's name.
struct MarkFacts {
    SmallFile read;   // as the small-file reader saw it
    MarkParse parsed; // read.bytes, read back as a mark
    // A mark of this machine's running boot naming another process: whether
    // that process is a copy of this program, run by the mark's owner.
    CopyRunning running = CopyRunning::No;
    // A mark this very process made and holds no more (a failed release, or
    // a copy giving way, left it behind): this copy's to take back.
    bool leftBehind = false;
    // Its second name is its own temporary copy beside it: a mark given its
    // name by a link at this moment (see temporaryBeside).
    bool beingPublished = false;
    // The mark's owner could save the file it marks (accountMaySave).
    bool ownerCounts = true;
    // The mark's owner is the file's own account, or root: a copy of theirs
    // that runs here keeps everyone out.
    bool ownerHoldsFile = true;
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
    // Claim: a copy of this machine whose program this account may not see.
    bool thisMachine = false;
    // What keeps it from being read as a mark; None for a mark of this
    // version (of another machine, where it is a Claim).
    MarkProblem problem;
};

// Whether the holder `h` runs on this copy's machine (`self`): the same host
// name, and the same machine id or (where there is none, as in a bare
// chroot) the same boot, which no other machine shares.
bool thisMachine(const MarkHolder& h, const MarkHolder& self);

// The mark described by `facts`, judged for this copy (`self`).
// `fileJustMade`: the file was made by this copy a moment ago (a new user's),
// so no copy can be holding it, whatever mark stands there.
MarkVerdict judgeMark(const MarkFacts& facts, const MarkHolder& self, bool fileJustMade = false);

// One entry of a folder's access ACL (see acl(5)).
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

} // namespace orv
