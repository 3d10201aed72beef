/*
 * Checks the label's animation by what is drawn, not only by the animator's state. The fixture
 * puts one label with a fade on a small canvas, and its helpers read the alpha of the letters from
 * the last frame. Tests then trigger, play or skip and step the harness to see which frames show
 * letters partly faded. A frame must run before the helpers have anything new to read.
 */
#include "ui/widgets/AnimatedTextLabel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/test/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/NodeBuilder.h"
#include "engine/ui/TextAnimator.h"

namespace Vevidu::Game {
namespace {

using Engine::NodeBuilder;

// A label whose letters fade in one after another over 0.5 s in all.
class AnimatedTextLabelTest : public ::testing::Test {
 protected:
  AnimatedTextLabelTest() : harness_({.width = 400, .height = 200}) {
    NodeBuilder canvas(Engine::Node::Create("Canvas"));
    canvas.Add<Engine::Canvas>();
    auto text = canvas.Child("Text").Stretch();
    text.Label<AnimatedTextLabel>("Welcome", 36);
    label_ = text.Get<AnimatedTextLabel>();
    animator_ = &text.Add<Engine::TextAnimator>();
    animator_->preset = Engine::TextAnimator::Preset::Fade;
    // "Welcome" has seven letters: the last one starts at 6 x 0.05 = 0.3 s and is done 0.2 s
    // later, at 0.5 s.
    animator_->delayPerLetter = 0.05f;
    animator_->letterDuration = 0.2f;
  }

  // Each drawn letter's alpha in the last frame.
  std::vector<float> Drawn() const {
    std::vector<float> alphas;
    for (const auto* item : harness_.Shown().ForPath("Canvas/Text")) {
      // Each letter is drawn as four vertices, so every fourth one gives one alpha per letter.
      for (std::size_t v = 0; v < item->mesh.vertices.size(); v += 4) alphas.push_back(item->mesh.vertices[v].color.a);
    }
    return alphas;
  }
  bool AllAt(float alpha) const {
    const auto alphas = Drawn();
    // The check for empty matters, because all_of is true for an empty list and a label that drew
    // nothing would pass. The comparison is exact, so a letter at 0.99 does not count as fully
    // shown.
    return !alphas.empty() && std::all_of(alphas.begin(), alphas.end(), [&](float a) { return a == alpha; });
  }
  bool Midway() const {
    const auto alphas = Drawn();
    // One letter strictly between hidden and shown is enough.
    return std::any_of(alphas.begin(), alphas.end(), [](float a) { return a > 0 && a < 1; });
  }

  Engine::Harness harness_;
  AnimatedTextLabel* label_ = nullptr;
  Engine::TextAnimator* animator_ = nullptr;
};

TEST_F(AnimatedTextLabelTest, ATriggerPlaysTheLettersOneFrameEndLater) {
  harness_.Frame();
  ASSERT_TRUE(AllAt(0)) << "a label that does not begin on start waits at the start";
  label_->TriggerAnimIfRelevant();
  EXPECT_FALSE(animator_->IsPlaying()) << "not before the end of the frame";
  harness_.Frame();
  EXPECT_TRUE(animator_->IsPlaying());
  // At 0.1 s the first letter is still inside its 0.2 s fade.
  harness_.Advance(0.1);
  EXPECT_TRUE(Midway());
  // With the 0.1 s before, this goes past the 0.5 s that the whole text needs.
  harness_.Advance(0.5);
  EXPECT_TRUE(AllAt(1));
}

TEST_F(AnimatedTextLabelTest, ATriggerOfALabelThatBeginsOnStartLeavesItsAnimationAlone) {
  animator_->beginOnStart = true;
  harness_.Frame();
  EXPECT_TRUE(animator_->IsPlaying()) << "it plays by itself once shown";
  harness_.Advance(1);
  ASSERT_TRUE(AllAt(1));
  label_->TriggerAnimIfRelevant();
  // A trigger would act only at the end of a frame, so several frames are watched for a late
  // restart.
  for (int i = 0; i < 5; ++i) {
    harness_.Frame();
    EXPECT_FALSE(animator_->IsPlaying());
    EXPECT_TRUE(AllAt(1));
  }
}

TEST_F(AnimatedTextLabelTest, ASkipRightAfterANewTextDrawsNoFrameOfTheAnimation) {
  // Both modes are covered because SkipAnimation takes a different path for each.
  for (bool beginOnStart : {false, true}) {
    animator_->beginOnStart = beginOnStart;
    label_->PlayImmediate();
    harness_.Advance(0.1);
    // Proves that Midway can catch a running animation; otherwise the checks for its absence below
    // would mean little.
    ASSERT_TRUE(Midway()) << beginOnStart << ": the test can see a frame in the middle";
    // The texts differ between the passes, so the second pass also sets a text the label does not
    // show yet.
    label_->SetText(beginOnStart ? "Another text" : "A new text");
    label_->SkipAnimation();
    for (int i = 0; i < 30; ++i) {
      harness_.Frame();
      EXPECT_FALSE(Midway()) << beginOnStart << " frame " << i;
      EXPECT_FALSE(animator_->IsPlaying()) << beginOnStart << " frame " << i;
    }
    EXPECT_TRUE(AllAt(1)) << beginOnStart;
    // Spaces draw no letter: "A new text" gives 8 and "Another text" gives 11, which shows that
    // the new text was drawn.
    EXPECT_EQ(Drawn().size(), beginOnStart ? 11u : 8u) << "the letters of the new text";
  }
}

TEST_F(AnimatedTextLabelTest, PlayingNowStartsFromTheFirstLetter) {
  // Begins from the finished state, so a play that failed to go back to the first letter would
  // leave all letters shown.
  animator_->SkipToEnd();
  harness_.Frame();
  label_->PlayImmediate();
  EXPECT_TRUE(animator_->IsPlaying());
  harness_.Frame();
  // The first frame may still have every letter hidden or the first one partly faded; what it must
  // not show is the finished text.
  EXPECT_TRUE(Midway() || AllAt(0));
  harness_.Advance(1);
  EXPECT_TRUE(AllAt(1));
}

TEST_F(AnimatedTextLabelTest, WithoutAnAnimatorNothingHappensAndTapsStillPassThrough) {
  // Removed at once, so the calls below already find no animator on the node.
  Engine::Object::DestroyImmediate(animator_);
  label_->TriggerAnimIfRelevant();
  label_->PlayImmediate();
  label_->SkipAnimation();
  harness_.Frame();
  EXPECT_FALSE(label_->RaycastTarget());
  EXPECT_EQ(label_->Text(), "Welcome");
}

}  // namespace
}  // namespace Vevidu::Game
