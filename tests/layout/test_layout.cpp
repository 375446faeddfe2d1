// Every window of both programs, opened offscreen on a shipped unknown in
// the programs' font: each caption fits its control, no two visible
// controls overlap and the window lies on the screen. The check itself is
// shown on small windows with one fault each.
//
// ctest runs the windows at the screen's usual 96 dpi, again on a 1366x768
// screen set to larger text (120 and 144 dpi, the windows not scaled), and
// on one scaled by 1.5 (CMakeLists.txt); ORV_LAYOUT_DPI and ORV_LAYOUT_RATIO
// name the dpi and the scale a run asks for.
#include "tests/layout/layoutcheck.h"
#include "tests/layout/scenes.h"

#include "core/modorvan.h"
#include "core/userrecord.h"
#include "mscalc/forms/calcwidgets.h"
#include "nmrcalc/forms/spincontrol.h"
#include "platform/filedialog.h"
#include "platform/forms/formregistry.h"
#include "platform/forms/widgetservices.h"
#include "platform/msgbox.h"
#include "platform/twips.h"
#include "setup/forms/updown.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using layoutcheck::AllowedOverlap;
using layoutcheck::WidestText;

// Overlaps that are meant: window, the two controls (object name, or class
// and caption; '*' and '?' as wildcards), and why. Keep this short.
// clang-format off
const std::vector<AllowedOverlap> kAllowed = {
    {"frmInitial", "imgInitial", "*", "the title picture is the start window's backdrop"},
    {"*", "pic*", "tbr*", "a viewer's toolbar stands on the top right corner of its picture"},
    {"frmGiveStructure", "txtStructure", "pic*", "the structure is assembled on the text box, its pictures lying on it"},
    {"frmGiveStructure", "picBaseStruct", "pic?Sub", "a substituent's picture covers its slot letter on the base structure"},
    {"*", "*\"Printing completed.\"", "*", "the three-second printing notice shows above what lies under it"},
    {"frmTabSetup", "tspSetup", "*", "the setting frames stand on the tab control, as the settings window was designed"},
};

// clang-format on

// Boxes typed into and status panels that count, and the widest text each
// must show whole.
const std::vector<WidestText> kWidest = {
    {"frmCalcFormula", "txtMass", "999", "a mass of three digits (the largest allowed is below 1000)"},
    {"frmOVMain", "sbOVMainPanel1", QString::number(orv::kLastItem) + " items revealed", "every item revealed"},
    {"frmOVMain", "sbOVMainPanel3", "time taken 23:59:59", "the clock goes round in a day"},
    {"frmOVMain", "sbOVMainPanel4", "session " + QString::number(orv::kMaxSessionNumber), "the last session counted"},
};

class Layout : public ::testing::TestWithParam<layoutscenes::Scene> {
protected:
    static void SetUpTestSuite() { layoutscenes::prepareApplication(); }
    orvtest::ProgramFolder folder;
    void SetUp() override { layoutscenes::loadStudentState(folder); }
    void TearDown() override { layoutscenes::closeAll(); }
};

TEST_P(Layout, CaptionsFitAndControlsDoNotOverlap)
{
    QWidget* w = GetParam().open();
    ASSERT_NE(w, nullptr) << GetParam().name << " did not open";
    ASSERT_TRUE(w->isVisible()) << GetParam().name;
    EXPECT_EQ(orv::forms::formName(w->metaObject()), layoutscenes::windowOf(GetParam()))
        << GetParam().name << " opens another window than it is named after";
    const QStringList faults = layoutcheck::windowFaults(w, kAllowed, kWidest);
    EXPECT_TRUE(faults.isEmpty()) << GetParam().name << ":\n" << faults.join(u'\n').toStdString();
}

TEST_P(Layout, WindowLiesOnTheScreen)
{
    QWidget* w = GetParam().open();
    ASSERT_NE(w, nullptr) << GetParam().name << " did not open";
    const QStringList faults = layoutcheck::screenFaults(w);
    EXPECT_TRUE(faults.isEmpty()) << GetParam().name << ":\n" << faults.join(u'\n').toStdString();
}

