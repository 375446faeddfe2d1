// Byte text files and the one atomic writer: every byte value and line
// ending read back, a failed or full write leaving the old file, a new file
// never replacing one, links followed only where the caller allows, and the
// file read judged by its owner and bytes.
#include "platform/filecopies.h"
#include "platform/filemoments.h"
#include "platform/smallfile.h"
#include "platform/textfile.h"
#include "tests/common/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <future>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace orv;

TEST(ByteFiles, EveryByteValueRoundTrips)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("all.txt");
    QByteArray line;
    for (int b = 1; b < 256; ++b)
        if (b != '\r' && b != '\n')
            line.append(static_cast<char>(b));
    const QString asText = fromBytes(line);
    ASSERT_EQ(asText.size(), line.size());
    EXPECT_EQ(asText.at(asText.size() - 1).unicode(), 255);
    ASSERT_TRUE(writeFileAtomic(path, joinLinesCrLf({toBytes(asText), "second"})).written());
    auto lines = readFileLines(path);
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 2);
    EXPECT_EQ(lines->at(0), line);
    EXPECT_EQ(fromBytes(lines->at(0)), asText);
}

TEST(ByteFiles, AcceptsEveryLineEnding)
{
    // clang-format off
    const struct { QByteArray bytes; QList<QByteArray> want; } cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"", {}},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(splitLines(c.bytes), c.want) << c.bytes.toStdString();
}

TEST(ByteFiles, FailedWriteLeavesTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("keep.txt");
    ASSERT_TRUE(writeFileAtomic(path, "old\r\n").written());
    const WriteResult w = writeFileAtomic(dir.filePath("missing/sub/file.txt"), "x");
    EXPECT_EQ(w.result, WriteResult::Failed);
    EXPECT_FALSE(w.reason.isEmpty());
    EXPECT_EQ(*readFileBytes(path), QByteArray("old\r\n"));
    EXPECT_FALSE(readFileBytes(dir.filePath("nothing.txt")));
}

namespace {

QStringList filesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

struct LinksUnsupported {
    explicit LinksUnsupported(bool on) { setLinksUnsupportedForTests(on); }
    ~LinksUnsupported() { setLinksUnsupportedForTests(false); }
};

} // namespace

// A full disk must fail the write and leave the old file whole, however the
// disk runs full: a real small RAM disk where one can be mounted, and the
// writer told to stop after a number of bytes (before, at and after the
// size of the old file).
TEST(ByteFiles, FullDiskFailsAndKeepsTheOldFile)
{
    const QByteArray old = "old contents\r\nline two\r\n";
    const QByteArray fresh(3000, 'n');
    {
        QTemporaryDir dir;
        orvtest::FullDisk disk(dir.path());
        if (disk.mounted()) {
            const QString path = dir.filePath("keep.ovg");
            ASSERT_TRUE(writeFileAtomic(path, old).written());
            disk.fill();
            const WriteResult w = writeFileAtomic(path, fresh);
            EXPECT_EQ(w.result, WriteResult::Failed);
            EXPECT_FALSE(w.reason.isEmpty());
            EXPECT_EQ(*readFileBytes(path), old);
            EXPECT_EQ(createFileExclusive(dir.filePath("new.ovg"), fresh).result, WriteResult::Failed);
            EXPECT_EQ(filesIn(dir.path()), (QStringList{"filler", "keep.ovg"})) << "no copy left behind";
        } else {
            std::printf("no RAM disk can be mounted here; the full disk is simulated only\n");
        }
    }
    for (qint64 limit : {qint64(0), qint64(10), qint64(old.size()), qint64(2999)}) {
        QTemporaryDir dir;
        const QString path = dir.filePath("keep.ovg");
        ASSERT_TRUE(writeFileAtomic(path, old).written());
        orvtest::WriteLimit full(limit);
        const WriteResult w = writeFileAtomic(path, fresh);
        EXPECT_EQ(w.result, WriteResult::Failed) << limit;
        EXPECT_EQ(w.reason, "No space left on device");
        EXPECT_EQ(*readFileBytes(path), old) << limit;
        EXPECT_FALSE(createFileExclusive(dir.filePath("new.ovg"), fresh).written()) << limit;
        EXPECT_EQ(filesIn(dir.path()), QStringList{"keep.ovg"}) << limit;
    }
    QTemporaryDir dir;
    orvtest::WriteLimit roomy(3000);
    EXPECT_TRUE(writeFileAtomic(dir.filePath("fits.ovg"), fresh).written()) << "a file that fits is written";
}

