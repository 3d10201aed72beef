/*
 * Checks ProgressBar in both modes on a small scene built afresh for each test, with phrases from
 * a fake localizer and time moved by hand through the harness. The fixture starts in size mode;
 * UseFillMode adds the image that switches the widget over, and has to run before the Setup or
 * animation it should affect. Expected sizes follow from the 400 by 300 widget that is the bar's
 * parent, so half progress is 200 wide or 150 high.
 */
#include "ui/widgets/ProgressBar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/testing/FakeLocalizer.h"
#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "engine/test/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/NodeBuilder.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Engine::NodeBuilder;

// A bar 400 wide and 300 high, its bar rectangle anchored at the left middle,
// its caption beside it; fill mode adds a filled image.
class ProgressBarTest : public ::testing::Test {
 protected:
  ProgressBarTest() : harness_({.width = 800, .height = 800}) {
    // The expected captions contain comma grouping such as "1,234", so the culture is fixed here
    // instead of being taken from the machine.
    Common::CultureInfo::SetCurrentCulture(Common::CultureInfo("en-US"));
    localizer_.SetPhrase(Common::Loc::GeneralSheet, "progress_bar_label", "{numerator} / {denominator}");
    NodeBuilder canvas(Engine::Node::Create("Canvas"));
    canvas.Add<Engine::Canvas>();
    auto widget = canvas.Child("ProgressBar").Size(400, 300);
    bar_ = &widget.GetNode();
    progress_ = &widget.Add<ProgressBar>();
    auto fillBar = widget.Child("Bar").Anchor(Engine::AnchorPreset::Left).Size(100, 40).Image(Engine::Color::White());
    progress_->progressBar = fillBar.GetNode();
    auto caption = widget.Child("Caption").Size(400, 60);
    progress_->progressBarText = caption.Add<TextLabel>();
  }
  // The culture is set through a static call and outlives the fixture, so it is put back for
  // whatever runs next.
  ~ProgressBarTest() override { Common::CultureInfo::ResetCurrentCulture(); }

  Engine::Image& UseFillMode() {
    auto fill = NodeBuilder(*bar_).Child("Fill").Stretch().Image(Engine::Color::White());
    fill.Filled(Engine::Image::FillMethod::Horizontal);
    progress_->progressBarFill = *fill.Get<Engine::Image>();
    return *fill.Get<Engine::Image>();
  }
  // The inner rectangle that gets resized, whereas bar_ is the outer widget node that holds the
  // ProgressBar component and serves as the parent.
  Engine::Node& Bar() { return *progress_->progressBar.Get(); }
  std::string Caption() { return progress_->progressBarText->Text(); }

  Common::FakeLocalizer localizer_;
  Engine::Harness harness_;
  Engine::Node* bar_ = nullptr;
  ProgressBar* progress_ = nullptr;
};

TEST_F(ProgressBarTest, FillModeShowsTheFractionWithinAFullBar) {
  struct Case {
    std::int32_t cur, total;
    float fill;
    std::string caption;
  };
  // Fill is cur / total held to 0..1, while the caption keeps the raw numbers: 1234 / 5000 gives
  // 0.2468, and 600 of 450 fills the bar but still reads "600 / 450".
  const std::vector<Case> cases{
      {225, 450, 0.5f, "225 / 450"},
      {600, 450, 1, "600 / 450"},  // above the total: a full bar
      {-20, 450, 0, "-20 / 450"},
      {1234, 5000, 0.2468f, "1,234 / 5,000"},
      {7, 0, 0, "7 / 0"},  // no total: an empty bar
  };
  Engine::Image& fill = UseFillMode();
  for (const auto& c : cases) {
    progress_->Setup(c.cur, c.total);
    EXPECT_NEAR(fill.FillAmount(), c.fill, 1e-6) << c.cur << "/" << c.total;
    EXPECT_EQ(Caption(), c.caption);
    EXPECT_EQ(progress_->CurSetValue(), c.cur);
    EXPECT_EQ(progress_->CurSetTotal(), c.total);
    EXPECT_EQ(Bar().Rect().SizeDelta(), (Engine::Vec2{100, 40})) << "fill mode leaves the bar's size alone";
  }
}

