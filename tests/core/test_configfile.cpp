/*
 * Tests the reading, repair, recreation and writing of orvanto.ini, whose first three lines are
 * ignored and whose fourth is a 101-character digit line holding thirty flags and a three-digit
 * number field. Each test writes a file into a temporary program folder through the fixture, calls
 * ReadConfigFile or WriteConfigFile on the shared modOrvan settings, and checks those settings,
 * the bytes left on disk and the prompts recorded in the message log. Some tests run several
 * rounds and clear the log or reset the settings between them. The later tests switch to an
 * ordinary account, fill a disk or put a pipe in the file's place, and check that the failure is
 * reported and the existing file is kept.
 */
#include "core/configcodec.h"
#include "core/configfile.h"
#include "core/modorvan.h"
#include "platform/textfile.h"
#include "tests/common/testsupport.h"
#include "tests/core/qtprinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include <sys/stat.h>

using namespace orv;

namespace {

// Where each setting stands in the data line, written out independently of
// the codec's own table.
struct FlagAt {
    // 1-based position of the flag's digit in the data line, so the tests index with position - 1.
    // Positions step by 3 from 5 to 95 but skip 23, which lies inside the number field at 22-24.
    int position;
    const char* name;
    // Pointer to the ModOrvan member, so one loop can read or compare any flag through
    // m.*(member).
    Boolean ModOrvan::*member;
    // Value the flag takes from the defaults; checked after a file is recreated and used to
    // predict the digit the writer puts down.
    Boolean defaultValue;
};
// TestsAllowed, DerivsAllowed and TypeNameOnly are the only entries here whose default is False.
const FlagAt kFlags[] = {
    {5, "MultipleSessionsAllowed", &ModOrvan::MultipleSessionsAllowed, kTrue},
    {8, "PasswordRequired", &ModOrvan::PasswordRequired, kTrue},
    {11, "ShowTipsAtStart", &ModOrvan::ShowTipsAtStart, kTrue},
    {14, "ShowRewardPicture", &ModOrvan::ShowRewardPicture, kTrue},
    {17, "SoundAllowed", &ModOrvan::SoundAllowed, kTrue},
    {20, "ProgramChoosesUnknowns", &ModOrvan::ProgramChoosesUnknowns, kTrue},
    {26, "BpMpAllowed", &ModOrvan::BpMpAllowed, kTrue},
    {29, "TestsAllowed", &ModOrvan::TestsAllowed, kFalse},
    {32, "DerivsAllowed", &ModOrvan::DerivsAllowed, kFalse},
    {35, "CmrAllowed", &ModOrvan::CmrAllowed, kTrue},
    {38, "IrAllowed", &ModOrvan::IrAllowed, kTrue},
    {41, "MsAllowed", &ModOrvan::MsAllowed, kTrue},
    {44, "PmrAllowed", &ModOrvan::PmrAllowed, kTrue},
    {47, "UvAllowed", &ModOrvan::UvAllowed, kTrue},
    {50, "ItemHelpAllowed", &ModOrvan::ItemHelpAllowed, kTrue},
    {53, "UnknownHelpAllowed", &ModOrvan::UnknownHelpAllowed, kTrue},
    {56, "ShowUnknownNumber", &ModOrvan::ShowUnknownNumber, kTrue},
    {59, "AssignmentsAllowed", &ModOrvan::AssignmentsAllowed, kTrue},
    {62, "CorrelationsAllowed", &ModOrvan::CorrelationsAllowed, kTrue},
    {65, "HShiftCalcAllowed", &ModOrvan::HShiftCalcAllowed, kTrue},
    {68, "CouplingCalcAllowed", &ModOrvan::CouplingCalcAllowed, kTrue},
    {71, "CShiftCalcAllowed", &ModOrvan::CShiftCalcAllowed, kTrue},
    {74, "FormulaCalcAllowed", &ModOrvan::FormulaCalcAllowed, kTrue},
    {77, "MassCalcAllowed", &ModOrvan::MassCalcAllowed, kTrue},
    {80, "IsotopeCalcAllowed", &ModOrvan::IsotopeCalcAllowed, kTrue},
    {83, "TypeNameOnly", &ModOrvan::TypeNameOnly, kFalse},
    {86, "OfferNameList", &ModOrvan::OfferNameList, kTrue},
    {89, "ChooseStructureAllowed", &ModOrvan::ChooseStructureAllowed, kTrue},
    {92, "GiveStructureAllowed", &ModOrvan::GiveStructureAllowed, kTrue},
    {95, "ResignAllowed", &ModOrvan::ResignAllowed, kTrue},
};

// Prompts for a recreated and for a repaired file; they are compared exactly, CR LF included.
const QString kCreated = QStringLiteral("Orvanto.ini needed to be created.\r\nUse ovsetup to inspect/change.");
const QString kChanged = QStringLiteral("Orvanto.ini needed to be changed.\r\nUse ovsetup to inspect/change.");

// A data line of one digit everywhere, with the number field k, v1, v2 at 22-24.
QByteArray dataLine(char fill, const QByteArray& number = "123")
{
    // 101 bytes, the same length the recreation test requires of a written line.
    QByteArray line(101, fill);
    // Index 21 is position 22, so the three bytes fill 22-24; with the default "123" the field
    // reads as 23 - 1 - 20 = 2.
    line.replace(21, 3, number);
    return line;
}

// Fixture giving each test a fresh program folder and the short name m for the global settings
// that ReadConfigFile fills.
class ConfigFileTest : public ::testing::Test {
protected:
    void SetUp() override { InitProgram(); }

