// The in-use mark at each moment another copy could catch: a mark given its
// name, a mark being removed, a copy leaving while another takes the file
// over, a mark renewed beside a copy on the second name, a new file before
// its mark. Each moment is held open in one copy (a hook in the file layer)
// while another acts; and copies race for one file at the same instant, many
// times over, on each way a file system lets a mark be made.
#include "platform/filecopies.h"
#include "platform/fileinuse.h"
#include "platform/filemoments.h"
#include "platform/markremoval.h"
#include "platform/textfile.h"
#include "tests/common/childcopy.h"
#include "tests/common/testsupport.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <cstdio>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <grp.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace orv;
using orvtest::ChildCopy;
using orvtest::holdingAt;

namespace {

QByteArray native(const QString& path) { return QFile::encodeName(path); }

const char* resultName(HoldOutcome::Result r)
{
    switch (r) {
    case HoldOutcome::Held: return "Held";
    case HoldOutcome::HeldUnmarked: return "HeldUnmarked";
    case HoldOutcome::InUse: return "InUse";
    case HoldOutcome::Claimed: return "Claimed";
    case HoldOutcome::Agreed: return "Agreed";
    case HoldOutcome::Failed: return "Failed";
    }
    return "?";
}

// "Held first": the result, and which of the file's mark names it concerns.
std::string told(const HoldOutcome& out, const QString& path)
{
    const QString name = out.mark == FileInUse::markPath(path)       ? QStringLiteral("first")
                       : out.mark == FileInUse::secondMarkPath(path) ? QStringLiteral("second")
                                                                     : QStringLiteral("none");
    return resultName(out.result) + (u' ' + name).toStdString();
}

} // namespace

// This program's copies, for the tests below and the process check's: a
// copy of the program holding ORV_MARK_FILE through a FileInUse of its own.
// Commands: "hold", "hold anyway" (over every mark the student would be told
// of), "release", "check". On another machine where ORV_MARK_HOST names one
// (a host name of its own, in a namespace of its own: root only); as the
// account whose number ORV_MARK_UID gives (root only); on the file system
// and with the moments its environment names (see prepareRole).
ORV_CHILD_COPY_ROLE()
{
    const QString path = qEnvironmentVariable("ORV_MARK_FILE");
    if (const QByteArray host = qgetenv("ORV_MARK_HOST"); !host.isEmpty()) {
        if (::unshare(CLONE_NEWUTS) != 0 || ::sethostname(host.constData(), size_t(host.size())) != 0)
            orvtest::roleFails("no host name of its own can be had here");
    }
    if (const QByteArray uid = qgetenv("ORV_MARK_UID"); !uid.isEmpty()) {
        const auto id = static_cast<uid_t>(uid.toUInt());
        if (::setgroups(0, nullptr) != 0 || ::setresgid(id, id, id) != 0 || ::setresuid(id, id, id) != 0)
            orvtest::roleFails("it cannot act as the account ORV_MARK_UID names");
        // As a program started by that account is: its own account may look
        // at it (a change of account leaves a process closed to it).
        ::prctl(PR_SET_DUMPABLE, 1);
    }
    orvtest::prepareRole();
    FileInUse copy;
    while (const std::optional<std::string> line = orvtest::nextCommand()) {
        if (path.isEmpty())
            orvtest::roleFails("ORV_MARK_FILE names no file to hold");
        if (*line == "hold" || *line == "hold anyway") {
            OpenAnyway anyway;
            anyway.everyClaim = *line == "hold anyway";
            orvtest::answerCommand(QString::fromStdString(told(copy.hold(path, anyway), path)));
        } else if (*line == "release") {
            orvtest::answerCommand(copy.release() ? QStringLiteral("left") : QStringLiteral("released"));
        } else if (*line == "check") {
            const HoldState state = copy.check();
            orvtest::answerCommand(state == HoldState::Held   ? QStringLiteral("held")
                                   : state == HoldState::Lost ? QStringLiteral("lost")
                                                              : QStringLiteral("unreachable"));
        }
    }
}

