/*
 * Claims the subscriber rewards that are due and plays them as a chest reward, then closes itself.
 * Show looks up the due grant and starts RenderAndClose; Render sends the claim and displays what
 * the command's result granted. Nothing due, an empty result, a finished sequence and a fault all
 * lead to Close, which answers the promise with true.
 */
#include "features/shop/SubscriberChestOverlayDialog.h"

#include <string>
#include <vector>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "engine/core/Logger.h"
#include "match/screen/TurnProgressChestOverlay.h"
#include "player/Player.h"
#include "player/commands/ClaimSubscriberRewardsCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "ui/core/UIManager.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.SubscriberChestOverlayDialog"); }

}  // namespace

Engine::Task<bool> SubscriberChestOverlayDialog::Display() {
  auto parameters = std::make_shared<SubscriberChestOverlayDialogParameters>(Engine::Promise<bool>());
  Engine::Task<bool> answer = parameters->Promise.GetTask();
  if (UIManager* manager = UIManager::Installed()) {
    manager->ShowDialog(parameters);
  } else {
    // Without a manager no dialog exists to settle the promise, so it is settled here and the
    // caller does not wait forever.
    parameters->Promise.TrySetResult(true);
  }
  return answer;
}

void SubscriberChestOverlayDialog::Show() {
  parameters_ = std::dynamic_pointer_cast<SubscriberChestOverlayDialogParameters>(BaseParameters());
  Player* player = GameState::Player();
  std::optional<PendingSubscriberGrant> due =
      player != nullptr ? player->CheckForSubscriberGrants(GameTime::Now()) : std::nullopt;
  // No player and no due grant end alike: the dialog closes at once, and the caller still gets its
  // answer.
  if (!due) {
    Close();
    return;
  }
  // Must be set before RenderAndClose starts, since Render reads the count from grant_ without
  // checking it.
  grant_ = std::move(due);
  banner_.Begin();
  Common::TaskExtensions::WrapErrors(RenderAndClose());
}

Engine::Task<void> SubscriberChestOverlayDialog::RenderAndClose() {
  try {
    co_await Render();
  } catch (...) {
    // A fault of the claim or the sequence must not leave the overlay up.
    Close();
    throw;
  }
}

Engine::Task<void> SubscriberChestOverlayDialog::Render() {
  const game::PlayerCommandResult result =
      co_await game::Enqueue(ClaimSubscriberRewardsCommand::Create(grant_->GrantCount));
  if (!result.has_generic_grants_command_result() || !ChestOverlay) {
    Log().Info("The subscriber reward claim granted nothing");
    Close();
    co_return;
  }
  const auto& granted = result.generic_grants_command_result().grants();
  // Copied out of the result, so the sequence can be given a list of its own.
  std::vector<game::Grant> grants(granted.begin(), granted.end());
  // Awaited to its end, so the overlay does not close over a running sequence.
  co_await ChestOverlay->DisplayCollectionReward(ChestType, std::move(grants));
  Close();
}

void SubscriberChestOverlayDialog::Close() {
  BaseDialog::Close();
  banner_.End();
  if (parameters_) parameters_->Promise.TrySetResult(true);
}

}  // namespace Vevidu::Game
