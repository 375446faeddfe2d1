#pragma once
// What a mark found at a mark's name means for this copy, decided from facts
// gathered beforehand (what stands there, the mark's text, whether the
// process it names still runs), with no look of its own at files or
// processes: the rule reads in one place, and its table needs no files.
#include "platform/markfile.h"
#include "platform/processcheck.h"
#include "platform/smallfile.h"

namespace orv {

// What was found at one mark's name.
struct MarkFacts {
    SmallFile read;   // as the small-file reader saw it
    MarkParse parsed; // read.bytes, read back as a mark
    // A mark of this machine's running boot naming another process: whether
    // that process is a copy of this program, run by the mark's owner.
    CopyRunning running = CopyRunning::No;
    // A mark of this very process that a failed release left behind.
    bool leftBehind = false;
};

struct MarkVerdict {
    enum Kind {
        Free,  // nothing there
        Live,  // a copy of this program on this machine holds the file
        Dead,  // a mark of this machine whose copy no longer runs
        Claim, // anything else: told to the student
    } kind = Free;
    // A regular file with one name: what may be removed, once dead or once
    // the student chose to open the file over it.
    bool removable = true;
    // Claim: a copy of this machine whose program this account may not see.
    bool thisMachine = false;
    // Claim: what keeps it from being read as a mark; None for a mark of
    // another machine.
    MarkProblem problem;
};

// The mark described by `facts`, judged for this copy (`self`).
MarkVerdict judgeMark(const MarkFacts& facts, const MarkHolder& self);

} // namespace orv
