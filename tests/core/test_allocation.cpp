// The instructor's allocation: its command line and list rules directly, and
// the program ovallocate run as the instructor runs it: the files it makes
// are read by the student program, and it shows what a file holds.
#include "core/allocation.h"
#include "core/configfile.h"
#include "core/modorvan.h"
#include "core/unknownfile.h"
#include "core/userfile.h"
#include "platform/filecopies.h"
#include "platform/textfile.h"
#include "tests/common/testsupport.h"
#include "tests/core/labfolders.h"
#include "tests/core/programrun.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace orv;

namespace {

using coretest::ProgramRun;

// Runs the built ovallocate from the folder ctest names, with the given arguments, through
// coretest::runProgram.
ProgramRun ovallocate(const QStringList& args)
{
    return coretest::runProgram(qEnvironmentVariable("ORV_PROGRAM_DIR") + QStringLiteral("/ovallocate"), args);
}

// The allocation program reads the unknowns' data files from the folder it
// runs in (ORVANTO_HOME here): these ones are shipped.
class AllocateTest : public orvtest::StudentFileTest {
protected:
    // Unknown 40 is never shipped here, and 41 only as a damaged file one test writes, so the
    // refusal cases below have a real file to meet or miss.
    AllocateTest() : StudentFileTest("cleo", {5, 7, 12, 21, 33}) {}
    void SetUp() override
    {
        StudentFileTest::SetUp();
        ASSERT_TRUE(QFile::exists(qEnvironmentVariable("ORV_PROGRAM_DIR") + QStringLiteral("/ovallocate")))
            << "ovallocate is built into the program folder";
    }
    // Password windows a test installs are taken out again, so no later test is answered by them.
    void TearDown() override { setPasswordWindows({}); }
};

// An ASSERT here stops only this helper; the caller's next step still runs.
void writeSettings(const QString& ini, const ConfigSettings& s)
{
    ASSERT_TRUE(writeFileAtomic(ini, studentConfigFileBytes(s)).written()) << ini.toStdString();
}

// Takes the settings by value and changes only the one flag, so cases can start from the defaults
// or from cleared settings.
ConfigSettings withChoice(ConfigSettings s, Boolean programChooses)
{
    s.ProgramChoosesUnknowns = programChooses;
    return s;
}

} // namespace

TEST(AllocationRules, CommandLines)
{
    using Action = AllocationRequest::Action;
    struct Case {
        const char* name;
        QStringList args;
        Action action;
        const char* unknowns = "";
        const char* path = "";
        bool withPassword = false;
    };
    // Only Allocate and Show results are compared field by field; for a Usage case only the action
    // is checked. An empty password still counts as given, because refusing it belongs to the
    // allocation, not to the parser.
    const Case cases[] = {
        {"show", {"--show", "a.ovg"}, Action::Show, "", "a.ovg"},
        {"allocate", {"--unknowns", "05,12", "a.ovg"}, Action::Allocate, "05,12", "a.ovg"},
        {"file first", {"a.ovg", "--unknowns", "05"}, Action::Allocate, "05", "a.ovg"},
        {"with a password",
         {"--unknowns", "05", "--password", "cleo pass", "a.ovg"},
         Action::Allocate,
         "05",
         "a.ovg",
         true},
        {"empty password, refused later",
         {"--password", "", "--unknowns", "05", "a.ovg"},
         Action::Allocate,
         "05",
         "a.ovg",
         true},
        {"show with two files", {"--show", "a.ovg", "b.ovg"}, Action::Usage},
        {"show without a file", {"--show"}, Action::Usage},
        {"show among others", {"--unknowns", "05", "--show", "a.ovg"}, Action::Usage},
        {"no file", {"--unknowns", "05"}, Action::Usage},
        {"two files", {"--unknowns", "05", "a.ovg", "b.ovg"}, Action::Usage},
        {"no list", {"a.ovg"}, Action::Usage},
        {"empty list", {"--unknowns", "", "a.ovg"}, Action::Usage},
        {"list missing its value", {"a.ovg", "--unknowns"}, Action::Usage},
        {"unknown option", {"--unknowns", "05", "--force", "a.ovg"}, Action::Usage},
        {"nothing", {}, Action::Usage},
    };
    for (const Case& c : cases) {
        const AllocationRequest r = parseAllocationArguments(c.args);
        EXPECT_EQ(r.action, c.action) << c.name;
        if (c.action != Action::Allocate && c.action != Action::Show)
            continue;
        EXPECT_EQ(r.unknowns, QLatin1String(c.unknowns)) << c.name;
        EXPECT_EQ(r.path, QLatin1String(c.path)) << c.name;
        EXPECT_EQ(r.withPassword, c.withPassword) << c.name;
    }
    // The Case table has no password field, so the password text handed over is checked on its own
    // here.
    EXPECT_EQ(parseAllocationArguments({"--unknowns", "05", "--password", "cleo pass", "a.ovg"}).password, "cleo pass");
}

