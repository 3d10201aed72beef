/*
 * Offers a player without lives a revive for coins or a video, or giving up, and answers the
 * opener through a promise carried in the dialog's parameters. A resume click runs through
 * BeginRevive, which settles the video, to Revive, which sends the command; giving up sends a
 * reset instead. Both routes end in Resolve, which fulfils the promise and closes the dialog.
 * busy_ keeps a second click from starting another route while one is waiting.
 */
#include "features/ladders/dueljourney/DuelJourneyOutOfLivesDialog.h"

#include <optional>
#include <string>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/view/SafeSetExtensions.h"
#include "engine/core/Logger.h"
#include "engine/scene/Node.h"
#include "features/ladders/dueljourney/DuelJourneyCommands.h"
#include "features/ladders/dueljourney/DuelJourneyManager.h"
#include "features/shop/ShopDialog.h"
#include "match/screen/IRewardedVideoAds.h"
#include "player/Player.h"
#include "player/commands/SkipItExchangeCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/core/UIManager.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/widgets/ResourceWidget.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

DuelJourneyManager* Manager() { return dynamic_cast<DuelJourneyManager*>(ServiceLocator::DuelJourney()); }

// Only a player who has spent nothing gets the video: a lifetime spend of 1 cent already rules it
// out, even with a video ready.
bool VideoOffered() {
  IRewardedVideoAds* ads = ServiceLocator::RewardedVideos();
  const Player* player = GameState::Player();
  return ads != nullptr && player != nullptr && ads->IsRewardedVideoAvailable() &&
         player->GetTotalLifetimeSpendCents() < 1;
}

}  // namespace

DuelJourneyOutOfLivesDialogParams::DuelJourneyOutOfLivesDialogParams(std::shared_ptr<Engine::Promise<bool>> promise)
    : Promise(std::move(promise)) {
  AssetName = Asset;
}

// The task is taken before the promise is moved into the parameters, because the local pointer is
// empty afterwards. It yields true only when the lives came back.
Engine::Task<bool> DuelJourneyOutOfLivesDialog::Display() {
  auto promise = std::make_shared<Engine::Promise<bool>>();
  Engine::Task<bool> closed = promise->GetTask();
  auto parameters = std::make_shared<DuelJourneyOutOfLivesDialogParams>(std::move(promise));
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(std::move(parameters));
  return closed;
}

void DuelJourneyOutOfLivesDialog::Show() {
  parameters_ = std::dynamic_pointer_cast<DuelJourneyOutOfLivesDialogParams>(BaseParameters());
  DuelJourneyManager* manager = Manager();
  if (coinWidget) coinWidget->Init(KnownETs::Coins);
  const std::string cost = manager != nullptr ? std::to_string(manager->GetReviveCost()) : "";
  for (auto& label : coinCostLabel) Common::SafeSetExtensions::SafeSetText(label, cost);
  // One visible clone is made for each total life and the template itself is then hidden, so
  // lives_total 3 shows three hearts, not four.
  if (heartTemplate && heartTemplate->Parent() != nullptr && manager != nullptr) {
    for (std::int32_t i = 0; i < manager->GetState().lives_total(); ++i)
      Engine::Node::Clone(*heartTemplate, heartTemplate->Parent()).SetActive(true);
    heartTemplate->SetActive(false);
  }
  // Exactly one of the two containers is shown, so a player who is offered the video does not see
  // the coin button.
  const bool video = VideoOffered();
  if (rvButtonContainer) rvButtonContainer->SetActive(video);
  if (playButtonContainer) playButtonContainer->SetActive(!video);
}

void DuelJourneyOutOfLivesDialog::OnResumeClicked(bool rv) {
  DuelJourneyManager* manager = Manager();
  Player* player = GameState::Player();
  if (busy_ || manager == nullptr || player == nullptr) return;
  const std::int32_t cost = rv ? 0 : manager->GetReviveCost();
  // With a cost of 10, a player holding 9 coins is sent to the shop and one holding 10 goes on.
  // busy_ is still false on the shop route, so the player can press resume again after buying
  // coins. A video costs 0 and passes with any balance from 0 up.
  if (player->GetCoins(GameTime::Now()) < cost) {
    Common::TaskExtensions::WrapErrors(ShopDialog::Display(ShoppingContext::Coins, ShopSource));
    return;
  }
  Common::TaskExtensions::WrapErrors(BeginRevive(cost));
}