    QString iniPath() const { return folder.file(QStringLiteral("orvanto.ini")); }
    void writeIni(const QList<QByteArray>& lines)
    {
        // ASSERT in a void helper returns only from the helper, so a failed write ends this call
        // but not the calling test.
        ASSERT_TRUE(writeFileAtomic(iniPath(), joinLinesCrLf(lines)).written());
    }
    // Three filler lines put the given line fourth, the only line the reader decodes.
    void writeData(const QByteArray& line) { writeIni({"one", "two", "three", line}); }
    // A missing or unreadable file gives an empty list, so the size checks fail cleanly instead of
    // indexing past the end.
    QList<QByteArray> iniLines() const { return readFileLines(iniPath()).value_or(QList<QByteArray>{}); }
    QByteArray iniBytes() const { return readFileBytes(iniPath()).value_or(QByteArray{}); }
    // Collects the prompt of every message shown since the log was last cleared, in the order
    // shown.
    std::vector<QString> prompts() const
    {
        std::vector<QString> p;
        for (const auto& r : orvtest::msgLog().shown)
            p.push_back(r.prompt);
        return p;
    }

    orvtest::ProgramFolder folder;
    // Reference to the global, so values set through m are the ones ReadConfigFile and
    // WriteConfigFile see.
    ModOrvan& m = modOrvan;
};

} // namespace

// For each of the thirty flags there are two files, one with only that flag True and one with only
// it False. Checking that no other flag moves makes a swapped or shared position in the codec fail
// here.
TEST_F(ConfigFileTest, EachFlagIsReadFromItsOwnPosition)
{
    // Digits 5 everywhere (False) with one flag at 4 (True), and the reverse.
    for (const FlagAt& target : kFlags) {
        for (const bool on : {true, false}) {
            QByteArray line = dataLine(on ? '5' : '4');
            line[target.position - 1] = on ? '4' : '5';
            writeData(line);
            // Settings and program state are reset each round, so values left by the previous
            // round cannot satisfy the checks.
            resetModOrvan();
            InitProgram();
            ReadConfigFile();
            for (const FlagAt& f : kFlags) {
                // True for the target when on, and for every other flag when off; for example on =
                // true with target PasswordRequired expects PasswordRequired alone to be True.
                const bool expected = (f.position == target.position) == on;
                EXPECT_EQ(m.*(f.member), vb(expected))
                    << f.name << " with " << target.name << " at " << line[target.position - 1];
            }
            // "123" decodes to 2, which is within range, so there is no repair and no prompt.
            EXPECT_EQ(m.BasicUnknownsBeforeAdvanced, 2);
            EXPECT_TRUE(orvtest::msgLog().shown.empty()) << target.name;
        }
    }
}

