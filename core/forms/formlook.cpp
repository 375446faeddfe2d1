/*
 * Places the student program's windows by their designed twips, gives windows, labels and buttons
 * their colours, and shrinks fonts until text fits the designed control sizes. Placement is
 * relative to the main window when one is registered. Without one, it is centred across the screen
 * below modOrvan.ScreenTopOffset, so the start window must set that offset from
 * startScreenTopOffset before other windows are placed. The two fitting routines measure with
 * QFontMetrics and step the font down until the text fits or the minimum size is reached.
 */
#include "core/forms/formlook.h"

#include "core/coreservices.h"
#include "core/modorvan.h"
#include "platform/basic.h"
#include "platform/forms/formregistry.h"
#include "platform/forms/geometry.h"
#include "platform/forms/pictures.h"
#include "platform/twips.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>

namespace orv {

// Example: a screen 11520 twips high gives (11520 - 6500) / 2 = 2510; a screen shorter than 6500
// twips would give a negative offset, so it is held at 1.
int startScreenTopOffset() { return std::max(1, CInt((screenHeightTwips() - 6500) / 2.0)); }

bool mainWindowRectTwips(int& left, int& top, int& width)
{
    QWidget* main = forms::find(forms::names::frmOVMain);
    if (!main)
        return false;
    const QRect r = formRectTwips(main);
    left = r.x();
    top = r.y();
    width = r.width();
    return true;
}

void placeOnMainWindow(QWidget* w, int topOffsetTw, int widthTw, int designedHeightTw)
{
    // The caption's extra height is added on top of the designed height, so the inner area keeps
    // its designed size.
    const int height = designedHeightTw + CaptionExtraTwips();
    int left = 0, top = 0, width = 0;
    // Example: a main window at left 1000 and 9000 wide, with a 6500-wide window, gives left 1000
    // + (9000 - 6500) / 2 = 2250.
    if (mainWindowRectTwips(left, top, width))
        setFormGeometry(w, left + (width - widthTw) / 2, top + topOffsetTw, widthTw, height);
    else
        setFormGeometry(w, (screenWidthTwips() - widthTw) / 2, modOrvan.ScreenTopOffset + topOffsetTw, widthTw, height);
}

void placeBeforeMainWindow(QWidget* w, int widthTw, int designedHeightTw)
{
    setFormGeometry(w, (screenWidthTwips() - widthTw) / 2, modOrvan.ScreenTopOffset + 2250, widthTw,
                    designedHeightTw + CaptionExtraTwips());
}

void applyFormLook(QWidget* w, std::uint32_t backColour)
{
    w->setWindowIcon(programIcon());
    setBackColour(w, PaletteColour(backColour));
}

void applyLabelLook(QLabel* l, std::uint32_t backColour)
{
    setBackColour(l, PaletteColour(backColour));
    l->setWordWrap(true);
}

void applyButtonLook(QPushButton* b, std::uint32_t backColour)
{
    const QColor c = vbColour(PaletteColour(backColour));
    // darker(115) gives the pressed state about 87% of the normal brightness.
    b->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: 1px solid #404040; }"
                                    "QPushButton:pressed { background-color: %2; }"
                                    "QPushButton:disabled { color: #808080; }")
                         .arg(c.name(), c.darker(115).name()));
}

void fitTextToLabel(QLabel* l, double minPoints)
{
    QFont f = l->font();
    // A font sized in pixels (twips-exact faces) shrinks a pixel at a time,
    // down to the pixels of the smallest point size.
    const bool pixels = f.pointSizeF() <= 0;
    // Example: 6.5 points at 15 twips per pixel is 6.5 * 20 / 15 = 8.67 pixels, so the pixel loop
    // stops at 9 pixels.
    const double minPixels = minPoints * 20.0 / twipsPerPixel();
    for (;;) {
        const QFontMetrics fm(f);
        // The 100000-high box leaves the text height unclipped, so the measured height is what the
        // wrapped text needs; the width is never below 1.
        const QRect need = fm.boundingRect(QRect(0, 0, std::max(1, l->width() - 2 * l->margin()), 100000),
                                           Qt::TextWordWrap | int(l->alignment()), l->text());
        // Each pass that does not fit takes one pixel or half a point off, and the loop also ends
        // at the minimum, where the text may still overflow.
        if (need.height() <= l->height())
            break;
        if (pixels) {
            if (f.pixelSize() - 1 < minPixels)
                break;
            f.setPixelSize(f.pixelSize() - 1);
        } else {
            if (f.pointSizeF() - 0.5 < minPoints)
                break;
            f.setPointSizeF(f.pointSizeF() - 0.5);
        }
    }
    l->setFont(f);
}

namespace {

// Whether `b`'s caption shows whole in `f`: a push button's in the room its
// style leaves inside the bevel; an option's or check box's beside its mark
// with the margin the style keeps around the caption for the focus frame,
// measured as the control's size hint measures it.
bool captionFits(const QAbstractButton* b, const QFont& f)
{
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    const QFontMetrics fm(f);
    const QSize text = fm.boundingRect(QRect(0, 0, 100000, 100000), Qt::TextShowMnemonic, b->text()).size();
    const bool radio = qobject_cast<const QRadioButton*>(b) != nullptr;
    if (radio || qobject_cast<const QCheckBox*>(b)) {
        if (b->text().isEmpty())
            return true;
        const QSize caption = b->style()->itemTextRect(fm, QRect(), Qt::TextShowMnemonic, false, b->text()).size();
        const QSize need = b->style()->sizeFromContents(radio ? QStyle::CT_RadioButton : QStyle::CT_CheckBox, &opt,
                                                        caption, b);
        // One pixel of height overflow is allowed, to absorb rounding between the font's line
        // height and the control's height.
        return need.width() <= b->width() && text.height() <= b->height() + 1;
    }
    const QRect room = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
    return text.width() <= room.width() && text.height() <= room.height() + 1;
}

} // namespace

void fitCaptionsToButtons(const QList<QAbstractButton*>& group, double minPoints)
{
    if (group.isEmpty())
        return;
    // Each fitting starts again from the window's type, so that a group whose
    // captions change may grow back.
    QFont f = group.front()->parentWidget() ? group.front()->parentWidget()->font() : group.front()->font();
    // A font sized in pixels has no point size to step down, so the group is left in its current
    // font.
    if (f.pointSizeF() <= 0)
        return;
    const auto fits = [&f](const QAbstractButton* b) { return captionFits(b, f); };
    // Each step is half a point. Example: 9 points with a 6.5 minimum tries at most 8.5, 8, 7.5, 7
    // and 6.5; the group then gets that size whether or not every caption fits.
    while (f.pointSizeF() - 0.5 >= minPoints && !std::all_of(group.begin(), group.end(), fits))
        f.setPointSizeF(f.pointSizeF() - 0.5);
    for (QAbstractButton* b : group)
        b->setFont(f);
}

void makeContinueButton(QPushButton* b)
{
    b->setText(QStringLiteral("&Continue"));
    b->setToolTip(QStringLiteral("Click here to proceed"));
    applyButtonLook(b);
}

} // namespace orv
