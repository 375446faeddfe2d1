// The work of a save refused at the system's end, kept in a file of its own
// beside the user file or in ~/.orvanto/kept, and found again at sign-in.
#include "core/keptwork.h"
#include "core/userrecord.h"
#include "platform/filecopies.h"
#include "platform/msgbox.h"
#include "platform/textfile.h"
#include "tests/common/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace orv;

namespace {

const QString kStamp = QStringLiteral("20240101-120000");
const QByteArray kWork = "the student's record\r\n";
constexpr uid_t kNobody = 65534;
constexpr uid_t kClassmate = 4242;

QByteArray native(const QString& path) { return QFile::encodeName(path); }

std::optional<struct stat> lstatOf(const QString& path)
{
    struct stat st {};
    if (::lstat(native(path).constData(), &st) != 0)
        return std::nullopt;
    return st;
}

mode_t permissionsOf(const QString& path)
{
    const auto st = lstatOf(path);
    return st ? st->st_mode & 07777 : 0;
}

void makeFile(const QString& path, const QByteArray& bytes, mode_t mode = 0644)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
    f.close();
    ASSERT_EQ(::chmod(native(path).constData(), mode), 0);
}

void makeFolder(const QString& path, mode_t mode = 0755)
{
    ASSERT_EQ(::mkdir(native(path).constData(), mode), 0) << path.toStdString();
    ASSERT_EQ(::chmod(native(path).constData(), mode), 0);
}

void makeLink(const QString& target, const QString& path)
{
    ASSERT_EQ(::symlink(native(target).constData(), native(path).constData()), 0) << path.toStdString();
}

void makePipe(const QString& path) { ASSERT_EQ(::mkfifo(native(path).constData(), 0644), 0) << path.toStdString(); }

// What stands at a name: its kind and permissions, a link's target, a
// file's bytes. Compared before and after, it shows a name left alone.
std::string standingAt(const QString& path)
{
    const auto st = lstatOf(path);
    if (!st)
        return "(nothing)";
    std::string s = std::to_string(st->st_mode) + " uid " + std::to_string(st->st_uid);
    if (S_ISLNK(st->st_mode))
        s += " -> " + QFile::symLinkTarget(path).toStdString();
    else if (S_ISREG(st->st_mode))
        s += " holding " + readFileBytes(path).value_or("(unreadable)").toStdString();
    else if (S_ISDIR(st->st_mode))
        s += " with "
           + QDir(path)
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)
                 .join(u',')
                 .toStdString();
    return s;
}

QStringList temporariesIn(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("*") + QLatin1String(kTemporarySuffix)},
                                  QDir::Files | QDir::Hidden | QDir::System);
}

// HOME set for the life of the object, as it was afterwards.
class HomeSetTo {
public:
    explicit HomeSetTo(const QString& home) : had_(qEnvironmentVariableIsSet("HOME")), old_(qgetenv("HOME"))
    {
        qputenv("HOME", native(home));
    }
    ~HomeSetTo()
    {
        if (had_)
            qputenv("HOME", old_);
        else
            qunsetenv("HOME");
    }
    HomeSetTo(const HomeSetTo&) = delete;
    HomeSetTo& operator=(const HomeSetTo&) = delete;
private:
    bool had_;
    QByteArray old_;
};

// The umask set for the life of the object.
class UmaskSetTo {
public:
    explicit UmaskSetTo(mode_t mask) : old_(::umask(mask)) {}
    ~UmaskSetTo() { ::umask(old_); }
    UmaskSetTo(const UmaskSetTo&) = delete;
    UmaskSetTo& operator=(const UmaskSetTo&) = delete;
private:
    mode_t old_;
};

enum class Needs {
    Nothing,
    OrdinaryAccount, // a folder root could write anyway: where the tests run as root, they run as nobody
    Root,            // a file given to another account
};

// A program folder's users/ with the user file pat.ovg's place, a home of
// the test's own (HOME), a classmate's file elsewhere that links may lead
// to, and an empty folder of the student's own (a decoy that a link in the
// home may lead to).
class KeptLab {
public:
    explicit KeptLab(Needs needs)
    {
        if (needs == Needs::OrdinaryAccount && ::geteuid() == 0) {
            // The lab is nobody's, so that nobody may work in it.
            ok_ = ::chown(native(dir_.path()).constData(), kNobody, kNobody) == 0;
            if (ok_) {
                ordinary_.emplace();
                ok_ = ordinary_->ok();
            }
        }
        if (!ok_)
            return;
        makeFolder(users);
        makeFolder(home);
        makeFolder(decoy);
        makeFile(elsewhere, "a classmate's file");
    }
    ~KeptLab()
    {
        // Read-only folders a row made, writable again so that the lab can be removed.
        for (const QString& folder : {users, home, home + "/.orvanto", keptHome, keptHere})
            if (const auto st = lstatOf(folder); st && S_ISDIR(st->st_mode))
                ::chmod(native(folder).constData(), 0755);
    }
    KeptLab(const KeptLab&) = delete;
    KeptLab& operator=(const KeptLab&) = delete;
    bool ok() const { return ok_; }
    QString file(const QString& rel) const { return dir_.path() + u'/' + rel; }

private:
    QTemporaryDir dir_;
    std::optional<orvtest::AsOrdinaryUser> ordinary_; // given up before the folder is removed
    bool ok_ = true;

public:
    const QString users = file("users");
    const QString home = file("home");
    const QString decoy = file("decoy");
    const QString elsewhere = file("elsewhere.ovg");
    QString userFile = users + "/pat.ovg";
    const QString keptHome = home + "/.orvanto/kept";
    // Where the home keeps the work of this users folder's files.
    const QString keptHere = keptHome + u'/' + keptFolderName(users);
    HomeSetTo homeSet{home};
};

