#include "core/keptwork.h"

#include "core/userrecord.h"
#include "platform/access.h"
#include "platform/filecopies.h"
#include "platform/msgbox.h"
#include "platform/ownfiles.h"
#include "platform/saverace.h"
#include "platform/textfile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <tuple>
#include <utility>
#include <vector>

#include <unistd.h>

namespace orv {

namespace {

// The stamped names tried before the random ones. Few: only copies of the
// same user file ending in the same second share them, and a name someone
// put there on purpose costs a try.
constexpr int kStampedNames = 5;
// Random names after them. A classmate cannot guess them, so the first is
// nearly always free; the bound only keeps a broken random source from
// holding up the system's end.
constexpr int kRandomNames = 100;

// A copy of the program saving its file changes its copy beside it within
// moments (writing it, exchanging it, handing back what came out); one that
// nothing changed for this long was left by a copy that stopped.
constexpr int kLeftCopyQuietSeconds = 60;

int& leftCopyQuietSeconds()
{
    static int seconds = kLeftCopyQuietSeconds;
    return seconds;
}

const QString kUserFileEnding = QStringLiteral(".ovg");
const QString kKeptMark = QStringLiteral("-kept-");

// NAME of NAME.ovg (any case of the ending), or the whole name.
QString userFileBase(const QString& userFile)
{
    QString base = QFileInfo(userFile).fileName();
    if (base.endsWith(kUserFileEnding, Qt::CaseInsensitive))
        base.chop(kUserFileEnding.size());
    return base;
}

// "-kept-STAMP.ovg" for the first try, "-kept-STAMP-N.ovg" for the stamped
// ones after it, "-kept-STAMP-<8 hex>.ovg" for the random ones. Formatted
// with the C library: no Qt locale data on the system's end road.
QString keptEnding(const QString& stamp, int attempt)
{
    if (attempt > kStampedNames)
        return kKeptMark + stamp + u'-' + randomTag(8, 16) + kUserFileEnding;
    char tail[16] = "";
    if (attempt > 1)
        std::snprintf(tail, sizeof tail, "-%d", attempt);
    return kKeptMark + stamp + QLatin1String(tail) + kUserFileEnding;
}

// The names in `folder`, in order, until one is made. Empty path and a
// reason when the folder cannot take a new file; names taken never end it
// but the last.
std::pair<QString, QString> keepIn(const QString& folder, const QString& base, const QByteArray& bytes,
                                   const QString& stamp, int mode)
{
    for (int attempt = 1; attempt <= kStampedNames + kRandomNames; ++attempt) {
        const QString path = folder + u'/' + fittedFileName(folder, base, keptEnding(stamp, attempt));
        // A name seen taken is passed over without writing and syncing a
        // copy first: a classmate's squatters cost a look each, no more.
        // The exclusive creation still decides.
        if (nameTaken(path))
            continue;
        const WriteResult w = createFileExclusive(path, bytes, mode);
        if (w.written())
            return {path, {}};
        if (w.result != WriteResult::Exists)
            return {{}, w.reason};
    }
    return {{}, QStringLiteral("every name tried there was taken")};
}

// The account's home (see chosenHome).
QString homeFolder()
{
    const HomeFacts f = homeFacts();
    return chosenHome(f.home ? f.home->constData() : nullptr, f.homeIsFolder,
                      f.accountHome ? f.accountHome->constData() : nullptr);
}

// The folder ~/.orvanto/kept/ORIGIN (ORIGIN a keptFolderName), opened level
// by level without following a link, each missing level made with mode
// 0700 where `make` (see ownFolderBelow).
OwnFolder keptFolderInHome(bool make, const QString& origin)
{
    const QString home = homeFolder();
    if (home.isEmpty())
        return {{}, QStringLiteral("no home folder is known for this account")};
    return ownFolderBelow(home, {QStringLiteral(".orvanto"), QStringLiteral("kept"), origin}, make);
}

// Where the kept part ("-kept-...") of `name` in `folder` begins, when it
// is a name keepWork gives a kept file of the user file NAME (`base`):
// NAME-kept-*.ovg, or with NAME shortened exactly as fittedFileName
// shortens it for that ending in that folder (so another user's kept files,
// whose name only begins as this one's, are not taken).
std::optional<qsizetype> keptPartOf(const QString& folder, const QString& base, const QString& name)
{
    if (!name.endsWith(kUserFileEnding))
        return std::nullopt;
    for (qsizetype k = base.size(); k >= 0; --k) {
        if (!name.startsWith(QStringView(base).left(k)) || !QStringView(name).mid(k).startsWith(kKeptMark))
            continue;
        const QString ending = name.mid(k);
        if (ending.size() < kKeptMark.size() + kUserFileEnding.size())
            continue;
        if (fittedFileName(folder, base, ending) == name)
            return k;
    }
    return std::nullopt;
}

// A kept file found, and what it is listed by: its kept part without the
// ending, the stamp first, so that the list runs by the time each was kept
// (a NAME shortened to fit, or a "-2" after the stamp, would upset the
// order of whole names).
struct Found {
    QString order;
    QString path;
};

// The kept files of NAME in `folder` owned by `owner`: regular files with
// one name, looked at without following a link.
void keptIn(const QString& folder, const QString& base, uid_t owner, std::vector<Found>& found)
{
    for (const QString& name :
         ownFilesIn(folder, owner, [&](const QString& name) { return keptPartOf(folder, base, name).has_value(); }))
        found.push_back(
            {name.mid(*keptPartOf(folder, base, name)).chopped(kUserFileEnding.size()), folder + u'/' + name});
}

} // namespace

QString chosenHome(const char* home, bool homeIsFolder, const char* accountHome)
{
    if (home && home[0] == '/' && homeIsFolder)
        return QFile::decodeName(home);
    if (accountHome && accountHome[0] == '/')
        return QFile::decodeName(accountHome);
    return {};
}

QString keptFolderName(const QString& usersFolder)
{
    const QString whole = QDir::cleanPath(usersFolder);
    const QStringList names = whole.split(u'/', Qt::SkipEmptyParts);
    QString readable = names.mid(std::max<qsizetype>(0, names.size() - 2)).join(u'-').left(48);
    for (QChar& c : readable)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'-' && c != u'.' && c != u'_')
            c = u'_';
    if (readable.isEmpty() || readable.startsWith(u'.'))
        readable.prepend(u'_');
    return readable + u'-'
         + QString::fromLatin1(QCryptographicHash::hash(whole.toUtf8(), QCryptographicHash::Sha1).toHex().left(12));
}

