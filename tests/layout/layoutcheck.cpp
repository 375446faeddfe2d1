/*
 * Finds layout faults in a Qt window and returns each one as a line of text naming the window and
 * the control. windowFaults runs a Checker that walks containers recursively. Each control's
 * caption must fit its room. Among one container's visible controls, ink must not overlap unless
 * an AllowedOverlap pair names both, and must not run past the window, a group box's free area or
 * a frame line. Menu and tab bars get their own fit checks. inkRect narrows labels and check or
 * radio boxes to what they paint, and textNeed measures captions as the controls lay them out.
 * screenFaults and tabStopFaults check whole windows separately.
 */
#include "tests/layout/layoutcheck.h"

#include "mscalc/forms/calcwidgets.h"
#include "nmrcalc/forms/spincontrol.h"
#include "setup/forms/updown.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <cmath>

namespace layoutcheck {

namespace {

// Text may use the line's descent for nothing; a pixel of it may be cut.
constexpr int kHeightSlack = 1;

QString describe(const QRect& r) { return QStringLiteral("%1x%2").arg(r.width()).arg(r.height()); }

// Position, then size: a rectangle at (10, 4) of 120 by 16 reads "10,4 120x16".
QString rectText(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString quoted(QString text)
{
    // Newlines are shown as \n and carriage returns are dropped, so a message stays on one line. A
    // caption over 40 characters keeps its first 37 plus "...", 40 characters in all.
    text.replace(u'\n', QStringLiteral("\\n")).remove(QStringLiteral("\r"));
    if (text.size() > 40)
        text = text.left(37) + QStringLiteral("...");
    return u'"' + text + u'"';
}

// Returns the text each captioned kind shows (button text, label text, group box title, line box
// content) and is empty for any other widget. The result feeds control names and the patterns
// matched against them.
QString captionOf(const QWidget* w)
{
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text();
    if (auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    if (auto* g = qobject_cast<const QGroupBox*>(w))
        return g->title();
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text();
    return {};
}

// The size a plain or rich caption needs in `font`, wrapped to `wrapWidth`
// when it is above 0.
QSize textNeed(const QFont& font, const QString& text, int wrapWidth, bool rich, int flags)
{
    // Rich text is laid out in a QTextDocument with no margin, so only the text is measured. When
    // wrapped, the width reported is that of the widest line actually laid out, not the wrap
    // width. When unwrapped, the width is set to the ideal width, so lines break only where the
    // markup breaks them.
    if (rich) {
        QTextDocument doc;
        doc.setDefaultFont(font);
        doc.setDocumentMargin(0);
        doc.setHtml(text);
        if (wrapWidth > 0)
            doc.setTextWidth(wrapWidth);
        else
            doc.setTextWidth(doc.idealWidth());
        return {int(std::ceil(wrapWidth > 0 ? doc.idealWidth() : doc.size().width())),
                int(std::ceil(doc.size().height()))};
    }
    const QFontMetrics fm(font);
    // A width of 100000 stands for no limit, so plain text breaks only at its own newlines; a
    // positive wrap width adds word wrapping within it.
    const int width = wrapWidth > 0 ? wrapWidth : 100000;
    // The flags carry the caller's alignment and mnemonic handling, so with TextShowMnemonic an
    // '&' marker takes no width.
    return fm.boundingRect(QRect(0, 0, width, 100000), flags | (wrapWidth > 0 ? Qt::TextWordWrap : 0), text).size();
}

QStyleOptionButton buttonOption(const QAbstractButton* b)
{
    // The option is filled the way the button fills it for painting, since the style sizes and
    // places contents from these fields. The flat and default features apply only to push buttons.
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    if (auto* p = qobject_cast<const QPushButton*>(b)) {
        if (p->isFlat())
            opt.features |= QStyleOptionButton::Flat;
        if (p->isDefault())
            opt.features |= QStyleOptionButton::DefaultButton;
        if (p->autoDefault())
            opt.features |= QStyleOptionButton::AutoDefaultButton;
    }
    return opt;
}

QStyleOptionGroupBox groupOption(const QGroupBox* g)
{
    QStyleOptionGroupBox opt;
    opt.initFrom(g);
    opt.text = g->title();
    opt.lineWidth = 1;
    opt.midLineWidth = 0;
    opt.textAlignment = g->alignment();
    opt.subControls = QStyle::SC_GroupBoxFrame;
    if (!g->title().isEmpty())
        opt.subControls |= QStyle::SC_GroupBoxLabel;
    if (g->isCheckable())
        opt.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (g->isFlat())
        opt.features |= QStyleOptionFrame::Flat;
    return opt;
}

bool isRich(const QLabel* l)
{
    // Follows QLabel's own choice: the text is rich when the format says so, or when the format is
    // automatic and Qt::mightBeRichText guesses markup.
    return l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
}

// Where a label's text is drawn, in the label's coordinates.
QRect labelTextRect(const QLabel* l)
{
    // The contents rectangle loses the label's margin on every side. The text is wrapped to that
    // width only when word wrap is on, then clipped to the room and placed by the label's
    // alignment. Mnemonics are measured only when a buddy is set.
    const int m = l->margin();
    const QRect cr = l->contentsRect().adjusted(m, m, -m, -m);
    const QSize need = textNeed(l->font(), l->text(), l->wordWrap() ? cr.width() : 0, isRich(l),
                                int(l->alignment()) | (l->buddy() ? Qt::TextShowMnemonic : 0));
    return QStyle::alignedRect(l->layoutDirection(), l->alignment(), need.boundedTo(cr.size()), cr);
}

// Says which wrapping control a widget is: none, a push button whose caption wraps, or a check or
// radio box whose caption wraps beside its mark. Declared ahead so that markAndCaption can call
// wrapKind.
enum class Wrap { None, Button, Mark };
Wrap wrapKind(const QWidget* w);

// An option's or check box's mark and caption, in its own coordinates.
QRect markAndCaption(const QAbstractButton* b)
{
    const bool radio = qobject_cast<const QRadioButton*>(b) != nullptr;
    const QStyleOptionButton opt = buttonOption(b);
    const QRect mark = b->style()->subElementRect(
        radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &opt, b);
    if (b->text().isEmpty())
        return mark;
    const QRect text = b->style()->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents,
                                                  &opt, b);
    // A wrapping caption fills the room to the right of the mark and its spacing, left aligned and
    // centred vertically, and may take several lines.
    if (wrapKind(b) == Wrap::Mark) {
        const int gap = b->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &opt, b);
        const QRect room = b->rect().adjusted(mark.right() + 1 + gap, 0, 0, 0);
        const QSize need = textNeed(b->font(), b->text(), room.width(), false, Qt::TextShowMnemonic);
        return mark.united(
            QStyle::alignedRect(Qt::LeftToRight, Qt::AlignLeft | Qt::AlignVCenter, need.boundedTo(room.size()), room));
    }
    const QSize need = textNeed(b->font(), b->text(), 0, false, Qt::TextShowMnemonic);
    // An unwrapped caption starts at the contents' left edge and is centred on its middle row: a
    // middle row of 10 and a text height of 16 give a top of 2. Its width is clipped to the
    // contents.
    const QRect drawn(text.left(), text.center().y() - need.height() / 2, std::min(need.width(), text.width()),
                      need.height());
    return mark.united(drawn);
}

bool paintsWholeRect(const QWidget* w)
{
    // Any widget that fills its background, and any non-label, counts by its whole geometry. A
    // label does so only when it has a frame, a picture, no text or a styled background; otherwise
    // just its text counts.
    if (w->autoFillBackground())
        return true;
    if (auto* l = qobject_cast<const QLabel*>(w))
        return l->frameShape() != QFrame::NoFrame || !l->pixmap().isNull() || l->text().isEmpty()
            || w->testAttribute(Qt::WA_StyledBackground);
    return true;
}

// The row of a group box's top line as drawn (styles do not all draw it
// where they report it): the first row, near the box's right end, that
// differs from the ground above it. -1 when nothing is drawn there.
int drawnTopLine(const QGroupBox* g)
{
    // The box is rendered onto magenta so drawn pixels stand out from the ground. Only the box and
    // its background are drawn, not its children, because DrawChildren is not passed.
    QImage image(g->size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    const_cast<QGroupBox*>(g)->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    // The column sits 5 px in from the right edge, and each row from row 1 down is compared with
    // row 0; a box narrower than 5 px gives -1.
    const int x = g->width() - 5;
    if (x < 0)
        return -1;
    for (int y = 1; y < image.height(); ++y)
        if (image.pixel(x, y) != image.pixel(x, 0))
            return y;
    return -1;
}

// Space inside a group box's frame and below its title, in its coordinates.
QRect groupFreeArea(const QGroupBox* g)
{
    const QStyleOptionGroupBox opt = groupOption(g);
    QRect frame = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxFrame, g);
    // The frame top moves down to the drawn line when that line is lower; a result of -1 (nothing
    // found) leaves it in place. One pixel then comes off each side for the line itself. For
    // example, a reported top of 7 with the line drawn at 9 becomes 9 and then 10, and a title
    // ending at row 14 pushes it to 15.
    frame.setTop(std::max(frame.top(), drawnTopLine(g)));
    frame = frame.adjusted(1, 1, -1, -1);
    if (!g->title().isEmpty()) {
        const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
        frame.setTop(std::max(frame.top(), label.bottom() + 1));
    }
    return frame;
}

// Containers whose children are the window's own controls (not the parts of
// a composite control such as a spin box, list or text box).
bool isContainer(const QWidget* w)
{
    // Classes are compared exactly, not by inheritance, so a subclass of QFrame is not entered,
    // while any window always is.
    const QMetaObject* m = w->metaObject();
    return w->isWindow() || m == &QWidget::staticMetaObject || m == &QFrame::staticMetaObject
        || m == &QGroupBox::staticMetaObject || m == &QStackedWidget::staticMetaObject
        || m == &QStatusBar::staticMetaObject;
}

// A main window's status bar, if it has one (statusBar() would make one).
QStatusBar* statusBarOf(const QMainWindow* mw)
{
    return mw->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
}

QList<QWidget*> controlsOf(QWidget* container)
{
    // A main window offers only its central widget and its status bar; the menu bar is checked
    // separately, and no other part of the main window is checked.
    QList<QWidget*> out;
    if (auto* mw = qobject_cast<QMainWindow*>(container)) {
        if (mw->centralWidget())
            out << mw->centralWidget();
        if (QStatusBar* bar = statusBarOf(mw))
            out << bar;
        return out;
    }
    // Takes direct widget children that are not windows and whose size has been set
    // (Qt::WA_Resized); a child that was never sized is left out.
    for (QObject* o : container->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && !w->isWindow() && w->testAttribute(Qt::WA_Resized))
            out << w;
    }
    return out;
}

// A pattern with '*' and '?' wildcards, matched whole and ignoring case.
bool matches(const QString& pattern, const QString& text)
{
    // The wildcard pattern is anchored to the whole text, so "ok*" matches "OKButton" but not
    // "BigOK".
    const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(pattern),
                                QRegularExpression::CaseInsensitiveOption);
    return re.match(text).hasMatch();
}

