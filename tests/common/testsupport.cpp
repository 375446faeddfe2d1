/*
 * Shared test fixtures built on process-wide state. One message log and one end counter live in
 * function statics, and recordDialogsAndEnd sends the program's message boxes, its end and its
 * unload-all hook into them once the QApplication exists. Each ProgramFolder points ORVANTO_HOME
 * at a fresh temporary folder and, through startInProgramFolder, clears the log, the scripted
 * answers and the end count, so a test starts without an earlier test's leftovers. FullDisk,
 * AsOrdinaryUser, WriteLimit, InstalledTree and PaintRecorder each change one condition for their
 * lifetime and undo it in their destructor. setTestEnvironment must run before the QApplication is
 * made.
 */
#include "tests/common/testsupport.h"

#include "core/configfile.h"
#include "core/modorvan.h"
#include "core/unknownfile.h"
#include "core/userfile.h"
#include "platform/basic.h"
#include "platform/forms/formregistry.h"
#include "platform/programfolder.h"
#include "platform/runtime.h"
#include "platform/textfile.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPaintEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <deque>
#include <gtest/gtest.h>
#include <memory>

#ifdef Q_OS_LINUX
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace orvtest {

// One log for the whole process, made on first use. install hands its address to the presenter,
// and a function static lives as long as any message box can be shown.
MsgBoxLog& msgLog()
{
    static MsgBoxLog log;
    return log;
}

void MsgBoxLog::install()
{
    // Every box is recorded first. Its answer is the oldest queued answer, each used once, and
    // defaultAnswer once the queue is empty: a queue of one answer serves the first box, and the
    // second box gets defaultAnswer.
    orv::setMsgPresenter([this](const orv::MsgRecord& r) {
        shown.push_back(r);
        if (!answers.empty()) {
            auto a = answers.front();
            answers.pop_front();
            return a;
        }
        return defaultAnswer;
    });
}

int& programEnds()
{
    // Returned by reference, so the end handler increments it and startInProgramFolder sets it
    // back to 0.
    static int n = 0;
    return n;
}

QString sourceDir()
{
    // An unset ORV_SOURCE_DIR and an empty one both fall back to the working folder.
    const QByteArray d = qgetenv("ORV_SOURCE_DIR");
    return d.isEmpty() ? QDir::currentPath() : QString::fromLocal8Bit(d);
}

FullDisk::FullDisk(const QString& folder) : folder_(folder)
{
#ifdef Q_OS_LINUX
    // A 64 KiB tmpfs over the folder hides what was there until the unmount. Without root the call
    // fails, mounted_ stays false and the folder is untouched.
    mounted_ = ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=64k,mode=0777") == 0;
#endif
}

FullDisk::~FullDisk()
{
#ifdef Q_OS_LINUX
    // Only what this object mounted is unmounted. MNT_DETACH lets the unmount go ahead even while
    // a file there is still open.
    if (mounted_)
        ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
#endif
}

void FullDisk::fill() const
{
    QFile f(folder_ + QStringLiteral("/filler"));
    // Unbuffered, so each write reaches the file system and a short write means the disk is full,
    // not that a buffer is full.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return;
    // Whole 512-byte blocks are written until one is short, then single bytes until none fit.
    const QByteArray block(512, 'f');
    while (f.write(block) == block.size()) {}
    // The last partial block may have taken all but a few bytes.
    while (f.write("f", 1) == 1) {}
}

AsOrdinaryUser::AsOrdinaryUser()
{
    // Only root changes identity. Any other account already meets permissions as an ordinary one,
    // and ok_ keeps its initial true.
    if (::geteuid() != 0)
        return;
    const uid_t nobody = 65534;
    // The group is changed first, because once the effective user is no longer root the process
    // may not change its group. The && stops at the first failure.
    dropped_ = ::setegid(nobody) == 0 && ::seteuid(nobody) == 0;
    ok_ = dropped_;
    // If the group changed but the user did not, the group is set back to root's.
    if (!dropped_)
        ::setegid(0);
}

// As root, the test's files are root's, and 0600 leaves nobody no bits on them. An ordinary
// account owns its file itself, so only mode 0 shuts it out.
unsigned AsOrdinaryUser::unreadableMode() { return ::geteuid() == 0 ? 0600 : 0000; }

AsOrdinaryUser::~AsOrdinaryUser()
{
    // The user is set back first, since only root may set the group back to 0. The results are not
    // checked.
    if (dropped_) {
        [[maybe_unused]] const int u = ::seteuid(0);
        [[maybe_unused]] const int g = ::setegid(0);
    }
}

// The destructor's -1 lifts the limit again.
WriteLimit::WriteLimit(qint64 bytes) { orv::setWriteLimitForTests(bytes); }
WriteLimit::~WriteLimit() { orv::setWriteLimitForTests(-1); }

QString sourceFile(const QString& rel) { return sourceDir() + u'/' + rel; }

namespace {

// What every fresh program folder starts with: it is the program folder now,
// and nothing of an earlier test's stays in the shared state.
void startInProgramFolder(const QString& path)
{
    qputenv("ORVANTO_HOME", path.toLocal8Bit());
    letGoOfUserFile(); // the state module leaves the user file's mark to its callers
    orv::resetModOrvan();
    // The message log and the end count are process-wide, so an earlier test's boxes, unused
    // scripted answers and counted ends are dropped here.
    msgLog().shown.clear();
    msgLog().answers.clear();
    msgLog().defaultAnswer = orv::MsgResult::Ok;
    programEnds() = 0;
}

} // namespace

ProgramFolder::ProgramFolder()
{
    QDir d(dir_.path());
    // These three subfolders are made in every program folder. The help file is copied only when
    // the build's program folder has one.
    d.mkpath(QStringLiteral("unks"));
    d.mkpath(QStringLiteral("gifs"));
    d.mkpath(QStringLiteral("users"));
    const QString help = qEnvironmentVariable("ORV_PROGRAM_DIR") + QStringLiteral("/orvantor.hlp");
    if (QFile::exists(help))
        QFile::copy(help, file(QStringLiteral("orvantor.hlp")));
    startInProgramFolder(dir_.path());
}

ProgramFolder::ProgramFolder(LabsFilesOnly)
{
    const QString users = file(QStringLiteral("users"));
    // users/ is opened to every account with the sticky bit (01777). An ordinary account may then
    // make its own file there but may not remove another account's.
    QDir(dir_.path()).mkpath(QStringLiteral("users"));
    ::chmod(QFile::encodeName(users).constData(), 01777);
    const QByteArray defaults = orv::studentConfigFileBytes(orv::defaultConfigSettings());
    // ADD_FAILURE records the failure and lets construction finish, so the folder still becomes
    // the program folder.
    if (!orv::writeFileAtomic(file(QStringLiteral("orvanto.ini")), defaults).written())
        ADD_FAILURE() << "the lab folder's orvanto.ini cannot be written";
    startInProgramFolder(dir_.path());
}

// The user file is let go in the destructor body, which runs before dir_ and its files are
// removed.
ProgramFolder::~ProgramFolder() { letGoOfUserFile(); }

void letGoOfUserFile()
{
    // A mark that stays is in an earlier test's folder, which goes with it;
    // the tests that make one stay check the text themselves.
    [[maybe_unused]] const QString stuck = orv::releaseUserFile();
}

void ProgramFolder::copyFromSource(const QString& sourceRel, const QString& targetRel) const
{
    // QFile::copy does not overwrite an existing file, so the target is removed first. Neither
    // result is looked at.
    QFile::remove(file(targetRel));
    QFile::copy(sourceFile(sourceRel), file(targetRel));
}

InstalledTree::InstalledTree()
{
    QDir(dir_.path()).mkpath(QStringLiteral("usr/lib/orvanto"));
    QDir(dir_.path()).mkpath(QStringLiteral("usr/share/orvanto"));
    // From here on, the programs' folder stands for the installed one. The destructor restores
    // ORV_PROGRAM_DIR, the same folder setTestEnvironment set.
    orv::setInstalledProgramFolderForTests(programs());
}

InstalledTree::~InstalledTree() { orv::setInstalledProgramFolderForTests(qEnvironmentVariable("ORV_PROGRAM_DIR")); }

// folder is declared before path in the class, so it already exists when path is built from it.
// The user file itself is not made here.
StudentFileTest::StudentFileTest(const QString& name, std::vector<int> unknowns)
    : m(orv::modOrvan), path(folder.file(QStringLiteral("users/") + name + QStringLiteral(".ovg"))),
      unknowns_(std::move(unknowns))
{
}

void StudentFileTest::SetUp()
{
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("ORV_PROGRAM_DIR")) << "run through ctest, which names the program folder";
    // Each unknown's copy is checked, and a failing one stops the test with the unknown's number
    // in the message.
    for (int n : unknowns_)
        ASSERT_TRUE(folder.shipUnknown(n)) << n;
}

