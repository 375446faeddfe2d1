// What a mark found at a mark's name means for this copy, from the facts
// alone: no file is made and no process looked at.
#include "platform/markjudge.h"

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

// The facts of a mark of `holder`, its process as `running` says.
MarkFacts markOf(const MarkHolder& holder, CopyRunning running = CopyRunning::No, bool leftBehind = false)
{
    MarkFacts f;
    f.read = fileHolding(markText(holder));
    f.parsed = parseMark(*f.read.bytes);
    f.running = running;
    f.leftBehind = leftBehind;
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
        bool removable;
        MarkProblem problem; // Claim: what keeps it from being read as a mark
        bool thisMachine = false;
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
    const Case cases[] = {
        {"nothing there", MarkFacts{}, MarkVerdict::Free, true, {}},
        {"gone between the look and the read", gone, MarkVerdict::Free, true, {}},
        {"a folder", folder, MarkVerdict::Claim, false, {MarkProblem::NotAFile, S_IFDIR | 0755}},
        {"a symbolic link", link, MarkVerdict::Claim, false, {MarkProblem::NotAFile, S_IFLNK | 0777}},
        {"a named pipe", pipe, MarkVerdict::Claim, false, {MarkProblem::NotAFile, S_IFIFO | 0666}},
        {"a second name of another copy's mark", secondName, MarkVerdict::Claim, false, {MarkProblem::SecondName}},
        {"a file larger than any mark", huge, MarkVerdict::Claim, true, {MarkProblem::TooLarge}},
        {"a mark this account may not read", denied, MarkVerdict::Claim, true, {MarkProblem::CannotRead, 0, EACCES}},
        {"a mark that fails as it is read", failing, MarkVerdict::Claim, true, {MarkProblem::CannotRead, 0, EIO}},
        {"an older version's mark", older, MarkVerdict::Claim, true, {MarkProblem::OtherVersion}},
        {"a mark no copy writes",
         impossible,
         MarkVerdict::Claim,
         true,
         {MarkProblem::Damaged, 0, 0, MarkDamage::ImpossiblePid}},
        {"another machine's copy", markOf(another), MarkVerdict::Claim, true, {}},
        {"the same host name on another machine",
         markOf(edited([](MarkHolder& h) {
             h.machine = "m2";
             h.boot = "b2";
         })),
         MarkVerdict::Claim,
         true,
         {}},
        {"this machine before its last boot",
         markOf(edited([](MarkHolder& h) { h.boot = "b0"; })),
         MarkVerdict::Dead,
         true,
         {}},
        {"a copy of this boot that ended",
         markOf(edited([](MarkHolder&) {}), CopyRunning::No),
         MarkVerdict::Dead,
         true,
         {}},
        {"a copy of this boot that runs",
         markOf(edited([](MarkHolder&) {}), CopyRunning::Yes),
         MarkVerdict::Live,
         true,
         {}},
        {"a process of another account whose program this one may not see",
         markOf(edited([](MarkHolder&) {}), CopyRunning::Unconfirmed),
         MarkVerdict::Claim,
         true,
         {},
         true},
        {"this very copy's", markOf(self()), MarkVerdict::Live, true, {}},
        {"this copy's, left behind by a failed release",
         markOf(self(), CopyRunning::No, true),
         MarkVerdict::Dead,
         true,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const MarkVerdict v = judgeMark(c.facts, self());
        EXPECT_EQ(v.kind, c.kind);
        EXPECT_EQ(v.removable, c.removable);
        EXPECT_TRUE(v.problem == c.problem);
        EXPECT_EQ(v.thisMachine, c.thisMachine);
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
