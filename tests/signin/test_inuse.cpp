// The in-use mark as a lab meets it, through the real sign-in: a copy still
// running on this machine keeps its file, any other mark is told to the
// student (who holds the file, where, since when) and the student decides,
// what a classmate leaves at a mark's name is never removed nor followed,
// and two copies signing in at the same instant never both get in. Another
// copy of the student program is this test program in its role (see
// childrole.cpp); the rows that need root or a second account skip as rows.
#include "core/forms/frmQuit.h"
#include "core/forms/registercore.h"
#include "core/keptwork.h"
#include "core/marktexts.h"
#include "core/modorvan.h"
#include "core/signin.h"
#include "core/userfile.h"
#include "platform/fileinuse.h"
#include "platform/forms/formregistry.h"
#include "platform/runtime.h"
#include "platform/textfile.h"
#include "tests/common/childcopy.h"
#include "tests/common/testsupport.h"
#include "tests/signin/inuselab.h"
#include "tests/signin/signinsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pwd.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace orv;
using namespace orvtest;

namespace {

// What a row of the table below plants in a mark's place, with what it may
// use: a read-only file outside users/, and a process number nobody has.
struct Planting {
    const Lab& lab;
    QString outside;
    qint64 dead = 0;
    void asNobody(const QString& m) const { ASSERT_EQ(::chown(native(m).constData(), 65534, 65534), 0); }
};

// What stands in the mark's place when a student signs in, and what comes of it.
struct PlaceCase {
    const char* what;
    std::function<void(const Planting&)> make;
    bool sticky;
    int asked;                   // questions answered "Open anyway"
    const char* says;            // in a question or the message shown after, when given
    bool markStays;              // what stood at the first name is still there, as it was
    bool unmarked = false;       // in without a mark of its own (both names taken)
    bool needsMachineId = false; // only a machine id tells this machine's earlier boots
    bool anotherAccount = false; // the mark must be another account's than the student's
};

void hugeFile(const Planting& p)
{
    QFile f(p.lab.first);
    f.open(QIODevice::WriteOnly);
    f.resize(kMaxReadBytes);
}

// clang-format off
const PlaceCase placeCases[] = {
    {"no mark", [](const Planting&) {}, true, 0, nullptr, false},
    {"a copy on another machine, renewed 11 minutes ago",
     [](const Planting& p) { writeMark(p.lab.first, mark(elsewhere), 11); }, true, 1,
     "It was marked as in use on machine lab-pc-07, by the account root. The mark was last renewed 11 minutes ago",
     true, false, false, true},
    {"a copy on another machine, not sticky", [](const Planting& p) { writeMark(p.lab.first, mark(elsewhere), 11); },
     false, 1, nullptr, false},
    {"a copy on a machine whose clock is ahead",
     [](const Planting& p) { writeMark(p.lab.first, mark(elsewhere), -30); }, false, 1,
     "The mark was last renewed moments ago.", false},
    {"a killed copy of another account, sticky",
     [](const Planting& p) { writeMark(p.lab.first, mark([&p](MarkHolder& h) { h.pid = p.dead; })); }, true, 0,
     nullptr, true, false, false, true},
    {"a killed copy of another account, not sticky",
     [](const Planting& p) { writeMark(p.lab.first, mark([&p](MarkHolder& h) { h.pid = p.dead; })); }, false, 0,
     nullptr, false},
    {"a killed copy of the student's own",
     [](const Planting& p) {
         writeMark(p.lab.first, mark([&p](MarkHolder& h) { h.pid = p.dead; }));
         p.asNobody(p.lab.first);
     },
     true, 0, nullptr, false, false, false, true},
    {"the student's own mark naming process 1 (not a copy of Orvanto)",
     [](const Planting& p) {
         writeMark(p.lab.first, mark([](MarkHolder& h) { h.pid = 1; }));
         p.asNobody(p.lab.first);
     },
     true, 0, nullptr, false, false, false, true},
    {"a classmate's mark naming process 1",
     [](const Planting& p) { writeMark(p.lab.first, mark([](MarkHolder& h) { h.pid = 1; })); }, false, 0, nullptr,
     false},
    {"a copy from before this machine's last boot",
     [](const Planting& p) {
         writeMark(p.lab.first, mark([](MarkHolder& h) { h.boot = QByteArray(h.boot.size(), 'b'); }));
     },
     false, 0, nullptr, false, false, true},
    {"mode 000",
     [](const Planting& p) {
         writeMark(p.lab.first, mark(elsewhere), 3);
         ::chmod(native(p.lab.first).constData(), 0);
     },
     false, 1,
     "Its in-use mark cannot be read (Permission denied). It belongs to the account root and was last changed 3 "
     "minutes ago",
     false, false, false, true},
    {"a mark this version cannot read (an older copy's)",
     [](const Planting& p) { writeMark(p.lab.first, "1234\norvantos\nlab-pc-07\n"); }, true, 1,
     "not a mark of this version of Orvanto", true, false, false, true},
    {"a process number beyond the system's range",
     [](const Planting& p) { writeMark(p.lab.first, mark([](MarkHolder& h) { h.pid = 4294967297; })); }, false, 1,
     "a mark with an impossible process number", false},
    // What no copy makes: passed over, never removed, opened or followed,
    // and the student told once.
    {"a huge file", hugeFile, true, 0, "(a file larger than any mark)", true},
    {"a huge file, not sticky", hugeFile, false, 0, "(a file larger than any mark)", true},
    {"a folder", [](const Planting& p) { QDir().mkpath(p.lab.first + "/inside"); }, false, 0,
     "Orvanto passed over what stands at", true},
    {"a folder of links to a read-only file",
     [](const Planting& p) {
         QDir().mkpath(p.lab.first + "/deeper");
         QFile::link(p.outside, p.lab.first + "/link");
         QFile::link(p.outside, p.lab.first + "/deeper/link");
     },
     false, 0, "(a folder): no copy of Orvanto that could hold your file made it", true},
    {"a dangling link", [](const Planting& p) { QFile::link(p.lab.users + "/nothing-here", p.lab.first); }, false, 0,
     "(a symbolic link)", true},
    {"a link to a read-only file", [](const Planting& p) { QFile::link(p.outside, p.lab.first); }, false, 0,
     "(a symbolic link)", true},
    {"a named pipe", [](const Planting& p) { ::mkfifo(native(p.lab.first).constData(), 0666); }, false, 0,
     "(a named pipe)", true},
    // A regular file is judged by what it says, whatever other names it
    // has: one that is no mark is asked about, and going on removes only
    // the name at the mark's place.
    {"a second name of a read-only file",
     [](const Planting& p) {
         ASSERT_EQ(::link(native(p.outside).constData(), native(p.lab.first).constData()), 0);
     },
     false, 1, "not a mark of this version of Orvanto", false},
    {"a second name of the student's own file",
     [](const Planting& p) {
         ASSERT_EQ(::link(native(p.lab.path).constData(), native(p.lab.first).constData()), 0);
     },
     false, 1, "not a mark of this version of Orvanto", false},
    {"a copy on another machine, its mark linked elsewhere too (a snapshot's hard link)",
     [](const Planting& p) {
         writeMark(p.lab.first, mark(elsewhere), 2);
         ASSERT_EQ(::link(native(p.lab.first).constData(), native(p.lab.folder.file("snapshot-mark")).constData()), 0);
     },
     false, 1, "It was marked as in use on machine lab-pc-07", false},
    {"both names taken: in without a mark, and told so",
     [](const Planting& p) {
         ::mkfifo(native(p.lab.first).constData(), 0666);
         QDir().mkpath(p.lab.second);
     },
     false, 0, "is open without an in-use mark", true, true},
};
// clang-format on

class WhatStandsInTheMarksPlace : public ::testing::TestWithParam<PlaceCase> {};

} // namespace