QString keptStampNow()
{
    const time_t now = std::time(nullptr);
    tm parts{};
    char text[32];
    if (now != static_cast<time_t>(-1) && (::localtime_r(&now, &parts) || ::gmtime_r(&now, &parts))
        && std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts) == 15)
        return QString::fromLatin1(text, 15);
    return QStringLiteral("00000000-000000");
}

KeptWork keepWork(const QString& userFile, const QByteArray& bytes, const QString& stamp, std::optional<mode_t> mode,
                  bool besideReachable)
{
    KeptWork kept;
    const QString base = userFileBase(userFile);
    const int permissions = mode ? static_cast<int>(*mode & 0777) : -1;
    kept.besideFolder = QFileInfo(userFile).absolutePath();
    if (besideReachable)
        std::tie(kept.path, kept.besideReason) = keepIn(kept.besideFolder, base, bytes, stamp, permissions);
    else
        kept.besideReason = QStringLiteral("it cannot be reached");
    if (kept.written())
        return kept;
    const OwnFolder home = keptFolderInHome(true, keptFolderName(kept.besideFolder));
    kept.homeFolder = home.folder;
    if (!home.reason.isEmpty()) {
        kept.homeReason = home.reason;
        return kept;
    }
    std::tie(kept.path, kept.homeReason) = keepIn(home.folder, base, bytes, stamp, permissions);
    kept.inHome = kept.written();
    return kept;
}

