#pragma once
#include <QByteArray>
#include <QString>
#include <functional>

namespace orv {
// The program folder: ORVANTO_HOME when set, else the executable's folder.
// No trailing separator.
QString programFolder();
// path joined under the program folder, e.g. programFile("unks/ovunkuz.txt").
QString programFile(const QString& relative);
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
