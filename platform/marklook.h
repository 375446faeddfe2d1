#pragma once
// One look at a mark's name: the facts gathered first (what stands there and
// its owner, the place of the file it marks, and the process it names where
// that is one of this boot's), then judged (judgeMark, markjudge.h), and
// what stands there as the student is told of it (MarkClaim). A mark of
// this very process counts as left behind where this process made it and
// holds it no more (noteMarkHeld, noteMarkLetGo): then it is this copy's
// own to take back.
#include "platform/access.h"
#include "platform/markfile.h"
#include "platform/markjudge.h"
#include "platform/smallfile.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace orv {

// What stands at a mark's name, as the student is told of it: who holds the
// file by a mark this copy cannot judge by its process, or what keeps it
// from being read as a mark.
struct MarkClaim {
    QString mark;    // the mark's path
    QString machine; // the host the mark names, as it names it; empty where it cannot be read
    // Told as a copy on this machine: its process runs here as its account,
    // though this account may not see its program (MarkVerdict::unseenHere).
    bool thisMachine = false;
    QString account; // the account that owns the mark (its name, or its number)
    // Seconds since the mark was last renewed, by the folder's own clock (a
    // file just made there); nothing where its times are unknown.
    std::optional<qint64> renewedSecondsAgo;
    // None for a mark of this version that could be read; else why it
    // cannot be read or understood.
    MarkProblem problem;
    // The mark's account could save the file (false: passed over).
    bool counts = true;
    // The mark's account is the file's owner, or root (else one that may
    // write the file or its folder: a classmate, in a folder every account
    // may write).
    bool byFileOwner = true;
    // What the student was told of: given back to hold(), it lets the file
    // be opened over this mark, as long as the mark stays as it was.
    QByteArray key;
};

// A mark's name, what was found there and what it means for this copy.
struct MarkSeen {
    QString mark;
    MarkFacts facts;
    MarkVerdict verdict;
    // What tells this state of it from another (see markKey).
    QByteArray key() const { return markKey(facts.read.st, facts.read.bytes); }
    // What tells this mark from another (see markIdentity).
    MarkIdentity identity() const { return markIdentity(facts.read.st, facts.read.bytes); }
};

// What stands at a mark's name, read as a mark being made is read: one made
// in place (a file system without hard links) is empty until its text is
// written a moment later, and is read again for a while. (One given its name
// by a link is whole under both its names.)
SmallFile readMark(const QString& mark);
// Looks at the mark's name `mark` for this copy (`self`), the file it marks
// standing at `place`. `before`: for a file this copy has just made, what
// stood at the name before it was made (nothing: the file was not just made,
// or nothing stood there).
MarkSeen lookAtMark(const QString& mark, const MarkHolder& self, const FilePlace& place,
                    const std::optional<MarkIdentity>& before = std::nullopt);
// The account a mark is told as: its owner, or, where the file system shows
// one owner for everything, the account the mark names.
QString accountTold(const MarkFacts& f, const MarkVerdict& v);
// What stands at a mark's name, as it is told (when it was last renewed
// aside).
MarkClaim claimOf(const MarkSeen& s);

// This process's marks, by token, for the whole run: one made and held from
// now on, and one held no more (released, or not made after all).
void noteMarkHeld(const QByteArray& token);
void noteMarkLetGo(const QByteArray& token);

} // namespace orv
