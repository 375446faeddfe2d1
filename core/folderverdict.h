#pragma once
// The program folder and a user file as the programs reach them: whether a
// program can go on with what this account sees there (a pure rule of the
// facts folderReach gathers), and the words that say what stands in the
// way, naming the folder or file and what the reader can do about it.
#include "platform/folderreach.h"

#include <QString>

namespace orv {

// Who is told: a student starting the student program, or the instructor
// starting the setup program or the allocation tool.
enum class FolderReader { Student, Setup, Allocation };

struct FolderVerdict {
    enum class Road {
        ReadSettings,     // orvanto.ini is there for this account to read
        WriteDefaults,    // the folder can be searched and holds no orvanto.ini: the defaults are written
        DefaultsThisTime, // orvanto.ini is there but cannot be read: the defaults for this run, never written
        End,              // the folder cannot be used: `message`, then the program ends
    };
    using enum Road;
    Road road = ReadSettings;
    // What the reader is told: for End, and for DefaultsThisTime where the
    // reader is a student (the instructor's programs say it their own way).
    QString message;
};

// The program folder `folder` as `reach` shows it with its orvanto.ini
// (folderReach(folder, "orvanto.ini")). A folder that is not there, is no
// folder, or whose names this account may not look up ends the program; one
// it may search but not list is used as it is (every file in it is opened by
// its name).
FolderVerdict judgeProgramFolder(const QString& folder, const FolderReach& reach, FolderReader reader);
// The same for the program folder as it stands now.
FolderVerdict programFolderVerdict(const QString& folder, FolderReader reader);

// For the student: orvanto.ini at `path` could not be read after all, for
// `reason` as the reader gave it; the defaults are used this time.
QString settingsUnreadableText(const QString& path, const QString& reason);

// Empty where something stands at a user file's `path` (`reach` is
// fileReach(path)); else a sentence saying that the file was not found, or
// could not be looked for, naming the folder it was looked for in.
QString userFileNotFoundText(const QString& path, const FolderReach& reach);

// Why the folder for user files `users` cannot be opened, as `reach`
// (folderReach(users, ".")) shows it: it is missing, is no folder, or this
// account may not search it; empty where it can be searched.
QString usersFolderText(const QString& users, const FolderReach& reach);

// The start window's version tip: "version 4.4 build 0", then on a line of
// its own the program folder in use.
QString versionTipText(int major, int minor, int revision, const QString& folder);

} // namespace orv
