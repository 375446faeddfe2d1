/*
 * Reads whole files into a ReadResult. readFileBytes opens by path and seenWithoutLink opens
 * without following a link, and both hand the descriptor to readOpenFile, which turns readOpen's
 * outcome into bytes or a reason, along with the owner.
 */
#include "platform/fileseen.h"

#include <cerrno>

#include <fcntl.h>

namespace orv {

ReadResult<QByteArray> readOpenFile(const Descriptor& file)
{
    ReadResult<QByteArray> r;
    OpenRead read = readOpen(file.get(), kMaxReadBytes);
    // The owner is kept in every case except a failed stat or a non-regular file, so a file that
    // is too large or unreadable still tells whose it is.
    if (read.problem != OpenRead::CannotStat && read.problem != OpenRead::NotRegular)
        r.owner = read.st.st_uid;
    switch (read.problem) {
    case OpenRead::None: r.emplace(std::move(read.bytes)); break;
    case OpenRead::NotRegular: r.reason = QStringLiteral("it is not a regular file"); break;
    case OpenRead::TooLarge:
        r.reason = QStringLiteral("it is larger than any file of its kind (more than %1 bytes)").arg(kMaxReadBytes);
        break;
    case OpenRead::CannotStat:
    case OpenRead::CannotRead: r.reason = cannotReadReason(read.error); break;
    }
    return r;
}

std::optional<FileSeen> seenWithoutLink(const QString& path)
{
    const Descriptor fd(
        ::open(nativeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    // A failed open (a link at the name, refused by O_NOFOLLOW, or nothing there) yields an empty
    // result, so nothing is seen.
    return seenIn(fd.valid() ? readOpenFile(fd) : ReadResult<QByteArray>{});
}

ReadResult<QByteArray> readFileBytes(const QString& path)
{
    // Non-blocking, so that a pipe in the file's place does not hold the
    // program in open(2); it is refused by the reader like any other non-file.
    const Descriptor file(::open(nativeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!file.valid()) {
        ReadResult<QByteArray> r;
        // A missing file gets its own words; any other open error is worded from its errno.
        r.reason = errno == ENOENT ? doesNotExistReason() : cannotOpenReason(errno);
        return r;
    }
    return readOpenFile(file);
}

} // namespace orv
