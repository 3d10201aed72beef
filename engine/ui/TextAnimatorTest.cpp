/*
 * Checks the animator through whole frames of a test harness, mostly by the glyph alphas that were
 * drawn, since the fixture uses the Fade preset. The last test reads the label's letter effects
 * directly instead.
 */
#include "engine/ui/TextAnimator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/test/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/NodeBuilder.h"

namespace Engine {
namespace {

// What a drawn frame shows of the label's letters: each glyph's alpha.
std::vector<float> DrawnAlphas(const Harness& harness) {
  std::vector<float> alphas;
  for (const auto* item : harness.Shown().ForPath("Canvas/Text")) {
    // Steps four vertices at a time, one quad per glyph, and takes the alpha of the quad's first
    // vertex.
    for (std::size_t v = 0; v < item->mesh.vertices.size(); v += 4) alphas.push_back(item->mesh.vertices[v].color.a);
  }
  return alphas;
}

bool AllAre(const std::vector<float>& alphas, float value) {
  // all_of is true for an empty list, so the check for empty keeps a frame without glyphs from
  // passing.
  return !alphas.empty() && std::all_of(alphas.begin(), alphas.end(), [&](float a) { return a == value; });
}

bool AnyBetween(const std::vector<float>& alphas) {
  return std::any_of(alphas.begin(), alphas.end(), [](float a) { return a > 0 && a < 1; });
}

class TextAnimatorTest : public ::testing::Test {
 protected:
  TextAnimatorTest() : harness_({.width = 400, .height = 200}) {
    NodeBuilder canvas(Node::Create("Canvas"));
    canvas.Add<Canvas>();
    auto text = canvas.Child("Text").Stretch();
    text.Label("Hello there", 36);
    label_ = text.Get<Label>();
    animator_ = &text.Add<TextAnimator>();
    animator_->preset = TextAnimator::Preset::Fade;
    animator_->delayPerLetter = 0.05f;
    animator_->letterDuration = 0.2f;
    // A linear ease makes a letter's alpha equal its progress, which keeps the expected values
    // easy to work out.
    animator_->ease = [](float t) { return t; };
  }

