// The save's race. A save reported done is never replaced by a late one: two
// copies of the program that read the same user file save it at once (a slow
// share holds one of them between its last look at the file and putting its
// copy in place), and the one that got there first keeps its save. What a
// stopped copy left under a temporary name is swept only where it holds no
// save.
#include "platform/filecopies.h"
#include "platform/filemoments.h"
#include "platform/saverace.h"
#include "platform/smallfile.h"
#include "platform/textfile.h"
#include "tests/common/testsupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace orv;

namespace {

// Why two names in `folder` cannot be exchanged in one step there, or empty
// when they can. The probe is a folder of its own there, so that copies of
// this test running at once never exchange each other's names.
QString exchangeRefusal(const QString& folder)
{
    const QTemporaryDir probe(folder + QStringLiteral("/probe-XXXXXX"));
    if (!probe.isValid())
        return QStringLiteral("no folder can be made in ") + folder;
    const QString a = probe.filePath(QStringLiteral("a")), b = probe.filePath(QStringLiteral("b"));
    if (!writeFileAtomic(a, "a").written() || !writeFileAtomic(b, "b").written())
        return QStringLiteral("no file can be made in ") + folder;
    const bool swapped = ::renameat2(AT_FDCWD, nativeName(a).constData(), AT_FDCWD, nativeName(b).constData(),
                                     RENAME_EXCHANGE)
                      == 0;
    const QString why = swapped ? QString() : errnoText(errno);
    const bool exchanged = readFileBytes(a).value_or("") == "b" && readFileBytes(b).value_or("") == "a";
    if (!swapped)
        return QStringLiteral("the file system of %1 cannot exchange two names (%2)").arg(folder, why);
    return exchanged ? QString() : QStringLiteral("the exchange in %1 did not swap the files").arg(folder);
}

// The file's bytes as text for a failure message, or "(none)".
std::string bytesAt(const QString& path) { return readFileBytes(path).value_or("(none)").toStdString(); }

// Everything in a folder, files or not.
QStringList entriesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

// A users/ folder shared by two lab PCs: Anna's file as both copies of the
// program read it, and another file of hers beside it. Through a link, her
// file is kept under another name the link leads to.
struct SharedUsers {
    QTemporaryDir dir;
    QString name = dir.filePath("anna.ovg"), notes = dir.filePath("anna-notes.txt"),
            kept = dir.filePath("anna-kept.ovg");
    FileSeen read;
    explicit SharedUsers(bool throughLink)
    {
        EXPECT_TRUE(writeFileAtomic(throughLink ? kept : name, "record read by both").written());
        EXPECT_TRUE(writeFileAtomic(notes, "notes").written());
        if (throughLink) {
            EXPECT_TRUE(QFile::link(kept, name));
        }
        const auto r = readFileBytes(name);
        read = {r.owner, r.value_or(QByteArray())};
    }
    // The file the saves replace: the name, or the one its link leads to.
    QString file(bool throughLink) const { return throughLink ? kept : name; }
};

// Every test hook of the writer let go of, however the test ends.
struct WriterHooks {
    ~WriterHooks()
    {
        setExchangeUnsupportedForTests(false);
        setFileMomentsForTests(nullptr);
    }
};

// Copies of the program saving in threads of their own, each held at the
// writer's moments (after its last look at the file, before each putting
// back) until the test lets it go on: the moments a slow share or a busy PC
// holds open, in the order the test chooses. A save in the test's own
// thread runs through without a stop.
class Crossing {
public:
    Crossing()
    {
        setFileMomentsForTests([this](FileMoment moment, const QString&) {
            if (moment == FileMoment::BeforeReplace)
                hold("last look");
            else if (moment == FileMoment::BeforePutBack)
                hold("putting back");
        });
    }
    ~Crossing()
    {
        setFileMomentsForTests(nullptr);
        for (auto& [name, copy] : copies_) {
            {
                std::lock_guard lock(mutex_);
                copy.goes = 1000; // whatever the test left held ends now
            }
            changed_.notify_all();
            if (copy.thread.joinable())
                copy.thread.join();
        }
    }
    // Starts a copy's save; it runs to its first moment.
    void start(char name, const QString& path, const QByteArray& bytes, const ReplaceOnly& only)
    {
        Copy& copy = copies_[name];
        copy.thread = std::thread([this, name, path, bytes, only] {
            {
                std::lock_guard lock(mutex_);
                names_[std::this_thread::get_id()] = name;
            }
            WriteResult w = writeFileAtomic(path, bytes, only);
            std::lock_guard lock(mutex_);
            copies_[name].result = std::move(w);
            copies_[name].at = "done";
            changed_.notify_all();
        });
    }
    // Where the copy stands once it stops ("last look", "putting back",
    // "done"), or "still running" after a generous deadline.
    std::string at(char name)
    {
        std::unique_lock lock(mutex_);
        Copy& copy = copies_[name];
        changed_.wait_for(lock, std::chrono::seconds(60), [&copy] { return !copy.at.empty(); });
        return copy.at.empty() ? "still running" : copy.at;
    }
    // Lets the copy go on from where it stands to its next moment.
    void go(char name)
    {
        {
            std::lock_guard lock(mutex_);
            Copy& copy = copies_[name];
            copy.at.clear();
            ++copy.goes;
        }
        changed_.notify_all();
    }
    // The copy's result, once it is done.
    WriteResult result(char name)
    {
        EXPECT_EQ(at(name), "done") << name;
        copies_[name].thread.join();
        return copies_[name].result;
    }

private:
    struct Copy {
        std::thread thread;
        std::string at; // empty while it runs
        int goes = 0;
        WriteResult result;
    };
    void hold(const char* where)
    {
        std::unique_lock lock(mutex_);
        const auto named = names_.find(std::this_thread::get_id());
        if (named == names_.end())
            return;
        Copy& copy = copies_[named->second];
        copy.at = where;
        changed_.notify_all();
        changed_.wait(lock, [&copy] { return copy.goes > 0; });
        --copy.goes;
    }
    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<char, Copy> copies_;
    std::map<std::thread::id, char> names_;
};

enum class Change { None, OtherSave, ClassmateSave, Link, Folder, Removed };
enum class Stands { Ours, Theirs, LinkToNotes, Folder };
// clang-format off
struct LateCase {
    const char* what;
    Change atLastCheck;    // made just before the last look at the file
    Change afterLastCheck; // made after it, before the copy is put in place
    bool throughLink;      // the file was read through a link
    bool exchange;         // the file system can exchange two names
    WriteResult::Result want;
    const char* why;
    Stands stands;         // at the name (through a link: at the file it leads to)
};
const LateCase lateCases[] = {
    {"another copy's save lands after the last look",
     Change::None, Change::OtherSave, false, true, WriteResult::Changed,
     "another copy of Orvanto saved it a moment ago", Stands::Theirs},
    {"another copy's save lands before the last look",
     Change::OtherSave, Change::None, false, true, WriteResult::Changed,
     "it has been replaced by another file since it was read", Stands::Theirs},
    {"another copy's save lands after the last look, through a link",
     Change::None, Change::OtherSave, true, true, WriteResult::Changed,
     "another copy of Orvanto saved it a moment ago", Stands::Theirs},
    {"a classmate's save (another account) lands after the last look",
     Change::None, Change::ClassmateSave, false, true, WriteResult::Changed,
     "it has been replaced by a file of the account 4242 since it was read", Stands::Theirs},
    {"nothing changes",
     Change::None, Change::None, false, true, WriteResult::Written, "", Stands::Ours},
    {"nothing changes, through a link",
     Change::None, Change::None, true, true, WriteResult::Written, "", Stands::Ours},
    {"nothing changes, names cannot be exchanged",
     Change::None, Change::None, false, false, WriteResult::Written, "", Stands::Ours},
    {"nothing changes, names cannot be exchanged, through a link",
     Change::None, Change::None, true, false, WriteResult::Written, "", Stands::Ours},
    {"a link put there before the last look",
     Change::Link, Change::None, false, true, WriteResult::Changed,
     "it has been replaced by a symbolic link since it was read", Stands::LinkToNotes},
    {"a link put there after the last look",
     Change::None, Change::Link, false, true, WriteResult::Changed,
     "it has been replaced by a symbolic link since it was read", Stands::LinkToNotes},
    {"a link put there, names cannot be exchanged",
     Change::Link, Change::None, false, false, WriteResult::Changed,
     "it has been replaced by a symbolic link since it was read", Stands::LinkToNotes},
    {"a folder put there after the last look",
     Change::None, Change::Folder, false, true, WriteResult::Changed,
     "it has been replaced by a folder since it was read", Stands::Folder},
    {"removed before the last look: made anew",
     Change::Removed, Change::None, false, true, WriteResult::Written, "", Stands::Ours},
    {"removed after the last look: made anew",
     Change::None, Change::Removed, false, true, WriteResult::Written, "", Stands::Ours},
    {"removed before the last look, names cannot be exchanged: made anew",
     Change::Removed, Change::None, false, false, WriteResult::Written, "", Stands::Ours},
    {"removed before the last look, another copy's save made after it",
     Change::Removed, Change::OtherSave, false, true, WriteResult::Changed,
     "another file has been put in its place since it was read", Stands::Theirs},
};
// clang-format on

class LateSave : public ::testing::TestWithParam<LateCase> {};

} // namespace