TEST_F(ProgressBarTest, SizeModeSizesTheBarWithinItsParent) {
  struct Case {
    bool vertical;
    float minimum;
    std::int32_t cur, total;
    Engine::Vec2 size;
    bool shown;
  };
  // The untouched axis keeps the 100 by 40 set before each case: 5 of 10 gives 200 by 40 across
  // and 100 by 150 upwards.
  const std::vector<Case> cases{
      {false, 0, 0, 10, {0, 40}, false},  // a zero minimum and no progress hide the bar
      {false, 20, 0, 10, {20, 40}, true},  {false, 0, 5, 10, {200, 40}, true},
      {false, 0, 15, 10, {400, 40}, true},                                     // clamped to the parent's width
      {false, 20, -5, 10, {20, 40}, true},                                     // below 0: the minimum
      {false, 0, -5, 10, {0, 40}, false},  {false, 20, 3, 0, {20, 40}, true},  // no total: the minimum
      {true, 0, 5, 10, {100, 150}, true},  {true, 30, 0, 10, {100, 30}, true},
      {true, 0, 20, 10, {100, 300}, true}, {true, 0, 0, 10, {100, 0}, false},
  };
  for (const auto& c : cases) {
    // Each Setup leaves its result in the rectangle, so the size is restored first; otherwise a
    // vertical case would inherit the width of the horizontal case before it.
    Bar().Rect().SetSizeDelta({100, 40});
    progress_->fillVertically = c.vertical;
    // The minimum goes to the axis under test and the other is zeroed, so no value carries over
    // from the previous case.
    progress_->minProgressBarWidth = c.vertical ? 0 : c.minimum;
    progress_->minProgressBarHeight = c.vertical ? c.minimum : 0;
    progress_->Setup(c.cur, c.total);
    const auto label = std::to_string(c.cur) + "/" + std::to_string(c.total) + (c.vertical ? " vertical" : "");
    EXPECT_EQ(Bar().Rect().SizeDelta(), c.size) << label;
    EXPECT_EQ(Bar().ActiveSelf(), c.shown) << label;
  }
}

TEST_F(ProgressBarTest, TheCaption) {
  progress_->Setup(1500, 3000);
  EXPECT_EQ(Caption(), "1,500 / 3,000");
  // This must be an ASSERT, because calling back() on an empty list is undefined.
  ASSERT_FALSE(localizer_.Lookups().empty());
  const auto& lookup = localizer_.Lookups().back();
  EXPECT_EQ(lookup.sheet, Common::Loc::GeneralSheet);
  EXPECT_EQ(lookup.key, "progress_bar_label");
  EXPECT_EQ(lookup.subs, (Common::LocSubstitutions{{"numerator", "1,500"}, {"denominator", "3,000"}}));

  progress_->progressLocKey = "";
  progress_->Setup(1500, 3000);
  EXPECT_EQ(Caption(), "1500") << "an empty key writes the bare value";

  progress_->progressBarText = Engine::Ref<TextLabel>();
  progress_->Setup(10, 20);  // no caption label: nothing to write, and no fault
  // 10 of 20 is half of 400, which shows that the bar is still drawn without a label.
  EXPECT_EQ(Bar().Rect().SizeDelta().x, 200);
}

TEST_F(ProgressBarTest, StoringTheValueOrTotalDrawsNothing) {
  progress_->Setup(1, 4);
  progress_->SetValue(3);
  progress_->SetTotal(8);
  // Still 1 of 4 of the 400 width; a redraw with 3 of 8 would have given 150.
  EXPECT_EQ(Bar().Rect().SizeDelta().x, 100);
  EXPECT_EQ(Caption(), "1 / 4");
  EXPECT_EQ(progress_->CurSetValue(), 3);
  EXPECT_EQ(progress_->CurSetTotal(), 8);
}