// Tab never takes the focus where the student cannot see it.
TEST_P(Layout, NoTabStopOutOfSight)
{
    QWidget* w = GetParam().open();
    ASSERT_NE(w, nullptr) << GetParam().name << " did not open";
    const QStringList faults = layoutcheck::tabStopFaults(w);
    EXPECT_TRUE(faults.isEmpty()) << GetParam().name << ":\n" << faults.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, Layout, ::testing::ValuesIn(layoutscenes::scenes()),
                         [](const auto& caseInfo) { return caseInfo.param.name; });

// The toolkit's windows the programs show modally, message boxes and the
// Open dialog: each is checked while it waits, then closed by Escape.
QStringList faultsWhileShown(const std::function<void()>& show, const std::function<QStringList(QWidget*)>& check)
{
    QStringList faults;
    bool seen = false;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (seen || !w || !w->isVisible())
            return;
        seen = true;
        faults = check(w);
        QTest::keyClick(w, Qt::Key_Escape);
    });
    look.start(20);
    show();
    look.stop();
    if (!seen)
        faults << QStringLiteral("nothing was shown");
    return faults;
}

class LayoutScreenDialogs : public ::testing::Test {
protected:
    static void SetUpTestSuite() { layoutscenes::prepareApplication(); }
    orv::MsgPresenter saved = orv::msgPresenter();
    void SetUp() override { orv::installWidgetServices(); }
    void TearDown() override
    {
        orv::setMsgPresenter(saved);
        orv::setFileDialogPresenter({});
    }
};

// A message that names a file deep in a lab's share, and the in-use
// question with words of its own on its buttons.
TEST_F(LayoutScreenDialogs, MessageBoxesFitAndLieOnTheScreen)
{
    const QString path = QStringLiteral("/srv/orvanto/chemistry-2nd-year-organic-laboratory/users/") + QString(60, u'k')
                       + QStringLiteral(".ovg");
    struct Case {
        const char* name;
        std::function<void()> show;
    };
    const Case cases[] = {
        {"notice",
         [&] {
             orv::MsgBox(QStringLiteral("Error finding file ") + path
                             + QStringLiteral(". Please come back when you have the required information about your "
                                              "file."),
                         orv::MsgButtons::OkOnly, orv::MsgIcon::Exclamation);
         }},
        {"question",
         [&] {
             orv::MsgBoxChoice(QStringLiteral("The file ") + path
                                   + QStringLiteral(" may be open in another copy of Orvanto.\r\n\r\nOpen the file "
                                                    "anyway only if that copy is closed, or its computer has stopped."),
                               orv::MsgIcon::Exclamation, QStringLiteral("Open anyway"), QStringLiteral("Go back"));
         }},
    };
    for (const Case& c : cases) {
        const QStringList faults = faultsWhileShown(c.show, [](QWidget* box) {
            return layoutcheck::windowFaults(box) + layoutcheck::screenFaults(box);
        });
        EXPECT_TRUE(faults.isEmpty()) << c.name << ":\n" << faults.join(u'\n').toStdString();
    }
}

