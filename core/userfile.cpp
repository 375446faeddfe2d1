#include "core/userfile.h"

#include "core/coreservices.h"
#include "core/keptwork.h"
#include "core/marktexts.h"
#include "core/modorvan.h"
#include "core/programversion.h"
#include "core/userrecord.h"
#include "platform/fileinuse.h"
#include "platform/msgbox.h"
#include "platform/ownfiles.h"
#include "platform/runtime.h"
#include "platform/textfile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTimer>

#include <cstdio>
#include <set>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace orv {

namespace {

// What the user-file routines keep for the whole session, in one object
// made before the system's end road is installed (prepareUserFileMark), so
// that it outlives that road's exit handler.
// The user file as this copy read it at sign-in, or last wrote it: a save
// replaces that file and nothing else. In a users/ folder that every
// account may write, a classmate could put a link in its place, or another
// file; the save is refused then (and `replaced` set) rather than written
// there. No file seen (`only.file` empty): a save makes a new one.
struct UserFileSeen {
    QString path;
    ReplaceOnly only;
    bool replaced = false;
};

// A take-over the student agreed to ("Open anyway"), waiting until the
// sign-in lets the student in.
struct TakeOver {
    QString path;
    OpenAnyway anyway;
    int asked = 0; // questions answered so far
};

struct UserFileState {
    PasswordWindows windows;
    FileInUse mark; // the user file this copy holds
    UserFileSeen seen;
    QString givenUp; // see giveUpUserFile
    std::optional<TakeOver> pending;
    // Its outcome, where a save took the file over before the sign-in asked.
    std::optional<UserFileHold> takenOver;
    // What was passed over at a mark's name and told, in this run.
    std::set<QByteArray> toldPassedOver;
    // What a sign-in found passed over, told once the student is let in.
    std::optional<std::pair<QString, HoldOutcome>> untold;
    // A save is under way: the renewal leaves the file to it.
    bool saving = false;
    // At this sign-in: the file's password as read (empty: none) and the
    // one the student typed for it (tested, or chosen where there was
    // none); and whether the file is being read again because the copy it
    // is taken over from saved it meanwhile. An unchanged password is not
    // asked for again.
    std::optional<std::pair<QString, QString>> passwordTyped;
    bool readingAgain = false;

