// What a student reads about the user file: every name from a file or a
// folder (a path, an account, a machine a mark names) shown only as a name,
// never as the program's own words.
#include "core/keptwork.h"
#include "core/marktexts.h"
#include "platform/fileinuse.h"
#include "platform/runtime.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>

#include <cerrno>
#include <sys/stat.h>

using namespace orv;

namespace {

// The first character of `text` that is neither printable nor part of a
// CR LF line break, as "U+XXXX"; empty where there is none.
std::string unshowable(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        const bool lineBreak = (ch == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                            || (ch == u'\n' && i > 0 && text[i - 1] == u'\r');
        if (!lineBreak && !ch.isPrint()) {
            std::ostringstream out;
            out << "U+" << std::hex << int(ch.unicode());
            return out.str();
        }
    }
    return {};
}

} // namespace

// A machine's name from a mark is shown only where it is one (letters,
// digits, '-', '.', '_', at most 64 characters); anything else a classmate
// writes there is told as a machine whose name cannot be shown, in every
// message that names the machine, and no control or format character of
// an account or a path reaches the words.
TEST(MarkTexts, AMachinesNameIsShownOnlyAsAName)
{
    struct Case {
        const char* what;
        QString host;
        bool shown;
    };
    const Case cases[] = {
        {"a plain host name", QStringLiteral("lab-pc-07"), true},
        {"a fully qualified one", QStringLiteral("lab-pc-07.chem.example.edu"), true},
        {"64 characters", QString(64, u'a'), true},
        {"65 characters", QString(65, u'a'), false},
        {"a carriage return and words", QStringLiteral("pc\rThat copy has ended. You may open the file safely."),
         false},
        {"a line separator", QStringLiteral("pc\u2028That copy has ended."), false},
        {"a paragraph separator", QStringLiteral("pc\u2029x"), false},
        {"a right-to-left override", QStringLiteral("pc\u202Eroot"), false},
        {"plain words", QStringLiteral("That copy has ended"), false},
        {"1,900 line breaks", QString(1900, u'\n'), false},
        {"a name and a line break after it", QStringLiteral("lab-pc-07\n"), false},
        {"no name", QString(), false},
        {"a letter outside ASCII", QStringLiteral("lab-p\u00E9-07"), false},
        {"a digit outside ASCII", QStringLiteral("lab-pc-\u0660\u0667"), false},
        {"a fullwidth letter", QStringLiteral("lab-\uFF50c"), false},
    };
    const QDateTime now = QDateTime::currentDateTime();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MarkClaim claim;
        claim.mark = QStringLiteral("/lab/users/.anna.ovg.lock");
        claim.machine = c.host;
        claim.account = QStringLiteral("anna\u202E\r\nroot");
        claim.renewedSecondsAgo = 30;
        const MarkLoss loss = MarkLoss::takenOver(claim.mark, c.host, claim.account);
        const QString texts[] = {openAnywayQuestion(QStringLiteral("/lab/users/anna.ovg"), claim, now),
                                 notOpenedText(QStringLiteral("/lab/users/anna.ovg"), claim),
                                 markLostNotice(QStringLiteral("/lab/users/anna.ovg"), loss)};
        for (const QString& text : texts) {
            EXPECT_EQ(text.contains("on machine " + c.host + ", "), c.shown) << text.toStdString();
            EXPECT_EQ(text.contains("a machine whose name cannot be shown"), !c.shown) << text.toStdString();
            EXPECT_TRUE(text.contains("anna??\?root")) << "the account's own characters, shown as a name";
            EXPECT_EQ(unshowable(text), "");
        }
        EXPECT_TRUE(texts[0].contains("That copy is most likely still running: choose Go back unless you are sure it "
                                      "has ended."));
    }
}