// A control answers to its object name and to its class and caption.
bool names(const QString& pattern, const QWidget* w)
{
    const QString caption = captionOf(w);
    return matches(pattern, w->objectName())
        || matches(pattern, QString::fromLatin1(w->metaObject()->className()) + u' ' + quoted(caption));
}

// The setup window's controls that wrap their captions onto more lines.
Wrap wrapKind(const QWidget* w)
{
    const QString c = QString::fromLatin1(w->metaObject()->className());
    if (c.endsWith(QLatin1String("::WrapPushButton")))
        return Wrap::Button;
    if (c.endsWith(QLatin1String("::WrapCheckBox")) || c.endsWith(QLatin1String("::WrapRadioButton")))
        return Wrap::Mark;
    return Wrap::None;
}

bool isCentralWidget(const QWidget* w)
{
    auto* mw = qobject_cast<const QMainWindow*>(w->parentWidget());
    return mw && mw->centralWidget() == w;
}

// The central widget and the status bar, which the main window itself lays
// out to its edges.
bool isMainWindowPart(const QWidget* w)
{
    auto* mw = qobject_cast<const QMainWindow*>(w->parentWidget());
    return mw && (mw->centralWidget() == w || statusBarOf(mw) == w);
}

// Where a line box draws its text, as QLineEdit paints it: inside the frame
// and the text margins, two pixels in from each side.
QRect lineBoxTextRoom(const QLineEdit* e)
{
    QStyleOptionFrame opt;
    opt.initFrom(e);
    opt.rect = e->contentsRect();
    // The line width comes from the style's default frame width only when the box has a frame, as
    // for painting, and the read-only and sunken states match what the box would draw.
    opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    if (e->isReadOnly())
        opt.state |= QStyle::State_ReadOnly;
    opt.features = QStyleOptionFrame::None;
    const QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e).marginsRemoved(e->textMargins());
    return r.adjusted(2, 0, -2, 0);
}