// What stands in the mark's place when a student signs in. A dead copy's
// mark of this machine, of whatever account, never keeps the student out;
// any other mark is told, and the student's "Open anyway" lets the student
// in; what is no mark at all (a folder, a link, a pipe) stays where it is,
// untouched, and the mark goes under the other name. Run by root, the
// student is `nobody` and the marks are root's (another account's) unless
// said; run by any other account, that account is the student and makes the
// marks, and the rows that need another account skip by themselves.
TEST_P(WhatStandsInTheMarksPlace, WhenTheStudentSignsIn)
{
    const PlaceCase& c = GetParam();
    if (c.anotherAccount && ::geteuid() != 0)
        GTEST_SKIP() << "needs root, to leave the mark as another account than the student's";
    if (c.needsMachineId && FileInUse::thisCopy().machine.isEmpty())
        GTEST_SKIP() << "this machine has no machine id";
    Lab lab;
    const Planting planting{lab, lab.folder.file(QStringLiteral("private.txt")), endedProcess()};
    ASSERT_TRUE(createFileExclusive(planting.outside, "a file nobody may change", 0444).written());
    lab.sticky(c.sticky);
    c.make(planting);
    const auto before = treeOf(lab.folder.path());
    const auto stood = before.find(lab.first);
    msgLog().shown.clear();
    msgLog().answers.assign(c.asked, MsgResult::Yes);
    {
        AsOrdinaryUser student;
        ASSERT_TRUE(student.ok());
        Watchdog hang(c.what);
        const SignInOutcome out = lab.signIn();
        EXPECT_EQ(out.result, SignInResult::Loaded) << out.quitMessage.toStdString();
        EXPECT_EQ(modOrvan.CurrentUnknown, 3);
        EXPECT_EQ(int(questionsAsked().size()), c.asked);
        for (const MsgRecord& q : questionsAsked()) {
            EXPECT_EQ(q.defaultButton, 2) << "going back is the default";
            EXPECT_EQ(q.noText, kGoBack);
        }
        EXPECT_EQ(markedByThisCopy(lab), !c.unmarked);
        if (c.says) {
            bool found = false;
            for (const MsgRecord& r : msgLog().shown)
                found = found || r.prompt.contains(QLatin1String(c.says));
            EXPECT_TRUE(found) << msgLog().lastPrompt().toStdString();
        }
        clearForNextStudent();
        EXPECT_FALSE(markedByThisCopy(lab)) << "letting go removes this copy's mark";
    }
    const auto after = treeOf(lab.folder.path());
    const auto stands = after.find(lab.first);
    const bool stayed = stood != before.end() && stands != after.end() && stood->second == stands->second;
    EXPECT_EQ(stayed, c.markStays);
    // Nothing else changed: the user file, the file outside, whatever stood
    // below a planted folder.
    for (const auto& [p, what] : before) {
        if (p != lab.first && p != lab.path) {
            EXPECT_EQ(after.count(p) ? after.at(p) : QStringLiteral("(gone)"), what) << p.toStdString();
        }
    }
    EXPECT_EQ(readFileBytes(planting.outside).value(), "a file nobody may change");
    QStringList asides;
    for (const auto& [p, what] : after)
        if (p.endsWith(QLatin1String(".gone")) || p.endsWith(QLatin1String(".orvtmp")))
            asides << p;
    EXPECT_EQ(asides, QStringList()) << "nothing set aside or made for a look stays";
    lab.clearMarks();
}

INSTANTIATE_TEST_SUITE_P(InUseMark, WhatStandsInTheMarksPlace, ::testing::ValuesIn(placeCases), RowNamed());

// The student's choice over another machine's mark: going back leaves
// everything as it was and says why the file was not opened; "Open anyway"
// marks the file as this copy's. A mark that changed while the question was
// shown (its copy renewed it) is asked about again.
TEST(InUseMark, TheStudentChoosesWhetherToOpenAnyway)
{
    Lab lab;
    lab.sticky(false);
    writeMark(lab.first, mark(elsewhere), 25);
    const auto before = treeOf(lab.folder.path());

    orvtest::msgLog().shown.clear();
    orvtest::msgLog().answers = {MsgResult::No};
    SignInOutcome out = lab.signIn();
    EXPECT_EQ(out.result, SignInResult::InUse);
    ASSERT_EQ(questionsAsked().size(), 1u);
    const QString asked = questionsAsked().front().prompt;
    EXPECT_TRUE(asked.startsWith("The file " + lab.path + " may be open in another copy of Orvanto."))
        << asked.toStdString();
    EXPECT_TRUE(asked.contains("on machine lab-pc-07, by the account " + accountName(::geteuid())));
    EXPECT_TRUE(asked.contains("last renewed 25 minutes ago (at ")) << asked.toStdString();
    EXPECT_TRUE(asked.contains("If it is still running, the work done there since its last save is lost."));
    EXPECT_TRUE(asked.endsWith("The mark is " + lab.first + "."));
    MarkClaim told;
    told.mark = lab.first;
    told.machine = QStringLiteral("lab-pc-07");
    told.account = accountName(::geteuid());
    EXPECT_EQ(out.quitMessage, notOpenedText(lab.path, told));
    EXPECT_TRUE(modOrvan.UserFilePath.isEmpty());
    EXPECT_EQ(modOrvan.CurrentUnknown, 0);
    EXPECT_EQ(treeOf(lab.folder.path()), before) << "declined: nothing changed";

    // Renewed while the question is shown: told again, then opened.
    int questions = 0;
    const MsgPresenter log = msgPresenter();
    setMsgPresenter([&](const MsgRecord& r) {
        if (r.yesText != kOpenAnyway)
            return log(r);
        if (++questions == 1) {
            MarkHolder renewed = markOfLabPc07();
            renewed.token = "another copy";
            renewed.renewal = 8;
            elsewhere(renewed);
            EXPECT_TRUE(writeFileAtomic(lab.first, markText(renewed)).written());
        }
        return MsgResult::Yes;
    });
    out = lab.signIn();
    setMsgPresenter(log);
    EXPECT_EQ(out.result, SignInResult::Loaded) << out.quitMessage.toStdString();
    EXPECT_EQ(questions, 2);
    EXPECT_TRUE(markedByThisCopy(lab));
    EXPECT_FALSE(QFileInfo::exists(lab.second)) << "the other copy's mark was replaced, not sidestepped";
    clearForNextStudent();
    EXPECT_FALSE(QFileInfo::exists(lab.first));
}