TEST_F(ProgressBarTest, AnimatingInFillModeWritesTheCaptionAtOnceAndEndsOnTheValue) {
  Engine::Image& fill = UseFillMode();
  progress_->Setup(0, 200);
  // Delay and duration add up to 0.75 s, and the steps below land at 0.2, 0.45 and 0.8 s. At 0.45
  // s the tween is 0.2 s in, 40% of its time, where out-quad gives 1 - 0.6 * 0.6 = 0.64, so the
  // fill is near 0.48.
  auto animation = progress_->AnimateProgressBar(150, 0.5f, 0.25f);
  EXPECT_EQ(Caption(), "150 / 200");
  EXPECT_EQ(progress_->CurSetValue(), 0) << "the value is stored only at the end";
  harness_.Advance(0.2);
  EXPECT_EQ(fill.FillAmount(), 0) << "still in the delay";
  harness_.Advance(0.25);
  EXPECT_GT(fill.FillAmount(), 0.375f) << "out-quad is past half way at half time";
  EXPECT_LT(fill.FillAmount(), 0.75f);
  EXPECT_FALSE(animation.IsCompleted());
  harness_.Advance(0.35);
  ASSERT_TRUE(animation.IsCompleted());
  EXPECT_FLOAT_EQ(fill.FillAmount(), 0.75f);
  EXPECT_EQ(progress_->CurSetValue(), 150);
}

TEST_F(ProgressBarTest, AnimatingInSizeModeWaitsTheWholeSecondsOfHalfTheDurationBeforeTheCaption) {
  struct Case {
    float duration;
    double captionAfter;  // seconds
  };
  // Half the duration is cut to whole seconds: 4.5 s gives 2.25 and waits 2 s, while 1.9 s gives
  // 0.95 and does not wait.
  for (const Case c : {Case{0.5f, 0}, Case{3, 1}, Case{1.9f, 0}, Case{4.5f, 2}}) {
    // Drawing 0 with no minimum hides the bar again, so each round starts from the hidden state.
    progress_->Setup(0, 100);
    auto animation = progress_->AnimateProgressBar(50, c.duration, 0);
    EXPECT_TRUE(Bar().ActiveSelf()) << "the hidden bar is shown to grow";
    if (c.captionAfter == 0) {
      EXPECT_EQ(Caption(), "50 / 100") << c.duration << " s: the caption at the start";
    } else {
      harness_.Advance(c.captionAfter - 0.1);
      EXPECT_EQ(Caption(), "0 / 100") << c.duration;
      harness_.Advance(0.15);
      EXPECT_EQ(Caption(), "50 / 100") << c.duration;
    }
    // Brings the clock to 0.1 s before the end, or 0.15 s when there was no caption wait. For 3 s
    // the stops are 0.9, 1.05, 2.9 and 3.1.
    harness_.Advance(c.duration - c.captionAfter - 0.15);
    EXPECT_FALSE(animation.IsCompleted()) << c.duration;
    EXPECT_LT(Bar().Rect().SizeDelta().x, 200);
    harness_.Advance(0.2);
    ASSERT_TRUE(animation.IsCompleted()) << c.duration;
    EXPECT_EQ(Bar().Rect().SizeDelta(), (Engine::Vec2{200, 40}));
    EXPECT_EQ(progress_->CurSetValue(), 50);
  }
}

TEST_F(ProgressBarTest, AnAnimationOfADestroyedBarEndsWithoutTouchingIt) {
  progress_->Setup(0, 100);
  auto animation = progress_->AnimateProgressBar(80, 3, 0);
  // A 3 s duration waits 1 s for the caption, so the bar is destroyed during that wait. From here
  // on the test reads just the task, as progress_ points at a component of the destroyed node.
  Engine::Object::Destroy(bar_);
  harness_.Advance(3.5);
  EXPECT_TRUE(animation.IsCompleted());
}

}  // namespace
}  // namespace Vevidu::Game
