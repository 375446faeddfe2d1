/*
 * Reads a small file by name without following a link, and reads an open descriptor whole under a
 * byte limit. It also parses a header line plus "key value" lines, checks digit-only numbers, and
 * looks up account names, cached group lists and the access ACL attribute. readSmallFile does an
 * lstat on the name, then an open with O_NOFOLLOW and O_NONBLOCK, then hands the descriptor to
 * readOpen, which does an fstat and reads to the end. The OpenRead problem is then folded into a
 * SmallFile problem. groupsOf keeps one process-wide map under one mutex.
 */
#include "platform/smallfile.h"

#include <QFile>
#include <QRandomGenerator>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace orv {

QByteArray nativeName(const QString& path) { return QFile::encodeName(path); }

QString errnoText(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

void pauseBeforeTryingAgain(int shortestMs, int spreadMs)
{
    // bounded(spreadMs) gives 0..spreadMs-1, so spreadMs must be above zero; with 50 and 100 the
    // wait is 50 to 149 ms.
    QThread::msleep(static_cast<unsigned long>(shortestMs + QRandomGenerator::global()->bounded(spreadMs)));
}

QString accountName(qint64 uid)
{
    // An id with no password entry gives its decimal number, such as "1234".
    if (const passwd* pw = ::getpwuid(static_cast<uid_t>(uid)))
        return QString::fromLocal8Bit(pw->pw_name);
    return QString::number(uid);
}

const std::vector<gid_t>& groupsOf(qint64 uid)
{
    // Never destroyed: the system's end road may save from an exit handler.
    static auto* lock = new std::mutex;
    static auto* known = new std::map<qint64, std::vector<gid_t>>;
    const std::lock_guard held(*lock);
    // A cached vector is returned by reference; map entries are never erased and their nodes never
    // move, so the reference stays valid.
    if (const auto it = known->find(uid); it != known->end())
        return it->second;
    std::vector<gid_t> groups;
    if (const passwd* pw = ::getpwuid(static_cast<uid_t>(uid))) {
        const std::string name = pw->pw_name;
        const gid_t base = pw->pw_gid;
        // When the buffer is too small, getgrouplist returns -1 and puts the needed size in count.
        // For example, an account in 40 groups fails with 32, count becomes 40, and the second try
        // fits.
        int count = 32;
        for (int tries = 0; tries < 4; ++tries) {
            groups.resize(static_cast<size_t>(count));
            const int wanted = count;
            // The count <= wanted test ends the loop when the call failed without asking for more
            // room.
            if (::getgrouplist(name.c_str(), base, groups.data(), &count) >= 0 || count <= wanted) {
                groups.resize(static_cast<size_t>(std::max(count, 0)));
                break;
            }
        }
    }
    // An empty list is stored too, such as for an id with no password entry, so it is not looked
    // up again.
    return (*known)[uid] = groups;
}

QByteArray accessAclOf(const QByteArray& path)
{
    QByteArray bytes(4096, '\0');
    // Any failure, including an attribute longer than the 4096-byte buffer, gives an empty result,
    // the same as no ACL.
    const ssize_t size = ::getxattr(path.constData(), "system.posix_acl_access", bytes.data(), size_t(bytes.size()));
    return size > 0 ? bytes.left(size) : QByteArray();
}

QByteArray accessAclOf(int fd)
{
    QByteArray bytes(4096, '\0');
    const ssize_t size = ::fgetxattr(fd, "system.posix_acl_access", bytes.data(), size_t(bytes.size()));
    return size > 0 ? bytes.left(size) : QByteArray();
}

QByteArray oneLine(QByteArray s)
{
    s.replace('\n', '?');
    s.replace('\r', '?');
    return s;
}

std::map<QByteArray, QByteArray> headedFields(const QByteArray& bytes, const QByteArray& header)
{
    std::map<QByteArray, QByteArray> fields;
    const QList<QByteArray> lines = bytes.split('\n');
    // split always returns at least one element, even for empty bytes, so front() is defined.
    if (lines.front() != header)
        return fields;
    for (const QByteArray& line : lines.mid(1)) {
        const qsizetype blank = line.indexOf(' ');
        // A line with no blank, or one that starts with a blank, is skipped. The value keeps any
        // later blanks, and emplace keeps the first of duplicate keys. For example, "uid 1000"
        // gives "uid" → "1000".
        if (blank > 0)
            fields.emplace(line.left(blank), line.mid(blank + 1));
    }
    return fields;
}

std::optional<qint64> wholeNumber(const QByteArray& text, qint64 min, qint64 max)
{
    // "-5" with min 0 keeps its '-', which then fails the digit check; "-0042" with min -100 gives
    // -42.
    const bool negative = min < 0 && text.startsWith('-');
    const QByteArray digits = negative ? text.mid(1) : text;
    // 18 digits never overflow a 64-bit number.
    if (digits.isEmpty() || digits.size() > 18)
        return std::nullopt;
    qint64 value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (negative)
        value = -value;
    if (value < min || value > max)
        return std::nullopt;
    return value;
}

bool Descriptor::close()
{
    if (fd_ < 0)
        return true;
    // fd_ is cleared even when close fails, so the destructor never closes the number a second
    // time.
    const bool ok = ::close(fd_) == 0;
    fd_ = -1;
    return ok;
}

QString kindOfFile(unsigned mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISLNK(mode))
        return QStringLiteral("a symbolic link");
    if (S_ISFIFO(mode))
        return QStringLiteral("a named pipe");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    // Character and block devices both end here.
    return QStringLiteral("a device");
}