// Copies signing in on one file at the same instant: exactly one gets in,
// on a file without a mark and on one whose copy was killed.
TEST(InUseMark, CopiesSigningInAtTheSameInstantNeverBothGetIn)
{
    Lab lab;
    for (const bool deadMark : {false, true}) {
        SCOPED_TRACE(deadMark ? "over a killed copy's mark" : "no mark before");
        lab.clearMarks();
        const qint64 dead = endedProcess();
        if (deadMark)
            writeMark(lab.first, mark([dead](MarkHolder& h) { h.pid = dead; }));
        const QString go = lab.users + QStringLiteral("/go");
        QFile::remove(go);
        std::vector<std::unique_ptr<ChildCopy>> copies;
        for (int i = 0; i < 6; ++i) {
            copies.push_back(lab.copy(false));
            copies.back()->send("hold after " + go.toUtf8());
        }
        for (auto& c : copies)
            ASSERT_TRUE(c->reached("@waiting"));
        ASSERT_TRUE(createFileExclusive(go, "go").written());
        int in = 0;
        for (auto& c : copies) {
            const std::string said = c->answer();
            EXPECT_TRUE(said == "in" || said == "refused") << said;
            in += said == "in" ? 1 : 0;
        }
        for (auto& c : copies)
            c->kill();
        EXPECT_EQ(in, 1);
    }
    lab.clearMarks();
}

// No room even for the mark: the file is not opened, and the student is
// told why, naming the mark.
TEST(InUseMark, NoRoomForTheMarkIsToldNamingIt)
{
    Lab lab;
    SignInOutcome out;
    {
        orvtest::WriteLimit full(0);
        out = lab.signIn();
    }
    EXPECT_EQ(out.result, SignInResult::Unreadable);
    EXPECT_EQ(out.quitMessage, "The file " + lab.path + " cannot be opened: its in-use mark " + lab.first
                                   + " cannot be written (No space left on device). Nothing of it has been read.");
    EXPECT_TRUE(modOrvan.UserFilePath.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(lab.first));
}

// Two accounts with a private umask (077) on one student's file, in users/
// with and without the sticky bit: the student (nobody) in another process,
// root in this one. Root sees the student's running copy and is refused;
// the student cannot see root's program, so is told of root's mark and may
// open the file anyway, after which root's copy saves nothing more into it.
// Every save reported done is in the file, and root's save leaves the file
// the student's, so that the student's saves go on working.
TEST(InUseMark, TwoAccountsWithAPrivateUmaskNeverShareAFile)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to run a second copy as nobody";
    Lab lab;
    const mode_t umaskBefore = ::umask(077);
    // The student's own file, as their first save under that umask made it.
    ASSERT_EQ(::chown(native(lab.path).constData(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(native(lab.path).constData(), 0600), 0);
    for (const bool sticky : {false, true}) {
        SCOPED_TRACE(sticky ? "sticky users/" : "users/ without the sticky bit");
        lab.sticky(sticky);
        lab.clearMarks();
        const auto student = lab.copy(true);
        ASSERT_EQ(student->ask("signin"), "in");
        EXPECT_EQ(modeOf(lab.first), 0644u) << "readable by every account whatever the umask";
        orvtest::msgLog().answers.assign(4, MsgResult::Yes);
        SignInOutcome out = lab.signIn();
        EXPECT_EQ(out.result, SignInResult::InUse) << "root opens the file for a moment";
        EXPECT_EQ(out.quitMessage, markInUseText(lab.path, QStringLiteral("nobody"), lab.first));
        EXPECT_TRUE(questionsAsked().empty()) << "a copy running here is never taken over";
        EXPECT_FALSE(QFileInfo::exists(lab.second));
        EXPECT_EQ(student->ask("save 5"), "saved");
        EXPECT_EQ(storedTries(lab.path), 5);
        EXPECT_EQ(student->ask("release"), "released");
        EXPECT_FALSE(QFileInfo::exists(lab.first));

        // Now root holds it (an instructor, say) and saves; the student is
        // told and goes back.
        ASSERT_EQ(lab.signIn().result, SignInResult::Loaded);
        EXPECT_EQ(student->ask("signin"), "refused");
        EXPECT_FALSE(QFileInfo::exists(lab.second));
        modOrvan.NameTypingTries = 6;
        EXPECT_TRUE(WriteUserFile());
        struct stat st {};
        ASSERT_EQ(::stat(native(lab.path).constData(), &st), 0);
        EXPECT_EQ(st.st_uid, 65534u) << "the save keeps the file's owner";
        EXPECT_EQ(st.st_mode & 0777, 0600u) << "and its permissions";
        // The student opens it anyway: root's copy saves nothing more into it.
        EXPECT_EQ(student->ask("signin anyway"), "in");
        orvtest::msgLog().shown.clear();
        modOrvan.NameTypingTries = 8;
        EXPECT_FALSE(WriteUserFile());
        EXPECT_TRUE(orvtest::msgLog().lastPrompt().contains("Another copy of Orvanto (on machine "))
            << orvtest::msgLog().lastPrompt().toStdString();
        EXPECT_EQ(storedTries(lab.path), 6);
        clearForNextStudent();
        // In a sticky users/ the student could not remove root's mark and
        // marked the other name; root's copy removes its own as it leaves.
        EXPECT_TRUE(readFileBytes(sticky ? lab.second : lab.first)) << "the student's mark stays";
        EXPECT_EQ(QFileInfo::exists(lab.first), !sticky) << "and only the student's";
        EXPECT_EQ(student->ask("save 9"), "saved") << "the file is still the student's to replace";
        EXPECT_EQ(storedTries(lab.path), 9);
        EXPECT_EQ(student->ask("release"), "released");
    }
    orvtest::msgLog().answers.clear();
    ::umask(umaskBefore);
    lab.clearMarks();
}

// A running copy learns at its next renewal that its mark was taken over
// (a student opened the file anyway elsewhere) and tells its student at
// once, who is then asked for another name at the next save: the work of
// both copies is kept.
TEST(InUseMark, ARenewalThatFindsTheMarkTakenOverTellsTheStudent)
{
    Lab lab;
    FileInUse::setRenewalIntervalForTests(50);
    ASSERT_EQ(lab.signIn().result, SignInResult::Loaded);
    FileInUse::setRenewalIntervalForTests(0);
    const QByteArray record = readFileBytes(lab.path).value();
    MarkHolder theirs = markOfLabPc07();
    ASSERT_TRUE(writeFileAtomic(lab.first, markText(theirs)).written());
    orvtest::msgLog().shown.clear();
    orvtest::waitFor([] { return !orvtest::msgLog().shown.empty(); });
    ASSERT_EQ(orvtest::msgLog().shown.size(), 1u);
    EXPECT_EQ(orvtest::msgLog().lastPrompt(),
              "Your file " + lab.path + "\r\n\r\nAnother copy of Orvanto (on machine lab-pc-07, account "
                  + accountName(::geteuid())
                  + ") has opened this file since you signed in, and saving here would overwrite its work.\r\n\r\n"
                    "Nothing more is saved in it from here: your next save asks for another name, so that your work "
                    "here is kept as well.");
    EXPECT_TRUE(userFileTakenOver());
    modOrvan.ItemsRevealed[4] = kTrue;
    EXPECT_FALSE(WriteUserFile());
    EXPECT_EQ(readFileBytes(lab.path).value(), record) << "the other copy's file is not written";
    EXPECT_EQ(readFileBytes(lab.first).value(), markText(theirs)) << "nor its mark";
    clearForNextStudent();
    lab.clearMarks();
}

// users/ is read-only for a moment as the student leaves: the quit window
// names the mark that stays, and the same running program's next sign-in
// ("Restart for new user") takes its own mark back.
TEST(InUseMark, AFailedReleaseIsToldAndTheProgramTakesItsMarkBack)
{
    // Root may write a read-only folder: run by root, the student is nobody,
    // whose users/ it is.
    Lab lab;
    lab.sticky(false);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(native(lab.users).constData(), 65534, 65534), 0);
    }
    registerCoreForms();
    orvtest::AsOrdinaryUser student;
    ASSERT_TRUE(student.ok());
    ASSERT_EQ(lab.signIn().result, SignInResult::Loaded);
    const QByteArray left = readFileBytes(lab.first).value();
    ASSERT_EQ(::chmod(native(lab.users).constData(), 0555), 0);
    modOrvan.QuitReason = QStringLiteral("NoSaveNext");
    auto* quit = qobject_cast<frmQuit*>(forms::load(forms::names::frmQuit));
    ASSERT_TRUE(quit);
    EXPECT_TRUE(quit->lblQuit->text().startsWith("The in-use mark of your file could not be removed: " + lab.first
                                                 + " (Permission denied)."))
        << quit->lblQuit->text().toStdString();
    forms::unload(quit);
    EXPECT_EQ(readFileBytes(lab.first).value(), left);

    ASSERT_EQ(::chmod(native(lab.users).constData(), 0777), 0);
    EXPECT_EQ(lab.signIn().result, SignInResult::Loaded) << "its own mark, taken back";
    EXPECT_TRUE(markedByThisCopy(lab));
    EXPECT_NE(readFileBytes(lab.first).value(), left);
    EXPECT_FALSE(QFileInfo::exists(lab.second));
    FileInUse::lookAfterMarks();
    EXPECT_TRUE(markedByThisCopy(lab)) << "the mark made anew is not taken for the one left behind";
    clearForNextStudent();
    EXPECT_FALSE(QFileInfo::exists(lab.first));

    // Left behind again, and the folder writable once more while the program
    // runs on at the start window: the mark goes without a new sign-in, so
    // that other copies are not told of it meanwhile.
    ASSERT_EQ(lab.signIn().result, SignInResult::Loaded);
    ASSERT_EQ(::chmod(native(lab.users).constData(), 0555), 0);
    quit = qobject_cast<frmQuit*>(forms::load(forms::names::frmQuit));
    ASSERT_TRUE(quit);
    forms::unload(quit);
    FileInUse::lookAfterMarks();
    EXPECT_TRUE(QFileInfo::exists(lab.first)) << "still read-only";
    ASSERT_EQ(::chmod(native(lab.users).constData(), 0777), 0);
    FileInUse::lookAfterMarks();
    EXPECT_FALSE(QFileInfo::exists(lab.first));
}

