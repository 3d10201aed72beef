/*
 * Checks what a ProgressionBar instantiated on the HUD canvas shows at rest, during its
 * level-complete sequence and after sliding or blurring. The fixture joins a player holding two
 * small stages, a UI bed and a localizer with two phrases. A test first wins levels through
 * Complete, which changes the player's state and leaves the bar alone; the bar picks the change up
 * in Init or PlayLevelComplete. Animations are stepped through the harness, so positions and fills
 * can be compared at chosen moments.
 */
#include "ui/widgets/ProgressionBar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/hub/GameState.h"
#include "common/testing/FakeLocalizer.h"
#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "content/testing/TestContentPack.h"
#include "engine/core/Clock.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "player/Player.h"
#include "player/testing/PlayerTestBed.h"
#include "ui/testing/UiTestBed.h"
#include "ui/widgets/AnimatedTextLabel.h"
#include "ui/widgets/FeatureBar.h"
#include "ui/widgets/TextLabel.h"
#include "ui/widgets/WidgetTestScreen.h"

namespace Vevidu::Game {
namespace {

// Levels take the ids right after their stage's, so stage one runs up to 900405 and stays clear of
// the reward's 900499 and of stage two.
constexpr std::int32_t kFirstStage = 900400;
constexpr std::int32_t kSecondStage = 900500;
constexpr std::int32_t kReward = 900499;

// Stage one: levels 1 to 5 (templates 900401..900405) with a reward; stage
// two: levels 6 to 8 (900501..900503) without one.
TestContentPack Stages() {
  TestContentPack pack;
  pack.Add(kReward, "stage_reward");
  // The pack keeps its templates in a vector: each one is filled before the next is added.
  const auto stage = [&pack](std::int32_t etid, int firstLevel, int count, std::int32_t reward, std::int32_t next) {
    for (int i = 0; i < count; ++i) {
      const std::int32_t levelEtid = etid + 1 + i;
      game::EntityTemplate& level = pack.Add(levelEtid, "level_" + std::to_string(levelEtid));
      auto& reference = *level.mutable_components()->mutable_word_level_reference();
      reference.set_level_id(firstLevel + i);
      reference.set_stage_id(etid);
      // Links the levels into a chain that crosses from stage one to stage two: 900402 points to
      // 900403, and 900405, the last of its stage, to 900500 + 1 = 900501.
      reference.set_next_level_id(i + 1 < count ? levelEtid + 1 : next + 1);
      level.mutable_components()->mutable_derived()->set_word_level_stage_parent(etid);
    }
    game::EntityTemplate& et = pack.Add(etid, "stage_" + std::to_string(etid));
    auto& words = *et.mutable_components()->mutable_word_stage();
    words.set_stage_id(etid);
    // A reward of 0 stands for no reward; the hidden gift icon expected in stage two rests on it.
    words.set_completion_reward_etid(reward);
    et.mutable_components()->mutable_derived()->set_next_word_stage_id(next);
    for (int i = 0; i < count; ++i) words.add_word_levels(etid + 1 + i);
  };
  stage(kFirstStage, 1, 5, kReward, kSecondStage);
  stage(kSecondStage, 6, 3, 0, 0);
  return pack;
}

class ProgressionBarTest : public ::testing::Test {
 protected:
  // The phrases must be in place before the bar names a level, since the tests compare the
  // finished text. The body runs once player_ and bed_ exist, so the canvas is there to hold the
  // bar.
  ProgressionBarTest() : player_(Stages()) {
    Common::CultureInfo::SetCurrentCulture(Common::CultureInfo("en-US"));
    localizer_.SetPhrase(Common::Loc::GeneralSheet, "level_label", "Level {levelNum}");
    localizer_.SetPhrase(Common::Loc::GeneralSheet, "level_complete_label", "Level {levelNum} complete!");
    bar_ =
        Testing::Instantiate("UI/Widgets/ProgressionBar", *bed_.Bindings.UI.HUDCanvas).GetComponent<ProgressionBar>();
  }
  ~ProgressionBarTest() override { Common::CultureInfo::ResetCurrentCulture(); }

