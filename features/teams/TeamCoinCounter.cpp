/*
 * Shows a coin amount that is reset from the player's balance and then raised by one for each coin
 * that lands. A spawned coin waits its turn, flies to the target and is then received, which adds
 * one and bumps the currency section.
 */
#include "features/teams/TeamCoinCounter.h"

#include "common/hub/GameState.h"
#include "common/text/CultureInfo.h"
#include "engine/anim/PropertyTweens.h"
#include "engine/scene/Node.h"
#include "player/Player.h"
#include "ui/widgets/Doober.h"

namespace Vevidu::Game {

void TeamCoinCounter::SyncCoinsNow() {
  Player* player = GameState::Player();
  coinSyncAmount_ = player != nullptr ? player->GetCoins() : 0;
  ShowAmount();
}

Engine::Task<void> TeamCoinCounter::SpawnCoinDoober(Engine::Node* source, std::int32_t indexInSeq) {
  // The component can go while the coin is on its way, so the reference is tested after each wait.
  const Engine::Ref<TeamCoinCounter> self = *this;
  // Index 0 starts at once and index 3 after 300 ms.
  co_await Engine::Delay(indexInSeq * DooberSpacingMs);
  if (!self) co_return;
  co_await Doober::Spawn(source, CoinDooberTarget.Get(), true, Doober::Asset, 0);
  if (!self) co_return;
  ReceiveCoinSingleDoober(indexInSeq);
}

void TeamCoinCounter::ReceiveCoinSingleDoober(std::int32_t /*numInSeq*/) {
  if (bump_) bump_->Kill();
  bump_.reset();
  // Counted before the bump, so the label written when the bump ends includes this coin.
  ++coinSyncAmount_;
  if (!CoinCurrencySection) {
    ShowAmount();
    return;
  }
  const Engine::Ref<TeamCoinCounter> self = *this;
  bump_ = Engine::PropertyTweens::Scale(*CoinCurrencySection, BumpScale, BumpUpSeconds).OnComplete([self] {
    if (!self || !self->CoinCurrencySection) return;
    self->bump_ = Engine::PropertyTweens::Scale(*self->CoinCurrencySection, 1.0F, BumpDownSeconds).OnComplete([self] {
      if (self) self->ShowAmount();
    });
  });
}

void TeamCoinCounter::ShowAmount() {
  if (CoinCount)
    CoinCount->SetText(Common::CultureInfo::CurrentCulture().FormatN0(static_cast<std::int64_t>(coinSyncAmount_)));
}

void TeamCoinCounter::OnDestroy() {
  if (bump_) bump_->Kill();
  bump_.reset();
}

}  // namespace Vevidu::Game