TEST(AllocationRules, Lists)
{
    struct Case {
        const char* text;
        const char* list;
        const char* error;
    };
    // Each number becomes two digits, in order, with blanks around it allowed: "7" gives "07" and
    // " 5 , 12 " gives "0512". Any refusal leaves the list empty and names the bad item. "005"
    // fails although its value is in range, and "05,5" fails as a repeat, so repeats are found by
    // value.
    const Case cases[] = {
        {"05,12,33", "051233", ""},
        {"7", "07", ""},
        {" 5 , 12 ", "0512", ""},
        {"99,1", "9901", ""},
        {"0", "", "\"0\" is not an unknown number from 1 to 99"},
        {"05,100", "", "\"100\" is not an unknown number from 1 to 99"},
        {"005", "", "\"005\" is not an unknown number from 1 to 99"},
        {"05,,12", "", "\"\" is not an unknown number from 1 to 99"},
        {"05,", "", "\"\" is not an unknown number from 1 to 99"},
        {"-5", "", "\"-5\" is not an unknown number from 1 to 99"},
        {"x1", "", "\"x1\" is not an unknown number from 1 to 99"},
        {"05,5", "", "unknown 5 is listed twice"},
        {"12,7,12", "", "unknown 12 is listed twice"},
    };
    for (const Case& c : cases) {
        QString error;
        EXPECT_EQ(allocationList(QLatin1String(c.text), error), QLatin1String(c.list)) << c.text;
        EXPECT_EQ(error, QLatin1String(c.error)) << c.text;
    }
}

