// Where a shipped file is read from: the program folder's own unks/, gifs/
// or help file where it holds one, each judged apart, else the installed
// program's data; and where the installed data lie beside the programs.
#include "platform/programfolder.h"
#include "tests/common/testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// What stands at one of the shipped names in a folder.
enum class Stands { Nothing, Folder, File, LinkToFolder, LinkToFile, LinkToNothing };

// Makes at folder/name what `what` asks for. Each link leads to the same name under `elsewhere`,
// so its target lies outside the folder. A failed ASSERT here ends only this helper, so the
// caller's checks still run.
void put(const QString& folder, const QString& name, Stands what, const QString& elsewhere)
{
    const QString path = folder + u'/' + name;
    switch (what) {
    case Stands::Nothing: break;
    // mkpath also makes any missing parent folders.
    case Stands::Folder: ASSERT_TRUE(QDir().mkpath(path)) << path.toStdString(); break;
    case Stands::File: {
        // Opening for writing makes an empty file, which is closed when f leaves scope.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        break;
    }
    case Stands::LinkToFolder:
        // The target folder is made before the link, so the link resolves.
        ASSERT_TRUE(QDir().mkpath(elsewhere + u'/' + name));
        ASSERT_TRUE(QFile::link(elsewhere + u'/' + name, path));
        break;
    case Stands::LinkToFile: {
        QFile f(elsewhere + u'/' + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(QFile::link(f.fileName(), path));
        break;
    }
    // elsewhere/gone is never made, so this link dangles.
    case Stands::LinkToNothing: ASSERT_TRUE(QFile::link(elsewhere + QStringLiteral("/gone"), path)); break;
    }
}

} // namespace

// Each row places unks, gifs and the help file on its own. The row with a file named unks expects
// unks and the help file from the installed data but gifs from the lab: only a folder counts for
// unks/ and gifs/, and only a file counts for the help file.
TEST(ShippedFile, TheProgramFoldersOwnWhereItHoldsOneEachJudgedApartElseTheInstalled)
{
    using S = Stands;
    // Named values so the table's last three columns read as where each file comes from.
    constexpr bool lab = true, installed = false;
    struct Case {
        const char* what;
        bool homeSet; // ORVANTO_HOME names the lab's folder
        Stands unks, gifs, help;
        bool unksFrom, gifsFrom, helpFrom; // from the lab's folder, or the installed data
    };
    // clang-format off
    const Case cases[] = {
        {"a lab folder holding only the lab's files",        true,  S::Nothing, S::Nothing, S::Nothing, installed, installed, installed},
        {"a folder holding its own unks/ but not gifs/",     true,  S::Folder,  S::Nothing, S::Nothing, lab,       installed, installed},
        {"a folder holding its own gifs/ and help file",     true,  S::Nothing, S::Folder,  S::File,    installed, lab,       lab},
        {"a folder holding all three, as before",            true,  S::Folder,  S::Folder,  S::File,    lab,       lab,       lab},
        {"links to folders and to a help file",              true,  S::LinkToFolder, S::LinkToFolder, S::LinkToFile, lab, lab, lab},
        {"links that lead nowhere",                          true,  S::LinkToNothing, S::LinkToNothing, S::LinkToNothing, installed, installed, installed},
        {"a file named unks, folders named gifs and orvantor.hlp", true, S::File, S::Folder, S::Folder, installed, lab, installed},
        {"ORVANTO_HOME unset: the test program's own folder", false, S::Nothing, S::Nothing, S::Nothing, installed, installed, installed},
    };
    // clang-format on
    const QByteArray homeBefore = qgetenv("ORVANTO_HOME");
    // Every row gets new temporary folders and a new installed tree, so no row sees another row's
    // files.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // tree.data() is the folder expected whenever a file comes from the installed data.
        orvtest::InstalledTree tree;
        QTemporaryDir labFolder, elsewhere;
        put(labFolder.path(), QStringLiteral("unks"), c.unks, elsewhere.path());
        put(labFolder.path(), QStringLiteral("gifs"), c.gifs, elsewhere.path());
        put(labFolder.path(), QStringLiteral("orvantor.hlp"), c.help, elsewhere.path());
        // With the variable unset, the last row expects the installed data for all three names.
        if (c.homeSet)
            qputenv("ORVANTO_HOME", labFolder.path().toLocal8Bit());
        else
            qunsetenv("ORVANTO_HOME");
        // Each row gives one shipped name and a path inside it. Only that first part decides where
        // the path comes from, because the files inside are never made.
        const struct {
            const char* relative;
            bool fromLab;
        } files[] = {{"unks/ovunkuz.txt", c.unksFrom}, {"gifs/ovicaa.gif", c.gifsFrom}, {"orvantor.hlp", c.helpFrom}};
        for (const auto& f : files) {
            const QString relative = QLatin1String(f.relative);
            // For example, "unks/ovunkuz.txt" with unksFrom == lab expects
            // labFolder/unks/ovunkuz.txt, even though only the unks folder exists there.
            const QString expected = (f.fromLab ? labFolder.path() : tree.data()) + u'/' + relative;
            EXPECT_EQ(shippedFile(relative).toStdString(), expected.toStdString()) << f.relative;
        }
    }
    // Puts back what the variable held before the loop.
    qputenv("ORVANTO_HOME", homeBefore);
}

// The programs' folder counts as the data folder when it holds a gifs/ folder or the help file, as
// the rows show. users/, orvanto.ini, the programs, or a file named unks do not make it count.
TEST(InstalledData, BesideTheProgramsWhereTheirFolderHoldsThemElseInTheSharedDataFolder)
{
    struct Case {
        const char* what;
        const char* holds; // made in the programs' folder usr/lib/orvanto
        bool beside;       // the data are that folder's, else usr/share/orvanto
    };
    const Case cases[] = {
        {"a build's program folder", "unks/,gifs/,orvantor.hlp,users/,orvanto.ini", true},
        {"a folder holding only the help file", "orvantor.hlp", true},
        {"a folder holding only the pictures", "gifs/", true},
        {"the package's program folder: the programs and the lab's files", "users/,orvanto.ini,orvantos", false},
        {"a folder holding a file named unks", "unks", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        orvtest::InstalledTree tree;
        // A name ending in '/' becomes a folder and any other name an empty file. For example
        // "gifs/" gives a folder and "unks" gives a file.
        for (const QString& name : QString::fromLatin1(c.holds).split(u',')) {
            if (name.endsWith(u'/')) {
                ASSERT_TRUE(QDir().mkpath(tree.programs() + u'/' + name));
            } else {
                QFile f(tree.programs() + u'/' + name);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            }
        }
        const QString expected = c.beside ? tree.programs() : tree.data();
        EXPECT_EQ(installedDataFolderBeside(tree.programs()).toStdString(), expected.toStdString());
        // Called with no folder, the lookup is expected to find this same tree's programs' folder
        // and give the same answer.
        EXPECT_EQ(installedDataFolder().toStdString(), expected.toStdString());
        // A closing separator on the folder must not change the answer.
        EXPECT_EQ(installedDataFolderBeside(tree.programs() + u'/').toStdString(), expected.toStdString())
            << "a closing separator";
    }
}
