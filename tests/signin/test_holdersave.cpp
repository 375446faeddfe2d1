// The save of a copy that holds the user file, through the real sign-in:
// the writer's reason told on a line of its own, and the holder keeping its
// file against another copy's late save, a file that is no save put in its
// place and a classmate's second name.
#include "core/coreservices.h"
#include "core/forms/frmQuit.h"
#include "core/keptwork.h"
#include "core/modorvan.h"
#include "core/signin.h"
#include "core/userfile.h"
#include "core/userrecord.h"
#include "mainwindow/savedata.h"
#include "platform/fileinuse.h"
#include "platform/filemoments.h"
#include "platform/saverace.h"
#include "platform/textfile.h"
#include "tests/common/testsupport.h"
#include "tests/signin/inuselab.h"
#include "tests/signin/signinsupport.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

#include <unistd.h>

using namespace orv;
using namespace orvtest;

namespace {

// Another copy's save of the lab's file, as that copy writes it: a whole
// user file holding other work than the file at the name.
QByteArray anotherCopysSave(const Lab& lab)
{
    UserRecord r = orvtest::userFileRecord(lab.path);
    r.minutes += 17;
    return userFileLine(r, QString(), GetRandomNum) + "\r\n";
}

// Whether any message shown so far holds `words`.
bool shownAny(const QString& words)
{
    for (const MsgRecord& r : orvtest::msgLog().shown)
        if (r.prompt.contains(words))
            return true;
    return false;
}

// Signs in to the lab's file, held by this copy's own mark or, both its
// places taken, without one; its mark renewed every 50 ms where asked.
void signInHolding(const Lab& lab, bool marked, bool quickRenewals)
{
    if (!marked) {
        for (const QString& m : {lab.first, lab.second})
            ASSERT_TRUE(QDir().mkdir(m));
    }
    FileInUse::setRenewalIntervalForTests(quickRenewals ? 50 : 0);
    ASSERT_EQ(lab.signIn().result, SignInResult::Loaded);
    FileInUse::setRenewalIntervalForTests(0);
}

// Saves the user file, `change` made once in the moment after the save's
// last look at the file, before its exchange. Whether the save stands.
bool saveChangedInTheExchange(const std::function<void()>& change)
{
    setFileMomentsForTests([change](FileMoment moment, const QString&) {
        if (moment != FileMoment::BeforeReplace)
            return;
        setFileMomentsForTests(nullptr); // once
        change();
    });
    const bool saved = WriteUserFile();
    setFileMomentsForTests(nullptr);
    return saved;
}

// Lets the next row start afresh: the student gone, the files kept aside
// and the marks removed.
void clearAfter(const Lab& lab, const std::vector<QString>& kept)
{
    clearForNextStudent();
    for (const QString& k : kept)
        QFile::remove(k);
    lab.clearMarks();
}

} // namespace

// A user file the instructor forgot to hand over, in a sticky users/: the
// student may read it but not replace it, and the failed save says why in
// plain words; the work is kept, and the next save asks for another name.
TEST(HolderSave, AFailedSaveGivesTheWritersReasonOnALineOfItsOwn)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to leave a file of another account in a sticky folder";
    Lab lab;
    orvtest::AsOrdinaryUser student;
    ASSERT_TRUE(student.ok());
    ASSERT_EQ(lab.signIn().result, SignInResult::Loaded);
    const QByteArray before = readFileBytes(lab.path).value();
    modOrvan.ItemsRevealed[4] = kTrue;
    orvtest::msgLog().shown.clear();
    EXPECT_FALSE(WriteUserFile());
    EXPECT_EQ(orvtest::msgLog().lastPrompt(),
              "Error writing " + lab.path
                  + ". Information not saved.\r\nYour account may open this file but not save it: only its owner, the "
                    "account root, or the folder's owner may replace it in its folder, which has the sticky bit. Your "
                    "work is kept: save again to give it another name.");
    EXPECT_TRUE(userFileReplaced()) << "the next save asks for another name";
    EXPECT_EQ(readFileBytes(lab.path).value(), before);
    clearForNextStudent();
}

