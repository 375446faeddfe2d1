/*
 * Judges, from a FolderReach probe of the program folder and its orvanto.ini, what a program
 * should do, and words each folder or file problem for the account that meets it.
 * judgeProgramFolder first looks at the folder itself, then at whether the settings file is
 * absent, then at whether it can be opened. It returns End, WriteDefaults, ReadSettings or
 * DefaultsThisTime, with a message where one is needed. The wording depends on FolderReader:
 * students are pointed to their instructor, while the setup and allocation readers get permission
 * advice. The other helpers word unreadable settings, user files not found, the users folder and
 * the version tip.
 */
#include "core/folderverdict.h"

#include "platform/msgbox.h"
#include "platform/smallfile.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

namespace orv {

namespace {

// Paths are shown with native separators and then passed through plainName, as every message here
// does.
QString shown(const QString& path) { return plainName(QDir::toNativeSeparators(path)); }

// A regular file reads "a file"; any other kind is worded by kindOfFile.
QString kindOf(mode_t mode) { return S_ISREG(mode) ? QStringLiteral("a file") : kindOfFile(mode); }

// What stands in the way of a folder, and what the reader can do about it.
struct FolderProblem {
    QString what; // a clause: "the program folder /x does not exist on this computer"
    QString advice;
};

// The advice for a folder that is not where it is looked for: a share not
// mounted, or ORVANTO_HOME naming another folder.
QString notThereAdvice(FolderReader reader)
{
    // Only the student's wording adds "or ask your instructor".
    return reader == FolderReader::Student
             ? QStringLiteral("If it is on a shared drive, check that the drive is mounted and that ORVANTO_HOME "
                              "names the right folder, or ask your instructor.")
             : QStringLiteral("If it is on a shared drive, check that the drive is mounted, and that ORVANTO_HOME "
                              "names the right folder.");
}

QString barredAdvice(FolderReader reader)
{
    return reader == FolderReader::Student
             ? QStringLiteral("Ask your instructor to let students read and search it.")
             : QStringLiteral("Give this account and the students' accounts the right to read and search it and "
                              "each folder above it (chmod a+rX).");
}

// Empty `what` where the folder can be searched.
FolderProblem folderProblem(const QString& folder, const FolderReach& r, FolderReader reader)
{
    const QString name = QStringLiteral("the program folder ") + shown(folder);
    const QString account = reader == FolderReader::Student ? QStringLiteral("your account")
                                                            : QStringLiteral("this account");
    // Errors reaching the folder are tested before its mode is looked at. Each folderError value
    // ends with its own wording, and any errno not named here counts as unreachable.
    switch (r.folderError) {
    case 0: break;
    case ENOENT: return {name + QStringLiteral(" does not exist on this computer"), notThereAdvice(reader)};
    case ENOTDIR:
        return {name + QStringLiteral(" cannot be found: a part of its path is a file, not a folder"),
                notThereAdvice(reader)};
    case EACCES:
        return {account + QStringLiteral(" may not open a folder on the way to ") + name + QStringLiteral(" (")
                    + errnoText(EACCES) + u')',
                barredAdvice(reader)};
    default:
        return {name + QStringLiteral(" cannot be reached (") + errnoText(r.folderError) + u')',
                notThereAdvice(reader)};
    }
    // Reached only when folderError is 0, so folderMode is the folder's own.
    if (!S_ISDIR(r.folderMode))
        return {name + QStringLiteral(" is ") + kindOf(r.folderMode) + QStringLiteral(", not a folder"),
                reader == FolderReader::Student
                    ? QStringLiteral("Check that ORVANTO_HOME names the right folder, or ask your instructor.")
                    : QStringLiteral("Check that ORVANTO_HOME names the right folder.")};
    // The folder exists but cannot be searched. Only EACCES on the name lookup stops here; other
    // name errors are left to the settings check.
    if (r.nameError == EACCES)
        return {account + QStringLiteral(" may not look inside ") + name + QStringLiteral(" (") + errnoText(EACCES)
                    + u')',
                barredAdvice(reader)};
    return {};
}

QString endText(const FolderProblem& p, FolderReader reader)
{
    switch (reader) {
    case FolderReader::Student:
        return QStringLiteral("Orvanto cannot start: ") + p.what + QStringLiteral(". ") + p.advice
             + QStringLiteral(" Orvanto now ends.");
    case FolderReader::Setup:
        return QStringLiteral("Orvanto setup cannot start: ") + p.what + QStringLiteral(". ") + p.advice
             + QStringLiteral(" Program ends.");
    case FolderReader::Allocation: break;
    }
    // Allocation gets no program name in front, and its message ends by saying no user file was
    // made.
    return p.what + QStringLiteral(". ") + p.advice + QStringLiteral(" No user file was made.");
}

// Why orvanto.ini, seen at its name, cannot be read; empty where it can.
QString settingsProblem(const QString& path, const FolderReach& r)
{
    const QString file = QStringLiteral("The settings file ") + shown(path);
    // Checked in order: the name lookup, a link's target, the target's kind, then opening it. The
    // first problem found is the one reported.
    if (r.nameError != 0)
        return file + QStringLiteral(" cannot be examined (") + errnoText(r.nameError) + QStringLiteral(").");
    if (r.targetError != 0)
        return file + QStringLiteral(" is a link to a file that cannot be reached (") + errnoText(r.targetError)
             + QStringLiteral(").");
    // A non-regular target, such as a folder at the name, is refused before any open error is
    // considered.
    if (!S_ISREG(r.targetMode))
        return file + QStringLiteral(" is ") + kindOfFile(r.targetMode) + QStringLiteral(", not a file.");
    if (r.openError == EACCES)
        return file + QStringLiteral(" is there, but your account may not read it (") + errnoText(EACCES)
             + QStringLiteral(").");
    if (r.openError != 0)
        return file + QStringLiteral(" is there, but it cannot be opened (") + errnoText(r.openError)
             + QStringLiteral(").");
    return {};
}

QString defaultsThisTime(bool mayNotRead)
{
    // EACCES on opening gets a request to let students read the file; any other cause only asks
    // the student to tell the instructor.
    return mayNotRead ? QStringLiteral(" Orvanto uses the default settings this time; ask your instructor to let "
                                       "students read the file.")
                      : QStringLiteral(" Orvanto uses the default settings this time; tell your instructor.");
}

} // namespace

FolderVerdict judgeProgramFolder(const QString& folder, const FolderReach& reach, FolderReader reader)
{
    // A folder problem ends the program whatever orvanto.ini looks like.
    if (const FolderProblem p = folderProblem(folder, reach, reader); !p.what.isEmpty())
        return {FolderVerdict::End, endText(p, reader)};
    // Nothing at the name in a folder that can be searched: the defaults may be written there.
    if (reach.absent())
        return {FolderVerdict::WriteDefaults, {}};
    const QString why = settingsProblem(folder + QStringLiteral("/orvanto.ini"), reach);
    if (why.isEmpty())
        return {FolderVerdict::ReadSettings, {}};
    // Only the student program gets a message here; setup and allocation receive DefaultsThisTime
    // with an empty one, and allocateUserFile acts only on End.
    return {FolderVerdict::DefaultsThisTime,
            reader == FolderReader::Student ? why + defaultsThisTime(reach.openError == EACCES) : QString()};
}

FolderVerdict programFolderVerdict(const QString& folder, FolderReader reader)
{
    // Probes the folder and the name orvanto.ini within it, then judges the result.
    return judgeProgramFolder(folder, folderReach(folder, QStringLiteral("orvanto.ini")), reader);
}

QString settingsUnreadableText(const QString& path, const QString& reason)
{
    // Always ends with the plain tell-your-instructor wording, whatever the reason was.
    return QStringLiteral("The settings file ") + shown(path) + QStringLiteral(" cannot be read: ") + plainName(reason)
         + u'.' + defaultsThisTime(false);
}

QString userFileNotFoundText(const QString& path, const FolderReach& reach)
{
    const QFileInfo info(path);
    const QString file = QStringLiteral("The file ") + plainName(info.fileName());
    const QString folder = shown(info.path());
    // Folder errors are checked before nameError, as in folderProblem; a folder that exists but is
    // not a directory counts as not found.
    if (reach.folderError == ENOENT)
        return file + QStringLiteral(" was not found: the folder ") + folder + QStringLiteral(" does not exist.");
    if (reach.folderError == ENOTDIR || (reach.folderError == 0 && !S_ISDIR(reach.folderMode)))
        return file + QStringLiteral(" was not found: ") + folder + QStringLiteral(" is not a folder.");
    if (reach.folderError == EACCES)
        return file + QStringLiteral(" cannot be looked for in ") + folder
             + QStringLiteral(": your account may not open a folder on the way to it.");
    if (reach.folderError != 0)
        return file + QStringLiteral(" cannot be looked for in ") + folder + QStringLiteral(" (")
             + errnoText(reach.folderError) + QStringLiteral(").");
    switch (reach.nameError) {
    // A nameError of 0 means the file was found, so the caller gets no message.
    case 0: return {};
    case ENOENT: return file + QStringLiteral(" was not found in ") + folder + u'.';
    case EACCES:
        return file + QStringLiteral(" cannot be looked for in ") + folder
             + QStringLiteral(": your account may not look inside that folder.");
    default:
        return file + QStringLiteral(" cannot be looked for in ") + folder + QStringLiteral(" (")
             + errnoText(reach.nameError) + QStringLiteral(").");
    }
}

QString usersFolderText(const QString& users, const FolderReach& reach)
{
    const QString named = shown(users) + QStringLiteral(" for user files");
    if (reach.folderError == ENOENT)
        return QStringLiteral("The folder ") + named + QStringLiteral(" is missing.");
    if (reach.folderError == ENOTDIR || (reach.folderError == 0 && !S_ISDIR(reach.folderMode)))
        return QStringLiteral("The folder ") + named + QStringLiteral(" is not a folder.");
    // EACCES on reaching the folder and EACCES on looking inside it get the same sentence.
    if (reach.folderError == EACCES || reach.nameError == EACCES)
        return QStringLiteral("Your account may not open the folder ") + named + u'.';
    if (reach.folderError != 0)
        return QStringLiteral("The folder ") + named + QStringLiteral(" cannot be opened (")
             + errnoText(reach.folderError) + QStringLiteral(").");
    // Empty when no folder error applies; name errors other than EACCES are not reported here.
    return {};
}

QString versionTipText(int major, int minor, int revision, const QString& folder)
{
    // Two lines: the version and build, then the program folder.
    return QStringLiteral("version %1.%2 build %3").arg(major).arg(minor).arg(revision) + u'\n'
         + QStringLiteral("Program folder: ") + shown(folder);
}

} // namespace orv