// Where the file system has no hard links (a FAT stick, some shares) the
// file is created exclusively under its own name instead: the same promises.
TEST(ByteFiles, ExclusiveCreationNeverReplacesAFile)
{
    for (const bool links : {true, false}) {
        SCOPED_TRACE(links ? "hard links" : "no hard links");
        LinksUnsupported without(!links);
        QTemporaryDir dir;
        const QString path = dir.filePath("cleo.ovg");
        ASSERT_EQ(createFileExclusive(path, "first\r\n").result, WriteResult::Written);
        EXPECT_EQ(createFileExclusive(path, "second\r\n").result, WriteResult::Exists);
        EXPECT_EQ(*readFileBytes(path), QByteArray("first\r\n"));
        EXPECT_EQ(filesIn(dir.path()), QStringList{"cleo.ovg"});

        // Many writers racing for one name: exactly one wins, and the file
        // holds the winner's bytes.
        for (int round = 0; round < 20; ++round) {
            const QString raced = dir.filePath(QStringLiteral("race%1.ovg").arg(round));
            std::atomic<int> wins{0}, lost{0};
            std::atomic<int> winner{-1};
            std::vector<std::thread> threads;
            for (int t = 0; t < 4; ++t)
                threads.emplace_back([&, t] {
                    const WriteResult w = createFileExclusive(raced, QByteArray::number(t));
                    if (w.written()) {
                        ++wins;
                        winner = t;
                    } else if (w.result == WriteResult::Exists) {
                        ++lost;
                    }
                });
            for (auto& th : threads)
                th.join();
            EXPECT_EQ(wins, 1) << round;
            EXPECT_EQ(lost, 3) << round;
            EXPECT_EQ(*readFileBytes(raced), QByteArray::number(winner.load())) << round;
        }
        EXPECT_EQ(filesIn(dir.path()).filter(QString::fromLatin1(kTemporarySuffix)), QStringList{});

        // A failed write leaves no file under the name.
        orvtest::WriteLimit full(3);
        const WriteResult w = createFileExclusive(dir.filePath("short.ovg"), "twelve bytes");
        EXPECT_EQ(w.result, WriteResult::Failed);
        EXPECT_EQ(w.reason, "No space left on device");
        EXPECT_FALSE(QFileInfo::exists(dir.filePath("short.ovg")));
    }
}

// Long names, links and modes as they are met in a lab's shared folder.
TEST(ByteFiles, TheWriterReplacesTheFileTheNameStandsFor)
{
    QTemporaryDir dir;
    const auto modeOf = [](const QString& path) {
        struct stat st {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0u;
    };

    // A name near the file system's limit (248 bytes, 81 three-byte
    // characters) saves: the copy's name is shortened, never the file's.
    const QString longName = QString(81, QChar(0x5b66)) + QStringLiteral("X.ovg");
    ASSERT_EQ(QFile::encodeName(longName).size(), 81 * 3 + 5);
    ASSERT_TRUE(writeFileAtomic(dir.filePath(longName), "first\r\n").written());
    const WriteResult w = writeFileAtomic(dir.filePath(longName), "second\r\n");
    EXPECT_TRUE(w.written()) << w.reason.toStdString();
    EXPECT_EQ(*readFileBytes(dir.filePath(longName)), QByteArray("second\r\n"));
    const QString longest = QString(250, u'n') + QStringLiteral(".ovg");
    ASSERT_TRUE(writeFileAtomic(dir.filePath(longest), "x").written()) << "a name of 254 bytes";
    EXPECT_EQ(filesIn(dir.path()), (QStringList{longest, longName}));

    // The old file's mode is the copy's from its creation, whatever the umask.
    const mode_t mask = ::umask(077);
    for (const mode_t mode : {0600u, 0644u, 0664u}) {
        const QString path = dir.filePath(QStringLiteral("mode%1.ovg").arg(mode, 0, 8));
        ASSERT_TRUE(writeFileAtomic(path, "old").written());
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
        ASSERT_TRUE(writeFileAtomic(path, "new").written());
        EXPECT_EQ(modeOf(path), mode);
    }
    ::umask(mask);

    // What is not a regular file is refused and left as it is, whether
    // links may be followed or not.
    const QString real = dir.filePath("real.ovg");
    ASSERT_TRUE(writeFileAtomic(real, "old").written());
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), dir.filePath("null.ovg")));
    ASSERT_TRUE(QFile::link(dir.filePath("gone.ovg"), dir.filePath("dangling.ovg")));
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.ovg"));
    const ReplaceOnly throughLink{FileSeen{::geteuid(), "old"}, true};
    // clang-format off
    const struct { const char* name; const char* why; const char* whyThroughLink; } refused[] = {
        {"null.ovg",     "it is a symbolic link, and no file is written through one",
                         "it has been replaced by a device since it was read"},
        {"dangling.ovg", "it is a symbolic link, and no file is written through one",
                         "it is a link to a file that does not exist"},
        {"folder.ovg",   "it is not a regular file",      "it has been replaced by a folder since it was read"},
    };
    // clang-format on
    for (const auto& c : refused) {
        const WriteResult plain = writeFileAtomic(dir.filePath(c.name), "x");
        EXPECT_EQ(plain.result, WriteResult::Failed) << c.name;
        EXPECT_EQ(plain.reason, c.why) << c.name;
        EXPECT_EQ(writeFileAtomic(dir.filePath(c.name), "x", throughLink).reason, c.whyThroughLink) << c.name;
    }
    EXPECT_TRUE(QFileInfo(QStringLiteral("/dev/null")).exists() && !QFileInfo(QStringLiteral("/dev/null")).isFile());
    EXPECT_TRUE(QFileInfo(dir.filePath("null.ovg")).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("gone.ovg")));
    EXPECT_EQ(filesIn(dir.path()).filter(QString::fromLatin1(kTemporarySuffix)), QStringList{});
}

