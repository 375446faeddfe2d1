#include "platform/ownfiles.h"

#include "platform/smallfile.h"

#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <memory>

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv {

namespace {

// What may stand at one level of the chain: only a folder of this
// account's own, never a link (where another put one, what is written
// there would go wherever it leads). Empty when usable; else why not.
QString levelRefusal(const struct stat& st)
{
    if (S_ISLNK(st.st_mode))
        return linkRefusal();
    if (!S_ISDIR(st.st_mode))
        return QStringLiteral("it is %1, not a folder").arg(kindOfFile(st.st_mode));
    if (st.st_uid != ::geteuid())
        return otherAccountsRefusal(st.st_uid);
    return {};
}

// Looks at the level `name` in `parent`, making it (0700) where it is
// missing and `make`: empty when a folder of this account's own stands
// there (`made` where this call made it); else why not.
QString lookAtLevel(const Descriptor& parent, const char* name, bool make, bool* made)
{
    struct stat st {};
    *made = false;
    if (::fstatat(parent.get(), name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT || !make)
            return errno == ENOENT ? doesNotExistReason() : cannotExamineReason(errno);
        *made = ::mkdirat(parent.get(), name, 0700) == 0;
        if (!*made && errno != EEXIST)
            return QStringLiteral("it cannot be made (%1)").arg(errnoText(errno));
        if (::fstatat(parent.get(), name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            return cannotExamineReason(errno);
    }
    return levelRefusal(st);
}

// Opens the level `name` of `parent` without following a link, and judges
// it again as opened: what was looked at may have been swapped meanwhile.
// Made by this call (`made`), it is made private: the umask may have taken
// the owner's own bits away. Empty when opened into `next`; else why not.
QString openLevel(const Descriptor& parent, const char* name, bool made, Descriptor& next)
{
    next = Descriptor(::openat(parent.get(), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!next.valid())
        return errno == ELOOP   ? linkRefusal()
             : errno == ENOTDIR ? QStringLiteral("it is not a folder")
                                : cannotOpenReason(errno);
    struct stat st {};
    if (::fstat(next.get(), &st) != 0)
        return cannotExamineReason(errno);
    if (QString why = levelRefusal(st); !why.isEmpty())
        return why;
    if (made && (st.st_mode & 07777) != 0700 && ::fchmod(next.get(), 0700) != 0)
        return QStringLiteral("it cannot be made private (%1)").arg(errnoText(errno));
    return {};
}

} // namespace

HomeFacts homeFacts()
{
    HomeFacts f;
    if (const char* home = std::getenv("HOME")) {
        f.home = QByteArray(home);
        struct stat st {};
        f.homeIsFolder = ::stat(home, &st) == 0 && S_ISDIR(st.st_mode);
    }
    const long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        f.accountHome = QByteArray(found->pw_dir);
    return f;
}

OwnFolder ownFolderBelow(const QString& base, const QStringList& levels, bool make)
{
    OwnFolder r;
    QString path = base;
    Descriptor parent(::open(nativeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!parent.valid()) {
        r.folder = path;
        r.reason = cannotOpenReason(errno);
        return r;
    }
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    for (const QString& level : levels) {
        const QByteArray name = nativeName(level);
        path += (path.endsWith(u'/') ? QString() : QStringLiteral("/")) + level;
        r.folder = path;
        bool made = false;
        Descriptor next;
        r.reason = lookAtLevel(parent, name.constData(), make, &made);
        if (r.reason.isEmpty())
            r.reason = openLevel(parent, name.constData(), made, next);
        if (!r.reason.isEmpty())
            return r;
        parent = std::move(next);
    }
    return r;
}

std::vector<QString> ownFilesIn(const QString& folder, uid_t owner, const std::function<bool(const QString&)>& named)
{
    std::vector<QString> names;
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(nativeName(folder).constData()), ::closedir);
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir.get())) {
        const QString name = QFile::decodeName(entry->d_name);
        if (!named(name))
            continue;
        struct stat st {};
        if (::fstatat(::dirfd(dir.get()), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode)
            && st.st_nlink == 1 && st.st_uid == owner)
            names.push_back(name);
    }
    return names;
}

bool sameFolder(const QString& a, const QString& b)
{
    struct stat sa {};
    struct stat sb {};
    return ::stat(nativeName(a).constData(), &sa) == 0 && ::stat(nativeName(b).constData(), &sb) == 0
        && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool nameTaken(const QString& path)
{
    struct stat st {};
    return ::lstat(nativeName(path).constData(), &st) == 0;
}

std::optional<mode_t> ownFileMode(const QString& path)
{
    struct stat st {};
    if (::lstat(nativeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
        return st.st_mode & 0777;
    return std::nullopt;
}

std::optional<uid_t> ownerAt(const QString& path)
{
    struct stat st {};
    if (::stat(nativeName(path).constData(), &st) == 0)
        return st.st_uid;
    return std::nullopt;
}

} // namespace orv