// A classmate leaves a folder at the first mark's name and a link at the
// second mark's removal lock (the trial of a sticky users/): the student gets
// in under the second name, and the link keeps that mark from being removed
// at leaving and at the next sign-in. The student is told of the removal
// lock and what to do about it, never that the student's own mark may not be
// removed; nothing is followed, and nothing of the classmate's is removed.
// Once the link has gone, the program removes its mark while it runs.
TEST(InUseMark, WhatStandsAtARemovalLockIsToldNotTheStudentsMark)
{
    // Run by root, the classmate is another account and the student nobody;
    // run by any other account, that account plants and signs in.
    const bool asRoot = ::geteuid() == 0;
    Lab lab;
    if (asRoot) {
        ASSERT_EQ(::chown(native(lab.path).constData(), 65534, 65534), 0);
    }
    lab.sticky(true);
    const QString victim = lab.folder.file(QStringLiteral("victim.txt"));
    ASSERT_TRUE(createFileExclusive(victim, "the classmate's own file", 0644).written());
    const QString lock = removalLockPath(lab.second);
    {
        std::optional<AsClassmate> classmate;
        if (asRoot) {
            classmate.emplace();
            ASSERT_TRUE(classmate->ok());
        }
        ASSERT_TRUE(QDir().mkdir(lab.first));
        ASSERT_TRUE(QFile::link(victim, lock));
    }
    const auto planted = treeOf(lab.users);
    registerCoreForms();
    {
        orvtest::AsOrdinaryUser student;
        ASSERT_TRUE(student.ok());
        msgLog().shown.clear();
        ASSERT_EQ(lab.signIn().result, SignInResult::Loaded);
        ASSERT_TRUE(QFileInfo::exists(lab.second)) << "in under the second name";
        modOrvan.QuitReason = QStringLiteral("NoSaveNext");
        auto* quit = qobject_cast<frmQuit*>(forms::load(forms::names::frmQuit));
        ASSERT_TRUE(quit);
        const QString left = quit->lblQuit->text();
        forms::unload(quit);
        const QString sentence = "What stands at " + lock + " keeps the mark " + lab.second
                               + " from being removed: you may leave it as it is for now, or ask your instructor "
                                 "to remove "
                               + lock + ".";
        EXPECT_TRUE(
            left.startsWith("The in-use mark of your file could not be removed: " + lab.second + ". " + sentence))
            << left.toStdString();
        EXPECT_TRUE(QFileInfo::exists(lab.second));

        msgLog().shown.clear();
        ASSERT_EQ(lab.signIn().result, SignInResult::Loaded);
        const QString told = msgLog().lastPrompt();
        EXPECT_TRUE(told.contains("is open without an in-use mark")) << told.toStdString();
        EXPECT_TRUE(told.contains(lab.second + " by a mark left by a copy that ended, which cannot be removed for now"))
            << told.toStdString();
        EXPECT_TRUE(told.contains(sentence)) << told.toStdString();
        for (const QString& text : {left, told}) {
            EXPECT_FALSE(text.contains("may not remove")) << text.toStdString();
            EXPECT_FALSE(text.contains(errnoText(EBUSY))) << text.toStdString();
        }
        clearForNextStudent();
    }
    auto after = treeOf(lab.users);
    after.erase(lab.second);
    EXPECT_EQ(after, planted) << "nothing of the classmate's followed, changed or removed";
    EXPECT_EQ(readFileBytes(victim).value_or(""), "the classmate's own file");
    ASSERT_TRUE(QFile::remove(lock));
    FileInUse::lookAfterMarks();
    EXPECT_FALSE(QFileInfo::exists(lab.second)) << "its own mark, once the link has gone";
    lab.clearMarks();
}