// Fill '0' makes every flag True, and each case sets the listed positions to '9' (False).
// AnySpectrumAllowed goes False only when all five flags at 35-47 are False; AnyCalcAllowed goes
// False only when all six at 65-80 are.
TEST_F(ConfigFileTest, SoundAndTheDerivedSwitchesFollowTheFlags)
{
    struct Case {
        const char* name;
        std::vector<int> falsePositions;
        Boolean sound, anySpectrum, anyCalc;
    };
    const Case cases[] = {
        {"all True", {}, kTrue, kTrue, kTrue},
        {"sound off", {17}, kFalse, kTrue, kTrue},
        {"only UV left", {35, 38, 41, 44}, kTrue, kTrue, kTrue},
        {"no spectrum", {35, 38, 41, 44, 47}, kTrue, kFalse, kTrue},
        {"only the isotope calculator", {65, 68, 71, 74, 77}, kTrue, kTrue, kTrue},
        {"no calculator", {65, 68, 71, 74, 77, 80}, kTrue, kTrue, kFalse},
    };
    for (const Case& c : cases) {
        QByteArray line = dataLine('0');
        for (int p : c.falsePositions)
            line[p - 1] = '9';
        writeData(line);
        // SoundOn starts at the opposite of the expected value, so the check proves that
        // ReadConfigFile set it from SoundAllowed.
        m.SoundOn = vb(!isTrue(c.sound));
        ReadConfigFile();
        EXPECT_EQ(m.SoundOn, c.sound) << c.name;
        EXPECT_EQ(m.AnySpectrumAllowed, c.anySpectrum) << c.name;
        EXPECT_EQ(m.AnyCalcAllowed, c.anyCalc) << c.name;
    }
}

// The field at 22-24 is a key digit k followed by two digits v1 v2, read as 10*v1 + v2 - k - 20.
// Values from 0 to 20 are kept. Any other value, or a line too short to hold the whole field, is
// replaced by 3, and the file is rewritten with the changed prompt.
TEST_F(ConfigFileTest, NumberFieldAndItsRepair)
{
    struct Case {
        const char* name;
        QByteArray line;
        int expected;
        bool repaired;
    };
    // Worked: "121" gives 21 - 1 - 20 = 0 and "949" gives 49 - 9 - 20 = 20, the two ends that are
    // kept; "120" gives -1 and "000" gives -20, and both are repaired. A line cut to 24 bytes
    // still holds the whole field.
    const Case cases[] = {
        {"key 1, N 0", dataLine('0', "121"), 0, false},
        {"key 9, N 20", dataLine('0', "949"), 20, false},
        {"key 7 and 30", dataLine('0', "730"), 3, false},
        {"N 21", dataLine('0', "150"), 3, true},
        {"N -1", dataLine('0', "120"), 3, true},
        {"101 zeros", dataLine('0', "000"), 3, true},
        // A non-digit counts 0 where it stands: key 1 and "3x" give 30 - 1 - 20.
        {"letter in the second digit", dataLine('0', "13x"), 9, false},
        {"letter as the key", dataLine('0', "x24"), 4, false},
        {"line ends after the key digit", dataLine('0', "121").left(22), 3, true},
        {"line ends inside the number", dataLine('0', "122").left(23), 3, true},
        {"line ends right after the number", dataLine('0', "125").left(24), 4, false},
        {"empty data line", QByteArray(), 3, true},
    };
    for (const Case& c : cases) {
        // Cleared each round because the prompt checks count from an empty log.
        orvtest::msgLog().shown.clear();
        writeData(c.line);
        // Bytes taken before the read, to show that a file needing no repair is left untouched.
        const QByteArray before = iniBytes();
        ReadConfigFile();
        EXPECT_EQ(m.BasicUnknownsBeforeAdvanced, c.expected) << c.name;
        if (c.repaired) {
            EXPECT_EQ(prompts(), std::vector<QString>{kChanged}) << c.name;
            ASSERT_EQ(orvtest::msgLog().shown.size(), 1u);
            EXPECT_EQ(orvtest::msgLog().shown[0].icon, MsgIcon::Information) << c.name;
            const QList<QByteArray> lines = iniLines();
            ASSERT_EQ(lines.size(), 4) << c.name;
            // The rewritten line must decode to 3 while every flag keeps the value read, so the
            // repair changes only the number.
            const DecodedConfig rewritten = decodeConfigDataLine(lines[3]);
            EXPECT_EQ(rewritten.number, 3) << c.name;
            EXPECT_EQ(rewritten.settings, configSettingsOf(m)) << c.name << ": the other settings as read";
        } else {
            EXPECT_TRUE(orvtest::msgLog().shown.empty()) << c.name;
            EXPECT_EQ(iniBytes(), before) << c.name << ": a good file is not rewritten";
        }
    }
}

