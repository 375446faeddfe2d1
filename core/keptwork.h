#pragma once
// The work of a save that the system's end left no way to make (the user
// file taken over by another copy, or replaced): kept in a new file of its
// own, NAME-kept-STAMP.ovg, beside the user file or, where the users folder
// cannot take it, in ~/.orvanto/kept/; and found again at the next sign-in,
// so that the student learns of it.
//
// Everything on the keeping road runs from an exit handler (the display
// lost), where Qt's locale and time-zone data may already be gone: it uses
// the C library for the time and the home folder, and Qt only for strings
// and paths.
#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include <sys/types.h>

namespace orv {

// The home kept work goes to: `home` (HOME) where it is a whole path
// naming a folder (`homeIsFolder`), else `accountHome` (the account's home
// in the password database) where it is a whole path: HOME unset, relative
// or naming a folder that does not exist would lose the work. Empty when
// neither will do.
QString chosenHome(const char* home, bool homeIsFolder, const char* accountHome);

// The name of the folder in ~/.orvanto/kept for user files kept from the
// users folder `usersFolder`: its last two names, as far as they are plain
// letters, digits, '-', '.' and '_', and a hash of its whole path.
QString keptFolderName(const QString& usersFolder);

// The local date and time as YYYYMMDD-HHMMSS, from the C library alone
// (never empty: UTC where the local time cannot be had, and
// 00000000-000000 where not even the clock can be read).
QString keptStampNow();

// Where keepWork put the work, or why it could not.
struct KeptWork {
    QString path;         // the file written; empty when none could be
    bool inHome = false;  // `path` is in the second place, ~/.orvanto/kept
    QString besideFolder; // the folder of the user file
    QString besideReason; // why it could not take the file (empty when it did)
    QString homeFolder;   // the second place, or the level of it that was refused
    QString homeReason;   // why that could not take it (empty when it did, or was not tried)
    bool written() const { return !path.isEmpty(); }
};

// Keeps `bytes` (a whole user file) in a new file named after `userFile`
// (NAME.ovg or NAME): NAME-kept-STAMP.ovg, then NAME-kept-STAMP-2.ovg up to
// -5, then NAME-kept-STAMP-<8 random hex digits>.ovg up to 100 times, NAME
// shortened where the name would be too long (fittedFileName). Each file is
// created exclusively (createFileExclusive): nothing is replaced and nothing
// is written through a link; whatever stands at a name (a file, a folder, a
// link, a pipe) is passed over and left as it is. The file gets `mode`'s
// permission bits (the user file's) whatever the umask; without one, what
// the umask leaves of 0666, as a new user file gets.
// Names taken never make it fail. Where the folder of the user file cannot
// take a new file for another reason (read-only, full, no permission), the
// same names are tried in ~/.orvanto/kept/ORIGIN (the home as chosenHome
// chooses it; ORIGIN the keptFolderName of the user file's folder, so that
// a user file of the same name in another course's folder never finds it),
// each missing level made with mode 0700. A link at any of these levels, or
// one not being a folder of this account's, is refused: nothing is made or
// written there. Not `besideReachable`: the
// users folder is known to be away (a share gone), so nothing is written at
// its name, which may be the bare folder the share was mounted on and would
// hide the file once it is back; the work goes to the second place. Needs
// no Qt locale or time-zone data, so it may run from an exit handler (see
// above).
KeptWork keepWork(const QString& userFile, const QByteArray& bytes, const QString& stamp, std::optional<mode_t> mode,
                  bool besideReachable = true);

// The kept files of `userFile` a sign-in tells of: regular files with one
// name (never a link, a folder or anything else), named as keepWork names
// them, NAME-kept-*.ovg (with NAME as keepWork shortens it), beside the user
// file and owned by its owner or by this account (the student's, whose file
// another account's save may have made that account's),
// and in the home's folder for the user file's folder,
// ~/.orvanto/kept/ORIGIN, owned by this account (looked into only when no
// level is a link, and each is this account's folder; ORIGIN for the
// folder as named, or as reached without links). Listed by
// the time each was kept: by what follows NAME in the name (the stamp
// first), then by path; the paths are absolute.
std::vector<QString> keptFilesFor(const QString& userFile);

// Once the student is let in with `userFile`: what a copy of the program
// left beside it when it stopped in a save (a power cut, a kill) and that
// is a whole user file holding other bytes than the file itself (another
// copy's save that it was putting back, reported done there; its own save,
// or the file its exchange took out), of an account that could save the file
// (couldSaveFile: what a classmate put there in a sticky folder is left
// alone), is kept as kept work (keepWork, with
// the user file's permissions while it is this account's own file, else
// private), unless a kept file holds the same already, and its copy
// removed. Only copies that nothing changed for a minute are taken (see
// copiesLeftBeside): a copy saving at this moment changes its own within
// moments. Returns the kept files made.
std::vector<QString> keepLeftSaves(const QString& userFile);
// For tests: copies left beside a user file are taken once nothing changed
// them for this many seconds (negative: a minute again).
void setLeftCopyQuietSecondsForTests(int seconds);

// What a student signing in with `userFile` reads about its kept files:
// the work of an earlier session that could not be saved at the system's
// end, where it is, and how to go on with it (it is neither moved nor
// merged). Empty when `kept` is.
QString keptWorkNotice(const QString& userFile, const std::vector<QString>& kept);

// Why the work could not be kept at all, as a sentence naming each place
// tried and its reason. Empty when it was kept.
QString keptWorkFailure(const KeptWork& kept);

} // namespace orv
