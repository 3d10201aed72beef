/*
 * Charges for power-ups, extends the turn and pays out the gems video, in coroutines started by
 * taps. The tap handlers turn repeats away by flags that the coroutines set as their first step
 * and clear both on success and on an exception. Charges and rewards are player commands, awaited
 * before the flow goes on. The match handler is paused and resumed around the banner and the
 * video, so each way out of those steps has to lift the pause.
 */
#include "match/screen/MatchPowerUpFlow.h"

#include <cstdint>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "content/ET.h"
#include "match/play/PellmoraMatchHandler.h"
#include "match/screen/IMatchPlayScreen.h"
#include "match/screen/IMatchShop.h"
#include "match/screen/IRewardCelebration.h"
#include "match/screen/IRewardedVideoAds.h"
#include "match/screen/MatchControlBar.h"
#include "match/screen/TurnExtendPowerUpSequence.h"
#include "player/Player.h"
#include "player/commands/GrantResourceCommand.h"
#include "player/commands/IncrementRvGemCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/ports/IStats.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/core/IUXScriptManager.h"
#include "ui/core/UIManager.h"

namespace Vevidu::Game {
namespace {

// With no script manager registered, no script counts as running and taps go through.
bool IsScriptActive() {
  const IUXScriptManager* scripts = ServiceLocator::UXScripts();
  return scripts != nullptr && scripts->IsScriptActive();
}

}  // namespace

bool MatchPowerUpFlow::IsActivatingPowerUp() const {
  // The flag is already down when the banner starts, so from then on the banner's own state is
  // what refuses a tap.
  return activating_ || (turnExtend_ != nullptr && turnExtend_->IsPlaying());
}

Engine::FlowScope& MatchPowerUpFlow::Flows() { return screen_.ScreenFlows(); }

void MatchPowerUpFlow::OnPowerUpActivated(std::int32_t resourceEtid) {
  if (IsScriptActive() || IsActivatingPowerUp()) return;
  Common::TaskExtensions::WrapErrors(BeginActivatePowerUp(resourceEtid));
}

Engine::Task<void> MatchPowerUpFlow::BeginActivatePowerUp(std::int32_t resourceEtid) {
  activating_ = true;
  bool paid = false;
  try {
    paid = co_await CheckPowerUpCost(resourceEtid, true);
  } catch (...) {
    // A failed charge has to lower the flag before the error goes on, or later taps would all be
    // dropped.
    activating_ = false;
    throw;
  }
  // Nothing is awaited between here and the banner's Show, so no tap can fall into a gap between
  // the flag and the banner.
  activating_ = false;
  if (!paid) {
    OpenShop();
    co_return;
  }
  if (resourceEtid == KnownETs::ResourceTimeExtend) HandleTimeExtendPowerUp();
  if (IStats* stats = ServiceLocator::Stats()) {
    stats->Count(StatsAction::powerup_used, {{StatsProp::entity_template_name, ET::GetName(resourceEtid)}});
  }
}

Engine::Task<bool> MatchPowerUpFlow::CheckPowerUpCost(std::int32_t resourceEtid, bool spend) {
  // Units are looked at before gems, so gems are left alone while a unit remains. With `spend`
  // false no command is queued and the answer is only a look at the balances. No player counts as
  // unable to pay.
  Player* player = GameState::Player();
  if (player == nullptr) co_return false;
  const Common::DateTime now = GameTime::Now();
  if (player->GetResourceValue(resourceEtid, now, true) >= 1) {
    if (spend) co_await game::Enqueue(GrantResourceCommand::Create(resourceEtid, -1, PowerUpSource));
    co_return true;
  }
  const auto offer = player->GetResourceOffer(resourceEtid, 1, now, KnownETs::PremiumCurrency);
  // No offer means the power-up cannot be bought with gems at all.
  if (!offer) co_return false;
  const std::int32_t price = offer->CurrencyToPayAmount;
  if (player->GetResourceValue(KnownETs::PremiumCurrency, now, true) < price) co_return false;
  if (spend) {
    // A gem charge is booked under the power-up's template name, a unit charge under
    // PowerUpSource, which keeps the two kinds of payment apart in the records.
    co_await game::Enqueue(GrantResourceCommand::Create(KnownETs::PremiumCurrency, -price, ET::GetName(resourceEtid)));
  }
  co_return true;
}

void MatchPowerUpFlow::HandleTimeExtendPowerUp() {
  PellmoraMatchHandler* handler = screen_.MatchHandler();
  if (handler == nullptr) return;
  handler->PauseTurn();
  handler->ExtendTurn(TimeExtendSeconds);
  if (turnExtend_ == nullptr) {
    // Without a banner no callback will come, so the pause made above has to be lifted here.
    handler->ResumeTurn();
    return;
  }
  // A clean-up while the banner plays means no call back, and the next showing has its own handler.
  turnExtend_->Show(TimeExtendSeconds, [handler] { handler->ResumeTurn(); });
}

void MatchPowerUpFlow::OnGemsRvClicked(bool isHighCpm) {
  if (showingGemsVideo_) return;
  Common::TaskExtensions::WrapErrors(BeginGemsRv(isHighCpm));
}

Engine::Task<void> MatchPowerUpFlow::BeginGemsRv(bool isHighCpm) {
  showingGemsVideo_ = true;
  if (PellmoraMatchHandler* handler = screen_.MatchHandler()) handler->PauseTurn();
  try {
    IRewardedVideoAds* ads = ServiceLocator::RewardedVideos();
    VideoAdDisplayResult result;
    if (ads != nullptr) {
      // Named first: g++ 12 mishandles a braced temporary argument inside a coroutine.
      AdPromptResult prompt{true, GemsVideoSource};
      result = co_await ads->Spawn(prompt, GemsVideoSource, "", -1, false);
    }
    if (result.ShouldReward) {
      const int amount = isHighCpm ? HighCpmGemsVideoGems : GemsVideoGems;
      // Queued together, the gems and the day's count run in one batch, which
      // is saved whole: a crash can neither pay a video uncounted nor count it unpaid.
      const auto granted =
          game::Enqueue(GrantResourceCommand::Create(KnownETs::PremiumCurrency, amount, GemsVideoSource));
      const auto counted = game::Enqueue(IncrementRvGemCommand::Create());
      co_await granted;
      co_await counted;
      if (IRewardCelebration* celebration = IRewardCelebration::Installed()) {
        // Awaited within the flow, so the clock stays paused and further taps are refused until
        // the celebration is over.
        co_await celebration->Display(KnownETs::PremiumCurrency, amount, false);
      }
    }
  } catch (...) {
    // The failure path skips the button refresh, but it still has to lower the flag and restart
    // the clock before the error goes on.
    showingGemsVideo_ = false;
    if (PellmoraMatchHandler* handler = screen_.MatchHandler()) handler->ResumeTurn();
    throw;
  }
  showingGemsVideo_ = false;
  screen_.ActiveControlBar().UpdateGemsRvButton();
  // Asked again: the video may have outlasted the showing it started in.
  if (PellmoraMatchHandler* handler = screen_.MatchHandler()) handler->ResumeTurn();
}

void MatchPowerUpFlow::OpenShop() {
  IMatchShop* shop = IMatchShop::Installed();
  if (shop == nullptr) return;
  Common::TaskExtensions::WrapErrors(screen_.OpenDialog(shop->Display(ShoppingContext::Coins, ShopSource)));
}

}  // namespace Vevidu::Game
