// What a mark found at a mark's name means for this copy, from the facts
// alone: no file is made and no process looked at.
#include "platform/markjudge.h"
#include "platform/markremoval.h"

#include <gtest/gtest.h>

#include <cerrno>

using namespace orv;

namespace {

// This copy: a machine with an id, in its running boot.
MarkHolder self()
{
    MarkHolder h;
    h.token = "ours";
    h.host = "lab-pc-01";
    h.machine = "m1";
    h.boot = "b1";
    h.account = "anna";
    h.pid = 100;
    h.started = 5000;
    return h;
}

// What stands at the name: a regular file with one name holding `bytes`,
// owned by `owner`.
SmallFile fileHolding(const QByteArray& bytes, unsigned owner = 1000)
{
    SmallFile f;
    f.bytes = bytes;
    f.st.st_mode = S_IFREG | 0644;
    f.st.st_nlink = 1;
    f.st.st_uid = owner;
    return f;
}

// Something the reader did not read, for `problem`: `mode` tells what it is.
SmallFile notRead(SmallFile::Problem problem, unsigned mode, int error = 0)
{
    SmallFile f;
    f.problem = problem;
    f.st.st_mode = mode;
    f.st.st_nlink = 1;
    f.error = error;
    return f;
}

// Where the student's file lies: a file of the student's (1000) in a
// sticky users/ of root's that every account may write.
FilePlace studentsFile()
{
    FilePlace p;
    p.file.emplace();
    p.file->st_mode = S_IFREG | 0600;
    p.file->st_uid = 1000;
    p.file->st_gid = 1000;
    p.folder.emplace();
    p.folder->st_mode = S_IFDIR | 01777;
    return p;
}

// The facts of a mark of `holder`, its process as `running` says, made by
// the student's account (1000), which this copy runs as, beside the
// student's file.
MarkFacts markOf(const MarkHolder& holder, CopyRunning running = CopyRunning::No, bool leftBehind = false)
{
    MarkFacts f;
    f.read = fileHolding(markText(holder));
    f.parsed = parseMark(*f.read.bytes);
    f.running = running;
    f.leftBehind = leftBehind;
    f.ours = true;
    f.ownerGroups = {1000};
    f.place = studentsFile();
    return f;
}

// The same facts as another account (`uid`) than this copy's made them.
MarkFacts ownedBy(MarkFacts f, qint64 uid)
{
    f.read.st.st_uid = static_cast<uid_t>(uid);
    f.ours = false;
    f.ownerGroups = {static_cast<gid_t>(uid)};
    return f;
}

MarkHolder edited(void (*edit)(MarkHolder&))
{
    MarkHolder h = self();
    h.token = "theirs";
    h.pid = 200;
    edit(h);
    return h;
}

} // namespace