orv::UserRecord userFileRecord(const QString& path)
{
    // EXPECT rather than ASSERT, so the function still returns a record. An unreadable or empty
    // file parses as an empty line, and the record that parse gives is returned.
    const auto lines = orv::readFileLines(path);
    EXPECT_TRUE(lines && !lines->isEmpty()) << path.toStdString() << " cannot be read";
    const orv::UserFileContents c = orv::parseUserFileLine(lines ? lines->value(0) : QByteArray());
    EXPECT_TRUE(c.ok()) << c.error.toStdString();
    return c.record;
}

QString ProgramFolder::unknownFile(int n) const
{
    // The middle of the name comes from UnknownFileCode(n), so it matches the name shipUnknown
    // copies from.
    return file(QStringLiteral("unks/ovunk") + orv::UnknownFileCode(n) + QStringLiteral(".txt"));
}

bool ProgramFolder::shipUnknown(int n) const
{
    // The source has the same file name under the build's unks/. Removing the target first lets
    // the copy replace an older file, and a missing source gives false.
    const QString target = unknownFile(n);
    QFile::remove(target);
    return QFile::copy(
        qEnvironmentVariable("ORV_PROGRAM_DIR") + QStringLiteral("/unks/") + QFileInfo(target).fileName(), target);
}

void scriptRandom(std::vector<double> values)
{
    // The values and the position live behind shared pointers, so any copy of the lambda reads
    // from the same list and advances the same position.
    auto v = std::make_shared<std::vector<double>>(std::move(values));
    auto i = std::make_shared<size_t>(0);
    orv::setRandomSource([v, i] {
        if (v->empty())
            return 0.0;
        // Past the end, the index is clamped to the last value: {0.2, 0.9} answers 0.2, 0.9, 0.9
        // and so on. An empty list answers 0.0.
        const double r = (*v)[std::min(*i, v->size() - 1)];
        ++*i;
        return r;
    });
}