// The settings beside the programs may be a link the instructor laid (to a
// file kept elsewhere): written through, the link kept, where the caller
// says any file may be reached through it.
TEST(ByteFiles, AnyLinkIsFollowedOnlyWhereTheCallerAllowsIt)
{
    QTemporaryDir dir;
    const QString kept = dir.filePath("kept.ini"), name = dir.filePath("orvanto.ini");
    ASSERT_TRUE(writeFileAtomic(kept, "old").written());
    ASSERT_TRUE(QFile::link(kept, name));
    EXPECT_EQ(writeFileAtomic(name, "refused").result, WriteResult::Failed);
    const WriteResult w = writeFileAtomic(name, "new", ReplaceOnly{std::nullopt, true});
    EXPECT_EQ(w.result, WriteResult::Written) << w.reason.toStdString();
    EXPECT_TRUE(QFileInfo(name).isSymLink());
    EXPECT_EQ(readFileBytes(kept), QByteArray("new"));
}

namespace {

// A folder as a lab's users/ may be: the file read, another file of the
// same student beside it, and the name the program writes.
struct LinkLab {
    QTemporaryDir dir;
    QString name = dir.filePath("anna.ovg"), own = dir.filePath("anna-notes.txt");
    FileSeen read;
    LinkLab()
    {
        EXPECT_TRUE(writeFileAtomic(name, "record").written());
        EXPECT_TRUE(writeFileAtomic(own, "notes").written());
        read = seenOf(name);
    }
    static FileSeen seenOf(const QString& path)
    {
        const auto r = readFileBytes(path);
        return {r.owner, r.value_or(QByteArray())};
    }
    // The name made a link to `target`, as a classmate would.
    void swapForLink(const QString& target) const
    {
        QFile::remove(name);
        EXPECT_TRUE(QFile::link(target, name));
    }
    // `bytes` renamed over the name, as "mv" or an editor's save does: a new
    // file (a new inode), of this account.
    void renameOver(const QByteArray& bytes) const
    {
        QFile f(name + ".new");
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
        f.close();
        EXPECT_EQ(::rename(QFile::encodeName(name + ".new").constData(), QFile::encodeName(name).constData()), 0);
    }
};

} // namespace

