/*
 * Holds the helpers the sign-in tests share. A Lab saves one student's file into a fresh program
 * folder, leaves nothing held, opens users/ to all with the sticky bit and records both mark
 * paths; tests then sign in, plant or clear marks and start child copies through it. Free
 * functions forge marks with backdated times, tell whether this process wrote a mark, snapshot a
 * folder tree and filter shown questions. Watchdog and AsClassmate are scoped guards, one for time
 * and one for effective ids.
 */
#include "tests/signin/inuselab.h"

#include "core/marktexts.h"
#include "core/modorvan.h"
#include "core/unknownfile.h"
#include "core/userfile.h"
#include "platform/textfile.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

using namespace orv;

namespace orvtest {

QByteArray native(const QString& path) { return QFile::encodeName(path); }

// If over_ is not set within the time, _Exit(3) ends the process at once, without destructors or
// atexit handlers, so the hung call cannot block the exit.
Watchdog::Watchdog(const char* what, int seconds)
    : thread_([this, what, seconds] {
          std::unique_lock lock(mutex_);
          if (!done_.wait_for(lock, std::chrono::seconds(seconds), [this] { return over_; })) {
              std::fprintf(stderr, "\nhung: %s\n", what);
              std::_Exit(3);
          }
      })
{
}

Watchdog::~Watchdog()
{
    {
        // over_ is set under the lock before notifying, so the waiter's predicate sees it and no
        // wake-up is lost; join then returns at once.
        std::lock_guard lock(mutex_);
        over_ = true;
    }
    done_.notify_all();
    thread_.join();
}

Lab::Lab()
{
    const QString three = QStringLiteral("unks/ovunk") + UnknownFileCode(3) + QStringLiteral(".txt");
    folder.copyFromSource(QStringLiteral("data/") + three, three);
    users = folder.file(QStringLiteral("users"));
    path = users + QStringLiteral("/anna.ovg");
    InitProgram();
    modOrvan.UserFilePath = path;
    modOrvan.CurrentUnknown = 3;
    // The file is saved once and released, so it exists on disk with no hold left; the second
    // InitProgram leaves an empty state for each test's own sign-in.
    EXPECT_TRUE(WriteUserFile());
    EXPECT_EQ(releaseUserFile(), QString()) << "nothing was held";
    InitProgram();
    ::chmod(native(folder.path()).constData(), 0755);
    sticky(true);
    first = FileInUse::markPath(path);
    second = FileInUse::secondMarkPath(path);
}

Lab::~Lab() { msgLog().answers.clear(); }

// 01777 is writable by all plus the sticky bit; 0777 drops only the sticky bit.
void Lab::sticky(bool on) const { ::chmod(native(users).constData(), on ? 01777 : 0777); }

SignInOutcome Lab::signIn() const
{
    // Any hold and state are dropped first, so one test may sign in several times.
    letGoOfUserFile();
    InitProgram();
    return signInFromUserFile(path, true);
}

void Lab::clearMarks() const
{
    for (const QString& m : {first, second}) {
        // A planted symlink is unlinked, not followed, so its target survives.
        if (QFileInfo(m).isDir() && !QFileInfo(m).isSymLink())
            QDir(m).removeRecursively();
        else
            ::unlink(native(m).constData());
    }
}

void Lab::withPassword(const QString& password) const
{
    InitProgram();
    modOrvan.UserFilePath = path;
    modOrvan.CurrentUnknown = 3;
    modOrvan.Password = password;
    modOrvan.PasswordVerified = kTrue;
    ASSERT_TRUE(WriteUserFile());
    ASSERT_EQ(releaseUserFile(), QString());
}

std::unique_ptr<ChildCopy> Lab::copy(bool asNobody, const QString& host) const
{
    // The child reads these variables; an empty host or false asNobody leaves its variable unset.
    std::map<QString, QString> env{{QStringLiteral("ORV_COPY_FILE"), path}};
    if (!host.isEmpty())
        env[QStringLiteral("ORV_COPY_HOST")] = host;
    if (asNobody)
        env[QStringLiteral("ORV_COPY_NOBODY")] = QStringLiteral("1");
    return std::make_unique<ChildCopy>(env);
}

QByteArray mark(const std::function<void(MarkHolder&)>& edit)
{
    MarkHolder h = FileInUse::thisCopy();
    h.token = "another copy";
    h.renewal = 7;
    edit(h);
    return markText(h);
}

void writeMark(const QString& where, const QByteArray& bytes, int minutesAgo)
{
    ASSERT_TRUE(createFileExclusive(where, bytes).written());
    QFile f(where);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // Example: 5 gives 330 seconds back; 0 gives now; -2 gives -120, two minutes ahead.
    const int seconds = minutesAgo * 60 + (minutesAgo > 0 ? 30 : 0);
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-seconds), QFileDevice::FileModificationTime));
}

bool markedByThisCopy(const Lab& lab)
{
    for (const QString& m : {lab.first, lab.second})
        if (const auto bytes = readFileBytes(m))
            if (const auto h = parseMark(*bytes).holder; h && h->pid == ::getpid() && h->token != "another copy")
                return true;
    return false;
}

std::map<QString, QString> treeOf(const QString& folder)
{
    std::map<QString, QString> tree;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        struct stat st {};
        // lstat describes a link itself; an entry gone mid-walk is skipped.
        if (::lstat(native(p).constData(), &st) != 0)
            continue;
        QString what = QStringLiteral("mode %1 owner %2 ").arg(st.st_mode, 0, 8).arg(st.st_uid);
        if (S_ISLNK(st.st_mode))
            what += QStringLiteral("-> ") + QFileInfo(p).symLinkTarget();
        else if (S_ISREG(st.st_mode))
            what += QString::fromLatin1(readFileBytes(p).value_or("(unreadable)").toHex());
        tree[p] = what;
    }
    return tree;
}

std::vector<MsgRecord> questionsAsked()
{
    std::vector<MsgRecord> asked;
    for (const MsgRecord& r : msgLog().shown)
        if (r.yesText == kOpenAnyway)
            asked.push_back(r);
    return asked;
}

int storedTries(const QString& path) { return userFileRecord(path).progress.NameTypingTries; }

mode_t modeOf(const QString& path)
{
    struct stat st {};
    // Only permission and special bits are kept; 0 when lstat fails.
    return ::lstat(native(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// The group is changed first, while the effective uid is still root.
AsClassmate::AsClassmate() { ok_ = ::setegid(kUid) == 0 && ::seteuid(kUid) == 0; }

AsClassmate::~AsClassmate()
{
    // The uid is restored first, so that root may then set the group back.
    [[maybe_unused]] const int u = ::seteuid(0);
    [[maybe_unused]] const int g = ::setegid(0);
}

} // namespace orvtest
