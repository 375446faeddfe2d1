#include "platform/markfile.h"

#include "platform/filecopies.h"
#include "platform/processcheck.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QSysInfo>

#include <algorithm>
#include <ctime>

#include <pwd.h>
#include <unistd.h>

namespace orv {

namespace {

const QByteArray kMarkHeader = "Orvanto in-use mark";

} // namespace

QByteArray markText(const MarkHolder& h)
{
    QByteArray out = kMarkHeader + '\n';
    const auto field = [&out](const char* key, const QByteArray& value) {
        out += key;
        out += ' ';
        out += oneLine(value);
        out += '\n';
    };
    field("token", h.token);
    field("host", h.host);
    field("machine", h.machine);
    field("boot", h.boot);
    field("account", h.account);
    field("pid", QByteArray::number(h.pid));
    field("started", QByteArray::number(h.started));
    // Fixed width, so that a renewal rewrites the mark in place at its size.
    field("renewal", QByteArray::number(h.renewal).rightJustified(12, '0'));
    return out;
}

MarkHolder markHolderOfThisCopy()
{
    MarkHolder h;
    h.host = QSysInfo::machineHostName().toUtf8();
    h.machine = QSysInfo::machineUniqueId();
    h.boot = QSysInfo::bootUniqueId();
    h.pid = ::getpid();
    // Unknown only without /proc, where no copy can check a start either.
    h.started = std::max<qint64>(thisProcessStart(), 1);
    // An account without a name here is named by its number, so that the
    // mark still says whose it is where a folder shows one owner for all.
    const passwd* pw = ::getpwuid(::geteuid());
    h.account = pw ? QByteArray(pw->pw_name) : QByteArray::number(::geteuid());
    return h;
}

QByteArray markToken() { return randomTag(32, 16).toLatin1(); }

MarkParse parseMark(const QByteArray& bytes)
{
    if (!bytes.startsWith(kMarkHeader + '\n'))
        return {}; // another version's, or no mark at all
    const auto fields = headedFields(bytes, kMarkHeader);
    const auto field = [&fields](const char* key) {
        const auto it = fields.find(key);
        return it == fields.end() ? QByteArray() : it->second;
    };
    const auto fail = [](MarkDamage damage) { return MarkParse{std::nullopt, damage}; };
    const auto pid = wholeNumber(field("pid"), 1, kMaxPid);
    const auto started = wholeNumber(field("started"), 1, kMaxStart);
    const auto renewal = wholeNumber(field("renewal"), 0, kMaxRenewal);
    if (field("token").isEmpty())
        return fail(MarkDamage::NoToken);
    if (!pid)
        return fail(MarkDamage::ImpossiblePid);
    if (!started)
        return fail(MarkDamage::ImpossibleStart);
    if (!renewal)
        return fail(MarkDamage::ImpossibleRenewal);
    return {MarkHolder{field("token"), field("host"), field("machine"), field("boot"), field("account"), *pid, *started,
                       *renewal},
            MarkDamage::None};
}

MarkProblem markProblem(const SmallFile& read, const MarkParse& parsed)
{
    MarkProblem p;
    if (read.problem == SmallFile::Missing)
        return p;
    if (read.problem == SmallFile::NotAFile) {
        p.kind = MarkProblem::NotAFile;
        p.mode = read.st.st_mode;
    } else if (read.problem == SmallFile::TooLarge) {
        p.kind = MarkProblem::TooLarge;
    } else if (read.problem != SmallFile::None) {
        p.kind = MarkProblem::CannotRead;
        p.error = read.error;
    } else if (parsed.damage != MarkDamage::None) {
        p = {MarkProblem::Damaged, 0, 0, parsed.damage};
    } else if (!parsed.holder) {
        p.kind = MarkProblem::OtherVersion;
    }
    return p;
}

QString markNamed(const QString& file, const QString& ending)
{
    const QFileInfo info(file);
    const QString folder = info.absolutePath();
    // Hidden, so that it stays out of the students' way in file dialogs.
    const QString name = u'.' + info.fileName();
    QString mark = fittedFileName(folder, name, ending);
    // A name at the file system's limit still gets a mark of its own: the
    // shortened name is tagged with a hash of the whole, the same on every
    // machine and every build.
    if (mark != name + ending)
        mark = fittedFileName(folder, name,
                              u'-'
                                  + QString::fromLatin1(
                                      QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1).toHex().left(8))
                                  + ending);
    return folder + u'/' + mark;
}

QByteArray markKey(const struct stat& st, const std::optional<QByteArray>& bytes)
{
    QByteArray key = "owner " + QByteArray::number(qint64(st.st_uid)) + '\n';
    if (bytes)
        return key + "text\n" + *bytes;
    return key + "mode " + QByteArray::number(qint64(st.st_mode)) + " size " + QByteArray::number(qint64(st.st_size))
         + " changed " + QByteArray::number(nanoseconds(st.st_mtim));
}

MarkIdentity markIdentity(const struct stat& st, const std::optional<QByteArray>& bytes)
{
    MarkIdentity id;
    id.owner = st.st_uid;
    if (bytes)
        id.holder = parseMark(*bytes).holder;
    if (!id.holder)
        id.key = markKey(st, bytes);
    return id;
}

bool sameMark(const MarkIdentity& a, const MarkIdentity& b)
{
    if (a.owner != b.owner || bool(a.holder) != bool(b.holder))
        return false;
    if (!a.holder)
        return a.key == b.key;
    const MarkHolder &x = *a.holder, &y = *b.holder;
    return x.host == y.host && x.machine == y.machine && x.boot == y.boot && x.account == y.account && x.pid == y.pid
        && x.started == y.started;
}

qint64 nanoseconds(const timespec& t) { return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

qint64 folderNow(const QString& folder, const QString& near)
{
    NewFile probe = createFileBeside(folder + u'/' + near, 0600);
    if (!probe.path.isEmpty()) {
        struct stat st {};
        const bool known = ::fstat(probe.fd.get(), &st) == 0;
        probe.fd.close();
        ::unlink(nativeName(probe.path).constData());
        if (known)
            return nanoseconds(st.st_mtim);
    }
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return nanoseconds(now);
}

} // namespace orv
