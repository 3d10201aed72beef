// Showing a planned prompt: what each template presents, what is recorded,
// what Display answers, and when the nested prompt follows.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/planner/InterstitialPlanner.h"
#include "features/planner/LeagueReminderSelection.h"
#include "features/planner/testing/PlannerTestWorld.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {
namespace {

using Testing::PlannerTestWorld;

// Needs no world, so the case tables can build their results before any planner exists. The
// context given here is the one that comes back in the log as "ad ctx".
std::shared_ptr<InterstitialResult> Result(std::int32_t etid, std::shared_ptr<InterstitialResult> nested = nullptr) {
  auto result = InterstitialPlanner::Wrap({true, "test", 0}, "ctx", etid);
  result->NestedResult = std::move(nested);
  return result;
}

// Every presentation answers as the table says and writes "show <template>".
void Present(PlannerTestWorld& world, const std::map<std::int32_t, bool>& answers) {
  for (const auto& [etid, answer] : answers) {
    const std::int32_t shown = etid;
    const bool given = answer;
    // Holds the world by reference, so the presentation must not be called after the world is
    // gone. Its task is already complete when returned, which lets Display run to its end within
    // the call.
    world.Planner.Services().Presentations[etid] = [&world, shown, given](const InterstitialResult&) {
      world.Log.push_back("show " + std::to_string(shown));
      return Engine::Task<bool>::FromResult(given);
    };
  }
}

// The log without the planner's own prompt count, which every Display starts with.
std::vector<std::string> Steps(const PlannerTestWorld& world) {
  // The line is dropped wherever it stands, so the count of a nested Display in the middle of the
  // log goes as well as the first.
  std::vector<std::string> steps;
  for (const std::string& line : world.Log) {
    if (line != "count interstitial_planner_prompt") steps.push_back(line);
  }
  return steps;
}

// In DoAdPrompt, finished alone decides between an impression and a failure, and shown only picks
// the name of the failure. The message is set for unfinished ads because only the failure branch
// reads it.
VideoAdDisplayResult Ad(bool shown, bool finished) {
  VideoAdDisplayResult ad;
  ad.ShownSuccessfully = shown;
  ad.FinishedSuccessfully = finished;
  ad.ViewId = "view-1";
  if (!finished) ad.ErrorMessage = "no_fill";
  return ad;
}

// Each row runs with recording on, so its steps are the whole trace in order: viewed and the
// template, what was shown or counted, then result with the template and 1 or 0. A row without a
// result line is a prompt that ended without a recorded outcome.
TEST(InterstitialPlannerDisplayTest, EachTemplateIsShownRecordedAndAnsweredByTheTable) {
  struct Case {
    const char* name;
    std::shared_ptr<InterstitialResult> result;
    // Templates to bind and what each answers. One left out has no presentation unless arrange
    // adds it.
    std::map<std::int32_t, bool> answers;
    std::function<void(PlannerTestWorld&)> arrange;
    bool returned;
    std::vector<std::string> steps;
  };
  const auto none = [](PlannerTestWorld&) {};
  // To read the first row: the interrupt 111780 answers false and is recorded as 0, then its
  // nested ad 105208 is viewed, attempted and counted as an impression. Display still returns
  // false, because the ad branch has no other answer. The "ad ctx" line follows the attempt count,
  // which places it at ShowInterstitial and not at LogInterstitial.
  const std::vector<Case> cases = {
      {"the interrupt not skipped shows the nested ad",
       Result(KnownETs::FeatureIttInterrupt, Result(KnownETs::InterstitialAdEtid)),
       {{KnownETs::FeatureIttInterrupt, false}},
       [](PlannerTestWorld& w) { w.NextAd = Ad(true, true); },
       false,
       {"viewed 111780", "show 111780", "result 111780 0", "viewed 105208", "count interstitial_attempt_to_show",
        "ad ctx", "count interstitial_impression"}},
      {"the interrupt skipped ends it",
       Result(KnownETs::FeatureIttInterrupt, Result(KnownETs::InterstitialAdEtid)),
       {{KnownETs::FeatureIttInterrupt, true}},
       none,
       true,
       {"viewed 111780", "show 111780", "result 111780 1"}},
      {"a forced ad played to its end answers false and records no outcome",
       Result(KnownETs::InterstitialAdEtid),
       {},
       [](PlannerTestWorld& w) { w.NextAd = Ad(true, true); },
       false,
       {"viewed 105208", "count interstitial_attempt_to_show", "ad ctx", "count interstitial_impression"}},
      {"the interrupt reward comes even when the ad failed to start",
       Result(KnownETs::InterstitialAdEtid),
       {},
       [](PlannerTestWorld& w) {
         w.NextAd = Ad(false, false);
         // Variant 1 is the lowest that grants the reward. The ad above neither started nor
         // finished, so the row shows that the reward does not hang on an impression.
         w.Experiments["itt_interrupt_reward"] = 1;
       },
       false,
       {"viewed 105208", "count interstitial_attempt_to_show", "ad ctx", "count interstitial_impression_failed",
        "reward"}},
      {"the VIP offer stands in for the ad",
       Result(KnownETs::HighCpmInterstitialAdEtid),
       {{KnownETs::VipAdInterstitial, true}},
       [](PlannerTestWorld& w) { w.Open({KnownETs::VipAdInterstitial}); },
       false,
       {"viewed 105221", "viewed 111797", "show 111797"}},
      {"the VIP offer not paced: the ad",
       Result(KnownETs::InterstitialAdEtid),
       {{KnownETs::VipAdInterstitial, true}},
       [](PlannerTestWorld& w) { w.Unlocked.insert(KnownETs::VipAdInterstitial); },
       false,
       {"viewed 105208", "count interstitial_attempt_to_show", "ad ctx", "count interstitial_impression_failed"}},
      {"the rate-app flag is set before the request, and it answers true",
       Result(KnownETs::FeatureRateApp),
       {{KnownETs::FeatureRateApp, false}},
       none,
       true,
       {"viewed 105232", "flag rate_app", "show 105232"}},
      {"an unknown template is recorded as declined, then its nested prompt",
       Result(424242, Result(KnownETs::FeaturePushNotifications)),
       {{KnownETs::FeaturePushNotifications, true}},
       none,
       true,
       {"viewed 424242", "result 424242 0", "viewed 105233", "show 105233"}},
      {"the renewal has no presentation",
       Result(KnownETs::FeatureSubscriptionsRenewalInterstitial),
       {},
       none,
       false,
       {"viewed 105247", "result 105247 0"}},
      {"a declined offer goes on to the outcome and its nested prompt",
       Result(KnownETs::FeatureLTO, Result(KnownETs::IapSkipItsOffer)),
       {{KnownETs::FeatureLTO, false}, {KnownETs::IapSkipItsOffer, false}},
       none,
       true,
       {"viewed 105239", "show 105239", "result 105239 0", "viewed 111874", "show 111874"}},
      {"a declined push prompt ends without an outcome",
       Result(KnownETs::FeaturePushNotifications, Result(KnownETs::IapSkipItsOffer)),
       {{KnownETs::FeaturePushNotifications, false}},
       none,
       false,
       {"viewed 105233", "show 105233"}},
      {"subscriber rewards accepted",
       Result(KnownETs::SubscriberGrantList),
       {{KnownETs::SubscriberGrantList, true}},
       none,
       true,
       {"viewed 107604", "show 107604", "result 107604 1"}},
      {"the soft tracking prompt declined",
       Result(KnownETs::FeatureATT),
       {},
       [](PlannerTestWorld& w) {
         // With this refusal the trace goes from the soft cancel straight to result 0; an
         // att_result line would mean that the system had been asked.
         w.Planner.Services().SoftTrackingPrompt = [] { return Engine::Task<bool>::FromResult(false); };
       },
       false,
       {"viewed 105255", "count att_prompt", "count att_prompt_soft_cancel", "result 105255 0"}},
      {"the soft tracking prompt accepted, tracking granted",
       Result(KnownETs::FeatureATT),
       {},
       [](PlannerTestWorld& w) {
         w.Planner.Services().SoftTrackingPrompt = [] { return Engine::Task<bool>::FromResult(true); };
         // The system's answer, separate from the soft one. The true that Display returns comes
         // from the soft acceptance; this flag only decides whether tracking is switched on.
         w.TrackingGranted = true;
       },
       true,
       {"viewed 105255", "count att_prompt", "count att_prompt_soft_accept", "count att_result", "result 105255 1"}},
      {"the background tracking prompt always answers false",
       Result(KnownETs::FeatureATT),
       {},
       [](PlannerTestWorld& w) {
         // Variant 1 takes DoAttPrompt past the soft prompt, so neither of the soft counts appears
         // in the steps.
         w.Experiments["idfa_background_prompt"] = 1;
         // Answers true, yet the row expects false and result 0, since DoAttPrompt drops this
         // answer.
         w.Planner.Services().BackgroundTrackingPrompt = [](std::string) {
           return Engine::Task<bool>::FromResult(true);
         };
       },
       false,
       {"viewed 105255", "count att_prompt", "result 105255 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world for each row, so that experiments, unlocked templates and the log do not carry
    // over.
    PlannerTestWorld world;
    Present(world, c.answers);
    // Runs after Present, so a row can replace or add to what its answers have bound.
    c.arrange(world);
    Engine::Task<bool> shown = world.Planner.Display(c.result, true);
    // No row leaves a wait open, so the task must be done by now. The ASSERT ends the test before
    // Result() is read from an unfinished task.
    ASSERT_TRUE(shown.IsCompleted());
    EXPECT_EQ(shown.Result(), c.returned);
    EXPECT_EQ(Steps(world), c.steps);
  }
}

TEST(InterstitialPlannerDisplayTest, TrackingFollowsTheAnswers) {
  struct Case {
    bool softAnswer;
    bool granted;
    // No value means that SetAdvertiserTracking was not called at all, which is different from a
    // call with false.
    std::optional<bool> tracking;
  };
  // A soft no switches tracking off, a soft yes with the system's no leaves it untouched, and two
  // yeses switch it on. A soft no with a grant has no row, because the system is not asked after a
  // soft refusal.
  for (const Case& c : std::vector<Case>{{false, false, false}, {true, false, std::nullopt}, {true, true, true}}) {
    PlannerTestWorld world;
    world.Planner.Services().SoftTrackingPrompt = [answer = c.softAnswer] {
      return Engine::Task<bool>::FromResult(answer);
    };
    world.TrackingGranted = c.granted;
    (void)world.Planner.Display(Result(KnownETs::FeatureATT), false);
    EXPECT_EQ(world.AdvertiserTracking, c.tracking) << c.softAnswer << c.granted;
  }
}

// The declined interrupt leads to its nested ad, and the VIP offer stands in for that ad. Display
// hands its false record flag on to the nested call, so neither 111780 nor 105208 leaves a viewed
// or result line; 111797 does, because DoAdPrompt records it without that flag.
TEST(InterstitialPlannerDisplayTest, WithoutRecordingNothingIsEnqueuedButTheVipView) {
  PlannerTestWorld world;
  Present(world, {{KnownETs::VipAdInterstitial, true}, {KnownETs::FeatureIttInterrupt, false}});
  // Open gets the template past both the unlock check and the pacing. Inserting it into Unlocked
  // alone, as the row with the unpaced offer does, leaves the ad in place.
  world.Open({KnownETs::VipAdInterstitial});
  (void)world.Planner.Display(Result(KnownETs::FeatureIttInterrupt, Result(KnownETs::InterstitialAdEtid)), false);
  EXPECT_EQ(Steps(world), (std::vector<std::string>{"show 111780", "viewed 111797", "show 111797"}));
}

TEST(InterstitialPlannerDisplayTest, DisplayStampsThePromptTimeForTheCooldown) {
  PlannerTestWorld world;
  // Gives the home entry something to offer throughout, so a null further down points to the
  // cooldown and not to a lack of candidates.
  world.SkipItsOffer = true;
  world.Planner.SetGlobalCoolDownSeconds(30);
  // Nothing has been displayed yet, so the very low start value of lastPromptTime_ lets this first
  // prompt through in spite of the 30 seconds.
  ASSERT_NE(world.Planner.GetAutoHomeScenePrompt(), nullptr);
  (void)world.Planner.Display(Result(424242), true);
  // The template shown has no presentation, and the time is stamped all the same, since Display
  // does that before it looks for one.
  EXPECT_EQ(world.Planner.LastPromptTime(), world.RealTime);
  // 29 of the 30 seconds have passed, so the prompt is still held back.
  world.Advance(29);
  EXPECT_EQ(world.Planner.GetAutoHomeScenePrompt(), nullptr);
  // Makes it exactly 30: the boundary itself is already free.
  world.Advance(1);
  EXPECT_NE(world.Planner.GetAutoHomeScenePrompt(), nullptr);
}

// What the restart's teardown does: the planner goes while what it shows is
// out, and the answer comes after. Each case holds one of its waits open and
// gives the answer that ends it.
TEST(InterstitialPlannerDisplayTest, APlannerThatGoesWhileItsPromptIsOutReadsNothingOfItWhenTheAnswerComes) {
  struct Case {
    const char* name;
    std::shared_ptr<InterstitialResult> result;
    // Holds the wait open; gives what answers it.
    std::function<std::function<void()>(InterstitialPlannerServices&, PlannerTestWorld&)> holdOpen;
  };
  // Puts a task that stays open into the slot and gives back the function that completes it. The
  // two lambdas share the promise, so it survives when the planner goes and takes its copy of the
  // slot along.
  const auto pendingBool = [](std::function<Engine::Task<bool>()>& slot) {
    auto promise = std::make_shared<Engine::Promise<bool>>();
    slot = [promise] { return promise->GetTask(); };
    // Answers true, so the false expected from Display at the end cannot be this answer passed
    // through.
    return std::function<void()>([promise] { promise->TrySetResult(true); });
  };
  const std::vector<Case> cases = {
      {"the interstitial ad", Result(KnownETs::InterstitialAdEtid),
       [](InterstitialPlannerServices& s, PlannerTestWorld& w) {
         auto promise = std::make_shared<Engine::Promise<VideoAdDisplayResult>>();
         s.ShowInterstitial = [promise](game::AdPromptResult, std::string, std::string) { return promise->GetTask(); };
         // With the reward on, a flow that ran on past the ad would leave both an impression count
         // and a reward in the log.
         w.Experiments["itt_interrupt_reward"] = 1;
         return std::function<void()>([promise] { promise->TrySetResult(Ad(true, true)); });
       }},
      {"the soft tracking prompt", Result(KnownETs::FeatureATT),
       [&](InterstitialPlannerServices& s, PlannerTestWorld&) { return pendingBool(s.SoftTrackingPrompt); }},
      {"the native tracking request", Result(KnownETs::FeatureATT),
       [&](InterstitialPlannerServices& s, PlannerTestWorld&) {
         // Clears the soft prompt at once, so the flow comes to rest at the wait inside
         // DoAdjustNativeAttPrompt, below DoAttPrompt.
         s.SoftTrackingPrompt = [] { return Engine::Task<bool>::FromResult(true); };
         return pendingBool(s.RequestTracking);
       }},
      {"an offer's dialog", Result(KnownETs::FeatureLTO, Result(KnownETs::IapSkipItsOffer)),
       [](InterstitialPlannerServices& s, PlannerTestWorld&) {
         auto promise = std::make_shared<Engine::Promise<bool>>();
         s.Presentations[KnownETs::FeatureLTO] = [promise](const InterstitialResult&) { return promise->GetTask(); };
         // A refusal is the telling answer here: a planner still alive would record result 105239
         // 0 and go on to the nested offer.
         return std::function<void()>([promise] { promise->TrySetResult(false); });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlannerTestWorld world;
    // Binds the nested offer, so that reaching it would show up in the log.
    Present(world, {{KnownETs::IapSkipItsOffer, true}});
    // Copied after Present so that the copy includes the bound offer, and before holdOpen, which
    // changes the copy and leaves the world's own planner as it is.
    InterstitialPlannerServices services = world.Planner.Services();
    const std::function<void()> answer = c.holdOpen(services, world);
    auto planner = std::make_unique<InterstitialPlanner>(std::move(services));
    Engine::Task<bool> shown = planner->Display(c.result, true);
    // Makes sure that the wait is really open; otherwise the planner would go only after its flow
    // had ended, and the case would prove nothing.
    ASSERT_FALSE(shown.IsCompleted());
    planner.reset();
    // Taken after the teardown: the view and the first counts are already in it, so the comparison
    // covers just what the late answer sets off.
    const std::vector<std::string> before = world.Log;
    answer();
    // Gives a continuation queued by the answer the chance to run before the logs are compared.
    world.Bed.Loop.Frame();
    EXPECT_EQ(world.Log, before) << "nothing is counted, recorded or shown for a planner that went";
    ASSERT_TRUE(shown.IsCompleted()) << "whoever waits on it goes on";
    EXPECT_FALSE(shown.Result());
  }
}

TEST(LeagueReminderSelectionTest, TheRowsShownFollowThePlayersZone) {
  struct Case {
    const char* name;
    std::vector<std::int64_t> members;
    // In these rows the upper zone is the member count less this number: six members and 3 give
    // positions 0 to 2, so a player at position 4 is below it. Three members and 3 leave the zone
    // empty.
    std::int32_t stayCount;
    // Positions in members counted from 0, not ids, and their order matters: a player in second
    // place gives 0, 2, 1. No value means that there is no reminder to show.
    std::optional<std::vector<std::size_t>> shown;
    // Rows that name no state expect First if they show something; where nothing is shown, the
    // state is not compared.
    LeaderboardReminderState state = LeaderboardReminderState::First;
  };
  // Differs from the other ids in the table, so the last row, which lacks it, has no player to
  // find.
  constexpr std::int64_t me = 7;
  // Below the upper zone, the rows picked are the last two of the zone and the player's own. A
  // zone of positions 0 to 2 with the player at 4 gives 1, 2, 4; a zone of one has only position 0
  // to offer, so a player at 2 gives 0, 2.
  const std::vector<Case> cases = {
      {"three members, the player first", {me, 2, 3}, 1, std::vector<std::size_t>{0, 1, 2}},
      {"the player first with an empty upper zone", {me, 2, 3}, 3, std::vector<std::size_t>{0, 1, 2}},
      {"an empty upper zone", {1, me, 3}, 3, std::nullopt},
      {"two members", {1, me}, 0, std::nullopt},
      {"second, in the upper zone",
       {1, me, 3, 4, 5},
       2,
       std::vector<std::size_t>{0, 2, 1},
       LeaderboardReminderState::AlmostFirst},
      {"third, in the upper zone",
       {1, 2, me, 4, 5},
       2,
       std::vector<std::size_t>{0, 1, 2},
       LeaderboardReminderState::AlmostFirst},
      {"fourth, in the upper zone",
       {1, 2, 3, me, 5, 6},
       2,
       std::vector<std::size_t>{0, 1, 2, 3},
       LeaderboardReminderState::AlmostFirst},
      {"below the upper zone",
       {1, 2, 3, 4, me, 6},
       3,
       std::vector<std::size_t>{1, 2, 4},
       LeaderboardReminderState::AlmostPromotion},
      {"below an upper zone of one",
       {1, 2, me, 4},
       3,
       std::vector<std::size_t>{0, 2},
       LeaderboardReminderState::AlmostPromotion},
      {"not on the leaderboard", {1, 2, 3, 4}, 1, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto picked = LeagueReminderSelection::Pick(c.members, me, c.stayCount);
    // Presence is compared first, so the lines below read the expected rows only when both sides
    // have a value.
    ASSERT_EQ(picked.has_value(), c.shown.has_value());
    if (!picked) continue;
    EXPECT_EQ(picked->Members, *c.shown);
    EXPECT_EQ(picked->State, c.state);
  }
}

}  // namespace
}  // namespace Vevidu::Game