// The first three lines may be blank. Fill '9' makes the flags False, "131" gives 31 - 1 - 20 =
// 10, and TextBuffer holds the fourth line as read.
TEST_F(ConfigFileTest, OnlyTheFourthLineMatters)
{
    writeIni({"", "", "", dataLine('9', "131")});
    ReadConfigFile();
    EXPECT_TRUE(orvtest::msgLog().shown.empty());
    EXPECT_EQ(m.MultipleSessionsAllowed, kFalse);
    EXPECT_EQ(m.BasicUnknownsBeforeAdvanced, 10);
    EXPECT_EQ(m.TextBuffer, QString::fromLatin1(dataLine('9', "131")));
}

// A missing file, a three-line file and an empty file are treated alike: the defaults are applied
// and a new file is written with the created prompt.
TEST_F(ConfigFileTest, MissingOrShortFileIsRecreatedWithTheDefaults)
{
    const struct {
        const char* name;
        std::optional<QByteArray> bytes; // none: no file
    } cases[] = {
        {"missing", std::nullopt},
        {"three lines", joinLinesCrLf({"a", "b", dataLine('9')})},
        {"empty file", QByteArray()},
    };
    for (const auto& c : cases) {
        orvtest::msgLog().shown.clear();
        QFile::remove(iniPath());
        if (c.bytes) {
            ASSERT_TRUE(writeFileAtomic(iniPath(), *c.bytes).written());
        }
        // Settings from an earlier user must not survive the recreation.
        m.TestsAllowed = kTrue;
        m.ResignAllowed = kFalse;
        m.BasicUnknownsBeforeAdvanced = 17;
        // SoundOn starts False to show that recreation applies the defaults without switching
        // sound on; only the later read of the good file does that.
        m.SoundOn = kFalse;
        ReadConfigFile();
        EXPECT_EQ(prompts(), std::vector<QString>{kCreated}) << c.name;
        EXPECT_EQ(orvtest::msgLog().shown[0].icon, MsgIcon::Information) << c.name;
        for (const FlagAt& f : kFlags)
            EXPECT_EQ(m.*(f.member), f.defaultValue) << c.name << ": " << f.name;
        EXPECT_EQ(m.BasicUnknownsBeforeAdvanced, 3) << c.name;
        EXPECT_EQ(m.AnySpectrumAllowed, kTrue) << c.name;
        EXPECT_EQ(m.AnyCalcAllowed, kTrue) << c.name;
        EXPECT_EQ(m.SoundOn, kFalse) << c.name << ": sound stays off although allowed";

        const QList<QByteArray> lines = iniLines();
        ASSERT_EQ(lines.size(), 4) << c.name;
        EXPECT_EQ(lines[0], QByteArray("This file contains details for controlling Orvanto"));
        EXPECT_EQ(lines[1], QByteArray("Do not change any of the contents - use the program ovsetup to do that"));
        // The third line carries a version and a time stamp with a capitalised three-letter word,
        // so it is matched by pattern rather than compared.
        EXPECT_TRUE(QRegularExpression(
                        QStringLiteral("^This file was written by Orvanto version 4\\.40 on \\d\\d:\\d\\d [ap]m, "
                                       "[A-Z][a-z][a-z] \\d\\d, \\d{4}$"))
                        .match(QString::fromLatin1(lines[2]))
                        .hasMatch())
            << lines[2].toStdString();
        // The data digits are random, so only the length and the all-digit content are checked.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{101}$")).match(QString::fromLatin1(lines[3])).hasMatch());
        EXPECT_TRUE(iniBytes().endsWith("\r\n")) << "every line ends in CR LF";

        // The recreated file reads back without a further message.
        orvtest::msgLog().shown.clear();
        // A second read of the file just written must decode in range and give exactly the
        // defaults.
        ReadConfigFile();
        EXPECT_TRUE(orvtest::msgLog().shown.empty()) << c.name;
        EXPECT_EQ(configSettingsOf(m), defaultConfigSettings()) << c.name;
        EXPECT_EQ(m.SoundOn, kTrue) << c.name << ": a good file switches sound as allowed";
    }
}

