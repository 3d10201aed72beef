/*
 * Sells one pickaxe at a time, for a watched video or for currency, and keeps both offers in step
 * with the temple state. Setup reads that state into the switches and labels, and OnUpdate counts
 * the video cooldown down and calls Setup again when it ends. A click starts BeginPurchase, which
 * enqueues the purchase command and compares the pickaxe count before and after to learn whether
 * it went through. Close also completes the dialog's parameters.
 */
#include "features/rewards/temple/TemplePurchasePickaxeDialog.h"

#include <string>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/StringUtils.h"
#include "features/rewards/temple/TempleCommands.h"
#include "features/rewards/temple/TempleDialogParams.h"
#include "features/rewards/temple/TempleManager.h"
#include "features/shop/IAPCelebrationDialog.h"
#include "features/shop/ShopDialog.h"
#include "match/screen/IRewardedVideoAds.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "schema/game/templates/TimestampExtensions.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

Engine::Task<bool> TemplePurchasePickaxeDialog::Display() { return TempleDialogParams::Show(Asset); }

void TemplePurchasePickaxeDialog::Show() { Setup(); }

void TemplePurchasePickaxeDialog::Setup() {
  const TempleManager temple;
  const game::TempleState state = temple.GetState();
  const Common::DateTime now = GameTime::Now();
  // A missing stamp or one equal to now means the video is ready. OnUpdate uses the matching test,
  // now >= stamp, so the Setup it calls clears the flag and the countdown stops.
  isRvCooldown_ = state.has_rv_cooldown_timestamp() && now < game::ToDateTime(state.rv_cooldown_timestamp());
  rvTimestamp_ = isRvCooldown_ ? game::ToDateTime(state.rv_cooldown_timestamp()) : Common::DateTime();
  if (rvStateSwitch) rvStateSwitch->SetState(isRvCooldown_ ? "disabled" : "enabled");
  // With a limit of 5, the offer is enabled at 4 bought and disabled at 5, where the label reads
  // 5/5.
  const bool canBuy = state.pickaxes_purchased() < TempleManager::PaidPickaxeLimit;
  if (gemStateSwitch) gemStateSwitch->SetState(canBuy ? "enabled" : "disabled");
  const std::string cost = std::to_string(temple.GetPickaxeCost());
  for (const Engine::Ref<TextLabel>& label : gemCostLabel) {
    if (label) label->SetText(cost);
  }
  if (gemsPurchasedLabel) {
    gemsPurchasedLabel->SetText(std::to_string(state.pickaxes_purchased()) + "/" +
                                std::to_string(TempleManager::PaidPickaxeLimit));
  }
  if (isRvCooldown_ && rvCooldownLabel)
    rvCooldownLabel->SetText(Common::StringUtils::FormatTime(rvTimestamp_ - now, 2));
}

void TemplePurchasePickaxeDialog::OnUpdate() {
  BaseDialog::OnUpdate();
  if (!isRvCooldown_) return;
  const Common::DateTime now = GameTime::Now();
  // Setup redraws the switch and clears isRvCooldown_, so later frames return early.
  if (now >= rvTimestamp_) {
    Setup();
    return;
  }
  if (rvCooldownLabel) rvCooldownLabel->SetText(Common::StringUtils::FormatTime(rvTimestamp_ - now, 2));
}

// Starts the purchase without waiting for it; the click handler returns while the coroutine goes
// on.
void TemplePurchasePickaxeDialog::OnPurchaseClicked(bool rv) { Common::TaskExtensions::WrapErrors(BeginPurchase(rv)); }

// Every way out after purchasing_ is set must clear it while the dialog still exists, or later
// taps would be ignored.
Engine::Task<void> TemplePurchasePickaxeDialog::BeginPurchase(bool rv) {
  if (purchasing_) co_return;
  const TempleManager temple;
  Player* player = GameState::Player();
  if (player == nullptr) co_return;
  // The dialog can be destroyed during a wait, so this reference is tested after the waits before
  // a member is touched.
  const Engine::Ref<TemplePurchasePickaxeDialog> self(*this);
  purchasing_ = true;
  // The count to beat: with 2 held before, 3 afterwards means success, and 2 means the command was
  // refused.
  const std::int32_t before = player->GetResourceValue(TempleManager::PickaxeEtid, GameTime::Now(), true);
  if (rv) {
    const bool watched = co_await WatchAd();
    if (!self) co_return;
    if (!watched) {
      purchasing_ = false;
      co_return;
    }
    co_await game::Enqueue(TemplePurchasePickaxeCommand::Create(true, 0, 0, 1));
  } else {
    const std::int32_t cost = temple.GetPickaxeCost();
    // A balance equal to the cost is enough. With cost 20 and 19 coins the shop opens instead, and
    // this dialog stays open for another try.
    if (player->GetCoins(GameTime::Now()) < cost) {
      purchasing_ = false;
      Common::TaskExtensions::WrapErrors(ShopDialog::Display(ShoppingContext::Coins, ShopSource));
      co_return;
    }
    co_await game::Enqueue(TemplePurchasePickaxeCommand::Create(false, TempleManager::PickaxeCurrencyEtid, cost, 1));
  }
  // The command refuses a stale purchase (the day's paid pickaxes spent, the video cooling down) with nothing
  // changed: only a pickaxe that arrived is celebrated.
  player = GameState::Player();
  // The player was fetched again above because the earlier pointer predates the waits.
  if (!self) co_return;
  if (player == nullptr || player->GetResourceValue(TempleManager::PickaxeEtid, GameTime::Now(), true) <= before) {
    purchasing_ = false;
    Close();
    co_return;
  }
  TempleManager::LogTempleMoreAxes(true, rv);
  // purchasing_ stays set during the celebration, so a tap meanwhile cannot buy a second pickaxe.
  co_await IAPCelebrationDialog::Display(TempleManager::PickaxeEtid, 1, false);
  if (!self) co_return;
  purchasing_ = false;
  Close();
}

Engine::Task<bool> TemplePurchasePickaxeDialog::WatchAd() {
  IRewardedVideoAds* ads = ServiceLocator::RewardedVideos();
  // Without an ad service the result is the same as for an unfinished video: nothing is enqueued.
  if (ads == nullptr) co_return false;
  // Named first: temporaries inside a co_await expression are not safe with every compiler.
  AdPromptResult prompt{.ShouldShow = true, .Reason = VideoSource};
  Engine::Task<VideoAdDisplayResult> video = ads->Spawn(std::move(prompt), VideoSource, std::string(), -1, false);
  const VideoAdDisplayResult result = co_await video;
  co_return result.ShouldReward;
}

void TemplePurchasePickaxeDialog::Close() {
  // The parameters are taken before the base class closes and completed after it, so whoever waits
  // on them goes on once the base close has run.
  const auto parameters = BaseParameters();
  BaseDialog::Close();
  TempleDialogParams::Complete(parameters);
}

}  // namespace Vevidu::Game