// The student program follows allocation lists only when its settings say
// the instructor allocates; without a usable orvanto.ini it takes the
// defaults, in which Orvanto chooses. Each case lays the program folder's
// settings file its own way; a warning names why and what to do.
// A finished unknown as the instructor reads it: each of the result line's
// fields in its own words, so that a field read from the wrong place shows.
TEST(AllocationRules, AFinishedUnknownIsShownInWords)
{
    // row holds the stored result and the session field. rest is compared only when given, and ""
    // means the description has no line after the first.
    struct Case {
        const char* name;
        const char* unknown;
        UnkResultRow row;
        const char* first;          // the first line
        const char* rest = nullptr; // the lines after it, where the case is about them
    };
    // clang-format off
    const Case cases[] = {
        {"named by typing, one session",
         "19",
         {"14000000000001010000methyl propanoate", "0012"},
         "  19: \"methyl propanoate\", identified by typing the name; 2 minutes over 1 session",
         "      revealed: spectra 4, other physical properties 1, chemical tests 0, derivatives 0\n"
         "      help with identifying the compound: no; items whose help was shown: 0\n"
         "      tries: naming 1, choosing the structure 0, building the structure 0, precluded items 0, unsuitable "
         "derivatives 0\n"},
        // 1 | 2 | 03 | 08 | 1 | 12 | 07 | 05 | 2 | 04 | 06 | 09: every field its own value.
        {"every field set",
         "33",
         {"12030811207052040609Ethanol", "003125"},
         "  33: \"Ethanol\", identified by choosing the structure; 125 minutes over 3 sessions",
         "      revealed: spectra 2, other physical properties 1, chemical tests 3, derivatives 3\n"
         "      help with identifying the compound: yes; items whose help was shown: 12\n"
         "      tries: naming 4, choosing the structure 6, building the structure 9, precluded items 7, unsuitable "
         "derivatives 5\n"},
        {"resigned", "05", {"02000000000000030000ethanol", "00245"},
         "  05: \"ethanol\", resigned, not identified; 45 minutes over 2 sessions"},
        {"built, one minute", "07", {"00000000000003000001propanone", "0011"},
         "  07: \"propanone\", identified by building the structure; 1 minute over 1 session"},
        {"a method this program does not know", "08", {"00000000000007000000propanone", "0013"},
         "  08: \"propanone\", ended in a way this program does not know (method 7); 3 minutes over 1 session"},
        {"the longest session field", "09", {"00000000000001010000butanal", "999123456789"},
         "  09: \"butanal\", identified by typing the name; 123456789 minutes over 999 sessions"},
        {"a session field without minutes", "10", {"00000000000001010000butanal", "001"},
         "  10: \"butanal\", identified by typing the name; 0 minutes over 1 session"},
        {"no name kept", "11", {"00000000000001010000", "0014"},
         "  11: \"\", identified by typing the name; 4 minutes over 1 session"},
        {"a name of blanks and digits", "12", {"00000000000001010000 2-butanone ", "0014"},
         "  12: \" 2-butanone \", identified by typing the name; 4 minutes over 1 session"},
        {"too few digits: as stored", "13", {"0000000000000101000x", "0014"},
         "  13: stored as \"0000000000000101000x\" (session and minutes \"0014\")", ""},
        {"a damaged session field: as stored", "14", {"00000000000001010000butanal", "12"},
         "  14: stored as \"00000000000001010000butanal\" (session and minutes \"12\")", ""},
        // A digit of another script is a digit to QChar::isDigit, never one the program stores.
        {"a digit of another script: as stored", "15", {"0000000000000101000\u0663butanal", "0014"},
         "  15: stored as \"0000000000000101000\u0663butanal\" (session and minutes \"0014\")", ""},
        {"a session field of thirteen digits: as stored", "16", {"00000000000001010000butanal", "0011234567890"},
         "  16: stored as \"00000000000001010000butanal\" (session and minutes \"0011234567890\")", ""},
        {"a session field with a sign: as stored", "17", {"00000000000001010000butanal", "001-5"},
         "  17: stored as \"00000000000001010000butanal\" (session and minutes \"001-5\")", ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        // As these cases pair them, the session field is three digits of sessions followed by the
        // minutes: "003125" is 3 sessions and 125 minutes, and "001" is 1 session and 0 minutes.
        // Twelve digits pass; thirteen digits, or a sign, give the stored form instead.
        const QString text = describeResult(QString::fromLatin1(c.unknown), c.row);
        // Every description ends in a newline, so the text up to the first newline is the first
        // line even when nothing follows it.
        ASSERT_TRUE(text.endsWith(u'\n')) << c.name;
        const qsizetype firstEnd = text.indexOf(u'\n');
        EXPECT_EQ(text.left(firstEnd), QString::fromUtf8(c.first)) << c.name;
        if (c.rest) {
            EXPECT_EQ(text.mid(firstEnd + 1), QString::fromUtf8(c.rest)) << c.name;
        }
    }
}

TEST(AllocationSettings, WarnsWhenTheStudentProgramWillNotFollowTheList)
{
    struct Case {
        const char* name;
        std::function<void(const QString& ini)> lay;
        QStringList says; // empty: no warning
    };
    // Each settings case keeps its own copy of s inside the returned lambda, so the table holds no
    // reference to a temporary.
    const auto settings = [](const ConfigSettings& s) { return [s](const QString& ini) { writeSettings(ini, s); }; };
    const Case cases[] = {
        {"the instructor allocates", settings(withChoice(defaultConfigSettings(), kFalse)), {}},
        {"the instructor allocates, every other flag off", settings(withChoice(clearedConfigSettings(), kFalse)), {}},
        {"Orvanto chooses", settings(defaultConfigSettings()), {"INI has Orvanto choose the unknowns"}},
        {"Orvanto chooses, every other flag off",
         settings(withChoice(clearedConfigSettings(), kTrue)),
         {"INI has Orvanto choose the unknowns"}},
        {"no settings file",
         [](const QString&) {},
         {"there is no orvanto.ini in FOLDER; the student program will create it with the default settings, in "
          "which Orvanto chooses the unknowns",
          "write the settings file first"}},
        {"three lines only",
         [](const QString& ini) { ASSERT_TRUE(writeFileAtomic(ini, "one\r\ntwo\r\nthree\r\n").written()); },
         {"INI is not a usable settings file; the student program will write the default settings over it"}},
        {"a folder in its place",
         [](const QString& ini) { ASSERT_TRUE(QDir().mkpath(ini)); },
         {"INI cannot be read here (it is not a regular file); a student program that cannot read it either works "
          "with the default settings",
          "make the file readable"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new folder, so a file laid by one case is never met by the next.
        QTemporaryDir folder;
        const QString ini = folder.filePath(QStringLiteral("orvanto.ini"));
        c.lay(ini);
        const QString warning = allocationNotFollowedWarning(folder.path());
        if (c.says.isEmpty()) {
            EXPECT_EQ(warning, QString());
            continue;
        }
        for (QString part : c.says) {
            // The table's words INI and FOLDER are replaced with this case's own paths, which
            // exist only once its folder is made.
            part.replace(QLatin1String("INI"), ini).replace(QLatin1String("FOLDER"), folder.path());
            EXPECT_TRUE(warning.contains(part)) << part.toStdString() << "\nin: " << warning.toStdString();
        }
        // Every warning, whatever its cause, carries the same consequence and the same remedy, all
        // on one line.
        EXPECT_TRUE(warning.contains("will not follow this allocation list: the student starts on the first unknown "
                                     "listed, and Orvanto chooses each unknown after it"))
            << warning.toStdString();
        EXPECT_TRUE(warning.endsWith("choose \"By instructor\" on the Unk Allocation tab of ovsetup and Save."))
            << warning.toStdString();
        EXPECT_FALSE(warning.contains(u'\n')) << "one line";
    }
}

TEST_F(AllocateTest, WrittenFileIsReadByTheStudentProgram)
{
    const ProgramRun r = ovallocate({"--unknowns", "05,12,33", "--password", "cleo pass", path});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();

    QStringList asked;
    // The password window is replaced by one that records its caption and accepts only the
    // password the allocation wrote, so a different stored password leaves PasswordVerified false.
    setPasswordWindows({{}, [&](const QString& caption) {
                            asked << caption;
                            m.PasswordVerified = vb(m.Password == "cleo pass");
                        }});
    m.UserFilePath = path;
    // These are the settings of a lab where the instructor allocates and passwords are required.
    // ReadUserFile then takes the file as such a student program would.
    m.ProgramChoosesUnknowns = kFalse;
    m.PasswordRequired = kTrue;
    m.MultipleSessionsAllowed = kTrue;
    ASSERT_TRUE(ReadUserFile());
    EXPECT_EQ(m.CurrentUnknown, 5);
    // The first listed unknown becomes the current one, and the rest stay as two-digit codes in
    // order: 05,12,33 gives 5 and "1233".
    EXPECT_EQ(m.AllocatedUnknowns, "1233") << "the rest wait in order";
    EXPECT_EQ(m.SessionNumber, 1);
    EXPECT_EQ(m.MinutesUsed, 0);
    EXPECT_TRUE(m.CompletedUnknowns.isEmpty());
    // The file counts as a new user's, alongside session 1, 0 minutes and nothing completed.
    EXPECT_EQ(IsNewUser(), kTrue);
    // Exactly one password window is shown, and its answer verifies the password, so the stored
    // password is the one given on the command line.
    EXPECT_EQ(asked, QStringList{"Password required"});
    EXPECT_EQ(m.PasswordVerified, kTrue);
}

// A list the student program would not follow is still written, with the
// status of success; the warning is one line on standard error.
TEST_F(AllocateTest, WarnsOfSettingsThatWillNotFollowTheListAndWritesItAllTheSame)
{
    // The cases run in order in one program folder. The first needs no orvanto.ini, and each later
    // case writes its own settings over the last.
    const QString ini = folder.file(QStringLiteral("orvanto.ini"));
    struct Case {
        const char* name;
        std::function<void()> lay;
        const char* warning; // the start of standard error; empty: nothing there
    };
    const Case cases[] = {
        {"no settings file", [] {}, "ovallocate: warning: there is no orvanto.ini in "},
        {"Orvanto chooses", [&] { writeSettings(ini, defaultConfigSettings()); }, "ovallocate: warning: "},
        {"the instructor allocates", [&] { writeSettings(ini, withChoice(defaultConfigSettings(), kFalse)); }, ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.lay();
        // A new file per case, since ovallocate refuses a file that already exists.
        const QString file = folder.file(QStringLiteral("users/student%1.ovg").arg(++n));
        const ProgramRun r = ovallocate({"--unknowns", "05,12", file});
        EXPECT_EQ(r.status, 0);
        if (*c.warning) {
            EXPECT_TRUE(r.err.startsWith(QLatin1String(c.warning))) << r.err.toStdString();
            EXPECT_TRUE(r.err.contains("will not follow this allocation list")) << r.err.toStdString();
            // One newline in all: the warning is a single line, and nothing else is on standard
            // error.
            EXPECT_EQ(r.err.count(u'\n'), 1) << r.err.toStdString();
        } else {
            EXPECT_EQ(r.err, QString());
        }
        EXPECT_EQ(r.out, QString());
        // Whatever the warning, the file holds unknown 5 as current and 12 waiting.
        const UserRecord written = orvtest::userFileRecord(file);
        EXPECT_EQ(written.progress.CurrentUnknown, 5);
        EXPECT_EQ(written.allocatedUnknowns, "12");
    }
}

TEST_F(AllocateTest, ShowPrintsWhatAFileHolds)
{
    // "7,21" gives current unknown 7 and a list holding 21 alone, as the lines checked next show.
    ASSERT_EQ(ovallocate({"--unknowns", "7,21", path}).status, 0);
    ProgramRun r = ovallocate({"--show", path});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("Allocation list: 21\n")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("Current unknown: 7\n"));
    EXPECT_TRUE(r.out.contains("Items revealed: 0\n"));
    EXPECT_TRUE(r.out.contains("Password: none\n"));

    // A file the student program saved part-way through.
    m.UserFilePath = path;
    m.AllocatedUnknowns = "21";
    m.CurrentUnknown = 9;
    m.ItemsRevealed[5] = m.ItemsRevealed[8] = kTrue;
    m.NameTypingTries = 2;
    m.SessionNumber = 3;
    m.MinutesUsed = 41;
    markStartTime();
    m.CompletedUnknowns = "07";
    // The session field "00112" is 1 session and 12 minutes, as the expected line for 07 shows.
    m.UnkResults[1] = {"11000000000000000000Ethanol", "00112"};
    m.Password = "cleo secret";
    ASSERT_TRUE(WriteUserFile());
    r = ovallocate({"--show", path});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // Each expected line must appear somewhere in the output; their order is not checked.
    for (const char* line :
         {"Current unknown: 9\n", "Items revealed: 2 (items 5, 8)\n",
          "Tries: precluded items 0, naming 2, choosing the structure 0, building the structure 0\n", "Session: 3\n",
          "Minutes: 41\n", "Completed unknowns: 07\n",
          "  07: \"Ethanol\", resigned, not identified; 12 minutes over 1 session\n"
          "      revealed: spectra 1, other physical properties 1, chemical tests 0, derivatives 0\n",
          "Password: set\n"})
        EXPECT_TRUE(r.out.contains(QLatin1String(line))) << line << " in\n" << r.out.toStdString();
    EXPECT_FALSE(r.out.contains("cleo secret")) << "the password itself is never shown";
    EXPECT_FALSE(r.out.contains("11000000000000000000")) << "a result is shown in words, not as stored";
}

TEST_F(AllocateTest, BadFilesAndArgumentsFailClearly)
{
    // A file that exists but does not parse, for the damaged-file case.
    QFile f(folder.file("users/broken.ovg"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("this is not a user file\r\n");
    f.close();

    struct Case {
        const char* name;
        QStringList args;
        const char* message;
    };
    const Case cases[] = {
        {"missing file", {"--show", folder.file("users/nobody.ovg")}, "it does not exist"},
        {"damaged file", {"--show", folder.file("users/broken.ovg")}, "is not a usable user file"},
        {"unknown 100", {"--unknowns", "05,100", folder.file("users/x.ovg")}, "not an unknown number"},
        {"unknown twice", {"--unknowns", "05,5", folder.file("users/x.ovg")}, "listed twice"},
        {"short password", {"--unknowns", "05", "--password", "abc", folder.file("users/x.ovg")}, "password"},
        {"not .ovg", {"--unknowns", "05", folder.file("users/x.txt")}, ".ovg"},
        {"no arguments", {}, "usage"},
    };
    for (const auto& c : cases) {
        const ProgramRun r = ovallocate(c.args);
        // Every refusal exits with status 1 and names its reason in the error text.
        EXPECT_EQ(r.status, 1) << c.name;
        EXPECT_TRUE(r.err.contains(QLatin1String(c.message))) << c.name << ": " << r.err.toStdString();
    }
    // None of the refused runs, whether refused for the list or for the password, left x.ovg
    // behind.
    EXPECT_FALSE(QFile::exists(folder.file("users/x.ovg")));

    // An existing file is left as it is.
    ASSERT_EQ(ovallocate({"--unknowns", "05", path}).status, 0);
    // A first allocation makes the file. A second one with another list must fail and leave the
    // file's bytes as they were.
    const QByteArray before = readFileBytes(path).value();
    const ProgramRun again = ovallocate({"--unknowns", "33", path});
    EXPECT_EQ(again.status, 1);
    EXPECT_TRUE(again.err.contains("already exists"));
    EXPECT_EQ(readFileBytes(path).value(), before);
}

TEST_F(AllocateTest, RefusesUnknownsTheStudentProgramCannotRead)
{
    // Unknown 41's data file is written over with text that is not unknown data; unknown 40 has no
    // file at all.
    QFile damaged(folder.unknownFile(41));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("Not an unknown\r\n");
    damaged.close();
    struct Case {
        const char* name;
        const char* list;
        const char* unknown;
    };
    const Case cases[] = {
        {"no data file, first", "40,05", "unknown 40 "},
        {"no data file, later", "05,12,40", "unknown 40 "},
        {"damaged data file", "05,41", "unknown 41 "},
    };
    for (const auto& c : cases) {
        const ProgramRun r = ovallocate({"--unknowns", c.list, path});
        EXPECT_EQ(r.status, 1) << c.name;
        EXPECT_TRUE(r.err.contains(QLatin1String(c.unknown)) && r.err.contains("cannot be allocated"))
            << c.name << ": " << r.err.toStdString();
        // A bad unknown anywhere in the list, first or later, refuses the whole allocation before
        // any file is made.
        EXPECT_FALSE(QFile::exists(path)) << c.name;
    }
}

// A program folder out of reach is told on one line of standard error,
// naming the folder and what to do, with status 1, and no user file is made:
// the program run where ORVANTO_HOME names no folder, and the rule in this
// process as an ordinary account, for a folder it may not search.
TEST_F(AllocateTest, AProgramFolderOutOfReachIsToldAndNoFileIsMade)
{
    const coretest::LabFolders lab;
    const QString file = folder.file(QStringLiteral("users/dora.ovg"));
    // The program run: ORVANTO_HOME names a folder that does not exist, and the message must match
    // word for word.
    qputenv("ORVANTO_HOME", lab.missing().toLocal8Bit());
    const ProgramRun r = ovallocate({"--unknowns", "05,12", file});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "ovallocate: the program folder " + lab.missing()
                         + " does not exist on this computer. If it is on a shared drive, check that the drive is "
                           "mounted, and that ORVANTO_HOME names the right folder. No user file was made.\n");
    EXPECT_FALSE(QFile::exists(file));

    AllocationRequest request;
    request.action = AllocationRequest::Action::Allocate;
    request.unknowns = QStringLiteral("05");
    QTemporaryDir open; // where the account could make the file, were it not refused
    // 0x7777 gives every account every permission on the target folder, so only the program folder
    // can be what refuses the account.
    ASSERT_TRUE(QFile::setPermissions(open.path(), QFile::Permissions(0x7777)));
    request.path = open.filePath(QStringLiteral("dora.ovg"));
    qputenv("ORVANTO_HOME", lab.unsearchable().toLocal8Bit());
    QString error;
    bool asked = false;
    {
        orvtest::AsOrdinaryUser instructor;
        // The call runs only while the identity is dropped, and asked records whether it ran. The
        // scope ends before anything else happens, so the test is root again for the checks.
        if ((asked = instructor.ok()))
            error = allocateUserFile(request);
    }
    // ORVANTO_HOME goes back to the fixture's folder before any skip or check, so nothing later in
    // the process sees the lab folder.
    qputenv("ORVANTO_HOME", folder.path().toLocal8Bit());
    if (!asked)
        GTEST_SKIP() << "root cannot act as the account nobody here";
    EXPECT_TRUE(error.startsWith("this account may not look inside the program folder " + lab.unsearchable()
                                 + " (Permission denied)."))
        << error.toStdString();
    EXPECT_FALSE(QFile::exists(request.path));
}

TEST_F(AllocateTest, TwoRunsForOneNewFileLeaveOneWinner)
{
    // Eight rounds give the two runs several chances to collide; each round uses a new file name.
    for (int round = 0; round < 8; ++round) {
        const QString raced = folder.file(QStringLiteral("users/race%1.ovg").arg(round));
        QProcess a, b;
        const QString program = qEnvironmentVariable("ORV_PROGRAM_DIR") + QStringLiteral("/ovallocate");
        // Both runs are started before either is waited for, so they can overlap on the same new
        // file.
        a.start(program, {"--unknowns", "05", raced});
        b.start(program, {"--unknowns", "12", raced});
        ASSERT_TRUE(a.waitForFinished(30000) && b.waitForFinished(30000));
        const bool aWon = a.exitCode() == 0;
        // EXPECT_NE on the two outcomes fails when both runs succeed and when neither does.
        EXPECT_NE(aWon, b.exitCode() == 0) << "exactly one run succeeds, round " << round;
        const QString loserErr = QString::fromLocal8Bit((aWon ? b : a).readAllStandardError());
        EXPECT_TRUE(loserErr.contains("already exists")) << loserErr.toStdString();
        const ProgramRun shown = ovallocate({"--show", raced});
        EXPECT_TRUE(shown.out.contains(aWon ? "Current unknown: 5\n" : "Current unknown: 12\n"))
            << "the file is the winner's, round " << round;
    }
    // No file matching *.orvtmp is left in users/ by any run, winner or loser.
    EXPECT_TRUE(QDir(folder.file("users")).entryList({"*.orvtmp"}, QDir::Files).isEmpty());
}

TEST_F(AllocateTest, FullDiskWritesNothing)
{
    // The RAM disk covers users/, where the fixture's path lies.
    orvtest::FullDisk disk(folder.file("users"));
    if (!disk.mounted())
        GTEST_SKIP() << "no RAM disk can be mounted here (the writer's own full-disk test covers the failure)";
    // Another student's file is written before the fill, so the test can show that a failed
    // allocation leaves it byte for byte as it was.
    ASSERT_TRUE(writeFileAtomic(folder.file("users/other.ovg"), "another student\r\n").written());
    disk.fill();
    // The fixture's file would go on the full disk, so writing it must fail.
    const ProgramRun r = ovallocate({"--unknowns", "05,12", path});
    EXPECT_EQ(r.status, 1);
    // Both phrases are required: the failure itself, and the assurance that nothing was written.
    EXPECT_TRUE(r.err.contains("cannot write") && r.err.contains("nothing was written")) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(readFileBytes(folder.file("users/other.ovg")).value(), QByteArray("another student\r\n"));
}

// A folder that cannot be synced after the file is made: the file is there
// and usable, and the instructor is warned that a power cut could lose it.
TEST_F(AllocateTest, AnUnsyncedFolderIsReportedAsWrittenWithAWarning)
{
    AllocationRequest request;
    request.action = AllocationRequest::Action::Allocate;
    request.unknowns = QStringLiteral("05,12");
    request.path = path;
    // The folder sync is made to fail with this text for this one call only, then reset, so no
    // other test meets it.
    setFolderSyncFailureForTests(QStringLiteral("Input/output error"));
    QString warning;
    const QString error = allocateUserFile(request, &warning);
    setFolderSyncFailureForTests({});
    // An unsynced folder is not an error: the error text stays empty and the warning carries the
    // news.
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_TRUE(warning.contains(path) && warning.contains("Input/output error") && warning.contains("power cut"))
        << warning.toStdString();
    // The file is usable despite the warning: it reads back with unknown 5 as current.
    EXPECT_EQ(orvtest::userFileRecord(path).progress.CurrentUnknown, 5);
}

// Run from its own program folder, as the instructor runs it (no
// ORVANTO_HOME): the unknowns are looked for in that folder's unks/, and the
// settings in its orvanto.ini.
TEST_F(AllocateTest, LooksForUnknownsBesideItself)
{
    // A copy of the program in the fixture's folder, run without ORVANTO_HOME, has only its own
    // folder to go by.
    const QString program = folder.file("ovallocate");
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("ORV_PROGRAM_DIR") + QStringLiteral("/ovallocate"), program));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("ORVANTO_HOME"));
    const auto run = [&](const QStringList& args) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(program, args);
        EXPECT_TRUE(p.waitForFinished(30000));
        return std::make_pair(p.exitCode(), QString::fromLocal8Bit(p.readAllStandardError()));
    };
    const auto refused = run({"--unknowns", "05,40", path});
    EXPECT_EQ(refused.first, 1);
    // Unknown 40 is not shipped, and the error names its path in this folder's unks/, which shows
    // that is where the copy looked.
    EXPECT_TRUE(refused.second.contains(folder.unknownFile(40))) << refused.second.toStdString();
    // The settings beside it have the instructor allocate: no warning.
    writeSettings(folder.file(QStringLiteral("orvanto.ini")), withChoice(defaultConfigSettings(), kFalse));
    const auto made = run({"--unknowns", "05,12", path});
    EXPECT_EQ(made.first, 0) << made.second.toStdString();
    // Empty standard error shows that the orvanto.ini beside the copy, which has the instructor
    // allocate, was read.
    EXPECT_EQ(made.second, QString()) << "the settings beside it are read";
    EXPECT_EQ(orvtest::userFileRecord(path).progress.CurrentUnknown, 5);
}