namespace {

// A user file in a folder of its own, with what tells who holds it.
struct MarkedFile {
    QTemporaryDir dir;
    QString path, first, second;
    MarkedFile()
    {
        path = dir.filePath(QStringLiteral("anna.ovg"));
        EXPECT_TRUE(writeFileAtomic(path, "record").written());
        first = FileInUse::markPath(path);
        second = FileInUse::secondMarkPath(path);
    }
    // Another copy of the program on this file (see the role above).
    std::unique_ptr<ChildCopy> copy(std::map<QString, QString> env = {}) const
    {
        env[QStringLiteral("ORV_MARK_FILE")] = path;
        return std::make_unique<ChildCopy>(env);
    }
    // The process the mark at `mark` names; 0 where no mark of this version stands.
    static qint64 holderAt(const QString& mark)
    {
        const auto bytes = readFileBytes(mark);
        const auto h = bytes ? parseMark(*bytes).holder : std::nullopt;
        return h ? h->pid : 0;
    }
    // What the writers and the removers leave only while they work: copies, removal locks.
    QStringList leftovers() const
    {
        QStringList left;
        for (const QString& name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System))
            if (name.endsWith(QLatin1String(kTemporarySuffix)) || name.endsWith(QLatin1String(".rm")))
                left << name;
        return left;
    }
    void clearMarks() const
    {
        QFile::remove(first);
        QFile::remove(second);
    }
};

// A mark of this machine whose copy has ended.
void writeDeadMark(const QString& mark)
{
    MarkHolder h = FileInUse::thisCopy();
    h.token = "an ended copy";
    h.pid = orvtest::endedProcess();
    ASSERT_TRUE(createFileExclusive(mark, markText(h)).written());
}

// A mark of another machine (lab-pc-07), renewed `renewal` times.
QByteArray markOfLabPc07(qint64 renewal = 7)
{
    MarkHolder h = FileInUse::thisCopy();
    h.token = "lab-pc-07's copy";
    h.host = "lab-pc-07";
    h.machine = "e7";
    h.boot = "b7";
    h.renewal = renewal;
    return markText(h);
}

// Renews the mark at `mark` as its copy does: the count raised, rewritten in
// place, at its size.
void renewInPlace(const QString& mark)
{
    const auto bytes = readFileBytes(mark);
    ASSERT_TRUE(bytes);
    auto h = parseMark(*bytes).holder;
    ASSERT_TRUE(h);
    ++h->renewal;
    QFile f(mark);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_EQ(f.write(markText(*h)), markText(*h).size());
}


const std::map<QString, QString> kNoRenameNoReplace = {{QStringLiteral("ORV_NO_NOREPLACE"), QStringLiteral("1")}};
const std::map<QString, QString> kNoLinksEither = {{QStringLiteral("ORV_NO_NOREPLACE"), QStringLiteral("1")},
                                                   {QStringLiteral("ORV_NO_LINKS"), QStringLiteral("1")}};

} // namespace