    UserFileState();
};

UserFileState& state()
{
    static UserFileState s;
    return s;
}

void lookAfterUserFile();

UserFileState::UserFileState()
{
    // A renewal that finds the mark taken over tells the student at once,
    // from the event loop rather than from inside the renewal; one that
    // finds it still this copy's looks after the file from there too.
    mark.onLost([](const MarkLoss& loss) {
        QTimer::singleShot(0, [text = markLostNotice(modOrvan.UserFilePath, loss)] {
            MsgBox(text, MsgButtons::OkOnly, MsgIcon::Exclamation);
        });
    });
    mark.onRenewed([] { QTimer::singleShot(0, lookAfterUserFile); });
}

// For the life of the object a save of the user file is under way.
class Saving {
public:
    Saving() : was_(std::exchange(state().saving, true)) {}
    ~Saving() { state().saving = was_; }
    Saving(const Saving&) = delete;
    Saving& operator=(const Saving&) = delete;

private:
    bool was_;
};

PasswordWindows& windows() { return state().windows; }

const UserFileHold& takeOverPending();
void markNewFile(const QString& path);

FileInUse& userFileMark() { return state().mark; }

UserFileSeen& userFileSeen() { return state().seen; }

void askNewPassword(const QString& caption)
{
    if (windows().askNewPassword)
        windows().askNewPassword(caption);
}

// While passwords are required, a user file is written only with a password
// the student typed twice: one stored or confirmed before, or one asked for
// now. False when the window was closed without one.
bool passwordForWriting()
{
    if (passwordStillToChoose())
        askNewPassword(QStringLiteral("Password required for new user"));
    return !passwordStillToChoose();
}

// Where the work of a save refused at the system's end goes: a new file
// beside the user file (or the one given up), or in the student's own
// folder where the users folder cannot take it or cannot be reached
// (`folderReachable` false; see keepWork), with the user file's permissions. Empty when none could be made; the log then says why.
QString keepElsewhere(const QByteArray& line, bool folderReachable = true)
{
    const QString userFile = modOrvan.UserFilePath.isEmpty() ? state().givenUp : modOrvan.UserFilePath;
    // The user file's permissions, while it is this account's own file at
    // the name (not a link, nor whatever a classmate put in its place, whose
    // permissions would open the work to others); else private.
    const mode_t mode = ownFileMode(userFile).value_or(0600);
    const KeptWork kept = keepWork(userFile, line, keptStampNow(), mode, folderReachable);
    if (!kept.written())
        std::fprintf(stderr, "%s\n", qUtf8Printable(keptWorkFailure(kept)));
    return kept.path;
}

// What becomes of the work of a refused save (see refusedSaveOutcome).
QString refusedSave(const QByteArray& line)
{
    return refusedSaveOutcome(systemEndUnderWay() ? keepElsewhere(line) : QString());
}

// The file a save of this copy's replaces (see UserFileSeen), with where
// another copy's file that comes out of it and cannot be handed back is
// kept: beside it, as the work of a refused save would be.
ReplaceOnly replacing(const UserFileSeen& seen)
{
    ReplaceOnly only = seen.only;
    only.keep = [](const QByteArray& bytes) { return keepElsewhere(bytes); };
    return only;
}

// The holder keeps its file. While this copy holds the file by a mark of
// its own, a save of another copy found at the name is one that no longer
// holds it (a save that arrived late; on a share that cannot exchange
// names, one that landed over this copy's): it is kept in a file of its own
// and becomes the file this copy's next save replaces, so that nothing of
// it is lost. Returns the file kept; empty when there was none, or when it
// could not be kept (it then stays, and a save refuses it as another's).
QString keepLateSave()
{
    UserFileSeen& seen = userFileSeen();
    if (seen.path != modOrvan.UserFilePath || !seen.only.file || !userFileMark().marked()
        || userFileMark().check() != HoldState::Held)
        return {};
    const std::optional<FileSeen> late = otherSaveAt(seen.path, seen.only);
    if (!late)
        return {};
    const QString kept = keepElsewhere(late->bytes);
    if (!kept.isEmpty())
        seen.only.file = *late;
    return kept;
}

// At each renewal: where a late save stands in the file, the holder keeps
// it and puts its own last save back, and tells its student calmly.
void lookAfterUserFile()
{
    if (state().saving || !userFileSeen().only.file)
        return;
    const Saving saving;
    UserFileSeen& seen = userFileSeen();
    const FileSeen own = *seen.only.file;
    const QString kept = keepLateSave();
    if (kept.isEmpty())
        return;
    const WriteResult w = writeFileAtomic(seen.path, own.bytes, replacing(seen));
    if (w.written())
        seen.only.file = FileSeen{w.owner, own.bytes};
    MsgBox(lateSaveKeptText(seen.path, kept, w.written() ? LateSaveKept::OwnSaveBack : LateSaveKept::SaveAgain),
           MsgButtons::OkOnly, MsgIcon::Information);
}

// Writes the file this copy holds (see writeUserRecord). A late save found
// at the name, before the save or in its exchange, is kept (keepLateSave)
// and replaced; `lateKept` names where it went.
WriteResult writeHeldFile(const QByteArray& bytes, QString* lateKept)
{
    const QString& path = modOrvan.UserFilePath;
    UserFileSeen& seen = userFileSeen();
    *lateKept = keepLateSave();
    WriteResult w = writeFileAtomic(path, bytes, replacing(seen));
    // Landed between this save's last look and its exchange, and handed back.
    for (int again = 0; again < 2 && w.result == WriteResult::Changed && w.change == WriteResult::Change::OtherSave
                        && w.kept.isEmpty();
         ++again) {
        const QString kept = keepLateSave();
        if (kept.isEmpty())
            break;
        *lateKept = kept;
        w = writeFileAtomic(path, bytes, replacing(seen));
    }
    return w;
}

void reportWriteError(const QString& reason)
{
    MsgBox(writeErrorText(modOrvan.UserFilePath, reason), MsgButtons::OkOnly, MsgIcon::Exclamation);
}

void reportReadError(const QString& reason)
{
    MsgBox(QStringLiteral("The file ") + modOrvan.UserFilePath + QStringLiteral(" cannot be used: ") + reason
               + QStringLiteral(". The file has been left as it is."),
           MsgButtons::OkOnly, MsgIcon::Exclamation);
}

// Every write goes through here: the record is checked before anything is
// written, and the file is replaced whole or not at all.
bool writeUserRecord(const UserRecord& r)
{
    auto& m = modOrvan;
    if (const QString problem = userRecordProblem(r); !problem.isEmpty()) {
        reportWriteError(QStringLiteral("The record cannot be stored: ") + problem);
        return false;
    }
    if (!m.Password.isEmpty() && !isStorablePassword(m.Password)) {
        reportWriteError(QStringLiteral("The password cannot be stored in the file"));
        return false;
    }
    const QByteArray line = userFileLine(r, m.Password, GetRandomNum);
    const QByteArray bytes = line + "\r\n";
    if (m.UserFilePath.isEmpty()) {
        // At the system's end, after the file was given up: no name can be
        // asked for, so the work goes beside that file.
        MsgBox(writeErrorText(state().givenUp,
                              QStringLiteral("It was given up earlier in this session.") + refusedSave(bytes) + u'.'),
               MsgButtons::OkOnly, MsgIcon::Exclamation);
        return false;
    }
    // An older file upgraded as it is read: taken over first, where the
    // student chose to open it anyway (the sign-in goes on from there).
    if (state().pending && takeOverPending().result != UserFileHold::Held)
        return false;
    switch (userFileMark().check()) {
    case HoldState::Lost:
        // Whatever is in the file now, this copy's work stays here.
        reportWriteError(markLostReason(userFileMark().loss()) + refusedSave(bytes));
        return false;
    case HoldState::Unreachable:
        // Nothing is given up: the folder may come back.
        reportWriteError(markLostReason(MarkLoss::unreachable(FileInUse::markPath(m.UserFilePath)))
                         + folderAwayOutcome(systemEndUnderWay() ? keepElsewhere(bytes, false) : QString()));
        return false;
    case HoldState::Held: break;
    }
    m.PasswordCode = fromBytes(line.right(kPasswordCodeLength));
    const Saving saving;
    UserFileSeen& seen = userFileSeen();
    // The file this copy holds: the one it read or last wrote is replaced
    // while it is still that file; a new user's (none seen yet) is made
    // anew, never over a file another put at the name meanwhile. A file
    // never held (prepared by hand) is written at its name, never through a
    // link.
    const bool held = seen.path == m.UserFilePath;
    const bool making = held && !seen.only.file;
    if (making)
        userFileMark().prepareNewFile(m.UserFilePath); // what marks its name now holds nothing once it is made
    QString lateKept;
    const WriteResult w = !held          ? writeFileAtomic(m.UserFilePath, bytes)
                        : seen.only.file ? writeHeldFile(bytes, &lateKept)
                                         : createFileExclusive(m.UserFilePath, bytes);
    // Another copy's save kept aside on the way is told with any refusal.
    const QString keptAside = !w.kept.isEmpty()                   ? u' ' + keptAsideText(w.kept)
                            : !lateKept.isEmpty() && !w.written() ? u' ' + keptAsideText(lateKept)
                                                                  : QString();
    switch (w.result) {
    case WriteResult::Changed:
    case WriteResult::Exists:
        // Not the student's file: never written, and the next save asks
        // for a name of its own.
        seen.replaced = held;
        reportWriteError(replacedFileReason(w.result == WriteResult::Exists, w.change) + keptAside
                         + refusedSave(bytes));
        return false;
    case WriteResult::Failed:
        reportWriteError(asSentence(w.reason) + keptAside
                         + (systemEndUnderWay() ? refusedSave(bytes) + u'.' : QString()));
        return false;
    case WriteResult::Written:
    case WriteResult::WrittenNotSynced:
        if (held)
            seen.only.file = FileSeen{w.owner, bytes}; // the next save replaces this file
        if (making)
            markNewFile(m.UserFilePath); // made before its mark names it
        break;
    }
    if (userFileTakenOver()) {
        // Taken over between the check above and the rename: this save
        // stands in the file, but the other copy's next save replaces it.
        MsgBox(takenOverDuringSaveText(m.UserFilePath, systemEndUnderWay() ? keepElsewhere(bytes) : QString()),
               MsgButtons::OkOnly, MsgIcon::Exclamation);
        return false;
    }
    if (!lateKept.isEmpty())
        MsgBox(lateSaveKeptText(m.UserFilePath, lateKept, LateSaveKept::ThisSaveIn), MsgButtons::OkOnly,
               MsgIcon::Information);
    // The save stands; the student learns that it is not safe yet.
    if (w.result == WriteResult::WrittenNotSynced)
        MsgBox(QStringLiteral("Your progress has been written to ") + m.UserFilePath
                   + QStringLiteral(", but the disk did not confirm it (") + w.reason
                   + QStringLiteral("): a power cut now could still lose this save."),
               MsgButtons::OkOnly, MsgIcon::Exclamation);
    return true;
}

// Asks for or checks the password as the settings require.
void passwordStep()
{
    auto& m = modOrvan;
    if (!isTrue(m.PasswordRequired))
        return;
    if (!m.Password.isEmpty()) {
        if (windows().testPassword)
            windows().testPassword(QStringLiteral("Password required"));
    } else if (isTrue(m.MultipleSessionsAllowed)) {
        askNewPassword(QStringLiteral("Password now required"));
    } else {
        m.PasswordVerified = kTrue;
    }
}

// The password step for a file that holds `stored` (empty: none). Read
// again because the copy it is taken over from saved it meanwhile, the file
// keeps the password typed a moment ago while its own is unchanged; else
// the student is told why it is asked for again.
void passwordStepFor(const QString& stored)
{
    auto& m = modOrvan;
    UserFileState& s = state();
    if (std::exchange(s.readingAgain, false) && s.passwordTyped) {
        if (s.passwordTyped->first == stored) {
            m.Password = s.passwordTyped->second;
            m.PasswordVerified = kTrue;
            return;
        }
        MsgBox(passwordAskedAgainText(m.UserFilePath), MsgButtons::OkOnly, MsgIcon::Information);
    }
    passwordStep();
    if (isTrue(m.PasswordRequired) && isTrue(m.PasswordVerified))
        s.passwordTyped = {stored, m.Password};
}

void applyContents(const UserFileContents& c)
{
    auto& m = modOrvan;
    applyUserRecord(c.record, m);
    m.PasswordCode = c.passwordCode;
    m.Password = c.password;
}

// A file with a password, while passwords are required, is let in only once
// the student has typed it: until then nothing of the file but the password
// under test is in the state, and a refusal takes that back out. True when
// the file is refused (PasswordVerified False).
bool refusedByItsPassword(const UserFileContents& c)
{
    auto& m = modOrvan;
    if (!isTrue(m.PasswordRequired) || c.password.isEmpty())
        return false;
    const QString password = m.Password, code = m.PasswordCode;
    m.Password = c.password; // the test window compares with it
    passwordStepFor(c.password);
    if (isTrue(m.PasswordVerified))
        return false;
    m.Password = password;
    m.PasswordCode = code;
    return true;
}

} // namespace