void clearRandom() { orv::setRandomSource({}); }

orv::forms::FormName form(const QString& name)
{
    // Kept for the program's life: a FormName holds its text's address.
    static std::deque<QByteArray> texts;
    for (const QByteArray& t : texts)
        if (t == name.toLatin1())
            return orv::forms::FormName(t.constData());
    texts.push_back(name.toLatin1());
    return orv::forms::FormName(texts.back().constData());
}

bool readOutputUntil(QProcess& process, QByteArray& out, const std::function<bool(const QByteArray&)>& seen, int ms)
{
    const QDeadlineTimer deadline(ms);
    for (;;) {
        out += process.readAllStandardOutput();
        if (seen(out))
            return true;
        // Checked after the read: what an ended process said last still counts.
        if (process.state() == QProcess::NotRunning || deadline.hasExpired())
            return false;
        // Each wait lasts at most 200 ms, so the process's end and the deadline are checked again
        // soon even when no output comes.
        process.waitForReadyRead(int(std::min<qint64>(200, deadline.remainingTime())));
    }
}

void later(std::function<void()> fn, int ms) { QTimer::singleShot(ms, std::move(fn)); }

QByteArray wavImage(int rate, int samples)
{
    // Silence is all-zero 16-bit samples, two bytes each.
    QByteArray data(samples * 2, '\0');
    auto le32 = [](quint32 v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); };
    auto le16 = [](quint16 v) { return QByteArray(reinterpret_cast<const char*>(&v), 2); };
    // A 44-byte header. The RIFF size counts the 36 header bytes after it plus the data. Then
    // comes a 16-byte fmt chunk: format 1 (PCM), one channel, the rate, rate*2 bytes per second,
    // 2-byte blocks and 16 bits per sample. Example: rate 8000 with 100 samples gives 200 data
    // bytes, a RIFF size of 236 and 244 bytes in all.
    QByteArray w = "RIFF" + le32(36 + data.size()) + "WAVEfmt " + le32(16) + le16(1) + le16(1) + le32(rate)
                 + le32(rate * 2) + le16(2) + le16(16) + "data" + le32(data.size());
    return w + data;
}