// What a save finds in the moment before its copy is put in place, once at
// its last look at the file (the moment before that look) and once after that
// look, when only putting the copy in place in one step with what is there
// can tell. The other copy saves as this program does (the same file read,
// the same writer), and its save is reported done.
TEST_P(LateSave, ASaveReportedDoneIsNeverReplacedByALateOne)
{
    const QString refusal = exchangeRefusal(QDir::tempPath());
    if (!refusal.isEmpty())
        GTEST_SKIP() << refusal.toStdString();
    const LateCase& c = GetParam();
    if ((c.atLastCheck == Change::ClassmateSave || c.afterLastCheck == Change::ClassmateSave) && ::geteuid() != 0)
        GTEST_SKIP() << "needs root, to give a file to another account";
    const QByteArray ours = "this copy's save\r\n", theirs = "the other copy's save\r\n";
    SharedUsers lab(c.throughLink);
    const ReplaceOnly only{lab.read, c.throughLink};
    const QString file = lab.file(c.throughLink);
    std::optional<WriteResult> otherSave;
    const auto make = [&](Change change) {
        switch (change) {
        case Change::None: break;
        case Change::OtherSave:
        case Change::ClassmateSave:
            otherSave = writeFileAtomic(lab.name, theirs, only);
            if (change == Change::ClassmateSave) {
                EXPECT_EQ(::chown(nativeName(file).constData(), 4242, 4242), 0);
            }
            break;
        case Change::Link:
            EXPECT_TRUE(QFile::remove(lab.name));
            EXPECT_TRUE(QFile::link(lab.notes, lab.name));
            break;
        case Change::Folder:
            EXPECT_TRUE(QFile::remove(lab.name));
            EXPECT_TRUE(QDir(lab.dir.path()).mkdir(QFileInfo(lab.name).fileName()));
            break;
        case Change::Removed: EXPECT_TRUE(QFile::remove(file)); break;
        }
    };
    // The other copy's save runs the same writer, and with it these
    // hooks: each makes its change once, for this copy's save only.
    bool atLastCheckMade = false, afterLastCheckMade = false;
    const WriterHooks hooks;
    setFileMomentsForTests([&](FileMoment moment, const QString&) {
        if (moment == FileMoment::BeforeLastLook && !std::exchange(atLastCheckMade, true))
            make(c.atLastCheck);
        else if (moment == FileMoment::BeforeReplace && !std::exchange(afterLastCheckMade, true))
            make(c.afterLastCheck);
    });
    setExchangeUnsupportedForTests(!c.exchange);

    const WriteResult w = writeFileAtomic(lab.name, ours, only);
    EXPECT_TRUE(atLastCheckMade);
    if (c.afterLastCheck != Change::None) {
        EXPECT_TRUE(afterLastCheckMade) << "the change after the last look was made";
    }
    EXPECT_EQ(w.result, c.want) << w.reason.toStdString();
    EXPECT_EQ(w.reason, c.why);
    if (otherSave) {
        EXPECT_EQ(otherSave->result, WriteResult::Written) << "the other copy's save is reported done";
    }
    switch (c.stands) {
    case Stands::Ours: EXPECT_EQ(bytesAt(file), ours.toStdString()); break;
    case Stands::Theirs: EXPECT_EQ(bytesAt(file), theirs.toStdString()) << "byte for byte"; break;
    case Stands::LinkToNotes: EXPECT_EQ(QFileInfo(lab.name).symLinkTarget(), lab.notes); break;
    case Stands::Folder: EXPECT_TRUE(QFileInfo(lab.name).isDir()); break;
    }
    if (c.throughLink) {
        EXPECT_EQ(QFileInfo(lab.name).symLinkTarget(), lab.kept) << "the link stays";
    }
    EXPECT_EQ(bytesAt(lab.notes), "notes") << "the file beside is never written";
    QStringList left{"anna-notes.txt", "anna.ovg"};
    if (c.throughLink)
        left.prepend("anna-kept.ovg");
    EXPECT_EQ(entriesIn(lab.dir.path()), left) << "no copy and no replaced file left behind";
}

