#pragma once

#include <cstdint>
#include <optional>

#include "engine/anim/Tween.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "features/teams/ITeamCoinCounter.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

// The coin balance of the team screens. It counts flown-in coins up one by
// one from the balance it last synchronised, so the shown amount runs behind
// the wallet until the last coin has arrived.
class TeamCoinCounter : public Engine::Component, public ITeamCoinCounter {
  ENGINE_COMPONENT(TeamCoinCounter)
  ENGINE_REFS(Engine::Component, CoinCurrencySection, CoinDooberTarget, CoinCount)
 public:
  static constexpr int DooberSpacingMs = 100;
  static constexpr float BumpScale = 1.2F;
  static constexpr float BumpUpSeconds = 0.15F;
  static constexpr float BumpDownSeconds = 0.1F;

  Engine::Ref<Engine::Node> CoinCurrencySection;
  Engine::Ref<Engine::Node> CoinDooberTarget;
  Engine::Ref<TextLabel> CoinCount;

  void SyncCoinsNow() override;
  Engine::Task<void> SpawnCoinDoober(Engine::Node* source, std::int32_t indexInSeq) override;
  void ReceiveCoinSingleDoober(std::int32_t numInSeq) override;
  std::int32_t CoinSyncAmount() const { return coinSyncAmount_; }

 protected:
  void OnDestroy() override;

 private:
  void ShowAmount();

  std::int32_t coinSyncAmount_ = 0;
  std::optional<Engine::Tween> bump_;
};

}  // namespace Vevidu::Game
