#pragma once
#include <QByteArray>
#include <QString>
#include <functional>

namespace orv {
// The program folder: ORVANTO_HOME when set, else the executable's folder.
// No trailing separator. The lab's own files live and are written here:
// orvanto.ini and users/.
QString programFolder();
// path joined under the program folder, e.g. programFile("orvanto.ini").
QString programFile(const QString& relative);

// A file the program ships and only reads, named by its path under a program
// folder: "unks/ovunkuz.txt", "gifs/ovicaa.gif", "orvantor.hlp". Its first
// part (unks/, gifs/ or the help file) is judged apart from the others: the
// program folder's own is used where it holds one (a folder for unks/ and
// gifs/, a file for the help file; a link to one counts, a link that leads
// nowhere does not), else the installed program's (installedDataFolder()).
// So a lab's folder needs only orvanto.ini and users/, and one that keeps its
// own copies goes on using them. The file itself need not exist: a reader
// that cannot open it names the path given here.
QString shippedFile(const QString& relative);
// Where the installed program keeps what it ships: the executable's real
// folder where that holds any of unks/, gifs/ or orvantor.hlp (a build), else
// <executable's folder>/../../share/orvanto (the package's /usr/share/orvanto,
// under whatever prefix or staging tree the programs were installed). No
// trailing separator.
QString installedDataFolder();
// The same judgement for an executable lying in `executableFolder`.
QString installedDataFolderBeside(const QString& executableFolder);
// The test programs do not lie beside the data they read: they name here the
// folder the installed programs lie in (the build's program folder, or a
// tree laid out as the package's), which then stands for the executable's
// folder in installedDataFolder(); the program folder stays as it is. Empty
// goes back to the executable's.
void setInstalledProgramFolderForTests(const QString& folder);

// The users/ folder of a program folder given as the programs keep it (with
// or without a closing separator).
QString usersFolder(const QString& programPath);
// Removes stale copies the file writers left in the program folder and its
// users/ folder when a program was killed while writing (both programs do
// this as they start). In users/, a copy that is a whole user file
// (`wholeUserFile`) holding other bytes than the file at its name stays: it
// may hold a save that nothing else holds, which the next sign-in with that
// file keeps as kept work.
void removeStaleProgramTemporaries(const std::function<bool(const QByteArray&)>& wholeUserFile);
}