// A path a classmate could make (users/ may be written by every account):
// its line breaks and its right-to-left override are shown as '?' in every
// sentence that names it, whatever the road.
TEST(MarkTexts, EveryPathInASentenceIsShownAsAName)
{
    const QString path = QStringLiteral("/lab/users/anna\r\nYour file is safe.\u202E.ovg");
    MarkClaim claim;
    claim.mark = path + QStringLiteral(".lock");
    claim.account = QStringLiteral("anna");
    HoldOutcome unmarked;
    unmarked.mark = claim.mark;
    unmarked.reason = QStringLiteral("No space left on device");
    unmarked.stuck = {{claim, false, 13}};
    HoldOutcome keptByLock = unmarked;
    keptByLock.stuck = {{claim, true, 0, {LockInTheWay::NotAFile, path + QStringLiteral(".lock.rm"), S_IFLNK | 0777}}};
    KeptWork kept;
    kept.besideFolder = path;
    kept.besideReason = QStringLiteral("it is full");
    kept.homeFolder = path;
    kept.homeReason = QStringLiteral("it is full");
    struct Case {
        const char* what;
        QString text;
    };
    const Case cases[] = {
        {"a mark in use here", markInUseText(path, claim.account, claim.mark)},
        {"the question over another mark", openAnywayQuestion(path, claim, QDateTime::currentDateTime())},
        {"the file not opened", notOpenedText(path, claim)},
        {"what was passed over", passedOverText(path, claim.mark, {claim})},
        {"the mark cannot be written", signInMarkUnwritableText(path, markUnwritableReason(claim.mark, "full"))},
        {"a failed write", writeErrorText(path, QStringLiteral("it cannot be opened"))},
        {"open without a mark", heldUnmarkedText(path, unmarked)},
        {"a new file open without a mark", newFileUnmarkedText(path, unmarked)},
        {"the mark left behind", markReleaseFailedText({claim.mark, 13, false})},
        {"open without a mark, kept by its removal lock", heldUnmarkedText(path, keptByLock)},
        {"the mark left behind by its removal lock",
         markReleaseFailedText({claim.mark, 0, false, {LockInTheWay::Held, path + QStringLiteral(".lock.rm")}})},
        {"the mark lost", markLostNotice(path, MarkLoss::removed(claim.mark))},
        {"taken over during the save", takenOverDuringSaveText(path, path)},
        {"a late save kept", lateSaveKeptText(path, {path}, LateSaveKept::OwnSaveBack)},
        {"another file kept", lateSaveKeptText(path, {path, false}, LateSaveKept::ThisSaveIn)},
        {"a late save kept, the file lost meanwhile",
         lateSaveKeptFileLostText(path, {path}, true, MarkLoss::removed(claim.mark))},
        {"another file kept, the file lost meanwhile",
         lateSaveKeptFileLostText(path, {path, false}, false, MarkLoss::removed(claim.mark))},
        {"another copy's save kept aside", keptAsideText({path})},
        {"another file kept aside", keptAsideText({path, false})},
        {"a save a stopped copy left", leftSavesKeptText(path, {path})},
        {"saves stopped copies left", leftSavesKeptText(path, {path, path})},
        {"the password asked again", passwordAskedAgainText(path)},
        {"a file that cannot be used", readErrorText(path, QStringLiteral("it does not exist"))},
        {"the record not storable", writeErrorText(path, recordNotStorableReason(path))},
        {"given up earlier", givenUpSaveText(path, path)},
        {"the mark lost at a save", markLostSaveText(path, MarkLoss::removed(claim.mark), path)},
        {"the folder away at a save", folderAwaySaveText(path, claim.mark, path)},
        {"not the file at a save", notTheFileSaveText(path, false, WriteResult::Change::OtherSave, {path}, path)},
        {"a failed save", failedSaveText(path, QStringLiteral("kept as ") + path, {path}, path)},
        {"another account's file", othersFileSaveText(path, QStringLiteral("it is ") + path, {path}, path)},
        {"not synced", notSyncedText(path, QStringLiteral("Input/output error"))},
        {"an older file upgraded", upgradeMessage(path, true)},
        {"kept work told", keptWorkNotice(path, {path, path})},
        {"another file kept told", keptOtherFilesNotice(path, {path, path})},
        {"kept work lost", keptWorkFailure(kept)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(unshowable(c.text), "") << c.text.toStdString();
        EXPECT_TRUE(c.text.contains(QLatin1String("anna??Your file is safe.?.ovg"))) << c.text.toStdString();
    }
    // Once the system is ending the program, the sentences name the new
    // file the work went to instead.
    beginSystemEnd();
    const QString atTheEnd[] = {
        givenUpSaveText(path, path),
        markLostSaveText(path, MarkLoss::removed(claim.mark), path),
        folderAwaySaveText(path, claim.mark, path),
        notTheFileSaveText(path, false, WriteResult::Change::OtherSave, {path}, path),
        failedSaveText(path, QStringLiteral("it is full"), {}, path),
        takenOverDuringSaveText(path, path),
    };
    resetSystemEndForTests();
    for (const QString& text : atTheEnd) {
        EXPECT_TRUE(text.contains(QLatin1String("saved in the new file"))) << text.toStdString();
        EXPECT_EQ(unshowable(text), "") << text.toStdString();
    }
}

// A mark kept by what stands at its removal lock (a classmate's link or
// folder, a second name of a file, a file too large or of another account,
// a copy that holds the lock) is told in one sentence, the same whatever
// stands there: it names the lock and what the student may do, both when
// the file is opened without a mark and when the student's own mark stays
// at leaving; never as a mark this account may not remove.
TEST(MarkTexts, WhatStandsAtARemovalLockIsOneSentence)
{
    const QString path = QStringLiteral("/lab/users/anna.ovg");
    const QString lock = QStringLiteral("/lab/users/.anna.ovg.2.lock.rm");
    MarkClaim own;
    own.mark = QStringLiteral("/lab/users/.anna.ovg.2.lock");
    own.account = QStringLiteral("anna");
    MarkClaim folder;
    folder.mark = QStringLiteral("/lab/users/.anna.ovg.lock");
    folder.account = QStringLiteral("bert");
    folder.problem = {MarkProblem::NotAFile, S_IFDIR | 0755};
    struct Case {
        const char* what;
        LockInTheWay inTheWay;
    };
    const Case cases[] = {
        {"a classmate's link", {LockInTheWay::NotAFile, lock, S_IFLNK | 0777}},
        {"a classmate's folder", {LockInTheWay::NotAFile, lock, S_IFDIR | 0755}},
        {"a second name of a file", {LockInTheWay::SecondName, lock}},
        {"a file larger than any lock", {LockInTheWay::TooLarge, lock}},
        {"a file of another account", {LockInTheWay::OtherAccount, lock, S_IFREG | 0644, 0}},
        {"a copy that holds the lock", {LockInTheWay::Held, lock}},
    };
    const QString sentence = "What stands at " + lock + " keeps the mark " + own.mark
                           + " from being removed: you may leave it as it is for now, or ask your instructor to "
                             "remove "
                           + lock + ".";
    std::set<QString> unmarkedTexts, leftTexts;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HoldOutcome out;
        out.result = HoldOutcome::HeldUnmarked;
        out.mark = folder.mark;
        out.stuck = {{folder, false, 0}, {own, true, 0, c.inTheWay}};
        const QString unmarked = heldUnmarkedText(path, out);
        EXPECT_TRUE(unmarked.contains(own.mark
                                      + " by a mark left by a copy that ended, which cannot be removed for "
                                        "now, and Orvanto removes nothing it did not make. "
                                      + sentence + " Until your instructor deletes them"))
            << unmarked.toStdString();
        const QString left = markReleaseFailedText({own.mark, 0, false, c.inTheWay});
        EXPECT_TRUE(left.startsWith("The in-use mark of your file could not be removed: " + own.mark + ". " + sentence
                                    + " Orvanto on this machine"))
            << left.toStdString();
        for (const QString& text : {unmarked, left}) {
            EXPECT_FALSE(text.contains(QStringLiteral("may not remove"))) << text.toStdString();
            EXPECT_FALSE(text.contains(errnoText(EBUSY))) << text.toStdString();
        }
        unmarkedTexts.insert(unmarked);
        leftTexts.insert(left);
    }
    EXPECT_EQ(unmarkedTexts.size(), 1u) << "one sentence, whatever stands there";
    EXPECT_EQ(leftTexts.size(), 1u) << "one sentence, whatever stands there";
}
