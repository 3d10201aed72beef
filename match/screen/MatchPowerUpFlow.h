#pragma once

#include <cstdint>

#include "engine/core/Task.h"

namespace Vevidu::Game {

class IMatchPlayScreen;
class TurnExtendPowerUpSequence;

// The power-ups and the gems video of a match screen, the same on both
// screens. A power-up is paid with one owned unit, else with its gem price;
// short of both the shop opens. The gems video grants gems for further
// draws. Each runs with the turn clock paused where it is not play, and each
// refuses a second tap while it runs: a second charge of the last unit or
// the last gems would fail its command, which restarts the game.
class MatchPowerUpFlow {
 public:
  static constexpr const char* PowerUpSource = "match_power_up";
  static constexpr const char* GemsVideoSource = "gameplay_rv";
  static constexpr const char* ShopSource = "match";
  static constexpr int TimeExtendSeconds = 30;
  static constexpr int GemsVideoGems = 5;
  static constexpr int HighCpmGemsVideoGems = 10;

  explicit MatchPowerUpFlow(IMatchPlayScreen& screen) : screen_(screen) {}

  // The power-ups' flows are the screen's: a screen that goes takes them with it.
  Engine::FlowScope& Flows();

  // None: the time extension adds its seconds without a banner.
  void SetTurnExtendSequence(TurnExtendPowerUpSequence* sequence) { turnExtend_ = sequence; }

  // Dropped while a tutorial script runs or while a power-up is being used.
  void OnPowerUpActivated(std::int32_t resourceEtid);
  Engine::Task<void> BeginActivatePowerUp(std::int32_t resourceEtid);
  // Whether the player can use one now (an owned unit, else enough gems), paying when `spend`.
  Engine::Task<bool> CheckPowerUpCost(std::int32_t resourceEtid, bool spend);
  // Adds the seconds to the paused turn and resumes it when the banner has played.
  void HandleTimeExtendPowerUp();

  // Dropped while a gems video runs.
  void OnGemsRvClicked(bool isHighCpm);
  Engine::Task<void> BeginGemsRv(bool isHighCpm);

  // From the tap until the charge, and for the time extension until its banner ends.
  bool IsActivatingPowerUp() const;
  bool IsShowingGemsVideo() const { return showingGemsVideo_; }

 private:
  void OpenShop();

  IMatchPlayScreen& screen_;
  TurnExtendPowerUpSequence* turnExtend_ = nullptr;
  bool activating_ = false;
  bool showingGemsVideo_ = false;
};

}  // namespace Vevidu::Game
