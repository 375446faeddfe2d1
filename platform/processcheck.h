#pragma once
// Whether a process of this machine is a running copy of this program, run
// by a given account: what a mark of this machine says of the copy that made
// it is checked against what /proc tells of that process now.
#include <QtGlobal>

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

// Process `pid`, started `started` clock ticks after boot, with `uid` as its
// effective user id, running this program (the same command, from a program
// file of the same name, whichever folder it lies in).
CopyRunning copyRunning(qint64 pid, qint64 started, qint64 uid);
// Whether process `pid`, started `started` clock ticks after boot, may
// still run: false only where it has certainly ended (no such process, or
// one started at another time), whatever program it runs and whoever runs it.
bool processMayRun(qint64 pid, qint64 started);
// This process's start in clock ticks since boot; -1 where /proc cannot tell.
qint64 thisProcessStart();

} // namespace orv
