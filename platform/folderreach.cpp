/*
 * Collects the error numbers of stat, lstat and open along the way from a folder to one name in
 * it. Each step runs only where the one before went, so later fields stay 0 after an earlier
 * failure. searchable and absent judge only these recorded facts.
 */
#include "platform/folderreach.h"

#include "platform/smallfile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv {

bool FolderReach::searchable() const { return folderError == 0 && S_ISDIR(folderMode) && nameError != EACCES; }

bool FolderReach::absent() const
{
    // A link whose target is missing counts as absent only when the target's folder could be
    // stat'ed; a link into a missing folder does not.
    return searchable()
        && (nameError == ENOENT || (S_ISLNK(nameMode) && targetError == ENOENT && targetFolderError == 0));
}

namespace {

// errno of a call that failed, 0 of one that went.
int errorOf(int result) { return result == 0 ? 0 : errno; }

} // namespace

FolderReach folderReach(const QString& folder, const QString& name)
{
    FolderReach r;
    // An empty folder stands for the root.
    const QByteArray dir = nativeName(folder.isEmpty() ? QStringLiteral("/") : folder);
    struct stat st {};
    r.folderError = errorOf(::stat(dir.constData(), &st));
    if (r.folderError != 0)
        return r;
    r.folderMode = st.st_mode;
    if (!S_ISDIR(st.st_mode))
        return r;
    // A slash is added unless the folder ends in one: "/" and "a" give "/name" and "a/name".
    const QByteArray path = dir + (dir.endsWith('/') ? "" : "/") + nativeName(name);
    r.nameError = errorOf(::lstat(path.constData(), &st));
    if (r.nameError != 0)
        return r;
    r.nameMode = r.targetMode = st.st_mode;
    if (S_ISLNK(st.st_mode)) {
        r.targetError = errorOf(::stat(path.constData(), &st));
        if (r.targetError != 0) {
            // The folder of the link's target is stat'ed so that absent() can tell a free name
            // from a folder that is not there.
            const QString target = QFileInfo(QFile::decodeName(path)).symLinkTarget();
            r.targetFolderError = errorOf(::stat(nativeName(QFileInfo(target).path()).constData(), &st));
            return r;
        }
        r.targetMode = st.st_mode;
    }
    if (S_ISREG(r.targetMode)) {
        // Only a regular file is opened; the descriptor closes at once and only the error is kept.
        const Descriptor opened(::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
        r.openError = opened.valid() ? 0 : errno;
    }
    return r;
}

FolderReach fileReach(const QString& path)
{
    const QFileInfo info(path);
    return folderReach(info.path(), info.fileName());
}

} // namespace orv