// The defaults reset the derived AnyCalcAllowed as well, but SoundOn keeps whatever it held.
TEST_F(ConfigFileTest, SetConfigDefaultsLeavesSoundAlone)
{
    m.SoundOn = kTrue;
    m.AnyCalcAllowed = kFalse;
    SetConfigDefaults();
    EXPECT_EQ(m.SoundOn, kTrue);
    EXPECT_EQ(m.AnyCalcAllowed, kTrue);
    EXPECT_EQ(m.TypeNameOnly, kFalse);
    EXPECT_EQ(m.OfferNameList, kTrue);
    EXPECT_EQ(m.BasicUnknownsBeforeAdvanced, 3);
}

// The writer draws random digits, so two writes of the same settings differ byte for byte. Yet
// each line decodes to the same settings with an in-range number, and a fresh read brings them
// back.
TEST_F(ConfigFileTest, TwoWritesOfTheSameSettingsDifferButReadBackAlike)
{
    SetConfigDefaults();
    m.TestsAllowed = kTrue;
    m.GiveStructureAllowed = kFalse;
    m.BasicUnknownsBeforeAdvanced = 20;
    const ConfigSettings written = configSettingsOf(m);

    ASSERT_TRUE(WriteConfigFile());
    const QByteArray first = iniLines().value(3);
    ASSERT_TRUE(WriteConfigFile());
    const QByteArray second = iniLines().value(3);
    ASSERT_EQ(first.size(), 101);
    ASSERT_EQ(second.size(), 101);
    EXPECT_NE(first, second) << "random digits make each file look different";

    for (const QByteArray& line : {first, second}) {
        const DecodedConfig d = decodeConfigDataLine(line);
        EXPECT_TRUE(d.numberInRange);
        EXPECT_EQ(d.settings, written);
    }
    // Reset before the read, so the settings can come only from the file.
    resetModOrvan();
    InitProgram();
    ReadConfigFile();
    EXPECT_TRUE(orvtest::msgLog().shown.empty());
    EXPECT_EQ(configSettingsOf(m), written);
}