// A copy makes its mark while another looks at the same moment, on each way
// a file system lets a mark be made: renamed into a free name in one step;
// linked to it, for a moment of two names (NFS, SMB, some FUSE file
// systems); written in place (no hard links). The mark is never passed over
// as something no copy makes, so the second copy never takes the other name
// and never holds the file beside the first.
TEST(MarkMoments, AMarkBeingMadeIsNeverPassedOver)
{
    struct Case {
        const char* what;
        std::map<QString, QString> env;
        const char* moment;
        HoldOutcome::Result here; // the copy that looks meanwhile
        const char* there;        // the copy held at the moment
    };
    const Case cases[] = {
        {"renamed where no file is, before its name is given", {}, "BeforePublish", HoldOutcome::Held, "InUse first"},
        {"linked, while it has both names", kNoRenameNoReplace, "Published", HoldOutcome::InUse, "Held first"},
        {"made in place, still empty", kNoLinksEither, "WrittenInPlace", HoldOutcome::Claimed, "Held first"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MarkedFile f;
        std::map<QString, QString> env = c.env;
        env.merge(holdingAt(c.moment, f.first));
        const auto there = f.copy(env);
        there->send("hold");
        ASSERT_TRUE(there->reached(QByteArray("@") + c.moment));
        FileInUse here;
        const HoldOutcome out = here.hold(f.path);
        there->send("go");
        EXPECT_EQ(there->answer(), c.there);
        EXPECT_EQ(out.result, c.here) << resultName(out.result);
        EXPECT_EQ(out.mark.toStdString(), f.first.toStdString());
        EXPECT_FALSE(QFileInfo::exists(f.second)) << "the other name is never taken beside a copy's mark";
        EXPECT_EQ(MarkedFile::holderAt(f.first), c.here == HoldOutcome::Held ? ::getpid() : there->pid());
        EXPECT_FALSE(here.release());
        EXPECT_EQ(there->ask("release"), "released");
        EXPECT_FALSE(QFileInfo::exists(f.first));
        EXPECT_EQ(f.leftovers(), QStringList());
    }
}

// A copy removes a mark (one whose copy ended) and is held at the moment
// before it does, under the mark's removal lock: another copy that would
// remove it too waits, and then finds the first copy's new mark, never
// removing it. A copy killed at that moment leaves a lock the next copy
// recognises as left; what no copy makes at the lock's name is never
// removed, and the mark then stays, the other name being used.
TEST(MarkMoments, ARemovalTakesOnlyTheVeryMarkJudged)
{
    {
        SCOPED_TRACE("another copy comes while the first removes the mark");
        MarkedFile f;
        writeDeadMark(f.first);
        const auto first = f.copy(holdingAt("RemovalLocked", f.first));
        const auto second = f.copy();
        first->send("hold");
        ASSERT_TRUE(first->reached("@RemovalLocked"));
        second->send("hold");
        ASSERT_TRUE(second->reached("@RemovalWaits"));
        first->send("go");
        EXPECT_EQ(first->answer(), "Held first");
        EXPECT_EQ(second->answer(), "InUse first");
        EXPECT_EQ(MarkedFile::holderAt(f.first), first->pid());
        EXPECT_FALSE(QFileInfo::exists(f.second));
        EXPECT_EQ(first->ask("release"), "released");
        EXPECT_EQ(f.leftovers(), QStringList());
    }
    {
        SCOPED_TRACE("the copy that removed it is killed under the removal lock");
        MarkedFile f;
        writeDeadMark(f.first);
        const auto killed = f.copy(holdingAt("RemovalLocked", f.first));
        killed->send("hold");
        ASSERT_TRUE(killed->reached("@RemovalLocked"));
        killed->kill();
        ASSERT_TRUE(QFileInfo::exists(removalLockPath(f.first)));
        FileInUse here;
        EXPECT_EQ(told(here.hold(f.path), f.path), "Held first");
        EXPECT_EQ(MarkedFile::holderAt(f.first), ::getpid());
        EXPECT_FALSE(here.release());
        EXPECT_EQ(f.leftovers(), QStringList());
    }
    {
        SCOPED_TRACE("a folder at the removal lock's name");
        MarkedFile f;
        writeDeadMark(f.first);
        const QByteArray dead = readFileBytes(f.first).value();
        ASSERT_TRUE(QDir().mkdir(removalLockPath(f.first)));
        FileInUse here;
        EXPECT_EQ(told(here.hold(f.path), f.path), "Held second");
        EXPECT_EQ(readFileBytes(f.first).value_or(""), dead) << "a mark that cannot be removed safely stays";
        EXPECT_TRUE(QFileInfo(removalLockPath(f.first)).isDir());
        EXPECT_FALSE(here.release());
    }
}

// A removal lock left by a copy of another machine that stopped while it
// removed a mark (killed, a power cut) holds no copy up until it counts as
// left a minute later: the copy that finds it waits a moment, leaves that
// mark for now and takes the other name; at leaving, it names the lock that
// keeps its own mark, and once that lock is gone its mark goes while the
// program runs. Nothing of the other machine's is removed.
TEST(MarkMoments, ARemovalLockLeftElsewhereHoldsNobodyUp)
{
    MarkedFile f;
    const QString lock = removalLockPath(f.first), ownLock = removalLockPath(f.second);
    ASSERT_TRUE(createFileExclusive(f.first, markOfLabPc07()).written());
    ASSERT_TRUE(createFileExclusive(lock, markOfLabPc07(0)).written());
    bool waited = false;
    setFileMomentsForTests([&f, &waited](FileMoment moment, const QString& path) {
        waited = waited || (moment == FileMoment::RemovalWaits && path == f.first);
    });
    FileInUse copy;
    OpenAnyway anyway;
    anyway.everyClaim = true;
    const HoldOutcome out = copy.hold(f.path, anyway);
    setFileMomentsForTests(nullptr);
    EXPECT_EQ(told(out, f.path), "Held second");
    EXPECT_TRUE(waited) << "a moment, for a copy removing the mark now";
    EXPECT_EQ(readFileBytes(f.first).value_or(""), markOfLabPc07()) << "the mark stays for now";
    EXPECT_EQ(readFileBytes(lock).value_or(""), markOfLabPc07(0)) << "another machine's lock, not a minute old";
    EXPECT_EQ(copy.check(), HoldState::Held);

    ASSERT_TRUE(createFileExclusive(ownLock, markOfLabPc07(0)).written());
    const std::optional<LeftMark> left = copy.release();
    ASSERT_TRUE(left);
    EXPECT_EQ(left->mark, f.second);
    EXPECT_EQ(left->error, 0);
    EXPECT_EQ(left->inTheWay.kind, LockInTheWay::Held);
    EXPECT_EQ(left->inTheWay.lock, ownLock);
    EXPECT_EQ(MarkedFile::holderAt(f.second), ::getpid());
    ASSERT_TRUE(QFile::remove(ownLock));
    FileInUse::lookAfterMarks();
    EXPECT_FALSE(QFileInfo::exists(f.second)) << "its own mark, once the lock is gone";
    ASSERT_TRUE(QFile::remove(lock));
}

// A copy leaves while another, on another machine, opens the file anyway over
// its mark, each held at the moment before it removes a mark: the leaving copy
// removes only its own mark, and the copy that opened the file keeps its
// mark, so that a third copy finds the file held.
TEST(MarkMoments, ALeavingCopyNeverCrossesATakeOver)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to run copies under host names of their own";
    for (const bool leaverFirst : {true, false}) {
        SCOPED_TRACE(leaverFirst ? "the leaving copy removes its mark first" : "the take-over removes it first");
        MarkedFile f;
        const auto onPc01 = [&f](std::map<QString, QString> env) {
            env[QStringLiteral("ORV_MARK_HOST")] = QStringLiteral("lab-pc-01");
            return f.copy(env);
        };
        const auto onPc02 = [&f](std::map<QString, QString> env) {
            env[QStringLiteral("ORV_MARK_HOST")] = QStringLiteral("lab-pc-02");
            return f.copy(env);
        };
        const auto leaving = onPc01(leaverFirst ? holdingAt("RemovalLocked", f.first) : std::map<QString, QString>{});
        const auto taking = onPc02(leaverFirst ? std::map<QString, QString>{} : holdingAt("RemovalLocked", f.first));
        ASSERT_EQ(leaving->ask("hold"), "Held first");
        ASSERT_TRUE(leaverFirst ? orvtest::crossAtRemoval(*leaving, "release", *taking, "hold anyway")
                                : orvtest::crossAtRemoval(*taking, "hold anyway", *leaving, "release"));
        EXPECT_EQ(leaving->answer(), "released");
        EXPECT_EQ(taking->answer(), "Held first");
        EXPECT_EQ(MarkedFile::holderAt(f.first), taking->pid()) << "the take-over's mark stands";
        EXPECT_EQ(taking->ask("check"), "held");
        const auto third = onPc02({});
        EXPECT_EQ(third->ask("hold"), "InUse first");
        EXPECT_EQ(taking->ask("release"), "released");
        EXPECT_EQ(f.leftovers(), QStringList());
    }
}

