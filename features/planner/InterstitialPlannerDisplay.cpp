// The showing half of the planner: counting, recording, and the dispatch by template.

#include <memory>
#include <set>
#include <string>
#include <utility>

#include "content/ET.h"
#include "content/StatsProp.h"
#include "features/planner/InterstitialPlanner.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {
namespace {

// Templates whose presentation's answer goes on to the outcome (recorded, then the nested prompt on false);
// the others end Display with their answer.
const std::set<std::int32_t>& OutcomeTemplates() {
  // Membership decides what a false answer leads to. FeatureLTO answering false is recorded and
  // then gives way to its nested prompt; FeaturePushNotifications answering false ends Display at
  // once, even with a nested prompt waiting.
  static const std::set<std::int32_t> outcome = {KnownETs::FeatureLTO, KnownETs::FeatureATT,
                                                 KnownETs::SubscriberGrantList, KnownETs::FeatureIttInterrupt};
  return outcome;
}

// Templates that end with true whatever their presentation answered.
const std::set<std::int32_t>& AlwaysTrueTemplates() {
  // The presentation is still awaited and only its answer is dropped. This holds as long as a
  // presentation is bound; without one, these templates count as declined like the rest.
  static const std::set<std::int32_t> alwaysTrue = {KnownETs::FeatureLeaguesTutorialPrompt, KnownETs::FeatureRateApp,
                                                    KnownETs::FeatureDJReminderDialog, KnownETs::FeatureLeaguesReminder,
                                                    KnownETs::IapSkipItsOffer};
  return alwaysTrue;
}

}  // namespace

void InterstitialPlanner::LogInterstitialPlannerPromptStat(const InterstitialResult* res) {
  if (!services_.Count) return;
  StatsProperties properties;
  if (res != nullptr) {
    properties[StatsProp::interstitial_planner_type] = ET::GetName(res->EntityTemplateId);
    properties[StatsProp::interstitial_planner_context] = res->Context;
  }
  // Readiness is read at the moment of the prompt. An unset probe is sent as 0, the same as a slot
  // that is not ready.
  const auto flag = [](const std::function<bool()>& probe) -> std::int64_t { return probe && probe() ? 1 : 0; };
  properties[StatsProp::is_interstitial_ready] = flag(services_.InterstitialReady);
  properties[StatsProp::is_highcpm_interstitial_ready] = flag(services_.HighCpmInterstitialReady);
  properties[StatsProp::is_rewarded_video_ready] = flag(services_.RewardedVideoAvailable);
  properties[StatsProp::is_highcpm_rewarded_video_ready] = flag(services_.HighCpmRewardedSlotReady);
  services_.Count(StatsAction::interstitial_planner_prompt, properties);
}

void InterstitialPlanner::RecordInterstitialSeen(const InterstitialResult& res) {
  if (services_.RecordViewed) services_.RecordViewed(res.PlacementId, res.EntityTemplateId);
}

void InterstitialPlanner::RecordInterstitialResult(const InterstitialResult& res, bool result) {
  if (services_.RecordResult) services_.RecordResult(res.EntityTemplateId, result);
}

// Runs one prompt and, after a recorded refusal, calls itself for the nested one. Each prompt in
// the chain is therefore counted, stamped and recorded on its own.
Engine::Task<bool> InterstitialPlanner::Display(std::shared_ptr<InterstitialResult> res, bool record) {
  LogInterstitialPlannerPromptStat(res.get());
  // Stamped before the null check and before the wait, so the cooldown runs from the moment the
  // prompt goes up, not from its close, and a call without a result starts it too.
  lastPromptTime_ = services_.RealTime ? services_.RealTime() : 0;
  if (res == nullptr) co_return false;
  // Comes before the presentation, so the view is recorded even if the dialog is never answered or
  // the template has no presentation.
  if (record) RecordInterstitialSeen(*res);
  bool outcome = false;
  // Must finish before outcome is read, since Present settles it on the way.
  const bool answer = co_await Present(*res, outcome);
  // Leaves without a record and without the nested prompt. This keeps a forced ad, whose answer is
  // false however it went, from being recorded as declined.
  if (!outcome) co_return answer;
  // Written before the nested prompt starts, which keeps the records in order: result 111780 0,
  // then viewed 105208.
  if (record) RecordInterstitialResult(*res, answer);
  if (answer) co_return true;
  if (res->NestedResult == nullptr) co_return false;
  co_return co_await Display(res->NestedResult, record);
}