// The setup program asks for its settings file in the toolkit's Open dialog.
TEST_F(LayoutScreenDialogs, OpenDialogLiesOnTheScreen)
{
    orvtest::ProgramFolder folder;
    const QStringList faults = faultsWhileShown(
        [&] {
            orv::FileDialogRequest r;
            r.title = QStringLiteral("Open the settings file");
            r.initialDir = folder.path();
            r.filter = QStringLiteral("Settings (orvanto.ini)|orvanto.ini");
            orv::showFileDialog(r);
        },
        [](QWidget* dialog) { return layoutcheck::screenFaults(dialog); });
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// A window either program opens without a scene would go unchecked: each
// has one, and no scene is named after a window that no program opens.
TEST(LayoutScenes, EveryWindowEitherProgramOpensHasAScene)
{
    layoutscenes::prepareApplication();
    const QStringList windows = layoutscenes::windowsToCover();
    ASSERT_TRUE(windows.contains(QStringLiteral("frmSelectUnks")) && windows.contains(QStringLiteral("frmTabSetup")))
        << windows.join(u' ').toStdString();
    QStringList covered;
    for (const layoutscenes::Scene& s : layoutscenes::scenes()) {
        covered << layoutscenes::windowOf(s);
        EXPECT_TRUE(windows.contains(covered.last())) << s.name << " is named after no window";
    }
    for (const QString& w : windows)
        EXPECT_TRUE(covered.contains(w)) << w.toStdString() << " has no scene";
}

// The run is on the screen it asks for, so that a screen set up wrongly
// cannot pass for a larger text or a scaled one, and twips follow its dpi.
TEST(LayoutScreen, TwipsFollowTheDpiAskedFor)
{
    layoutscenes::prepareApplication();
    const QByteArray dpiAsked = qgetenv("ORV_LAYOUT_DPI");
    const QByteArray ratioAsked = qgetenv("ORV_LAYOUT_RATIO");
    const double dpi = dpiAsked.isEmpty() ? 96 : dpiAsked.toDouble();
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->logicalDotsPerInchY(), dpi);
    EXPECT_EQ(screen->devicePixelRatio(), ratioAsked.isEmpty() ? 1.0 : ratioAsked.toDouble());
    EXPECT_DOUBLE_EQ(orv::twipsPerPixel(), 1440.0 / dpi);
}

// The check on windows made to show one fault each.
class LayoutCheck : public ::testing::Test {
protected:
    static void SetUpTestSuite() { layoutscenes::prepareApplication(); }
    QWidget window;
    void SetUp() override
    {
        window.setObjectName(QStringLiteral("frmProbe"));
        window.resize(400, 300);
    }
    QStringList faults(const std::vector<AllowedOverlap>& allowed = {}, const std::vector<WidestText>& widest = {})
    {
        window.show();
        QApplication::processEvents();
        return layoutcheck::windowFaults(&window, allowed, widest);
    }
    static bool mentions(const QStringList& faults, const QString& a, const QString& b = {})
    {
        for (const QString& f : faults)
            if (f.contains(QStringLiteral("frmProbe")) && f.contains(a) && f.contains(b))
                return true;
        return false;
    }
};

TEST_F(LayoutCheck, FindsCaptionsCutOffInEveryKindOfControl)
{
    const QString longText = QStringLiteral("A caption far too long for its control");
    auto* button = new QPushButton(longText, &window);
    button->setObjectName(QStringLiteral("cmdNarrow"));
    button->setGeometry(10, 10, 60, 30);
    auto* option = new QRadioButton(longText, &window);
    option->setObjectName(QStringLiteral("optNarrow"));
    option->setGeometry(10, 50, 80, 20);
    auto* check = new QCheckBox(longText, &window);
    check->setObjectName(QStringLiteral("chkNarrow"));
    check->setGeometry(10, 80, 80, 20);
    auto* label = new QLabel(longText, &window);
    label->setObjectName(QStringLiteral("lblNarrow"));
    label->setGeometry(10, 110, 80, 20);
    auto* wrapped = new QLabel(longText + u' ' + longText, &window);
    wrapped->setObjectName(QStringLiteral("lblShort"));
    wrapped->setWordWrap(true);
    wrapped->setGeometry(10, 140, 150, 16);
    auto* group = new QGroupBox(longText, &window);
    group->setObjectName(QStringLiteral("frmNarrow"));
    group->setGeometry(200, 10, 60, 60);
    auto* notice = new QLineEdit(QStringLiteral("Printing completed."), &window);
    notice->setObjectName(QStringLiteral("txtNotice"));
    notice->setReadOnly(true);
    notice->setGeometry(200, 100, 60, 22);
    auto* tabs = new QTabWidget(&window);
    tabs->setGeometry(200, 150, 120, 100);
    tabs->addTab(new QWidget, longText);
    tabs->addTab(new QWidget, longText);

    const QStringList f = faults();
    for (const char* name : {"cmdNarrow", "optNarrow", "chkNarrow", "lblNarrow", "lblShort", "frmNarrow", "txtNotice"})
        EXPECT_TRUE(mentions(f, QLatin1String(name), QStringLiteral("needs"))) << name << '\n'
                                                                               << f.join(u'\n').toStdString();
    EXPECT_TRUE(mentions(f, QStringLiteral("tab \"A caption far too long")));
}