QString stampedName(int n)
{
    return QStringLiteral("pat-kept-") + kStamp + (n > 1 ? u'-' + QString::number(n) : QString()) + ".ovg";
}

enum class Land { Stamped, NextStamped, Random, Home, Nowhere };

struct PlaceCase {
    const char* what;
    Needs needs;
    std::function<void(KeptLab&)> plant;
    Land want;
    const char* reasonHas = ""; // Nowhere: in the reason given for the home
};

// Rows that could not run here, with why.
struct NotRun {
    std::vector<std::string> rows;
    void add(const char* row, Needs needs)
    {
        rows.push_back(std::string(row)
                       + (needs == Needs::Root ? " (needs root, to give a file to another account)"
                                               : " (root could not become the account nobody)"));
    }
    void skipIfAny() const
    {
        if (rows.empty() || ::testing::Test::HasFailure())
            return;
        std::string all;
        for (const std::string& r : rows)
            all += "\n  " + r;
        GTEST_SKIP() << "the other rows passed; not run here:" << all;
    }
};

// clang-format off
const std::vector<PlaceCase> placeCases = {
    {"the stamped name, free", Needs::Nothing, [](KeptLab&) {}, Land::Stamped},
    {"the stamped name taken by an earlier kept file: the next one", Needs::Nothing,
     [](KeptLab& l) { makeFile(l.users + '/' + stampedName(1), "earlier work"); }, Land::NextStamped},
    {"every stamped name squatted by a classmate: links, folders, pipes, read-only files", Needs::Nothing,
     [](KeptLab& l) {
         for (int n = 1; n <= 20; ++n) {
             const QString name = l.users + '/' + stampedName(n);
             switch (n % 6) {
             case 0: makeLink(l.elsewhere, name); break;                       // to another file
             case 1: makeLink(l.file("nothing-there.ovg"), name); break;       // to nothing
             case 2: makeFolder(name); break;
             case 3: makePipe(name); break;
             case 4: makeFile(name, "squatter", 0444); break;
             case 5: makeLink(l.decoy, name); break;                           // to a folder
             }
         }
     }, Land::Random},
    {"a long user-file name: shortened to fit", Needs::Nothing,
     [](KeptLab& l) { l.userFile = l.users + '/' + QString(250, u'p') + ".ovg"; }, Land::Stamped},
    {"the users folder read-only: kept in the home", Needs::OrdinaryAccount,
     [](KeptLab& l) { ASSERT_EQ(::chmod(native(l.users).constData(), 0555), 0); }, Land::Home},
    {"the users folder gone (a share disconnected): kept in the home", Needs::Nothing,
     [](KeptLab& l) { ASSERT_EQ(::rmdir(native(l.users).constData()), 0); }, Land::Home},
    {"the users folder gone, ~/.orvanto there already", Needs::Nothing,
     [](KeptLab& l) {
         ASSERT_EQ(::rmdir(native(l.users).constData()), 0);
         makeFolder(l.home + "/.orvanto", 0755);
     }, Land::Home},
    {"the users folder gone, a link at ~/.orvanto", Needs::Nothing,
     [](KeptLab& l) {
         ASSERT_EQ(::rmdir(native(l.users).constData()), 0);
         makeLink(l.decoy, l.home + "/.orvanto");
     }, Land::Nowhere, "symbolic link"},
    {"the users folder gone, a link at ~/.orvanto/kept", Needs::Nothing,
     [](KeptLab& l) {
         ASSERT_EQ(::rmdir(native(l.users).constData()), 0);
         makeFolder(l.home + "/.orvanto", 0700);
         makeLink(l.decoy, l.keptHome);
     }, Land::Nowhere, "symbolic link"},
    {"the users folder gone, a link at its own folder in ~/.orvanto/kept", Needs::Nothing,
     [](KeptLab& l) {
         ASSERT_EQ(::rmdir(native(l.users).constData()), 0);
         makeFolder(l.home + "/.orvanto", 0700);
         makeFolder(l.keptHome, 0700);
         makeLink(l.decoy, l.keptHere);
     }, Land::Nowhere, "symbolic link"},
    {"the users folder gone, a file at ~/.orvanto", Needs::Nothing,
     [](KeptLab& l) {
         ASSERT_EQ(::rmdir(native(l.users).constData()), 0);
         makeFile(l.home + "/.orvanto", "not a folder");
     }, Land::Nowhere, "not a folder"},
    {"the users folder gone, ~/.orvanto another account's", Needs::Root,
     [](KeptLab& l) {
         ASSERT_EQ(::rmdir(native(l.users).constData()), 0);
         makeFolder(l.home + "/.orvanto", 0777);
         ASSERT_EQ(::chown(native(l.home + "/.orvanto").constData(), kClassmate, kClassmate), 0);
     }, Land::Nowhere, "belongs to the account"},
    {"the users folder and the home both read-only", Needs::OrdinaryAccount,
     [](KeptLab& l) {
         ASSERT_EQ(::chmod(native(l.users).constData(), 0555), 0);
         ASSERT_EQ(::chmod(native(l.home).constData(), 0555), 0);
     }, Land::Nowhere, "cannot be made"},
};
// clang-format on