QString linkRefusal() { return QStringLiteral("it is a symbolic link, and no file is written through one"); }

QString otherAccountsRefusal(qint64 uid)
{
    return QStringLiteral("it belongs to the account %1, not to this one").arg(accountName(uid));
}

QString doesNotExistReason() { return QStringLiteral("it does not exist"); }

QString cannotOpenReason(int code) { return QStringLiteral("it cannot be opened (%1)").arg(errnoText(code)); }

QString cannotExamineReason(int code) { return QStringLiteral("it cannot be examined (%1)").arg(errnoText(code)); }

QString cannotReadReason(int code) { return QStringLiteral("it cannot be read (%1)").arg(errnoText(code)); }

OpenRead readOpen(int fd, qint64 maxBytes)
{
    OpenRead r;
    // The descriptor's own stat is checked, so the size and type checks apply to the file actually
    // opened.
    if (::fstat(fd, &r.st) != 0) {
        r.problem = OpenRead::CannotStat;
        r.error = errno;
        return r;
    }
    if (!S_ISREG(r.st.st_mode)) {
        r.problem = OpenRead::NotRegular;
        return r;
    }
    if (r.st.st_size > maxBytes) {
        r.problem = OpenRead::TooLarge;
        return r;
    }
    r.bytes.reserve(static_cast<qsizetype>(r.st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            r.problem = OpenRead::CannotRead;
            r.error = errno;
            return r;
        }
        if (n == 0)
            return r;
        // st_size may be stale. With a limit of 4096, 4000 bytes read and a further 200 make 4200,
        // which gives TooLarge.
        if (r.bytes.size() + n > maxBytes) { // it grew while being read
            r.problem = OpenRead::TooLarge;
            return r;
        }
        r.bytes.append(buffer, n);
    }
}

SmallFile readSmallFile(const QString& path)
{
    SmallFile f;
    const auto fail = [&f](SmallFile::Problem problem, int error) {
        f.problem = problem;
        f.error = error;
        return f;
    };
    const QByteArray name = nativeName(path);
    // What is not a regular file is judged by its name alone, never opened.
    if (::lstat(name.constData(), &f.st) != 0) {
        f.st = {};
        return fail(SmallFile::Missing, errno);
    }
    if (!S_ISREG(f.st.st_mode))
        return fail(SmallFile::NotAFile, 0);
    // O_NONBLOCK keeps the open from waiting on a pipe put there after the lstat. O_NOFOLLOW fails
    // with ELOOP on a link.
    Descriptor fd(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
    if (!fd.valid()) {
        if (errno != ELOOP)
            return fail(SmallFile::CannotOpen, errno);
        // Made a link since the look above: judged as the link it is now.
        f.st.st_mode = S_IFLNK | 0777;
        return fail(SmallFile::NotAFile, 0);
    }
    const OpenRead read = readOpen(fd.get(), kMaxSmallFileBytes);
    fd.close();
    // The lstat result is kept only when the fstat on the open file failed.
    if (read.problem != OpenRead::CannotStat)
        f.st = read.st;
    switch (read.problem) {
    case OpenRead::None: f.bytes = read.bytes; return f;
    case OpenRead::NotRegular: return fail(SmallFile::NotAFile, 0);
    case OpenRead::TooLarge: return fail(SmallFile::TooLarge, 0);
    case OpenRead::CannotStat:
    case OpenRead::CannotRead: break;
    }
    // Both CannotStat and CannotRead end as CannotRead with the saved errno.
    return fail(SmallFile::CannotRead, read.error);
}

} // namespace orv