// A classmate (another account) plants marks in a sticky users/: a mark
// naming the classmate's own running program (not a copy of Orvanto) is
// dead and sidestepped at once; the classmate's planted regular file is
// told, and the student gets in under the second name; nothing of the
// classmate's is removed or changed.
TEST(InUseMark, AClassmatesPlantedMarksNeverKeepTheStudentOut)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to act as the student and as a classmate";
    Lab lab;
    ASSERT_EQ(::chown(native(lab.path).constData(), 65534, 65534), 0);
    lab.sticky(true);
    QProcess sleeper;
    sleeper.setChildProcessModifier([] {
        [[maybe_unused]] const int g = ::setgid(AsClassmate::kUid);
        [[maybe_unused]] const int u = ::setuid(AsClassmate::kUid);
    });
    sleeper.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(sleeper.waitForStarted(10000));
    const qint64 sleeping = sleeper.processId();
    QByteArray stat;
    {
        QFile f(QStringLiteral("/proc/%1/stat").arg(sleeping));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        stat = f.readAll();
    }
    const qint64 started = stat.mid(stat.lastIndexOf(')') + 2).split(' ').value(19).toLongLong();
    {
        AsClassmate classmate;
        ASSERT_TRUE(classmate.ok());
        writeMark(lab.first, mark([&](MarkHolder& h) {
                      h.pid = sleeping;
                      h.started = started;
                      h.account = "classmate";
                  }));
    }
    const auto before = treeOf(lab.users);
    {
        orvtest::AsOrdinaryUser student;
        ASSERT_TRUE(student.ok());
        orvtest::msgLog().shown.clear();
        EXPECT_EQ(lab.signIn().result, SignInResult::Loaded);
        EXPECT_TRUE(questionsAsked().empty()) << "a program that is not Orvanto holds nothing";
        EXPECT_TRUE(markedByThisCopy(lab));
        EXPECT_TRUE(QFileInfo::exists(lab.second));
        clearForNextStudent();
    }
    EXPECT_EQ(treeOf(lab.users), before);
    sleeper.kill();
    sleeper.waitForFinished(10000);

    // A regular file of the classmate's at the first name: a classmate
    // cannot save the student's file in a sticky folder, so it is passed
    // over without a question, and the student is told of it.
    lab.clearMarks();
    {
        AsClassmate classmate;
        ASSERT_TRUE(classmate.ok());
        writeMark(lab.first, "made by a classmate\n");
    }
    const auto planted = treeOf(lab.users);
    {
        orvtest::AsOrdinaryUser student;
        ASSERT_TRUE(student.ok());
        orvtest::msgLog().shown.clear();
        EXPECT_EQ(lab.signIn().result, SignInResult::Loaded);
        EXPECT_TRUE(questionsAsked().empty());
        EXPECT_TRUE(
            orvtest::msgLog().lastPrompt().contains("Orvanto passed over what stands at " + lab.first
                                                    + " (a mark of the account 4242, which cannot save this file)"))
            << orvtest::msgLog().lastPrompt().toStdString();
        EXPECT_TRUE(markedByThisCopy(lab));
        EXPECT_TRUE(QFileInfo::exists(lab.second));
        clearForNextStudent();
    }
    EXPECT_EQ(treeOf(lab.users), planted);
    lab.clearMarks();
}

