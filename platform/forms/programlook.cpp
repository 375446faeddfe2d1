/*
 * Sets the application's look: a proxy style that draws group box frames as an etched line cut
 * where the title stands and gives option and check box captions a fixed spacing, plus the program
 * font and a fixed-pitch face. useProgramLook installs the style and the font after useScreenDpi.
 * The font helpers can also be called on their own.
 */
#include "platform/forms/programlook.h"

#include "platform/forms/geometry.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionGroupBox>

namespace orv {

namespace {

// Changes only group box frame geometry and drawing and two caption spacings; every other request
// goes to the wrapped default style.
class ProgramStyle : public QProxyStyle {
public:
    // The frame's top line runs through the middle of the title.
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget) const override
    {
        const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        // Only the frame rectangle of a group box changes; every other sub-control keeps the base
        // style's geometry.
        if (control == CC_GroupBox && box && sub == SC_GroupBoxFrame) {
            QRect frame = option->rect;
            // With no title the frame fills the whole rectangle; otherwise its top moves down to
            // the vertical centre of the label.
            if (!box->text.isEmpty())
                frame.setTop(QProxyStyle::subControlRect(control, option, SC_GroupBoxLabel, widget).center().y());
            return frame;
        }
        return QProxyStyle::subControlRect(control, option, sub, widget);
    }

    // An etched line, broken where the title stands.
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        if (control != CC_GroupBox || !box) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        // The frame is drawn here only when the option asks for it.
        if (box->subControls & SC_GroupBoxFrame) {
            QRegion room(option->rect);
            if (!box->text.isEmpty())
                room -= subControlRect(control, option, SC_GroupBoxLabel, widget).adjusted(-2, 0, 2, 0);
            const QRect frame = subControlRect(control, option, SC_GroupBoxFrame, widget);
            painter->save();
            painter->setClipRegion(room);
            painter->setPen(option->palette.color(QPalette::Dark));
            // A dark rectangle, then a light one offset by one pixel inside it, gives the etched
            // double line.
            painter->drawRect(frame.adjusted(0, 0, -2, -2));
            painter->setPen(option->palette.color(QPalette::Light));
            painter->drawRect(frame.adjusted(1, 1, -1, -1));
            painter->restore();
        }
        QStyleOptionGroupBox rest = *box;
        // The base style then draws the title and any check mark, but not a frame of its own over
        // this one.
        rest.subControls &= ~SC_GroupBoxFrame;
        QProxyStyle::drawComplexControl(control, &rest, painter, widget);
    }

    // Captions stand as close to their marks as on the system the windows
    // were designed for.
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_RadioButtonLabelSpacing || metric == PM_CheckBoxLabelSpacing)
            return 4;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

} // namespace

QFont programFont()
{
    QFont f;
    // The first of these families that is installed is used, at 8 points.
    f.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
    f.setPointSizeF(8);
    return f;
}

QString fixedPitchFamily()
{
    const QStringList installed = QFontDatabase::families();
    // Returns the first of the two faces found installed, in this order.
    for (const QString& name : {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")})
        if (installed.contains(name))
            return name;
    return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}

void useProgramLook()
{
    useScreenDpi();
    // QApplication takes ownership of the style object.
    QApplication::setStyle(new ProgramStyle);
    QApplication::setFont(programFont());
}

} // namespace orv
