#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "features/planner/InterstitialPlanner.h"
#include "player/testing/PlayerTestBed.h"

namespace Vevidu::Game::Testing {

// Test support: a player and a planner whose every outside fact is a plain
// field here, a real-time clock the test moves, and a log of what showing
// did (stats, enqueued commands, ads). Use it for walk and dispatch tables.
class PlannerTestWorld {
 public:
  PlannerTestWorld();

  // Unlocks the features and lets their pacing say yes.
  void Open(const std::vector<std::int32_t>& etids);
  void SetCoins(std::int32_t coins);
  // Seconds of real and game time.
  void Advance(double seconds);

  PlayerTestBed Bed;
  InterstitialPlanner Planner;

  double RealTime = 1000;
  std::set<std::int32_t> Unlocked;
  std::set<std::int32_t> Paced;
  std::set<std::int32_t> OwnPacing;
  std::map<std::string, std::int32_t> Experiments;
  bool ScriptRunning = false;
  bool InterstitialReady = false;
  bool RewardedReady = false;
  bool HighCpmRewardedReady = false;
  std::optional<RuntimeAdVerdict> Runtime;
  bool LeagueRegistered = false;
  bool LeagueRewardDue = false;
  bool LeagueBoardReady = false;
  bool PushTokenMissing = false;
  bool StoreLoaded = false;
  std::optional<std::int32_t> Offer;
  bool SkipItsOffer = false;
  bool DuelJourneyDue = false;
  bool SocialSignIn = false;

  // What showing did, one line each: "count interstitial_impression", "viewed 105208", "result 105208 0",
  // "flag rate_app", "ad <context>", "reward".
  std::vector<std::string> Log;
  VideoAdDisplayResult NextAd;
  bool TrackingGranted = false;
  std::optional<bool> AdvertiserTracking;

 private:
  static InterstitialPlannerServices Bind(PlannerTestWorld& world);
};

}  // namespace Vevidu::Game::Testing
