// The in-use mark's moments through the real sign-in, saves and leaving: a
// new student's first save while another copy signs in to the file just
// made, a copy leaving on one machine while the student opens the file anyway
// on another, and copies of one student signing in and leaving at the same
// instant, round after round. A moment is held open in one copy (a hook in
// the file layer) while another acts.
#include "core/configfile.h"
#include "core/forms/frmQuit.h"
#include "core/keptwork.h"
#include "core/marktexts.h"
#include "core/modorvan.h"
#include "core/signin.h"
#include "core/userfile.h"
#include "core/userrecord.h"
#include "platform/filecopies.h"
#include "platform/fileinuse.h"
#include "platform/filemoments.h"
#include "platform/saverace.h"
#include "platform/textfile.h"
#include "tests/common/childcopy.h"
#include "tests/common/testsupport.h"
#include "tests/signin/signinsupport.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

using namespace orv;
using orvtest::ChildCopy;

namespace {

// A program folder of a lab, its settings written, and one student's file
// named in users/ (not made yet).
struct Lab {
    orvtest::ProgramFolder folder;
    QString path, first;
    explicit Lab(const QString& name)
    {
        orvtest::copyShippedUnknowns(folder);
        InitProgram();
        path = folder.file(QStringLiteral("users/") + name);
        first = FileInUse::markPath(path);
    }
    // Another copy of the student program on the file, on the machine
    // `host` (this one's where empty), with `env` added (see childrole.cpp).
    std::unique_ptr<ChildCopy> copy(const QString& host = {}, std::map<QString, QString> env = {}) const
    {
        env[QStringLiteral("ORV_COPY_FILE")] = path;
        if (!host.isEmpty())
            env[QStringLiteral("ORV_COPY_HOST")] = host;
        return std::make_unique<ChildCopy>(env);
    }
    // The process the file's mark names; 0 where none stands.
    qint64 holder() const
    {
        const auto h = parseMark(readFileBytes(first).value_or("")).holder;
        return h ? h->pid : 0;
    }
    // What the writers and the removers leave only while they work.
    QStringList leftovers() const
    {
        QStringList left;
        for (const QString& name :
             QDir(folder.file(QStringLiteral("users"))).entryList(QDir::Files | QDir::Hidden | QDir::System))
            if (name.endsWith(QLatin1String(kTemporarySuffix)) || name.endsWith(QLatin1String(".rm")))
                left << name;
        return left;
    }
};

int storedTries(const QString& path) { return orvtest::userFileRecord(path).progress.NameTypingTries; }

} // namespace

// A new student's first save makes the file, then marks it. Another copy of
// the student that signs in to the file in the moment between (the file
// found, its mark not made yet) keeps it: its mark came after the file. The
// first copy's save stands in the file, which the other copy read; that copy
// is told that another copy opened the file while it was saved, and saves
// nothing more into it; the other copy's mark stays and its saves land.
TEST(MarkMomentsSignIn, ANewStudentsFileSignedInToBeforeItsMarkIsThatCopys)
{
    Lab lab(QStringLiteral("fred.ovg"));
    ASSERT_TRUE(WriteConfigFile());
    const auto other = lab.copy();
    setFileMomentsForTests([&lab, &other](FileMoment moment, const QString& path) {
        if (moment == FileMoment::Placed && path == lab.path) {
            EXPECT_EQ(other->ask("signin"), "in");
        }
    });
    holdNewUserFile(lab.path);
    modOrvan.UserFilePath = lab.path;
    modOrvan.CurrentUnknown = 3;
    modOrvan.NameTypingTries = 4;
    orvtest::msgLog().shown.clear();
    const bool saved = WriteUserFile();
    setFileMomentsForTests(nullptr);
    EXPECT_FALSE(saved);
    EXPECT_EQ(orvtest::msgLog().lastPrompt().toStdString(), takenOverDuringSaveText(lab.path, {}).toStdString());
    EXPECT_TRUE(userFileTakenOver());
    EXPECT_EQ(storedTries(lab.path), 4) << "the save stands in the file the other copy read";
    EXPECT_EQ(lab.holder(), other->pid()) << "the copy that signed in keeps its mark";
    modOrvan.NameTypingTries = 5;
    EXPECT_FALSE(WriteUserFile()) << "nothing more is saved into it from here";
    EXPECT_EQ(other->ask("save 6"), "saved");
    EXPECT_EQ(storedTries(lab.path), 6);
    EXPECT_EQ(releaseUserFile(), QString());
    EXPECT_EQ(lab.holder(), other->pid()) << "not this copy's to remove";
    EXPECT_EQ(other->ask("release"), "released");
    EXPECT_EQ(lab.leftovers(), QStringList());
}

