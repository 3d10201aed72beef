#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "common/time/DateTime.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "features/leagues/LeagueBoosterDialog.h"
#include "game/competitions/tuning_events.pb.h"

namespace Engine {
class Node;
}

namespace Vevidu::Game {

class StateSwitch;
class TextLabel;

// What a tier's duration reads as: a whole number and the key of its unit.
struct BoosterDuration {
  std::int32_t Amount = 0;
  std::string UnitKey;
  bool operator==(const BoosterDuration&) const = default;
};

// One booster tier, in the dialog or embedded in the league view: its
// state, payment mode, bonus, duration, price and, while it runs, the time
// left. Every control is optional. The countdown refreshes twice a second
// and re-renders the owner once the tier has run out.
class LeagueBoosterTier : public Engine::Component {
  ENGINE_COMPONENT(LeagueBoosterTier)
  ENGINE_REFS(Component, StateSwitch, BuyStateSwitch, TierIndexSwitch, PercentLabel, TimeAmountLabel, TimeUnitLabel,
              CoinCostLabel, LockedLabel, TimeLeftLabel, GetMoreButton, parentDialog_)
 public:
  using BoosterTierState = LeagueBoosterDialog::BoosterTierState;
  static constexpr float TickSeconds = 0.5F;

  static BoosterDuration Duration(std::int32_t durationSeconds);

  void Render(LeagueBoosterDialog* parent, std::int32_t tierIndex, const game::LeagueBooster& tierConfig,
              BoosterTierState state, std::int32_t previousTierBoost, std::optional<Common::DateTime> expiry);
  void RenderEmbedded();
  void RenderTimeLeft();

  void OnCoinBuyTapped();
  void OnWatchTapped();
  void OnGetMoreTapped();
  Engine::Task<void> ActiveBoostCommand(bool didW2e);
  Engine::Task<void> DoWatchAndActivate();

  Engine::Ref<Vevidu::Game::StateSwitch> StateSwitch;
  Engine::Ref<Vevidu::Game::StateSwitch> BuyStateSwitch;
  Engine::Ref<Vevidu::Game::StateSwitch> TierIndexSwitch;
  std::vector<Engine::Ref<TextLabel>> PercentLabel;
  std::vector<Engine::Ref<TextLabel>> TimeAmountLabel;
  std::vector<Engine::Ref<TextLabel>> TimeUnitLabel;
  std::vector<Engine::Ref<TextLabel>> CoinCostLabel;
  Engine::Ref<TextLabel> LockedLabel;
  Engine::Ref<TextLabel> TimeLeftLabel;
  Engine::Ref<Engine::Node> GetMoreButton;

  std::int32_t TierIndex() const { return tierIndex_; }
  const game::LeagueBooster& TierConfig() const { return tierConfig_; }

 protected:
  void OnUpdate() override;

 private:
  std::int32_t tierIndex_ = 0;
  game::LeagueBooster tierConfig_;
  std::optional<Common::DateTime> expireTime_;
  Engine::Ref<LeagueBoosterDialog> parentDialog_;
  float lastTick_ = std::numeric_limits<float>::lowest();
};

}  // namespace Vevidu::Game
