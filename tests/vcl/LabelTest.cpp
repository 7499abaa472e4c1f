// Labels size themselves to their captions, so that no caption is clipped.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>
#include <memory>
#include <string>

#include "support/TestSupport.h"
#include "vcl/Forms.h"

namespace {

// The widths of the table were made for another font; here the caption's size in this font
// counts.
TFormSpec LabelsSpec() {
    // The boxes are deliberately unlike the captions' real sizes: Big has 20 by 10 for "Number Of
    // Units". A label that kept its box would fail the comparison with CaptionSize().
    return {"Labels",
            "Labels",
            100,
            100,
            481,
            292,
            11,
            {
                {"NameLabel", ckLabel, 8, 40, 28, 13, "Name", -1, cfCentred},
                {"ColourLabel", ckLabel, 8, 80, 30, 13, "Colour", -1, cfCentred},
                {"GridHeightLabel", ckLabel, 16, 192, 53, 13, "Grid Height"},
                {"PlayerColourLabel", ckLabel, 8, 8, 62, 13, "Player Colour"},
                {"Big", ckLabel, 200, 8, 20, 10, "Number Of Units", -1, cfNone, 19},
            }};
}

// What the label needs to show its caption whole, as QLabel itself measures it (at least the
// caption's advance and the font's height).
QSize CaptionSize(const TLabel* label) {
    // The cast is unchecked and relies on a TLabel's widget being a QLabel. The two expectations
    // below guard the yardstick itself, so that a hint too small for the text can't pass as the
    // right size.
    const QSize size = static_cast<QLabel*>(label->Widget())->sizeHint();
    const QFontMetrics metrics(label->Widget()->font());
    EXPECT_GE(size.width(), metrics.horizontalAdvance(QString::fromStdString(label->Caption())));
    EXPECT_GE(size.height(), metrics.height());
    return size;
}

// Reads the size the label reports, for comparison with what CaptionSize() measures on its widget.
QSize SizeOf(const TLabel* label) {
    return {label->Width(), label->Height()};
}

TEST(Label, TakesItsCaptionsSizeAtTheLeftAndTopItIsGiven) {
    TForm form;
    const TFormSpec spec = LabelsSpec();
    form.Build(spec);
    form.Show();
    test::ProcessEvents();
    for (const TComponentSpec& c : spec.Components) {
        SCOPED_TRACE(c.Name);
        auto* label = form.Find<TLabel>(c.Name);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->Left(), c.Left) << "a centred label keeps its left edge too";
        EXPECT_EQ(label->Top(), c.Top);
        EXPECT_EQ(SizeOf(label), CaptionSize(label));
    }
    // Both captions are a single line, so the difference in height comes from the font and shows
    // that Big's own font setting took effect.
    EXPECT_GT(form.Find<TLabel>("Big")->Height(), form.Find<TLabel>("NameLabel")->Height());
    // With no caption the width falls to 0 despite the 40 given below, but the height still holds
    // a line of the font.
    auto* empty = form.Add(std::make_unique<TLabel>(&form, "Empty"));
    empty->SetBounds(200, 60, 40, 13);
    EXPECT_EQ(empty->Width(), 0);
    EXPECT_GE(empty->Height(), QFontMetrics(empty->Widget()->font()).height());
    form.Close();
}

TEST(Label, FollowsItsCaptionAndFont) {
    TForm form;
    form.Build(LabelsSpec());
    auto* label = form.Find<TLabel>("NameLabel");
    const QSize before = SizeOf(label);
    // Neither the caption nor the font change is followed by a pass of the event loop: the new
    // size must be there as soon as the setter returns.
    label->SetCaption("A much longer caption");
    EXPECT_GT(label->Width(), before.width());
    EXPECT_EQ(SizeOf(label), CaptionSize(label));
    label->SetFontPixels(22);
    EXPECT_GT(label->Height(), before.height());
    EXPECT_EQ(SizeOf(label), CaptionSize(label));
    // While the label sizes itself, only the position is taken from the bounds; the 5 by 5 gives
    // way to the caption's size.
    label->SetBounds(30, 50, 5, 5);
    EXPECT_EQ(label->Left(), 30);
    EXPECT_EQ(label->Top(), 50);
    EXPECT_EQ(SizeOf(label), CaptionSize(label));
    // The form's font reaches the labels that take it.
    auto* colour = form.Find<TLabel>("ColourLabel");
    // Uses ColourLabel because NameLabel was given a font of its own above.
    const int width = colour->Width();
    form.SetFontPixels(16);
    EXPECT_GT(colour->Width(), width);
    EXPECT_EQ(SizeOf(colour), CaptionSize(colour));
}

TEST(Label, WithoutAutoSizeKeepsTheBoxItIsGiven) {
    TForm form;
    form.Build(LabelsSpec());
    auto* label = form.Find<TLabel>("GridHeightLabel");
    // Has to come before SetBounds(), because a label that sizes itself would replace the 53 by 13
    // at once. Build() has already done so with the same box from the table.
    label->SetAutoSize(false);
    label->SetBounds(16, 192, 53, 13);
    label->SetCaption("Grid Height, and more");
    EXPECT_EQ(SizeOf(label), QSize(53, 13));
    // Switching it back on is enough to fit the longer caption, with no new bounds or caption
    // needed.
    label->SetAutoSize(true);
    EXPECT_EQ(SizeOf(label), CaptionSize(label));
}

// An aligned label takes its width from the form and its height from the table: the 800 in the
// table gives way to the client width, while the 24 stays.
TEST(Label, AlignedToTheTopFollowsTheClientWidthAtTheTablesHeight) {
    TForm form;
    form.Build(
        {"Main",
         "Quorvane",
         0,
         0,
         700,
         500,
         11,
         {
             {"NumberUnits", ckLabel, 0, 0, 800, 24, "Number Of Units To Move", -1, cfAlignTop, 19},
             {"NumberOfUnits", ckEdit, 224, 0, 25, 24, "0", 0, cfNone, 13},
         }});
    form.Show();
    test::ProcessEvents();
    auto* label = form.Find<TLabel>("NumberUnits");
    EXPECT_EQ(label->Left(), 0);
    EXPECT_EQ(label->Top(), 0);
    EXPECT_EQ(label->Width(), form.ClientWidth());
    EXPECT_EQ(label->Height(), 24);
    // A much shorter caption must change neither measure, unlike in a label that isn't aligned.
    label->SetCaption("Units");
    EXPECT_EQ(label->Width(), form.ClientWidth());
    EXPECT_EQ(label->Height(), 24);
    // The form goes from 700 to 600 wide. The events are processed before the label is read, so
    // that the resize has reached it.
    form.SetBounds(0, 0, 600, 400);
    test::ProcessEvents();
    EXPECT_EQ(label->Width(), form.ClientWidth());
    EXPECT_EQ(label->Height(), 24);
    form.Close();
}

}  // namespace