// A student leaves on lab-pc-01 while opening the file anyway on lab-pc-02,
// one of them held at the moment before it removes the mark: the leaving copy
// removes only its own mark, the copy that opened the file keeps its mark and
// its saves land, and a copy on a third machine is told of it.
TEST(MarkMomentsSignIn, ALeavingCopyNeverCrossesTheStudentOpeningTheFileElsewhere)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to run copies under host names of their own";
    for (const bool leaverFirst : {true, false}) {
        SCOPED_TRACE(leaverFirst ? "the leaving copy removes its mark first" : "the take-over removes it first");
        Lab lab(QStringLiteral("anna.ovg"));
        orvtest::saveStudentLeftOnUnknown3(lab.path, {});
        const std::map<QString, QString> held = orvtest::holdingAt("RemovalLocked", lab.first);
        const auto leaving = lab.copy(QStringLiteral("lab-pc-01"), leaverFirst ? held : std::map<QString, QString>{});
        const auto taking = lab.copy(QStringLiteral("lab-pc-02"), leaverFirst ? std::map<QString, QString>{} : held);
        ASSERT_EQ(leaving->ask("signin"), "in");
        ASSERT_TRUE(leaverFirst ? orvtest::crossAtRemoval(*leaving, "release", *taking, "signin anyway")
                                : orvtest::crossAtRemoval(*taking, "signin anyway", *leaving, "release"));
        EXPECT_EQ(leaving->answer(), "released");
        EXPECT_EQ(taking->answer(), "in");
        EXPECT_EQ(lab.holder(), taking->pid());
        EXPECT_EQ(taking->ask("save 7"), "saved");
        EXPECT_EQ(storedTries(lab.path), 7);
        const auto third = lab.copy(QStringLiteral("lab-pc-03"));
        EXPECT_EQ(third->ask("signin"), "refused") << "told of the copy on lab-pc-02, and going back";
        EXPECT_EQ(taking->ask("release"), "released");
        EXPECT_FALSE(QFileInfo::exists(lab.first));
        EXPECT_EQ(lab.leftovers(), QStringList());
    }
}