void setTestEnvironment(const char* builtSourceDir, const char* builtProgramDir)
{
    // Each variable is set only where the environment names none, so whatever ctest or a developer
    // set wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("ORV_SOURCE_DIR"))
        qputenv("ORV_SOURCE_DIR", builtSourceDir);
    if (qEnvironmentVariableIsEmpty("ORV_PROGRAM_DIR"))
        qputenv("ORV_PROGRAM_DIR", builtProgramDir);
    // The data the programs ship are read from the build's program folder, as
    // the built programs read them from their own.
    orv::setInstalledProgramFolderForTests(qEnvironmentVariable("ORV_PROGRAM_DIR"));
    qputenv("ORVANTO_PRINT_PDF", QByteArray()); // tests name their own PDF files
    // A home of the test program's own: what the programs keep in a
    // student's home (work kept at a system's end) never mixes with the
    // developer's, nor with another test program's.
    static QTemporaryDir home(QDir::tempPath() + QStringLiteral("/orvanto-home-XXXXXX"));
    if (home.isValid()) {
        // Qt's flags 0x7755 give the owner every permission and others read and search, as mode
        // 755 does, so accounts other than the owner can still reach the folder.
        QFile::setPermissions(home.path(), QFileDevice::Permissions(0x7755));
        qputenv("HOME", QFile::encodeName(home.path()));
    }
}

void recordDialogsAndEnd()
{
    // Each hook points at the shared log or counter, which startInProgramFolder resets for every
    // new program folder.
    msgLog().install();
    orv::setEndProgramHandler([] { ++programEnds(); });
    orv::setUnloadAllWindowsHook([] { orv::forms::unloadAll(); });
}

// Installed on the application, the filter sees the events of every object, not only the watched
// window's widgets.
PaintRecorder::PaintRecorder(QWidget* window) : window_(window) { qApp->installEventFilter(this); }

PaintRecorder::~PaintRecorder() { qApp->removeEventFilter(this); }

bool PaintRecorder::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Paint || !watched->isWidgetType())
        return false;
    auto* w = static_cast<QWidget*>(watched);
    // Only widgets of the watched window add to painted, each paint region moved from the widget's
    // coordinates into the window's. onPaint sees every widget's paint in any window. Returning
    // false lets each paint go on.
    if (window_ && w->window() == window_)
        painted += static_cast<QPaintEvent*>(event)->region().translated(w->mapTo(window_, QPoint(0, 0)));
    if (onPaint)
        onPaint(w);
    return false;
}

std::string rowName(const char* what)
{
    std::string name;
    bool wordStarts = true;
    for (const char* c = what; *c; ++c) {
        const bool letterOrDigit = (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9');
        if (*c == '\'')
            continue; // "student's" is one word
        // Any other character that is not an ASCII letter or digit, including bytes of other
        // scripts, is dropped and starts a new word.
        if (!letterOrDigit) {
            wordStarts = true;
            continue;
        }
        // Only a lower-case letter that begins a word is raised: "a copy's 2nd try" gives
        // "ACopys2ndTry".
        name += wordStarts && *c >= 'a' && *c <= 'z' ? char(*c - 'a' + 'A') : *c;
        wordStarts = false;
    }
    return name;
}

} // namespace orvtest