// The texts a spin control's box shows at its bounds, by box.
QHash<const QWidget*, QStringList> spinBoundTexts(const QWidget* window)
{
    QHash<const QWidget*, QStringList> out;
    // A null buddy is skipped. Otherwise the box must fit both bounds as text: a range of 0 to 250
    // adds "0" and "250". The three spin classes expose their bounds under different names.
    const auto add = [&out](const QLineEdit* box, int min, int max) {
        if (box)
            out.insert(box, {QString::number(min), QString::number(max)});
    };
    for (const auto* s : window->findChildren<orv::SpinControl*>())
        add(s->buddy(), s->minimum(), s->maximum());
    for (const auto* s : window->findChildren<orv::UpDown*>())
        add(s->buddy(), s->minimum(), s->maximum());
    for (const auto* s : window->findChildren<orv::mscalc::UpDown*>())
        add(s->buddy(), s->Min(), s->Max());
    return out;
}

// Checks one window. The constructor gathers the texts each control must fit and the window's
// display name, and run walks the window once, collecting faults. allowed_ is held by reference,
// so the vector must outlive the Checker.
class Checker {
public:
    Checker(QWidget* window, const std::vector<AllowedOverlap>& allowed, const std::vector<WidestText>& widest)
        : window_(window), allowed_(allowed), widest_(spinBoundTexts(window))
    {
        // Keeps the class name after its last colon, so "ns::Name" becomes "Name"; a WidestText
        // window pattern may name either the object or this short class name.
        const QString className = QString::fromLatin1(window->metaObject()->className()).section(u':', -1);
        for (const WidestText& t : widest)
            if (matches(t.window, window->objectName()) || matches(t.window, className))
                for (auto* w : window->findChildren<QWidget*>())
                    if (matches(t.control, w->objectName()))
                        widest_[w] << t.text;
        windowName_ = window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                                     : window->objectName();
        if (!window->windowTitle().isEmpty())
            windowName_ += QStringLiteral(" (") + window->windowTitle() + u')';
    }
    QStringList run()
    {
        walk(window_);
        return faults_;
    }

private:
    QWidget* window_;
    const std::vector<AllowedOverlap>& allowed_;
    QHash<const QWidget*, QStringList> widest_; // what a control must show besides its text
    QString windowName_;
    QStringList faults_;

