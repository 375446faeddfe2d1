// The user-file routines the program's roads call, each a step of the one
// session (see usersession.h).
#include "core/userfile.h"

#include "core/modorvan.h"
#include "core/usersession.h"

#include <QRandomGenerator>

namespace orv {

namespace {

UserFileSession& session() { return UserFileSession::instance(); }

} // namespace

bool passwordStillToChoose() { return isTrue(modOrvan.PasswordRequired) && modOrvan.Password.isEmpty(); }

void setPasswordWindows(PasswordWindows w) { session().setPasswordWindows(std::move(w)); }

UserFileHold holdUserFile(const QString& path) { return session().hold(path); }

void holdNewUserFile(const QString& path) { session().holdNew(path); }

bool ReadUserFile() { return session().read(); }

bool ReadUserFileRecord() { return session().readRecord(); }

UserFileHold takeOverUserFile() { return session().takeOver(); }

bool WriteUserFile() { return session().save(); }

void lookAfterUserFile() { session().lookAfterFile(); }

QString releaseUserFile() { return session().release(); }

QString giveUpUserFile() { return session().giveUp(); }

QString userFileGivenUp() { return session().givenUp(); }

bool userFileReplaced() { return session().replaced(); }

bool userFileTakenOver() { return session().markState() == HoldState::Lost; }

bool userFileUnreachable() { return session().markState() == HoldState::Unreachable; }

MarkLoss userFileLoss() { return session().loss(); }

void prepareUserFileMark()
{
    session();
    // Made now, before the system's end road is installed, so that they
    // outlive its exit handler: the session, and the generator the writers
    // and the marks draw their pauses between tries from.
    QRandomGenerator::global()->generate();
}

} // namespace orv