  // Wins the levels of stage one up to the `count`th, the last one attempted.
  void Complete(int count) {
    Player& player = player_.Player();
    // The stage is started on the first call and reused by later ones, so its levels join the same
    // stage instance.
    if (stage_ == nullptr) stage_ = &player.StartStage(*player.GetEntityTemplateById(kFirstStage));
    // won_ carries over between calls: Complete(2) followed by Complete(5) wins only levels 3, 4
    // and 5.
    for (; won_ < count; ++won_) {
      const std::int32_t etid = kFirstStage + 1 + won_;
      game::WordLevelPersistentState& level =
          player.StartLevel(*player.GetEntityTemplateById(etid), *stage_,
                            Common::DateTime(2025, 1, 6, 9, 0, 0, Common::DateTimeKind::Utc));
      level.set_has_ever_been_completed(true);
      level.set_completed(true);
      player_.Record().set_last_level_attempted(etid);
    }
  }
  // Counts by each divider's own active flag, so a hidden parent would not change the result.
  int ShownDividers() const {
    int shown = 0;
    for (const auto& divider : bar_->LevelDividers) shown += divider->ActiveSelf() ? 1 : 0;
    return shown;
  }

  // Members are destroyed in reverse order, so the UI bed goes while the player still exists.
  PlayerTestBed player_;
  UiTestBed bed_;
  Common::FakeLocalizer localizer_;
  // Not owned here: the component belongs to the node instantiated on the HUD canvas.
  ProgressionBar* bar_ = nullptr;
  game::EntityInstance* stage_ = nullptr;
  int won_ = 0;
};

// The cases share one player and one bar, so they must stay in rising order of wins; Init is
// called again for each and has to replace what the case before left behind.
TEST_F(ProgressionBarTest, ShowsTheCurrentLevelOfTheStage) {
  struct Case {
    int completed;
    std::string label;
    int dividers;
    int segments;
    float fill;
    bool gift;
  };
  // Two wins out of five put level 3 on the button and fill 2/5, with 5 − 1 = 4 dividers.
  const std::vector<Case> cases{
      {2, "Level 3", 4, 5, 2.0F / 5, true},
      // All five won: the last level is taken and, being completed, the next one, in stage two.
      {5, "Level 6", 2, 3, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.completed);
    Complete(c.completed);
    bar_->Init();
    EXPECT_EQ(bar_->ButtonLevelLabel->Text(), c.label);
    EXPECT_EQ(ShownDividers(), c.dividers);
    // The spacing is looked up by the number of levels itself, so five levels read entry 5, not
    // entry 4.
    EXPECT_FLOAT_EQ(bar_->DividerLayoutGroup->spacing, bar_->DividerSpacing[c.segments]);
    EXPECT_FLOAT_EQ(bar_->FillBar->FillAmount(), c.fill);
    EXPECT_FLOAT_EQ(bar_->PreviewFillBar->FillAmount(), 0);
    EXPECT_EQ(bar_->GiftIcon->ActiveSelf(), c.gift);
    EXPECT_TRUE(bar_->PlayNextLevelSection->GetNode().ActiveSelf());
    EXPECT_FALSE(bar_->LevelCompleteSection->GetNode().ActiveSelf());
  }
}

TEST_F(ProgressionBarTest, WithoutAnAttemptedLevelTheBarIsEmpty) {
  bar_->Init();
  EXPECT_EQ(bar_->ButtonLevelLabel->Text(), "");
  EXPECT_EQ(ShownDividers(), 0);
  EXPECT_FLOAT_EQ(bar_->FillBar->FillAmount(), 0);
  EXPECT_FALSE(bar_->GiftIcon->ActiveSelf());
}

// Follows the sequence on the clock: the slide takes 0.3 s, the fill waits 0.4 s more, the task
// ends at 1.6 s, and the section's fade runs on after that.
TEST_F(ProgressionBarTest, PlayLevelCompleteFillsOneMoreSegmentAndEndsAfterOnePointSixSeconds) {
  Complete(2);
  bar_->Init();
  FeatureBar* featureBar = FeatureBar::Create(bed_.UI, false);
  ASSERT_NE(featureBar, nullptr);
  const Engine::Vec2 rest = bar_->Containiner->Rect().AnchoredPosition();
  // Won after Init, so the bar still stands at 2/5 when the sequence starts and has a segment left
  // to fill.
  Complete(3);
  const double start = Engine::Clock::Main().UnscaledTime();
  Engine::Task<bool> sequence = bar_->PlayLevelComplete(kFirstStage + 3);
  EXPECT_FLOAT_EQ(bar_->PreviewFillBar->FillAmount(), 3.0F / 5) << "the preview at once";
  EXPECT_FLOAT_EQ(bar_->FillBar->FillAmount(), 2.0F / 5);
  EXPECT_EQ(bar_->Containiner->Rect().AnchoredPosition(), (Engine::Vec2{rest.x, rest.y - 1050}));
  EXPECT_EQ(bar_->LevelCompleteLabel->Text(), "Level 3 complete!");
  EXPECT_FALSE(bar_->PlayNextLevelSection->GetNode().ActiveSelf());
  EXPECT_FALSE(featureBar->Hidden()) << "the feature bar slides in beside it";
  // Just past the 0.3 s slide and well before the fill may start, so the container is at rest
  // while the fill is unchanged.
  bed_.Harness.Advance(0.32);
  EXPECT_EQ(bar_->Containiner->Rect().AnchoredPosition(), rest);
  EXPECT_FLOAT_EQ(bar_->FillBar->FillAmount(), 2.0F / 5) << "the fill waits 0.4 s after the slide";
  while (!sequence.IsCompleted() && Engine::Clock::Main().UnscaledTime() - start < 5) bed_.Harness.Frame();
  ASSERT_TRUE(sequence.IsCompleted());
  EXPECT_TRUE(sequence.Result());
  // The sequence is noticed as complete only at a frame's end, hence the tolerance of 0.05 s.
  EXPECT_NEAR(Engine::Clock::Main().UnscaledTime() - start, 1.6, 0.05);
  EXPECT_FLOAT_EQ(bar_->FillBar->FillAmount(), 3.0F / 5);
  EXPECT_FLOAT_EQ(bar_->LevelCompleteSection->alpha, 1) << "the section fades later";
  bed_.Harness.Advance(1.8);
  EXPECT_FLOAT_EQ(bar_->LevelCompleteSection->alpha, 0);
  EXPECT_EQ(bar_->LevelCompleteLabel->Text(), "") << "cleared when the fade ends";
  EXPECT_EQ(bar_->LevelCompleteLabel->GetNode().Rect().AnchoredPosition(), bar_->LevelCompleteTargetAnchor);
}

// The reward template is in the pack but carries no level reference. The task is complete without
// a single frame, and the play section from Init is still showing.
TEST_F(ProgressionBarTest, ATemplateThatIsNoLevelEndsAtOnce) {
  bar_->Init();
  Engine::Task<bool> sequence = bar_->PlayLevelComplete(kReward);
  ASSERT_TRUE(sequence.IsCompleted());
  EXPECT_FALSE(sequence.Result());
  EXPECT_TRUE(bar_->PlayNextLevelSection->GetNode().ActiveSelf());
}

// The slide moves the container and the blur changes the parent of the bar's own node, so each is
// checked on its own object, and each must be undone exactly.
TEST_F(ProgressionBarTest, SlidingAndBlurringPutTheBarBackWhereItWas) {
  bar_->Init();
  const Engine::Vec2 rest = bar_->Containiner->Rect().AnchoredPosition();
  bed_.Harness.Await(bar_->HideAnimated());
  EXPECT_EQ(bar_->Containiner->Rect().AnchoredPosition(), (Engine::Vec2{rest.x, rest.y - 1050}));
  bed_.Harness.Await(bar_->ShowAnimated());
  EXPECT_EQ(bar_->Containiner->Rect().AnchoredPosition(), rest);
  bar_->Blur();
  EXPECT_EQ(bar_->GetNode().Parent(), bed_.Bindings.UI.BackgroundCanvas);
  bar_->UnBlur();
  EXPECT_EQ(bar_->GetNode().Parent(), bed_.Bindings.UI.HUDCanvas);
}

}  // namespace
}  // namespace Vevidu::Game
