// The instructor's selection: the catalogue of unknowns and classes, the
// button grid and its highlighting, choosing an unknown and quitting.
#include "core/coreservices.h"
#include "core/modorvan.h"
#include "core/unknownfile.h"
#include "mainwindow/forms/frmSelectUnks.h"
#include "mainwindow/unknowncatalogue.h"
#include "mainwindow/unknownselection.h"
#include "platform/forms/dialogkeys.h"
#include "platform/forms/formregistry.h"
#include "platform/forms/geometry.h"
#include "platform/twips.h"
#include "tests/helpwin/helpwinfixture.h"

#include <QAction>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

using namespace orv;

// Classes are indexed 0 to 16 with "none" at 0 and no members; each class's members are sorted and
// lie in 1..kCatalogueUnknowns, and every unknown has a name and at least one class.
TEST(UnknownCatalogue, ClassesAndMembershipsHoldTogether)
{
    const QStringList classes{"none",       "acyl halide", "alcohol",         "aldehyde",   "alkene", "amide",
                              "amine",      "arene",       "carboxylic acid", "cyanide",    "ester",  "ether",
                              "haloalkane", "haloarene",   "ketone",          "nitroarene", "phenol"};
    ASSERT_EQ(classes.size(), kCatalogueClasses);
    QMap<int, int> classCount;
    int memberships = 0;
    for (int k = 0; k < kCatalogueClasses; ++k) {
        EXPECT_EQ(catalogueClassName(k), classes[k]) << k;
        const QList<int> members = catalogueClassMembers(k);
        EXPECT_TRUE(std::is_sorted(members.begin(), members.end())) << classes[k].toStdString();
        for (int n : members) {
            EXPECT_TRUE(n >= 1 && n <= kCatalogueUnknowns) << n;
            ++classCount[n];
        }
        memberships += static_cast<int>(members.size());
    }
    // Each membership counts once: 99 unknowns once each, plus once more for the ten listed twice,
    // gives 109, which leaves no unknown in three classes.
    EXPECT_EQ(memberships, 109);
    EXPECT_TRUE(catalogueClassMembers(0).isEmpty());
    QSet<int> twice;
    for (int n = 1; n <= kCatalogueUnknowns; ++n) {
        EXPECT_GE(classCount.value(n), 1) << "unknown " << n << " belongs to no class";
        EXPECT_FALSE(catalogueName(n).trimmed().isEmpty()) << n;
        if (classCount.value(n) == 2)
            twice.insert(n);
    }
    EXPECT_EQ(twice, QSet<int>({23, 38, 47, 82, 39, 54, 71, 84, 99, 76}));
    EXPECT_EQ(catalogueName(1), "benzoic acid");
    // The name is kept exactly as stored, leading blank included, since the window uses it as the
    // button's tool tip.
    EXPECT_EQ(catalogueName(48), " pyridine") << "the tool tip of unknown 48 begins with a blank";
    EXPECT_EQ(catalogueName(99), "4-bromotoluene");
    // Numbers and class indexes outside the catalogue give an empty name or an empty member list
    // rather than failing.
    EXPECT_TRUE(catalogueName(0).isEmpty());
    EXPECT_TRUE(catalogueName(100).isEmpty());
    EXPECT_TRUE(catalogueClassMembers(-1).isEmpty());
    EXPECT_TRUE(catalogueClassMembers(17).isEmpty());
}