namespace {

class LandsInAFileOfItsOwn : public ::testing::TestWithParam<PlaceCase> {};

} // namespace

// Wherever the work lands, it is whole, with the user file's permissions,
// found again by the sign-in, and nothing that stood anywhere was written
// or moved: no link followed, no squatter changed, no copy left behind.
TEST_P(LandsInAFileOfItsOwn, WhateverStandsInTheWay)
{
    const PlaceCase& c = GetParam();
    if (c.needs == Needs::Root && ::geteuid() != 0)
        GTEST_SKIP() << "needs root, to give a file to another account";
    const UmaskSetTo umask(022);
    KeptLab lab(c.needs);
    if (!lab.ok())
        GTEST_SKIP() << "root could not become the account nobody";
    c.plant(lab);
    const QStringList planted = QDir(lab.users).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    std::vector<std::string> before;
    for (const QString& name : planted)
        before.push_back(standingAt(lab.users + '/' + name));
    const std::string homeBefore = standingAt(lab.home + "/.orvanto");
    const bool orvantoThere = lstatOf(lab.home + "/.orvanto").has_value();

    const KeptWork kept = keepWork(lab.userFile, kWork, kStamp, 0600);

    const QFileInfo at(kept.path);
    const QString base = QFileInfo(lab.userFile).completeBaseName();
    const QRegularExpression named(QStringLiteral("^(.*)-kept-") + kStamp + "(-[0-9a-f]{8}|-2)?\\.ovg$");
    const QRegularExpressionMatch m = named.match(at.fileName());
    switch (c.want) {
    case Land::Stamped:
    case Land::NextStamped:
    case Land::Random:
        EXPECT_EQ(at.path(), lab.users);
        EXPECT_FALSE(kept.inHome);
        break;
    case Land::Home:
        EXPECT_EQ(at.path(), lab.keptHere) << "in the home's folder for this users folder";
        EXPECT_TRUE(kept.inHome);
        EXPECT_EQ(kept.besideFolder, lab.users);
        EXPECT_FALSE(kept.besideReason.isEmpty()) << "why the users folder could not take it";
        EXPECT_EQ(permissionsOf(lab.keptHome), 0700u);
        EXPECT_EQ(permissionsOf(lab.keptHere), 0700u);
        EXPECT_EQ(permissionsOf(lab.home + "/.orvanto"), orvantoThere ? 0755u : 0700u)
            << "a level made is private; one there already is left as it is";
        if (const auto st = lstatOf(lab.keptHere)) {
            EXPECT_EQ(st->st_uid, ::geteuid());
        }
        break;
    case Land::Nowhere:
        EXPECT_EQ(kept.path, QString());
        EXPECT_FALSE(kept.written());
        EXPECT_TRUE(kept.homeReason.contains(QLatin1String(c.reasonHas))) << kept.homeReason.toStdString();
        EXPECT_TRUE(keptWorkFailure(kept).contains(lab.users)) << keptWorkFailure(kept).toStdString();
        EXPECT_TRUE(keptWorkFailure(kept).contains(kept.homeFolder)) << keptWorkFailure(kept).toStdString();
        EXPECT_EQ(standingAt(lab.home + "/.orvanto"), homeBefore) << "what stands in the home is left as it is";
        break;
    }
    if (c.want != Land::Nowhere) {
        ASSERT_TRUE(m.hasMatch()) << kept.path.toStdString();
        EXPECT_TRUE(base.startsWith(m.captured(1)) && !m.captured(1).isEmpty()) << "NAME, or the start of it";
        EXPECT_LE(QFile::encodeName(at.fileName()).size(), 255);
        if (c.want == Land::Random) {
            EXPECT_EQ(m.captured(2).size(), 9) << "a random part";
        } else {
            EXPECT_EQ(m.captured(2), c.want == Land::NextStamped ? QStringLiteral("-2") : QString());
        }
        EXPECT_EQ(readFileBytes(kept.path).value_or("(none)"), kWork);
        EXPECT_EQ(permissionsOf(kept.path), 0600u) << "the user file's permissions, not the umask's";
        const auto st = lstatOf(kept.path);
        EXPECT_TRUE(st && S_ISREG(st->st_mode) && st->st_nlink == 1);
        EXPECT_TRUE(keptWorkFailure(kept).isEmpty());
        const std::vector<QString> found = keptFilesFor(lab.userFile);
        EXPECT_NE(std::find(found.begin(), found.end(), kept.path), found.end()) << "a sign-in finds it";
    }
    for (qsizetype i = 0; i < planted.size(); ++i)
        EXPECT_EQ(standingAt(lab.users + '/' + planted[i]), before[size_t(i)])
            << "left as it was: " << planted[i].toStdString();
    EXPECT_EQ(readFileBytes(lab.elsewhere).value_or("(none)"), "a classmate's file") << "nothing through a link";
    EXPECT_TRUE(QDir(lab.decoy).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        << "nothing made through a link";
    EXPECT_EQ(temporariesIn(lab.users), QStringList{});
    EXPECT_EQ(temporariesIn(lab.keptHere), QStringList{});
}

INSTANTIATE_TEST_SUITE_P(KeptWork, LandsInAFileOfItsOwn, ::testing::ValuesIn(placeCases), orvtest::RowNamed());

// The kept file's permissions are the user file's whatever the umask, in
// either place; with none known, what a new user file would get.
TEST(KeptWork, TakesTheUserFilesPermissionsWhateverTheUmask)
{
    struct Case {
        const char* what;
        mode_t umask;
        std::optional<mode_t> mode;
        bool usersGone;
        mode_t want;
    };
    // clang-format off
    const Case cases[] = {
        {"private, umask 022",                     022, 0600,         false, 0600},
        {"group-writable, umask 022",              022, 0660,         false, 0660},
        {"readable by all, umask 077",             077, 0644,         false, 0644},
        {"set-id bits are not permissions",        022, 04755,        false, 0755},
        {"none known: as a new file, umask 022",   022, std::nullopt, false, 0644},
        {"none known: as a new file, umask 077",   077, std::nullopt, false, 0600},
        {"in the home, group-writable, umask 022", 022, 0660,         true,  0660},
        {"in the home, umask 077",                 077, 0644,         true,  0644},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeptLab lab(Needs::Nothing);
        if (c.usersGone) {
            ASSERT_EQ(::rmdir(native(lab.users).constData()), 0);
        }
        const UmaskSetTo umask(c.umask);
        const KeptWork kept = keepWork(lab.userFile, kWork, kStamp, c.mode);
        ASSERT_TRUE(kept.written()) << kept.besideReason.toStdString() << " / " << kept.homeReason.toStdString();
        EXPECT_EQ(kept.inHome, c.usersGone);
        EXPECT_EQ(permissionsOf(kept.path), c.want);
    }
}

// The stamp is the local date and time, made without Qt's locale or time
// zone data (gone in an exit handler).
TEST(KeptWork, StampIsTheLocalDateAndTime)
{
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{8}-\\d{6}$")).match(keptStampNow()).hasMatch())
        << keptStampNow().toStdString();

    // Fourteen hours east of UTC, no daylight saving: the stamp is UTC's
    // time plus fourteen hours, somewhere between the clock read before
    // and after.
    const bool hadTz = qEnvironmentVariableIsSet("TZ");
    const QByteArray oldTz = qgetenv("TZ");
    qputenv("TZ", "ORV-14");
    ::tzset();
    const auto utcPlus14 = [](time_t t) {
        t += 14 * 3600;
        tm parts{};
        ::gmtime_r(&t, &parts);
        char text[32];
        std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
        return QString::fromLatin1(text);
    };
    const time_t before = std::time(nullptr);
    const QString stamp = keptStampNow();
    const time_t after = std::time(nullptr);
    if (hadTz)
        qputenv("TZ", oldTz);
    else
        qunsetenv("TZ");
    ::tzset();
    EXPECT_GE(stamp, utcPlus14(before));
    EXPECT_LE(stamp, utcPlus14(after));
}

// What a sign-in tells of: kept files of this user file only, regular ones
// with one name, of the user file's owner beside it and of this account in
// the home.
TEST(KeptWork, SignInFindsTheKeptFilesOfThisUserFileOnly)
{
    enum Kind { File, LinkToKept, Folder, Pipe, SecondName, OthersFile };
    struct Entry {
        const char* what;
        const char* name; // "~/" for the home's kept folder
        Kind kind;
        bool found;
    };
    // clang-format off
    const Entry entries[] = {
        // Found, in the order a sign-in lists them: by the time kept, the
        // stamp first (within one second in any order, but always the same).
        {"without a date (older copies)",    "pat-kept-.ovg",                         File,       true},
        {"in the home, kept earlier",        "~/pat-kept-20231231-235959.ovg",        File,       true},
        {"stamped",                          "pat-kept-20240101-120000.ovg",          File,       true},
        {"random part",                      "pat-kept-20240101-120000-0badf00d.ovg", File,       true},
        {"stamped, the second",              "pat-kept-20240101-120000-2.ovg",        File,       true},
        {"in the home, kept later",          "~/pat-kept-20240102-080000.ovg",        File,       true},
        {"the user file itself",             "pat.ovg",                               File,       false},
        {"another user's whose name begins so", "patricia-kept-20240101-120000.ovg",  File,       false},
        {"another user's whose name ends so",   "xpat-kept-20240101-120000.ovg",      File,       false},
        {"a shorter user's, whose name is a start of this one", "pa-kept-20240101-120000.ovg", File, false},
        {"another case",                     "Pat-kept-20240101-120000.ovg",          File,       false},
        {"not a user file's ending",         "pat-kept-20240101-120000.txt",          File,       false},
        {"a link to a kept file",            "pat-kept-20240101-130000.ovg",          LinkToKept, false},
        {"a link in the home",               "~/pat-kept-20240101-130000.ovg",        LinkToKept, false},
        {"a folder",                         "pat-kept-20240101-140000.ovg",          Folder,     false},
        {"a pipe",                           "pat-kept-20240101-150000.ovg",          Pipe,       false},
        {"a second name of another file",    "pat-kept-20240101-160000.ovg",          SecondName, false},
        {"another account's, beside",        "pat-kept-20240101-170000.ovg",          OthersFile, false},
        {"another account's, in the home",   "~/pat-kept-20240101-170000.ovg",        OthersFile, false},
        // The same user file's name in another course's program folder.
        {"another course's, in the home",    "~course2/pat-kept-20240101-180000.ovg", File,       false},
        {"in the home, from no known folder (older copies)", "~kept/pat-kept-20240101-190000.ovg", File, false},
    };
    // clang-format on
    KeptLab lab(Needs::Nothing);
    makeFile(lab.userFile, kWork, 0600);
    ASSERT_EQ(::mkdir(native(lab.home + "/.orvanto").constData(), 0700), 0);
    const QString course2 = lab.keptHome + u'/' + keptFolderName(lab.file("course2/users"));
    for (const QString& folder : {lab.keptHome, lab.keptHere, course2})
        ASSERT_EQ(::mkdir(native(folder).constData(), 0700), 0);
    const QString target = lab.users + "/pat-kept-20240101-120000.ovg";
    NotRun notRun;
    std::vector<QString> want;
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.what);
        QString name = QString::fromUtf8(e.name);
        const QString path = name.startsWith("~/")        ? lab.keptHere + name.mid(1)
                           : name.startsWith("~course2/") ? course2 + name.mid(8)
                           : name.startsWith("~kept/")    ? lab.keptHome + name.mid(5)
                                                          : lab.users + '/' + name;
        if (e.kind == OthersFile && ::geteuid() != 0) {
            notRun.add(e.what, Needs::Root);
            continue;
        }
        switch (e.kind) {
        case File: makeFile(path, kWork, 0600); break;
        case LinkToKept: makeLink(target, path); break;
        case Folder: makeFolder(path); break;
        case Pipe: makePipe(path); break;
        case SecondName:
            makeFile(lab.file("notes.txt"), "notes");
            ASSERT_EQ(::link(native(lab.file("notes.txt")).constData(), native(path).constData()), 0);
            break;
        case OthersFile:
            makeFile(path, kWork, 0600);
            ASSERT_EQ(::chown(native(path).constData(), kClassmate, kClassmate), 0);
            break;
        }
        if (e.found)
            want.push_back(path);
    }
    EXPECT_EQ(keptFilesFor(lab.userFile), want);
    notRun.skipIfAny();
}

