#include "platform/programfolder.h"

#include "platform/saverace.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace orv {

QString programFolder()
{
    const QByteArray home = qgetenv("ORVANTO_HOME");
    QString dir = !home.isEmpty() ? QString::fromLocal8Bit(home) : QCoreApplication::applicationDirPath();
    dir = QDir::cleanPath(QDir(dir).absolutePath());
    while (dir.size() > 1 && dir.endsWith(u'/'))
        dir.chop(1);
    return dir;
}

QString programFile(const QString& relative) { return programFolder() + u'/' + relative; }

namespace {

QString& testsInstalledProgramFolder()
{
    static QString folder;
    return folder;
}

// Whether `folder` holds its own copy of the shipped part that `relative`
// lies in: the folder unks/ or gifs/ for a file within one, the file itself
// for one named alone (the help file). Links are followed.
bool holdsShipped(const QString& folder, const QString& relative)
{
    const qsizetype slash = relative.indexOf(u'/');
    const QFileInfo part(folder + u'/' + relative.left(slash));
    return slash >= 0 ? part.isDir() : part.isFile();
}

} // namespace

QString installedDataFolderBeside(const QString& executableFolder)
{
    for (const char* part : {"unks/", "gifs/", "orvantor.hlp"})
        if (holdsShipped(executableFolder, QLatin1String(part)))
            return QDir::cleanPath(executableFolder);
    return QDir::cleanPath(executableFolder + QStringLiteral("/../../share/orvanto"));
}

QString installedDataFolder()
{
    const QString& forTests = testsInstalledProgramFolder();
    // The real file's folder: the programs on the PATH are links to it.
    return installedDataFolderBeside(
        !forTests.isEmpty() ? forTests : QFileInfo(QCoreApplication::applicationFilePath()).canonicalPath());
}

void setInstalledProgramFolderForTests(const QString& folder) { testsInstalledProgramFolder() = folder; }

QString shippedFile(const QString& relative)
{
    const QString home = programFolder();
    return (holdsShipped(home, relative) ? home : installedDataFolder()) + u'/' + relative;
}

void removeStaleProgramTemporaries(const std::function<bool(const QByteArray&)>& wholeUserFile)
{
    removeStaleTemporaries(programFolder());
    removeStaleTemporaries(programFile(QStringLiteral("users")), 600, wholeUserFile);
}

QString usersFolder(const QString& programPath)
{
    const QString& p = programPath;
    return (p.endsWith(u'/') || p.endsWith(u'\\')) ? p + QStringLiteral("users") : p + QStringLiteral("/users");
}

} // namespace orv
