// The small windows' shared look: captions fitted to controls designed for
// a narrower type.
#include "core/forms/formlook.h"

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <gtest/gtest.h>
#include <memory>

using namespace orv;

namespace {

// An option or a check box, one control of each kind per case.
std::unique_ptr<QAbstractButton> makeBox(bool radio, const QString& text, QWidget* parent)
{
    if (radio)
        return std::make_unique<QRadioButton>(text, parent);
    return std::make_unique<QCheckBox>(text, parent);
}

} // namespace

// A group whose captions are a few pixels wider than their controls shrinks
// together until each shows whole with the margin its style keeps for the
// focus frame (what its size hint asks); shorter captions fitted again grow
// back to the window's type, and a caption that never fits stops at the
// least size.
TEST(FitCaptions, OptionsAndCheckBoxesShowTheirCaptionsWithTheStylesMargin)
{
    for (const bool radio : {true, false}) {
        const char* kind = radio ? "option" : "check box";
        QWidget window;
        QFont type = window.font();
        type.setPointSizeF(10);
        window.setFont(type);
        auto wide = makeBox(radio, QStringLiteral("Lorentz curve"), &window);
        auto other = makeBox(radio, QStringLiteral("Stick diagram"), &window);
        // Room for the caption itself but not for the margin around it.
        const int width = wide->sizeHint().width() - 3;
        for (QAbstractButton* b : {wide.get(), other.get()})
            b->setGeometry(0, 0, width, wide->sizeHint().height());

        fitCaptionsToButtons({wide.get(), other.get()});
        EXPECT_LT(wide->font().pointSizeF(), 10) << kind;
        EXPECT_EQ(wide->font(), other->font()) << kind << ": one size for the group";
        for (QAbstractButton* b : {wide.get(), other.get()})
            EXPECT_LE(b->sizeHint().width(), width) << kind << " " << b->text().toStdString();

        wide->setText(QStringLiteral("Lines"));
        other->setText(QStringLiteral("Sticks"));
        fitCaptionsToButtons({wide.get(), other.get()});
        EXPECT_EQ(wide->font().pointSizeF(), 10) << kind << ": grown back";

        wide->setText(QString(40, u'W'));
        fitCaptionsToButtons({wide.get(), other.get()}, 7);
        EXPECT_EQ(wide->font().pointSizeF(), 7) << kind << ": no smaller than the least size";
    }
}