INSTANTIATE_TEST_SUITE_P(SaveExchange, LateSave, ::testing::ValuesIn(lateCases), orvtest::RowNamed());

// Put-backs that cross. What comes out of putting back is judged as what
// comes out of the first exchange: this save's own copy is removed, and
// another copy's file (its save, reported done, or its copy on the way
// back) is handed back, never removed. However the copies' moments
// interleave, the save reported done stands at the name, each refused save
// is told so, and nothing is left behind.
TEST(SaveExchange, PutBacksThatCrossLeaveTheSaveReportedDoneAtTheName)
{
    const QString refusal = exchangeRefusal(QDir::tempPath());
    if (!refusal.isEmpty())
        GTEST_SKIP() << refusal.toStdString();
    const WriterHooks hooks;
    // Copies A and B, both held in their last look, exchange in turn, each
    // taking out what the other left, and each hands it back: both are
    // refused, and `stands` is at the name.
    const auto cross = [](Crossing& copies, const SharedUsers& lab, const std::string& stands) {
        for (const char copy : {'A', 'B', 'A', 'B'}) {
            copies.go(copy);
            ASSERT_EQ(copies.at(copy), "putting back") << copy;
        }
        for (const char copy : {'A', 'B'}) {
            copies.go(copy);
            const WriteResult w = copies.result(copy);
            EXPECT_EQ(w.result, WriteResult::Changed) << copy << ": " << w.reason.toStdString();
            EXPECT_EQ(w.change, WriteResult::Change::OtherSave) << copy;
            EXPECT_EQ(w.kept, QString()) << copy << ": everything went back";
        }
        EXPECT_EQ(bytesAt(lab.name), stands);
        EXPECT_EQ(entriesIn(lab.dir.path()), (QStringList{"anna-notes.txt", "anna.ovg"}));
    };
    {
        SCOPED_TRACE("three copies: two saves held in their exchange while a third opens the file and saves");
        SharedUsers lab(false);
        Crossing copies;
        copies.start('A', lab.name, "A's save", ReplaceOnly{lab.read});
        copies.start('B', lab.name, "B's save", ReplaceOnly{lab.read});
        ASSERT_EQ(copies.at('A'), "last look");
        ASSERT_EQ(copies.at('B'), "last look");
        const WriteResult c = writeFileAtomic(lab.name, "C's save", ReplaceOnly{lab.read});
        ASSERT_EQ(c.result, WriteResult::Written) << "reported done";
        cross(copies, lab, "C's save");
    }
    {
        SCOPED_TRACE("two copies: a late save crosses the holder's next save");
        SharedUsers lab(false);
        Crossing copies;
        copies.start('A', lab.name, "A's late save", ReplaceOnly{lab.read});
        ASSERT_EQ(copies.at('A'), "last look");
        const WriteResult first = writeFileAtomic(lab.name, "B's first save", ReplaceOnly{lab.read});
        ASSERT_EQ(first.result, WriteResult::Written) << "reported done";
        copies.start('B', lab.name, "B's second save", ReplaceOnly{FileSeen{first.owner, "B's first save"}});
        ASSERT_EQ(copies.at('B'), "last look");
        cross(copies, lab, "B's first save");
    }
}