    void fault(const QWidget* w, const QString& what)
    {
        faults_ << windowName_ + QStringLiteral(": ") + controlName(w) + QStringLiteral(": ") + what;
    }

    bool allowed(const QWidget* a, const QWidget* b) const
    {
        // The pair may match in either order, but the window pattern is tried only on the object
        // name, unlike WidestText, which also tries the class.
        for (const AllowedOverlap& o : allowed_)
            if (matches(o.window, window_->objectName())
                && ((names(o.first, a) && names(o.second, b)) || (names(o.first, b) && names(o.second, a))))
                return true;
        return false;
    }

    void walk(QWidget* container)
    {
        if (auto* mw = qobject_cast<QMainWindow*>(container))
            checkMenuBar(mw);
        // Captions are checked for every control, even hidden ones. The overlap and inside checks
        // use only the shown controls, and only siblings in the same container are compared pair
        // by pair.
        const QList<QWidget*> all = controlsOf(container);
        QList<QWidget*> shown;
        for (QWidget* w : all) {
            checkCaption(w);
            // A control placed wholly outside its container is never seen.
            if (w->isVisibleTo(window_) && w->geometry().intersects(container->rect()))
                shown << w;
        }
        checkInside(container, shown);
        for (int i = 0; i < shown.size(); ++i)
            for (int j = i + 1; j < shown.size(); ++j) {
                // Ink rectangles are compared, so a label's empty area or a check box's unused
                // width can overlap a neighbour without a fault.
                const QRect overlap = inkRect(shown[i]).intersected(inkRect(shown[j]));
                if (!overlap.isEmpty() && !allowed(shown[i], shown[j]))
                    fault(shown[i], QStringLiteral("overlaps ") + controlName(shown[j]) + QStringLiteral(" by ")
                                        + describe(overlap) + QStringLiteral(" px"));
            }
        for (QWidget* w : shown) {
            // A tab widget is not a container itself: its tab captions are checked, and each page
            // is walked as a container of its own.
            if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
                checkTabs(tabs->tabBar());
                for (int i = 0; i < tabs->count(); ++i)
                    walk(tabs->widget(i));
            } else if (isContainer(w)) {
                walk(w);
            }
        }
    }

    // Controls must stay inside the window, a group box's frame below its
    // title, and a boxed frame's line.
    void checkInside(QWidget* container, const QList<QWidget*>& shown)
    {
        // A control touching the window's right or bottom edge looks cut off.
        QRect room = container->rect().adjusted(0, 0, -1, -1);
        // The room's right and bottom edges are one pixel in from the container's edges, so in a
        // 200 px wide window a control ending at x 199 runs over and one ending at 198 fits.
        QString where = QStringLiteral("the window");
        if (auto* g = qobject_cast<QGroupBox*>(container)) {
            // For a group box the room is its free area, so a control touching the frame line or
            // reaching up into the title counts as running over.
            room = groupFreeArea(g);
            where = QStringLiteral("the frame and title of ") + controlName(g);
        } else if (!container->isWindow() && qobject_cast<QFrame*>(container)
                   && static_cast<QFrame*>(container)->frameShape() != QFrame::NoFrame) {
            room = container->contentsRect();
            where = QStringLiteral("the frame line of ") + controlName(container);
        } else if (!container->isWindow() && !isCentralWidget(container)) {
            // A plain container clips its controls like a window does, but its
            // edges are not drawn; a status bar lays out its own panels.
            return;
        }
        for (QWidget* w : shown) {
            const QRect ink = inkRect(w);
            if (!isMainWindowPart(w) && !room.contains(ink))
                fault(w, QStringLiteral("runs over ") + where + QStringLiteral(" (drawn at ") + rectText(ink)
                             + QStringLiteral(", room ") + rectText(room) + u')');
        }
    }


    void checkCaption(QWidget* w)
    {
        // Wrapping buttons and boxes return after this check, so the general branches below never
        // see them. A wrapping push button's room is its rectangle less 3 px on each side and 2 px
        // at top and bottom.
        if (const Wrap wrap = wrapKind(w); wrap != Wrap::None) {
            auto* b = static_cast<QAbstractButton*>(w);
            QRect room = b->rect().adjusted(3, 2, -3, -2);
            if (wrap == Wrap::Mark) {
                const QStyleOptionButton opt = buttonOption(b);
                const bool radio = qobject_cast<QRadioButton*>(w) != nullptr;
                const QRect mark = b->style()->subElementRect(
                    radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &opt, b);
                const int gap = b->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &opt, b);
                room = b->rect().adjusted(mark.right() + 1 + gap, 0, 0, 0);
            }
            checkFit(w, textNeed(b->font(), b->text(), room.width(), false, Qt::TextShowMnemonic), room.size());
            return;
        }
        if (auto* l = qobject_cast<QLabel*>(w)) {
            if (!l->pixmap().isNull())
                return;
            const int m = l->margin();
            const QRect cr = l->contentsRect().adjusted(m, m, -m, -m);
            const auto need = [&](const QString& text) {
                return textNeed(l->font(), text, l->wordWrap() ? cr.width() : 0, isRich(l),
                                int(l->alignment()) | (l->buddy() ? Qt::TextShowMnemonic : 0));
            };
            // The current text and then every widest text are each measured as the label would lay
            // them out.
            if (!l->text().isEmpty())
                checkFit(w, need(l->text()), cr.size());
            for (const QString& t : widest_.value(w))
                checkFit(w, need(t), cr.size(), t);
        } else if (auto* b = qobject_cast<QPushButton*>(w)) {
            if (b->text().isEmpty())
                return;
            const QStyleOptionButton opt = buttonOption(b);
            const QRect cr = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
            QSize need = textNeed(b->font(), b->text(), 0, false, Qt::TextShowMnemonic);
            if (!b->icon().isNull())
                need.rwidth() += b->iconSize().width() + 4;
            checkFit(w, need, cr.size());
        } else if (qobject_cast<QRadioButton*>(w) || qobject_cast<QCheckBox*>(w)) {
            // The mark, the caption and the margin the style keeps around
            // the caption for its focus frame: what its size hint asks for.
            auto* box = static_cast<QAbstractButton*>(w);
            if (box->text().isEmpty())
                return;
            const QSize text = textNeed(box->font(), box->text(), 0, false, Qt::TextShowMnemonic);
            // Width is judged by the size hint against the box's width, and height by one
            // unwrapped text line against the box's height.
            checkFit(w, QSize(box->sizeHint().width(), text.height()), box->size());
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            if (g->title().isEmpty())
                return;
            const QStyleOptionGroupBox opt = groupOption(g);
            const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
            // The title runs over once its rectangle reaches the last column, and the width it
            // needs is its right edge plus 2. For example, a title ending at column 119 needs 121
            // px, so a 120 px box fails.
            if (label.right() >= g->width() - 1)
                fault(w, QStringLiteral("title needs ") + QString::number(label.right() + 2)
                             + QStringLiteral(" px, the box is ") + QString::number(g->width()));
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            if (e->echoMode() != QLineEdit::Normal)
                return;
            // What it shows now, and the widest values it may come to show.
            QStringList texts = widest_.value(e);
            if (!e->text().isEmpty())
                texts << e->text();
            const QRect room = lineBoxTextRoom(e);
            for (const QString& t : texts)
                checkFit(w, textNeed(e->font(), t, 0, false, 0), room.size(), t);
        }
    }

    void checkFit(const QWidget* w, const QSize& need, const QSize& room, const QString& value = {})
    {
        // Width must fit exactly, but height may exceed the room by kHeightSlack, so text 16 px
        // tall passes in a 15 px room while 17 px fails.
        if (need.width() > room.width() || need.height() > room.height() + kHeightSlack)
            fault(w, (value.isEmpty() ? QStringLiteral("caption") : QStringLiteral("text ") + quoted(value))
                         + QStringLiteral(" needs ") + describe(QRect(QPoint(), need)) + QStringLiteral(" px, has ")
                         + describe(QRect(QPoint(), room)));
    }

    // Every menu shows in the bar, none behind its overflow button.
    void checkMenuBar(QMainWindow* mw)
    {
        auto* bar = mw->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
        if (!bar || !bar->isVisibleTo(window_))
            return;
        for (QAction* a : bar->actions()) {
            const QRect r = bar->actionGeometry(a);
            // An empty geometry, or one outside the bar, means the action is not laid out in the
            // bar itself.
            if (a->isVisible() && !a->isSeparator() && (r.isEmpty() || !bar->rect().contains(r)))
                faults_ << windowName_ + QStringLiteral(": menu ") + quoted(a->text())
                               + QStringLiteral(": not in the menu bar (at ") + rectText(r) + QStringLiteral(", bar ")
                               + rectText(bar->rect()) + u')';
        }
    }

    void checkTabs(QTabBar* bar)
    {
        const int padding = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
        for (int i = 0; i < bar->count(); ++i) {
            const QRect r = bar->tabRect(i);
            const int need = textNeed(bar->font(), bar->tabText(i), 0, false, Qt::TextShowMnemonic).width() + padding;
            // The space a tab has is cut off at the bar's right end: a tab at x 300 that is 100 px
            // wide, in a 350 px bar, has 50 px.
            const int has = std::min(r.width(), bar->width() - r.left());
            if (has < need)
                faults_ << windowName_ + QStringLiteral(": tab ") + quoted(bar->tabText(i))
                               + QStringLiteral(": caption needs ") + QString::number(need)
                               + QStringLiteral(" px, has ") + QString::number(has);
        }
    }
};

} // namespace