// Which file a save may replace: the one read (or last written), judged by
// what every share keeps (a regular file of its owner, holding the bytes
// read), never by its inode or device numbers, which a share renumbers, nor
// by its other names. So a renumbered file, a share mounted again, the
// student's own restore and a second name of another file with its bytes
// are the student's file (the save replaces the name, and never writes the
// file another name leads to); a link, another file and a classmate's file
// are not. Each is
// checked again just before the rename, so a swap while the copy is written
// is refused too; a name that leads to nothing any more is made anew, but
// never over a file put there meanwhile.
TEST(ByteFiles, TheFileReadIsJudgedByItsOwnerKindNameAndBytes)
{
    enum class Swap { None, Renumbered, OwnRestore, Link, OtherBytes, HardLink, Classmate, Removed, RemovedThenMade };
    // clang-format off
    const struct Case {
        const char* what;
        bool known;      // the caller gives the file it read
        Swap swap;
        bool duringWrite; // the swap comes after the copy is written
        WriteResult::Result want;
        const char* why;
    } cases[] = {
        {"the file read, unchanged",             true,  Swap::None,       false, WriteResult::Written, ""},
        {"renumbered by the share (a remount, FUSE, FAT): the same bytes and owner",
                                                 true,  Swap::Renumbered, false, WriteResult::Written, ""},
        {"the student's own restore: mv away, then cp back",
                                                 true,  Swap::OwnRestore, false, WriteResult::Written, ""},
        {"renumbered while the copy is written", true,  Swap::Renumbered, true,  WriteResult::Written, ""},
        {"any file, a link put there",           false, Swap::Link,       false, WriteResult::Failed,
         "it is a symbolic link, and no file is written through one"},
        {"any file, a link put there meanwhile", false, Swap::Link,       true,  WriteResult::Failed,
         "it is a symbolic link, and no file is written through one"},
        {"the file read, a link put there",      true,  Swap::Link,       false, WriteResult::Changed,
         "it has been replaced by a symbolic link since it was read"},
        {"the file read, a link meanwhile",      true,  Swap::Link,       true,  WriteResult::Changed,
         "it has been replaced by a symbolic link since it was read"},
        {"the file read, another file there",    true,  Swap::OtherBytes, false, WriteResult::Changed,
         "it has been replaced by another file since it was read"},
        {"the file read, another file meanwhile",true,  Swap::OtherBytes, true,  WriteResult::Changed,
         "it has been replaced by another file since it was read"},
        {"the file read, a second name of another file with its bytes",
                                                 true,  Swap::HardLink,   false, WriteResult::Written, ""},
        {"the file read, a classmate's file with its bytes",
                                                 true,  Swap::Classmate,  false, WriteResult::Changed,
         "it has been replaced by a file of the account 4242 since it was read"},
        {"the file read, a classmate's file meanwhile",
                                                 true,  Swap::Classmate,  true,  WriteResult::Changed,
         "it has been replaced by a file of the account 4242 since it was read"},
        {"the file read, removed: made anew",    true,  Swap::Removed,    false, WriteResult::Written, ""},
        {"the file read, removed, another file made there meanwhile",
                                                 true,  Swap::RemovedThenMade, true, WriteResult::Changed,
         "it has been replaced by another file since it was read"},
    };
    // clang-format on
    const bool root = ::geteuid() == 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.swap == Swap::Classmate && !root)
            continue; // only root may give a file to another account
        LinkLab lab;
        const QString elsewhere = lab.dir.filePath("elsewhere.ovg");
        const auto swap = [&] {
            switch (c.swap) {
            case Swap::None: break;
            case Swap::Renumbered: lab.renameOver("record"); break;
            case Swap::OwnRestore:
                EXPECT_TRUE(QFile::rename(lab.name, lab.name + ".bak"));
                EXPECT_TRUE(QFile::copy(lab.name + ".bak", lab.name));
                break;
            case Swap::Link: lab.swapForLink(lab.own); break;
            case Swap::OtherBytes: lab.renameOver("notes"); break;
            case Swap::HardLink:
                EXPECT_TRUE(writeFileAtomic(elsewhere, "record").written());
                QFile::remove(lab.name);
                EXPECT_EQ(::link(QFile::encodeName(elsewhere).constData(), QFile::encodeName(lab.name).constData()), 0);
                break;
            case Swap::Classmate:
                lab.renameOver("record");
                EXPECT_EQ(::chown(QFile::encodeName(lab.name).constData(), 4242, 4242), 0);
                break;
            case Swap::Removed: QFile::remove(lab.name); break;
            case Swap::RemovedThenMade: break; // see below
            }
        };
        if (c.swap == Swap::RemovedThenMade) {
            QFile::remove(lab.name);
            setFileMomentsForTests([&](FileMoment moment, const QString&) {
                if (moment == FileMoment::BeforeLastLook)
                    lab.renameOver("a classmate's");
            });
        } else if (c.duringWrite) {
            setFileMomentsForTests([&](FileMoment moment, const QString&) {
                if (moment == FileMoment::BeforeLastLook)
                    swap();
            });
        } else {
            swap();
        }
        const QByteArray before = readFileBytes(lab.name).value_or("(none)");
        const WriteResult w = writeFileAtomic(lab.name, "saved",
                                              c.known ? ReplaceOnly{lab.read, false} : ReplaceOnly{});
        setFileMomentsForTests(nullptr);
        EXPECT_EQ(w.result, c.want);
        EXPECT_EQ(w.reason, c.why);
        EXPECT_EQ(readFileBytes(lab.own).value(), "notes") << "the other file is never written";
        if (w.written()) {
            EXPECT_EQ(readFileBytes(lab.name).value(), "saved");
            EXPECT_EQ(w.owner, ::geteuid()) << "the owner of the file written is told";
        } else if (!c.duringWrite && c.swap != Swap::Link) {
            EXPECT_EQ(readFileBytes(lab.name).value_or("(none)"), before) << "what stands there is left as it is";
        }
        if (QFileInfo::exists(elsewhere)) {
            EXPECT_EQ(readFileBytes(elsewhere).value(), "record");
        }
        EXPECT_EQ(filesIn(lab.dir.path()).filter(QString::fromLatin1(kTemporarySuffix)), QStringList{});
    }
}