// A copy that lost its file to a copy on the second mark name (its own mark
// could not be removed then) removes its own mark as it leaves, so that no
// copy is asked about it afterwards; the other copy's mark stays.
TEST(MarkMoments, ACopyThatLostItsFileBesideLeavesNoMarkBehind)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to run a copy under a host name of its own";
    MarkedFile f;
    const auto there = f.copy({{QStringLiteral("ORV_MARK_HOST"), QStringLiteral("lab-pc-01")}});
    ASSERT_EQ(there->ask("hold"), "Held first");
    ASSERT_TRUE(QDir().mkdir(removalLockPath(f.first)));
    OpenAnyway anyway;
    anyway.everyClaim = true;
    FileInUse here;
    EXPECT_EQ(told(here.hold(f.path, anyway), f.path), "Held second");
    ::rmdir(native(removalLockPath(f.first)).constData());
    EXPECT_EQ(there->ask("check"), "lost");
    EXPECT_EQ(there->ask("release"), "released");
    EXPECT_FALSE(QFileInfo::exists(f.first));
    EXPECT_EQ(MarkedFile::holderAt(f.second), ::getpid());
    EXPECT_EQ(here.check(), HoldState::Held);
    EXPECT_FALSE(here.release());
    EXPECT_EQ(f.leftovers(), QStringList());
}

