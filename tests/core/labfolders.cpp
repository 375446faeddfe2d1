/*
 * Builds the lab folders side by side under one temporary folder and gives the folders back their
 * modes at the end. Each folder is filled while it is still open, and only then given its
 * restricted mode through shape, which records it. The destructor walks that record backwards to
 * open every folder again. contents lists the whole tree, so a test can tell whether anything
 * below it changed.
 */
#include "tests/core/labfolders.h"

#include "core/configfile.h"
#include "core/configsettings.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace coretest {

// As root, the test's files are root's and the ordinary account counts as "other", so root keeps
// 0700 and the bits go in the last digit: 5 gives 0705. Otherwise the account is the owner, so 5
// gives 0500.
unsigned accountMode(unsigned bits) { return ::geteuid() == 0 ? 0700 | bits : bits << 6; }

namespace {

void makeFolder(const QString& path) { ASSERT_TRUE(QDir().mkpath(path)) << path.toStdString(); }

// An ASSERT in a void helper ends only this helper; the caller goes on with its next step.
void writeFile(const QString& path, const QByteArray& bytes, unsigned mode = accountMode(4))
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
    f.close();
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
}

} // namespace

void LabFolders::shape(const QString& folder, unsigned mode)
{
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), mode), 0) << folder.toStdString();
    shaped_.push_back(folder);
}

QByteArray LabFolders::settingsBytes()
{
    orv::ConfigSettings s = orv::defaultConfigSettings();
    s.PasswordRequired = orv::kFalse;
    return orv::studentConfigFileBytes(s);
}

LabFolders::LabFolders()
{
    // The account reaches each case's folder as a lab PC reaches the share.
    shape(top_.path(), 0755);
    const QByteArray ini = settingsBytes();
    const auto withSettings = [&](const QString& folder, unsigned folderMode, unsigned iniMode = accountMode(4)) {
        makeFolder(folder);
        writeFile(folder + QStringLiteral("/orvanto.ini"), ini, iniMode);
        shape(folder, folderMode);
    };
    writeFile(fileInPlace(), ini);
    withSettings(unsearchable(), accountMode(4));
    withSettings(unlisted(), accountMode(1));
    withSettings(behindABarredFolder(), accountMode(5));
    // barred was made by the mkpath above. It is shut only after barred/orvanto is filled and
    // shaped, since nothing below it could be reached afterwards.
    shape(at("barred"), accountMode(0));
    withSettings(settingsUnreadable(), accountMode(5), accountMode(0));
    makeFolder(settingsAbsent());
    shape(settingsAbsent(), accountMode(7));
    makeFolder(settingsAFolder() + QStringLiteral("/orvanto.ini"));
    shape(settingsAFolder(), accountMode(5));
    makeFolder(settingsALinkToNothing());
    EXPECT_TRUE(
        QFile::link(QStringLiteral("gone/orvanto.ini"), settingsALinkToNothing() + QStringLiteral("/orvanto.ini")));
    shape(settingsALinkToNothing(), accountMode(5));
    makeFolder(settingsALinkToAFreeName() + QStringLiteral("/settings"));
    EXPECT_TRUE(QFile::link(QStringLiteral("settings/orvanto.ini"),
                            settingsALinkToAFreeName() + QStringLiteral("/orvanto.ini")));
    shape(settingsALinkToAFreeName(), accountMode(5));
    withSettings(readable(), accountMode(5));
}

LabFolders::~LabFolders()
{
    // Walked backwards, so each folder opens before what lies inside it: barred is opened before
    // barred/orvanto.
    for (auto it = shaped_.rbegin(); it != shaped_.rend(); ++it)
        ::chmod(QFile::encodeName(*it).constData(), 0700);
}

QStringList LabFolders::contents() const
{
    QStringList names;
    QDirIterator it(top_.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        // Files that cannot be opened show only their name. Sorting keeps the list the same
        // whatever order the listing came in.
        QString line = info.filePath().mid(top_.path().size());
        if (info.isSymLink())
            line += QStringLiteral(" -> ") + info.symLinkTarget();
        else if (info.isDir())
            line += u'/';
        else if (QFile f(info.filePath()); f.open(QIODevice::ReadOnly))
            line += u' ' + QString::fromLatin1(f.readAll().toHex());
        names << line;
    }
    names.sort();
    return names;
}

} // namespace coretest