TEST(UnknownSelection, ButtonsStandTenToARow)
{
    struct Case {
        int n;
        QPoint at;
    };
    // Each button sits at x = 300 + 450 * column and y = 980 + 400 * row, counting from 0, ten to
    // a row: 55 is row 5, column 4, so (300 + 1800, 980 + 2000) = (2100, 2980).
    const Case cases[]{
        {1, {300, 980}},    {2, {750, 980}},   {10, {4350, 980}},  {11, {300, 1380}},
        {55, {2100, 2980}}, {91, {300, 4580}}, {99, {3900, 4580}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(selectionButtonPosition(c.n), c.at) << c.n;
}

namespace {

class SelectUnksTest : public ::testing::Test {
protected:
    void SetUp() override { helpwintest::registerWindows(); }
    void TearDown() override { helpwintest::unloadEverything(); }

    // Loads the window through the form registry and shows it modeless, as the start window's
    // instructor command leaves it.
    frmSelectUnks* open()
    {
        auto* w = qobject_cast<frmSelectUnks*>(forms::load(forms::names::frmSelectUnks));
        forms::showModeless(w);
        return w;
    }
    // Lists the unknowns whose buttons carry the class colour; any button that carries neither the
    // class nor the plain colour fails the test as well.
    QList<int> orange(const frmSelectUnks* w) const
    {
        QList<int> out;
        for (int n = 1; n <= 99; ++n)
            if (w->buttonColour(n) == frmSelectUnks::kClassColour)
                out << n;
            else
                EXPECT_EQ(w->buttonColour(n), frmSelectUnks::kPlainColour) << n;
        return out;
    }

    helpwintest::Folder folder{1};
    ModOrvan& m = modOrvan;
};

} // namespace

TEST_F(SelectUnksTest, LoadingStartsInstructorModeWithAPlainGrid)
{
    // Set beforehand so the check below shows that loading overwrites QuitReason with
    // "SecretAllocate".
    m.QuitReason = "Save";
    frmSelectUnks* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(forms::find(forms::names::frmSelectUnks), w);
    EXPECT_TRUE(isTrue(m.InstructorMode));
    EXPECT_EQ(m.QuitReason, "SecretAllocate");
    EXPECT_EQ(w->windowTitle(), "Select an unknown");
    EXPECT_TRUE(w->lblSelectUnks->text().startsWith("This option is intended for special use by instructors only. \n"));
    EXPECT_FALSE(w->cmdUnk[0]->isVisible()) << "the template is never shown";
    for (int n = 1; n <= 99; ++n) {
        ASSERT_TRUE(w->cmdUnk[n]->isVisible()) << n;
        EXPECT_EQ(w->cmdUnk[n]->text(), QString::number(n));
        EXPECT_EQ(w->cmdUnk[n]->toolTip(), catalogueName(n));
    }
    // The count includes the hidden template, so any extra button made anywhere in the window
    // shows up here.
    EXPECT_EQ(w->findChildren<QPushButton*>().size(), 100 + 1) << "99 unknowns, the template and Quit";
    EXPECT_EQ(w->lstType->count(), 17);
    EXPECT_EQ(w->lstType->currentRow(), 0);
    EXPECT_EQ(w->lstType->currentItem()->text(), "none");
    EXPECT_EQ(w->lblType->text(), "type");
    EXPECT_EQ(w->cmdQuitAll->toolTip(), "Click here to finish with Orvanto");
    EXPECT_TRUE(orange(w).isEmpty());
    // The last row holds 91..99; its tenth place is empty.
    const QRect last = w->cmdUnk[99]->geometry();
    // 450 twips right of button 99 is where a hundredth button would stand by the grid's spacing;
    // px converts twips to pixels for childAt.
    EXPECT_EQ(w->childAt(last.center() + QPoint(px(450), 0)), nullptr);
}

TEST_F(SelectUnksTest, HighlightingAClass)
{
    frmSelectUnks* w = open();
    struct Case {
        const char* name;
        int k;
        QList<int> lit;
    };
    // ColourButtons recolours the whole grid on each call, so the second case shows none of the
    // first class's buttons left lit; -1 and 17, outside the list, light nothing.
    const Case cases[]{
        {"arene", 7, {10, 23, 38, 39, 43, 44, 47, 51, 54, 56, 71, 80, 81, 82, 84, 94, 99}},
        {"amide after arene: nothing of arene left", 5, {7, 12, 60, 64, 74, 76}},
        {"ester", 10, {19, 20, 25, 32, 57, 76}},
        {"ether", 11, {13, 26, 33, 72, 86, 90, 92}},
        {"nitroarene", 15, {23, 38, 47, 82}},
        {"none", 0, {}},
        {"ketone", 14, {16, 17, 18, 21, 31, 70}},
        {"no selection", -1, {}},
        {"beyond the list", 17, {}},
    };
    for (const Case& c : cases) {
        w->ColourButtons(c.k);
        EXPECT_EQ(orange(w), c.lit) << c.name;
    }
}

TEST_F(SelectUnksTest, HighlightShowsOnTheButtons)
{
    frmSelectUnks* w = open();
    w->ColourButtons(7);
    // The pixel at (4, 4) of each grabbed button checks that the colour reaches the painted
    // button, not only buttonColour.
    const QImage lit = w->cmdUnk[94]->grab().toImage();
    const QImage plain = w->cmdUnk[92]->grab().toImage();
    const QColor litColour = lit.pixelColor(4, 4);
    const QColor plainColour = plain.pixelColor(4, 4);
    EXPECT_EQ(litColour, QColor(0xFF, 0xC1, 0x25)) << litColour.name().toStdString();
    EXPECT_EQ(plainColour, QColor(0xFF, 0xFF, 0x80)) << plainColour.name().toStdString();
}

TEST_F(SelectUnksTest, ListEventsRecolourTheGrid)
{
    frmSelectUnks* w = open();
    // Keys: the selection moves on the key press, the grid follows on release.
    w->lstType->setFocus();
    QTest::keyClick(w->lstType, Qt::Key_Down);
    EXPECT_EQ(w->lstType->currentRow(), 1);
    EXPECT_EQ(orange(w), QList<int>({2, 59, 73}));
    // The mouse: released over "phenol".
    QListWidgetItem* phenol = w->lstType->item(16);
    // Scrolled into view first, so the click point inside the viewport falls on the phenol row.
    w->lstType->scrollToItem(phenol);
    const QPoint at = w->lstType->visualItemRect(phenol).center();
    QTest::mouseClick(w->lstType->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(w->lstType->currentRow(), 16);
    EXPECT_EQ(orange(w), QList<int>({30, 45, 49, 88, 91, 97}));
    // A key released with nothing selected colours nothing.
    w->lstType->setCurrentRow(-1);
    QTest::keyRelease(w->lstType, Qt::Key_Shift);
    EXPECT_TRUE(orange(w).isEmpty());
}

TEST_F(SelectUnksTest, ChoosingAnUnknownHandsOverToTheMainWindow)
{
    // The state an earlier session left: example mode, a revealed item, session 4 and finished
    // unknown 01, all of which choosing must reset except the finished list.
    m.ResignAllowed = kTrue;
    m.ShowUnknownNumber = kTrue;
    m.ExampleMode = kTrue; // an example the instructor left unfinished
    m.ItemsRevealed[3] = kTrue;
    m.SessionNumber = 4;
    m.CompletedUnknowns = "01";
    // A QPointer becomes null if the window is deleted on handing over, instead of dangling.
    QPointer<frmSelectUnks> w = open();
    // By the keyboard: Tab to the unknown's button, then Enter.
    installFocusedButtonEnter();
    w->cmdUnk[1]->setFocus();
    QTest::keyClick(w->cmdUnk[1], Qt::Key_Return);

    EXPECT_EQ(m.CurrentUnknown, 1);
    EXPECT_FALSE(isTrue(m.ItemsRevealed[3]));
    // The session count restarts at 1 whatever session was stored.
    EXPECT_EQ(m.SessionNumber, 1);
    EXPECT_FALSE(isTrue(m.ExampleMode));
    EXPECT_FALSE(m.UnkItemTitle[0].isEmpty()) << "the unknown's file was read";
    EXPECT_EQ(m.MainCaption, "Orvanto assigns you unknown 1, " + m.UnkItemTitle[0]);
    EXPECT_EQ(m.StatusPanelText[4], "session 1");
    EXPECT_NEAR(secondsWorked(), 0, 5);
    EXPECT_EQ(m.CompletedUnknowns, "01") << "an unknown already done may be chosen again";
    EXPECT_EQ(m.QuitReason, "SecretAllocate");
    EXPECT_EQ(orvtest::programEnds(), 0);
    EXPECT_TRUE(orvtest::msgLog().shown.empty());
    EXPECT_EQ(forms::find(forms::names::frmSelectUnks), nullptr);
    auto* main = qobject_cast<helpwintest::frmOVMain*>(forms::find(forms::names::frmOVMain));
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isVisible());
    // Resigning stays hidden although ResignAllowed was set, because the selection put the program
    // in instructor mode.
    EXPECT_FALSE(main->entry("mnuNameItem3")->isVisible()) << "no resigning in instructor mode";
    EXPECT_TRUE(main->entry("mnuNameItem0")->isVisible());
}

TEST_F(SelectUnksTest, AnUnknownNotShippedCannotBeChosen)
{
    frmSelectUnks* w = open();
    // Its button is disabled, and a disabled QPushButton ignores click(), so no message and no
    // program end follow.
    EXPECT_FALSE(w->cmdUnk[51]->isEnabled());
    w->cmdUnk[51]->click();
    EXPECT_TRUE(orvtest::msgLog().shown.empty());
    EXPECT_EQ(orvtest::programEnds(), 0);
    EXPECT_NE(forms::find(forms::names::frmSelectUnks), nullptr);
}

TEST_F(SelectUnksTest, AnUnreadableUnknownEndsTheProgram)
{
    // Overwrites unknown 50's file, before the window opens, with bytes that are not an unknown
    // file.
    QFile damaged(unknownFilePath(50));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not an unknown\r\n");
    damaged.close();
    frmSelectUnks* w = open();
    w->cmdUnk[50]->click();
    ASSERT_EQ(orvtest::msgLog().shown.size(), 1u);
    EXPECT_TRUE(orvtest::msgLog().lastPrompt().startsWith("Error reading file "));
    EXPECT_EQ(orvtest::programEnds(), 1);
    EXPECT_EQ(forms::find(forms::names::frmOVMain), nullptr);
}

TEST_F(SelectUnksTest, QuitOrClosingEndsTheProgram)
{
    struct Case {
        const char* name;
        std::function<void(frmSelectUnks*)> leave;
    };
    const Case cases[]{
        {"Quit button", [](frmSelectUnks* w) { w->cmdQuitAll->click(); }},
        {"close box", [](frmSelectUnks* w) { w->close(); }},
        {"Enter on Quit",
         [](frmSelectUnks* w) {
             installFocusedButtonEnter();
             w->cmdQuitAll->setFocus();
             QTest::keyClick(w->cmdQuitAll, Qt::Key_Enter, Qt::KeypadModifier);
         }},
    };
    for (const Case& c : cases) {
        // Both values are reset for each way of leaving, so each case shows its own single program
        // end and its own setting of QuitReason.
        orvtest::programEnds() = 0;
        m.QuitReason = "NoSave";
        frmSelectUnks* w = open();
        c.leave(w);
        EXPECT_EQ(orvtest::programEnds(), 1) << c.name;
        EXPECT_EQ(m.QuitReason, "SecretAllocate") << c.name;
        EXPECT_EQ(forms::find(forms::names::frmSelectUnks), nullptr) << c.name;
    }
}

TEST_F(SelectUnksTest, PlacedOnTheMainWindowOnlyWhenItIsEnabled)
{
    m.ScreenTopOffset = 600;
    frmSelectUnks* w = open();
    // With no main window the top is ScreenTopOffset plus 1900 twips: 600 + 1900 = 2500.
    EXPECT_NEAR(formRectTwips(w).y(), 600 + 1900, 15) << "no main window: near the top of the screen";
    forms::unload(w);

    auto* main = forms::instance<helpwintest::frmOVMain>();
    setFormGeometry(main, 1500, 3000, 9400, 6800);
    forms::showModeless(main);
    w = open();
    const QRect mr = formRectTwips(main);
    const QRect r = formRectTwips(w);
    // Centred on the main window's own rectangle, within 15 twips in each direction.
    EXPECT_NEAR(r.y(), mr.y() + (mr.height() - r.height()) / 2, 15);
    EXPECT_NEAR(r.x(), mr.x() + (mr.width() - r.width()) / 2, 15);
    forms::unload(w);

    // A disabled main window is passed over, and the selection falls back to its place near the
    // top of the screen.
    main->setEnabled(false);
    w = open();
    EXPECT_NEAR(formRectTwips(w).y(), 600 + 1900, 15);
}

// Where its place would run below the screen (a short screen, a main window
// low on it), the window moves up until it and its Quit button are on it.
TEST_F(SelectUnksTest, KeptOnTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // 3000 twips above the screen's bottom, low enough that the window placed there would run off
    // the screen.
    const int low = screenHeightTwips() - 3000;
    struct Case {
        const char* name;
        bool mainWindow;
    };
    for (const Case c : {Case{"near the top of a short screen", false}, Case{"centred on a main window", true}}) {
        m.ScreenTopOffset = c.mainWindow ? 600 : low;
        auto* main = c.mainWindow ? forms::instance<helpwintest::frmOVMain>() : nullptr;
        if (main) {
            setFormGeometry(main, 1500, low, 9400, 6800);
            forms::showModeless(main);
        }
        frmSelectUnks* w = open();
        const QRect r = formRectTwips(w);
        // The bottom ends within 30 twips of the screen's height, so the window moved up only as
        // far as it had to.
        EXPECT_NEAR(r.bottom(), screenHeightTwips(), 30) << c.name << ": moved up no further than it must";
        // px turns the twip size into pixels to compare with the available screen area; the Quit
        // button is checked on its own in global coordinates.
        EXPECT_TRUE(screen.contains(QRect(w->pos(), QSize(px(r.width()), px(r.height()))))) << c.name;
        EXPECT_TRUE(screen.contains(QRect(w->cmdQuitAll->mapToGlobal(QPoint()), w->cmdQuitAll->size()))) << c.name;
        forms::unload(w);
        if (main)
            forms::unload(main);
    }
}
