#pragma once
// Whether a process of this machine is a running copy of this program, run
// by a given account: what a mark of this machine says of the copy that made
// it is checked against what /proc tells of that process now. The facts are
// read first (processFacts), then judged by pure functions of them.
#include <QByteArray>
#include <QtGlobal>
#include <optional>

namespace orv {

// No system numbers its processes higher (Linux's limit).
inline constexpr qint64 kMaxPid = qint64(1) << 22;
// A process's start in clock ticks since boot: past centuries is none.
inline constexpr qint64 kMaxStart = qint64(1) << 50;

enum class CopyRunning {
    No,          // no copy of this program runs as said
    Yes,         // it does, run by that account
    Unconfirmed, // a process as said, run by that account, whose program this account may not see
};

// What this machine tells of a process, from its /proc/PID/stat and status
// and the link to its program.
struct ProcessFacts {
    qint64 start = -1;  // clock ticks since boot; -1 unknown
    qint64 uid = -1;    // its effective user id; -1 unknown
    QByteArray name;    // its command name
    QByteArray program; // the program it runs; empty where this account may not see it (or it has ended)
    char state = 0;     // its state letter ('R', 'S', 'Z' ...); 0 unknown
};
// The facts in the texts of /proc/PID/stat and /proc/PID/status, and the
// program its link names.
ProcessFacts processFactsFrom(const QByteArray& stat, const QByteArray& status, const QByteArray& program);

// Whether `p` has ended though its number still stands: a zombie (Z), whose
// parent has not yet looked at its end, or dead (X). Such a process runs no
// program any more.
bool processEnded(const ProcessFacts& p);
// Judged from the facts: `p` (nothing where there is no such process) is a
// running copy of the program `self` is, started `started` clock ticks after
// boot with `uid` as its effective user id (the same command, from a
// program file of the same name, whichever folder it lies in).
CopyRunning copyRunningFrom(const std::optional<ProcessFacts>& p, const std::optional<ProcessFacts>& self,
                            qint64 started, qint64 uid);
// Judged from the facts: `p` may still run as started `started` clock ticks
// after boot, false only where it has certainly ended (no such process, one
// that has ended, or one started at another time).
bool processMayRunFrom(const std::optional<ProcessFacts>& p, qint64 started);

// Process `pid`, started `started` clock ticks after boot, with `uid` as its
// effective user id, running this program (see copyRunningFrom).
CopyRunning copyRunning(qint64 pid, qint64 started, qint64 uid);
// Whether process `pid`, started `started` clock ticks after boot, may
// still run: false only where it has certainly ended, whatever program it
// runs and whoever runs it (see processMayRunFrom).
bool processMayRun(qint64 pid, qint64 started);
// This process's start in clock ticks since boot; -1 where /proc cannot tell.
qint64 thisProcessStart();

} // namespace orv
