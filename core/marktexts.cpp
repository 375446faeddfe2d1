/*
 * Builds every sentence the student reads about the user file and its in-use mark from the records
 * that FileInUse and the writer hand over (MarkClaim, MarkProblem, HoldOutcome, LeftMark,
 * MarkLoss, KeptAside). Helpers in the unnamed namespace each turn one part of a record into a
 * phrase: a problem, what stands at a mark's name, who holds the mark, or how long ago it was
 * renewed. The public functions join those phrases into whole messages. Every name taken from a
 * file or a folder goes through plainName, and every machine's name through machineText, before it
 * reaches a message. The refused-save texts end in writeErrorText, and refusedSaveOutcome and
 * folderAwayOutcome read systemEndUnderWay, so the same failure reads differently once the system
 * is ending the program.
 */
#include "core/marktexts.h"

#include "core/programversion.h"
#include "platform/fileinuse.h"
#include "platform/msgbox.h"
#include "platform/runtime.h"

#include <QFileInfo>
#include <QLocale>

#include <algorithm>

namespace orv {

namespace {

// Joins the count and the word with a blank, using the singular only for exactly 1, so plural(0,
// "minute", "minutes") gives "0 minutes".
QString plural(qint64 n, const char* one, const char* many)
{
    return QString::number(n) + u' ' + QString::fromLatin1(n == 1 ? one : many);
}

// "moments ago", "5 minutes ago (at 14:05)", "3 days ago (at 09:12 on 8 Dec 2026)".
QString renewedAgo(qint64 seconds, const QDateTime& now)
{
    // Under a minute no count and no clock time are given at all.
    if (seconds < 60)
        return QStringLiteral("moments ago");
    const qint64 minutes = seconds / 60;
    // Below 120 minutes the count is in minutes, below 2880 minutes (48 hours) in hours, and
    // beyond that in days, each rounded down by integer division. For example, 7500 seconds is 125
    // minutes, so "2 hours", and 200000 seconds is 3333 minutes, so "2 days".
    const QString ago = minutes < 120  ? plural(minutes, "minute", "minutes")
                      : minutes < 2880 ? plural(minutes / 60, "hour", "hours")
                                       : plural(minutes / 1440, "day", "days");
    // The clock time uses the full seconds, not the rounded count, so "2 hours ago" still shows
    // the exact minute of the renewal.
    const QDateTime then = now.addSecs(-seconds);
    // The C locale keeps digits and month abbreviations the same whatever locale the machine is
    // set to.
    const QLocale c = QLocale::c();
    // The date is added whenever the renewal fell on another calendar date, even when it was only
    // minutes before midnight.
    const QString at = then.date() == now.date() ? c.toString(then, QStringLiteral("hh:mm"))
                                                 : c.toString(then, QStringLiteral("hh:mm 'on' d MMM yyyy"));
    return ago + QStringLiteral(" ago (at ") + at + u')';
}

// None, and any value outside the listed cases, gives an empty string, so callers pass only a
// damage that was found.
QString damageText(MarkDamage damage)
{
    switch (damage) {
    case MarkDamage::NoToken: return QStringLiteral("a mark with no token");
    case MarkDamage::ImpossiblePid: return QStringLiteral("a mark with an impossible process number");
    case MarkDamage::ImpossibleStart: return QStringLiteral("a mark with an impossible process start");
    case MarkDamage::ImpossibleRenewal: return QStringLiteral("a mark with an impossible renewal count");
    case MarkDamage::None: break;
    }
    return {};
}

// Why what stands at a mark's name cannot be read as a mark, in words that
// stand in brackets after "Its in-use mark cannot be read".
QString problemText(const MarkProblem& p)
{
    // Each kind maps to words that fit inside the brackets after "cannot be read". None gives an
    // empty string.
    switch (p.kind) {
    case MarkProblem::NotAFile: return kindOfFile(p.mode) + QStringLiteral(", which Orvanto never makes");
    case MarkProblem::TooLarge: return QStringLiteral("larger than any mark");
    case MarkProblem::CannotRead: return errnoText(p.error);
    case MarkProblem::OtherVersion: return QStringLiteral("not a mark of this version of Orvanto");
    case MarkProblem::Damaged: return damageText(p.damage);
    case MarkProblem::None: break;
    }
    return {};
}

// What stands at a mark's name, as a noun: passed over (a mark of an
// account that cannot save the file, or what no copy makes), left by a
// copy that ended, or another copy's mark.
QString standingText(const MarkClaim& c, bool dead)
{
    // A claim that does not count is told as another account's mark when nothing is wrong with it
    // or it cannot be read, is of another version, or is damaged. NotAFile and TooLarge fall
    // through to the cases below even then. Because `dead` is tested only after this, a claim that
    // does not count is never called a mark left by a copy that ended.
    const MarkProblem& p = c.problem;
    if (!c.counts
        && (p.kind == MarkProblem::None || p.kind == MarkProblem::CannotRead || p.kind == MarkProblem::OtherVersion
            || p.kind == MarkProblem::Damaged))
        return QStringLiteral("a mark of the account ") + plainName(c.account)
             + QStringLiteral(", which cannot save this file");
    if (dead)
        return QStringLiteral("a mark left by a copy that ended");
    // Past the two cases above, the problem's kind alone chooses the noun. Only a readable mark
    // names the machine of the copy that holds it.
    switch (p.kind) {
    case MarkProblem::None:
        return QStringLiteral("the mark of a copy ")
             + (c.thisMachine ? QStringLiteral("on this machine") : QStringLiteral("on ") + machineText(c.machine));
    case MarkProblem::NotAFile: return kindOfFile(p.mode);
    case MarkProblem::TooLarge: return QStringLiteral("a file larger than any mark");
    case MarkProblem::CannotRead:
        return QStringLiteral("a mark this account cannot read (") + errnoText(p.error) + u')';
    case MarkProblem::OtherVersion: return QStringLiteral("a file that is not a mark of this version");
    case MarkProblem::Damaged: return damageText(p.damage);
    }
    return {};
}

// Where the mark was made and by whom, as the mark and its file tell it.
QString whoHolds(const MarkClaim& c)
{
    // The machine is named only when the mark could be read. Otherwise only the account is given,
    // so no machine name comes from an unreadable mark.
    if (c.problem.kind == MarkProblem::None)
        return (c.thisMachine ? QStringLiteral("on this machine") : QStringLiteral("on ") + machineText(c.machine))
             + QStringLiteral(", by the account ") + plainName(c.account);
    return QStringLiteral("by the account ") + plainName(c.account);
}

// A mark renewed this recently most likely belongs to a copy still running.
constexpr qint64 kRecentSeconds = 5 * 60;

// What stands at the removal lock of the mark `mark` and keeps the mark
// there, whatever it is (a copy that holds the lock longer than this one
// waits, or anything no copy makes: the student can tell them apart no
// better than this copy can act on them), as one sentence that names the
// lock and what the student may do.
QString lockInTheWayText(const QString& mark, const LockInTheWay& w)
{
    // The lock is named twice: once as what keeps the mark, and once as what the instructor may
    // remove.
    return QStringLiteral("What stands at ") + plainName(w.lock) + QStringLiteral(" keeps the mark ") + plainName(mark)
         + QStringLiteral(" from being removed: you may leave it as it is for now, or ask your instructor to remove ")
         + plainName(w.lock) + u'.';
}

// What was found in place of the file at `path` and kept aside, as the
// sentence that opens a notice of it: a save that arrived late, or another
// file someone put there.
QString foundInPlaceText(const QString& path, const KeptAside& k)
{
    // `lateSave` alone chooses between the two openings. `k.kept` is not looked at here.
    if (k.lateSave)
        return QStringLiteral("Your file ") + plainName(path)
             + QStringLiteral(" had been saved by another copy of Orvanto that no longer has it open (a save that "
                              "arrived late).");
    return QStringLiteral("Another file had been put in the place of your file ") + plainName(path)
         + QStringLiteral(" (it is not a file saved by Orvanto).");
}

// "that save has been kept in the file KEPT", or "that file ...", without
// its capital.
QString keptInText(const KeptAside& k)
{
    // Begins with a lower-case letter so it can follow "Nothing is lost: ".
    // lateSaveKeptFileLostText raises its first letter where it opens a sentence.
    return (k.lateSave ? QStringLiteral("that save") : QStringLiteral("that file"))
         + QStringLiteral(" has been kept in the file ") + plainName(k.kept);
}

// keptAsideText with a blank before it, where anything was kept aside.
QString withKeptAside(const KeptAside& k) { return k.kept.isEmpty() ? QString() : u' ' + keptAsideText(k); }

} // namespace

// Checks the name with a plain lambda and std::all_of, so no object is built on first use. The
// system's end road also names machines and may run from an exit handler.
QString machineText(const QString& host)
{
    // Plain code, no object made on first use: the system's end road names
    // the machine too, and may run from an exit handler.
    const auto nameChar = [](QChar c) {
        // Only ASCII letters, digits, '.', '_' and '-' pass, so a name with any accented letter,
        // blank or control character fails the test.
        const char16_t u = c.unicode();
        return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'.'
            || u == u'_' || u == u'-';
    };
    // Accepted only when the name is non-empty, at most 64 UTF-16 units long, and every character
    // passes. For example, "lab-pc.local" becomes "machine lab-pc.local", while "pc 1" or an empty
    // host becomes "a machine whose name cannot be shown".
    if (!host.isEmpty() && host.size() <= 64 && std::all_of(host.cbegin(), host.cend(), nameChar))
        return QStringLiteral("machine ") + host;
    return QStringLiteral("a machine whose name cannot be shown");
}

// Used when the holder runs on this machine, so only the account is named and no machine.
QString markInUseText(const QString& path, const QString& account, const QString& mark)
{
    return QStringLiteral("The file ") + plainName(path)
         + QStringLiteral(" is in use by another copy of Orvanto on this machine (account ") + plainName(account)
         + QStringLiteral("). Finish the session there first. Its in-use mark is ") + plainName(mark) + u'.';
}

QString openAnywayQuestion(const QString& path, const MarkClaim& c, const QDateTime& now)
{
    // Each pair of vbCrLf leaves a blank line between the paragraphs of the question.
    QString text = QStringLiteral("The file ") + plainName(path)
                 + QStringLiteral(" may be open in another copy of Orvanto.") + vbCrLf + vbCrLf;
    // A readable mark tells where and by whom it was made and when it was renewed. An unreadable
    // one gives the problem in brackets and the account, and says "last changed" instead, since no
    // renewal can be read from it.
    if (c.problem.kind == MarkProblem::None)
        text += QStringLiteral("It was marked as in use ") + whoHolds(c)
              + QStringLiteral(". The mark was last renewed ");
    else
        text += QStringLiteral("Its in-use mark cannot be read (") + problemText(c.problem)
              + QStringLiteral("). It belongs to "
                               "the account ")
              + plainName(c.account) + QStringLiteral(" and was last changed ");
    // The renewal age is optional. When it is absent, the time is told as not known and no clock
    // time is computed.
    text += c.renewedSecondsAgo ? renewedAgo(*c.renewedSecondsAgo, now) : QStringLiteral("at a time not known");
    text += QStringLiteral(". A copy of Orvanto that is running renews its mark every minute.");
    // The warning to go back appears only when the age is known and under kRecentSeconds (300). An
    // age of 299 seconds warns, 300 does not, and an unknown age never warns.
    if (c.renewedSecondsAgo && *c.renewedSecondsAgo < kRecentSeconds)
        text += QStringLiteral(" That copy is most likely still running: choose Go back unless you are sure it has "
                               "ended.");
    text += vbCrLf + vbCrLf
          + QStringLiteral("Open the file anyway only if that copy is closed, or its computer has stopped. If it is "
                           "still running, the work done there since its last save is lost.")
          + vbCrLf + vbCrLf + QStringLiteral("The mark is ") + plainName(c.mark) + u'.';
    return text;
}

QString notOpenedText(const QString& path, const MarkClaim& c)
{
    // Uses whoHolds, so a mark that could not be read names only its account. The steps name the
    // buttons the window offers after the student goes back.
    return QStringLiteral("The file ") + plainName(path)
         + QStringLiteral(" has not been opened: it may be open in another copy "
                          "of Orvanto (marked as in use ")
         + whoHolds(c)
         + QStringLiteral("). Finish the session there first. Once that copy is closed, choose Restart for new user, "
                          "open this file again and choose Open anyway. Its in-use mark is ")
         + plainName(c.mark) + u'.';
}

QString passedOverText(const QString& path, const QString& mark, const std::vector<MarkClaim>& passedOver)
{
    // The mark that now holds the file comes first, and each passed-over claim follows it in
    // brackets.
    QString text = QStringLiteral("Your file ") + plainName(path) + QStringLiteral(" is marked as in use at ")
                 + plainName(mark) + QStringLiteral(". Orvanto passed over ");
    // Every claim after the first is joined by " and ", so three claims read "A (...) and B (...)
    // and C (...)". They are told with `dead` false, since none was made by a copy that could hold
    // the file.
    for (size_t i = 0; i < passedOver.size(); ++i)
        text += (i == 0 ? QString() : QStringLiteral(" and ")) + QStringLiteral("what stands at ")
              + plainName(passedOver[i].mark) + QStringLiteral(" (") + standingText(passedOver[i], false) + u')';
    return text
         + QStringLiteral(": no copy of Orvanto that could hold your file made it, and it is left where it is. Tell "
                          "your instructor.");
}

QString markUnwritableReason(const QString& mark, const QString& why)
{
    // Has no capital and no full stop, so that it can follow "cannot be opened: " or be turned
    // into a sentence by asSentence.
    return QStringLiteral("its in-use mark ") + plainName(mark) + QStringLiteral(" cannot be written (") + why + u')';
}

QString signInMarkUnwritableText(const QString& path, const QString& unwritableReason)
{
    return QStringLiteral("The file ") + plainName(path) + QStringLiteral(" cannot be opened: ") + unwritableReason
         + QStringLiteral(". Nothing of it has been read.");
}

QString writeErrorText(const QString& path, const QString& reason)
{
    // The file's name goes through plainName. The reason is added only when it holds more than
    // blanks, as a sentence of its own on the next line.
    QString text = QStringLiteral("Error writing ") + plainName(path) + QStringLiteral(". Information not saved.");
    if (!reason.trimmed().isEmpty())
        text += vbCrLf + asSentence(reason);
    return text;
}

QString heldUnmarkedText(const QString& path, const HoldOutcome& out)
{
    // One of two bodies follows the colon: marks that kept changing, or the two places for the
    // mark that were both taken.
    QString text = QStringLiteral("The file ") + plainName(path) + QStringLiteral(" is open without an in-use mark: ");
    // The lock sentences are gathered apart and placed after the full stop of the main sentence,
    // since each is a whole sentence of its own.
    QString locks; // a sentence for each mark kept by its removal lock
    if (out.changing) {
        text += QStringLiteral("what stands at its mark's names kept changing while Orvanto looked (")
              + plainName(out.mark) + u')';
    } else {
        text += QStringLiteral("both places for its mark are taken, ");
        bool notMarks = false;
        // Each stuck place is told in turn, joined by " and ". Its noun comes from standingText
        // with the place's own `dead` flag.
        for (size_t i = 0; i < out.stuck.size(); ++i) {
            const StuckMark& s = out.stuck[i];
            text += (i == 0 ? QString() : QStringLiteral(" and ")) + plainName(s.what.mark) + QStringLiteral(" by ")
                  + standingText(s.what, s.dead);
            // A lock in the way is told before any removal error, so a place with both gets only
            // the lock's clause and sentence.
            if (s.inTheWay.kind != LockInTheWay::None) {
                text += QStringLiteral(", which cannot be removed for now");
                locks += u' ' + lockInTheWayText(s.what.mark, s.inTheWay);
            } else if (s.error != 0) {
                text += QStringLiteral(", which this account may not remove (") + errnoText(s.error) + u')';
            }
            // Set when any place had neither a lock nor an error, that is, when the program left
            // it because it did not make it. The closing clause is then added once, after all
            // places. For example, a locked place followed by a free foreign file reads "A by ...,
            // which cannot be removed for now and B by ..., and ... removes nothing it did not
            // make."
            notMarks = notMarks || (s.error == 0 && s.inTheWay.kind == LockInTheWay::None);
        }
        if (notMarks)
            text += QStringLiteral(", and Orvanto removes nothing it did not make");
    }
    // The lock sentences each begin with a blank, so they follow the full stop directly. The
    // advice to the student always ends the message.
    return text + u'.' + locks
         + QStringLiteral(" Until your instructor deletes them, make sure that this file is not opened anywhere else "
                          "at the same time.");
}

QString newFileUnmarkedText(const QString& path, const HoldOutcome& out)
{
    // Adds why no mark could be made, taken from out.mark and out.reason, as a sentence after the
    // held-unmarked text.
    return heldUnmarkedText(path, out) + u' ' + asSentence(markUnwritableReason(out.mark, out.reason));
}

QString markReleaseFailedText(const LeftMark& left)
{
    // The mark's name comes first, then either the cause in brackets or a full stop and the one
    // lock sentence.
    QString text = QStringLiteral("The in-use mark of your file could not be removed: ") + plainName(left.mark);
    // Without a lock, an unreachable folder is told in place of the error number.
    if (left.inTheWay.kind == LockInTheWay::None)
        text += QStringLiteral(" (")
              + (left.unreachable ? QStringLiteral("its folder cannot be reached") : errnoText(left.error))
              + QStringLiteral(").");
    else
        text += QStringLiteral(". ") + lockInTheWayText(left.mark, left.inTheWay);
    return text
         + QStringLiteral(" Orvanto on this machine opens the file again once this program has ended; elsewhere, "
                          "the next copy that opens the file asks first whether this one is still running.");
}

// Returns words that start with a blank and have no full stop, so each caller adds its own. Three
// outcomes: kept, while the program goes on; saved to `rescued` at the system's end; or lost at
// the system's end when `rescued` is empty.
QString refusedSaveOutcome(const QString& rescued)
{
    // Ended by the system, the program can ask for no other name (a session
    // manager's request to save, with the session going on, is not an end).
    if (!systemEndUnderWay())
        return QStringLiteral(" Your work is kept: save again to give it another name");
    if (!rescued.isEmpty())
        return QStringLiteral(" Orvanto was ended by the system, so your work has been saved in the new file ")
             + plainName(rescued) + QStringLiteral(" instead: tell your instructor");
    return QStringLiteral(" Orvanto was ended by the system, so the work since the last save is lost");
}

QString folderAwayOutcome(const QString& rescued)
{
    // Differs from refusedSaveOutcome only while the system is not ending the program. Once it is,
    // the folder's absence changes nothing and the same rescue text is used.
    if (!systemEndUnderWay())
        return QStringLiteral(" Your work is kept: save again once the folder is back");
    return refusedSaveOutcome(rescued);
}

QString markLostReason(const MarkLoss& loss)
{
    // None and TakenOver both reach the text after the switch, which tells of another copy opening
    // the file.
    switch (loss.kind) {
    case MarkLoss::Unreadable:
        return QStringLiteral("The in-use mark ") + plainName(loss.mark)
             + QStringLiteral(" of this file can no longer be read or renewed (") + problemText(loss.problem)
             + QStringLiteral("), so other copies of Orvanto cannot tell that it is open here.");
    case MarkLoss::Unreachable:
        // Names the folder that holds the mark, as an absolute path, not the mark itself.
        return QStringLiteral("The users folder ") + plainName(QFileInfo(loss.mark).absolutePath())
             + QStringLiteral(" cannot be reached: a shared folder may have been disconnected.");
    case MarkLoss::Removed:
        return QStringLiteral("The in-use mark ") + plainName(loss.mark)
             + QStringLiteral(" of this file was removed since you signed in: another copy of Orvanto may have "
                              "opened the file, and saving here could overwrite its work.");
    case MarkLoss::None:
    case MarkLoss::TakenOver: break;
    }
    // The machine and account are added when at least one of them is known. An empty host with a
    // known account shows as "a machine whose name cannot be shown".
    return QStringLiteral("Another copy of Orvanto")
         + (loss.host.isEmpty() && loss.account.isEmpty()
                ? QString()
                : QStringLiteral(" (on ") + machineText(loss.host) + QStringLiteral(", account ")
                      + plainName(loss.account) + u')')
         + QStringLiteral(" has opened this file since you signed in, and saving here would overwrite its work.");
}

QString markLostNotice(const QString& path, const MarkLoss& loss)
{
    // Only an unreachable folder keeps the work in this file. Every other loss sends the next save
    // to another name.
    const QString what = loss.kind == MarkLoss::Unreachable
                           ? QStringLiteral("Your work stays here: save again once the folder is back.")
                           : QStringLiteral("Nothing more is saved in it from here: your next save asks for another "
                                            "name, so that your work here is kept as well.");
    return QStringLiteral("Your file ") + plainName(path) + vbCrLf + vbCrLf + markLostReason(loss) + vbCrLf + vbCrLf
         + what;
}

QString takenOverDuringSaveText(const QString& path, const QString& rescued, const KeptAside& keptAside)
{
    // The kept-aside sentence appears only when something was kept. The outcome then continues the
    // last sentence, and this function adds its full stop.
    return QStringLiteral("Your progress has been written to ") + plainName(path)
         + QStringLiteral(", but another copy of Orvanto opened this file while it was being saved, and the file is "
                          "that copy's now. That copy may have read this save, or may keep it in a file of its own "
                          "beside yours: which of them cannot be told from here.")
         + withKeptAside(keptAside) + refusedSaveOutcome(rescued) + u'.';
}

QString lateSaveKeptText(const QString& path, const KeptAside& keptAside, LateSaveKept own)
{
    // The opening names the full path, and the sentences after it use only the file's own name.
    const QString name = plainName(QFileInfo(path).fileName());
    const QString text = foundInPlaceText(path, keptAside) + QStringLiteral(" Nothing is lost: ")
                       + keptInText(keptAside);
    // `own` chooses the ending. SaveAgain shares the text after the switch with any value not
    // listed.
    switch (own) {
    case LateSaveKept::OwnSaveBack: return text + QStringLiteral(", and your own last save is back in ") + name + u'.';
    case LateSaveKept::ThisSaveIn:
        return text + QStringLiteral(", and your work has been saved in ") + name + QStringLiteral(" as usual.");
    case LateSaveKept::SaveAgain: break;
    }
    return text + QStringLiteral(". Save again to put your own work back in ") + name + u'.';
}

QString lateSaveKeptFileLostText(const QString& path, const KeptAside& keptAside, bool putBack, const MarkLoss& loss)
{
    const QString name = plainName(QFileInfo(path).fileName());
    // `putBack` chooses between a put-back that went in and may have replaced the other copy's
    // save, and one that could not go in. Neither says that nothing is lost.
    const QString what = putBack
                           ? QStringLiteral(", and your own last save was put back in ") + name
                                 + QStringLiteral(
                                     "; but this copy lost the file meanwhile, so a save that another copy made in "
                                     "that moment may have been replaced by yours.")
                           : QStringLiteral(". Your own last save could not be put back in ") + name
                                 + QStringLiteral(", since this copy lost the file meanwhile.");
    QString kept = keptInText(keptAside);
    // Safe to index: keptInText always starts with "that". The capital is needed because here it
    // opens a sentence rather than following "Nothing is lost: ".
    kept[0] = kept[0].toUpper();
    return foundInPlaceText(path, keptAside) + u' ' + kept + what + vbCrLf + vbCrLf + markLostReason(loss) + vbCrLf
         + vbCrLf
         + QStringLiteral("Nothing more is saved in it from here: your next save asks for another name, so that your "
                          "work here is kept as well.");
}

QString leftSavesKeptText(const QString& path, const std::vector<QString>& kept)
{
    const QString name = plainName(QFileInfo(path).fileName());
    // Exactly one kept file gets singular wording and an inline name. Any other count gets plural
    // wording and a list.
    const bool one = kept.size() == 1;
    QString text = (one ? QStringLiteral("A copy of Orvanto stopped while it was saving your file ")
                        : QStringLiteral("Copies of Orvanto stopped while they were saving your file "))
                 + plainName(path)
                 + (one ? QStringLiteral(" and left a save of it under a temporary name")
                        : QStringLiteral(" and left saves of it under temporary names"))
                 + QStringLiteral(", holding other work than ") + name
                 + QStringLiteral(" holds now (it may be a save that another copy of Orvanto reported done). ");
    if (one) {
        text += QStringLiteral("It has been kept in the file ") + plainName(kept.front()) + u'.' + vbCrLf
              + QStringLiteral("To go on with that work, sign in as a previous user with that file.");
    } else {
        text += QStringLiteral("They have been kept in these files:") + vbCrLf;
        // Each kept file's name stands on a line of its own.
        for (const QString& k : kept)
            text += plainName(k) + vbCrLf;
        text += QStringLiteral("To go on with that work, sign in as a previous user with one of those files.");
    }
    return text + QStringLiteral(" Nothing has been moved into ") + name + QStringLiteral(" or merged with it.");
}

QString keptAsideText(const KeptAside& keptAside)
{
    // A whole sentence with a capital and a full stop, unlike keptInText, so withKeptAside can
    // place it after any sentence.
    return (keptAside.lateSave ? QStringLiteral("A save of another copy of Orvanto found in it")
                               : QStringLiteral("Another file found in its place (not a file saved by Orvanto)"))
         + QStringLiteral(" has been kept in the file ") + plainName(keptAside.kept)
         + QStringLiteral(", so that nothing of it is lost.");
}

QString keptOtherFilesNotice(const QString& path, const std::vector<QString>& kept)
{
    // Returns empty when nothing was kept, so a caller can test the result and show no notice.
    if (kept.empty())
        return {};
    QString text = QStringLiteral("Another file had been put in the place of your file ") + plainName(path)
                 + QStringLiteral(" (not a file saved by Orvanto). Orvanto kept it, so that nothing of it is lost, ");
    // One file gets its name inline and "It is not your work". Two or more are listed one per line
    // and told as "They".
    if (kept.size() == 1) {
        text += QStringLiteral("in the file ") + plainName(kept.front()) + QStringLiteral(". It is not your work");
    } else {
        text += QStringLiteral("in these files:") + vbCrLf;
        for (const QString& k : kept)
            text += plainName(k) + vbCrLf;
        text += QStringLiteral("They are not your work");
    }
    return text + QStringLiteral(": your own file is ") + plainName(path)
         + QStringLiteral(". Tell your instructor if you do not know where it came from.");
}

QString passwordAskedAgainText(const QString& path)
{
    return QStringLiteral("Your file ") + plainName(path)
         + QStringLiteral(" was saved by the other copy of Orvanto while you were signing in here, and its password "
                          "was changed there. Type the password of the file as it is now.");
}

QString replacedFileReason(bool newFile, WriteResult::Change change)
{
    // Only OtherSave has its own wording. OtherFile breaks out of the switch to the wording chosen
    // by `newFile`.
    switch (change) {
    case WriteResult::Change::OtherSave:
        return QStringLiteral("Another copy of Orvanto saved this file after you opened it here, and saving here "
                              "would overwrite its work.");
    case WriteResult::Change::OtherFile: break;
    }
    if (newFile)
        return QStringLiteral("Someone has put another file at this name in the users folder since you chose it, so "
                              "it is not yours to write. Tell your instructor.");
    return QStringLiteral("The file at this name in the users folder is no longer the one you opened: someone has "
                          "put another file, or a shortcut to one, in its place. Tell your instructor.");
}

QString readErrorText(const QString& path, const QString& reason)
{
    // The reason also goes through plainName, since it may carry names from the file or the
    // system.
    return QStringLiteral("The file ") + plainName(path) + QStringLiteral(" cannot be used: ") + plainName(reason)
         + QStringLiteral(". The file has been left as it is.");
}

QString recordNotStorableReason(const QString& problem)
{
    return QStringLiteral("The record cannot be stored: ") + plainName(problem);
}

QString passwordNotStorableReason() { return QStringLiteral("The password cannot be stored in the file"); }

QString noPasswordGivenReason()
{
    return QStringLiteral("No password was given, and one is required: save again and supply one");
}

QString givenUpSaveText(const QString& givenUp, const QString& rescued)
{
    // Given up earlier, the reason text itself carries the outcome and the closing full stop.
    return writeErrorText(givenUp, QStringLiteral("It was given up earlier in this session.")
                                       + refusedSaveOutcome(rescued) + u'.');
}

QString markLostSaveText(const QString& path, const MarkLoss& loss, const QString& rescued)
{
    // The reason already ends with a full stop, and the outcome begins with a blank, so the two
    // read as consecutive sentences.
    return writeErrorText(path, markLostReason(loss) + refusedSaveOutcome(rescued));
}

QString folderAwaySaveText(const QString& path, const QString& mark, const QString& rescued)
{
    // Builds an Unreachable loss from the mark alone, so the reason names the mark's folder, and
    // uses the folder-away outcome rather than the plain refused one.
    return writeErrorText(path, markLostReason(MarkLoss::unreachable(mark)) + folderAwayOutcome(rescued));
}

QString notTheFileSaveText(const QString& path, bool newFile, WriteResult::Change change, const KeptAside& keptAside,
                           const QString& rescued)
{
    return writeErrorText(path,
                          replacedFileReason(newFile, change) + withKeptAside(keptAside) + refusedSaveOutcome(rescued));
}

QString failedSaveText(const QString& path, const QString& reason, const KeptAside& keptAside, const QString& rescued)
{
    // Only the system's end changes what becomes of the work: it stays here.
    return writeErrorText(path, asSentence(plainName(reason)) + withKeptAside(keptAside)
                                    + (systemEndUnderWay() ? refusedSaveOutcome(rescued) + u'.' : QString()));
}

QString othersFileSaveText(const QString& path, const QString& reason, const KeptAside& keptAside,
                           const QString& rescued)
{
    // Unlike failedSaveText, the outcome is always added, since the work must go under another
    // name.
    return writeErrorText(path, QStringLiteral("Your account may open this file but not save it: ") + plainName(reason)
                                    + u'.' + withKeptAside(keptAside) + refusedSaveOutcome(rescued) + u'.');
}

QString notSyncedText(const QString& path, const QString& reason)
{
    // Written but not confirmed by the disk: the reason sits in brackets, and the risk of a power
    // cut closes the message.
    return QStringLiteral("Your progress has been written to ") + plainName(path)
         + QStringLiteral(", but the disk did not confirm it (") + plainName(reason)
         + QStringLiteral("): a power cut now could still lose this save.");
}

QString upgradeMessage(const QString& path, bool version42)
{
    // `version42` chooses between version 4.2 and an earlier one. The current version comes from
    // versionText, and a line break splits the sentence before " of".
    return QStringLiteral("Your file ") + plainName(path)
         + (version42 ? QStringLiteral(" was from version 4.2 ")
                      : QStringLiteral(" was from a version earlier than 4.2 "))
         + vbCrLf + QStringLiteral(" of Orvanto and has now been updated to") + QStringLiteral(" version ")
         + versionText() + u'.';
}

} // namespace orv
