/*
 * Announces a feature in a dialog whose banner depends on when the player installed the game.
 * Display passes the feature id, a copy of the prompt and the prompt's asset path to the UI
 * manager. The dialog reads them back from its base parameters and looks the feature up in the
 * player's content whenever it is needed. Show picks the banner, and Close pops the feature's
 * context and raises an event.
 */
#include "features/tutorials/FeatureUnlockedDialog.h"

#include <utility>

#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "features/tutorials/FtueUnlockingFeaturesManager.h"
#include "game/events/events_view.pb.h"
#include "player/Player.h"
#include "schema/game/events/ViewEventBus.h"
#include "ui/core/UIManager.h"
#include "ui/widgets/StateSwitch.h"

namespace Vevidu::Game {

void FeatureUnlockedDialog::Display(std::int32_t featureEtid, const game::FeatureUnlockedPrompt& prompt) {
  auto parameters = std::make_shared<FeatureUnlockedDialogParams>();
  parameters->FeatureEtid = featureEtid;
  parameters->Prompt = prompt;
  parameters->AssetName = prompt.dialog_asset().path();
  if (UIManager* ui = UIManager::Installed()) ui->ShowDialog(std::move(parameters));
}

std::shared_ptr<FeatureUnlockedDialogParams> FeatureUnlockedDialog::FeatureUnlockedDialogParameters() const {
  return std::dynamic_pointer_cast<FeatureUnlockedDialogParams>(BaseParameters());
}

const game::FeatureComponent* FeatureUnlockedDialog::Feature() const {
  const auto parameters = FeatureUnlockedDialogParameters();
  Player* player = GameState::Player();
  if (parameters == nullptr || player == nullptr) return nullptr;
  const game::EntityTemplate* et = player->GetEntityTemplateById(parameters->FeatureEtid);
  // The presence check matters, because protobuf returns a default component for an absent one,
  // and that would pass for a real feature released at 0.
  return et != nullptr && et->components().has_feature() ? &et->components().feature() : nullptr;
}

// The comparison includes equality: with a release at second 1000, an install at 1000 is new and
// one at 999 is not. Without a feature or a player the answer is false, so Show picks the
// "unlocked" state.
bool FeatureUnlockedDialog::IsNewToPlayer() const {
  const game::FeatureComponent* feature = Feature();
  Player* player = GameState::Player();
  if (feature == nullptr || player == nullptr) return false;
  // A release timestamp of 0 makes every player new.
  return player->Record().install_date().seconds() >= feature->release_timestamp();
}

void FeatureUnlockedDialog::Show() {
  BaseDialog::Show();
  if (StateSwitch* states = stateSwitch.Get()) states->SetState(IsNewToPlayer() ? NewState : UnlockedState);
}

void FeatureUnlockedDialog::Close() {
  if (closed_) return;
  // Set before the work below, so a repeated or nested call returns at once and neither pops the
  // context nor raises the event twice.
  closed_ = true;
  BaseDialog::Close();
  const auto parameters = FeatureUnlockedDialogParameters();
  if (parameters != nullptr) FtueUnlockingFeaturesManager::PopFeatureContext(parameters->FeatureEtid);
  game::ViewEvent closedEvent;
  // Touching the submessage is what marks the kind of event; no data is filled in.
  closedEvent.mutable_new_feature_dialog_closed();
  if (ViewEventBus* bus = ServiceLocator::ViewEvents()) bus->RaiseEvent(std::move(closedEvent), false);
}

}  // namespace Vevidu::Game