// Another account's save (an instructor's, through the folder's ACL) makes
// the user file that account's: the student's own kept work beside it is
// still told to the student, and a third account's file named like it is not.
TEST(KeptWork, TheStudentsKeptWorkIsToldWhoeverOwnsTheFileNow)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to give files to other accounts";
    KeptLab lab(Needs::Root);
    makeFile(lab.userFile, kWork, 0644);
    ASSERT_EQ(::chown(native(lab.userFile).constData(), kClassmate, kClassmate), 0) << "the instructor's save";
    const QString own = lab.users + "/pat-kept-20240101-120000.ovg",
                  third = lab.users + "/pat-kept-20240101-130000.ovg";
    makeFile(own, kWork, 0600);
    makeFile(third, kWork, 0600);
    ASSERT_EQ(::chown(native(third).constData(), kClassmate + 1, kClassmate + 1), 0);
    EXPECT_EQ(keptFilesFor(lab.userFile), std::vector<QString>{own});
}

namespace {

// A whole user file, told apart from others by its session.
QByteArray wholeUserFile(int session)
{
    UserRecord r;
    r.session = session;
    int draws = 0;
    return userFileLine(r, {}, [&](int lo, int hi) { return lo + draws++ % (hi - lo + 1); }) + "\r\n";
}

} // namespace