// A box must show its widest value: a spin control's bound (each kind of
// spin control the windows use), or the text the check is given for a box
// typed into; a box wide enough for them passes.
TEST_F(LayoutCheck, FindsBoxesTooNarrowForTheirWidestValue)
{
    const auto box = [this](const char* name, int top, int width) {
        auto* b = new QLineEdit(&window);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(10, top, width, 24);
        return b;
    };
    auto* formula = new orv::mscalc::UpDown(&window);
    formula->setGeometry(40, 10, 14, 24);
    formula->setMax(1000);
    formula->setBuddy(box("txtCountNarrow", 10, 26));
    auto* coupling = new orv::SpinControl(box("txtCouplingNarrow", 40, 26), &window);
    coupling->setGeometry(40, 40, 14, 24);
    coupling->setRange(0, 1000);
    auto* setup = new orv::UpDown(box("txtSetupNarrow", 70, 26), &window);
    setup->setGeometry(40, 70, 14, 24);
    setup->setRange(0, 1000);
    box("txtTypedNarrow", 100, 26)->setText(QStringLiteral("7"));
    auto* wide = new orv::mscalc::UpDown(&window);
    wide->setGeometry(300, 10, 14, 24);
    wide->setMax(1000);
    wide->setBuddy(box("txtWide", 10, 0));
    window.findChild<QLineEdit*>(QStringLiteral("txtWide"))->setGeometry(200, 10, 100, 24);

    const QStringList f = faults({}, {{"frmProbe", "txt*Narrow", "12345", "five digits"},
                                      {"frmProbe", "txtWide", "12345", "five digits"}});
    for (const char* name : {"txtCountNarrow", "txtCouplingNarrow", "txtSetupNarrow"})
        EXPECT_TRUE(mentions(f, QLatin1String(name), QStringLiteral("text \"1000\" needs")))
            << name << '\n'
            << f.join(u'\n').toStdString();
    EXPECT_TRUE(mentions(f, QStringLiteral("txtTypedNarrow: text \"12345\" needs"))) << f.join(u'\n').toStdString();
    EXPECT_FALSE(mentions(f, QStringLiteral("txtTypedNarrow: text \"7\""))) << f.join(u'\n').toStdString();
    EXPECT_FALSE(mentions(f, QStringLiteral("txtWide"))) << f.join(u'\n').toStdString();
}

// A status bar's panel must show its text, and the widest it may come to.
TEST_F(LayoutCheck, FindsStatusPanelsTooNarrow)
{
    QMainWindow main;
    main.setObjectName(QStringLiteral("frmProbe"));
    main.resize(400, 300);
    main.setCentralWidget(new QWidget);
    auto* bar = new QStatusBar(&main);
    main.setStatusBar(bar);
    const auto panel = [bar](const char* name, const QString& text, int width) {
        auto* l = new QLabel(text, bar);
        l->setObjectName(QLatin1String(name));
        l->setFixedWidth(width);
        bar->addWidget(l);
    };
    // Just wide enough for the text it shows now.
    const int now = QFontMetrics(bar->font()).horizontalAdvance(QStringLiteral("session 1")) + 2;
    panel("sbCut", QStringLiteral("time taken 00:01:02"), 40);
    panel("sbCounting", QStringLiteral("session 1"), now);
    panel("sbRoomy", QStringLiteral("session 1"), 3 * now);
    main.show();
    QApplication::processEvents();

    const QStringList f = layoutcheck::windowFaults(&main, {},
                                                    {{"frmProbe", "sbCounting", "session 999", "the last"},
                                                     {"frmProbe", "sbRoomy", "session 999", "the last"}});
    EXPECT_TRUE(mentions(f, QStringLiteral("sbCut: caption needs"))) << f.join(u'\n').toStdString();
    EXPECT_TRUE(mentions(f, QStringLiteral("sbCounting: text \"session 999\" needs"))) << f.join(u'\n').toStdString();
    EXPECT_EQ(f.size(), 2) << f.join(u'\n').toStdString();
}