// A cost of 0 marks a revive paid by video. A video that earns no reward, or no video service at
// all, clears busy_ and leaves the dialog open for another try; a coin revive skips this step and
// passes on the default result's SkipItSource.
Engine::Task<void> DuelJourneyOutOfLivesDialog::BeginRevive(std::int32_t coinCost) {
  busy_ = true;
  VideoAdDisplayResult result;
  if (coinCost == 0) {
    IRewardedVideoAds* ads = ServiceLocator::RewardedVideos();
    if (ads != nullptr) {
      // Named first: g++ 12 mishandles a braced temporary argument inside a coroutine.
      AdPromptResult prompt{true, Source};
      result = co_await ads->Spawn(prompt, Source, "", -1, true);
    }
    if (!result.ShouldReward) {
      busy_ = false;
      co_return;
    }
  }
  co_await Revive(coinCost, result.SkipItSource);
}

Engine::Task<void> DuelJourneyOutOfLivesDialog::Revive(std::int32_t coinCost, std::optional<std::string> skipItSource) {
  DuelJourneyManager* manager = Manager();
  const std::int64_t eventId = manager != nullptr ? manager->GetEventInstanceId() : 0;
  // One command charges and revives; it changes only the journey the record holds, so coins are never paid
  // while another event took its place.
  const game::PlayerCommand revive = DuelJourneyReviveCommand::Create(eventId, coinCost);
  Player* player = GameState::Player();
  if (player == nullptr) co_return;
  // Asked before anything is sent: a refusal here is logged and closes the dialog with false,
  // leaving coins and lives as they were.
  if (const std::optional<std::string> refusal =
          DuelJourneyReviveCommand::WhyReviveIsRefused(revive.duel_journey_revive(), *player, GameTime::Now())) {
    Engine::Logger::Get("Vevidu.Game.DuelJourneyOutOfLivesDialog").Warn(*refusal);
    Resolve(false);
    co_return;
  }
  // Refused, the dialog stays for a video, coins or giving up.
  if (AlertDialog::ShowsSkipItRefusal(skipItSource)) {
    // Both click handlers return early while busy_ is set, so the buttons would stay dead without
    // this.
    busy_ = false;
    co_return;
  }
  co_await game::Enqueue(SkipItExchangeCommand::Create(revive, skipItSource));
  // Read back: a revive refused when it ran (the coins went meanwhile) left the lives empty.
  const game::Player* record = GameState::PlayerRecord();
  Resolve(record != nullptr && record->has_duel_journey_local_state() &&
          record->duel_journey_local_state().lives_left() > 0);
}

void DuelJourneyOutOfLivesDialog::OnGiveUpClicked() {
  if (busy_) return;
  // Not cleared again on this route, since Resolve closes the dialog.
  busy_ = true;
  Common::TaskExtensions::WrapErrors(GiveUp());
}

// The reset is awaited before the promise is fulfilled, so whoever waits on Display goes on only
// after the command has been processed.
Engine::Task<void> DuelJourneyOutOfLivesDialog::GiveUp() {
  DuelJourneyManager* manager = Manager();
  co_await game::Enqueue(ResetDuelJourneyStateCommand::Create(manager != nullptr ? manager->GetEventInstanceId() : 0));
  Resolve(false);
}

// The exchange empties the stored promise before fulfilling it, so a later call finds null and
// cannot answer twice. False covers giving up as well as a refused revive, and the log records
// both as not accepted.
void DuelJourneyOutOfLivesDialog::Resolve(bool revived) {
  if (parameters_ != nullptr && parameters_->Promise != nullptr)
    std::exchange(parameters_->Promise, nullptr)->TrySetResult(revived);
  if (DuelJourneyManager* manager = Manager()) manager->LogDuelJourneyViewPayToContinue(revived);
  Close();
}

}  // namespace Vevidu::Game