// A whole user file that a copy stopped in a save left beside the user file
// under its temporary name (another copy's save it was putting back, say),
// holding other bytes than the file, is kept as kept work with the user
// file's permissions once nothing has changed it for a while, and its copy
// goes. What a copy stopped half way left, what holds the file's own bytes,
// a copy changed moments ago (a copy saving now), a link and another file's
// copy are left as they are; a save kept already is not kept again.
TEST(KeptWork, ASaveLeftUnderACopysNameIsKept)
{
    enum class Left { Whole, Half, TheFilesOwn, KeptAlready, Link, AnotherFiles };
    struct Case {
        const char* what;
        Left left;
        int quietSeconds; // negative: as a sign-in waits
        bool kept;
        bool copyStays;
    };
    // clang-format off
    const Case cases[] = {
        {"another copy's save, left while it was put back", Left::Whole,        0,  true,  false},
        {"a copy stopped half way",                         Left::Half,         0,  false, true},
        {"the file's own bytes",                            Left::TheFilesOwn,  0,  false, true},
        {"a save kept already",                             Left::KeptAlready,  0,  false, false},
        {"changed moments ago: a copy saving now",          Left::Whole,        -1, false, true},
        {"a link at a copy's name",                         Left::Link,         0,  false, true},
        {"another user file's copy",                        Left::AnotherFiles, 0,  false, true},
    };
    // clang-format on
    const QByteArray atName = wholeUserFile(1), left = wholeUserFile(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeptLab lab(Needs::Nothing);
        makeFile(lab.userFile, atName, 0640);
        const QString copy = lab.users
                           + (c.left == Left::AnotherFiles ? "/pam.ovg.a1b2c3.orvtmp" : "/pat.ovg.a1b2c3.orvtmp");
        switch (c.left) {
        case Left::Whole:
        case Left::AnotherFiles: makeFile(copy, left, 0600); break;
        case Left::Half: makeFile(copy, left.left(20), 0600); break;
        case Left::TheFilesOwn: makeFile(copy, atName, 0600); break;
        case Left::KeptAlready:
            makeFile(copy, left, 0600);
            makeFile(lab.users + "/pat-kept-20240101-120000.ovg", left, 0600);
            break;
        case Left::Link:
            makeFile(lab.elsewhere, left);
            makeLink(lab.elsewhere, copy);
            break;
        }
        setLeftCopyQuietSecondsForTests(c.quietSeconds);
        const std::vector<QString> made = keepLeftSaves(lab.userFile);
        setLeftCopyQuietSecondsForTests(-1);
        ASSERT_EQ(made.size(), c.kept ? 1u : 0u);
        if (c.kept) {
            EXPECT_EQ(QFileInfo(made.front()).absolutePath(), lab.users) << "beside the user file";
            EXPECT_EQ(readFileBytes(made.front()).value_or(""), left);
            EXPECT_EQ(permissionsOf(made.front()), 0640u) << "the user file's permissions";
            const std::vector<QString> found = keptFilesFor(lab.userFile);
            EXPECT_NE(std::find(found.begin(), found.end(), made.front()), found.end()) << "told as kept work";
        }
        EXPECT_EQ(lstatOf(copy).has_value(), c.copyStays);
        EXPECT_EQ(readFileBytes(lab.userFile).value_or(""), atName) << "the user file as it was";
    }
}