// A copy that stops half way (killed while it held this save's copy) never
// hands it back: after a few tries, what this save holds at the end is
// another's file, kept in a file of its own by the caller, and nothing that
// stood at the name is removed.
TEST(SaveExchange, WhatCannotBePutBackIsKeptNeverRemoved)
{
    const QString refusal = exchangeRefusal(QDir::tempPath());
    if (!refusal.isEmpty())
        GTEST_SKIP() << refusal.toStdString();
    for (const bool keeper : {true, false}) {
        SCOPED_TRACE(keeper ? "the caller keeps it" : "no keeper: left where it came out");
        const WriterHooks hooks; // let go of before the next row's files are written
        SharedUsers lab(false);
        const QString stopped = lab.dir.filePath("anna.ovg.stopped.orvtmp");
        // Each once: the other copy's save runs the same writer.
        bool landed = false, stoppedThere = false;
        setFileMomentsForTests([&](FileMoment moment, const QString&) {
            if (moment == FileMoment::BeforeReplace && !std::exchange(landed, true)) {
                ASSERT_TRUE(writeFileAtomic(lab.name, "a save reported done", ReplaceOnly{lab.read}).written());
            }
            if (moment != FileMoment::BeforePutBack || std::exchange(stoppedThere, true))
                return;
            ASSERT_TRUE(createFileExclusive(stopped, "the stopped copy's save").written());
            ASSERT_EQ(::renameat2(AT_FDCWD, nativeName(stopped).constData(), AT_FDCWD, nativeName(lab.name).constData(),
                                  RENAME_EXCHANGE),
                      0);
        });
        QString keptAt;
        ReplaceOnly only{lab.read};
        if (keeper)
            only.keep = [&](const QByteArray& bytes) {
                keptAt = lab.dir.filePath("anna-kept.ovg");
                return createFileExclusive(keptAt, bytes).written() ? keptAt : QString();
            };
        const WriteResult w = writeFileAtomic(lab.name, "this save", only);
        EXPECT_NE(w.result, WriteResult::Written);
        EXPECT_FALSE(w.kept.isEmpty()) << w.reason.toStdString();
        EXPECT_TRUE(w.reason.contains(w.kept)) << w.reason.toStdString();
        if (keeper) {
            EXPECT_EQ(w.kept, keptAt);
        } else {
            EXPECT_TRUE(w.kept.endsWith(QLatin1String(kTemporarySuffix))) << w.kept.toStdString();
        }
        EXPECT_EQ(bytesAt(stopped), "this save") << "where the stopped copy left it";
        QStringList found{QString::fromStdString(bytesAt(lab.name)), QString::fromStdString(bytesAt(w.kept))};
        found.sort();
        EXPECT_EQ(found, (QStringList{"a save reported done", "the stopped copy's save"})) << "nothing removed";
    }
}