// A file that cannot be read again just now is not taken for another file: the
// save fails with the system's reason, and the file is left as it was.
TEST(ByteFiles, AFileThatCannotBeReadAgainIsAFailedSaveNotAnotherFile)
{
    const auto check = []() -> std::string {
        QTemporaryDir dir;
        const QString name = dir.filePath("anna.ovg");
        if (!writeFileAtomic(name, "record").written())
            return "no file to start with";
        const FileSeen read = LinkLab::seenOf(name);
        QFile::setPermissions(name, QFileDevice::WriteOwner);
        const WriteResult w = writeFileAtomic(name, "saved", ReplaceOnly{read, false});
        QFile::setPermissions(name, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        if (w.result != WriteResult::Failed)
            return "outcome " + std::to_string(int(w.result)) + ": " + w.reason.toStdString();
        if (w.reason != "it cannot be read again (" + errnoText(EACCES) + ")")
            return "reason: " + w.reason.toStdString();
        if (readFileBytes(name).value_or("") != "record")
            return "the file was changed";
        return {};
    };
    if (::geteuid() != 0) {
        EXPECT_EQ(check(), "");
        return;
    }
    // Root reads every file: the account that cannot is another one.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0)
            ::_exit(2);
        const std::string fault = check();
        if (!fault.empty())
            std::fprintf(stderr, "%s\n", fault.c_str());
        ::_exit(fault.empty() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

// A classmate's private file swapped in for the student's is told as what
// it is, though the student may not read it: a file of another account.
TEST(ByteFiles, AnotherAccountsPrivateFileSwappedInIsToldAsSuch)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to leave a private file of another account";
    QTemporaryDir dir;
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    const QString name = dir.filePath("anna.ovg");
    ASSERT_TRUE(writeFileAtomic(name, "record").written());
    ASSERT_EQ(::chown(QFile::encodeName(name).constData(), 65534, 65534), 0);
    const FileSeen read{65534, "record"};
    ASSERT_TRUE(QFile::remove(name));
    ASSERT_TRUE(createFileExclusive(name, "a classmate's", 0600).written());
    ASSERT_EQ(::chown(QFile::encodeName(name).constData(), 4242, 4242), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0)
            ::_exit(2);
        const WriteResult w = writeFileAtomic(name, "saved", ReplaceOnly{read, false});
        const bool told = w.result == WriteResult::Changed
                       && w.reason == "it has been replaced by a file of the account 4242 since it was read";
        if (!told)
            std::fprintf(stderr, "%d: %s\n", int(w.result), qUtf8Printable(w.reason));
        ::_exit(told ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_EQ(readFileBytes(name).value_or(""), "a classmate's");
}

// A file read through a link is written through it, to that file only, while
// the link leads where it led when the file was read, to a file of the same
// owner holding what was read: the link stays, and a link turned to another
// file, or to a second name of the same file elsewhere (a classmate's
// folder), is refused, so the save never lands there. A second name made
// for the file itself changes nothing.
TEST(ByteFiles, AFileReadThroughALinkIsWrittenThroughIt)
{
    LinkLab lab;
    const QString target = lab.dir.filePath("elsewhere.ovg");
    ASSERT_TRUE(QFile::rename(lab.name, target));
    lab.swapForLink(target);
    ReplaceOnly only{LinkLab::seenOf(lab.name), true, replacedFilePath(lab.name)};
    QTemporaryDir classmates;
    const QString second = classmates.filePath("copy.ovg");
    for (const char* save : {"first save", "second save"}) {
        // A classmate's second name of the file, made before each save.
        QFile::remove(second);
        ASSERT_EQ(::link(QFile::encodeName(target).constData(), QFile::encodeName(second).constData()), 0);
        const WriteResult w = writeFileAtomic(lab.name, save, only);
        ASSERT_EQ(w.result, WriteResult::Written) << save << ": " << w.reason.toStdString();
        EXPECT_TRUE(QFileInfo(lab.name).isSymLink()) << save;
        EXPECT_EQ(readFileBytes(target).value(), save);
        only.file = FileSeen{w.owner, save}; // the next save replaces the file this one wrote
    }
    EXPECT_EQ(readFileBytes(second).value(), "first save") << "the other name keeps what it had";

    lab.swapForLink(lab.own);
    WriteResult w = writeFileAtomic(lab.name, "third save", only);
    EXPECT_EQ(w.result, WriteResult::Changed);
    EXPECT_EQ(w.reason, "the link at its name now leads to another file than when it was read");
    EXPECT_EQ(readFileBytes(lab.own).value(), "notes");
    EXPECT_EQ(readFileBytes(target).value(), "second save");

    // Pointed at a second name of the very file, kept in another folder.
    QFile::remove(second);
    ASSERT_EQ(::link(QFile::encodeName(target).constData(), QFile::encodeName(second).constData()), 0);
    lab.swapForLink(second);
    w = writeFileAtomic(lab.name, "third save", only);
    EXPECT_EQ(w.result, WriteResult::Changed);
    EXPECT_EQ(w.reason, "the link at its name now leads to another file than when it was read");
    EXPECT_EQ(readFileBytes(target).value(), "second save");
    EXPECT_EQ(readFileBytes(second).value(), "second save") << "nothing lands in the classmate's folder";
    EXPECT_TRUE(QDir(classmates.path()).entryList(QDir::Files | QDir::Hidden) == QStringList{"copy.ovg"});
}

// The readers take only regular files of a sensible size, and nothing holds
// them up: each read runs against a time limit.
TEST(ByteFiles, TheReadersRefuseWhatIsNotARealFile)
{
    QTemporaryDir dir;
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("pipe.ovg")).constData(), 0644), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), dir.filePath("zero.ovg")));
    {
        QFile huge(dir.filePath("huge.ovg"));
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        ASSERT_TRUE(huge.resize(kMaxReadBytes + 1)); // sparse
        QFile largest(dir.filePath("largest.ovg"));
        ASSERT_TRUE(largest.open(QIODevice::WriteOnly));
        ASSERT_TRUE(largest.resize(kMaxReadBytes));
    }
    // clang-format off
    const struct { const char* name; const char* why; } cases[] = {
        {"pipe.ovg", "it is not a regular file"},
        {"zero.ovg", "it is not a regular file"},
        {".", "it is not a regular file"},
        {"huge.ovg", "it is larger than any file of its kind (more than 8388608 bytes)"},
        {"nothing.ovg", "it does not exist"},
    };
    // clang-format on
    for (const auto& c : cases) {
        // On a detached thread, so that a reader that hangs fails the test
        // instead of holding it.
        auto done = std::make_shared<std::promise<std::pair<bool, QString>>>();
        auto read = done->get_future();
        std::thread([done, path = dir.filePath(c.name)] {
            const auto lines = readFileLines(path);
            done->set_value({lines.has_value(), lines.reason});
        }).detach();
        ASSERT_EQ(read.wait_for(std::chrono::seconds(10)), std::future_status::ready) << c.name << " hangs";
        const auto [got, err] = read.get();
        EXPECT_FALSE(got) << c.name;
        EXPECT_EQ(err, QString::fromLatin1(c.why)) << c.name;
    }
    EXPECT_EQ(readFileBytes(dir.filePath("largest.ovg"))->size(), kMaxReadBytes) << "the limit itself is allowed";
}