TEST_F(ConfigFileTest, WriterDrawsEveryDigitFromTheRandomSource)
{
    // All draws at the top of their range: fillers 9, True flags 4, False
    // flags 9, key 9 and so 9 + 20 + N at 23-24.
    orvtest::scriptRandom({0.999});
    SetConfigDefaults();
    // With N = 0 and key 9 the stored pair is 0 + 9 + 20 = 29, hence "929".
    m.BasicUnknownsBeforeAdvanced = 0;
    ASSERT_TRUE(WriteConfigFile());
    // Cleared straight after the write, so nothing later depends on the scripted value.
    orvtest::clearRandom();
    const QByteArray line = iniLines().value(3);
    ASSERT_EQ(line.size(), 101);
    EXPECT_EQ(line.mid(21, 3), QByteArray("929"));
    for (const FlagAt& f : kFlags)
        EXPECT_EQ(line[f.position - 1], isTrue(f.defaultValue) ? '4' : '9') << f.name;
    // Positions covered by neither a flag nor the number field, including the gaps around 95 and
    // the last byte.
    for (int p : {1, 2, 3, 4, 6, 7, 21, 25, 93, 94, 96, 97, 101})
        EXPECT_EQ(line[p - 1], '9') << "filler at " << p;
}

// The fixed sentence, then on a line of its own the file and the reason the
// system gave: a folder without orvanto.ini that this account may search but
// not write.
TEST_F(ConfigFileTest, AFailedWriteSaysSoAndEndsTheProgram)
{
    // Folder set to 0555, so creating orvanto.ini in it fails once the test runs as an ordinary
    // account.
    m.ProgramPath = folder.path();
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0555), 0);
    bool going = true;
    {
        // Scoped, so the account switch ends before the folder's mode is restored.
        orvtest::AsOrdinaryUser student;
        ASSERT_TRUE(student.ok());
        going = ReadConfigFile();
    }
    ::chmod(QFile::encodeName(folder.path()).constData(), 0700);
    EXPECT_FALSE(going);
    ASSERT_EQ(orvtest::msgLog().shown.size(), 1u) << "no 'created' message after a failed write";
    const MsgRecord& r = orvtest::msgLog().shown[0];
    // The fixed sentence, CR LF, then the native path and the system's text for EACCES.
    EXPECT_EQ(r.prompt, QStringLiteral("Error writing file orvanto.ini. Orvanto now ends. \r\n")
                            + QDir::toNativeSeparators(m.ProgramPath + QStringLiteral("/orvanto.ini"))
                            + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(EACCES)));
    EXPECT_EQ(r.icon, MsgIcon::Critical);
    EXPECT_EQ(orvtest::programEnds(), 1);
    // The failed write leaves no partial file behind.
    EXPECT_FALSE(QFileInfo::exists(m.ProgramPath + QStringLiteral("/orvanto.ini")));
}

// A program folder that is not there is told as what it is, never as a
// failed write, and nothing is made in its place.
TEST_F(ConfigFileTest, AFolderThatIsNotThereIsToldAndNothingIsMade)
{
    // A path inside the test folder that was never created.
    m.ProgramPath = folder.file(QStringLiteral("no such folder"));
    EXPECT_FALSE(ReadConfigFile());
    ASSERT_EQ(prompts().size(), 1u);
    EXPECT_EQ(prompts()[0], "Orvanto cannot start: the program folder " + m.ProgramPath
                                + " does not exist on this computer. If it is on a shared drive, check that the drive "
                                  "is mounted and that ORVANTO_HOME names the right folder, or ask your instructor. "
                                  "Orvanto now ends.");
    EXPECT_EQ(orvtest::msgLog().shown[0].icon, MsgIcon::Critical);
    EXPECT_EQ(orvtest::programEnds(), 1);
    // The reader must not create the missing folder.
    EXPECT_FALSE(QFileInfo::exists(m.ProgramPath));
}