TEST(MarkJudgement, FromTheFactsAlone)
{
    struct Case {
        const char* what;
        MarkFacts facts;
        MarkVerdict::Kind kind;
        MarkProblem problem; // what keeps it from being read as a mark
        bool unseenHere = false;
    };
    const MarkHolder another = edited([](MarkHolder& h) {
        h.host = "lab-pc-07";
        h.machine = "m7";
        h.boot = "b7";
    });
    MarkFacts secondName = markOf(another);
    secondName.read.st.st_nlink = 2;
    MarkFacts gone, denied, failing, folder, link, pipe, huge, older, impossible;
    gone.read = notRead(SmallFile::CannotOpen, S_IFREG | 0644, ENOENT);
    denied.read = notRead(SmallFile::CannotOpen, S_IFREG | 0600, EACCES);
    failing.read = notRead(SmallFile::CannotRead, S_IFREG | 0644, EIO);
    folder.read = notRead(SmallFile::NotAFile, S_IFDIR | 0755);
    link.read = notRead(SmallFile::NotAFile, S_IFLNK | 0777);
    pipe.read = notRead(SmallFile::NotAFile, S_IFIFO | 0666);
    huge.read = notRead(SmallFile::TooLarge, S_IFREG | 0644);
    older.read = fileHolding("1234\norvantos\nlab-pc-07\n");
    older.parsed = parseMark(*older.read.bytes);
    impossible.read = fileHolding("Orvanto in-use mark\ntoken t\npid 99999999999\nstarted 1\nrenewal 000000000001\n");
    impossible.parsed = parseMark(*impossible.read.bytes);
    // Marks of an account that could never save the file (a classmate's, in
    // a sticky folder), and of one that could though it does not own it (a
    // classmate's, in a folder every account may write).
    const auto classmates = [](MarkFacts f) { return ownedBy(std::move(f), 2000); };
    const auto maySave = [](MarkFacts f) {
        f = ownedBy(std::move(f), 2000);
        f.place.folder->st_mode = S_IFDIR | 0777;
        return f;
    };
    const auto justMade = [](MarkFacts f) {
        f.stoodBeforeFile = true;
        return f;
    };
    for (MarkFacts* f : {&secondName, &gone, &denied, &failing, &folder, &link, &pipe, &huge, &older, &impossible}) {
        f->ours = true;
        f->place = studentsFile();
    }
    const MarkHolder sameBoot = edited([](MarkHolder&) {});
    const Case cases[] = {
        {"nothing there", MarkFacts{}, MarkVerdict::Free, {}},
        {"gone between the look and the read", gone, MarkVerdict::Free, {}},
        {"a folder", folder, MarkVerdict::PassedOver, {MarkProblem::NotAFile, S_IFDIR | 0755}},
        {"a symbolic link", link, MarkVerdict::PassedOver, {MarkProblem::NotAFile, S_IFLNK | 0777}},
        {"a named pipe", pipe, MarkVerdict::PassedOver, {MarkProblem::NotAFile, S_IFIFO | 0666}},
        {"a second name of another copy's mark", secondName, MarkVerdict::Claim, {}},
        {"a file larger than any mark", huge, MarkVerdict::PassedOver, {MarkProblem::TooLarge}},
        {"a mark this account may not read", denied, MarkVerdict::Claim, {MarkProblem::CannotRead, 0, EACCES}},
        {"a mark that fails as it is read", failing, MarkVerdict::Claim, {MarkProblem::CannotRead, 0, EIO}},
        {"an older version's mark", older, MarkVerdict::Claim, {MarkProblem::OtherVersion}},
        {"a mark no copy writes",
         impossible,
         MarkVerdict::Claim,
         {MarkProblem::Damaged, 0, 0, MarkDamage::ImpossiblePid}},
        {"another machine's copy", markOf(another), MarkVerdict::Claim, {}},
        {"the same host name on another machine",
         markOf(edited([](MarkHolder& h) {
             h.machine = "m2";
             h.boot = "b2";
         })),
         MarkVerdict::Claim,
         {}},
        {"this machine before its last boot",
         markOf(edited([](MarkHolder& h) { h.boot = "b0"; })),
         MarkVerdict::Dead,
         {}},
        {"a copy of this boot that ended", markOf(sameBoot, CopyRunning::No), MarkVerdict::Dead, {}},
        {"a copy of this boot that runs", markOf(sameBoot, CopyRunning::Yes), MarkVerdict::Live, {}},
        {"a process of another account whose program this one may not see",
         ownedBy(markOf(sameBoot, CopyRunning::Unconfirmed), 0),
         MarkVerdict::Claim,
         {},
         true},
        {"this very copy's", markOf(self()), MarkVerdict::Live, {}},
        {"this copy's, left behind by a failed release", markOf(self(), CopyRunning::No, true), MarkVerdict::Dead, {}},
        // Whose mark counts.
        {"a classmate's mark of another machine", classmates(markOf(another)), MarkVerdict::PassedOver, {}},
        {"a classmate's running copy on this machine",
         classmates(markOf(sameBoot, CopyRunning::Yes)),
         MarkVerdict::PassedOver,
         {}},
        {"a classmate's mark that cannot be read",
         classmates(denied),
         MarkVerdict::PassedOver,
         {MarkProblem::CannotRead, 0, EACCES}},
        {"a classmate's damaged mark",
         classmates(impossible),
         MarkVerdict::PassedOver,
         {MarkProblem::Damaged, 0, 0, MarkDamage::ImpossiblePid}},
        {"a classmate's folder", classmates(folder), MarkVerdict::PassedOver, {MarkProblem::NotAFile, S_IFDIR | 0755}},
        {"a running copy of an account that may write the folder",
         maySave(markOf(sameBoot, CopyRunning::Yes)),
         MarkVerdict::Claim,
         {}},
        {"an ended copy of an account that may write the folder",
         maySave(markOf(sameBoot, CopyRunning::No)),
         MarkVerdict::Dead,
         {}},
        // A file this copy made a moment ago: no copy holds it yet.
        {"another machine's mark at a file just made", justMade(markOf(another)), MarkVerdict::Dead, {}},
        {"a running copy's mark at a file just made",
         justMade(markOf(sameBoot, CopyRunning::Yes)),
         MarkVerdict::Dead,
         {}},
        {"an older mark at a file just made", justMade(older), MarkVerdict::PassedOver, {MarkProblem::OtherVersion}},
        {"a folder at a file just made",
         justMade(folder),
         MarkVerdict::PassedOver,
         {MarkProblem::NotAFile, S_IFDIR | 0755}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const MarkVerdict v = judgeMark(c.facts, self());
        EXPECT_EQ(v.kind, c.kind);
        EXPECT_TRUE(v.problem == c.problem);
        EXPECT_EQ(v.unseenHere, c.unseenHere);
    }
}

// Whose mark counts and whose copy holds the file, from the facts alone:
// the account this copy runs as and root always count; another account
// counts where it could replace the file, or where the folder cannot be
// looked at; a running copy keeps the file only for its owner, root or
// this account, and is told otherwise. Where the file system shows the
// mark, the folder and the file as one account's (it keeps no owners), the
// process is looked at as the account the mark names.
TEST(MarkJudgement, WhoseMarkCountsAndWhoseCopyHoldsTheFile)
{
    const MarkHolder sameBoot = edited([](MarkHolder&) {});
    const MarkHolder another = edited([](MarkHolder& h) {
        h.host = "lab-pc-07";
        h.machine = "m7";
        h.boot = "b7";
    });
    // A file system that keeps no owners shows everything as root's.
    const auto noOwners = [](MarkFacts f, qint64 named, CopyRunning asNamed) {
        f = ownedBy(std::move(f), 0);
        f.place.file->st_uid = 0;
        f.namedAccount = named;
        f.runningAsNamed = asNamed;
        return f;
    };
    MarkFacts folderUnknown = ownedBy(markOf(another), 2000);
    folderUnknown.place.folder.reset();
    MarkFacts ownAtOthersFile = markOf(another);
    ownAtOthersFile.place.file->st_uid = 0;
    MarkFacts ownersKept = noOwners(markOf(sameBoot, CopyRunning::No), 1000, CopyRunning::Yes);
    ownersKept.place.file->st_uid = 1000;
    struct Case {
        const char* what;
        MarkFacts facts;
        MarkVerdict::Kind kind;
        bool counts, byFileOwner;
        qint64 holder; // Live: whose copy; else -1
    };
    // clang-format off
    const Case cases[] = {
        {"this account's running copy", markOf(sameBoot, CopyRunning::Yes), MarkVerdict::Live, true, true, 1000},
        {"root's running copy", ownedBy(markOf(sameBoot, CopyRunning::Yes), 0), MarkVerdict::Live, true, true, 0},
        {"a classmate's running copy in a sticky folder", ownedBy(markOf(sameBoot, CopyRunning::Yes), 2000),
         MarkVerdict::PassedOver, false, false, -1},
        {"this account's mark at another account's file in a sticky folder", ownAtOthersFile, MarkVerdict::Claim,
         true, true, -1},
        {"a classmate's mark where the folder cannot be looked at", folderUnknown, MarkVerdict::Claim, true, false,
         -1},
        {"no owners kept: the named account's copy runs", noOwners(markOf(sameBoot), 1000, CopyRunning::Yes),
         MarkVerdict::Live, true, true, 1000},
        {"no owners kept: the named account's copy has ended", noOwners(markOf(sameBoot), 1000, CopyRunning::No),
         MarkVerdict::Dead, true, true, -1},
        {"no owners kept: the named account's program unseen",
         noOwners(markOf(sameBoot), 1000, CopyRunning::Unconfirmed), MarkVerdict::Claim, true, true, -1},
        {"owners kept: the account the mark names is not taken", ownersKept, MarkVerdict::Dead, true, true, -1},
        {"no owners kept, root's own copy runs", noOwners(markOf(sameBoot, CopyRunning::Yes), 1000, CopyRunning::No),
         MarkVerdict::Live, true, true, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const MarkVerdict v = judgeMark(c.facts, self());
        EXPECT_EQ(v.kind, c.kind);
        EXPECT_EQ(v.counts, c.counts);
        EXPECT_EQ(v.byFileOwner, c.byFileOwner);
        EXPECT_EQ(v.holder, c.holder);
    }
}

// Which account a mark is told as: its owner, or, where the file system
// shows the mark, its folder and the file as one account's (it keeps no
// owners, as FAT does), the account the mark names, so that the student is
// never told of the file system's one owner as the copy's account.
TEST(MarkJudgement, WhereTheFileSystemKeepsNoOwnersTheMarkNamesItsAccount)
{
    const MarkHolder another = edited([](MarkHolder& h) {
        h.host = "lab-pc-07";
        h.machine = "m7";
        h.boot = "b7";
        h.account = "nobody";
    });
    const auto allRoots = [](MarkFacts f) {
        f = ownedBy(std::move(f), 0);
        f.place.file->st_uid = 0;
        return f;
    };
    MarkFacts unnamed = allRoots(markOf(edited([](MarkHolder& h) {
        h.host = "lab-pc-07";
        h.account.clear();
    })));
    MarkFacts older = allRoots(markOf(another));
    older.read = fileHolding("1234\norvantos\nlab-pc-07\n", 0);
    older.parsed = parseMark(*older.read.bytes);
    struct Case {
        const char* what;
        MarkFacts facts;
        bool asNamed;
    };
    const Case cases[] = {
        {"one owner shown for everything", allRoots(markOf(another)), true},
        {"owners kept: the mark's own account", markOf(another), false},
        {"owners kept: root's mark at a student's file", ownedBy(markOf(another), 0), false},
        {"one owner shown, the mark names no account", unnamed, false},
        {"one owner shown, no mark of this version", older, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(judgeMark(c.facts, self()).accountAsNamed, c.asNamed);
    }
}

// A machine without a machine id (a bare chroot) knows its marks by host
// name and boot: the same host in another boot could be another machine.
TEST(MarkJudgement, WithoutAMachineIdTheBootTellsThisMachine)
{
    MarkHolder me = self();
    me.machine.clear();
    MarkHolder running = me, earlier = me;
    running.token = earlier.token = "theirs";
    running.pid = earlier.pid = 200;
    earlier.boot = "b0";
    EXPECT_EQ(judgeMark(markOf(running, CopyRunning::Yes), me).kind, MarkVerdict::Live);
    EXPECT_EQ(judgeMark(markOf(earlier, CopyRunning::No), me).kind, MarkVerdict::Claim);
}

// A mark given its name by a link (a file system that cannot rename only
// where no file is) has two names for a moment: its own temporary copy beside
// it is no second name of another file, and the mark is judged as the mark it
// is, never passed over.
TEST(MarkJudgement, AMarkBeingPublishedIsTheMarkItIs)
{
    const MarkHolder another = edited([](MarkHolder& h) {
        h.host = "lab-pc-07";
        h.machine = "m7";
        h.boot = "b7";
    });
    const auto published = [](MarkFacts f) {
        f.read.st.st_nlink = 2;
        return f;
    };
    MarkFacts older;
    older.read = fileHolding("1234\norvantos\nlab-pc-07\n");
    older.read.st.st_nlink = 2;
    older.parsed = parseMark(*older.read.bytes);
    struct Case {
        const char* what;
        MarkFacts facts;
        MarkVerdict::Kind kind;
        MarkProblem problem;
    };
    const MarkHolder sameBoot = edited([](MarkHolder&) {});
    const Case cases[] = {
        {"another machine's copy", published(markOf(another)), MarkVerdict::Claim, {}},
        {"a copy of this boot that runs", published(markOf(sameBoot, CopyRunning::Yes)), MarkVerdict::Live, {}},
        {"a copy of this boot that ended", published(markOf(sameBoot, CopyRunning::No)), MarkVerdict::Dead, {}},
        {"what this version cannot read", older, MarkVerdict::Claim, {MarkProblem::OtherVersion}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const MarkVerdict v = judgeMark(c.facts, self());
        EXPECT_EQ(v.kind, c.kind);
        EXPECT_TRUE(v.problem == c.problem);
    }
}

// A regular file at a mark's name of an account that counts is judged by
// what it says, however many names it has: a hard link a classmate made of
// a live mark (where the system lets anyone link), or a snapshot of the
// folder made with hard links, never lets a second copy in unasked. What no
// copy makes, and a mark of an account that could never save the file, are
// passed over whatever their names.
TEST(MarkJudgement, AMarkOfMoreThanOneNameIsJudgedByWhatItSays)
{
    const auto linked = [](MarkFacts f) {
        f.read.st.st_nlink = 3;
        return f;
    };
    const MarkHolder another = edited([](MarkHolder& h) {
        h.host = "lab-pc-07";
        h.machine = "m7";
        h.boot = "b7";
    });
    const MarkHolder sameBoot = edited([](MarkHolder&) {});
    MarkFacts record = markOf(another), huge = markOf(another);
    record.read = fileHolding("a student's record, linked at the mark's name");
    record.parsed = parseMark(*record.read.bytes);
    huge.read = notRead(SmallFile::TooLarge, S_IFREG | 0644);
    huge.parsed = {};
    struct Case {
        const char* what;
        MarkFacts facts;
        MarkVerdict::Kind kind;
        MarkProblem problem;
    };
    const Case cases[] = {
        {"another machine's copy", linked(markOf(another)), MarkVerdict::Claim, {}},
        {"a copy of this boot that runs", linked(markOf(sameBoot, CopyRunning::Yes)), MarkVerdict::Live, {}},
        {"a copy of this boot that ended", linked(markOf(sameBoot, CopyRunning::No)), MarkVerdict::Dead, {}},
        {"this very copy's", linked(markOf(self())), MarkVerdict::Live, {}},
        {"a file that is no mark", linked(record), MarkVerdict::Claim, {MarkProblem::OtherVersion}},
        {"a classmate's mark in a sticky folder", ownedBy(linked(markOf(another)), 2000), MarkVerdict::PassedOver, {}},
        {"a file larger than any mark", linked(huge), MarkVerdict::PassedOver, {MarkProblem::TooLarge}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const MarkVerdict v = judgeMark(c.facts, self());
        EXPECT_EQ(v.kind, c.kind);
        EXPECT_TRUE(v.problem == c.problem);
    }
}

// Whether two looks found the same mark: its holder and owner, whatever its
// renewals rewrite; for what cannot be read as a mark, all that can be seen.
TEST(MarkJudgement, TheSameMarkIsTheSameHolder)
{
    const auto identity = [](const MarkHolder& h, unsigned owner = 1000) {
        const SmallFile f = fileHolding(markText(h), owner);
        return markIdentity(f.st, f.bytes);
    };
    const auto unreadable = [](unsigned size) {
        struct stat st {};
        st.st_mode = S_IFREG | 0600;
        st.st_uid = 1000;
        st.st_size = size;
        return markIdentity(st, std::nullopt);
    };
    const MarkHolder theirs = edited([](MarkHolder&) {});
    MarkHolder renewed = theirs, retokened = theirs;
    renewed.renewal = theirs.renewal + 1;
    retokened.token = "after giving way";
    struct Case {
        const char* what;
        MarkIdentity then, now;
        bool same;
    };
    const Case cases[] = {
        {"as it was", identity(theirs), identity(theirs), true},
        {"renewed since", identity(theirs), identity(renewed), true},
        {"made again by the same copy", identity(theirs), identity(retokened), true},
        {"another process", identity(theirs), identity(edited([](MarkHolder& h) { h.pid = 300; })), false},
        {"the same process number, started again", identity(theirs),
         identity(edited([](MarkHolder& h) { h.started = 6000; })), false},
        {"another machine", identity(theirs), identity(edited([](MarkHolder& h) { h.host = "lab-pc-09"; })), false},
        {"another boot", identity(theirs), identity(edited([](MarkHolder& h) { h.boot = "b2"; })), false},
        {"another account", identity(theirs), identity(edited([](MarkHolder& h) { h.account = "bert"; })), false},
        {"the same text of another owner", identity(theirs), identity(theirs, 2000), false},
        {"a mark where what could not be read stood", unreadable(180), identity(theirs), false},
        {"unreadable, unchanged", unreadable(180), unreadable(180), true},
        {"unreadable, changed", unreadable(180), unreadable(181), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(sameMark(c.then, c.now), c.same);
    }
}

// What a copy that would remove a mark finds at the mark's removal lock: a
// copy removing it now is waited for; a lock its copy left (ended, another
// boot, or unchanged for long where the copy cannot be looked at) is removed;
// what no copy makes, and a lock of an account that could not remove the
// mark, is never removed.
TEST(MarkJudgement, WhatStandsAtAMarksRemovalLock)
{
    const auto lock = [](const MarkHolder& h, qint64 ageSeconds = 0, bool processEnded = false) {
        const MarkFacts mark = markOf(h);
        return RemovalLockFacts{mark.read, mark.parsed, true, processEnded, ageSeconds};
    };
    const MarkHolder here = edited([](MarkHolder&) {});
    const MarkHolder elsewhere = edited([](MarkHolder& h) {
        h.host = "lab-pc-07";
        h.machine = "m7";
        h.boot = "b7";
    });
    RemovalLockFacts empty, folder, classmates = lock(here), linked = lock(here);
    empty.read = fileHolding("");
    empty.ageSeconds = 3;
    folder.read = notRead(SmallFile::NotAFile, S_IFDIR | 0755);
    classmates.ownerMayRemove = false;
    linked.read.st.st_nlink = 2;
    RemovalLockFacts oldEmpty = empty;
    oldEmpty.ageSeconds = kRemovalLockStaleSeconds;
    struct Case {
        const char* what;
        RemovalLockFacts facts;
        RemovalLockVerdict verdict;
    };
    const Case cases[] = {
        {"nothing there", RemovalLockFacts{}, RemovalLockVerdict::Free},
        {"a running copy of this machine", lock(here, 3600), RemovalLockVerdict::Held},
        {"an ended copy of this machine", lock(here, 0, true), RemovalLockVerdict::Stale},
        {"this machine before its last boot", lock(edited([](MarkHolder& h) { h.boot = "b0"; })),
         RemovalLockVerdict::Stale},
        {"another machine's, a moment ago", lock(elsewhere, 2), RemovalLockVerdict::Held},
        {"another machine's, long unchanged", lock(elsewhere, kRemovalLockStaleSeconds), RemovalLockVerdict::Stale},
        {"one still being written", empty, RemovalLockVerdict::Held},
        {"one left empty long ago", oldEmpty, RemovalLockVerdict::Stale},
        {"a folder", folder, RemovalLockVerdict::Blocked},
        {"a second name of a file", linked, RemovalLockVerdict::Blocked},
        {"of an account that could not remove the mark", classmates, RemovalLockVerdict::Blocked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(judgeRemovalLock(c.facts, self()), c.verdict);
    }
    // Who could remove a mark: whose locks take turns at it.
    struct stat sticky {};
    struct stat plain {};
    sticky.st_mode = S_IFDIR | 01777;
    sticky.st_uid = 3000;
    plain.st_mode = S_IFDIR | 0777;
    EXPECT_TRUE(mayRemoveFrom(0, 1000, sticky)) << "root";
    EXPECT_TRUE(mayRemoveFrom(1000, 1000, sticky)) << "the mark's owner";
    EXPECT_TRUE(mayRemoveFrom(3000, 1000, sticky)) << "the sticky folder's owner";
    EXPECT_FALSE(mayRemoveFrom(2000, 1000, sticky)) << "a classmate in a sticky folder";
    EXPECT_TRUE(mayRemoveFrom(2000, 1000, plain)) << "any account in a plain folder";
}

// How long a copy waits at a removal lock another copy holds: for as long as
// a running copy of this machine holds it, and a moment at the most for one
// it cannot look at (another machine's, one still being written), which may
// be a copy's that stopped; and what keeps a mark from being removed, told
// as it stands there.
TEST(MarkJudgement, HowLongACopyWaitsAtARemovalLockAndWhatStandsInTheWay)
{
    const auto lock = [](const MarkHolder& h) {
        const MarkFacts mark = markOf(h);
        return RemovalLockFacts{mark.read, mark.parsed, true, false, 0};
    };
    const MarkHolder here = edited([](MarkHolder&) {});
    const MarkHolder elsewhere = edited([](MarkHolder& h) {
        h.host = "lab-pc-07";
        h.machine = "m7";
        h.boot = "b7";
    });
    RemovalLockFacts empty, folder, link, huge, classmates = lock(here), linked = lock(here);
    empty.read = fileHolding("");
    folder.read = notRead(SmallFile::NotAFile, S_IFDIR | 0755);
    link.read = notRead(SmallFile::NotAFile, S_IFLNK | 0777);
    huge.read = notRead(SmallFile::TooLarge, S_IFREG | 0644);
    classmates.ownerMayRemove = false;
    linked.read.st.st_nlink = 2;
    struct Held {
        const char* what;
        RemovalLockFacts facts;
        qint64 waitMs;
    };
    const Held held[] = {
        {"a running copy of this machine", lock(here), kRemovalMostWaitMs},
        {"another machine's", lock(elsewhere), kRemovalBriefWaitMs},
        {"one still being written", empty, kRemovalBriefWaitMs},
    };
    for (const Held& c : held) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(judgeRemovalLock(c.facts, self()), RemovalLockVerdict::Held);
        EXPECT_EQ(removalWaitMs(c.facts, self()), c.waitMs);
    }
    EXPECT_LT(kRemovalBriefWaitMs, 1000) << "well under a second";
    struct InTheWay {
        const char* what;
        RemovalLockFacts facts;
        LockInTheWay::Kind kind;
    };
    const InTheWay inTheWay[] = {
        {"nothing there", RemovalLockFacts{}, LockInTheWay::None},
        {"a running copy's", lock(here), LockInTheWay::None},
        {"a folder", folder, LockInTheWay::NotAFile},
        {"a symbolic link", link, LockInTheWay::NotAFile},
        {"a file larger than any lock", huge, LockInTheWay::TooLarge},
        {"a second name of a file", linked, LockInTheWay::SecondName},
        {"a file of an account that could not remove the mark", classmates, LockInTheWay::OtherAccount},
    };
    for (const InTheWay& c : inTheWay) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(lockBlocking(c.facts), c.kind);
        EXPECT_EQ(judgeRemovalLock(c.facts, self()) == RemovalLockVerdict::Blocked, c.kind != LockInTheWay::None);
    }
}