// A save keeps the replaced file's owner and permissions whatever the umask
// and whoever saves (root saving a student's file leaves it the student's).
// Where the owner cannot be kept and would be shut out (a sticky folder of
// the saving account, whose other files only their owners may replace),
// the save is refused, saying why, and the file stays as it was.
TEST(ByteFiles, AReplacedFileKeepsItsOwnerAndPermissions)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to give files to another account";
    QTemporaryDir dir;
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    const QString path = dir.filePath("anna.ovg");
    ASSERT_TRUE(writeFileAtomic(path, "old").written());
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    const mode_t umaskBefore = ::umask(077);
    ASSERT_TRUE(writeFileAtomic(path, "new").written());
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    const QString users = dir.filePath("users"), bert = users + QStringLiteral("/bert.ovg");
    ASSERT_TRUE(QDir().mkpath(users));
    ASSERT_EQ(::chown(QFile::encodeName(users).constData(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(users).constData(), 01777), 0);
    ASSERT_TRUE(writeFileAtomic(bert, "bert's").written()); // root's file
    {
        orvtest::AsOrdinaryUser folderOwner;
        ASSERT_TRUE(folderOwner.ok());
        const WriteResult w = writeFileAtomic(bert, "taken");
        EXPECT_EQ(w.result, WriteResult::Failed);
        EXPECT_EQ(w.reason, "the file belongs to the account root, which could not save it any more once this account "
                            "had replaced it");
    }
    ::umask(umaskBefore);
    EXPECT_EQ(readFileBytes(bert).value(), "bert's");
    EXPECT_EQ(QDir(users).entryList(QDir::Files | QDir::Hidden), QStringList{"bert.ovg"}) << "no copy left behind";
}