// A put-back that crosses the holder putting its own save back (the same
// bytes, in a file of their own) finds at the name byte for byte what it
// holds: there is nothing to hand back, and it keeps no duplicate of it. The
// holder's save stands at the name, and nothing else is left.
TEST(SaveExchange, APutBackThatFindsItsOwnBytesAtTheNameKeepsNoDuplicate)
{
    const QString refusal = exchangeRefusal(QDir::tempPath());
    if (!refusal.isEmpty())
        GTEST_SKIP() << refusal.toStdString();
    const WriterHooks hooks;
    SharedUsers lab(false);
    Crossing copies;
    copies.start('A', lab.name, "A's late save", ReplaceOnly{lab.read});
    ASSERT_EQ(copies.at('A'), "last look");
    const WriteResult saved = writeFileAtomic(lab.name, "B's save", ReplaceOnly{lab.read});
    ASSERT_EQ(saved.result, WriteResult::Written) << "reported done";
    copies.go('A');
    ASSERT_EQ(copies.at('A'), "putting back") << "B's save came out of A's exchange";
    // B holds the file: it finds A's late save there and puts its own back.
    const WriteResult back = writeFileAtomic(lab.name, "B's save", ReplaceOnly{FileSeen{saved.owner, "A's late save"}});
    ASSERT_EQ(back.result, WriteResult::Written) << back.reason.toStdString();
    copies.go('A');
    ASSERT_EQ(copies.at('A'), "done") << "nothing handed back and forth";
    const WriteResult late = copies.result('A');
    EXPECT_EQ(late.result, WriteResult::Changed) << late.reason.toStdString();
    EXPECT_EQ(late.change, WriteResult::Change::OtherSave);
    EXPECT_EQ(late.kept, QString()) << "no duplicate kept";
    EXPECT_EQ(bytesAt(lab.name), "B's save");
    EXPECT_EQ(entriesIn(lab.dir.path()), (QStringList{"anna-notes.txt", "anna.ovg"}));
}

