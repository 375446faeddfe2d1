#pragma once
// What the in-use mark's tests through the real sign-in share: a lab's
// program folder with one student's file, marks as copies of Orvanto leave
// them, what stands in a folder, another account acting here, and another
// copy of the student program (this test program in its role, see
// childrole.cpp).
#include "core/signin.h"
#include "platform/fileinuse.h"
#include "platform/msgbox.h"
#include "tests/common/childcopy.h"
#include "tests/common/testsupport.h"

#include <QByteArray>
#include <QString>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <sys/types.h>

namespace orvtest {

QByteArray native(const QString& path);

// Ends the test program when a sign-in hangs (a pipe or a device read
// waiting for ever), so that the failure is named instead of timing out.
class Watchdog {
public:
    explicit Watchdog(const char* what, int seconds = 20);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool over_ = false;
    std::thread thread_;
};

// A program folder shared by a lab: the folder readable by all, users/
// writable by all (with the sticky bit when asked), one student's file in it.
struct Lab {
    ProgramFolder folder;
    QString users, path, first, second;
    Lab();
    ~Lab();
    void sticky(bool on) const;
    orv::SignInOutcome signIn() const;
    // Removes whatever stands in either mark's place (a test's own planting).
    void clearMarks() const;
    // The lab's user file, saved again with a password; nothing held after.
    void withPassword(const QString& password) const;
    // Another copy of the student program on the lab's file, with a private
    // umask: as the account nobody where `asNobody`, on the machine `host`
    // where given (a host name of its own: root only).
    std::unique_ptr<ChildCopy> copy(bool asNobody, const QString& host = {}) const;
};

// A mark as a copy of Orvanto leaves it; `edit` makes it another copy's.
QByteArray mark(const std::function<void(orv::MarkHolder&)>& edit);
// A mark made at `where`, last renewed half a minute more than `minutesAgo`
// minutes ago (negative: by a clock ahead of this one).
void writeMark(const QString& where, const QByteArray& bytes, int minutesAgo = 0);
// The copy that signed in: its mark under the one name or the other.
bool markedByThisCopy(const Lab& lab);
// Everything below `folder` as it stands: each entry's kind, owner, mode and
// bytes (or link target), never following a link.
std::map<QString, QString> treeOf(const QString& folder);
// The questions about other marks that a sign-in asked.
std::vector<orv::MsgRecord> questionsAsked();
// The naming tries stored in the user file at `path`.
int storedTries(const QString& path);
mode_t modeOf(const QString& path);

// For its life this process acts as another account than root and nobody:
// a classmate.
class AsClassmate {
public:
    static constexpr uid_t kUid = 4242;
    AsClassmate();
    ~AsClassmate();
    bool ok() const { return ok_; }

private:
    bool ok_ = false;
};

} // namespace orvtest
