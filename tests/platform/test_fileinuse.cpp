// The in-use mark as a file beside the file it marks: its name at any
// length, its text read back, readable by every account, one mark per file,
// only a copy's own mark removed, and no room for it a failure.
#include "platform/fileinuse.h"
#include "platform/markfile.h"
#include "platform/smallfile.h"
#include "platform/textfile.h"
#include "tests/common/childcopy.h"
#include "tests/common/testsupport.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace orv;

// The in-use mark beside a user file: hidden, and made for names at the file
// system's limit too, each long name with a mark of its own.
TEST(FileInUse, AMarkFitsBesideAnyNameAndStaysItsOwn)
{
    QTemporaryDir dir;
    EXPECT_EQ(FileInUse::markPath(dir.filePath("anna.ovg")), dir.filePath(".anna.ovg.lock"));
    const QString a = dir.filePath(QString(250, u'n') + QStringLiteral("a.ovg"));
    const QString b = dir.filePath(QString(250, u'n') + QStringLiteral("b.ovg"));
    EXPECT_NE(FileInUse::markPath(a), FileInUse::markPath(b));
    FileInUse holdA, holdB;
    EXPECT_EQ(holdA.hold(a).result, HoldOutcome::Held);
    EXPECT_TRUE(QFileInfo::exists(FileInUse::markPath(a)));
    EXPECT_EQ(holdB.hold(b).result, HoldOutcome::Held) << "another file, another mark";
    EXPECT_FALSE(holdA.release());
    EXPECT_FALSE(QFileInfo::exists(FileInUse::markPath(a)));
}

namespace {

// A mark as another copy leaves it: this machine's, with its own token, or
// another machine's when `host` is given.
QByteArray markOf(const QByteArray& token, const QByteArray& host = {})
{
    MarkHolder h = FileInUse::thisCopy();
    h.token = token;
    if (!host.isEmpty()) {
        h.host = host;
        h.machine = QByteArray(h.machine.size(), 'e');
    }
    return markText(h);
}

} // namespace

// The mark's text is read back as written, and nothing else passes for one.
TEST(FileInUse, AMarkReadsBackAndOnlyAMarkIsOne)
{
    MarkHolder h = FileInUse::thisCopy();
    h.token = "abc123";
    h.renewal = 41;
    const auto back = parseMark(markText(h)).holder;
    ASSERT_TRUE(back);
    EXPECT_EQ(back->token, "abc123");
    EXPECT_EQ(back->host, h.host);
    EXPECT_EQ(back->machine, h.machine);
    EXPECT_EQ(back->boot, h.boot);
    EXPECT_EQ(back->pid, h.pid);
    EXPECT_EQ(back->started, h.started);
    EXPECT_EQ(back->renewal, 41);
    h.renewal = 42;
    EXPECT_EQ(markText(h).size(),
              markText(MarkHolder{h.token, h.host, h.machine, h.boot, h.account, h.pid, h.started, 999999}).size())
        << "a renewal keeps the mark's size";
    for (const QByteArray& bad : {QByteArray(), QByteArray("1234\norvantos\nlab-pc\n"),
                                  QByteArray("Orvanto in-use mark\nhost x\nrenewal 000000000001\n"),
                                  QByteArray("Orvanto in-use mark\ntoken t\n")})
        EXPECT_FALSE(parseMark(bad).holder) << bad.toStdString();
}

// Under a private umask the mark is still readable by every account, so
// that each can tell who holds the file; a look at another machine's mark
// leaves nothing beside it.
TEST(FileInUse, MarksAreReadableByEveryAccountWhateverTheUmask)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("anna.ovg"), mark = FileInUse::markPath(path);
    ASSERT_TRUE(writeFileAtomic(path, "record").written());
    const mode_t umaskBefore = ::umask(077);
    const auto modeOf = [](const QString& file) {
        struct stat st {};
        return ::lstat(QFile::encodeName(file).constData(), &st) == 0 ? st.st_mode & 07777 : 0u;
    };
    FileInUse copy, other;
    ASSERT_EQ(copy.hold(path).result, HoldOutcome::Held);
    EXPECT_EQ(modeOf(mark), 0644u);
    EXPECT_FALSE(copy.release());
    ASSERT_TRUE(createFileExclusive(mark, markOf("their token", "lab-pc-07")).written());
    EXPECT_EQ(other.hold(path).result, HoldOutcome::Claimed);
    ::umask(umaskBefore);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({".anna.ovg.lock", "anna.ovg"}));
}

