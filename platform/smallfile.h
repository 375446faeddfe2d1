#pragma once
// Small text files that copies of the program leave for each other in a
// shared folder (the in-use marks): a header line, then "key value" lines.
// Another account may have put anything at such a name, so they are read
// without following a link, without waiting on a pipe, and never beyond a
// small size; every number in them is checked as it is read. Also the few
// system facts every file routine names: a path as the system takes it, an
// error's words, an account's name.
#include <QByteArray>
#include <QString>
#include <cerrno>
#include <map>
#include <optional>
#include <vector>

#include <sys/stat.h>
#include <sys/types.h>

namespace orv {

// A path as the system calls take it.
QByteArray nativeName(const QString& path);

// An open descriptor, closed on every way out (none: negative).
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { close(); }
    Descriptor(Descriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        if (this != &other) {
            close();
            fd_ = other.fd_;
            other.fd_ = -1;
        }
        return *this;
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // The result of close(2): on some file systems a write error shows only here.
    bool close();

private:
    int fd_;
};
// The system's words for an error number.
QString errnoText(int code);
// Waits `shortestMs` and a random part of up to `spreadMs` more before a
// step on a shared name is tried again, so that copies that met there at
// one moment try again at different moments.
void pauseBeforeTryingAgain(int shortestMs, int spreadMs);
// The account's name for a user id, or the number where it has none.
QString accountName(qint64 uid);
// The groups of an account (its own and those it is a member of), for what
// it may read or write; looked up once per account, from any thread.
const std::vector<gid_t>& groupsOf(qint64 uid);
// The access ACL of the file at `path`, or of the open file `fd`, as the
// system keeps it (the attribute system.posix_acl_access); empty for none.
QByteArray accessAclOf(const QByteArray& path);
QByteArray accessAclOf(int fd);
// `s` on one line: line breaks become '?', so that a value never makes a
// field of its own.
QByteArray oneLine(QByteArray s);

// No such file is larger; a larger one is no file of the program's.
inline constexpr qint64 kMaxSmallFileBytes = 4096;

// "key value" lines after `header`; empty when the first line differs.
std::map<QByteArray, QByteArray> headedFields(const QByteArray& bytes, const QByteArray& header);
// A whole number written as plain digits, with a minus sign only where `min`
// is negative, within min..max; nothing else (no blanks, no plus sign).
std::optional<qint64> wholeNumber(const QByteArray& text, qint64 min, qint64 max);
// What a file that is not a regular one is, in words ("a folder", ...).
QString kindOfFile(unsigned mode);
// Why a name cannot be used, in the writers' words, which can follow the
// name: a link there, a file of another account, an error of the system.
QString linkRefusal();                    // "it is a symbolic link, and no file is written through one"
QString otherAccountsRefusal(qint64 uid); // "it belongs to the account NAME, not to this one"
QString doesNotExistReason();             // "it does not exist"
QString cannotOpenReason(int code);       // "it cannot be opened (WHY)"
QString cannotExamineReason(int code);    // "it cannot be examined (WHY)"
QString cannotReadReason(int code);       // "it cannot be read (WHY)"

// An open file read whole (see readOpen).
struct OpenRead {
    enum class Problem {
        None,       // bytes is the whole file
        CannotStat, // error says why
        NotRegular, // st tells what it is
        TooLarge,   // more than the bytes asked for, or it grew while read
        CannotRead, // error says why
    };
    using enum Problem;
    Problem problem = None;
    int error = 0;
    struct stat st {}; // as the open file tells it (but for CannotStat)
    QByteArray bytes;
};
// The whole of the open file `fd` from where it stands, when it is a regular
// file of at most `maxBytes`.
OpenRead readOpen(int fd, qint64 maxBytes);

// A small file as read (see readSmallFile).
struct SmallFile {
    enum class Problem {
        None,       // bytes is the whole file
        Missing,    // nothing can be seen at the name (error says why; st_mode 0)
        NotAFile,   // not a regular file, never opened (st tells what it is)
        TooLarge,   // a regular file larger than kMaxSmallFileBytes
        CannotOpen, // a regular file that cannot be opened (error)
        CannotRead, // opened, but it cannot be read (error)
    };
    using enum Problem;
    Problem problem = None;
    std::optional<QByteArray> bytes; // problem None: the whole file
    struct stat st {};               // what stands at the name
    int error = 0;                   // Missing, CannotOpen, CannotRead: the system's error
    // Something was seen at the name (st tells what).
    bool seen() const { return st.st_mode != 0; }
    // Nothing stands at the name: nothing was found there (nor a folder on
    // the way), or what was found went before it could be opened or read;
    // nothing read is nothing there too. Not what this account may not see
    // (Missing for another error).
    bool nothingThere() const
    {
        return (!seen() && error == 0)
            || (problem != None && problem != NotAFile && problem != TooLarge && (error == ENOENT || error == ENOTDIR));
    }
};
// Reads a small file (at most kMaxSmallFileBytes) without waiting and
// without following a link; what is not a regular file is never opened.
SmallFile readSmallFile(const QString& path);

} // namespace orv