std::vector<QString> keptFilesFor(const QString& userFile)
{
    const QFileInfo info(userFile);
    const QString folder = info.absolutePath();
    const QString base = userFileBase(userFile);
    // The file's owner's, and this account's: another account's save (an
    // instructor's) makes the file its own, and the student's kept work
    // beside it is still the student's.
    const uid_t owner = ownerAt(userFile).value_or(::geteuid());
    std::vector<Found> found;
    keptIn(folder, base, owner, found);
    if (owner != ::geteuid())
        keptIn(folder, base, ::geteuid(), found);
    // In the home, only what was kept from this folder: the folder as named,
    // or as it is reached without links (kept while named another way).
    QStringList origins{keptFolderName(folder)};
    if (const QString real = QFileInfo(folder).canonicalFilePath();
        !real.isEmpty() && !origins.contains(keptFolderName(real)))
        origins.push_back(keptFolderName(real));
    for (const QString& origin : origins) {
        const OwnFolder home = keptFolderInHome(false, origin);
        if (home.reason.isEmpty() && !sameFolder(home.folder, folder))
            keptIn(home.folder, base, ::geteuid(), found);
    }
    std::sort(found.begin(), found.end(),
              [](const Found& a, const Found& b) { return a.order != b.order ? a.order < b.order : a.path < b.path; });
    std::vector<QString> paths;
    paths.reserve(found.size());
    for (Found& f : found)
        paths.push_back(std::move(f.path));
    return paths;
}

std::vector<QString> keepLeftSaves(const QString& userFile)
{
    const ReadResult<QByteArray> atName = readFileBytes(userFile);
    std::vector<QByteArray> keptAlready;
    for (const QString& k : keptFilesFor(userFile))
        if (const ReadResult<QByteArray> bytes = readFileBytes(k))
            keptAlready.push_back(*bytes);
    const FilePlace place = placeOf(userFile);
    std::vector<QString> made;
    for (const LeftCopy& left : copiesLeftBeside(userFile, leftCopyQuietSeconds())) {
        const qint64 owner = left.seen.owner;
        // What an account that could not save the file put there is no
        // save of it, and not this program's to remove.
        if (!couldSaveFile(owner, owner == qint64(::geteuid()), groupsOf(owner), place))
            continue;
        const QByteArray& bytes = left.seen.bytes;
        if (!isWholeUserFile(bytes) || (atName && *atName == bytes))
            continue; // its own copy stopped half way, or what stands at the name: the stale sweep's
        if (std::find(keptAlready.begin(), keptAlready.end(), bytes) == keptAlready.end()) {
            const KeptWork kept = keepWork(userFile, bytes, keptStampNow(), ownFileMode(userFile).value_or(0600));
            if (!kept.written()) {
                std::fprintf(stderr, "%s\n", qUtf8Printable(keptWorkFailure(kept)));
                continue;
            }
            made.push_back(kept.path);
            keptAlready.push_back(bytes);
        }
        [[maybe_unused]] const bool gone = removeLeftCopy(left); // where it cannot go, it is never kept twice
    }
    return made;
}

void setLeftCopyQuietSecondsForTests(int seconds)
{
    leftCopyQuietSeconds() = seconds < 0 ? kLeftCopyQuietSeconds : seconds;
}

QString keptWorkNotice(const QString& userFile, const std::vector<QString>& kept)
{
    if (kept.empty())
        return {};
    const QString name = plainName(QFileInfo(userFile).fileName());
    QString text = QStringLiteral("Work from an earlier session with ") + name
                 + QStringLiteral(" was kept in a file of its own, since it could not go into ") + name
                 + QStringLiteral(": the system ended Orvanto before it was saved, or another copy of Orvanto had the "
                                  "file open at the time. It is ");
    if (kept.size() == 1) {
        text += QStringLiteral("in the file ") + plainName(kept.front()) + u'.' + vbCrLf;
        text += QStringLiteral("To go on with that work, sign in as a previous user with that file. It has not been "
                               "moved into ")
              + name + QStringLiteral(" or merged with it.");
        return text;
    }
    text += QStringLiteral("in these files:") + vbCrLf;
    for (const QString& path : kept)
        text += plainName(path) + vbCrLf;
    text += QStringLiteral("To go on with that work, sign in as a previous user with one of those files. None of "
                           "them has been moved into ")
          + name + QStringLiteral(" or merged with it.");
    return text;
}

QString keptWorkFailure(const KeptWork& kept)
{
    if (kept.written())
        return {};
    QString text = QStringLiteral("Your work could not be kept in a file of its own either: not in the users folder ")
                 + plainName(kept.besideFolder) + QStringLiteral(" (") + plainName(kept.besideReason) + u')';
    if (!kept.homeReason.isEmpty())
        text += (kept.homeFolder.isEmpty() ? QStringLiteral(", nor in a folder of your own")
                                           : QStringLiteral(", nor in ") + plainName(kept.homeFolder))
              + QStringLiteral(" (") + plainName(kept.homeReason) + u')';
    return text + u'.';
}

} // namespace orv
