/*
 * Runs a wheel that can be spun repeatedly until the player claims the prize on show. Each tap
 * handler starts BeginSpinWheel or BeginClaim, and both hold a BusyGuard so that they cannot
 * overlap. During a spin the wheel calls OnGrantPicked, which replaces grant_ and pays nothing.
 * Setup then redraws the dialog from grant_ and the ad supply, and BeginClaim hands the last grant
 * over for payment.
 */
#include "features/rewards/prizewheel/InfinitePrizeWheelDialog.h"

#include <algorithm>
#include <optional>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "engine/anim/PropertyTweens.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "features/rewards/prizewheel/PrizeWheel.h"
#include "match/screen/IRewardedVideoAds.h"
#include "player/Player.h"
#include "player/commands/GrantResourceCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "ui/widgets/StateSwitch.h"

namespace Vevidu::Game {

void InfinitePrizeWheelDialog::Show() {
  SetupWheel();
  if (prizeWheel) {
    prizeWheel->SetOnGrantPicked(
        [self = Engine::Ref<InfinitePrizeWheelDialog>(*this)](const game::Grant& grant, const std::string& chest) {
          if (self) self->OnGrantPicked(grant, chest);
        });
  }
  spins_ = 0;
  Setup();
}

void InfinitePrizeWheelDialog::HideHighlight() {
  if (itemHighlight) itemHighlight->alpha = 0;
  if (itemHighlightDots) itemHighlightDots->SetActive(false);
}

// Runs on Show and after each finished spin, so it rebuilds the whole state: ad buttons when an ad
// is ready, coin controls otherwise, and the claim state once a prize is held.
void InfinitePrizeWheelDialog::Setup() {
  HideHighlight();
  IRewardedVideoAds* ads = ServiceLocator::RewardedVideos();
  const bool hasAds = ads != nullptr && (ads->IsRewardedVideoAvailable() || ads->IsInterstitialReady());
  if (rvButtons) rvButtons->SetActive(hasAds);
  if (coinButton) coinButton->SetActive(!hasAds);
  if (coinContainer) coinContainer->SetActive(!hasAds);
  if (grant_) {
    if (prizeWheel) prizeWheel->SetArrowOnGrant(*grant_);
    if (stateSwitch) stateSwitch->SetState("claim");
    if (itemHighlight) itemHighlight->alpha = 1;
    if (itemHighlightDots) itemHighlightDots->SetActive(true);
  } else if (stateSwitch) {
    stateSwitch->SetState("default");
  }
  // Recomputed from the current layout; it stays 0 when the wheel has no coin prize, which turns
  // the jackpot off in BeginSpinWheel.
  highestCoin_ = 0;
  if (!prizeWheel) return;
  for (const game::PrizeWheelItem& item : prizeWheel->PrizeItems()) {
    if (item.grant().grant_subject_id() == CoinEtid) highestCoin_ = std::max(highestCoin_, item.grant().grant_amount());
  }
}

void InfinitePrizeWheelDialog::OnGrantPicked(const game::Grant& grant, const std::string& chestType) {
  grant_ = grant;
  chestType_ = chestType;
}

void InfinitePrizeWheelDialog::OnFreeSpinClicked() { Common::TaskExtensions::WrapErrors(BeginSpinWheel(true, false)); }

void InfinitePrizeWheelDialog::OnRvSpinClicked() { Common::TaskExtensions::WrapErrors(BeginSpinWheel(false, false)); }

void InfinitePrizeWheelDialog::OnCoinSpinClicked() { Common::TaskExtensions::WrapErrors(BeginSpinWheel(false, true)); }

void InfinitePrizeWheelDialog::OnClaimClicked(bool coins) { Common::TaskExtensions::WrapErrors(BeginClaim(coins)); }

InfinitePrizeWheelDialog::BusyGuard::BusyGuard(InfinitePrizeWheelDialog& dialog) : dialog_(dialog) {
  dialog.busy_ = true;
}

// Runs on each way out of the coroutine, early returns and exceptions included. The Ref is tested
// because the dialog may be destroyed while the coroutine waits.
InfinitePrizeWheelDialog::BusyGuard::~BusyGuard() {
  if (dialog_) dialog_->busy_ = false;
}

Engine::Task<void> InfinitePrizeWheelDialog::BeginSpinWheel(bool free, bool coins) {
  // There is no wait between this test and the guard, so two taps cannot both get through.
  if (busy_ || IsWheelSpinning() || !prizeWheel) co_return;
  const BusyGuard busy(*this);
  HideHighlight();
  if (!free && !co_await ShowAdOrAffordCoins(coins)) co_return;
  // Counted only after the ad or the coin check succeeds, so a refused attempt does not bring the
  // jackpot closer.
  spins_ += 1;
  // Read before Spin, since OnGrantPicked overwrites grant_ as the spin starts. The first spin has
  // nothing to avoid and passes zeros.
  const std::int32_t avoidEtid = grant_ ? grant_->grant_subject_id() : 0;
  const std::int32_t avoidQty = grant_ ? grant_->grant_amount() : 0;
  // Spins 10, 20 and so on ask for the largest coin prize; Show sets the count back to 0.
  const bool jackpot = spins_ % JackpotEvery == 0 && highestCoin_ > 0;
  co_await prizeWheel->Spin(jackpot ? CoinEtid : 0, jackpot ? highestCoin_ : 0, avoidEtid, avoidQty);
  // Charged once the spin is decided: a game killed in between keeps its coins rather than paying for nothing.
  if (coins) co_await game::Enqueue(CoinCharge());
  if (itemHighlightDots) itemHighlightDots->SetActive(true);
  if (itemHighlight) co_await Engine::PropertyTweens::Fade(*itemHighlight, 1, HighlightFadeSeconds).Completion();
  Setup();
}

// Nothing is deducted here. A balance of exactly 20 passes, while 19 raises the alert and returns
// false.
Engine::Task<bool> InfinitePrizeWheelDialog::ShowAdOrAffordCoins(bool coins) {
  if (!coins) co_return co_await ShowAdFor(SOURCE);
  Player* player = GameState::Player();
  if (player == nullptr || player->GetCoins(GameTime::Now()) < CoinPrice) {
    Alert("oor_header", "oor_body");
    co_return false;
  }
  didSpin_ = true;
  co_return true;
}

// The price is a grant of a negative amount, -20 coins, used for both spins and claims.
game::PlayerCommand InfinitePrizeWheelDialog::CoinCharge() {
  return GrantResourceCommand::Create(CoinEtid, -CoinPrice, SOURCE, "");
}

Engine::Task<void> InfinitePrizeWheelDialog::BeginClaim(bool coins) {
  if (busy_ || IsWheelSpinning() || !grant_) co_return;
  const BusyGuard busy(*this);
  if (!co_await ShowAdOrAffordCoins(coins)) co_return;
  // The charge goes along with the grant instead of being enqueued here; a claim paid by an ad
  // passes no charge.
  co_await ClaimAndClose(*grant_, chestType_, coins ? std::optional<game::PlayerCommand>(CoinCharge()) : std::nullopt);
}

// A close request during a spin is dropped, not kept for later.
void InfinitePrizeWheelDialog::Close() {
  if (IsWheelSpinning()) return;
  PrizeWheelDialog::Close();
}

}  // namespace Vevidu::Game
