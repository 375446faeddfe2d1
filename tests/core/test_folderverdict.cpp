// The program folder and a user file as an ordinary account reaches them:
// the facts the system gives for real folders, what a program does with
// them, and the words that name the folder or file and what to do.
#include "core/folderverdict.h"
#include "tests/common/testsupport.h"
#include "tests/core/labfolders.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>

using namespace orv;

namespace {

using Road = FolderVerdict::Road;

const char* roadName(Road r)
{
    switch (r) {
    case Road::ReadSettings: return "ReadSettings";
    case Road::WriteDefaults: return "WriteDefaults";
    case Road::DefaultsThisTime: return "DefaultsThisTime";
    case Road::End: return "End";
    }
    return "?";
}

void expectWords(const QString& message, const QStringList& words)
{
    if (words.isEmpty()) {
        EXPECT_EQ(message, QString()) << "nothing is told";
    }
    for (const QString& w : words)
        EXPECT_TRUE(message.contains(w)) << "\"" << w.toStdString() << "\" in: " << message.toStdString();
    EXPECT_FALSE(message.contains(QStringLiteral("writing"), Qt::CaseInsensitive)) << message.toStdString();
}

} // namespace

// Each folder as a student's account finds it at the program's start: a
// folder that is not there or may not be searched ends the program with
// words naming it; one that may be searched but not listed is used; an
// orvanto.ini that is there but cannot be read leaves the defaults for this
// run; only a name seen to be absent has them written.
TEST(ProgramFolderReach, EachFolderAsAStudentFindsIt)
{
    const coretest::LabFolders lab;
    struct Row {
        const char* what;
        QString folder;
        Road road;
        QStringList words;
    };
    const QString ini = QStringLiteral("/orvanto.ini");
    // clang-format off
    const Row rows[] = {
        {"no folder", lab.missing(), Road::End,
         {"Orvanto cannot start: the program folder " + lab.missing() + " does not exist on this computer.",
          "check that the drive is mounted and that ORVANTO_HOME names the right folder, or ask your instructor.",
          "Orvanto now ends."}},
        {"a file in its place", lab.fileInPlace(), Road::End,
         {"the program folder " + lab.fileInPlace() + " is a file, not a folder.", "ORVANTO_HOME", "Orvanto now ends."}},
        {"a file on its path", lab.belowAFile(), Road::End,
         {"the program folder " + lab.belowAFile() + " cannot be found: a part of its path is a file, not a folder.",
          "check that the drive is mounted"}},
        {"a folder without search permission", lab.unsearchable(), Road::End,
         {"your account may not look inside the program folder " + lab.unsearchable() + " (Permission denied).",
          "Ask your instructor to let students read and search it.", "Orvanto now ends."}},
        {"a folder behind one without search permission", lab.behindABarredFolder(), Road::End,
         {"your account may not open a folder on the way to the program folder " + lab.behindABarredFolder(),
          "Ask your instructor"}},
        {"a folder without read permission", lab.unlisted(), Road::ReadSettings, {}},
        {"orvanto.ini without read permission", lab.settingsUnreadable(), Road::DefaultsThisTime,
         {"The settings file " + lab.settingsUnreadable() + ini
              + " is there, but your account may not read it (Permission denied).",
          "Orvanto uses the default settings this time; ask your instructor to let students read the file."}},
        {"no orvanto.ini in a folder that can be searched", lab.settingsAbsent(), Road::WriteDefaults, {}},
        {"orvanto.ini a folder", lab.settingsAFolder(), Road::DefaultsThisTime,
         {"The settings file " + lab.settingsAFolder() + ini + " is a folder, not a file.",
          "default settings this time; tell your instructor."}},
        {"orvanto.ini a link into a folder that is not there", lab.settingsALinkToNothing(), Road::DefaultsThisTime,
         {"is a link to a file that cannot be reached (No such file or directory).", "default settings this time"}},
        {"orvanto.ini a link to a name free in a folder that is there", lab.settingsALinkToAFreeName(),
         Road::WriteDefaults, {}},
        {"a readable orvanto.ini", lab.readable(), Road::ReadSettings, {}},
    };
    // clang-format on
    orvtest::AsOrdinaryUser student;
    if (!student.ok())
        GTEST_SKIP() << "root cannot act as the account nobody here";
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const FolderVerdict v = programFolderVerdict(r.folder, FolderReader::Student);
        EXPECT_STREQ(roadName(v.road), roadName(r.road));
        expectWords(v.message, r.words);
    }
}