// A copy whose own mark is lost is told what happened when it saves, and
// nothing is written: the mark made unreadable, removed, replaced by another
// copy's, or its folder gone (a share unmounted).
TEST(InUseMark, ALostMarkIsToldAsItWasLost)
{
    // Run by root, the student is nobody (root reads any mark); run by any
    // other account, that account is the student.
    const bool asRoot = ::geteuid() == 0;
    const QString studentAccount = accountName(asRoot ? 65534 : ::geteuid());
    Lab lab;
    lab.sticky(false);
    const QString away = lab.users + QStringLiteral("-away");
    struct Case {
        const char* what;
        std::function<void(const Lab&)> lose;
        std::function<QString(const Lab&)> says;
    };
    const Case cases[] = {
        {"its mode changed", [](const Lab& l) { ASSERT_EQ(::chmod(native(l.first).constData(), 0), 0); },
         [](const Lab& l) {
             return "The in-use mark " + l.first
                  + " of this file can no longer be read or renewed (Permission denied), so other copies of Orvanto "
                    "cannot tell that it is open here.";
         }},
        {"removed", [](const Lab& l) { ASSERT_TRUE(QFile::remove(l.first)); },
         [](const Lab& l) {
             return "The in-use mark " + l.first
                  + " of this file was removed since you signed in: another copy of Orvanto may have opened the file, "
                    "and saving here could overwrite its work.";
         }},
        {"taken over by another copy",
         // Replaced as a copy of the student on lab-pc-07 would: still the student's file.
         [](const Lab& l) { ASSERT_TRUE(writeFileAtomic(l.first, markText(markOfLabPc07())).written()); },
         [studentAccount](const Lab&) {
             return "Another copy of Orvanto (on machine lab-pc-07, account " + studentAccount
                  + ") has opened this file since you signed in, and saving here would overwrite its work.";
         }},
        {"its folder gone",
         [away](const Lab& l) { ASSERT_EQ(::rename(native(l.users).constData(), native(away).constData()), 0); },
         [](const Lab& l) {
             return "The users folder " + l.users
                  + " cannot be reached: a shared folder may have been disconnected. Your work is kept: save again "
                    "once the folder is back.";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lab.clearMarks();
        {
            orvtest::AsOrdinaryUser student;
            ASSERT_TRUE(student.ok());
            ASSERT_EQ(lab.signIn().result, SignInResult::Loaded);
        }
        c.lose(lab);
        const QByteArray before = readFileBytes(lab.path).value_or("gone");
        orvtest::AsOrdinaryUser student;
        ASSERT_TRUE(student.ok());
        orvtest::msgLog().shown.clear();
        modOrvan.ItemsRevealed[4] = kTrue;
        EXPECT_FALSE(WriteUserFile());
        EXPECT_EQ(orvtest::msgLog().lastPrompt().toStdString(),
                  ("Error writing " + lab.path + ". Information not saved.\r\n" + c.says(lab)
                   + (c.says(lab).endsWith(QLatin1String("back.")) ? QString()
                                                                   : QStringLiteral(" Your work is kept: save again to "
                                                                                    "give it another name.")))
                      .toStdString());
        EXPECT_EQ(readFileBytes(lab.path).value_or("gone"), before) << "nothing written";
        if (QFileInfo::exists(away)) {
            // The share is back, with this copy's mark and file as it left
            // them: the file is held again, the save lands, and leaving
            // removes the mark.
            if (asRoot) {
                ASSERT_EQ(::seteuid(0), 0); // back as the one who mounts it
            }
            const int back = ::rename(native(away).constData(), native(lab.users).constData());
            if (asRoot) {
                ASSERT_EQ(::seteuid(65534), 0);
            }
            ASSERT_EQ(back, 0);
            orvtest::msgLog().shown.clear();
            EXPECT_TRUE(WriteUserFile()) << orvtest::msgLog().lastPrompt().toStdString();
            EXPECT_EQ(orvtest::userFileRecord(lab.path).progress.ItemsRevealed[4], kTrue);
            clearForNextStudent();
            EXPECT_FALSE(QFileInfo::exists(lab.first));
            continue;
        }
        clearForNextStudent();
    }
    lab.clearMarks();
}

namespace {

// users/ closed to every account but root, the student (nobody) and the
// instructor (4242), who are given it by an access ACL, as `setfacl -m
// u:nobody:rwx,u:4242:rwx users` gives it; and without it again.
bool setUsersAcl(const QString& users, bool on)
{
    if (!on)
        return ::removexattr(native(users).constData(), "system.posix_acl_access") == 0 || errno == ENODATA;
    const auto entry = [](quint16 tag, quint16 perms, quint32 id) {
        const char b[8] = {char(tag), char(tag >> 8), char(perms),    0,
                           char(id),  char(id >> 8),  char(id >> 16), char(id >> 24)};
        return QByteArray(b, 8);
    };
    const QByteArray acl = QByteArray("\x02\x00\x00\x00", 4) + entry(0x01, 7, ~0u) + entry(0x02, 7, 65534)
                         + entry(0x02, 7, 4242) + entry(0x04, 5, ~0u) + entry(0x10, 7, ~0u) + entry(0x20, 5, ~0u);
    return ::chmod(native(users).constData(), 0775) == 0
        && ::setxattr(native(users).constData(), "system.posix_acl_access", acl.constData(), size_t(acl.size()), 0)
               == 0;
}

// Whose mark a row leaves. GroupWriter: daemon (1), whose group may write
// the student's file.
enum class Owner { Student, Root, Classmate, Instructor, GroupWriter };

struct CountCase {
    const char* what;
    Owner owner;
    bool sticky;
    bool openAnyway;
    bool asked; // a question is shown
    bool in;    // the student gets in
    bool stays; // the mark found is still there, as it was
};

// clang-format off
const CountCase countCases[] = {
    {"the student's mark, sticky users/, Go back", Owner::Student, true, false, true, false, true},
    {"the student's mark, sticky users/, Open anyway", Owner::Student, true, true, true, true, false},
    // Root's mark in a sticky users/ cannot be removed by the student: the
    // file is marked under the other name.
    {"root's mark, sticky users/, Go back", Owner::Root, true, false, true, false, true},
    {"root's mark, sticky users/, Open anyway", Owner::Root, true, true, true, true, true},
    {"root's mark, plain users/, Open anyway", Owner::Root, false, true, true, true, false},
    {"a classmate's mark, sticky users/, Go back", Owner::Classmate, true, false, false, true, true},
    {"a classmate's mark, sticky users/, Open anyway", Owner::Classmate, true, true, false, true, true},
    {"a classmate's mark, plain users/, Go back", Owner::Classmate, false, false, true, false, true},
    {"a classmate's mark, plain users/, Open anyway", Owner::Classmate, false, true, true, true, false},
    // users/ given to the student and the instructor by an ACL alone.
    {"the instructor's (an ACL) mark, plain users/, Go back", Owner::Instructor, false, false, true, false, true},
    {"the instructor's (an ACL) mark, plain users/, Open anyway", Owner::Instructor, false, true, true, true, false},
    {"a classmate's whose group may write the file mark, sticky users/, Go back", Owner::GroupWriter, true, false,
     false, true, true},
};
// clang-format on

class WhoseMarkCounts : public ::testing::TestWithParam<CountCase> {};

uid_t markOwner(Owner o)
{
    switch (o) {
    case Owner::Student: return 65534;
    case Owner::Instructor: return 4242;
    case Owner::GroupWriter: return 1;
    case Owner::Root:
    case Owner::Classmate: break;
    }
    return 0;
}

} // namespace

// Whose mark counts: whose account the system would let replace the file.
// The student's own, root's, a classmate's where the classmate could save
// the file (users/ without the sticky bit) and an instructor's given users/
// by an ACL are told, and the student's answer decides; a classmate's in a
// sticky users/ (who can neither replace the student's file nor, by writing
// it where its group may, save it) is passed over without a question,
// whatever it says, and stays where it is. The student is nobody, with a
// file of their own (mode 600).
TEST_P(WhoseMarkCounts, AndWhatTheStudentAnswers)
{
    const CountCase& c = GetParam();
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to leave marks as other accounts and sign in as nobody";
    const passwd* daemon = ::getpwuid(1);
    if (c.owner == Owner::GroupWriter && !(daemon && daemon->pw_gid == 1))
        GTEST_SKIP() << "no account daemon of group 1 here";
    Lab lab;
    if (!setUsersAcl(lab.users, true))
        GTEST_SKIP() << "the file system of " << lab.users.toStdString()
                     << " keeps no ACLs: " << errnoText(errno).toStdString();
    lab.sticky(c.sticky);
    ASSERT_TRUE(setUsersAcl(lab.users, c.owner == Owner::Instructor));
    ASSERT_EQ(::chown(native(lab.path).constData(), 65534, c.owner == Owner::GroupWriter ? 1 : 65534), 0);
    ASSERT_EQ(::chmod(native(lab.path).constData(), c.owner == Owner::GroupWriter ? 0660 : 0600), 0);
    {
        std::optional<AsClassmate> classmate;
        if (c.owner == Owner::Classmate)
            classmate.emplace();
        writeMark(lab.first, mark(elsewhere), 20);
    }
    if (const uid_t owner = markOwner(c.owner); owner != 0) {
        ASSERT_EQ(::chown(native(lab.first).constData(), owner, owner), 0);
    }
    const QString found = treeOf(lab.users).at(lab.first);
    msgLog().shown.clear();
    msgLog().answers = {c.openAnyway ? MsgResult::Yes : MsgResult::No};
    {
        AsOrdinaryUser student;
        ASSERT_TRUE(student.ok());
        Watchdog hang(c.what);
        const SignInOutcome out = lab.signIn();
        EXPECT_EQ(out.result, c.in ? SignInResult::Loaded : SignInResult::InUse) << out.quitMessage.toStdString();
        EXPECT_EQ(questionsAsked().size(), c.asked ? 1u : 0u);
        EXPECT_EQ(markedByThisCopy(lab), c.in);
        // Told once in the program's run (the first of these rows).
        if (c.owner == Owner::Classmate && c.sticky && !c.openAnyway) {
            EXPECT_TRUE(msgLog().lastPrompt().contains("(a mark of the account 4242, which cannot save this file)"))
                << msgLog().lastPrompt().toStdString();
        }
        if (!c.in) {
            EXPECT_TRUE(out.quitMessage.contains("choose Restart for new user, open this file again and choose "
                                                 "Open anyway"))
                << out.quitMessage.toStdString();
        }
        clearForNextStudent();
    }
    const auto after = treeOf(lab.users);
    EXPECT_EQ(after.count(lab.first) && after.at(lab.first) == found, c.stays);
    msgLog().answers.clear();
    lab.clearMarks();
    EXPECT_TRUE(setUsersAcl(lab.users, false));
}

INSTANTIATE_TEST_SUITE_P(InUseMark, WhoseMarkCounts, ::testing::ValuesIn(countCases), RowNamed());

// A copy of the student runs on another PC (lab-pc-01) and works on the
// file. Here, on this PC, someone opens the file anyway and then fails the
// password (or closes its window): nothing is taken from the running copy,
// whose mark stays and whose saves go on landing. With the right password
// the file is taken over, and the copy there learns it at its next save.
TEST(InUseMark, NothingIsTakenFromARunningCopyBeforeThePasswordIsRight)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to run a copy under a host name of its own";
    Lab lab;
    lab.sticky(true);
    ASSERT_NO_FATAL_FAILURE(lab.withPassword(QStringLiteral("annaspassword")));
    InitProgram();
    ASSERT_EQ(::chown(native(lab.path).constData(), 65534, 65534), 0);
    const auto there = lab.copy(true, QStringLiteral("lab-pc-01"));
    ASSERT_EQ(there->ask("signin"), "in");
    const QByteArray theirMark = readFileBytes(lab.first).value_or("");
    ASSERT_TRUE(parseMark(theirMark).holder && parseMark(theirMark).holder->host == "lab-pc-01");

    setPasswordWindows({});
    for (const char* how : {"no password typed", "the window closed"}) {
        SCOPED_TRACE(how);
        orvtest::msgLog().shown.clear();
        orvtest::msgLog().answers = {MsgResult::Yes};
        orvtest::AsOrdinaryUser student;
        ASSERT_TRUE(student.ok());
        InitProgram();
        modOrvan.PasswordRequired = kTrue;
        EXPECT_EQ(signInFromUserFile(lab.path, true).result, SignInResult::PasswordRefused);
        EXPECT_EQ(questionsAsked().size(), 1u);
        EXPECT_EQ(readFileBytes(lab.first).value_or(""), theirMark) << "the running copy's mark stays";
        EXPECT_FALSE(QFileInfo::exists(lab.second));
    }
    EXPECT_EQ(there->ask("save 7"), "saved") << "the running copy's saves still land";
    EXPECT_EQ(storedTries(lab.path), 7);

    // The right password: taken over now.
    registerCoreForms();
    setPasswordWindows({{}, [](const QString&) { modOrvan.PasswordVerified = kTrue; }});
    {
        orvtest::AsOrdinaryUser student;
        orvtest::msgLog().answers = {MsgResult::Yes};
        InitProgram();
        modOrvan.PasswordRequired = kTrue;
        EXPECT_EQ(signInFromUserFile(lab.path, true).result, SignInResult::Loaded);
        EXPECT_TRUE(markedByThisCopy(lab));
        EXPECT_EQ(modOrvan.NameTypingTries, 7) << "the file as the other copy last saved it";
    }
    const std::string saved = there->ask("save 8");
    EXPECT_EQ(saved.rfind("not saved:", 0), 0u) << saved;
    EXPECT_EQ(storedTries(lab.path), 7);
    {
        orvtest::AsOrdinaryUser student;
        clearForNextStudent();
    }
    registerCoreForms();
    orvtest::msgLog().answers.clear();
    lab.clearMarks();
}

// Opened anyway over a copy that still runs elsewhere, the file is read and
// its password typed while that copy's mark stands; that copy saves the
// file meanwhile, so the sign-in reads it again once it takes it over. The
// password typed stands while the file's own is unchanged; where that copy
// changed it, the student is told why it is asked for again.
TEST(InUseMark, AFileSavedElsewhereWhileThePasswordIsTypedIsReadAgain)
{
    for (const bool changed : {false, true}) {
        SCOPED_TRACE(changed ? "its password changed there" : "its password unchanged");
        Lab lab;
        const QString password = QStringLiteral("annaspassword"),
                      theirs = changed ? QStringLiteral("newpassword") : password;
        // The other copy's save, as it will land: the same file, seven names tried.
        ASSERT_NO_FATAL_FAILURE(lab.withPassword(theirs));
        modOrvan.NameTypingTries = 7;
        modOrvan.UserFilePath = lab.path;
        modOrvan.Password = theirs;
        ASSERT_TRUE(WriteUserFile());
        ASSERT_EQ(releaseUserFile(), QString());
        const QByteArray saved = readFileBytes(lab.path).value();
        ASSERT_NO_FATAL_FAILURE(lab.withPassword(password));
        writeMark(lab.first, mark(elsewhere), 2);

        int asked = 0;
        setPasswordWindows({{}, [&](const QString&) {
                                if (++asked == 1) {
                                    ASSERT_TRUE(writeFileAtomic(lab.path, saved).written()) << "saved there meanwhile";
                                }
                                // The student types the file's password as it now stands.
                                modOrvan.PasswordVerified = modOrvan.Password == (asked == 1 ? password : theirs)
                                                              ? kTrue
                                                              : kFalse;
                            }});
        orvtest::msgLog().shown.clear();
        orvtest::msgLog().answers = {MsgResult::Yes};
        InitProgram();
        modOrvan.PasswordRequired = kTrue;
        EXPECT_EQ(signInFromUserFile(lab.path, true).result, SignInResult::Loaded);
        EXPECT_EQ(modOrvan.NameTypingTries, 7) << "the file as the other copy saved it";
        EXPECT_EQ(asked, changed ? 2 : 1);
        int why = 0;
        for (const MsgRecord& r : orvtest::msgLog().shown)
            why += r.prompt == passwordAskedAgainText(lab.path);
        EXPECT_EQ(why, changed ? 1 : 0);
        EXPECT_TRUE(markedByThisCopy(lab));
        clearForNextStudent();
        registerCoreForms();
        orvtest::msgLog().answers.clear();
        lab.clearMarks();
    }
}

// users/ on a share that goes away and comes back (here a bind mount of the
// same disk, which keeps the folder's device): while it is away a save is
// told that the folder cannot be reached, never that the mark was removed;
// once it is back with this copy's mark and file, the save lands and
// leaving removes the mark.
TEST(InUseMark, AShareThatGoesAndComesBackIsHeldAgain)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to mount and unmount the users folder";
    Lab lab;
    const QString share = lab.folder.file(QStringLiteral("share"));
    ASSERT_EQ(::rename(native(lab.users).constData(), native(share).constData()), 0);
    ASSERT_TRUE(QDir().mkdir(lab.users));
    const auto mountShare = [&] {
        return ::mount(native(share).constData(), native(lab.users).constData(), nullptr, MS_BIND, nullptr) == 0;
    };
    if (!mountShare()) {
        ::rmdir(native(lab.users).constData());
        ::rename(native(share).constData(), native(lab.users).constData());
        GTEST_SKIP() << "a bind mount cannot be made here";
    }
    ::chmod(native(share).constData(), 0777);
    {
        orvtest::AsOrdinaryUser student;
        ASSERT_TRUE(student.ok());
        ASSERT_EQ(lab.signIn().result, SignInResult::Loaded);
    }
    // The bare folder the share is mounted on may be the student's own (a
    // share in the student's home): nothing is ever written there.
    QTemporaryDir home;
    ::chmod(native(home.path()).constData(), 0777);
    const QByteArray homeBefore = qgetenv("HOME");
    qputenv("HOME", native(home.path()));
    ASSERT_EQ(::umount2(native(lab.users).constData(), MNT_DETACH), 0);
    ASSERT_EQ(::chmod(native(lab.users).constData(), 0777), 0);
    {
        orvtest::AsOrdinaryUser student;
        orvtest::msgLog().shown.clear();
        modOrvan.ItemsRevealed[4] = kTrue;
        // The system ends the program now: the work goes to the student's
        // own folder, where it stays found once the share is back.
        beginSystemEnd();
        EXPECT_FALSE(WriteUserFile());
        resetSystemEndForTests();
        EXPECT_EQ(QDir(lab.users).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList())
            << "nothing in the bare folder under the share";
        EXPECT_EQ(QDir(home.filePath(QStringLiteral(".orvanto/kept/") + keptFolderName(lab.users)))
                      .entryList({QStringLiteral("anna-kept-*.ovg")})
                      .size(),
                  1);
        orvtest::msgLog().shown.clear();
        EXPECT_FALSE(WriteUserFile());
        EXPECT_EQ(orvtest::msgLog().lastPrompt(),
                  "Error writing " + lab.path + ". Information not saved.\r\nThe users folder " + lab.users
                      + " cannot be reached: a shared folder may have been disconnected. Your work is kept: save "
                        "again once the folder is back.");
        EXPECT_EQ(userFileLoss().kind, MarkLoss::None) << "nothing is given up";
    }
    ASSERT_TRUE(mountShare());
    {
        orvtest::AsOrdinaryUser student;
        orvtest::msgLog().shown.clear();
        EXPECT_TRUE(WriteUserFile()) << orvtest::msgLog().lastPrompt().toStdString();
        EXPECT_EQ(orvtest::userFileRecord(lab.path).progress.ItemsRevealed[4], kTrue);
        clearForNextStudent();
    }
    EXPECT_FALSE(QFileInfo::exists(lab.first)) << "leaving removes this copy's mark";
    qputenv("HOME", homeBefore);
    ASSERT_EQ(::umount2(native(lab.users).constData(), MNT_DETACH), 0);
    ASSERT_EQ(::rmdir(native(lab.users).constData()), 0);
    ASSERT_EQ(::rename(native(share).constData(), native(lab.users).constData()), 0);
}