// The copy that holds the file keeps it. Another copy's save found at the
// name is one that no longer holds the file (a save that arrived late): it
// goes into a kept file beside the user file, nothing of it lost, the
// holder's own work goes into the file, and the student is told calmly,
// whether it is found before a save, in the save's exchange, or at a
// renewal (on a share that cannot exchange names, a late rename lands over
// the holder's save: the holder puts its own back). A second name a
// classmate made for the file (a hard link, even in their own folder) stops
// no save: the save replaces the name, and the other name keeps the old
// file. A copy that holds the file without a mark (both places taken) holds
// no mark to keep it by: another copy's save found there refuses its save,
// and says that it was another copy of Orvanto.
TEST(HolderSave, TheHolderKeepsItsFile)
{
    enum class When { BeforeTheSave, InTheExchange, AtARenewal };
    struct Case {
        const char* what;
        When when;
        bool marked;     // the copy holds the file by its own mark
        bool secondName; // a classmate's hard link, not another copy's save
        bool saved;      // the save is reported done
    };
    // clang-format off
    const Case cases[] = {
        {"a late save, landed before the save",              When::BeforeTheSave, true,  false, true},
        {"a late save, landed in the save's exchange",       When::InTheExchange, true,  false, true},
        {"a late save over the holder's, found at a renewal", When::AtARenewal,   true,  false, true},
        {"a second name made for the file",                  When::BeforeTheSave, true,  true,  true},
        {"another copy's save, the file held unmarked",      When::BeforeTheSave, false, false, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Lab lab;
        const QByteArray late = anotherCopysSave(lab);
        const QString copy = lab.users + QStringLiteral("/copy.ovg");
        signInHolding(lab, c.marked, c.when == When::AtARenewal);
        EXPECT_EQ(markedByThisCopy(lab), c.marked);
        const QByteArray own = readFileBytes(lab.path).value_or("");
        const auto change = [&] {
            if (c.secondName) {
                ASSERT_EQ(::link(native(lab.path).constData(), native(copy).constData()), 0);
            } else {
                ASSERT_TRUE(writeFileAtomic(lab.path, late).written()) << "the late save renames over the file";
            }
        };
        const auto toldLate = [] { return shownAny(QStringLiteral("a save that arrived late")); };
        orvtest::msgLog().shown.clear();
        bool saved = false;
        modOrvan.ItemsRevealed[4] = kTrue;
        if (c.when == When::AtARenewal) {
            change();
            EXPECT_TRUE(orvtest::waitFor(toldLate)) << "told at the next renewal";
            EXPECT_EQ(readFileBytes(lab.path).value_or(""), own) << "the holder's last save is back";
            saved = WriteUserFile();
        } else if (c.when == When::InTheExchange) {
            saved = saveChangedInTheExchange(change);
        } else {
            change();
            saved = WriteUserFile();
        }
        EXPECT_EQ(saved, c.saved) << orvtest::msgLog().lastPrompt().toStdString();
        const std::vector<QString> kept = keptFilesFor(lab.path);
        if (c.saved) {
            EXPECT_EQ(orvtest::userFileRecord(lab.path).progress.ItemsRevealed[4], kTrue) << "the holder's work";
        }
        if (c.secondName) {
            EXPECT_EQ(readFileBytes(copy).value_or(""), own) << "the other name keeps the old file";
            EXPECT_TRUE(kept.empty());
            EXPECT_FALSE(toldLate());
        } else if (c.marked) {
            ASSERT_EQ(kept.size(), 1u) << "the late save is kept beside the file";
            EXPECT_EQ(readFileBytes(kept.front()).value_or(""), late) << "nothing of it lost";
            EXPECT_TRUE(toldLate());
            for (const MsgRecord& r : orvtest::msgLog().shown)
                if (r.prompt.contains(QLatin1String("a save that arrived late"))) {
                    EXPECT_EQ(r.icon, MsgIcon::Information) << "told calmly";
                    EXPECT_TRUE(r.prompt.contains(kept.front())) << r.prompt.toStdString();
                }
        } else {
            EXPECT_TRUE(kept.empty()) << "nothing kept: the other copy's save stands";
            EXPECT_EQ(readFileBytes(lab.path).value_or(""), late);
            EXPECT_TRUE(orvtest::msgLog().lastPrompt().contains(
                QLatin1String("Another copy of Orvanto saved this file after you opened it here, and saving here "
                              "would overwrite its work. Your work is kept: save again to give it another name.")))
                << orvtest::msgLog().lastPrompt().toStdString();
        }
        QFile::remove(copy);
        clearAfter(lab, kept);
    }
}

// A late save that lands over the holder's own after its last renewal (on a
// share that cannot exchange names, a copy whose rename was held) is found
// as the student leaves, whether there is anything new to save or not: it
// is kept beside the file, the holder's last save goes back in, and the
// student is told, before the file is let go.
TEST(HolderSave, ALateSaveIsFoundAsTheStudentLeaves)
{
    for (const char* reason : {"QuitNow", "AnotherUser", "NoSaveExit"}) {
        SCOPED_TRACE(reason);
        Lab lab;
        const QByteArray late = anotherCopysSave(lab);
        FileInUse::setRenewalIntervalForTests(0);
        ASSERT_EQ(lab.signIn().result, SignInResult::Loaded);
        modOrvan.ItemsRevealed[4] = kTrue;
        ASSERT_EQ(WriteUserDataFlow(), SaveOutcome::Saved) << "the save reported done";
        const QByteArray own = readFileBytes(lab.path).value_or("");
        ASSERT_TRUE(writeFileAtomic(lab.path, late).written()) << "the late save renames over the file";
        orvtest::msgLog().shown.clear();
        modOrvan.QuitReason = QString::fromLatin1(reason);
        EXPECT_TRUE(leaveMainWindow(modOrvan).close);
        EXPECT_EQ(readFileBytes(lab.path).value_or(""), own) << "the holder's last save is back";
        const std::vector<QString> kept = keptFilesFor(lab.path);
        ASSERT_EQ(kept.size(), 1u) << "the late save is kept beside the file";
        EXPECT_EQ(readFileBytes(kept.front()).value_or(""), late) << "nothing of it lost";
        EXPECT_TRUE(orvtest::msgLog().lastPrompt().contains(kept.front()))
            << orvtest::msgLog().lastPrompt().toStdString();
        EXPECT_TRUE(releaseUserFile().isEmpty());
        clearAfter(lab, kept);
    }
}

// The holder's own put-back at a renewal is a save like any other: checked
// once written. Where another copy opens the file anyway and saves while it
// is being put back, the holder finds its mark lost: on a share that cannot
// exchange names its put-back has landed over that copy's save, and where
// names can be exchanged that save is handed back and stands. Either way the
// student is told what happened, never that nothing is lost, and that
// nothing more is saved into the file from here.
TEST(HolderSave, APutBackCrossedByATakeOverIsToldTruly)
{
    const QByteArray theirs = "the save of the copy that opened it\r\n";
    for (const bool exchange : {false, true}) {
        SCOPED_TRACE(exchange ? "names exchanged" : "a share that cannot exchange names");
        Lab lab;
        const QByteArray late = anotherCopysSave(lab);
        FileInUse::setRenewalIntervalForTests(50);
        ASSERT_EQ(lab.signIn().result, SignInResult::Loaded);
        FileInUse::setRenewalIntervalForTests(0);
        ASSERT_TRUE(markedByThisCopy(lab));
        const QByteArray own = readFileBytes(lab.path).value_or("");
        setExchangeUnsupportedForTests(!exchange);
        orvtest::msgLog().shown.clear();
        ASSERT_TRUE(writeFileAtomic(lab.path, late).written()) << "the late save";
        // While the put-back is on its way, another copy takes the file over
        // and saves, once.
        setFileMomentsForTests([&lab, &theirs](FileMoment moment, const QString&) {
            if (moment != FileMoment::BeforeReplace)
                return;
            setFileMomentsForTests(nullptr);
            ASSERT_TRUE(
                writeFileAtomic(lab.first, orvtest::mark([](MarkHolder& h) { h.host = "lab-pc-07"; })).written());
            ASSERT_TRUE(writeFileAtomic(lab.path, theirs).written()) << "reported done there";
        });
        const auto told = [] {
            for (const MsgRecord& r : orvtest::msgLog().shown)
                if (r.prompt.contains(QLatin1String("a save that arrived late")))
                    return std::optional<MsgRecord>(r);
            return std::optional<MsgRecord>();
        };
        EXPECT_TRUE(orvtest::waitFor([&told] { return told().has_value(); })) << "told at the next renewal";
        setFileMomentsForTests(nullptr);
        setExchangeUnsupportedForTests(false);
        const std::vector<QString> kept = keptFilesFor(lab.path);
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(readFileBytes(kept.front()).value_or(""), late) << "the late save kept";
        const QString text = told().value_or(MsgRecord{}).prompt;
        EXPECT_FALSE(text.contains(QLatin1String("Nothing is lost"))) << text.toStdString();
        EXPECT_TRUE(text.contains(kept.front())) << text.toStdString();
        EXPECT_TRUE(text.contains(exchange ? QLatin1String("could not be put back")
                                           : QLatin1String("may have been replaced by yours")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QLatin1String("Nothing more is saved in it from here"))) << text.toStdString();
        EXPECT_EQ(readFileBytes(lab.path).value_or(""), exchange ? theirs : own);
        EXPECT_TRUE(userFileTakenOver());
        clearAfter(lab, kept);
    }
}

// A file at the user file's name that is no save of Orvanto at all (a line
// of text someone put there) is kept aside as a late save is, and the
// student's work saved as usual; but it is told as another file put in the
// file's place, never as a save of another copy, on every road that finds
// it: before a save, in the save's exchange, at a renewal, as the student
// leaves. A copy that holds the file without a mark refuses its save, and
// says that someone put another file there.
TEST(HolderSave, AFileThatIsNoSaveIsToldAsAnotherFileInItsPlace)
{
    enum class When { BeforeTheSave, InTheExchange, AtARenewal, AsTheStudentLeaves };
    struct Case {
        const char* what;
        When when;
        bool marked; // the copy holds the file by its own mark
    };
    // clang-format off
    const Case cases[] = {
        {"found before the save",          When::BeforeTheSave,      true},
        {"landed in the save's exchange",  When::InTheExchange,      true},
        {"found at a renewal",             When::AtARenewal,         true},
        {"found as the student leaves",    When::AsTheStudentLeaves, true},
        {"the file held unmarked",         When::BeforeTheSave,      false},
    };
    // clang-format on
    const QByteArray foreign = "shopping list\r\n"; // 15 bytes, no user file
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Lab lab;
        signInHolding(lab, c.marked, c.when == When::AtARenewal);
        modOrvan.ItemsRevealed[4] = kTrue;
        if (c.when == When::AsTheStudentLeaves) {
            ASSERT_EQ(WriteUserDataFlow(), SaveOutcome::Saved) << "the save reported done";
        }
        const QByteArray own = readFileBytes(lab.path).value_or("");
        const auto putThere = [&] { ASSERT_TRUE(writeFileAtomic(lab.path, foreign).written()); };
        const QString toldAnother = "Another file had been put in the place of your file " + lab.path
                                  + " (it is not a file saved by Orvanto). Nothing is lost: that file has been kept "
                                    "in the file ";
        orvtest::msgLog().shown.clear();
        bool saved = false;
        switch (c.when) {
        case When::BeforeTheSave:
            putThere();
            saved = WriteUserFile();
            break;
        case When::InTheExchange: saved = saveChangedInTheExchange(putThere); break;
        case When::AtARenewal:
            putThere();
            EXPECT_TRUE(orvtest::waitFor([&toldAnother] { return shownAny(toldAnother); }))
                << "told at the next renewal";
            EXPECT_EQ(readFileBytes(lab.path).value_or(""), own) << "the holder's last save is back";
            saved = WriteUserFile();
            break;
        case When::AsTheStudentLeaves:
            putThere();
            modOrvan.QuitReason = QStringLiteral("QuitNow");
            saved = leaveMainWindow(modOrvan).close;
            EXPECT_EQ(readFileBytes(lab.path).value_or(""), own) << "the holder's last save is back";
            break;
        }
        const std::vector<QString> kept = keptFilesFor(lab.path);
        for (const MsgRecord& r : orvtest::msgLog().shown) {
            EXPECT_FALSE(r.prompt.contains(QLatin1String("arrived late"))) << r.prompt.toStdString();
            EXPECT_FALSE(r.prompt.contains(QLatin1String("another copy"), Qt::CaseInsensitive))
                << r.prompt.toStdString();
        }
        if (c.marked) {
            EXPECT_TRUE(saved) << orvtest::msgLog().lastPrompt().toStdString();
            ASSERT_EQ(kept.size(), 1u) << "kept aside beside the file";
            EXPECT_EQ(readFileBytes(kept.front()).value_or(""), foreign) << "nothing of it lost";
            EXPECT_TRUE(shownAny(toldAnother + kept.front())) << orvtest::msgLog().lastPrompt().toStdString();
            EXPECT_EQ(orvtest::userFileRecord(lab.path).progress.ItemsRevealed[4], kTrue) << "the holder's work";
        } else {
            EXPECT_FALSE(saved);
            EXPECT_TRUE(kept.empty());
            EXPECT_EQ(readFileBytes(lab.path).value_or(""), foreign);
            EXPECT_TRUE(orvtest::msgLog().lastPrompt().contains(
                QLatin1String("someone has put another file, or a shortcut to one, in its place. Tell your "
                              "instructor. Your work is kept: save again to give it another name.")))
                << orvtest::msgLog().lastPrompt().toStdString();
        }
        EXPECT_TRUE(releaseUserFile().isEmpty());
        clearAfter(lab, kept);
    }
}