// What a classmate left under a copy's temporary name is no save of the
// student's file where the classmate could not have saved that file (a
// sticky folder): it is neither kept, nor told, nor removed. In a folder
// every account may write, any account could have saved it, and it is kept.
TEST(KeptWork, AClassmatesCopyIsTakenOnlyWhereTheClassmateCouldSaveTheFile)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to leave a file of another account";
    const QByteArray atName = wholeUserFile(1), left = wholeUserFile(2);
    for (const bool sticky : {true, false}) {
        SCOPED_TRACE(sticky ? "a sticky folder" : "a folder every account may write");
        KeptLab lab(Needs::Root);
        ASSERT_EQ(::chmod(native(lab.users).constData(), sticky ? 01777 : 0777), 0);
        makeFile(lab.userFile, atName, 0600);
        ASSERT_EQ(::chown(native(lab.userFile).constData(), kNobody, kNobody), 0) << "the student's file";
        const QString copy = lab.users + "/pat.ovg.a1b2c3.orvtmp";
        makeFile(copy, left, 0600);
        ASSERT_EQ(::chown(native(copy).constData(), kClassmate, kClassmate), 0);
        setLeftCopyQuietSecondsForTests(0);
        const std::vector<QString> made = keepLeftSaves(lab.userFile);
        setLeftCopyQuietSecondsForTests(-1);
        EXPECT_EQ(made.size(), sticky ? 0u : 1u);
        EXPECT_EQ(lstatOf(copy).has_value(), sticky) << "the classmate's file left where it was not a save";
        EXPECT_EQ(readFileBytes(lab.userFile).value_or(""), atName) << "the user file as it was";
    }
}