// A rewrite on a full disk: the instructor's file stays byte for byte, the
// student is told and the program ends (it never goes on with settings that
// are not the instructor's). A RAM disk where one can be mounted, and a
// writer told to stop after 30 bytes.
TEST_F(ConfigFileTest, FullDiskKeepsTheInstructorsFile)
{
    // Two passes: a RAM disk that is really full, skipped when it cannot be mounted, and a writer
    // capped at 30 bytes.
    for (const bool ramDisk : {true, false}) {
        SCOPED_TRACE(ramDisk ? "RAM disk" : "write limit");
        orvtest::msgLog().shown.clear();
        orvtest::programEnds() = 0;
        std::optional<orvtest::FullDisk> disk;
        if (ramDisk) {
            disk.emplace(folder.path());
            if (!disk->mounted())
                continue;
        }
        // "150" gives 50 - 1 - 20 = 29, out of range, so the read rewrites the file, and that
        // write runs into the full disk.
        writeData(dataLine('0', "150")); // a number out of range: the file is rewritten
        const QByteArray before = iniBytes();
        if (disk)
            disk->fill();
        {
            // The limit is scoped to this block, so only ReadConfigFile's writes are affected.
            orvtest::WriteLimit limit(ramDisk ? -1 : 30);
            ReadConfigFile();
        }
        // The failed rewrite must leave the original bytes in place, not a cut-off file.
        EXPECT_EQ(iniBytes(), before);
        ASSERT_EQ(prompts().size(), 1u);
        EXPECT_TRUE(prompts()[0].startsWith("Error writing file orvanto.ini. Orvanto now ends. "))
            << prompts()[0].toStdString();
        EXPECT_EQ(orvtest::programEnds(), 1);
    }
}

// The instructor's orvanto.ini that this account may not read, in a program
// folder the student can write: the student is told, works with the
// defaults, and the file stays the instructor's, byte for byte. A pipe in
// its place is met the same way and holds nothing up.
TEST_F(ConfigFileTest, AFileThatCannotBeReadIsNeverReplaced)
{
    // An out-of-range number, so a read that could open the file would rewrite it; the later byte
    // check shows that no rewrite happened.
    writeData(dataLine('0', "150"));
    const QByteArray before = iniBytes();
    // The folder is open to everyone, so the only thing preventing a replacement is the reader's
    // own behaviour.
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0777), 0);
    const mode_t unreadable = orvtest::AsOrdinaryUser::unreadableMode();
    ASSERT_EQ(::chmod(QFile::encodeName(iniPath()).constData(), unreadable), 0);
    // The owner is recorded first, to show afterwards that the file was not replaced by one the
    // student owns.
    struct stat owner {};
    ASSERT_EQ(::stat(QFile::encodeName(iniPath()).constData(), &owner), 0);
    {
        orvtest::AsOrdinaryUser student;
        ASSERT_TRUE(student.ok());
        ReadConfigFile();
    }
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(iniPath()).constData(), &after), 0);
    EXPECT_EQ(after.st_uid, owner.st_uid) << "still the instructor's file";
    EXPECT_EQ(after.st_mode & 0777, unreadable);
    ::chmod(QFile::encodeName(iniPath()).constData(), 0600);
    EXPECT_EQ(iniBytes(), before);
    ASSERT_EQ(prompts().size(), 1u);
    EXPECT_EQ(prompts()[0], "The settings file " + iniPath()
                                + " is there, but your account may not read it (Permission denied). Orvanto uses the "
                                  "default settings this time; ask your instructor to let students read the file.");
    // Unlike a failed write, an unreadable file lets the program go on.
    EXPECT_EQ(orvtest::programEnds(), 0);
    EXPECT_EQ(m.PasswordRequired, kTrue) << "the defaults are in use";

    orvtest::msgLog().shown.clear();
    ASSERT_TRUE(QFile::remove(iniPath()));
    // A named pipe in the file's place. Opening a pipe for reading can block until a writer
    // appears, so the read must return and report it instead.
    ASSERT_EQ(::mkfifo(QFile::encodeName(iniPath()).constData(), 0644), 0);
    ReadConfigFile();
    ASSERT_EQ(prompts().size(), 1u);
    EXPECT_TRUE(prompts()[0].contains(iniPath() + " is a named pipe, not a file.")) << prompts()[0].toStdString();
    // Still not a regular file, so nothing was written over the pipe.
    EXPECT_FALSE(QFileInfo(iniPath()).isFile()) << "nothing written in its place";
}