bool passwordStillToChoose() { return isTrue(modOrvan.PasswordRequired) && modOrvan.Password.isEmpty(); }

void setPasswordWindows(PasswordWindows w) { windows() = std::move(w); }

namespace {

// The file at `path` as it stands, for a save to replace; nothing where no
// regular file is there.
std::optional<FileSeen> seenAt(const QString& path) { return seenIn(readFileBytes(path)); }

// What a save of `path` replaces: `file` as read there. A user file that is
// a link when it is read was set up so before this session: saves follow it,
// to the file it leads to now only; a link put in its place later, or turned
// elsewhere, is refused by the save.
UserFileSeen seenAs(const QString& path, std::optional<FileSeen> file)
{
    const bool link = QFileInfo(path).isSymLink();
    return {path, ReplaceOnly{std::move(file), link, link ? replacedFilePath(path) : QString()}, false};
}

// Tells the student, once in the program's run, what was passed over at a
// mark's name; and, each time, that the file is open without a mark where
// its places were all taken.
void tellPassedOver(const QString& path, const HoldOutcome& out)
{
    std::vector<MarkClaim> untold;
    for (const MarkClaim& c : out.passedOver)
        if (state().toldPassedOver.insert(c.mark.toUtf8() + '\n' + c.key).second)
            untold.push_back(c);
    if (out.result == HoldOutcome::HeldUnmarked && (!out.stuck.empty() || out.changing))
        MsgBox(heldUnmarkedText(path, out), MsgButtons::OkOnly, MsgIcon::Exclamation);
    else if (out.result == HoldOutcome::Held && !untold.empty())
        MsgBox(passedOverText(path, out.mark, untold), MsgButtons::OkOnly, MsgIcon::Exclamation);
}

// A mark of the file's owner or root that keeps changing is asked about this
// many times at the most; then, as after one answer about any other
// account's mark, every mark is taken as answered.
constexpr int kMostQuestions = 3;

// Marks `path`, asking the student about each mark that is told.
UserFileHold holdAsking(TakeOver& t, HoldWay way)
{
    for (;;) {
        const HoldOutcome out = userFileMark().hold(t.path, t.anyway, way);
        switch (out.result) {
        case HoldOutcome::Held:
        case HoldOutcome::HeldUnmarked:
            if (way == HoldWay::AfterSignIn)
                state().untold = {t.path, out}; // nothing is told before the student is let in
            else
                tellPassedOver(t.path, out);
            return {};
        case HoldOutcome::Agreed:
            state().pending = t;
            return {};
        case HoldOutcome::Failed: return {UserFileHold::Failed, markUnwritableReason(out.mark, out.reason)};
        case HoldOutcome::InUse: return {UserFileHold::Refused, markInUseText(t.path, out.holder, out.mark)};
        case HoldOutcome::Claimed: break;
        }
        if (t.asked > 0 && (!out.claim.byFileOwner || t.asked >= kMostQuestions)) {
            t.anyway.everyClaim = true;
            continue;
        }
        if (MsgBoxChoice(openAnywayQuestion(t.path, out.claim, QDateTime::currentDateTime()), MsgIcon::Exclamation,
                         kOpenAnyway, kGoBack)
            != MsgResult::Yes)
            return {UserFileHold::Refused, notOpenedText(t.path, out.claim)};
        ++t.asked;
        t.anyway.keys.push_back(out.claim.key);
    }
}

// The file a new user's save has just made: marked now, with nothing to
// ask (what marked its name before it was made holds nothing). A copy that
// signed in to it in the moment between keeps it: this one then finds it
// taken over, and its save says so.
void markNewFile(const QString& path)
{
    const HoldOutcome out = userFileMark().hold(path, {}, HoldWay::NewFile);
    if (out.result == HoldOutcome::Failed)
        MsgBox(heldUnmarkedText(path, out) + u' ' + asSentence(markUnwritableReason(out.mark, out.reason)),
               MsgButtons::OkOnly, MsgIcon::Exclamation);
    else
        tellPassedOver(path, out);
}

// Takes over the file the student agreed to, and keeps the outcome for the
// sign-in.
const UserFileHold& takeOverPending()
{
    UserFileState& s = state();
    if (s.pending) {
        TakeOver t = std::move(*s.pending);
        s.pending.reset();
        UserFileHold taken = holdAsking(t, HoldWay::Now);
        // Checked as a save checks it: the file as it was read here.
        const std::optional<FileSeen>& read = userFileSeen().only.file;
        const std::optional<FileSeen> now = seenAt(t.path);
        if (taken.result == UserFileHold::Held && read && (!now || read->compare(*now) != FileSeen::Found::TheSame)) {
            taken.result = UserFileHold::Changed;
            s.readingAgain = true;
        }
        s.takenOver = taken;
    }
    if (!s.takenOver)
        s.takenOver = UserFileHold{};
    return *s.takenOver;
}

} // namespace

