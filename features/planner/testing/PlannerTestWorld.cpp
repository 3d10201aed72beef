/*
 * Runs an interstitial planner over a test player and answers its service calls from the public
 * fields of one world object. The service lambdas that need test state capture the world by
 * reference, so a field changed in the middle of a test shows up in the planner's next call. Calls
 * that would act on the outside append a line to Log or store a value for the test to read. Game
 * time comes from the global game clock and real time from a field.
 */
#include "features/planner/testing/PlannerTestWorld.h"

#include <utility>

#include "common/hub/GameTime.h"
#include "common/time/TimeSpan.h"
#include "content/StatsAction.h"
#include "player/Player.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game::Testing {
namespace {

TestContentPack Content() {
  TestContentPack pack;
  TestResources::Add(pack, KnownETs::Coins, 0, 1'000'000);
  // A gratis account's subscriber rewards: a daily list of coins.
  constexpr std::int32_t rewardList = 190001;
  // The tuning refers to the reward list by id, so the entry added below must use the same id. The
  // frequency works out at 86400 seconds, one day.
  auto& tuning = *pack.Add(KnownETs::GlobalTuningEtid, "e_global_tuning").mutable_components()->mutable_global_tuning();
  tuning.set_subscriber_reward_grant_list(rewardList);
  tuning.set_subscriber_reward_grant_frequency_seconds(24 * 3600);
  auto& rewards = *pack.Add(rewardList, "e_subscriber_rewards").mutable_components()->mutable_grant_list();
  *rewards.add_grants() = TestResources::ResourceGrant(KnownETs::Coins, 10);
  return pack;
}

// The names of the actions the planner counts.
std::string ActionName(StatsAction action) {
  // An action not listed here is logged by its enum number, so a test that expects one has to
  // compare with "count" and that number.
  switch (action) {
    case StatsAction::interstitial_planner_prompt: return "interstitial_planner_prompt";
    case StatsAction::interstitial_attempt_to_show: return "interstitial_attempt_to_show";
    case StatsAction::interstitial_impression: return "interstitial_impression";
    case StatsAction::interstitial_impression_failed: return "interstitial_impression_failed";
    case StatsAction::att_prompt: return "att_prompt";
    case StatsAction::att_prompt_soft_accept: return "att_prompt_soft_accept";
    case StatsAction::att_prompt_soft_cancel: return "att_prompt_soft_cancel";
    case StatsAction::att_result: return "att_result";
    default: return std::to_string(static_cast<int>(action));
  }
}

}  // namespace

// Bed and Planner are declared ahead of the other fields, so Bind runs before RealTime, Log and
// the rest are initialized. It may capture the reference but must not read those fields yet. The
// lambdas keep this object's address, so a copy of the world would still be driven by the
// original's fields.
PlannerTestWorld::PlannerTestWorld() : Bed(Content()), Planner(Bind(*this)) {}

InterstitialPlannerServices PlannerTestWorld::Bind(PlannerTestWorld& w) {
  InterstitialPlannerServices s;
  s.RealTime = [&w] { return w.RealTime; };
  s.GameNow = [] { return GameTime::Now(); };
  s.CurrentPlayer = [&w]() -> Player* { return &w.Bed.Player(); };
  s.FeatureUnlocked = [&w](std::int32_t etid) { return w.Unlocked.count(etid) > 0; };
  // The reason text is filled in for a yes and a no alike: 105208 gives "paced 105208" either way,
  // and only ShouldShow tells them apart.
  s.Pacing = [&w](std::int32_t etid) {
    game::AdPromptResult verdict;
    verdict.ShouldShow = w.Paced.count(etid) > 0;
    verdict.Reason = "paced " + std::to_string(etid);
    return verdict;
  };
  s.HasPacing = [&w](std::int32_t etid) { return w.OwnPacing.count(etid) > 0; };
  // An experiment the test never set reads as 0, the same as one set to 0. The lookup uses find so
  // that asking doesn't add an entry to the map.
  s.Experiment = [&w](const std::string& name) {
    const auto found = w.Experiments.find(name);
    return found == w.Experiments.end() ? 0 : found->second;
  };
  s.ScriptRunning = [&w] { return w.ScriptRunning; };
  s.InterstitialReady = [&w] { return w.InterstitialReady; };
  s.HighCpmInterstitialReady = [] { return false; };
  s.RewardedVideoAvailable = [&w] { return w.RewardedReady; };
  s.HighCpmRewardedSlotReady = [&w] { return w.HighCpmRewardedReady; };
  s.RuntimeFrequency = [&w] { return w.Runtime; };
  s.LeagueRegistered = [&w] { return w.LeagueRegistered; };
  s.LeagueRewardDue = [&w] { return w.LeagueRewardDue; };
  s.LeagueReminderBoardReady = [&w] { return w.LeagueBoardReady; };
  s.PushTokenMissing = [&w] { return w.PushTokenMissing; };
  s.StoreLoaded = [&w] { return w.StoreLoaded; };
  s.FirstActiveOffer = [&w] { return w.Offer; };
  s.SkipItsOfferCanShow = [&w] { return w.SkipItsOffer; };
  s.DuelJourneyDue = [&w] { return w.DuelJourneyDue; };
  s.SocialSignInPossible = [&w] { return w.SocialSignIn; };
  s.Count = [&w](StatsAction action, const StatsProperties&) {
    w.Log.push_back("count " + std::string(ActionName(action)));
  };
  s.RecordViewed = [&w](const std::string&, std::int32_t etid) { w.Log.push_back("viewed " + std::to_string(etid)); };
  s.RecordResult = [&w](std::int32_t etid, bool result) {
    w.Log.push_back("result " + std::to_string(etid) + (result ? " 1" : " 0"));
  };
  // The flag's value is left out of the log, so two writes of different values to one flag look
  // the same.
  s.SetFlag = [&w](const std::string& name, std::int32_t) { w.Log.push_back("flag " + name); };
  s.NewViewId = [] { return std::string("view-1"); };
  // The task is already complete and carries NextAd as it stands at the call, so a test sets
  // NextAd before it shows.
  s.ShowInterstitial = [&w](game::AdPromptResult, std::string, std::string context) {
    w.Log.push_back("ad " + context);
    return Engine::Task<VideoAdDisplayResult>::FromResult(w.NextAd);
  };
  s.GrantInterruptReward = [&w]() -> Engine::Task<void> {
    w.Log.emplace_back("reward");
    co_return;
  };
  s.RequestTracking = [&w] { return Engine::Task<bool>::FromResult(w.TrackingGranted); };
  s.SetAdvertiserTracking = [&w](bool enabled) { w.AdvertiserTracking = enabled; };
  return s;
}

// Adds to both sets and removes nothing, so ids from earlier calls stay open. For a feature that
// is unlocked but held back by pacing, insert into Unlocked alone.
void PlannerTestWorld::Open(const std::vector<std::int32_t>& etids) {
  for (const std::int32_t etid : etids) {
    Unlocked.insert(etid);
    Paced.insert(etid);
  }
}

void PlannerTestWorld::SetCoins(std::int32_t coins) { (*Bed.Record().mutable_wallet())[KnownETs::Coins] = coins; }

// Moves both clocks by the same amount: from the initial 1000, Advance(30) gives a RealTime of
// 1030 and a game clock 30 seconds on. Writing RealTime directly moves only the real one.
void PlannerTestWorld::Advance(double seconds) {
  RealTime += seconds;
  Bed.Time.Advance(Common::TimeSpan::FromSeconds(seconds));
}

}  // namespace Vevidu::Game::Testing