  Harness harness_;
  Label* label_ = nullptr;
  TextAnimator* animator_ = nullptr;
};

TEST_F(TextAnimatorTest, PlayingRunsEveryLetterFromItsStartToItsEnd) {
  harness_.Frame();
  EXPECT_TRUE(AllAre(DrawnAlphas(harness_), 0));  // a new text waits at the start
  animator_->Play();
  EXPECT_TRUE(animator_->IsPlaying());
  // By 0.2 s the first letter has had its full duration, the next few are partly faded in, and
  // those from the fifth on have barely begun or not at all.
  harness_.Advance(0.2);
  const auto midway = DrawnAlphas(harness_);
  EXPECT_TRUE(AnyBetween(midway));
  EXPECT_GT(midway.front(), midway.back());  // the first letter is further on
  harness_.Advance(0.7);                     // the last of ten letters starts 0.45 s in and lasts 0.2 s
  EXPECT_FALSE(animator_->IsPlaying());
  EXPECT_TRUE(AllAre(DrawnAlphas(harness_), 1));
}

TEST_F(TextAnimatorTest, ASkipRightAfterANewTextShowsTheEndStateInTheNextFrameWithNothingBetween) {
  animator_->Play();
  harness_.Advance(0.2);
  ASSERT_TRUE(AnyBetween(DrawnAlphas(harness_)));  // a frame caught midway is seen as such
  label_->SetText("Brand new words");
  animator_->SkipAtEndOfFrame();
  harness_.Frame();
  // This frame may still show the new text at its start state, since the skip is applied after
  // drawing; what must not appear is a partly faded letter.
  EXPECT_FALSE(AnyBetween(DrawnAlphas(harness_)));
  harness_.Frame();
  EXPECT_TRUE(AllAre(DrawnAlphas(harness_), 1));
  // The 5 + 3 + 5 letters of the new text; spaces draw no glyph.
  EXPECT_EQ(DrawnAlphas(harness_).size(), 13u);
  EXPECT_FALSE(animator_->IsPlaying());
  // The end state has to last: Step writes it again each frame and must not mistake the text for a
  // new one.
  for (int i = 0; i < 30; ++i) {
    harness_.Frame();
    EXPECT_TRUE(AllAre(DrawnAlphas(harness_), 1));
  }
}

TEST_F(TextAnimatorTest, APlayAskedForAtTheEndOfTheFrameStartsBeforeTheNextFrameIsDrawn) {
  harness_.Frame();
  animator_->PlayAtEndOfFrame();
  // The request is only stored so far; the end of the next frame turns it into a Play.
  EXPECT_FALSE(animator_->IsPlaying());
  harness_.Frame();
  EXPECT_TRUE(animator_->IsPlaying());
  // Play left the time at 0, so it takes this frame's Animation step to move the first letter off
  // its start.
  harness_.Frame();
  EXPECT_TRUE(AnyBetween(DrawnAlphas(harness_)));
}

TEST_F(TextAnimatorTest, ResetReturnsEveryLetterToTheStart) {
  animator_->Play();
  // Partway through, as the whole run takes 9 * 0.05 + 0.2 = 0.65 s.
  harness_.Advance(0.3);
  animator_->Reset();
  EXPECT_FALSE(animator_->IsPlaying());
  harness_.Frame();
  EXPECT_TRUE(AllAre(DrawnAlphas(harness_), 0));
  animator_->SkipToEnd();
  harness_.Frame();
  EXPECT_TRUE(AllAre(DrawnAlphas(harness_), 1));
}

TEST_F(TextAnimatorTest, BeginOnStartPlaysByItselfAndAgainForANewText) {
  NodeBuilder canvas(harness_.Find("Canvas").One());
  auto other = canvas.Child("Other").Stretch();
  other.Label("Auto", 36);
  auto& animator = other.Add<TextAnimator>();
  animator.beginOnStart = true;
  harness_.Frame();
  EXPECT_TRUE(animator.IsPlaying());
  // Long enough for four letters with the default timings: 3 * 0.03 + 0.25 = 0.34 s.
  harness_.Advance(1);
  EXPECT_FALSE(animator.IsPlaying());
  // The changed text version makes the next Step play again, because beginOnStart is set.
  other.Get<Label>()->SetText("Again");
  harness_.Frame();
  EXPECT_TRUE(animator.IsPlaying());
}

TEST_F(TextAnimatorTest, PresetsMoveScaleOrFadeEachLetter) {
  struct Case {
    TextAnimator::Preset preset;
    LetterEffect atStart;
  };
  // The values at an eased progress of 0: Pop has scale 0, Fade has alpha 0, and Rise has alpha 0
  // and sits the default riseDistance of 30 below its place.
  const std::vector<Case> cases{
      {TextAnimator::Preset::Pop, {{0, 0}, 0, Color::White()}},
      {TextAnimator::Preset::Fade, {{0, 0}, 1, Color(1, 1, 1, 0)}},
      {TextAnimator::Preset::Rise, {{0, -30}, 1, Color(1, 1, 1, 0)}},
  };
  for (const auto& c : cases) {
    animator_->preset = c.preset;
    // Reset and SkipToEnd write the effects at once, so no frame is needed before reading them.
    animator_->Reset();
    ASSERT_FALSE(label_->LetterEffects().empty());
    EXPECT_EQ(label_->LetterEffects().front(), c.atStart) << static_cast<int>(c.preset);
    animator_->SkipToEnd();
    // Every preset must end at the default effect, so that a finished letter looks as if it had no
    // animation.
    EXPECT_EQ(label_->LetterEffects().back(), LetterEffect{}) << static_cast<int>(c.preset);
  }
}

}  // namespace
}  // namespace Engine