TEST_F(LayoutCheck, FindsWindowsOffTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    window.move(screen.topLeft() + QPoint(20, 20));
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(layoutcheck::screenFaults(&window), QStringList());
    window.move(screen.right() - 100, screen.top() + 20);
    QApplication::processEvents();
    EXPECT_TRUE(mentions(layoutcheck::screenFaults(&window), QStringLiteral("runs off the screen")));
}

TEST_F(LayoutCheck, CaptionsThatFitPass)
{
    auto* button = new QPushButton(QStringLiteral("&Continue"), &window);
    button->setGeometry(10, 10, 90, 33);
    auto* option = new QRadioButton(QStringLiteral("alkyl"), &window);
    option->setGeometry(10, 60, 90, 20);
    auto* label = new QLabel(QStringLiteral("Set A (max 6)"), &window);
    label->setGeometry(10, 90, 120, 20);
    auto* group = new QGroupBox(QStringLiteral("Display"), &window);
    group->setGeometry(200, 10, 120, 120);
    auto* inside = new QRadioButton(QStringLiteral("Stick diagram"), group);
    inside->setGeometry(10, 40, 105, 20);
    EXPECT_EQ(faults(), QStringList());
}

// An option or check box needs its mark, its caption and the margin its
// style keeps around the caption for the focus frame (its size hint): one
// with room for the caption alone is found, as are those a pixel short.
TEST_F(LayoutCheck, FindsOptionsAndCheckBoxesWithoutTheStylesMargin)
{
    struct Case {
        const char* name;
        bool radio;
        int short_; // pixels less than the size hint
        bool fault;
    };
    const Case cases[] = {
        {"optCaptionOnly", true, 3, true},  {"optPixelShort", true, 1, true},  {"optWhole", true, 0, false},
        {"chkCaptionOnly", false, 3, true}, {"chkPixelShort", false, 1, true}, {"chkWhole", false, 0, false},
    };
    int top = 10;
    for (const Case& c : cases) {
        QAbstractButton* b = c.radio ? static_cast<QAbstractButton*>(new QRadioButton(&window))
                                     : new QCheckBox(&window);
        b->setObjectName(QLatin1String(c.name));
        b->setText(QStringLiteral("Lorentz curve"));
        b->setGeometry(10, top, b->sizeHint().width() - c.short_, b->sizeHint().height());
        top += 40;
    }
    const QStringList f = faults();
    for (const Case& c : cases)
        EXPECT_EQ(mentions(f, QLatin1String(c.name) + QStringLiteral(": caption needs")), c.fault)
            << c.name << '\n'
            << f.join(u'\n').toStdString();
}

TEST_F(LayoutCheck, FindsOverlapsOfVisibleSiblingsUnlessAllowed)
{
    auto* a = new QPushButton(QStringLiteral("&Help"), &window);
    a->setObjectName(QStringLiteral("cmdHelp"));
    a->setGeometry(10, 10, 80, 30);
    auto* b = new QPushButton(QStringLiteral("&Print"), &window);
    b->setObjectName(QStringLiteral("cmdPrint"));
    b->setGeometry(60, 20, 80, 30);
    auto* hidden = new QPushButton(QStringLiteral("&Quit"), &window);
    hidden->setObjectName(QStringLiteral("cmdHidden"));
    hidden->setGeometry(10, 10, 80, 30);
    hidden->hide();
    // A transparent label's empty right part may lie under a neighbour.
    auto* label = new QLabel(QStringLiteral("X is"), &window);
    label->setGeometry(10, 100, 200, 20);
    auto* box = new QLineEdit(&window);
    box->setGeometry(100, 100, 80, 20);

    const QStringList f = faults();
    EXPECT_TRUE(mentions(f, QStringLiteral("cmdHelp: overlaps cmdPrint"))) << f.join(u'\n').toStdString();
    EXPECT_EQ(f.size(), 1) << f.join(u'\n').toStdString();
    EXPECT_EQ(faults({{QStringLiteral("frmProbe"), QStringLiteral("cmdPrint"), QStringLiteral("cmdHelp"),
                       QStringLiteral("meant")}}),
              QStringList());
}

