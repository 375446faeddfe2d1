#include "core/usersession.h"

#include "core/coreservices.h"
#include "core/keptwork.h"
#include "core/marktexts.h"
#include "core/modorvan.h"
#include "platform/msgbox.h"
#include "platform/ownfiles.h"
#include "platform/runtime.h"

#include <QDateTime>
#include <QFileInfo>
#include <QTimer>

#include <cstdio>
#include <vector>

namespace orv {

namespace {

// A mark of the file's owner or root that keeps changing is asked about this
// many times at the most; then, as after one answer about any other
// account's mark, every mark is taken as answered.
constexpr int kMostQuestions = 3;

// The file at `path` as it stands, for a save to replace; nothing where no
// regular file is there.
std::optional<FileSeen> seenAt(const QString& path) { return seenIn(readFileBytes(path)); }

// What a save of `path` replaces: `file` as read there. A user file that is
// a link when it is read was set up so before this session: saves follow it,
// to the file it leads to now only; a link put in its place later, or turned
// elsewhere, is refused by the save.
ReplaceOnly replacingAt(const QString& path, std::optional<FileSeen> file)
{
    const bool link = QFileInfo(path).isSymLink();
    return ReplaceOnly{std::move(file), link, link ? replacedFilePath(path) : QString()};
}

void applyContents(const UserFileContents& c)
{
    auto& m = modOrvan;
    applyUserRecord(c.record, m);
    m.PasswordCode = c.passwordCode;
    m.Password = c.password;
}

void reportWriteError(const QString& reason)
{
    MsgBox(writeErrorText(modOrvan.UserFilePath, reason), MsgButtons::OkOnly, MsgIcon::Exclamation);
}

// What the writer kept aside at `kept`, where what came out of the file's
// place in its exchange could not be put back: a late save where it is a
// whole user file, else another file.
KeptAside keptAsideAt(const QString& kept)
{
    const ReadResult<QByteArray> bytes = readFileBytes(kept);
    return {kept, bytes && isWholeUserFile(*bytes)};
}

void reportReadError(const QString& reason)
{
    MsgBox(readErrorText(modOrvan.UserFilePath, reason), MsgButtons::OkOnly, MsgIcon::Exclamation);
}

} // namespace

UserFileSession& UserFileSession::instance()
{
    static UserFileSession s;
    return s;
}

UserFileSession::UserFileSession()
{
    // A renewal that finds the mark taken over tells the student at once,
    // from the event loop rather than from inside the renewal; one that
    // finds it still this copy's looks after the file from there too.
    mark_.onLost([](const MarkLoss& loss) {
        QTimer::singleShot(0, [text = markLostNotice(modOrvan.UserFilePath, loss)] {
            MsgBox(text, MsgButtons::OkOnly, MsgIcon::Exclamation);
        });
    });
    mark_.onRenewed([] { QTimer::singleShot(0, [] { instance().lookAfterFile(); }); });
}

// ---- Hold ----

UserFileHold UserFileSession::hold(const QString& path)
{
    pending_.reset();
    takenOver_.reset();
    untold_.reset();
    passwordTyped_.reset();
    readingAgain_ = false;
    TakeOver t{path, {}, 0};
    const UserFileHold held = holdAsking(t, HoldWay::AfterSignIn);
    if (held.result == UserFileHold::Held) {
        seen_ = {path, replacingAt(path, seenAt(path)), false};
        givenUp_.clear();
    }
    return held;
}

void UserFileSession::holdNew(const QString& path)
{
    if (const QString stuck = release(); !stuck.isEmpty())
        qWarning("%s", qUtf8Printable(stuck));
    // A save makes a new file, never replacing one another put there meanwhile.
    seen_ = {path, ReplaceOnly{std::nullopt, false}, false};
}

// Marks `t.path`, asking the student about each mark that is told.
UserFileHold UserFileSession::holdAsking(TakeOver& t, HoldWay way)
{
    for (;;) {
        const HoldOutcome out = mark_.hold(t.path, t.anyway, way);
        switch (out.result) {
        case HoldOutcome::Held:
        case HoldOutcome::HeldUnmarked:
            if (way == HoldWay::AfterSignIn)
                untold_ = {t.path, out}; // nothing is told before the student is let in
            else
                tellPassedOver(t.path, out);
            return UserFileHold::held();
        case HoldOutcome::Agreed:
            pending_ = t; // taken over once the student is let in
            return UserFileHold::held();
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

// Tells the student, once in the program's run, what was passed over at a
// mark's name; and, each time, that the file is open without a mark where
// its places were all taken.
void UserFileSession::tellPassedOver(const QString& path, const HoldOutcome& out)
{
    std::vector<MarkClaim> untold;
    for (const MarkClaim& c : out.passedOver)
        if (toldPassedOver_.insert(c.mark.toUtf8() + '\n' + c.key).second)
            untold.push_back(c);
    if (out.result == HoldOutcome::HeldUnmarked && (!out.stuck.empty() || out.changing))
        MsgBox(heldUnmarkedText(path, out), MsgButtons::OkOnly, MsgIcon::Exclamation);
    else if (out.result == HoldOutcome::Held && !untold.empty())
        MsgBox(passedOverText(path, out.mark, untold), MsgButtons::OkOnly, MsgIcon::Exclamation);
}

// The file a new user's save has just made: marked now, with nothing to
// ask (what marked its name before it was made holds nothing). A copy that
// signed in to it in the moment between keeps it: this one then finds it
// taken over, and its save says so.
void UserFileSession::markNewFile(const QString& path)
{
    const HoldOutcome out = mark_.hold(path, {}, HoldWay::NewFile);
    if (out.result == HoldOutcome::Failed)
        MsgBox(newFileUnmarkedText(path, out), MsgButtons::OkOnly, MsgIcon::Exclamation);
    else
        tellPassedOver(path, out);
}

// ---- Read ----

bool UserFileSession::read()
{
    auto& m = modOrvan;
    // A verification belongs to the file just read, never to the one before.
    m.PasswordVerified = kFalse;
    const auto bytes = readFileBytes(m.UserFilePath);
    if (!bytes) {
        reportReadError(bytes.reason);
        return false;
    }
    seen_ = {m.UserFilePath, replacingAt(m.UserFilePath, seenIn(bytes)), false};
    const QList<QByteArray> lines = splitLines(*bytes);
    const UserFileContents c = parseUserFile(lines);
    if (!c.olderFormat) {
        m.TextBuffer = lines.isEmpty() ? QString() : fromBytes(lines.front());
        return readRecord();
    }
    // Nobody but the file's owner has it upgraded.
    if (const Admitted a = admit(c); a != Admitted::Applied)
        return a == Admitted::RefusedByItsPassword;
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
    if (writeRecord(c.record))
        MsgBox(upgradeMessage(m.UserFilePath, c.version42), MsgButtons::OkOnly, MsgIcon::Information);
    if (c.password.isEmpty())
        passwordStep(); // a password just given is tested as a stored one would be
    return true;
}

bool UserFileSession::readRecord()
{
    auto& m = modOrvan;
    m.PasswordVerified = kFalse;
    const UserFileContents c = parseUserFileLine(toBytes(m.TextBuffer));
    if (const Admitted a = admit(c); a != Admitted::Applied)
        return a == Admitted::RefusedByItsPassword;
    if (c.password.isEmpty())
        passwordStepFor(c.password);
    return true;
}

// The contents read into the state: refused where they are damaged (the
// student is told) or where the file's own password is not typed;
// nothing of them enters the state then.
UserFileSession::Admitted UserFileSession::admit(const UserFileContents& c)
{
    if (!c.ok()) {
        reportReadError(c.error);
        return Admitted::Unreadable;
    }
    if (refusedByItsPassword(c))
        return Admitted::RefusedByItsPassword;
    applyContents(c);
    return Admitted::Applied;
}

// Asks for or checks the password as the settings require.
void UserFileSession::passwordStep()
{
    auto& m = modOrvan;
    if (!isTrue(m.PasswordRequired))
        return;
    if (!m.Password.isEmpty()) {
        if (windows_.testPassword)
            windows_.testPassword(QStringLiteral("Password required"));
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
void UserFileSession::passwordStepFor(const QString& stored)
{
    auto& m = modOrvan;
    if (std::exchange(readingAgain_, false) && passwordTyped_) {
        if (passwordTyped_->first == stored) {
            m.Password = passwordTyped_->second;
            m.PasswordVerified = kTrue;
            return;
        }
        MsgBox(passwordAskedAgainText(m.UserFilePath), MsgButtons::OkOnly, MsgIcon::Information);
    }
    passwordStep();
    if (isTrue(m.PasswordRequired) && isTrue(m.PasswordVerified))
        passwordTyped_ = {stored, m.Password};
}

// A file with a password, while passwords are required, is let in only once
// the student has typed it: until then nothing of the file but the password
// under test is in the state, and a refusal takes that back out. True when
// the file is refused (PasswordVerified False).
bool UserFileSession::refusedByItsPassword(const UserFileContents& c)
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

void UserFileSession::askNewPassword(const QString& caption)
{
    if (windows_.askNewPassword)
        windows_.askNewPassword(caption);
}

// While passwords are required, a user file is written only with a password
// the student typed twice: one stored or confirmed before, or one asked for
// now. False when the window was closed without one.
bool UserFileSession::passwordForWriting()
{
    if (passwordStillToChoose())
        askNewPassword(QStringLiteral("Password required for new user"));
    return !passwordStillToChoose();
}

// ---- Take over ----

UserFileHold UserFileSession::takeOver()
{
    takeOverPending();
    const UserFileHold taken = *std::exchange(takenOver_, std::nullopt);
    if (taken.result == UserFileHold::Held && untold_) {
        const auto [path, out] = *std::exchange(untold_, std::nullopt);
        tellPassedOver(path, out);
    }
    return taken;
}

// Takes over the file the student agreed to, and keeps the outcome for the
// sign-in.
const UserFileHold& UserFileSession::takeOverPending()
{
    if (pending_) {
        TakeOver t = std::move(*pending_);
        pending_.reset();
        UserFileHold taken = holdAsking(t, HoldWay::Now);
        // Checked as a save checks it: the file as it was read here.
        const std::optional<FileSeen>& read = seen_.only.file;
        const std::optional<FileSeen> now = seenAt(t.path);
        if (taken.result == UserFileHold::Held && read && (!now || read->compare(*now) != FileSeen::Found::TheSame)) {
            taken.result = UserFileHold::Changed;
            readingAgain_ = true;
        }
        takenOver_ = taken;
    }
    if (!takenOver_)
        takenOver_ = UserFileHold::held(); // nothing to take over
    return *takenOver_;
}

// ---- Save ----

bool UserFileSession::save()
{
    auto& m = modOrvan;
    if (!passwordForWriting()) {
        // Nothing is written: the file could be opened by anyone, who would
        // then set its password. The work stays here, to be saved again.
        reportWriteError(noPasswordGivenReason());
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
    return writeRecord(r);
}

// Every write goes through here: the record is checked before anything is
// written, where the save goes is decided, the file is replaced whole or
// not at all, and the student is told.
bool UserFileSession::writeRecord(const UserRecord& r)
{
    auto& m = modOrvan;
    if (const QString problem = userRecordProblem(r); !problem.isEmpty()) {
        reportWriteError(recordNotStorableReason(problem));
        return false;
    }
    if (!m.Password.isEmpty() && !isStorablePassword(m.Password)) {
        reportWriteError(passwordNotStorableReason());
        return false;
    }
    const QByteArray line = userFileLine(r, m.Password, GetRandomNum);
    const QByteArray bytes = line + "\r\n";
    const SaveWay way = wayOfSave();
    if (way != SaveWay::AtTheName && way != SaveWay::OverTheFile && way != SaveWay::NewFile)
        return tell(way, put(way, bytes)); // nothing is written
    m.PasswordCode = fromBytes(line.right(kPasswordCodeLength));
    const Saving saving(*this);
    return tell(way, put(way, bytes));
}

UserFileSession::SaveWay UserFileSession::wayOfSave()
{
    const QString& path = modOrvan.UserFilePath;
    if (path.isEmpty())
        return SaveWay::GivenUp; // at the system's end: no name can be asked for
    // An older file upgraded as it is read: taken over first, where the
    // student chose to open it anyway (the sign-in goes on from there).
    if (pending_ && takeOverPending().result != UserFileHold::Held)
        return SaveWay::NotTakenOver;
    switch (mark_.check()) {
    case HoldState::Lost: return SaveWay::MarkLost;          // whatever is in the file now, this copy's work stays here
    case HoldState::Unreachable: return SaveWay::FolderAway; // the folder may come back: nothing is given up
    case HoldState::Held: break;
    }
    if (seen_.path != path)
        return SaveWay::AtTheName;
    return seen_.only.file ? SaveWay::OverTheFile : SaveWay::NewFile;
}

// Writes `bytes` the way decided; what is refused goes elsewhere at the
// system's end (rescue).
UserFileSession::SaveDone UserFileSession::put(SaveWay way, const QByteArray& bytes)
{
    const QString& path = modOrvan.UserFilePath;
    SaveDone done;
    switch (way) {
    case SaveWay::NotTakenOver: return done;
    case SaveWay::GivenUp:
    case SaveWay::MarkLost: done.rescued = rescue(bytes); return done;
    case SaveWay::FolderAway: done.rescued = rescue(bytes, false); return done;
    case SaveWay::AtTheName: done.written = writeFileAtomic(path, bytes); break;
    case SaveWay::OverTheFile: done.written = writeHeldFile(bytes, &done.lateKept); break;
    case SaveWay::NewFile:
        mark_.prepareNewFile(path); // what marks its name now holds nothing once it is made
        done.written = createFileExclusive(path, bytes);
        break;
    }
    const bool held = way != SaveWay::AtTheName;
    if (done.written.written()) {
        if (held)
            seen_.only.file = FileSeen{done.written.owner, bytes}; // the next save replaces this file
        if (way == SaveWay::NewFile)
            markNewFile(path); // made before its mark names it
        // Taken over between the look at the mark and the rename: this save
        // stands in the file, which is the other copy's now.
        done.takenOverMeanwhile = mark_.check() == HoldState::Lost;
    } else if (done.written.result != WriteResult::Failed || done.written.othersFile) {
        // Not the student's file, or not this account's to save: never
        // written, and the next save asks for a name of its own.
        seen_.replaced = held;
    }
    if (!done.written.written() || done.takenOverMeanwhile)
        done.rescued = rescue(bytes);
    return done;
}

// Writes the file this copy holds. A late save (or another file) found at
// the name, before the save or in its exchange, is kept (keepLateSave) and
// replaced; `lateKept` tells where it went.
WriteResult UserFileSession::writeHeldFile(const QByteArray& bytes, KeptAside* lateKept)
{
    const QString& path = modOrvan.UserFilePath;
    *lateKept = keepLateSave();
    WriteResult w = writeFileAtomic(path, bytes, replacing());
    // Landed between this save's last look and its exchange, and handed back.
    for (int again = 0; again < 2 && w.result == WriteResult::Changed && w.change == WriteResult::Change::OtherSave
                        && w.kept.isEmpty();
         ++again) {
        const KeptAside kept = keepLateSave();
        if (kept.kept.isEmpty())
            break;
        *lateKept = kept;
        w = writeFileAtomic(path, bytes, replacing());
    }
    return w;
}

// What the student is told of a save, once it is done or refused; true
// when the save stands in the file.
bool UserFileSession::tell(SaveWay way, const SaveDone& done)
{
    const QString& path = modOrvan.UserFilePath;
    const auto warn = [](const QString& text) { MsgBox(text, MsgButtons::OkOnly, MsgIcon::Exclamation); };
    const WriteResult& w = done.written;
    // What was kept aside on the way is told with any refusal.
    const KeptAside keptAside = !w.kept.isEmpty() ? keptAsideAt(w.kept) : done.lateKept;
    switch (way) {
    case SaveWay::NotTakenOver: return false;
    case SaveWay::GivenUp: warn(givenUpSaveText(givenUp_, done.rescued)); return false;
    case SaveWay::MarkLost: warn(markLostSaveText(path, mark_.loss(), done.rescued)); return false;
    case SaveWay::FolderAway: warn(folderAwaySaveText(path, FileInUse::markPath(path), done.rescued)); return false;
    case SaveWay::AtTheName:
    case SaveWay::OverTheFile:
    case SaveWay::NewFile: break;
    }
    switch (w.result) {
    case WriteResult::Changed:
    case WriteResult::Exists:
        warn(notTheFileSaveText(path, w.result == WriteResult::Exists, changeTold(w), keptAside, done.rescued));
        return false;
    case WriteResult::Failed:
        warn(w.othersFile ? othersFileSaveText(path, w.reason, keptAside, done.rescued)
                          : failedSaveText(path, w.reason, keptAside, done.rescued));
        return false;
    case WriteResult::Written:
    case WriteResult::WrittenNotSynced: break;
    }
    if (done.takenOverMeanwhile) {
        warn(takenOverDuringSaveText(path, done.rescued, done.lateKept));
        return false;
    }
    if (!done.lateKept.kept.isEmpty())
        MsgBox(lateSaveKeptText(path, done.lateKept, LateSaveKept::ThisSaveIn), MsgButtons::OkOnly,
               MsgIcon::Information);
    // The save stands; the student learns that it is not safe yet.
    if (w.result == WriteResult::WrittenNotSynced)
        warn(notSyncedText(path, w.reason));
    return true;
}

// ---- Keep ----

// At each renewal, and as the student leaves: where a late save (or another
// file) stands in the file, the holder keeps it and puts its own last save
// back, and tells its student. Putting it back
// is a save like any other, checked once written: the file still this copy's
// by its mark, and as written. Where the mark was lost meanwhile, the put-back
// may have landed over a save of the copy that took the file (a share that
// cannot exchange names): the student is told so, never that nothing is lost.
void UserFileSession::lookAfterFile()
{
    if (saving_ || !seen_.only.file)
        return;
    const Saving saving(*this);
    const FileSeen own = *seen_.only.file;
    const KeptAside kept = keepLateSave();
    if (kept.kept.isEmpty())
        return;
    const WriteResult w = writeFileAtomic(seen_.path, own.bytes, replacing());
    if (w.written())
        seen_.only.file = FileSeen{w.owner, own.bytes};
    if (mark_.check() == HoldState::Lost) {
        MsgBox(lateSaveKeptFileLostText(seen_.path, kept, w.written(), mark_.loss()), MsgButtons::OkOnly,
               MsgIcon::Exclamation);
        return;
    }
    const std::optional<FileSeen> now = seenAt(seen_.path);
    const bool asWritten = w.written() && now && seen_.only.file->compare(*now) == FileSeen::Found::TheSame;
    MsgBox(lateSaveKeptText(seen_.path, kept, asWritten ? LateSaveKept::OwnSaveBack : LateSaveKept::SaveAgain),
           MsgButtons::OkOnly, MsgIcon::Information);
}

// The holder keeps its file. While this copy holds the file by a mark of
// its own, a save of another copy found at the name is one that no longer
// holds it (a save that arrived late; on a share that cannot exchange
// names, one that landed over this copy's): it is kept in a file of its own
// and becomes the file this copy's next save replaces, so that nothing of
// it is lost. A file of the same owner that is no user file at all (someone
// put it there) is kept the same way, and told as what it is. Returns what
// was kept; nothing when there was none, or when it could not be kept (it
// then stays, and a save refuses it as another's).
KeptAside UserFileSession::keepLateSave()
{
    if (seen_.path != modOrvan.UserFilePath || !seen_.only.file || !mark_.marked() || mark_.check() != HoldState::Held)
        return {};
    const std::optional<FileSeen> late = otherSaveAt(seen_.path, seen_.only);
    if (!late)
        return {};
    const QString kept = keepElsewhere(late->bytes);
    if (!kept.isEmpty())
        seen_.only.file = *late;
    return {kept, isWholeUserFile(late->bytes)};
}

// What stood at the name in place of the file, as the student is told of
// it: another copy's save only where it is a whole user file; a file of the
// same owner that is none is another file put there.
WriteResult::Change UserFileSession::changeTold(const WriteResult& w) const
{
    if (w.change != WriteResult::Change::OtherSave)
        return w.change;
    const std::optional<FileSeen> other = otherSaveAt(seen_.path, seen_.only);
    return other && !isWholeUserFile(other->bytes) ? WriteResult::Change::OtherFile : w.change;
}

// Where the work of a save refused at the system's end goes: a new file
// beside the user file (or the one given up), or in the student's own
// folder where the users folder cannot take it or cannot be reached
// (`folderReachable` false; see keepWork), with the user file's
// permissions. Empty when none could be made; the log then says why.
QString UserFileSession::keepElsewhere(const QByteArray& bytes, bool folderReachable)
{
    const QString userFile = modOrvan.UserFilePath.isEmpty() ? givenUp_ : modOrvan.UserFilePath;
    // The user file's permissions, while it is this account's own file at
    // the name (not a link, nor whatever a classmate put in its place, whose
    // permissions would open the work to others); else private.
    const mode_t mode = ownFileMode(userFile).value_or(0600);
    const KeptWork kept = keepWork(userFile, bytes, keptStampNow(), mode, folderReachable);
    if (!kept.written())
        std::fprintf(stderr, "%s\n", qUtf8Printable(keptWorkFailure(kept)));
    return kept.path;
}

// The work of a refused save, kept elsewhere where the system is ending the
// program (no window can ask for another name then); else it stays here.
QString UserFileSession::rescue(const QByteArray& bytes, bool folderReachable)
{
    return systemEndUnderWay() ? keepElsewhere(bytes, folderReachable) : QString();
}

// The file a save of this copy's replaces (see Seen), with where another
// copy's file that comes out of it and cannot be handed back is kept:
// beside it, as the work of a refused save would be.
ReplaceOnly UserFileSession::replacing() const
{
    ReplaceOnly only = seen_.only;
    only.keep = [](const QByteArray& bytes) { return instance().keepElsewhere(bytes); };
    return only;
}

// ---- Release ----

QString UserFileSession::release()
{
    seen_ = {};
    givenUp_.clear();
    pending_.reset();
    takenOver_.reset();
    untold_.reset();
    const std::optional<LeftMark> left = mark_.release();
    return left ? markReleaseFailedText(*left) : QString();
}

QString UserFileSession::giveUp()
{
    const QString stuck = release();
    givenUp_ = modOrvan.UserFilePath;
    modOrvan.UserFilePath.clear();
    return stuck;
}

bool UserFileSession::replaced() const { return seen_.replaced && seen_.path == modOrvan.UserFilePath; }

} // namespace orv