// The presentation of one template; `outcome` says whether its answer goes on to the outcome step.
Engine::Task<bool> InterstitialPlanner::Present(const InterstitialResult& res, bool& outcome) {
  const std::int32_t etid = res.EntityTemplateId;
  if (etid == KnownETs::InterstitialAdEtid || etid == KnownETs::HighCpmInterstitialAdEtid) {
    // Only a reference is at hand here, so the result is copied for DoAdPrompt to own.
    co_await DoAdPrompt(std::make_shared<InterstitialResult>(res));
    co_return false;
  }
  if (etid == KnownETs::FeatureATT) {
    log_.Error("Begin display att");
    outcome = true;
    co_return co_await DoAttPrompt(std::make_shared<InterstitialResult>(res));
  }
  // Sent before the dialog opens, so it does not depend on the player's answer.
  if (etid == KnownETs::FeatureRateApp && services_.SetFlag) services_.SetFlag("rate_app", 1);
  const auto found = services_.Presentations.find(etid);
  // An entry may exist and hold an empty function; calling that would throw, so it is treated like
  // a missing one.
  if (found == services_.Presentations.end() || !found->second) {
    // No presentation: nothing is shown and it counts as declined.
    outcome = true;
    co_return false;
  }
  outcome = OutcomeTemplates().count(etid) > 0;
  // The function called here lives in the map. A presentation written as a coroutine lambda has
  // its captures there, so its entry must not be replaced or erased while its task runs.
  const bool answer = co_await found->second(res);
  co_return AlwaysTrueTemplates().count(etid) > 0 || answer;
}

Engine::Task<void> InterstitialPlanner::DoAdPrompt(std::shared_ptr<InterstitialResult> res) {
  const auto vip = services_.Presentations.find(KnownETs::VipAdInterstitial);
  if (vip != services_.Presentations.end() && vip->second && Feature(KnownETs::VipAdInterstitial)) {
    if (auto verdict = PacedBy(KnownETs::VipAdInterstitial)) {
      // Two results are in play: this one carries the VIP template for the view record, with the
      // ad's placement, while the dialog is given the ad's own result. Ad 105221 thus logs viewed
      // 105221, viewed 111797, show 111797.
      auto offer = Wrap(*verdict, res->Context, KnownETs::VipAdInterstitial);
      offer->DoBlur = res->DoBlur;
      offer->PlacementId = res->PlacementId;
      // Display's record flag is not passed down to here, so this view is written even for a
      // Display that records nothing else.
      RecordInterstitialSeen(*offer);
      // The VIP dialog shows the ad itself (through Display) when the player chooses it.
      (void)co_await vip->second(*res);
      // Ends here whatever the dialog answered: this call counts no attempt and grants no
      // interrupt reward.
      co_return;
    }
  }
  if (services_.LogInterstitial) services_.LogInterstitial(res->Context);
  const std::string id = services_.NewViewId ? services_.NewViewId() : std::string();
  StatsProperties properties{{StatsProp::ad_id, id}, {StatsProp::trigger, res->Context}};
  if (services_.Count) services_.Count(StatsAction::interstitial_attempt_to_show, properties);
  VideoAdDisplayResult shown;
  if (services_.ShowInterstitial) shown = co_await services_.ShowInterstitial(res->AdPrompt, id, res->Context);
  // Starts the set afresh: the trigger is not repeated, and the id is the one the display
  // reported, empty if it reported none.
  properties = {{StatsProp::ad_id, shown.ViewId.value_or("")},
                {StatsProp::waterfall, shown.StatsPlacementName.value_or("")}};
  if (shown.AdInfo) {
    properties[StatsProp::ad_source] = shown.AdInfo->networkName;
    properties[StatsProp::ad_unit_name] = shown.AdInfo->adUnitId;
    properties[StatsProp::ad_creative] = shown.AdInfo->creativeIdentifier;
    if (shown.AdInfo->waterfallInfo) {
      properties[StatsProp::applovin_waterfall_name] = shown.AdInfo->waterfallInfo->name;
      properties[StatsProp::applovin_test_name] = shown.AdInfo->waterfallInfo->testName;
      // Milliseconds are sent as seconds: 1500 becomes 1.5.
      properties[StatsProp::applovin_latency] =
          static_cast<float>(shown.AdInfo->waterfallInfo->latencyMillis) / 1000.0F;
    }
    properties[StatsProp::applovin_dsp_name] = shown.AdInfo->dspName;
  }
  if (shown.FinishedSuccessfully) {
    if (services_.Count) services_.Count(StatsAction::interstitial_impression, properties);
    if (services_.LogCompletedInterstitial) services_.LogCompletedInterstitial();
  } else {
    // An ad that started but was not finished also counts as failed: shown and not finished gives
    // failed_to_finish, neither gives failed_to_start.
    properties[StatsProp::error] = std::string(shown.ShownSuccessfully ? "failed_to_finish" : "failed_to_start");
    properties[StatsProp::message] = shown.ErrorMessage.value_or("");
    if (shown.ErrorInfo) {
      properties[StatsProp::applovin_error] = static_cast<std::int32_t>(shown.ErrorInfo->code);
      properties[StatsProp::applovin_message] = shown.ErrorInfo->message;
      properties[StatsProp::applovin_error_details] = shown.ErrorInfo->adLoadFailureInfo;
    }
    if (services_.Count) services_.Count(StatsAction::interstitial_impression_failed, properties);
  }
  // Stands after both branches, so the reward comes for a failed ad as well. Variant 0, which also
  // stands for unknown, gives none.
  if (services_.Experiment && services_.Experiment("itt_interrupt_reward") >= 1 && services_.GrantInterruptReward)
    co_await services_.GrantInterruptReward();
}