TEST_F(LayoutCheck, FindsControlsOverTheirFrameOrOutsideTheWindow)
{
    auto* group = new QGroupBox(QStringLiteral("subtype"), &window);
    group->setGeometry(10, 10, 150, 150);
    auto* first = new QRadioButton(QStringLiteral("alkyl"), group);
    first->setObjectName(QStringLiteral("optFirst"));
    first->setGeometry(8, 0, 100, 17); // drawn over the title
    auto* box = new QFrame(&window);
    box->setFrameShape(QFrame::Box);
    box->setGeometry(170, 10, 150, 100);
    auto* edge = new QLabel(QStringLiteral("Set A"), box);
    edge->setObjectName(QStringLiteral("lblOnLine"));
    edge->setGeometry(0, 40, 60, 20);
    auto* outside = new QPushButton(QStringLiteral("&Continue"), &window);
    outside->setObjectName(QStringLiteral("cmdOutside"));
    outside->setGeometry(350, 250, 90, 33);

    const QStringList f = faults();
    EXPECT_TRUE(mentions(f, QStringLiteral("optFirst: runs over the frame and title"))) << f.join(u'\n').toStdString();
    EXPECT_TRUE(mentions(f, QStringLiteral("lblOnLine: runs over the frame line"))) << f.join(u'\n').toStdString();
    EXPECT_TRUE(mentions(f, QStringLiteral("cmdOutside: runs over the window"))) << f.join(u'\n').toStdString();
}

TEST_F(LayoutCheck, FindsTabStopsOutOfSight)
{
    struct Case {
        const char* name;
        QRect at; // in the window, or in the clipping group box
        bool inGroup = false;
        Qt::FocusPolicy policy = Qt::StrongFocus;
        bool hidden = false;
        bool fault = false;
    };
    const Case cases[] = {
        {"cmdBelow", {10, 320, 90, 30}, false, Qt::StrongFocus, false, true},
        {"cmdRight", {410, 10, 90, 30}, false, Qt::TabFocus, false, true},
        {"cmdClipped", {10, 130, 90, 30}, true, Qt::StrongFocus, false, true},  // below the group's bottom
        {"cmdPartly", {10, 290, 90, 30}, false, Qt::StrongFocus, false, false}, // its top is seen
        {"cmdNoTab", {10, 320, 90, 30}, false, Qt::ClickFocus, false, false},
        {"cmdHidden", {10, 320, 90, 30}, false, Qt::StrongFocus, true, false},
    };
    auto* group = new QGroupBox(QStringLiteral("Types"), &window);
    group->setGeometry(200, 10, 150, 100);
    for (const Case& c : cases) {
        auto* b = new QPushButton(QStringLiteral("Go"), c.inGroup ? static_cast<QWidget*>(group) : &window);
        b->setObjectName(QLatin1String(c.name));
        b->setGeometry(c.at);
        b->setFocusPolicy(c.policy);
        b->setHidden(c.hidden);
    }
    window.show();
    QApplication::processEvents();
    const QStringList f = layoutcheck::tabStopFaults(&window);
    for (const Case& c : cases)
        EXPECT_EQ(mentions(f, QLatin1String(c.name) + QStringLiteral(": takes a Tab stop")), c.fault)
            << c.name << '\n'
            << f.join(u'\n').toStdString();
}

} // namespace