// What this account cannot read is never taken for its own mark: a copy
// whose mark's name now holds such a file has lost the file (and leaves
// that file alone), and one that meets such a file under either name tells
// the student whose it is.
TEST(FileInUse, AMarkThatCannotBeReadIsAnotherCopys)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to leave marks that the account nobody cannot read";
    QTemporaryDir dir;
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    const QString path = dir.filePath("anna.ovg"), mark = FileInUse::markPath(path);
    ASSERT_TRUE(writeFileAtomic(path, "record").written());
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0666), 0);
    const auto unreadableMark = [](const QString& where) {
        ASSERT_TRUE(createFileExclusive(where, markOf("their token", "lab-pc-07")).written());
        ASSERT_EQ(::chmod(QFile::encodeName(where).constData(), 0600), 0);
    };
    FileInUse copy;
    {
        orvtest::AsOrdinaryUser student;
        ASSERT_TRUE(student.ok());
        ASSERT_EQ(copy.hold(path).result, HoldOutcome::Held);
    }
    ASSERT_TRUE(QFile::remove(mark));
    unreadableMark(mark);
    {
        orvtest::AsOrdinaryUser student;
        EXPECT_EQ(copy.check(), HoldState::Lost);
        EXPECT_FALSE(copy.release());
    }
    EXPECT_TRUE(QFileInfo::exists(mark)) << "not this copy's to remove";
    ASSERT_TRUE(QFile::remove(mark));

    unreadableMark(FileInUse::secondMarkPath(path));
    {
        orvtest::AsOrdinaryUser student;
        const HoldOutcome out = copy.hold(path);
        EXPECT_EQ(out.result, HoldOutcome::Claimed);
        EXPECT_EQ(out.mark, FileInUse::secondMarkPath(path));
        EXPECT_EQ(out.claim.problem.kind, MarkProblem::CannotRead);
        EXPECT_EQ(out.claim.problem.error, EACCES);
        EXPECT_EQ(out.claim.account, "root");
        EXPECT_TRUE(out.claim.renewedSecondsAgo && *out.claim.renewedSecondsAgo < 60);
    }
    EXPECT_FALSE(QFileInfo::exists(mark)) << "no mark beside one that may be alive";
}

// One file reached by two names has one mark; a copy holding it refuses
// every other, and lets go of its own mark only.
TEST(FileInUse, OneMarkPerFileAndOnlyItsOwnIsRemoved)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("anna.ovg");
    ASSERT_TRUE(writeFileAtomic(target, "record").written());
    ASSERT_TRUE(QDir().mkpath(dir.filePath("elsewhere")));
    const QString link = dir.filePath("elsewhere/anna-link.ovg");
    ASSERT_TRUE(QFile::link(target, link));
    EXPECT_EQ(FileInUse::markPath(link), FileInUse::markPath(target)) << "the writer replaces the link's target";

    FileInUse first, second;
    ASSERT_EQ(first.hold(link).result, HoldOutcome::Held);
    const HoldOutcome out = second.hold(target);
    EXPECT_EQ(out.result, HoldOutcome::InUse);
    EXPECT_EQ(out.holder, accountName(::geteuid()));
    EXPECT_EQ(first.check(), HoldState::Held);

    // Another copy takes the mark over (its student chose to open the file
    // anyway): this copy learns it, and its end leaves that mark alone.
    const QString mark = FileInUse::markPath(target);
    const QByteArray theirs = markOf("their token", "lab-pc-07");
    ASSERT_TRUE(QFile::remove(mark));
    ASSERT_TRUE(createFileExclusive(mark, theirs).written());
    EXPECT_EQ(first.check(), HoldState::Lost);
    EXPECT_FALSE(first.release()) << "another copy's mark is not this copy's to remove";
    EXPECT_EQ(readFileBytes(mark).value(), theirs);
    ASSERT_TRUE(QFile::remove(mark));
    ASSERT_EQ(first.hold(target).result, HoldOutcome::Held);
    ASSERT_TRUE(QFile::remove(mark)); // gone, as an instructor's hand would take it
    EXPECT_EQ(first.check(), HoldState::Lost) << "a mark removed by someone else is not this copy's any more";
}