Engine::Task<bool> InterstitialPlanner::DoAttPrompt(std::shared_ptr<InterstitialResult> res) {
  const StatsProperties context{{StatsProp::context, res->Context}};
  if (services_.Count) services_.Count(StatsAction::att_prompt, context);
  const std::int32_t variant = services_.Experiment ? services_.Experiment("idfa_background_prompt") : 0;
  if (variant < 1) {
    bool accepted = false;
    if (services_.SoftTrackingPrompt) accepted = co_await services_.SoftTrackingPrompt();
    if (!accepted) {
      // A soft refusal switches tracking off and returns before the system's request is made.
      if (services_.SetAdvertiserTracking) services_.SetAdvertiserTracking(false);
      if (services_.Count) services_.Count(StatsAction::att_prompt_soft_cancel, context);
      co_return false;
    }
    if (services_.Count) services_.Count(StatsAction::att_prompt_soft_accept, context);
    (void)co_await DoAdjustNativeAttPrompt(res->Context);
    // True means that the soft prompt was accepted, not that tracking was granted. A soft yes
    // followed by the system's no is still recorded as result 1; the system's answer goes into the
    // att_result count.
    co_return true;
  }
  if (services_.BackgroundTrackingPrompt) (void)co_await services_.BackgroundTrackingPrompt(res->Context);
  // The dialog's answer is dropped, so Display records a refusal and goes on to a nested prompt if
  // there is one.
  co_return false;
}

Engine::Task<bool> InterstitialPlanner::DoAdjustNativeAttPrompt(std::string context) {
  bool granted = false;
  if (services_.RequestTracking) granted = co_await services_.RequestTracking();
  // Only a grant is written; after a refusal the setting stays as it was.
  if (granted && services_.SetAdvertiserTracking) services_.SetAdvertiserTracking(true);
  if (services_.Count)
    services_.Count(StatsAction::att_result, {{StatsProp::accepted, granted ? 1 : 0}, {StatsProp::context, context}});
  co_return granted;
}

}  // namespace Vevidu::Game