// What a put-back holds can be taken from its temporary name meanwhile (a
// copy signing in keeps what a stopped copy seems to have left there): the
// save says that it has gone, and names no kept file that is not there.
TEST(SaveExchange, WhatIsTakenFromAPutBackIsNeverToldAsKeptThere)
{
    const QString refusal = exchangeRefusal(QDir::tempPath());
    if (!refusal.isEmpty())
        GTEST_SKIP() << refusal.toStdString();
    const WriterHooks hooks;
    SharedUsers lab(false);
    const QString keptAt = lab.dir.filePath("anna-kept.ovg");
    bool landed = false, taken = false;
    setFileMomentsForTests([&](FileMoment moment, const QString&) {
        if (moment == FileMoment::BeforeReplace && !std::exchange(landed, true)) {
            ASSERT_TRUE(writeFileAtomic(lab.name, "a save reported done", ReplaceOnly{lab.read}).written());
        }
        if (moment != FileMoment::BeforePutBack || std::exchange(taken, true))
            return;
        for (const QString& name : entriesIn(lab.dir.path()))
            if (name.endsWith(QLatin1String(kTemporarySuffix))) {
                ASSERT_TRUE(QFile::rename(lab.dir.filePath(name), keptAt));
            }
    });
    const WriteResult w = writeFileAtomic(lab.name, "this save", ReplaceOnly{lab.read});
    EXPECT_EQ(w.result, WriteResult::Changed) << w.reason.toStdString();
    EXPECT_EQ(w.kept, QString());
    EXPECT_TRUE(w.reason.endsWith(QLatin1String("the file held has gone from this save's temporary name")))
        << w.reason.toStdString();
    EXPECT_EQ(bytesAt(keptAt), "a save reported done") << "where it was taken";
    EXPECT_EQ(entriesIn(lab.dir.path()), (QStringList{"anna-kept.ovg", "anna-notes.txt", "anna.ovg"}));
}

namespace {

// A file `name` in `folder` holding `bytes`, last written `ageSeconds` ago.
void leftAt(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes, int ageSeconds)
{
    QFile f(folder.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.flush(); // so that closing does not touch the time again
    f.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime);
}

} // namespace

// Copies a program killed while it wrote left behind are swept once they are
// old enough; a younger one may be another copy's save under way.
TEST(LeftCopies, StaleCopiesAreRecognisedAndRemoved)
{
    QTemporaryDir dir;
    const auto make = [&](const QString& name, int ageSeconds) { leftAt(dir, name, "x", ageSeconds); };
    make("fred.ovg.a1b2c3.orvtmp", 3600); // left by a killed program
    make("orvanto.ini.zz09ab.orvtmp", 900);
    make("mary.ovg.q1w2e3.orvtmp", 5); // another copy writing now
    make("fred.ovg", 3600);
    make("notes.orvtmp.txt", 3600);
    EXPECT_EQ(removeStaleTemporaries(dir.path()), 2);
    EXPECT_EQ(entriesIn(dir.path()), (QStringList{"fred.ovg", "mary.ovg.q1w2e3.orvtmp", "notes.orvtmp.txt"}));
}

// A copy stopped while it put back what its exchange took out may hold there
// the only save of another copy, reported done: the sweep leaves a stale copy
// that is a whole file of the folder's kind holding other bytes than the file
// at its name (or where none is), and still removes one stopped half way and
// one that holds what stands at its name.
TEST(LeftCopies, StaleCopiesThatMayHoldASaveAreLeft)
{
    QTemporaryDir dir;
    const auto make = [&](const QString& name, const QByteArray& bytes, int ageSeconds) {
        leftAt(dir, name, bytes, ageSeconds);
    };
    // A whole file of this folder's kind ends its line.
    const auto whole = [](const QByteArray& bytes) { return bytes.endsWith("\r\n"); };
    make("fred.ovg", "fred's file\r\n", 3600);
    make("fred.ovg.a1b2c3.orvtmp", "another copy's save\r\n", 3600);
    make("fred.ovg.d4e5f6.orvtmp", "fred's file\r\n", 3600); // what stands at its name
    make("fred.ovg.g7h8i9.orvtmp", "fred's fi", 3600);       // stopped half way
    make("mary.ovg.j1k2l3.orvtmp", "mary's only save\r\n", 3600);
    make("mary.ovg.m4n5o6.orvtmp", "half", 5); // a copy writing now
    EXPECT_EQ(removeStaleTemporaries(dir.path(), 600, whole), 2);
    EXPECT_EQ(entriesIn(dir.path()),
              (QStringList{"fred.ovg", "fred.ovg.a1b2c3.orvtmp", "mary.ovg.j1k2l3.orvtmp", "mary.ovg.m4n5o6.orvtmp"}));
}
