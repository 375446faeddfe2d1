// Work a system's end kept in a file of its own, as the next sign-in on the
// same user file tells it.
#include "core/forms/frmQuit.h"
#include "core/keptwork.h"
#include "core/marktexts.h"
#include "core/signin.h"
#include "platform/textfile.h"
#include "tests/common/testsupport.h"
#include "tests/signin/inuselab.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace orv;
using namespace orvtest;

// Work a system's end kept in a file of its own is told at the next sign-in
// on the same user file, once in the program's run, naming the file and how
// to go on with it; it is neither moved nor merged. Another student's kept
// file, or a link named like one, is not told.
TEST(KeptWorkSignIn, KeptWorkIsToldAtTheNextSignIn)
{
    Lab lab;
    const KeptWork kept = keepWork(lab.path, readFileBytes(lab.path).value(), keptStampNow(), 0600);
    ASSERT_TRUE(kept.written());
    ASSERT_FALSE(kept.inHome);
    const QByteArray keptBytes = readFileBytes(kept.path).value();
    const QString others = lab.users + QStringLiteral("/ben-kept-20261212-101010.ovg");
    ASSERT_TRUE(createFileExclusive(others, "ben's").written());
    const QString link = lab.users + QStringLiteral("/anna-kept-20261212-101010.ovg");
    ASSERT_TRUE(QFile::link(others, link));

    orvtest::msgLog().shown.clear();
    ASSERT_EQ(lab.signIn().result, SignInResult::Loaded);
    int told = 0;
    for (const MsgRecord& r : orvtest::msgLog().shown) {
        if (!r.prompt.contains(QLatin1String("kept")))
            continue;
        ++told;
        EXPECT_EQ(r.prompt, keptWorkNotice(lab.path, {kept.path}));
        EXPECT_TRUE(r.prompt.contains(kept.path));
        EXPECT_FALSE(r.prompt.contains(QLatin1String("ben-kept")));
        EXPECT_TRUE(r.prompt.contains(QLatin1String("sign in as a previous user"))) << r.prompt.toStdString();
    }
    EXPECT_EQ(told, 1);
    EXPECT_EQ(readFileBytes(kept.path).value(), keptBytes) << "neither moved nor merged";
    clearForNextStudent();

    orvtest::msgLog().shown.clear();
    ASSERT_EQ(lab.signIn().result, SignInResult::Loaded);
    for (const MsgRecord& r : orvtest::msgLog().shown)
        EXPECT_FALSE(r.prompt.contains(QLatin1String("kept"))) << "told once in the program's run";
    clearForNextStudent();
    QFile::remove(kept.path);
    QFile::remove(link);
    QFile::remove(others);
}

// A file kept because it stood in the user file's place without being a
// save of Orvanto is told at the next sign-in as what it is, apart from the
// student's kept work, and never as work of an earlier session.
TEST(KeptWorkSignIn, AnotherFileKeptInThePlaceOfTheFileIsToldAsSuch)
{
    Lab lab;
    const KeptWork work = keepWork(lab.path, readFileBytes(lab.path).value(), keptStampNow(), 0600);
    const KeptWork other = keepWork(lab.path, "shopping list\r\n", keptStampNow(), 0600);
    ASSERT_TRUE(work.written() && other.written());

    orvtest::msgLog().shown.clear();
    ASSERT_EQ(lab.signIn().result, SignInResult::Loaded);
    QStringList told;
    for (const MsgRecord& r : orvtest::msgLog().shown)
        if (r.prompt.contains(QLatin1String("kept")))
            told << r.prompt;
    ASSERT_EQ(told.size(), 2) << told.join(u'\n').toStdString();
    EXPECT_EQ(told[0], keptWorkNotice(lab.path, {work.path}));
    EXPECT_EQ(told[1], keptOtherFilesNotice(lab.path, {other.path}));
    EXPECT_TRUE(told[1].contains(other.path));
    EXPECT_FALSE(told[1].contains(QLatin1String("earlier session"))) << told[1].toStdString();
    EXPECT_FALSE(told[1].contains(QLatin1String("sign in as a previous user"))) << told[1].toStdString();
    EXPECT_FALSE(told[0].contains(other.path)) << "the other file is no work of the student's";
    clearForNextStudent();
    QFile::remove(work.path);
    QFile::remove(other.path);
}
