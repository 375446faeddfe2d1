#pragma once
// What a student reads about the user file, made here and only here,
// whichever road tells it: its in-use mark (see FileInUse) at the sign-in,
// the first save of a new file, a save, the renewal of the mark and letting
// go of the file; a file that cannot be read; a save that cannot go into
// it, and one that went in but is not safe yet; an older file upgraded.
#include "platform/fileinuse.h"
#include "platform/textfile.h"
#include <QDateTime>
#include <QString>
#include <vector>

namespace orv {

// Every name from a file or a folder (a path, an account, a machine a mark
// names) is shown only as a name: a machine's name only where it is one
// (letters, digits, '-', '.', '_', at most 64 characters), else as "a
// machine whose name cannot be shown"; no control or format character of a
// path reaches a message (see plainName).
// "machine NAME", or "a machine whose name cannot be shown".
QString machineText(const QString& host);

// A copy of Orvanto on this machine, run by `account`, holds the file at
// `path`, its mark being `mark`.
QString markInUseText(const QString& path, const QString& account, const QString& mark);
// Another mark stands at the file at `path`: who holds the file, where, and
// since when, and what opening it anyway risks (plainly, when the mark was
// renewed in the last few minutes). `now` is this machine's time, for the
// clock time of the last renewal. A question for "Open anyway" and "Go back".
QString openAnywayQuestion(const QString& path, const MarkClaim& claim, const QDateTime& now);
inline const QString kOpenAnyway = QStringLiteral("Open anyway");
inline const QString kGoBack = QStringLiteral("Go back");
// The student chose to go back: the file was not opened, and how to try
// again with the buttons of the window that says so.
QString notOpenedText(const QString& path, const MarkClaim& claim);
// The file at `path` is marked as in use at `mark`; what stood at its other
// mark names (`passedOver`) was passed over: no copy that could hold the
// file made it.
QString passedOverText(const QString& path, const QString& mark, const std::vector<MarkClaim>& passedOver);
// Why the file cannot be opened when its mark cannot be made, in words
// that follow the file's name: "its in-use mark MARK cannot be written (why)".
QString markUnwritableReason(const QString& mark, const QString& why);
// That reason as the sign-in refuses the file at `path`.
QString signInMarkUnwritableText(const QString& path, const QString& unwritableReason);
// A save of the file at `path` failed: the reason, when given, on a line of
// its own (as the first save of a new file does when its mark cannot be written).
QString writeErrorText(const QString& path, const QString& reason);
// The file is open without a mark: the marks' places that could not be
// used, and why (`out.stuck`), or what stood there kept changing. A mark
// kept by what stands at its removal lock, whatever that is, is told in one
// sentence that names the lock and what the student may do.
QString heldUnmarkedText(const QString& path, const HoldOutcome& out);
// The new file at `path` is open without a mark, since none could be made
// (`out.mark`, `out.reason`).
QString newFileUnmarkedText(const QString& path, const HoldOutcome& out);
// The mark could not be removed when the file was let go: why, or (kept by
// its removal lock) the one sentence heldUnmarkedText tells of such a mark.
QString markReleaseFailedText(const LeftMark& left);
// What becomes of the work when a save is refused, as words that follow a
// sentence, without its full stop: kept, to be saved under another name; or,
// once the system is ending the program, written to the new file `rescued`
// instead, or (`rescued` empty) lost since the last save.
QString refusedSaveOutcome(const QString& rescued);
// As refusedSaveOutcome, for a save refused while the file's folder cannot
// be reached: the work is kept, to be saved once the folder is back.
QString folderAwayOutcome(const QString& rescued);
// Why a save is refused once this copy's mark is lost (another copy opened
// the file, the mark was removed or can no longer be read; see
// FileInUse::loss), or while its folder cannot be reached. A sentence.
QString markLostReason(const MarkLoss& loss);
// What a running copy tells its student when it finds at a renewal that its
// mark of the file at `path` is lost (why, and that the next save asks for
// another name), or that its folder cannot be reached (the work stays, to be
// saved once the folder is back).
QString markLostNotice(const QString& path, const MarkLoss& loss);
// What a copy found at the user file's name in place of the file it last
// read or wrote, and kept aside in a file of its own.
struct KeptAside {
    QString kept; // the file it was kept in; empty: nothing was kept aside
    // A whole user file: the save of another copy of Orvanto that no longer
    // has the file open (a save that arrived late). Else it is no save of
    // Orvanto, but another file that was put in the file's place.
    bool lateSave = true;
};

// The save went into `path`, but another copy opened it meanwhile and has it
// now: that copy may have read this save, or may keep it in a file of its
// own, which this copy cannot tell. `keptAside`: what was found in the
// file's place on the way and kept aside (nothing kept: none).
QString takenOverDuringSaveText(const QString& path, const QString& rescued, const KeptAside& keptAside = {});
// What became of the holder's own work once a late save was kept.
enum class LateSaveKept {
    OwnSaveBack, // found at a renewal: the holder's last save is back in the file
    ThisSaveIn,  // found by a save, which went into the file as usual
    SaveAgain,   // found at a renewal; the holder's last save could not be put back yet
};
// The copy that holds the file at `path` found there a save of another copy
// that no longer holds it (a save that arrived late), or another file put in
// its place, and kept it aside (`keptAside`): nothing is lost; and what
// became of its own work.
QString lateSaveKeptText(const QString& path, const KeptAside& keptAside, LateSaveKept own);
// As lateSaveKeptText, where this copy lost the file (`loss`) while it put
// its own last save back (`putBack`: the put-back went in, and may have
// replaced a save the copy that took the file made in that moment; else it
// could not go in): what happened, and that nothing more is saved into the
// file from here. Never that nothing is lost.
QString lateSaveKeptFileLostText(const QString& path, const KeptAside& keptAside, bool putBack, const MarkLoss& loss);
// At sign-in: saves of the file at `path` that copies of Orvanto left under
// temporary names when they stopped while saving, holding other work than
// the file, were kept in the files `kept` (see keepLeftSaves).
QString leftSavesKeptText(const QString& path, const std::vector<QString>& kept);
// What was found in the file's place was kept aside (a save of another
// copy's, or another file), though this save did not go in. A sentence.
QString keptAsideText(const KeptAside& keptAside);
// What a student signing in with `path` reads of files kept beside it that
// are no saves of Orvanto (another file that had been put in its place):
// where each is, and that it is not the student's work. Empty when `kept`
// is.
QString keptOtherFilesNotice(const QString& path, const std::vector<QString>& kept);
// The file at `path` is read again at sign-in because the copy it is taken
// over from saved it meanwhile, with another password: why the password is
// asked for again.
QString passwordAskedAgainText(const QString& path);
// A save found something other than the student's file at the name (for a
// new file: something that appeared after the name was chosen), `change`
// telling what: what the student is told, in plain words, without the
// outcome.
QString replacedFileReason(bool newFile, WriteResult::Change change = WriteResult::Change::OtherFile);

// The user file at `path` cannot be used at sign-in: `reason` says why, in
// words that can follow its name; nothing of it was changed.
QString readErrorText(const QString& path, const QString& reason);
// Why a save was not written, as writeErrorText shows it.
QString recordNotStorableReason(const QString& problem); // the record holds what the file cannot
QString passwordNotStorableReason();                     // the password holds what the file cannot
QString noPasswordGivenReason();                         // one is required, and none was typed
// A save refused, and what became of the work (`rescued`: the new file it
// went to at the system's end; see refusedSaveOutcome), as the student is
// told of it: once the file was given up (`givenUp`, the file it was);
// once the mark is lost (`loss`); while the folder of its mark `mark`
// cannot be reached; when the name no longer leads to the student's file
// (`newFile`, `change`: see replacedFileReason); when the writer failed
// (`reason`). `keptAside`: what was found in the file's place on the way and
// kept aside (nothing kept: none).
QString givenUpSaveText(const QString& givenUp, const QString& rescued);
QString markLostSaveText(const QString& path, const MarkLoss& loss, const QString& rescued);
QString folderAwaySaveText(const QString& path, const QString& mark, const QString& rescued);
QString notTheFileSaveText(const QString& path, bool newFile, WriteResult::Change change, const KeptAside& keptAside,
                           const QString& rescued);
QString failedSaveText(const QString& path, const QString& reason, const KeptAside& keptAside, const QString& rescued);
// A save refused because the file at `path` is another account's that this
// account may read but never save (`reason`, the writer's words: its folder
// lets only its owner replace it, or the save would shut its owner out): the
// work is kept, to be saved under another name.
QString othersFileSaveText(const QString& path, const QString& reason, const KeptAside& keptAside,
                           const QString& rescued);
// The save went into the file at `path`, but the disk did not confirm it
// (`reason`): a power cut could still lose it.
QString notSyncedText(const QString& path, const QString& reason);
// The older file at `path` (of version 4.2, or earlier) has been rewritten
// in this version's form.
QString upgradeMessage(const QString& path, bool version42);

} // namespace orv
