#include "core/signin.h"

#include "core/folderverdict.h"
#include "core/keptwork.h"
#include "core/marktexts.h"
#include "core/modorvan.h"
#include "core/nextunknown.h"
#include "core/userfile.h"
#include "core/userrecord.h"
#include "platform/msgbox.h"
#include "platform/textfile.h"

#include <QFileInfo>

#include <set>
#include <vector>

namespace orv {

namespace {

// Nothing of a refused file stays: neither its record nor its mark. A mark
// that cannot be removed keeps the file from the next sign-in elsewhere,
// which the student learns now.
void refuse()
{
    if (const QString stuck = releaseUserFile(); !stuck.isEmpty())
        MsgBox(stuck, MsgButtons::OkOnly, MsgIcon::Exclamation);
    ResetUserRecord();
}

// Work of an earlier session with this file that a system's end kept in a
// file of its own is told once in the program's run, once the student is let
// in: it is neither moved nor merged. A save that a stopped copy left under
// its temporary name is kept first, and told as what it is.
void tellKeptWork(const QString& path)
{
    static auto* told = new std::set<QString>;
    const std::vector<QString> left = keepLeftSaves(path);
    told->insert(left.begin(), left.end());
    if (!left.empty())
        MsgBox(leftSavesKeptText(path, left), MsgButtons::OkOnly, MsgIcon::Information);
    // A file kept because it stood in the file's place without being a
    // save of Orvanto is no work of the student's, and is told as what it is.
    std::vector<QString> work, others;
    for (const QString& kept : keptFilesFor(path)) {
        if (!told->insert(kept).second)
            continue;
        const ReadResult<QByteArray> bytes = readFileBytes(kept);
        (bytes && !isWholeUserFile(*bytes) ? others : work).push_back(kept);
    }
    if (!work.empty())
        MsgBox(keptWorkNotice(path, work), MsgButtons::OkOnly, MsgIcon::Information);
    if (!others.empty())
        MsgBox(keptOtherFilesNotice(path, others), MsgButtons::OkOnly, MsgIcon::Information);
}

} // namespace

SignInOutcome signInFromUserFile(const QString& path, bool checkName)
{
    auto& m = modOrvan;
    if (checkName && path.right(3) != QLatin1String("ovg"))
        return {SignInResult::NotAUserFile, {}};
    if (QString missing = userFileNotFoundText(path, fileReach(path)); !missing.isEmpty())
        return {SignInResult::NotFound, std::move(missing)};
    // The file is marked before it is read: a second copy is refused before
    // it could ask for the password or upgrade the file. Where the student
    // chose to open it over another copy's mark, that mark stays until the
    // student is let in.
    if (QFileInfo(path).isFile()) {
        const UserFileHold held = holdUserFile(path);
        if (held.result != UserFileHold::Held)
            refuse();
        if (held.result == UserFileHold::Failed)
            return {SignInResult::Unreadable, signInMarkUnwritableText(path, held.text)};
        if (held.result == UserFileHold::Refused)
            return {SignInResult::InUse, held.text};
    }
    m.UserFilePath = path;
    // Read again (once or twice) when the copy whose mark was taken over
    // saved the file after it was read here.
    for (int reads = 1;; ++reads) {
        if (!ReadUserFile()) {
            refuse();
            return {SignInResult::Unreadable, {}};
        }
        if (isTrue(m.PasswordRequired) && !isTrue(m.PasswordVerified)) {
            refuse();
            return {SignInResult::PasswordRefused, {}};
        }
        const UserFileHold taken = takeOverUserFile();
        if (taken.result == UserFileHold::Changed && reads < 3)
            continue;
        if (taken.result == UserFileHold::Failed) {
            refuse();
            return {SignInResult::Unreadable, signInMarkUnwritableText(path, taken.text)};
        }
        if (taken.result == UserFileHold::Refused) {
            refuse();
            return {SignInResult::InUse, taken.text};
        }
        break;
    }
    tellKeptWork(path);
    if (m.CurrentUnknown == 0) {
        m.QuitReason = QStringLiteral("AllDone");
        m.AllUnknownsDone = kTrue;
        return {SignInResult::AllDone, {}};
    }
    if (QString why; !OpenCurrentUnknown(&why))
        return {SignInResult::UnknownUnreadable, why};
    return {SignInResult::Loaded, {}};
}

} // namespace orv
