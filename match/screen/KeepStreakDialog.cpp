/*
 * Runs the offer to keep a broken win streak, from opening the dialog to answering its caller.
 * Display hands over a parameters object whose promise carries the answer, and Show reads it to
 * fill the texts and choose between the gem and the video button. Either way of paying sets
 * paidToKeep_ and then calls Close, which reports that flag as the answer. Closing without paying
 * therefore answers false.
 */
#include "match/screen/KeepStreakDialog.h"

#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "engine/scene/Node.h"
#include "match/commands/KeepStreakCommand.h"
#include "match/screen/IMatchShop.h"
#include "match/screen/IRewardedVideoAds.h"
#include "player/Player.h"
#include "player/commands/SkipItExchangeCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/ports/IStats.h"
#include "player/rules/Feature.h"
#include "schema/game/match/KeepStreakTuning.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/RequirementCheck.h"
#include "ui/core/UIManager.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/StreakTierLooks.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

void SetTexts(const std::vector<Engine::Ref<TextLabel>>& labels, const std::string& text) {
  for (const Engine::Ref<TextLabel>& label : labels) {
    if (label) label->SetText(text);
  }
}

}  // namespace

Engine::Task<bool> KeepStreakDialog::Display(std::int32_t winStreak) {
  auto parameters = std::make_shared<KeepStreakDialogParameters>();
  parameters->winStreak = winStreak;
  Engine::Task<bool> answer = parameters->promise.GetTask();
  if (UIManager* manager = UIManager::Installed()) {
    manager->ShowDialog(parameters);
  } else {
    // With no UI manager nothing could ever close the dialog, so the answer is given here and the
    // caller does not wait forever.
    parameters->promise.TrySetResult(false);
  }
  return answer;
}

std::int32_t KeepStreakDialog::WinStreak() const { return parameters_ ? parameters_->winStreak : 0; }

// Yields the price and, through `state`, the name of the streak's tier, which Show uses to pick
// the badge. Without a player the price is 0 and the state empty.
std::int32_t KeepStreakDialog::Price(std::string& state) const {
  state.clear();
  Player* player = GameState::Player();
  return player != nullptr ? player->GetKeepWinStreakCoinCost(WinStreak(), state) : 0;
}

const game::KeepStreakTuning* KeepStreakDialog::StreakTuning() {
  Player* player = GameState::Player();
  if (player == nullptr) return nullptr;
  return game::ChooseKeepStreakTuning(player->Tuning().keep_streak_tuning(),
                                      game::RequirementCheck::For(*player, GameTime::Now()));
}

void KeepStreakDialog::Show() {
  parameters_ = std::dynamic_pointer_cast<KeepStreakDialogParameters>(BaseParameters());
  // Cleared on each showing, since a flag left set would make the buttons ignore taps.
  paidToKeep_ = false;
  watchingVideo_ = false;
  std::string state;
  const std::int32_t price = Price(state);
  if (streakSwitch) StreakTierLooks::SetState(*streakSwitch, StreakTuning(), state);
  SetTexts(streakText, Common::CultureInfo::CurrentCulture().FormatN0(static_cast<std::int64_t>(WinStreak())));
  SetTexts(coinCostText, std::to_string(price));

  bool offersVideo = false;
  Player* player = GameState::Player();
  IRewardedVideoAds* ads = ServiceLocator::RewardedVideos();
  if (player != nullptr && ads != nullptr && Feature::IsUnlocked(KnownETs::FeatureKeepStreakRv) &&
      ads->IsRewardedVideoAvailable()) {
    const game::KeepStreakTuning* tuning = StreakTuning();
    // The video is offered only up to a price limit, the limit included: with a limit of 50, a
    // price of 50 shows the video button and 51 the gem button.
    offersVideo = tuning != nullptr && tuning->max_coins_for_rv() >= price;
  }
  if (rvButtonContainer) rvButtonContainer->SetActive(offersVideo);
  if (coinButtonContainer) coinButtonContainer->SetActive(!offersVideo);
}