// A copy killed while it puts back what its exchange took out (another
// copy's save, reported done there) leaves that save under its own temporary
// name only, and its own save at the name. The stale sweep never removes it,
// and the next sign-in with the file keeps it as kept work and tells the
// student.
TEST(MarkMomentsSignIn, ASaveLeftWhereACopyStoppedPuttingItBackIsKeptAndTold)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to run a copy under a host name of its own";
    Lab lab(QStringLiteral("anna.ovg"));
    orvtest::saveStudentLeftOnUnknown3(lab.path, {});
    const auto stopping = lab.copy(QStringLiteral("lab-pc-01"),
                                   orvtest::holdingAt("BeforeReplace,BeforePutBack", lab.path));
    ASSERT_EQ(stopping->ask("signin"), "in");
    stopping->send("save 5");
    ASSERT_TRUE(stopping->reached("@BeforeReplace"));
    // Meanwhile the student opens the file anyway here, saves and leaves.
    orvtest::letGoOfUserFile();
    InitProgram();
    orvtest::msgLog().answers.assign(4, MsgResult::Yes);
    ASSERT_EQ(signInFromUserFile(lab.path, true).result, SignInResult::Loaded);
    orvtest::msgLog().answers.clear();
    modOrvan.NameTypingTries = 6;
    ASSERT_TRUE(WriteUserFile()) << "reported done";
    clearForNextStudent();
    stopping->send("go");
    ASSERT_TRUE(stopping->reached("@BeforePutBack")) << "that save came out of the other copy's exchange";
    stopping->kill();
    EXPECT_EQ(storedTries(lab.path), 5) << "the save that was never reported done";
    ASSERT_EQ(lab.leftovers().size(), 1);
    EXPECT_EQ(removeStaleTemporaries(QFileInfo(lab.path).absolutePath(), 0, isWholeUserFile), 0)
        << "the sweep leaves it";

    orvtest::letGoOfUserFile();
    InitProgram();
    orvtest::msgLog().shown.clear();
    setLeftCopyQuietSecondsForTests(0);
    const SignInOutcome next = signInFromUserFile(lab.path, true);
    setLeftCopyQuietSecondsForTests(-1);
    ASSERT_EQ(next.result, SignInResult::Loaded);
    const std::vector<QString> kept = keptFilesFor(lab.path);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(storedTries(kept.front()), 6) << "the save reported done, kept";
    EXPECT_EQ(lab.leftovers(), QStringList());
    bool told = false;
    for (const MsgRecord& r : orvtest::msgLog().shown)
        told = told
            || (r.prompt.contains(kept.front()) && r.prompt.contains(QLatin1String("stopped while it was saving")));
    EXPECT_TRUE(told) << orvtest::msgLog().lastPrompt().toStdString();
    clearForNextStudent();
}

// Six copies of one student sign in at the same instant, round after round,
// on each way a file system lets a mark be made, over no mark and while the
// copy that held the file leaves: never two are in, the mark that stands is
// the one of the copy that is in, and where none is in the file opens at
// once.
TEST(MarkMomentsSignIn, CopiesSigningInAndLeavingAtOneInstantNeverTwoIn)
{
    Lab lab(QStringLiteral("anna.ovg"));
    orvtest::saveStudentLeftOnUnknown3(lab.path, {});
    const std::map<QString, QString> ways[] = {
        {},
        {{QStringLiteral("ORV_NO_NOREPLACE"), QStringLiteral("1")}},
        {{QStringLiteral("ORV_NO_NOREPLACE"), QStringLiteral("1")},
         {QStringLiteral("ORV_NO_LINKS"), QStringLiteral("1")}},
    };
    for (const auto& way : ways) {
        std::vector<std::unique_ptr<ChildCopy>> copies;
        for (int i = 0; i < 6; ++i)
            copies.push_back(lab.copy({}, way));
        for (int round = 0; round < 4; ++round) {
            for (const bool leaving : {false, true}) {
                SCOPED_TRACE(std::to_string(way.size()) + " ways refused, round " + std::to_string(round)
                             + (leaving ? ", a copy leaving" : ""));
                if (leaving) {
                    ASSERT_EQ(copies[0]->ask("signin"), "in");
                }
                for (size_t i = 0; i < copies.size(); ++i)
                    copies[i]->send(leaving && i == 0 ? "release" : "signin");
                int in = 0;
                qint64 holder = 0;
                std::vector<bool> isIn;
                for (auto& c : copies) {
                    isIn.push_back(c->answer() == "in");
                    if (isIn.back()) {
                        ++in;
                        holder = c->pid();
                    }
                }
                EXPECT_LE(in, 1);
                if (!leaving) {
                    EXPECT_EQ(in, 1);
                }
                EXPECT_EQ(lab.holder(), holder);
                EXPECT_FALSE(QFileInfo::exists(FileInUse::secondMarkPath(lab.path)));
                if (in == 0) {
                    orvtest::letGoOfUserFile();
                    InitProgram();
                    EXPECT_EQ(signInFromUserFile(lab.path, true).result, SignInResult::Loaded) << "the file is free";
                    clearForNextStudent();
                }
                for (size_t i = 0; i < copies.size(); ++i) {
                    if (isIn[i]) {
                        EXPECT_EQ(copies[i]->ask("release"), "released");
                    }
                }
                EXPECT_FALSE(QFileInfo::exists(lab.first));
                EXPECT_EQ(lab.leftovers(), QStringList());
            }
        }
    }
}