// A mark that cannot be written for lack of space refuses the file with the
// reason; a folder this account may not write is taken unmarked (no copy of
// this account can save there either).
TEST(FileInUse, NoSpaceForTheMarkIsAFailureAReadOnlyFolderIsNot)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("anna.ovg");
    ASSERT_TRUE(writeFileAtomic(path, "record").written());
    FileInUse copy;
    {
        orvtest::WriteLimit full(0);
        const HoldOutcome out = copy.hold(path);
        EXPECT_EQ(out.result, HoldOutcome::Failed);
        EXPECT_EQ(out.reason, "No space left on device");
        EXPECT_EQ(out.mark, FileInUse::markPath(path));
    }
    EXPECT_FALSE(QFileInfo::exists(FileInUse::markPath(path)));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size() == 1) << "nothing left behind";

    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0555), 0);
    {
        orvtest::AsOrdinaryUser student;
        ASSERT_TRUE(student.ok());
        const HoldOutcome out = copy.hold(path);
        EXPECT_EQ(out.result, HoldOutcome::HeldUnmarked);
        EXPECT_TRUE(out.reason.isEmpty());
        EXPECT_EQ(copy.check(), HoldState::Held);
        EXPECT_FALSE(copy.release());
    }
    ::chmod(QFile::encodeName(dir.path()).constData(), 0700);
}

// A mark that has another name somewhere (a hard link a classmate made of
// it, or a snapshot of the folder made with hard links) is still the mark it
// is: a live copy's keeps the file, another machine's is told, and an ended
// copy's is replaced, its other name left where it is.
TEST(FileInUse, AMarkWithAnotherNameIsStillTheMarkItIs)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("anna.ovg"), mark = FileInUse::markPath(path);
    const QString elsewhere = dir.filePath("snapshot/.anna.ovg.lock");
    ASSERT_TRUE(writeFileAtomic(path, "record").written());
    ASSERT_TRUE(QDir().mkpath(dir.filePath("snapshot")));
    const auto linkElsewhere = [&] {
        QFile::remove(elsewhere);
        ASSERT_EQ(::link(QFile::encodeName(mark).constData(), QFile::encodeName(elsewhere).constData()), 0);
    };

    FileInUse holder, other;
    ASSERT_EQ(holder.hold(path).result, HoldOutcome::Held);
    linkElsewhere();
    HoldOutcome out = other.hold(path);
    EXPECT_EQ(out.result, HoldOutcome::InUse) << "a live copy's mark keeps the file, whatever its other names";
    EXPECT_EQ(out.mark, mark);
    EXPECT_FALSE(QFileInfo::exists(FileInUse::secondMarkPath(path))) << "the other name is never taken beside it";
    EXPECT_EQ(holder.check(), HoldState::Held);
    EXPECT_FALSE(holder.release());

    ASSERT_TRUE(createFileExclusive(mark, markOf("their token", "lab-pc-07")).written());
    linkElsewhere();
    out = other.hold(path);
    EXPECT_EQ(out.result, HoldOutcome::Claimed);
    EXPECT_EQ(out.mark, mark);
    EXPECT_EQ(out.claim.problem.kind, MarkProblem::None);
    ASSERT_TRUE(QFile::remove(mark));

    MarkHolder ended = FileInUse::thisCopy();
    ended.token = "an ended copy";
    ended.pid = orvtest::endedProcess();
    ASSERT_TRUE(createFileExclusive(mark, markText(ended)).written());
    linkElsewhere();
    out = other.hold(path);
    EXPECT_EQ(out.result, HoldOutcome::Held);
    EXPECT_EQ(out.mark, mark) << "an ended copy's mark is replaced";
    EXPECT_EQ(readFileBytes(elsewhere).value_or(""), markText(ended)) << "its other name stays as it was";
    EXPECT_FALSE(other.release());
}

