#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "features/rewards/prizewheel/PrizeWheelDialog.h"
#include "game/templates/content.pb.h"
#include "schema/game/templates/KnownETs.h"

namespace Engine {
class CanvasGroup;
class Node;
}  // namespace Engine

namespace Vevidu::Game {

class StateSwitch;

// A wheel to spin again and again (free, for an ad or for coins), showing the
// current prize, which one more ad or the coin price claims. A spin avoids
// the prize already shown, and every tenth spin lands on the wheel's largest
// coin prize. It grants the prize itself, so its wheel's auto-grant is off.
class InfinitePrizeWheelDialog : public PrizeWheelDialog {
  ENGINE_COMPONENT(InfinitePrizeWheelDialog)
  ENGINE_REFS(PrizeWheelDialog, stateSwitch, itemHighlight, itemHighlightDots, rvButtons, coinButton, coinContainer)
 public:
  static constexpr const char* SOURCE = "prize_wheel";
  static constexpr std::int32_t CoinPrice = 20;
  static constexpr std::int32_t CoinEtid = KnownETs::Coins;
  // Every this many spins lands on the largest coin prize.
  static constexpr std::int32_t JackpotEvery = 10;
  static constexpr float HighlightFadeSeconds = 0.5F;

  void Show() override;
  void Setup();
  void OnFreeSpinClicked();
  void OnRvSpinClicked();
  void OnCoinSpinClicked();
  void OnClaimClicked(bool coins);
  // The claim buttons, one per way to pay.
  void OnRvClaimClicked() { OnClaimClicked(false); }
  void OnCoinClaimClicked() { OnClaimClicked(true); }
  void OnGrantPicked(const game::Grant& grant, const std::string& chestType);
  void Close() override;

  std::int32_t Spins() const { return spins_; }
  std::int32_t HighestCoin() const { return highestCoin_; }
  const std::optional<game::Grant>& CurrentPrize() const { return grant_; }

  Engine::Ref<StateSwitch> stateSwitch;
  Engine::Ref<Engine::CanvasGroup> itemHighlight;
  Engine::Ref<Engine::Node> itemHighlightDots;
  Engine::Ref<Engine::Node> rvButtons;
  Engine::Ref<Engine::Node> coinButton;
  Engine::Ref<Engine::Node> coinContainer;

 private:
  // Marks a spin or a claim under way until it ends, or until the dialog goes.
  class BusyGuard {
   public:
    explicit BusyGuard(InfinitePrizeWheelDialog& dialog);
    ~BusyGuard();
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

   private:
    Engine::Ref<InfinitePrizeWheelDialog> dialog_;
  };

  // Spins and claims take one tap until they end: a tap while a charge waits in the queue would pay again, or
  // be refused for the coins the first one took.
  Engine::Task<void> BeginSpinWheel(bool free, bool coins);
  // An ad watched, or coins enough; the coins are charged only after what they pay for.
  Engine::Task<bool> ShowAdOrAffordCoins(bool coins);
  static game::PlayerCommand CoinCharge();
  Engine::Task<void> BeginClaim(bool coins);
  void HideHighlight();

  std::optional<game::Grant> grant_;
  std::string chestType_;
  std::int32_t spins_ = 0;
  std::int32_t highestCoin_ = 0;
  bool busy_ = false;
};

}  // namespace Vevidu::Game