UserFileHold holdUserFile(const QString& path)
{
    state().pending.reset();
    state().takenOver.reset();
    state().untold.reset();
    state().passwordTyped.reset();
    state().readingAgain = false;
    TakeOver t{path, {}, 0};
    const UserFileHold held = holdAsking(t, HoldWay::AfterSignIn);
    if (held.result == UserFileHold::Held) {
        userFileSeen() = seenAs(path, seenAt(path));
        state().givenUp.clear();
    }
    return held;
}

UserFileHold takeOverUserFile()
{
    takeOverPending();
    const UserFileHold taken = *std::exchange(state().takenOver, std::nullopt);
    if (taken.result == UserFileHold::Held && state().untold) {
        const auto [path, out] = *std::exchange(state().untold, std::nullopt);
        tellPassedOver(path, out);
    }
    return taken;
}

void holdNewUserFile(const QString& path)
{
    if (const QString stuck = releaseUserFile(); !stuck.isEmpty())
        qWarning("%s", qUtf8Printable(stuck));
    // A save makes a new file, never replacing one another put there meanwhile.
    userFileSeen() = {path, {std::nullopt, false}, false};
}

QString releaseUserFile()
{
    userFileSeen() = {};
    state().givenUp.clear();
    state().pending.reset();
    state().takenOver.reset();
    state().untold.reset();
    const std::optional<LeftMark> left = userFileMark().release();
    return left ? markReleaseFailedText(*left) : QString();
}

