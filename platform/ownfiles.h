#pragma once
// Files and folders of this account's own, as kept work needs them: the
// account's home, a chain of private folders below it that no other account
// can turn elsewhere, and the files one folder holds. Nothing here follows a
// link below the home, and every reason is in the writers' words (see
// smallfile.h), words that can follow the name concerned. Needs nothing of
// Qt but its strings and paths, so that it may run from an exit handler.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include <sys/types.h>

namespace orv {

// What tells the account's home: HOME and whether it names a folder, and
// the account's home in the password database (nothing where unset or
// unknown).
struct HomeFacts {
    std::optional<QByteArray> home;
    bool homeIsFolder = false;
    std::optional<QByteArray> accountHome;
};
HomeFacts homeFacts();

// The folder `levels` below `base` (a folder of this account's, which may
// itself be reached through a link: a home moved to another disk), opened
// level by level without following a link; each level must be a folder of
// this account's own, and each missing one is made with mode 0700 where
// `make`. `folder` is the folder reached, or the level that could not be
// used and `reason` why (empty when reached).
struct OwnFolder {
    QString folder;
    QString reason;
};
OwnFolder ownFolderBelow(const QString& base, const QStringList& levels, bool make);

// The names of the regular files of one name in `folder` that `named`
// accepts and `owner` owns, looked at without following a link; none where
// the folder cannot be read.
std::vector<QString> ownFilesIn(const QString& folder, uid_t owner, const std::function<bool(const QString&)>& named);

// Whether two paths lead to one folder.
bool sameFolder(const QString& a, const QString& b);
// Whether anything stands at `path` (a link, whatever it leads to, too).
bool nameTaken(const QString& path);
// The permission bits of the regular file at `path` where it is this
// account's own (never through a link); nothing otherwise.
std::optional<mode_t> ownFileMode(const QString& path);
// The owner of what `path` leads to; nothing where nothing does.
std::optional<uid_t> ownerAt(const QString& path);

} // namespace orv
