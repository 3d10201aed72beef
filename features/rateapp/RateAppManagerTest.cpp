// The rate-app flow over the real star prompt, the player's pipeline and the
// store's review stand-in: who is asked at which rate-app version, what each
// answer leaves in the player record, and the review that follows five stars.

#include "features/rateapp/AndroidRateAppManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/TestLogSink.h"
#include "features/ads/ForcedPromptCommands.h"
#include "features/softprompts/SoftPromptTemplates.h"
#include "platform/review/ReviewManager.h"
#include "player/Player.h"
#include "player/testing/PlayerTestBed.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/testing/UiTestBed.h"

namespace Vevidu::Game {
namespace {

constexpr const char* kRating = "**/RateAppSoftPromptDialog/Panel/";

TestContentPack Content() {
  TestContentPack pack;
  TestResources::Add(pack, KnownETs::Coins, 0, 1'000'000);
  return pack;
}

// How the player meets the star prompt.
enum class Answer { NotAsked, FiveStars, ThreeStarsThenDismiss, Close, BackKey };

// The UI first, so the player and its clock sit over its harness.
class RateAppManagerTest : public ::testing::Test {
 protected:
  RateAppManagerTest() : bed_(Content()) {
    ForcedPromptCommands::Register(bed_.Registry);
    RegisterSoftPromptTemplates();
  }

  // Each pass steps the UI, then the player manager, then waits for its saves, so a command queued
  // by the UI in a frame can be taken up in that same pass.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      ui_.Harness.Frame();
      bed_.Manager().Update();
      bed_.Manager().WaitForSaves();
    }
  }
  // Plays one answer against an already started prompt. A failed ASSERT here leaves only this
  // helper, which is why the tests assert again that the prompt completed before they read its
  // result.
  void Run(Engine::Task<RateAppResult>& prompting, Answer answer) {
    Frames(3);
    switch (answer) {
      case Answer::NotAsked: break;
      case Answer::FiveStars: ASSERT_TRUE(ui_.Harness.Click(std::string(kRating) + "RateGroup/Stars/Star5")); break;
      case Answer::ThreeStarsThenDismiss:
        ASSERT_TRUE(ui_.Harness.Click(std::string(kRating) + "RateGroup/Stars/Star3"));
        // The dismiss button belongs to FeedbackGroup, not to the group of the stars, so time
        // passes between the two clicks for the dialog to change over.
        ui_.Harness.Advance(0.6);
        ASSERT_TRUE(ui_.Harness.Click(std::string(kRating) + "FeedbackGroup/DismissButton"));
        break;
      case Answer::Close: ASSERT_TRUE(ui_.Harness.Click(std::string(kRating) + "RateGroup/CancelButton")); break;
      case Answer::BackKey: ui_.UI.OnEscapePressed(); break;
    }
    // The limit of 120 frames turns a prompt that never finishes into a failed assertion instead
    // of an endless loop.
    for (int i = 0; i < 120 && !prompting.IsCompleted(); ++i) Frames(1);
    // The prompt's task can complete while the review flow it started is still under way and the
    // dialog is still closing; this extra time lets both settle before the checks.
    ui_.Harness.Advance(1.0);
    Frames(2);
  }
  // Tells a missing flag from a stored number, so a row can demand that a skip wrote nothing.
  std::optional<std::int32_t> Flag() {
    const auto& flags = bed_.Record().flags();
    const auto found = flags.find(Player::Flag_RateApp);
    return found != flags.end() ? std::optional<std::int32_t>(found->second) : std::nullopt;
  }
  bool RecordedAsForced() { return bed_.Record().forced_presentations().contains(KnownETs::FeatureRateApp); }

  UiTestBed ui_;
  PlayerTestBed bed_;
};

