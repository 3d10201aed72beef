#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "common/time/DateTime.h"
#include "content/StatsAction.h"
#include "engine/core/Task.h"
#include "match/screen/IRewardedVideoAds.h"
#include "player/ports/IStats.h"
#include "schema/game/ads/AdPromptResult.h"

namespace Vevidu::Game {

class InterstitialResult;
class Player;
class XPromo;

// What the runtime ad frequency says of the forced ad when it is in force.
struct RuntimeAdVerdict {
  bool ShouldShow = false;
  std::string Reason;
};

// Everything the planner reads or does outside the player record, one
// function each, so that a test steers any moment and the game binds them to
// its managers once (GamePlannerServices). An unset function answers "no".
struct InterstitialPlannerServices {
  using Presentation = std::function<Engine::Task<bool>(const InterstitialResult&)>;

  // The engine's real time in seconds since start-up, and the game clock.
  std::function<double()> RealTime;
  std::function<Common::DateTime()> GameNow;
  std::function<Player*()> CurrentPlayer;
  std::function<bool(std::int32_t)> FeatureUnlocked;
  // The content pacing of a template's prompt.
  std::function<game::AdPromptResult(std::int32_t)> Pacing;
  // Whether a template carries pacing of its own.
  std::function<bool(std::int32_t)> HasPacing;
  // The player's variant of an experiment, 0 when unknown.
  std::function<std::int32_t(const std::string&)> Experiment;
  std::function<bool()> ScriptRunning;
  bool AdsEnabledForBuild = true;
  bool DoAppReview = true;
  std::int32_t RateAppVersion = 0;

  std::function<bool()> InterstitialReady;
  std::function<bool()> HighCpmInterstitialReady;
  std::function<bool()> RewardedVideoAvailable;
  std::function<bool()> HighCpmRewardedSlotReady;
  // None while the runtime frequency is off or finds no bucket for the player.
  std::function<std::optional<RuntimeAdVerdict>()> RuntimeFrequency;
  std::function<std::optional<RuntimeAdVerdict>()> HighCpmRuntimeFrequency;

  // Leagues: enabled with the player registered; a reward waits; the
  // leaderboard, a tier and more than two members are there.
  std::function<bool()> LeagueRegistered;
  std::function<bool()> LeagueRewardDue;
  std::function<bool()> LeagueReminderBoardReady;
  std::function<std::shared_ptr<const XPromo>()> CurrentXPromo;
  // The push manager is on and the profile holds no token.
  std::function<bool()> PushTokenMissing;
  std::function<bool()> StoreLoaded;
  // The template of the first active limited-time offer, none while the offers are not ready.
  std::function<std::optional<std::int32_t>()> FirstActiveOffer;
  std::function<bool()> SkipItsOfferCanShow;
  std::function<bool()> DuelJourneyDue;
  // Online with the social-network binding not connected.
  std::function<bool()> SocialSignInPossible;

  // What showing does.
  std::function<void(StatsAction, const StatsProperties&)> Count;
  // Enqueued without waiting: the records of a prompt seen and of its answer, and a player flag.
  std::function<void(const std::string&, std::int32_t)> RecordViewed;
  std::function<void(std::int32_t, bool)> RecordResult;
  std::function<void(const std::string&, std::int32_t)> SetFlag;
  std::function<std::string()> NewViewId;
  std::function<void(const std::string&)> LogInterstitial;
  std::function<Engine::Task<VideoAdDisplayResult>(game::AdPromptResult, std::string, std::string)> ShowInterstitial;
  std::function<void()> LogCompletedInterstitial;
  std::function<Engine::Task<void>()> GrantInterruptReward;
  // The system's tracking request through attribution; true when allowed.
  std::function<Engine::Task<bool>()> RequestTracking;
  std::function<void(bool)> SetAdvertiserTracking;
  // The game's own tracking dialogs: the soft prompt asks first; the backdrop makes the request itself.
  std::function<Engine::Task<bool>()> SoftTrackingPrompt;
  std::function<Engine::Task<bool>(std::string)> BackgroundTrackingPrompt;
  // The presentations by template (the VIP offer under its own template), beside the planner's own: the
  // forced ads and the tracking request.
  std::map<std::int32_t, Presentation> Presentations;
};

}  // namespace Vevidu::Game