QString giveUpUserFile()
{
    const QString stuck = releaseUserFile();
    state().givenUp = modOrvan.UserFilePath;
    modOrvan.UserFilePath.clear();
    return stuck;
}

QString userFileGivenUp() { return state().givenUp; }

bool userFileReplaced() { return userFileSeen().replaced && userFileSeen().path == modOrvan.UserFilePath; }

void prepareUserFileMark()
{
    state();
    // Made now, before the system's end road is installed, so that they
    // outlive its exit handler: the generator the writers and marks draw
    // their names from.
    QRandomGenerator::global()->generate();
}

bool userFileTakenOver() { return userFileMark().check() == HoldState::Lost; }

bool userFileUnreachable() { return userFileMark().check() == HoldState::Unreachable; }

MarkLoss userFileLoss() { return userFileMark().loss(); }

QString upgradeMessage(const QString& path, bool version42)
{
    return QStringLiteral("Your file ") + path
         + (version42 ? QStringLiteral(" was from version 4.2 ")
                      : QStringLiteral(" was from a version earlier than 4.2 "))
         + vbCrLf + QStringLiteral(" of Orvanto and has now been updated to") + QStringLiteral(" version ")
         + versionText() + u'.';
}

bool WriteUserFile()
{
    auto& m = modOrvan;
    if (!passwordForWriting()) {
        // Nothing is written: the file could be opened by anyone, who would
        // then set its password. The work stays here, to be saved again.
        reportWriteError(QStringLiteral("No password was given, and one is required: save again and supply one"));
        return false;
    }
    const bool allDone = isTrue(m.AllUnknownsDone);
    if (allDone)
        m.SessionNumber = 0;
    else
        m.MinutesUsed = roundedMinutes(secondsWorked());
    UserRecord r = userRecordOf(m);
    if (allDone)
        r.minutes = 0;
    return writeUserRecord(r);
}