// What was passed over is told only to a student who is let in: someone who
// fails the password hears nothing of the file's marks.
TEST(InUseMark, WhatWasPassedOverIsToldOnlyOnceTheStudentIsIn)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to leave a classmate's mark";
    Lab lab;
    ASSERT_NO_FATAL_FAILURE(lab.withPassword(QStringLiteral("annaspassword")));
    ASSERT_EQ(::chown(native(lab.path).constData(), 65534, 65534), 0);
    lab.sticky(true);
    {
        AsClassmate classmate;
        ASSERT_TRUE(classmate.ok());
        writeMark(lab.first, mark(elsewhere));
    }
    const auto passedOverTold = [] {
        for (const MsgRecord& r : orvtest::msgLog().shown)
            if (r.prompt.contains(QLatin1String("passed over")))
                return true;
        return false;
    };
    orvtest::AsOrdinaryUser student;
    ASSERT_TRUE(student.ok());
    for (const bool rightPassword : {false, true}) {
        SCOPED_TRACE(rightPassword ? "the right password" : "no password");
        setPasswordWindows({{}, [rightPassword](const QString&) { modOrvan.PasswordVerified = vb(rightPassword); }});
        orvtest::msgLog().shown.clear();
        InitProgram();
        modOrvan.PasswordRequired = kTrue;
        const SignInResult result = signInFromUserFile(lab.path, true).result;
        EXPECT_EQ(result, rightPassword ? SignInResult::Loaded : SignInResult::PasswordRefused);
        EXPECT_EQ(passedOverTold(), rightPassword);
        clearForNextStudent();
    }
    registerCoreForms();
    lab.clearMarks();
}