void KeepStreakDialog::OnBuyClicked() {
  // A second tap after paying would charge twice.
  if (paidToKeep_ || !parameters_) return;
  std::string state;
  // Worked out afresh at the tap, so the balance check and the command use the same current price
  // rather than the label's.
  const std::int32_t price = Price(state);
  Player* player = GameState::Player();
  if (player == nullptr) return;
  if (player->GetCoins(GameTime::Now()) < price) {
    ShowShop();
    return;
  }
  // Not awaited: the streak counts as kept once the command is enqueued, and the dialog closes at
  // once.
  Common::TaskExtensions::WrapErrors(game::Enqueue(KeepStreakCommand::Create(WinStreak(), price)));
  paidToKeep_ = true;
  Close();
}

void KeepStreakDialog::OnRvClicked() {
  if (watchingVideo_ || paidToKeep_) return;
  Common::TaskExtensions::WrapErrors(BeginRv());
}

// Plays the video, then enqueues the free keep, and closes only when that command succeeded. Every
// other way out leaves the dialog open with its promise pending, so the player can try again or
// close it.
Engine::Task<void> KeepStreakDialog::BeginRv() {
  IRewardedVideoAds* ads = ServiceLocator::RewardedVideos();
  if (ads == nullptr) co_return;
  // Read before the first wait, so the amount named to the video and the streak in the command are
  // the same.
  const std::int32_t streak = WinStreak();
  watchingVideo_ = true;
  VideoAdDisplayResult result;
  try {
    // Named first: g++ 12 mishandles a braced temporary argument inside a coroutine.
    AdPromptResult prompt{true, VideoSource};
    result = co_await ads->Spawn(prompt, VideoSource, VideoCurrency, streak, true);
  } catch (...) {
    // Without this reset a failed video would leave the button dead for the rest of the showing;
    // the error still goes on to WrapErrors.
    watchingVideo_ = false;
    throw;
  }
  watchingVideo_ = false;
  if (!result.ShouldReward || AlertDialog::ShowsSkipItRefusal(result.SkipItSource)) co_return;
  // The price is 0 because the video or the skip-it pays. Unlike the gem purchase this one is
  // awaited, as its result decides whether the dialog may close.
  const game::PlayerCommandResult kept =
      co_await game::Enqueue(SkipItExchangeCommand::Create(KeepStreakCommand::Create(streak, 0), result.SkipItSource));
  // Refused as it ran (the skip-it went meanwhile): the dialog stays for a video or gems.
  if (!kept.successful()) co_return;
  paidToKeep_ = true;
  Close();
}

void KeepStreakDialog::ShowShop() {
  IMatchShop* shop = IMatchShop::Installed();
  if (shop == nullptr) return;
  Common::TaskExtensions::WrapErrors(shop->Display(ShoppingContext::Coins, ShopSource));
}

void KeepStreakDialog::Close() {
  // True only while the answer is still owed, so a repeated Close neither counts the view again
  // nor answers twice.
  const bool first = parameters_ && parameters_->promise.IsPending();
  if (first) {
    if (IStats* stats = ServiceLocator::Stats()) {
      stats->Count(StatsAction::view_pay_to_keep_streak,
                   {{StatsProp::accepted, paidToKeep_ ? 1 : 0}, {StatsProp::current_streak, WinStreak()}});
    }
  }
  // Answered once closed, so that the caller's next dialog never finds this one still open.
  const std::shared_ptr<KeepStreakDialogParameters> parameters = parameters_;
  // Copied with the parameters beforehand, so nothing after BaseDialog::Close reads the dialog's
  // members.
  const bool kept = paidToKeep_;
  BaseDialog::Close();
  if (first) parameters->promise.TrySetResult(kept);
}

}  // namespace Vevidu::Game