// Only root may give a file to another account: another account's save (an
// instructor's, through the folder's ACL or a group) makes the file its own.
// Where the file's owner could then no longer read it (the new file private
// to the saver, or readable only by a group the saver is not in, unless the
// folder's default ACL names the owner), or where this account may not
// replace it at all (a sticky folder not its own), the save is refused as
// another account's file, the file stays as it was and no copy is left.
TEST(ByteFiles, AnotherAccountsSaveNeverShutsTheFilesOwnerOut)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to give files to another account";
    // The default ACL u:4242:r-- as the system keeps it.
    const auto entry = [](quint16 tag, quint16 perms, quint32 id) {
        QByteArray b;
        for (const quint32 v : {quint32(tag), quint32(perms)})
            b += QByteArray(1, char(v & 0xff)) + char(v >> 8 & 0xff);
        for (int i = 0; i < 4; ++i)
            b += char(id >> (8 * i) & 0xff);
        return b;
    };
    const QByteArray namesOwner = QByteArray("\x02\x00\x00\x00", 4) + entry(0x01, 6, 0xffffffff) + entry(0x02, 4, 4242)
                                + entry(0x04, 0, 0xffffffff) + entry(0x10, 4, 0xffffffff) + entry(0x20, 0, 0xffffffff);
    struct Case {
        const char* what;
        mode_t folder, file;
        bool folderNamesOwner;
        bool saved;
        const char* why;
    };
    // clang-format off
    const Case cases[] = {
        {"readable by every account", 0777, 0644, false, true, ""},
        {"private to its owner", 0777, 0600, false, false,
         "the file belongs to the account 4242, which could not read it any more once this account had replaced it "
         "(only root may save another account's file and leave it theirs)"},
        {"readable by its group, which the saver is not in", 0777, 0640, false, false,
         "the file belongs to the account 4242, which could not read it any more once this account had replaced it "
         "(only root may save another account's file and leave it theirs)"},
        {"readable by its group, the folder's default ACL naming its owner", 0777, 0640, true, true, ""},
        {"in a sticky folder", 01777, 0644, false, false,
         "only its owner, the account 4242, or the folder's owner may replace it in its folder, which has the "
         "sticky bit"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QByteArray folder = QFile::encodeName(dir.path()), path = QFile::encodeName(dir.filePath("anna.ovg"));
        ASSERT_EQ(::chmod(folder.constData(), c.folder), 0);
        if (c.folderNamesOwner) {
            ASSERT_EQ(::setxattr(folder.constData(), "system.posix_acl_default", namesOwner.constData(),
                                 size_t(namesOwner.size()), 0),
                      0)
                << errnoText(errno).toStdString();
        }
        ASSERT_TRUE(writeFileAtomic(dir.filePath("anna.ovg"), "anna's").written());
        ASSERT_EQ(::chown(path.constData(), 4242, 4242), 0);
        ASSERT_EQ(::chmod(path.constData(), c.file), 0);
        WriteResult w;
        {
            orvtest::AsOrdinaryUser instructor;
            ASSERT_TRUE(instructor.ok());
            w = writeFileAtomic(dir.filePath("anna.ovg"), "the instructor's");
        }
        struct stat st {};
        ASSERT_EQ(::stat(path.constData(), &st), 0);
        EXPECT_EQ(w.written(), c.saved) << w.reason.toStdString();
        EXPECT_EQ(w.othersFile, !c.saved);
        EXPECT_EQ(w.reason, c.why);
        EXPECT_EQ(readFileBytes(dir.filePath("anna.ovg")).value(), c.saved ? "the instructor's" : "anna's");
        EXPECT_EQ(st.st_uid, c.saved ? 65534u : 4242u) << "the saver's own file where it was saved";
        EXPECT_EQ(st.st_mode & 0777, c.file) << "the permissions kept";
        EXPECT_EQ(filesIn(dir.path()), QStringList{"anna.ovg"}) << "no copy left behind";
    }
}

