// Work a system's end kept in a file of its own, as the next sign-in on the
// same user file tells it.
#include "core/forms/frmQuit.h"
#include "core/keptwork.h"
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