// On a file system that keeps no owners (FAT: every file shown as one
// account's, the folder too), a mark is told by the account it names, not
// by the file system's one owner. Here the folder, the file and the mark are
// all this account's, as such a file system shows them.
TEST(FileInUse, WhereEveryFileShowsOneOwnerTheMarkNamesTheAccount)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("anna.ovg"), mark = FileInUse::markPath(path);
    ASSERT_TRUE(writeFileAtomic(path, "record").written());
    MarkHolder h = FileInUse::thisCopy();
    h.token = "their token";
    h.host = "lab-pc-07";
    h.machine = QByteArray(h.machine.size(), 'e');
    h.account = "fat-student";
    ASSERT_TRUE(createFileExclusive(mark, markText(h)).written());
    FileInUse copy;
    const HoldOutcome out = copy.hold(path);
    ASSERT_EQ(out.result, HoldOutcome::Claimed);
    EXPECT_EQ(out.claim.account, "fat-student");
    EXPECT_EQ(out.claim.machine, "lab-pc-07");

    // This copy opens the file anyway; the other copy takes it back.
    ASSERT_EQ(copy.hold(path, OpenAnyway({out.claim.key})).result, HoldOutcome::Held);
    ASSERT_TRUE(QFile::remove(mark));
    h.token = "their token again";
    ASSERT_TRUE(createFileExclusive(mark, markText(h)).written());
    EXPECT_EQ(copy.check(), HoldState::Lost);
    EXPECT_EQ(copy.loss().kind, MarkLoss::TakenOver);
    EXPECT_EQ(copy.loss().account, "fat-student");
    EXPECT_FALSE(copy.release());
}

namespace {

// What may take the place of a copy's mark while it runs, and how the copy
// must hear of it.
struct InPlaceCase {
    const char* what;
    MarkLoss::Kind lost;
    std::function<void(const QString& mark, const QString& folder)> put;
};

} // namespace