// A write is done once the file has its new name: a folder that cannot be
// synced afterwards is told apart from a failure, for both writers.
TEST(ByteFiles, AFolderSyncFailingAfterTheRenameIsNotAFailedWrite)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("anna.ovg");
    ASSERT_TRUE(writeFileAtomic(path, "old").written());
    const WriteResult synced = writeFileAtomic(path, "new");
    EXPECT_EQ(synced.result, WriteResult::Written);
    EXPECT_TRUE(synced.reason.isEmpty());
    setFolderSyncFailureForTests(QStringLiteral("Input/output error"));
    const WriteResult notSynced = writeFileAtomic(path, "newer");
    EXPECT_EQ(notSynced.result, WriteResult::WrittenNotSynced);
    EXPECT_EQ(notSynced.reason, "Input/output error");
    EXPECT_EQ(readFileBytes(path).value(), "newer");
    for (const bool links : {true, false}) {
        SCOPED_TRACE(links ? "with hard links" : "without hard links");
        setLinksUnsupportedForTests(!links);
        const QString fresh = dir.filePath(links ? "linked.ovg" : "inplace.ovg");
        const WriteResult made = createFileExclusive(fresh, "made");
        EXPECT_EQ(made.result, WriteResult::WrittenNotSynced);
        EXPECT_EQ(made.reason, "Input/output error");
        EXPECT_EQ(readFileBytes(fresh).value(), "made") << "the file made stays";
    }
    setLinksUnsupportedForTests(false);
    setFolderSyncFailureForTests({});
}

// The random part of the names the programs leave in shared folders: as
// many characters as asked, each a digit of its base, and drawn anew each
// time (a token of 32 never twice).
TEST(ByteFiles, RandomTagsAreOfTheirDigitsAndDrawnAnew)
{
    struct Case {
        int count, base;
        const char* digits;
    };
    for (const Case c : {Case{6, 36, "0123456789abcdefghijklmnopqrstuvwxyz"}, Case{8, 16, "0123456789abcdef"},
                         Case{32, 16, "0123456789abcdef"}}) {
        SCOPED_TRACE(std::to_string(c.count) + " digits of base " + std::to_string(c.base));
        QSet<QString> drawn;
        for (int i = 0; i < 1000; ++i) {
            const QString tag = randomTag(c.count, c.base);
            ASSERT_EQ(tag.size(), c.count);
            for (const QChar ch : tag)
                ASSERT_NE(std::strchr(c.digits, ch.toLatin1()), nullptr) << tag.toStdString();
            drawn.insert(tag);
        }
        // Short tags may meet again now and then, but hardly ever.
        EXPECT_GE(drawn.size(), c.count < 32 ? 990 : 1000);
    }
}