// A copy on the second mark name, beside a mark it may not remove (here: what
// stands at that mark's removal lock keeps it from being removed) and that the
// student chose to open the file over: that mark's copy renews it at every
// renewal of this copy, and while this copy makes its own mark or not. The
// mark is judged by its holder, so it is the same mark: this copy is neither
// refused nor told that the file was taken over.
TEST(MarkMoments, AMarkRenewedBesideTheSecondNameIsStillTheSameMark)
{
    for (const bool whileMarking : {false, true}) {
        SCOPED_TRACE(whileMarking ? "renewed while this copy makes its mark, and after" : "renewed after");
        MarkedFile f;
        ASSERT_TRUE(createFileExclusive(f.first, markOfLabPc07()).written());
        ASSERT_TRUE(QDir().mkdir(removalLockPath(f.first)));
        FileInUse claim;
        const HoldOutcome asked = claim.hold(f.path);
        ASSERT_EQ(asked.result, HoldOutcome::Claimed);
        setFileMomentsForTests([&f, whileMarking](FileMoment moment, const QString& path) {
            if (whileMarking && moment == FileMoment::Placed && path == f.second)
                renewInPlace(f.first);
        });
        FileInUse::setRenewalIntervalForTests(20);
        FileInUse copy;
        int lost = 0;
        copy.onLost([&lost](const MarkLoss&) { ++lost; });
        const HoldOutcome out = copy.hold(f.path, OpenAnyway({asked.claim.key}));
        setFileMomentsForTests(nullptr);
        FileInUse::setRenewalIntervalForTests(0);
        ASSERT_EQ(told(out, f.path), "Held second");
        // Renewed at each of this copy's renewals, three of them.
        qint64 renewals = 0;
        for (const QDeadlineTimer deadline(60000); renewals < 3 && !deadline.hasExpired();) {
            QTest::qWait(5);
            const auto bytes = readFileBytes(f.second);
            const auto h = bytes ? parseMark(*bytes).holder : std::nullopt;
            if (h && h->renewal > renewals) {
                renewals = h->renewal;
                renewInPlace(f.first);
            }
        }
        EXPECT_GE(renewals, 3);
        EXPECT_EQ(copy.check(), HoldState::Held);
        EXPECT_EQ(lost, 0);
        EXPECT_FALSE(copy.release());
        ::rmdir(native(removalLockPath(f.first)).constData());
    }
}

// A mark this very process made and holds no more (left where it stood: by a
// release that could not remove it, or by a copy giving way) is its own to
// take back, never a copy that keeps it out; a mark another holder of this
// process holds keeps the file, as ever.
TEST(MarkMoments, ACopyIsNeverKeptOutByItsOwnMark)
{
    MarkedFile f;
    FileInUse first, second;
    ASSERT_EQ(told(first.hold(f.path), f.path), "Held first");
    const QByteArray left = readFileBytes(f.first).value();
    EXPECT_EQ(told(second.hold(f.path), f.path), "InUse first");
    EXPECT_FALSE(first.release());
    ASSERT_TRUE(createFileExclusive(f.first, left).written());
    EXPECT_EQ(told(second.hold(f.path), f.path), "Held first");
    EXPECT_EQ(MarkedFile::holderAt(f.first), ::getpid());
    EXPECT_NE(readFileBytes(f.first).value(), left);
    EXPECT_FALSE(second.release());
    EXPECT_FALSE(QFileInfo::exists(f.first));
}