QString controlName(const QWidget* w)
{
    // Uses the object name when one is set, else the class name plus the quoted caption, such as
    // QLabel "Name:".
    if (!w->objectName().isEmpty())
        return w->objectName();
    const QString caption = captionOf(w);
    return QString::fromLatin1(w->metaObject()->className()) + (caption.isEmpty() ? QString() : u' ' + quoted(caption));
}

QRect inkRect(const QWidget* w)
{
    // Results are in the parent's coordinates. A label that does not paint its whole rectangle
    // gives only its text, and a check or radio box without a filled background gives its mark and
    // caption; anything else gives its geometry.
    if (auto* l = qobject_cast<const QLabel*>(w); l && !paintsWholeRect(w))
        return labelTextRect(l).translated(w->pos());
    if (auto* b = qobject_cast<const QAbstractButton*>(w);
        b && (qobject_cast<const QRadioButton*>(w) || qobject_cast<const QCheckBox*>(w)) && !w->autoFillBackground())
        return markAndCaption(b).translated(w->pos());
    return w->geometry();
}

QStringList windowFaults(QWidget* window, const std::vector<AllowedOverlap>& allowed,
                         const std::vector<WidestText>& widest)
{
    return Checker(window, allowed, widest).run();
}

QStringList screenFaults(QWidget* window)
{
    const QScreen* screen = window->screen();
    if (!screen)
        return {window->objectName() + QStringLiteral(": on no screen")};
    // The frame geometry includes the window's border and title bar, and the available geometry
    // leaves out reserved areas such as task bars, so the whole frame must fit within the usable
    // space.
    const QRect frame = window->frameGeometry();
    const QRect room = screen->availableGeometry();
    if (room.contains(frame))
        return {};
    return {window->objectName() + QStringLiteral(": its frame ") + rectText(frame)
            + QStringLiteral(" runs off the screen's ") + rectText(room)};
}

QStringList tabStopFaults(QWidget* window)
{
    QStringList faults;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // Skips controls of other windows and those that do not take focus by Tab, are disabled or
        // are hidden.
        if (w->window() != window || !(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || !w->isVisibleTo(window))
            continue;
        // What is left of it once every container up to the window has
        // clipped it.
        QRect seen = w->rect();
        // Each step moves the rectangle into the parent's coordinates and clips it to the parent:
        // a control at x 250 in a 200 px wide group box clips to nothing.
        for (const QWidget* c = w; c != window; c = c->parentWidget())
            seen = seen.translated(c->pos()).intersected(c->parentWidget()->rect());
        if (seen.isEmpty())
            faults << window->objectName() + QStringLiteral(": ") + controlName(w)
                          + QStringLiteral(": takes a Tab stop but is not on screen (at ")
                          + rectText(QRect(w->mapTo(window, QPoint(0, 0)), w->size())) + QStringLiteral(", window ")
                          + rectText(window->rect()) + u')';
    }
    return faults;
}

} // namespace layoutcheck