// The home's kept folder is looked into only where it is the student's own,
// reached without a link.
TEST(KeptWork, SignInLooksNotThroughALinkInTheHome)
{
    struct Case {
        const char* what;
        std::function<void(KeptLab&)> plant;
        bool homeLookedAt;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"the student's own folders", [](KeptLab& l) {
             makeFolder(l.home + "/.orvanto", 0700);
             makeFolder(l.keptHome, 0700);
             makeFolder(l.keptHere, 0700);
         }, true},
        {"a link at ~/.orvanto", [](KeptLab& l) {
             makeFolder(l.decoy + "/kept", 0700);
             makeFolder(l.decoy + "/kept/" + QFileInfo(l.keptHere).fileName(), 0700);
             makeLink(l.decoy, l.home + "/.orvanto");
         }, false},
        {"a link at ~/.orvanto/kept", [](KeptLab& l) {
             makeFolder(l.home + "/.orvanto", 0700);
             makeFolder(l.decoy + '/' + QFileInfo(l.keptHere).fileName(), 0700);
             makeLink(l.decoy, l.keptHome);
         }, false},
        {"a link at the users folder's own folder in it", [](KeptLab& l) {
             makeFolder(l.home + "/.orvanto", 0700);
             makeFolder(l.keptHome, 0700);
             makeLink(l.decoy, l.keptHere);
         }, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeptLab lab(Needs::Nothing);
        c.plant(lab);
        const QString kept = lab.keptHere + "/pat-kept-20240101-120000.ovg";
        makeFile(kept, kWork, 0600);
        const std::vector<QString> found = keptFilesFor(lab.userFile);
        EXPECT_EQ(found, c.homeLookedAt ? std::vector<QString>{kept} : std::vector<QString>{});
    }
}

// keepWork's names and keptFilesFor's agree: what one writes, the other
// finds, also for a name shortened to fit, and only for its own user file.
TEST(KeptWork, WhatIsKeptIsFoundForItsUserFileOnly)
{
    KeptLab lab(Needs::Nothing);
    const QString longName = lab.users + '/' + QString(250, u'q') + ".ovg";
    const QString shortName = lab.users + "/qq.ovg";
    const KeptWork first = keepWork(longName, kWork, kStamp, 0600);
    const KeptWork second = keepWork(longName, kWork, kStamp, 0600);
    const KeptWork other = keepWork(shortName, kWork, kStamp, 0600);
    ASSERT_TRUE(first.written() && second.written() && other.written());
    EXPECT_NE(first.path, second.path);
    EXPECT_EQ(keptFilesFor(longName), (std::vector<QString>{first.path, second.path})) << "in the order kept";
    EXPECT_EQ(keptFilesFor(shortName), std::vector<QString>{other.path});
}

// Work kept in the home is told only for the user file it came from: its
// name in its own program folder, reached by whatever path; the same name
// in another course's program folder hears nothing of it.
TEST(KeptWork, WorkKeptInTheHomeIsToldForItsOwnProgramFolderOnly)
{
    KeptLab lab(Needs::Nothing);
    ASSERT_EQ(::rmdir(native(lab.users).constData()), 0); // a share gone: kept in the home
    const KeptWork kept = keepWork(lab.userFile, kWork, kStamp, 0600);
    ASSERT_TRUE(kept.inHome) << kept.homeReason.toStdString();
    makeFolder(lab.users);
    makeFolder(lab.file("course2"));
    makeFolder(lab.file("course2/users"));
    makeLink(lab.users, lab.file("linked-users"));
    EXPECT_EQ(keptFilesFor(lab.userFile), std::vector<QString>{kept.path});
    EXPECT_EQ(keptFilesFor(lab.file("linked-users/pat.ovg")), std::vector<QString>{kept.path}) << "through a link";
    EXPECT_EQ(keptFilesFor(lab.file("course2/users/pat.ovg")), std::vector<QString>{}) << "another course's pat.ovg";
}