// Whatever takes the place of a copy's mark while it runs is heard at the
// copy's next renewal, told as what it is (never as a folder that cannot be
// reached), and left where it stands when the copy lets go of the file.
TEST(FileInUse, WhatTakesTheMarksPlaceIsHeardAtTheNextRenewal)
{
    const auto byName = [](const QString& mark) { return QFile::encodeName(mark); };
    // clang-format off
    const InPlaceCase cases[] = {
        {"removed", MarkLoss::Removed, [](const QString&, const QString&) {}},
        {"another copy's mark", MarkLoss::TakenOver,
         [](const QString& mark, const QString&) {
             ASSERT_TRUE(createFileExclusive(mark, markOf("their token", "lab-pc-07")).written()); }},
        {"a link to the copy's own file", MarkLoss::Unreadable,
         [byName](const QString& mark, const QString& folder) {
             ASSERT_EQ(::symlink(byName(folder + QStringLiteral("/anna.ovg")).constData(), byName(mark).constData()), 0); }},
        {"a folder", MarkLoss::Unreadable,
         [byName](const QString& mark, const QString&) { ASSERT_EQ(::mkdir(byName(mark).constData(), 0755), 0); }},
        {"a pipe", MarkLoss::Unreadable,
         [byName](const QString& mark, const QString&) { ASSERT_EQ(::mkfifo(byName(mark).constData(), 0644), 0); }},
        {"a socket", MarkLoss::Unreadable,
         [byName](const QString& mark, const QString&) {
             const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
             ASSERT_GE(s, 0);
             sockaddr_un at{};
             at.sun_family = AF_UNIX;
             const QByteArray name = byName(mark);
             ASSERT_LT(size_t(name.size()), sizeof at.sun_path);
             std::memcpy(at.sun_path, name.constData(), size_t(name.size()));
             EXPECT_EQ(::bind(s, reinterpret_cast<const sockaddr*>(&at), sizeof at), 0);
             ::close(s); }},
    };
    // clang-format on
    FileInUse::setRenewalIntervalForTests(20);
    const std::shared_ptr<void> everyMinuteAgain(nullptr, [](void*) { FileInUse::setRenewalIntervalForTests(0); });
    for (const InPlaceCase& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath("anna.ovg"), mark = FileInUse::markPath(path);
        ASSERT_TRUE(writeFileAtomic(path, "record").written());
        FileInUse copy;
        std::optional<MarkLoss> heard;
        copy.onLost([&heard](const MarkLoss& loss) { heard = loss; });
        ASSERT_EQ(copy.hold(path).result, HoldOutcome::Held);
        ASSERT_TRUE(QFile::remove(mark));
        c.put(mark, dir.path());
        const QDeadlineTimer deadline(30000);
        while (!heard && !deadline.hasExpired())
            QTest::qWait(10);
        if (!heard) {
            ADD_FAILURE() << "no renewal heard of it";
            continue;
        }
        EXPECT_EQ(int(heard->kind), int(c.lost)) << "told as another loss";
        EXPECT_EQ(heard->mark, mark);
        EXPECT_EQ(copy.check(), HoldState::Lost);
        struct stat before {};
        const bool standing = ::lstat(byName(mark).constData(), &before) == 0;
        EXPECT_FALSE(copy.release());
        struct stat after {};
        EXPECT_EQ(::lstat(byName(mark).constData(), &after) == 0, standing) << "left where it stands";
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(readFileBytes(path).value_or(QByteArray()), "record");
    }
}

// On a file system that shows every file as one account's (FAT), a copy
// still running on this machine keeps its file from a second copy of the
// same account, whether or not that account has a name here (an account
// known by its number only: none in the password file, or its directory out
// of reach). The copies are this test program in its role (see
// test_markmoments.cpp); the mark is shown as root's, as the folder and the
// file are.
TEST(FileInUse, ACopyRunningHereKeepsItsFileWhereEveryFileShowsOneOwner)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to run copies as other accounts and show their mark as root's";
    uid_t nameless = 4242;
    while (::getpwuid(nameless) && nameless < 60000)
        ++nameless;
    const struct {
        const char* what;
        uid_t uid;
        QString account; // as the mark names it
    } accounts[] = {
        {"the account nobody", 65534, QStringLiteral("nobody")},
        {"an account without a name", nameless, QString::number(nameless)},
    };
    for (const auto& a : accounts) {
        SCOPED_TRACE(a.what);
        QTemporaryDir dir;
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
        const QString path = dir.filePath("anna.ovg"), mark = FileInUse::markPath(path);
        ASSERT_TRUE(writeFileAtomic(path, "record").written());
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0666), 0);
        const std::map<QString, QString> env{{QStringLiteral("ORV_MARK_FILE"), path},
                                             {QStringLiteral("ORV_MARK_UID"), QString::number(a.uid)}};
        orvtest::ChildCopy first(env), second(env);
        ASSERT_EQ(first.ask("hold"), "Held first");
        ASSERT_EQ(::chown(QFile::encodeName(mark).constData(), 0, 0), 0);
        const QByteArray itsMark = readFileBytes(mark).value_or("");
        EXPECT_EQ(second.ask("hold"), "InUse first") << "taken from the running copy";
        EXPECT_EQ(readFileBytes(mark).value_or(""), itsMark) << "the running copy keeps its mark";
        EXPECT_FALSE(QFileInfo::exists(FileInUse::secondMarkPath(path)));
        EXPECT_EQ(first.ask("check"), "held");
        const auto holder = parseMark(itsMark).holder;
        ASSERT_TRUE(holder.has_value());
        EXPECT_EQ(QString::fromUtf8(holder->account), a.account) << "the account the mark names";
        EXPECT_EQ(first.ask("release"), "released");
    }
}