// A new user's file is made, then marked: a copy that signs in to it in the
// moment between keeps it (its mark came after the file), and the copy that
// made it finds it taken over, never removing that mark. What stood at the
// mark's name before the file was made holds nothing, renewed or not, and
// goes.
TEST(MarkMoments, ANewFileIsTheCopysThatSignedInBeforeItsMark)
{
    {
        SCOPED_TRACE("a copy signs in between the file and its mark");
        MarkedFile f;
        ASSERT_TRUE(QFile::remove(f.path));
        FileInUse maker;
        maker.prepareNewFile(f.path);
        ASSERT_TRUE(createFileExclusive(f.path, "a new user's record").written());
        const auto signedIn = f.copy();
        ASSERT_EQ(signedIn->ask("hold"), "Held first");
        const HoldOutcome out = maker.hold(f.path, {}, HoldWay::NewFile);
        EXPECT_EQ(out.result, HoldOutcome::InUse);
        EXPECT_EQ(maker.check(), HoldState::Lost);
        EXPECT_EQ(maker.loss().kind, MarkLoss::TakenOver);
        EXPECT_FALSE(maker.release());
        EXPECT_EQ(MarkedFile::holderAt(f.first), signedIn->pid());
        EXPECT_EQ(signedIn->ask("check"), "held");
        EXPECT_EQ(signedIn->ask("release"), "released");
    }
    for (const bool renewed : {false, true}) {
        SCOPED_TRACE(renewed ? "a mark that stood there before, renewed since" : "a mark that stood there before");
        MarkedFile f;
        ASSERT_TRUE(QFile::remove(f.path));
        ASSERT_TRUE(createFileExclusive(f.first, markOfLabPc07()).written());
        FileInUse maker;
        maker.prepareNewFile(f.path);
        ASSERT_TRUE(createFileExclusive(f.path, "a new user's record").written());
        if (renewed)
            renewInPlace(f.first);
        EXPECT_EQ(told(maker.hold(f.path, {}, HoldWay::NewFile), f.path), "Held first");
        EXPECT_EQ(MarkedFile::holderAt(f.first), ::getpid());
        EXPECT_FALSE(maker.release());
    }
}

// Six copies hold one file at the same instant, round after round, on each way
// a mark can be made, over no mark, over an ended copy's mark, and while the
// copy that held it leaves: never two hold it, the mark that stands is the
// holder's, the second name is never used, and where none holds it the file
// can be held at once.
TEST(MarkMoments, CopiesRacingForOneFileNeverBothHoldIt)
{
    struct Way {
        const char* what;
        std::map<QString, QString> env;
    };
    const Way ways[] = {
        {"renamed where no file is", {}},
        {"linked", kNoRenameNoReplace},
        {"made in place", kNoLinksEither},
    };
    constexpr int kCopies = 6, kRounds = 6;
    for (const Way& way : ways) {
        MarkedFile f;
        std::vector<std::unique_ptr<ChildCopy>> copies;
        for (int i = 0; i < kCopies; ++i)
            copies.push_back(f.copy(way.env));
        for (int round = 0; round < kRounds; ++round) {
            for (const char* before : {"no mark", "an ended copy's mark", "a copy leaving"}) {
                SCOPED_TRACE(std::string(way.what) + ", " + before + ", round " + std::to_string(round));
                const std::string from = before;
                if (from == "an ended copy's mark")
                    writeDeadMark(f.first);
                const bool leaving = from == "a copy leaving";
                if (leaving) {
                    ASSERT_EQ(copies[0]->ask("hold"), "Held first");
                }
                for (size_t i = 0; i < copies.size(); ++i)
                    copies[i]->send(leaving && i == 0 ? "release" : "hold");
                std::vector<std::string> said;
                int held = 0;
                qint64 holder = 0;
                for (size_t i = 0; i < copies.size(); ++i) {
                    said.push_back(copies[i]->answer());
                    if (said.back().rfind("Held", 0) == 0) {
                        ++held;
                        holder = copies[i]->pid();
                    }
                }
                EXPECT_LE(held, 1);
                if (!leaving) {
                    EXPECT_EQ(held, 1);
                }
                EXPECT_FALSE(QFileInfo::exists(f.second)) << "the second name is never used";
                EXPECT_EQ(MarkedFile::holderAt(f.first), holder);
                if (held == 0) {
                    FileInUse here;
                    EXPECT_EQ(told(here.hold(f.path), f.path), "Held first") << "nobody holds the file: it is free";
                    EXPECT_FALSE(here.release());
                }
                for (size_t i = 0; i < copies.size(); ++i) {
                    if (said[i].rfind("Held", 0) == 0) {
                        EXPECT_EQ(copies[i]->ask("release"), "released");
                    }
                }
                EXPECT_FALSE(QFileInfo::exists(f.first));
                EXPECT_EQ(f.leftovers(), QStringList());
            }
        }
    }
}
