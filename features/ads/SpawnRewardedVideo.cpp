/*
 * Serves a request for a rewarded video, either by letting a skip-it stand in or by playing a real
 * or simulated ad. Spawn claims the ads and starts Serve, which answers through a promise, so the
 * caller can hear a skip-it's answer while the claim is still held. PlayVideo counts the attempt,
 * shows the ad, counts the outcome and does the reward bookkeeping, in that order. The real ad
 * runs on a component of its own, whose Show stores the request and starts the base class's flow.
 */
#include "features/ads/SpawnRewardedVideo.h"

#include <cstdint>
#include <exception>
#include <string>
#include <utility>

#include "common/Guid.h"
#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "engine/scene/Node.h"
#include "features/ads/AdLogCommands.h"
#include "features/ads/AdMediationManager.h"
#include "features/ads/ForcedPromptCommands.h"
#include "features/analytics/Stats.h"
#include "match/play/IAchievementsManager.h"
#include "player/Player.h"
#include "player/commands/SetFlagCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/rules/Feature.h"
#include "schema/game/templates/KnownETs.h"
#include "services/trace/Trace.h"
#include "ui/dialogs/ConfirmDialog.h"

namespace Vevidu::Game {
namespace {

using Services::Trace::Trace;

std::int32_t SkipItsHeld(Player& player) {
  return player.GetResourceValue(KnownETs::ResourceSkipIts, GameTime::Now(), true);
}

// True when a skip-it stands in for the video; the dialog may give one first.
Engine::Task<bool> ChooseSkipIt(const SpawnRewardedVideo::SkipItsInterrupt& interrupt) {
  Player* player = GameState::Player();
  if (player == nullptr || !Feature::IsUnlocked(KnownETs::FeatureSkipIts)) co_return false;
  // The interrupt runs only for a player who holds none, with a callback set and in variant 2 of
  // the experiment.
  if (SkipItsHeld(*player) < 1 && interrupt &&
      player->GetExperimentVariant(SpawnRewardedVideo::SkipItsExperiment, 0) == 2) {
    co_await interrupt();
    // The game may have changed during the wait, so the old pointer is dropped and the player
    // fetched again.
    player = GameState::Player();
    if (player == nullptr) co_return false;
  }
  // Counted anew, since the interrupt may have given one: 0 before and 1 now chooses the skip-it.
  co_return SkipItsHeld(*player) >= 1;
}

// A skip-it stands in for the video; the caller's reward spends it, so that it goes only with that reward.
VideoAdDisplayResult SkipItStoodIn(std::string source) {
  // Carries no view id, and this path never reaches CountOutcome, so a skip-it is not counted here
  // as a rewarded impression.
  VideoAdDisplayResult result;
  result.ShouldReward = true;
  result.FinishedSuccessfully = true;
  result.SkipItSource = std::move(source);
  return result;
}

// Keeps the ads claimed into the next frame, by which a caller that heard a skip-it's answer has enqueued the
// reward that spends it: a second spawn meanwhile finds an ad under way rather than the same skip-it again.
Engine::Task<void> HoldIntoTheNextFrame(AdSpawner::FullScreenAdClaim /*claim*/) { co_await Engine::NextFrame(); }

// Adds nothing when the result has no ad info. The waterfall fields need the waterfall record too,
// while the DSP name is written with any ad info. A latency of 1500 ms becomes 1.5.
void AddAdRecord(StatsProperties& properties, const VideoAdDisplayResult& result) {
  if (!result.AdInfo) return;
  const Platform::Ads::AdInfo& info = *result.AdInfo;
  properties[StatsProp::ad_source] = info.networkName;
  properties[StatsProp::ad_unit_name] = info.adUnitId;
  if (info.waterfallInfo) {
    properties[StatsProp::applovin_waterfall_name] = info.waterfallInfo->name;
    properties[StatsProp::applovin_test_name] = info.waterfallInfo->testName;
    // Seconds, in single precision as the back ends take it.
    properties[StatsProp::applovin_latency] = static_cast<float>(info.waterfallInfo->latencyMillis) / 1000.0F;
  }
  properties[StatsProp::applovin_dsp_name] = info.dspName;
}

// Takes its own copy of the attempt's properties and adds to them, so both events share placement,
// reward and prompt reason.
void CountOutcome(StatsProperties properties, const VideoAdDisplayResult& result) {
  properties[StatsProp::ad_id] = result.ViewId.value_or("");
  properties[StatsProp::waterfall] = result.StatsPlacementName.value_or("");
  AddAdRecord(properties, result);
  if (result.FinishedSuccessfully) {
    // At most one of the two properties is true: with both result flags set, the plain one is
    // false and the high-CPM one true.
    properties[StatsProp::faux_itt_rv] = result.IsRvFauxItt && !result.IsRvFauxIttHighCPM;
    properties[StatsProp::faux_itt_hcpm_rv] = result.IsRvFauxIttHighCPM;
    Stats::Count(StatsAction::rewarded_impression, properties);
    return;
  }
  // An ad that was shown but not finished is failed_to_finish; one never shown is failed_to_start.
  properties[StatsProp::error] = result.ShownSuccessfully ? "failed_to_finish" : "failed_to_start";
  properties[StatsProp::message] = result.ErrorMessage.value_or("");
  if (result.ErrorInfo) {
    properties[StatsProp::applovin_error] = static_cast<std::int32_t>(result.ErrorInfo->code);
    properties[StatsProp::applovin_message] = result.ErrorInfo->message;
    properties[StatsProp::applovin_error_details] = result.ErrorInfo->adLoadFailureInfo;
  }
  Stats::Count(StatsAction::rewarded_failed, properties);
}

Engine::Task<VideoAdDisplayResult> ShowSimulated(const AdPromptResult& promptResult, VideoAdDisplayResult result) {
  Trace::Log("Showed Simulated Rewarded " + promptResult.Reason, true);
  if (const Player* player = GameState::Player()) {
    // Sent before the dialog opens, so the view is counted even if the player then cancels. The
    // command is not awaited.
    Common::TaskExtensions::WrapErrors(
        game::Enqueue(SetFlagCommand::CreateIncrement(*player, AdMediationManager::WatchedRvFlag, 1)));
  }
  const bool claimed = co_await ConfirmDialog::DisplayAsync(ConfirmDisposition::Neutral, "Simulated Reward Video",
                                                            promptResult.Reason, "Claim Reward", "Cancel", true);
  // True for Cancel too: closing the dialog counts as an impression, and only ShouldReward follows
  // the button.
  result.FinishedSuccessfully = true;
  result.ShouldReward = claimed;
  co_return result;
}

Engine::Task<void> DoRewardedBookkeeping() {
  if (Player* player = GameState::Player()) {
    // The rewarded view also restarts the forced interstitial's pacing.
    if (player->GetExperimentVariant(SpawnRewardedVideo::ItAggroExperiment, 0) == 2) {
      Common::TaskExtensions::WrapErrors(
          game::Enqueue(RecordForcedInterstitialViewedCommand::Create("", KnownETs::InterstitialAdEtid)));
    }
    player->LogRvAdjust();
  }
  // Runs without a player as well, and is the one step here that is awaited.
  if (IAchievementsManager* achievements = ServiceLocator::Achievements())
    co_await achievements->TryScore(game::WatchRV, std::nullopt, 1);
}

}  // namespace

Engine::Task<VideoAdDisplayResult> SpawnRewardedVideo::Spawn(AdMediationManager& ads, AdPromptResult promptResult,
                                                             std::string source,
                                                             std::optional<std::string> currencyRewarded,
                                                             int amountRewarded, bool tryUseSkipIts,
                                                             SkipItsInterrupt skipItsInterrupt) {
  // Claimed from the start: a skip-it stands in for the video, so it holds the ads as one would, and a second spawn
  // meanwhile would spend the same skip-it again.
  std::optional<FullScreenAdClaim> claim = ads.ClaimFullScreenAd();
  if (!claim) return Engine::Task<VideoAdDisplayResult>::FromResult(BusyResult());
  Engine::Promise<VideoAdDisplayResult> answer;
  Engine::Task<VideoAdDisplayResult> answered = answer.GetTask();
  Common::TaskExtensions::WrapErrors(Serve(std::move(*claim), answer, std::move(promptResult), std::move(source),
                                           std::move(currencyRewarded), amountRewarded, tryUseSkipIts,
                                           std::move(skipItsInterrupt)));
  return answered;
}

Engine::Task<void> SpawnRewardedVideo::Serve(FullScreenAdClaim claim, Engine::Promise<VideoAdDisplayResult> answer,
                                             AdPromptResult promptResult, std::string source,
                                             std::optional<std::string> currencyRewarded, int amountRewarded,
                                             bool tryUseSkipIts, SkipItsInterrupt skipItsInterrupt) {
  // A throw from the interrupt or the video reaches the caller through the promise; without this
  // the promise would stay unanswered.
  try {
    if (tryUseSkipIts && co_await ChooseSkipIt(skipItsInterrupt)) {
      // Answered before the claim is handed on, since the hold exists for what the caller does
      // with this answer.
      answer.TrySetResult(SkipItStoodIn(std::move(source)));
      Common::TaskExtensions::WrapErrors(HoldIntoTheNextFrame(std::move(claim)));
      co_return;
    }
    answer.TrySetResult(co_await PlayVideo(std::move(claim), std::move(promptResult), std::move(source),
                                           std::move(currencyRewarded), amountRewarded));
  } catch (...) {
    answer.TrySetException(std::current_exception());
  }
}

Engine::Task<VideoAdDisplayResult> SpawnRewardedVideo::PlayVideo(FullScreenAdClaim claim, AdPromptResult promptResult,
                                                                 std::string source,
                                                                 std::optional<std::string> currencyRewarded,
                                                                 int amountRewarded) {
  // Asked of the claim and not passed down from Spawn, as the skip-it dialog may have outlasted
  // the manager.
  const AdMediationManager* ads = claim.Ads();
  if (ads == nullptr) {
    // The manager went during the skip-it's dialog (a restart): no video.
    VideoAdDisplayResult gone;
    gone.ErrorMessage = "no_ad_manager";
    co_return gone;
  }
  // One id for the attempt's stats and the display request, so the two can be matched.
  const std::string viewId = Common::Guid::NewGuid();
  Trace::Log("Displayed Rewarded Video", true);
  VideoAdDisplayResult result;
  result.ViewId = viewId;

  StatsProperties properties{{StatsProp::placement, source}, {StatsProp::ad_id, viewId}};
  if (currencyRewarded) properties[StatsProp::reward_type] = *currencyRewarded;
  // -1 means no amount was given; 0 is still recorded as a count.
  if (amountRewarded != -1) properties[StatsProp::reward_count] = amountRewarded;
  properties[StatsProp::prompt_reason] = promptResult.Reason;
  Stats::Count(StatsAction::rewarded_attempt_to_show, properties);
  Common::TaskExtensions::WrapErrors(game::Enqueue(LogRewardedVideoSeenCommand::Create(source)));

  if (ads->DoSimulatedAds()) {
    result = co_await ShowSimulated(promptResult, std::move(result));
    // Frees the ads as soon as the dialog closes; otherwise the claim would last through the
    // bookkeeping to the end of this coroutine.
    claim.Release();
  } else {
    auto& spawner = Engine::Node::Create(NodeName).AddComponent<SpawnRewardedVideo>();
    // The claim moves away here, and ads is not used after the wait, during which the manager
    // could go.
    result = co_await spawner.Show(std::move(claim), source, viewId);
  }

  CountOutcome(std::move(properties), result);
  // Awaited before the result is returned, so the caller's answer waits for the scoring, and an
  // exception there becomes the answer.
  if (result.ShouldReward) co_await DoRewardedBookkeeping();
  co_return result;
}

Engine::Task<VideoAdDisplayResult> SpawnRewardedVideo::Show(FullScreenAdClaim claim, std::string source,
                                                            std::string uniqueId) {
  // Set before Begin because Display reads both.
  source_ = std::move(source);
  uniqueId_ = std::move(uniqueId);
  return Begin(std::move(claim));
}

Engine::Task<VideoAdDisplayResult> SpawnRewardedVideo::Display(AdMediationManager& ads) {
  return ads.DisplayRewardedVideo(source_, uniqueId_);
}

void SpawnRewardedVideo::LogFinished(const VideoAdDisplayResult& result) {
  // The first match wins: an ad that was shown and then timed out is logged as timed out. With all
  // four flags false nothing is logged.
  if (result.ShouldReward) {
    Trace::Log("Finished Rewarded Ad Successfully");
  } else if (result.DidTimeOut) {
    Trace::Log("Finished Rewarded Ad Unsuccessfully - Timed out");
  } else if (result.ShownSuccessfully) {
    Trace::Log("Finished Rewarded Ad Unsuccessfully - But ad was shown");
  } else if (result.FinishedSuccessfully) {
    Trace::Log("Finished Rewarded Ad Unsuccessfully - But ad finished successfully");
  }
}

}  // namespace Vevidu::Game