// The home kept work goes to: HOME where it names a folder by its whole
// path; else the account's own home from the password database, so that a
// HOME unset, relative or naming no folder loses nothing.
TEST(KeptWork, TheHomeIsTheAccountsOwnWhereHomeWillNotDo)
{
    struct Case {
        const char* what;
        const char* home;
        bool homeIsFolder;
        const char* accountHome;
        const char* want;
    };
    // clang-format off
    const Case cases[] = {
        {"HOME, a folder",                  "/home/pat", true,  "/home/pat2", "/home/pat"},
        {"HOME unset",                      nullptr,     false, "/home/pat2", "/home/pat2"},
        {"HOME relative",                   "pat",       true,  "/home/pat2", "/home/pat2"},
        {"HOME naming no folder",           "/gone/pat", false, "/home/pat2", "/home/pat2"},
        {"HOME empty",                      "",          false, "/home/pat2", "/home/pat2"},
        {"neither will do",                 "pat",       true,  "pat2",       ""},
        {"no account entry",                "/gone/pat", false, nullptr,      ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(chosenHome(c.home, c.homeIsFolder, c.accountHome), QString::fromLatin1(c.want));
    }

    // Through keepWork: HOME names a folder that is not there, the users
    // folder is gone, and the work lands in the account's own home. Only
    // what the test made there is removed again.
    const passwd* account = ::getpwuid(::geteuid());
    const QString own = account ? QFile::decodeName(account->pw_dir) : QString();
    if (own.isEmpty() || ::access(native(own).constData(), W_OK | X_OK) != 0)
        GTEST_SKIP() << "this account's own home cannot be written: " << own.toStdString();
    KeptLab lab(Needs::Nothing);
    const HomeSetTo missing(lab.file("no-such-home"));
    ASSERT_EQ(::rmdir(native(lab.users).constData()), 0);
    const QStringList levels{own + "/.orvanto", own + "/.orvanto/kept",
                             own + "/.orvanto/kept/" + keptFolderName(lab.users)};
    std::vector<bool> there;
    for (const QString& level : levels)
        there.push_back(lstatOf(level).has_value());
    const KeptWork kept = keepWork(lab.userFile, kWork, kStamp, 0600);
    EXPECT_TRUE(kept.inHome) << kept.homeReason.toStdString();
    EXPECT_EQ(QFileInfo(kept.path).path(), levels.back());
    EXPECT_EQ(readFileBytes(kept.path).value_or("(none)"), kWork);
    EXPECT_EQ(keptFilesFor(lab.userFile), std::vector<QString>{kept.path}) << "found by the next sign-in";
    if (kept.written())
        ::unlink(native(kept.path).constData());
    for (int i = int(levels.size()) - 1; i >= 0; --i)
        if (!there[size_t(i)])
            ::rmdir(native(levels[i]).constData());
}

// The words a student reads at sign-in.
TEST(KeptWork, NoticeNamesTheKeptFilesAndHowToGoOn)
{
    struct Case {
        const char* what;
        QString userFile;
        std::vector<QString> kept;
        QStringList has;
        QStringList hasNot;
    };
    const QString a = QStringLiteral("/prog/users/pat-kept-20240101-120000.ovg");
    const QString b = QStringLiteral("/home/pat/.orvanto/kept/pat-kept-20240102-080000.ovg");
    const QString odd = QStringLiteral("/prog/users/pat\nOK-kept-\u202e.ovg");
    // clang-format off
    const std::vector<Case> cases = {
        {"none: nothing to tell", "/prog/users/pat.ovg", {}, {}, {"pat"}},
        {"one file", "/prog/users/pat.ovg", {a},
         {a, "pat.ovg", "previous user", "system", "not been moved", "merged"}, {"/prog/users/pat.ovg"}},
        {"two files, one in the home", "/prog/users/pat.ovg", {a, b},
         {a, b, "pat.ovg", "previous user", "one of those files"}, {}},
        {"names shown only as names", "/prog/users/pat\r\nDone.ovg", {odd},
         {plainName(odd), "pat??Done.ovg"}, {"\n" "OK", "\u202e", "\r\nDone"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString text = keptWorkNotice(c.userFile, c.kept);
        EXPECT_EQ(text.isEmpty(), c.kept.empty());
        for (const QString& s : c.has)
            EXPECT_TRUE(text.contains(s)) << s.toStdString() << " in " << text.toStdString();
        for (const QString& s : c.hasNot)
            EXPECT_FALSE(text.contains(s)) << s.toStdString() << " in " << text.toStdString();
        if (!c.kept.empty()) {
            EXPECT_EQ(text.count(QStringLiteral("previous user")), 1) << "said once";
        }
    }
}

} // namespace
