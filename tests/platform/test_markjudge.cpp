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

// Something the reader did not open: `mode` tells what it is.
SmallFile notOpened(unsigned mode)
{
    SmallFile f;
    f.st.st_mode = mode;
    f.st.st_nlink = 1;
    f.damaged = true;
    f.why = kindOfFile(mode);
    return f;
}

// A regular file that could not be opened (`error`).
SmallFile cannotOpen(int error)
{
    SmallFile f;
    f.st.st_mode = S_IFREG | 0600;
    f.st.st_nlink = 1;
    f.openError = error;
    f.why = QStringLiteral("unreadable (%1)").arg(errnoText(error));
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
        const char* unreadable; // Claim: what keeps it from being judged as a mark
        bool thisMachine = false;
    };
    const MarkHolder another = edited([](MarkHolder& h) {
        h.host = "lab-pc-07";
        h.machine = "m7";
        h.boot = "b7";
    });
    MarkFacts secondName = markOf(another);
    secondName.read.st.st_nlink = 2;
    MarkFacts gone;
    gone.read = cannotOpen(ENOENT);
    MarkFacts denied;
    denied.read = cannotOpen(EACCES);
    MarkFacts folder, link, pipe, huge, older, impossible;
    folder.read = notOpened(S_IFDIR | 0755);
    link.read = notOpened(S_IFLNK | 0777);
    pipe.read = notOpened(S_IFIFO | 0666);
    huge.read = notOpened(S_IFREG | 0644);
    huge.read.why = QStringLiteral("larger than any mark");
    older.read = fileHolding("1234\norvantos\nlab-pc-07\n");
    older.parsed = parseMark(*older.read.bytes);
    impossible.read = fileHolding("Orvanto in-use mark\ntoken t\npid 99999999999\nstarted 1\nrenewal 000000000001\n");
    impossible.parsed = parseMark(*impossible.read.bytes);
    const Case cases[] = {
        {"nothing there", MarkFacts{}, MarkVerdict::Free, true, ""},
        {"gone between the look and the read", gone, MarkVerdict::Free, true, ""},
        {"a folder", folder, MarkVerdict::Claim, false, "a folder, which Orvanto never makes"},
        {"a symbolic link", link, MarkVerdict::Claim, false, "a symbolic link, which Orvanto never makes"},
        {"a named pipe", pipe, MarkVerdict::Claim, false, "a named pipe, which Orvanto never makes"},
        {"a second name of another copy's mark", secondName, MarkVerdict::Claim, false,
         "a second name of another file, which Orvanto never makes"},
        {"a file larger than any mark", huge, MarkVerdict::Claim, true, "larger than any mark"},
        {"a mark this account may not read", denied, MarkVerdict::Claim, true, "Permission denied"},
        {"an older version's mark", older, MarkVerdict::Claim, true, "not a mark of this version of Orvanto"},
        {"a mark no copy writes", impossible, MarkVerdict::Claim, true, "a mark with an impossible process number"},
        {"another machine's copy", markOf(another), MarkVerdict::Claim, true, ""},
        {"the same host name on another machine", markOf(edited([](MarkHolder& h) {
             h.machine = "m2";
             h.boot = "b2";
         })),
         MarkVerdict::Claim, true, ""},
        {"this machine before its last boot", markOf(edited([](MarkHolder& h) { h.boot = "b0"; })), MarkVerdict::Dead,
         true, ""},
        {"a copy of this boot that ended", markOf(edited([](MarkHolder&) {}), CopyRunning::No), MarkVerdict::Dead, true,
         ""},
        {"a copy of this boot that runs", markOf(edited([](MarkHolder&) {}), CopyRunning::Yes), MarkVerdict::Live, true,
         ""},
        {"a process of another account whose program this one may not see",
         markOf(edited([](MarkHolder&) {}), CopyRunning::Unconfirmed), MarkVerdict::Claim, true, "", true},
        {"this very copy's", markOf(self()), MarkVerdict::Live, true, ""},
        {"this copy's, left behind by a failed release", markOf(self(), CopyRunning::No, true), MarkVerdict::Dead, true,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const MarkVerdict v = judgeMark(c.facts, self());
        EXPECT_EQ(v.kind, c.kind);
        EXPECT_EQ(v.removable, c.removable);
        EXPECT_EQ(v.unreadable, QString::fromUtf8(c.unreadable));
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
