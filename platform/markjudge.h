#pragma once
// What a mark found at a mark's name means for this copy, decided from facts
// gathered beforehand (what stands there, the mark's text and owner, the
// file it marks and its folder, whether the process it names still runs),
// with no look of its own at files or processes: the rule reads in one
// place, and its table needs no files nor any account but the one it runs
// as.
//
// Only a mark that could belong to a copy holding the file counts: one of an
// account that could save the file (see access.h). Anything else at a
// mark's name (a classmate's file in a sticky folder, whatever it says; a
// folder, a link, a pipe, a file larger than any mark) is passed over: never
// removed, never told as a copy that may run. A regular file of an account
// that counts is judged by what it says, whatever other names it has (a
// mark being given its name by a link; a hard link a classmate or a
// snapshot of the folder made of it).
#include "platform/access.h"
#include "platform/markfile.h"
#include "platform/processcheck.h"
#include "platform/smallfile.h"

#include <optional>
#include <vector>

#include <sys/types.h>

namespace orv {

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
    FilePlace place;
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

} // namespace orv