bool ReadUserFile()
{
    auto& m = modOrvan;
    // A verification belongs to the file just read, never to the one before.
    m.PasswordVerified = kFalse;
    const auto bytes = readFileBytes(m.UserFilePath);
    if (!bytes) {
        reportReadError(bytes.reason);
        return false;
    }
    userFileSeen() = seenAs(m.UserFilePath, seenIn(bytes));
    const QList<QByteArray> lines = splitLines(*bytes);
    const UserFileContents c = parseUserFile(lines);
    if (!c.olderFormat) {
        m.TextBuffer = lines.isEmpty() ? QString() : fromBytes(lines.front());
        return ReadUserFileRecord();
    }
    if (!c.ok()) {
        reportReadError(c.error);
        return false;
    }
    // Nobody but the file's owner has it upgraded.
    if (refusedByItsPassword(c))
        return true;
    applyContents(c);
    if (!passwordForWriting()) {
        // Not upgraded without a password: the file stays as it was, with
        // the work in it. Where progress is saved the student is not let in
        // either (the next sign-in asks again); where it is not, a file
        // without a password is let in as always.
        if (isTrue(m.MultipleSessionsAllowed))
            m.PasswordVerified = kFalse;
        else
            passwordStep();
        return true;
    }
    // Rewritten as it was read: same session and minutes, so that the
    // upgrade itself neither counts a session nor loses time.
    if (writeUserRecord(c.record))
        MsgBox(upgradeMessage(m.UserFilePath, c.version42), MsgButtons::OkOnly, MsgIcon::Information);
    if (c.password.isEmpty())
        passwordStep(); // a password just given is tested as a stored one would be
    return true;
}

bool ReadUserFileRecord()
{
    auto& m = modOrvan;
    m.PasswordVerified = kFalse;
    const UserFileContents c = parseUserFileLine(toBytes(m.TextBuffer));
    if (!c.ok()) {
        reportReadError(c.error);
        return false;
    }
    if (refusedByItsPassword(c))
        return true;
    applyContents(c);
    if (c.password.isEmpty())
        passwordStepFor(c.password);
    return true;
}

} // namespace orv
