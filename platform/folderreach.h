#pragma once
// What this account can see of a folder and of one name in it, as the
// system's calls answer (the program folder and its orvanto.ini, a user file
// and the folder it is looked for in). Facts only: each call's error number,
// 0 where the call went. Core judges them and words what a user reads.
#include <QString>

#include <sys/types.h>

namespace orv {

struct FolderReach {
    // stat(2) of the folder: ENOENT (it, or a folder on the way, is not
    // there), ENOTDIR (a file on the way), EACCES (a folder on the way may
    // not be searched), ESTALE or ENOTCONN (a share gone away), ...
    int folderError = 0;
    mode_t folderMode = 0; // what stands at the folder's path (folderError 0)
    // lstat(2) of the name in the folder: ENOENT where nothing stands there,
    // EACCES where the folder may not be searched.
    int nameError = 0;
    mode_t nameMode = 0; // what stands at the name, a link not followed
    // A link at the name: stat(2) of what it leads to.
    int targetError = 0;
    mode_t targetMode = 0; // what the name leads to (the name's own mode where it is no link)
    // A link that leads to nothing: stat(2) of the folder its target names.
    int targetFolderError = 0;
    // What the name leads to opened for reading, when it is a regular file
    // (nothing waits on it): EACCES where it may not be read.
    int openError = 0;

    // The folder is a folder whose names can be looked up.
    bool searchable() const;
    // Nothing stands at the name in a folder whose names can be looked up,
    // or a link there leads to a name that is free in a folder that is there:
    // this account sees that the file is not there.
    bool absent() const;
};

// Looks at `folder` and `name` in it (never writes, never waits on a pipe).
FolderReach folderReach(const QString& folder, const QString& name);
// The same for the file at `path`: its folder and its name.
FolderReach fileReach(const QString& path);

} // namespace orv
