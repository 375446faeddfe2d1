#include "platform/processcheck.h"

#include "platform/smallfile.h"

#include <QByteArray>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <optional>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace orv {

namespace {

QByteArray readProcFile(qint64 pid, const char* name)
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%lld/%s", static_cast<long long>(pid), name);
    const Descriptor fd(::open(path, O_RDONLY | O_CLOEXEC));
    if (!fd.valid())
        return {};
    char buffer[4096];
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    return n > 0 ? QByteArray(buffer, n) : QByteArray();
}

// The `index`th field of `line` parted by blanks (0 the first), or empty.
QByteArray field(const QByteArray& line, int index)
{
    qsizetype from = 0;
    for (int i = 0; i < index; ++i) {
        from = line.indexOf(' ', from);
        if (from < 0)
            return {};
        ++from;
    }
    const qsizetype to = line.indexOf(' ', from);
    return line.mid(from, to < 0 ? -1 : to - from);
}

// The running program of `pid`, as its link in /proc names it (a program
// replaced on the disk since it started is still the same program).
QByteArray processProgram(qint64 pid)
{
    char link[64], target[PATH_MAX];
    std::snprintf(link, sizeof link, "/proc/%lld/exe", static_cast<long long>(pid));
    const ssize_t n = ::readlink(link, target, sizeof target);
    if (n <= 0)
        return {};
    QByteArray program(target, n);
    if (program.endsWith(" (deleted)"))
        program.chop(10);
    return program;
}

// The process of that number, or nothing when there is none.
std::optional<ProcessFacts> processFacts(qint64 pid)
{
    if (pid <= 0 || pid > kMaxPid)
        return std::nullopt;
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
        return std::nullopt;
    return processFactsFrom(readProcFile(pid, "stat"), readProcFile(pid, "status"), processProgram(pid));
}

// This process, as other copies see it: read once per process (a fork is a
// process of its own), never destroyed (an exit handler may still ask).
const std::optional<ProcessFacts>& ownFacts()
{
    struct Own {
        qint64 pid = 0;
        std::optional<ProcessFacts> facts;
    };
    static auto* own = new Own;
    if (own->pid != ::getpid()) {
        own->pid = ::getpid();
        own->facts = processFacts(own->pid);
    }
    return own->facts;
}

} // namespace

ProcessFacts processFactsFrom(const QByteArray& stat, const QByteArray& status, const QByteArray& program)
{
    ProcessFacts p;
    // The command name stands in brackets and may hold anything, brackets
    // and blanks too: the fields after it begin after the last bracket.
    const qsizetype open = stat.indexOf('('), close = stat.lastIndexOf(')');
    if (open >= 0 && close > open) {
        p.name = stat.mid(open + 1, close - open - 1);
        const QByteArray after = stat.mid(close + 2);
        // Field 3 of the line, its state; field 22, its start.
        if (const QByteArray state = field(after, 0); state.size() == 1)
            p.state = state[0];
        p.start = wholeNumber(field(after, 19), 0, kMaxStart).value_or(-1);
    }
    if (const qsizetype at = status.indexOf("\nUid:"); at >= 0) {
        // Real, effective, saved and file-system ids: the effective one owns what it makes.
        const QByteArray ids = status.mid(at + 5, status.indexOf('\n', at + 5) - at - 5).simplified();
        p.uid = wholeNumber(field(ids, 1), 0, kMaxStart).value_or(-1);
    }
    p.program = program;
    return p;
}

bool processEnded(const ProcessFacts& p) { return p.state == 'Z' || p.state == 'X' || p.state == 'x'; }

CopyRunning copyRunningFrom(const std::optional<ProcessFacts>& p, const std::optional<ProcessFacts>& self,
                            qint64 started, qint64 uid)
{
    if (!p || processEnded(*p) || p->start != started || p->uid != uid)
        return CopyRunning::No;
    if (!self || p->name != self->name)
        return CopyRunning::No;
    if (p->program.isEmpty() || self->program.isEmpty())
        return CopyRunning::Unconfirmed;
    // This program wherever it was installed: a lab PC may have it in more
    // than one folder, and each copy is the same program.
    const auto fileName = [](const QByteArray& program) { return program.mid(program.lastIndexOf('/') + 1); };
    return fileName(p->program) == fileName(self->program) ? CopyRunning::Yes : CopyRunning::No;
}

bool processMayRunFrom(const std::optional<ProcessFacts>& p, qint64 started)
{
    return p && !processEnded(*p) && (p->start < 0 || p->start == started);
}

CopyRunning copyRunning(qint64 pid, qint64 started, qint64 uid)
{
    return copyRunningFrom(processFacts(pid), ownFacts(), started, uid);
}

bool processMayRun(qint64 pid, qint64 started) { return processMayRunFrom(processFacts(pid), started); }

qint64 thisProcessStart()
{
    const auto& self = ownFacts();
    return self ? self->start : -1;
}

} // namespace orv
