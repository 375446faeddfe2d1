/*
 * Makes and finds temporary files beside a target. randomTag gives the random part, and
 * fittedFileName shortens the target's name so that name plus ending fits the folder's byte limit.
 * createFileBeside combines them to create such a file exclusively. copyNamesBeside fits the name
 * the same way with a six-zero tag, so that it can recognise the names createFileBeside makes by
 * their length, stem and suffix.
 */
#include "platform/filecopies.h"

#include <QDir>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv {

namespace {

// The longest name a file in `folder` may have, in bytes.
qsizetype nameLimit(const QString& folder)
{
    const long limit = ::pathconf(nativeName(folder).constData(), _PC_NAME_MAX);
    // When pathconf fails or reports no limit (-1), 255 bytes is assumed.
    return limit > 0 ? static_cast<qsizetype>(limit) : 255;
}

} // namespace

QString randomTag(int count, int base)
{
    // The counter is shared by all calls, so two fallback draws in the same nanosecond still
    // differ.
    static std::atomic<quint64> counter{0};
    const auto draw = [] {
        quint64 value = 0;
        // When the random read fails or comes up short, the draw falls back to mixing the clock,
        // process id and counter.
        if (::getrandom(&value, sizeof value, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof value))
            return value;
        timespec ts{};
        ::clock_gettime(CLOCK_REALTIME, &ts);
        quint64 z = (quint64(ts.tv_sec) * 1'000'000'007u) ^ quint64(ts.tv_nsec) ^ (quint64(::getpid()) << 40)
                  ^ (++counter * 0x9e3779b97f4a7c15u);
        // Mixed, so that each of them reaches every bit (splitmix64's finish).
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
        return z ^ (z >> 31);
    };
    // Each draw gives as many digits as fit in 40 of its bits, so that
    // every digit is as likely as any other.
    int perDraw = 0;
    // This counts the powers of base that fit in 2^40: for base 36 it gives 7, since 36^7 ≤ 2^40 <
    // 36^8, so a six-digit tag needs one draw. Base must be 2..36 to index the digit string.
    for (quint64 span = quint64(1) << 40; span >= quint64(base); span /= quint64(base))
        ++perDraw;
    QString tag;
    tag.reserve(count);
    quint64 value = 0;
    for (int i = 0; i < count; ++i) {
        if (i % perDraw == 0)
            value = draw();
        // Digits are taken lowest first from the current draw.
        tag += QLatin1Char("0123456789abcdefghijklmnopqrstuvwxyz"[value % quint64(base)]);
        value /= quint64(base);
    }
    return tag;
}

QString fittedFileName(const QString& folder, QString name, const QString& ending)
{
    // The limit counts native bytes: with a 255-byte limit and a 13-byte ending, the name is cut
    // to 242 bytes. A name cut to nothing leaves the ending alone.
    const qsizetype limit = nameLimit(folder) - nativeName(ending).size();
    while (!name.isEmpty() && nativeName(name).size() > limit)
        name.chop(name.back().isLowSurrogate() && name.size() > 1 ? 2 : 1);
    return name + ending;
}

NewFile createFileBeside(const QString& target, mode_t mode)
{
    const QFileInfo info(target);
    const QString folder = info.absolutePath();
    NewFile made;
    // Starting at EEXIST enters the loop. Only a name collision retries, up to 100 times, and any
    // other error stops at once with an invalid fd and an empty path.
    made.error = EEXIST;
    for (int attempt = 0; attempt < 100 && made.error == EEXIST; ++attempt) {
        const QString path = folder + u'/'
                           + fittedFileName(folder, info.fileName(),
                                            u'.' + randomTag(6, 36) + QLatin1String(kTemporarySuffix));
        made.fd = Descriptor(
            ::open(nativeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        made.error = made.fd.valid() ? 0 : errno;
        if (made.fd.valid())
            made.path = path;
    }
    return made;
}

QStringList copyNamesBeside(const QString& path)
{
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    // ".000000" is as long as '.' plus the six-character tag, so the pattern is as long as the
    // names createFileBeside makes here.
    const QString pattern = fittedFileName(folder, info.fileName(), QStringLiteral(".000000") + kTemporarySuffix);
    const QString stem = pattern.left(pattern.size() - 7 - qsizetype(std::strlen(kTemporarySuffix)));
    QStringList names;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (name.size() == pattern.size() && name.startsWith(stem + u'.') && name.endsWith(kTemporarySuffix))
            names << name;
    return names;
}

} // namespace orv