// The instructor's programs end on the same folders, in their own frame and
// with advice for the one who sets the folder up; an orvanto.ini they cannot
// read is theirs to report. A share that went away gives errors no local
// folder gives; a name is shown as a name.
TEST(ProgramFolderReach, WordsForEachReaderAndShareErrors)
{
    const auto folderError = [](int error) {
        FolderReach r;
        r.folderError = error;
        return r;
    };
    FolderReach unsearchable;
    unsearchable.folderMode = S_IFDIR | 0700;
    unsearchable.nameError = EACCES;
    FolderReach iniUnreadable;
    iniUnreadable.folderMode = S_IFDIR | 0755;
    iniUnreadable.nameMode = iniUnreadable.targetMode = S_IFREG | 0600;
    iniUnreadable.openError = EACCES;
    FolderReach iniUnreachable = iniUnreadable;
    iniUnreachable.openError = EIO;
    struct Row {
        const char* what;
        QString folder;
        FolderReach reach;
        FolderReader reader;
        Road road;
        QString message; // the whole message; empty: nothing told
    };
    const QString f = QStringLiteral("/mnt/lab/orvanto");
    // clang-format off
    const Row rows[] = {
        {"a share gone stale, to a student", f, folderError(ESTALE), FolderReader::Student, Road::End,
         "Orvanto cannot start: the program folder /mnt/lab/orvanto cannot be reached (Stale file handle). If it is on "
         "a shared drive, check that the drive is mounted and that ORVANTO_HOME names the right folder, or ask your "
         "instructor. Orvanto now ends."},
        {"a share not connected, to the setup program", f, folderError(ENOTCONN), FolderReader::Setup, Road::End,
         "Orvanto setup cannot start: the program folder /mnt/lab/orvanto cannot be reached (Transport endpoint is not "
         "connected). If it is on a shared drive, check that the drive is mounted, and that ORVANTO_HOME names the "
         "right folder. Program ends."},
        {"no folder, to the allocation tool", f, folderError(ENOENT), FolderReader::Allocation, Road::End,
         "the program folder /mnt/lab/orvanto does not exist on this computer. If it is on a shared drive, check that "
         "the drive is mounted, and that ORVANTO_HOME names the right folder. No user file was made."},
        {"a folder it may not search, to the allocation tool", f, unsearchable, FolderReader::Allocation, Road::End,
         "this account may not look inside the program folder /mnt/lab/orvanto (Permission denied). Give this "
         "account and the students' accounts the right to read and search it and each folder above it "
         "(chmod a+rX). No user file was made."},
        {"orvanto.ini it may not read, to the setup program", f, iniUnreadable, FolderReader::Setup,
         Road::DefaultsThisTime, ""},
        {"orvanto.ini that cannot be opened, to a student", f, iniUnreachable, FolderReader::Student,
         Road::DefaultsThisTime,
         "The settings file /mnt/lab/orvanto/orvanto.ini is there, but it cannot be opened (Input/output error). "
         "Orvanto uses the default settings this time; tell your instructor."},
        {"a folder whose name holds a line break", QStringLiteral("/mnt/lab\nOK"), folderError(ENOENT),
         FolderReader::Allocation, Road::End,
         "the program folder /mnt/lab?OK does not exist on this computer. If it is on a shared drive, check that the "
         "drive is mounted, and that ORVANTO_HOME names the right folder. No user file was made."},
    };
    // clang-format on
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const FolderVerdict v = judgeProgramFolder(r.folder, r.reach, r.reader);
        EXPECT_STREQ(roadName(v.road), roadName(r.road));
        EXPECT_EQ(v.message, r.message);
    }
}

// A user file that is not at its name is told with the folder it was looked
// for in; where something stands there, the reader says what is wrong.
TEST(UserFileReach, AFileNotFoundNamesItsFolder)
{
    const coretest::LabFolders lab;
    struct Row {
        const char* what;
        QString folder;
        QString name;
        QString message; // empty: something stands at the name
    };
    const QString ben = QStringLiteral("ben.ovg");
    // clang-format off
    const Row rows[] = {
        {"no such file", lab.readable(), ben, "The file ben.ovg was not found in " + lab.readable() + "."},
        {"no such folder", lab.missing(), ben,
         "The file ben.ovg was not found: the folder " + lab.missing() + " does not exist."},
        {"a file in the folder's place", lab.fileInPlace(), ben,
         "The file ben.ovg was not found: " + lab.fileInPlace() + " is not a folder."},
        {"a folder without search permission", lab.unsearchable(), ben,
         "The file ben.ovg cannot be looked for in " + lab.unsearchable()
             + ": your account may not look inside that folder."},
        {"a folder behind one without search permission", lab.behindABarredFolder(), ben,
         "The file ben.ovg cannot be looked for in " + lab.behindABarredFolder()
             + ": your account may not open a folder on the way to it."},
        {"a file it may not read", lab.settingsUnreadable(), "orvanto.ini", ""},
        {"a link into a folder that is not there", lab.settingsALinkToNothing(), "orvanto.ini", ""},
    };
    // clang-format on
    orvtest::AsOrdinaryUser student;
    if (!student.ok())
        GTEST_SKIP() << "root cannot act as the account nobody here";
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const QString path = r.folder + u'/' + r.name;
        EXPECT_EQ(userFileNotFoundText(path, fileReach(path)), r.message);
    }
}

// The folder for user files that cannot be opened is told as what stands in
// the way, naming it.
TEST(UserFileReach, AUsersFolderThatCannotBeOpenedIsToldAsWhatItIs)
{
    const coretest::LabFolders lab;
    struct Row {
        const char* what;
        QString folder;
        QString message; // empty: it can be searched
    };
    // clang-format off
    const Row rows[] = {
        {"no such folder", lab.missing(), "The folder " + lab.missing() + " for user files is missing."},
        {"a file in its place", lab.fileInPlace(), "The folder " + lab.fileInPlace() + " for user files is not a folder."},
        {"a folder without search permission", lab.unsearchable(),
         "Your account may not open the folder " + lab.unsearchable() + " for user files."},
        {"a folder behind one without search permission", lab.behindABarredFolder(),
         "Your account may not open the folder " + lab.behindABarredFolder() + " for user files."},
        {"a folder without read permission", lab.unlisted(), ""},
    };
    // clang-format on
    orvtest::AsOrdinaryUser student;
    if (!student.ok())
        GTEST_SKIP() << "root cannot act as the account nobody here";
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(usersFolderText(r.folder, folderReach(r.folder, QStringLiteral("."))), r.message);
    }
}