TEST_F(RateAppManagerTest, EachVersionAsksOnceUntilFiveStarsAndOnlyFiveStarsLeadToTheStore) {
  struct Row {
    const char* name;
    std::optional<std::int32_t> flagBefore;
    int version;
    Answer answer;
    RateAppResult result;
    std::optional<std::int32_t> flagAfter;
    bool recorded;
    std::vector<std::string> review;
  };
  const std::vector<std::string> reviewed = {"RequestReviewFlow", "LaunchReviewFlow review-1"};
  // Flags hold the accepted version plus one. A flag of 4 at version 3 meets 4 >= 3 + 1 and nobody
  // is asked; at version 4 the limit is 5, so the prompt shows, and five stars store 5 while
  // closing it leaves 4. The recorded column is true wherever the prompt was shown, whatever the
  // answer.
  const std::vector<Row> rows = {
      {"never asked, five stars", std::nullopt, 3, Answer::FiveStars, RateAppResult::SoftAccept, 4, true, reviewed},
      {"accepted at 3, still 3", 4, 3, Answer::NotAsked, RateAppResult::DidNotPrompt, 4, false, {}},
      {"accepted at 3, asked at 4", 4, 4, Answer::FiveStars, RateAppResult::SoftAccept, 5, true, reviewed},
      {"accepted at 3, closes at 4", 4, 4, Answer::Close, RateAppResult::SoftSkip, 4, true, {}},
      {"accepted at 4, version lowered to 3", 5, 3, Answer::NotAsked, RateAppResult::DidNotPrompt, 5, false, {}},
      {"three stars", std::nullopt, 3, Answer::ThreeStarsThenDismiss, RateAppResult::SoftSkip, std::nullopt, true, {}},
      {"the back key is a skip", std::nullopt, 3, Answer::BackKey, RateAppResult::SoftSkip, std::nullopt, true, {}},
      {"a flag below the version", 3, 3, Answer::FiveStars, RateAppResult::SoftAccept, 4, true, reviewed},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The player record is shared by the rows, so the flag and the forced presentations are reset
    // for each; otherwise one row's accept could silence the next.
    bed_.Record().mutable_flags()->erase(Player::Flag_RateApp);
    if (row.flagBefore) (*bed_.Record().mutable_flags())[Player::Flag_RateApp] = *row.flagBefore;
    bed_.Record().mutable_forced_presentations()->clear();
    Platform::Review::ReviewManager review;
    AndroidRateAppManager manager(review, [&row] { return row.version; });
    Engine::Task<RateAppResult> prompting = manager.PromptForRating();
    Run(prompting, row.answer);
    ASSERT_TRUE(prompting.IsCompleted());
    EXPECT_EQ(prompting.Result(), row.result);
    EXPECT_EQ(Flag(), row.flagAfter);
    EXPECT_EQ(RecordedAsForced(), row.recorded);
    EXPECT_EQ(review.Calls(), row.review);
    EXPECT_EQ(ui_.UI.CurrentlyDisplayedDialog(0), nullptr);
  }
}

TEST_F(RateAppManagerTest, AFailedReviewRequestIsLoggedAndTheAcceptStands) {
  Engine::TestLogSink log;
  Platform::Review::ReviewManager review;
  // The error is scripted for the request alone, so the flow stops before the launch: the calls
  // list holds one entry, and the flag is still 4 because it was stored before the review began.
  review.ScriptRequestErrors({Platform::Review::ReviewErrorCode::PlayStoreNotFound});
  AndroidRateAppManager manager(review, [] { return 3; });
  Engine::Task<RateAppResult> prompting = manager.PromptForRating();
  Run(prompting, Answer::FiveStars);
  ASSERT_TRUE(prompting.IsCompleted());
  EXPECT_EQ(prompting.Result(), RateAppResult::SoftAccept);
  EXPECT_EQ(Flag(), 4);
  EXPECT_EQ(review.Calls(), std::vector<std::string>{"RequestReviewFlow"});
  const auto errors = log.LinesAt(Engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1U);
  EXPECT_EQ(errors[0].message, "Android Review Flow failed, error=PlayStoreNotFound");
}

TEST_F(RateAppManagerTest, InitAnswersTrueAtOnce) {
  Platform::Review::ReviewManager review;
  AndroidRateAppManager manager(review, [] { return 3; });
  const Engine::Task<bool> init = manager.Init();
  // No frame runs here, so the task must have finished within the call to Init.
  ASSERT_TRUE(init.IsCompleted());
  EXPECT_TRUE(init.Result());
}

}  // namespace
}  // namespace Vevidu::Game