// On a file system without hard links (a FAT stick) the allocation still
// makes its file, and still never replaces one. Needs a FAT file system
// mounted for the test: made with mkfs.fat on a loop device where this
// machine allows it, else skipped with the reason.
TEST_F(AllocateTest, AllocatesOnAFileSystemWithoutHardLinks)
{
    // Only /usr/sbin and /sbin are searched, because given paths take the place of PATH.
    const QString mkfs = QStandardPaths::findExecutable(QStringLiteral("mkfs.fat"), {"/usr/sbin", "/sbin"});
    if (mkfs.isEmpty())
        GTEST_SKIP() << "mkfs.fat (dosfstools) is not installed: no FAT file system can be made here";
    const QString image = folder.file(QStringLiteral("fat.img")), stick = folder.file(QStringLiteral("stick"));
    ASSERT_TRUE(QDir().mkpath(stick));
    {
        QFile f(image);
        // A 2 MiB image file, sized before mkfs.fat lays a file system on it.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.resize(2 * 1024 * 1024));
    }
    if (QProcess::execute(mkfs, {image}) != 0)
        GTEST_SKIP() << "mkfs.fat failed";
    // Each step this machine may not allow skips the test with its reason instead of failing it.
    if (QProcess::execute(QStringLiteral("mount"), {"-o", "loop", image, stick}) != 0)
        GTEST_SKIP() << "a loop device cannot be mounted here (needs root and loop devices)";
    const QString onStick = stick + QStringLiteral("/dana.ovg");
    const ProgramRun r = ovallocate({"--unknowns", "05,12", onStick});
    // The second run on the same file must be refused without hard links to rely on, and --show
    // must still read the first run's file.
    const ProgramRun again = ovallocate({"--unknowns", "33", onStick});
    const ProgramRun shown = ovallocate({"--show", onStick});
    // All three runs happen on one mount, which is undone before any result is checked.
    QProcess::execute(QStringLiteral("umount"), {stick});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(shown.out.contains("Current unknown: 5\n")) << shown.out.toStdString();
    EXPECT_EQ(again.status, 1);
    EXPECT_TRUE(again.err.contains("already exists")) << again.err.toStdString();
}