// On a file system that keeps no owners (FAT; here a mark shown as the
// folder's and the file's account, root), a copy of the student still
// running on this machine keeps its file from a second copy: the mark's own
// word for its account is taken there, and the file is never taken over
// unasked.
TEST(InUseMark, ACopyRunningHereKeepsItsFileWhereTheFolderKeepsNoOwners)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to run a copy as nobody and show its mark as root's";
    Lab lab;
    lab.sticky(false);
    const auto first = lab.copy(true);
    ASSERT_EQ(first->ask("signin"), "in");
    ASSERT_EQ(::chown(native(lab.first).constData(), 0, 0), 0);
    const QByteArray itsMark = readFileBytes(lab.first).value_or("");
    {
        // Signed in here as root, who may see the copy's program (a copy
        // of the same account sees it too, outside this test's process).
        orvtest::msgLog().shown.clear();
        const SignInOutcome out = lab.signIn();
        EXPECT_EQ(out.result, SignInResult::InUse) << out.quitMessage.toStdString();
        EXPECT_EQ(out.quitMessage, markInUseText(lab.path, QStringLiteral("nobody"), lab.first));
        EXPECT_TRUE(questionsAsked().empty());
    }
    EXPECT_EQ(readFileBytes(lab.first).value_or(""), itsMark) << "the running copy keeps its mark";
    EXPECT_FALSE(QFileInfo::exists(lab.second));
    EXPECT_EQ(first->ask("save 4"), "saved");
    EXPECT_EQ(first->ask("release"), "released");
    lab.clearMarks();
}
