/*
 * The dialog ties a promise to its lifetime: the static entry point creates it and returns its
 * task, showing the dialog stores it, and closing completes it. Showing also records the seen
 * flag, announces the page on the view event bus and fills the labels from the localization sheet
 * and the collection level tuning.
 */
#include "features/tiles/CollectionHelpDialog.h"

#include <string>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "content/grants/ICollectionLevelManager.h"
#include "features/tiles/CollectionLevelManager.h"
#include "game/events/events_view.pb.h"
#include "player/Player.h"
#include "player/commands/SetFlagCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "schema/game/events/ViewEventBus.h"
#include "ui/core/UIManager.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

Engine::Task<bool> CollectionHelpDialog::Display() {
  auto parameters = std::make_shared<CollectionHelpDialogParameters>();
  parameters->Promise = std::make_shared<Engine::Promise<bool>>();
  // Taken now because the parameters are moved into the dialog manager on the next line.
  Engine::Task<bool> closed = parameters->Promise->GetTask();
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(std::move(parameters));
  return closed;
}

// Only the presence of the flag counts, not its value; without a player the page counts as not
// seen.
bool CollectionHelpDialog::HasSeen() {
  const Player* player = GameState::Player();
  return player != nullptr && player->Record().flags().contains(kSeenFlag);
}

void CollectionHelpDialog::Show() {
  auto parameters = std::dynamic_pointer_cast<CollectionHelpDialogParameters>(BaseParameters());
  // Kept in a member for Close to complete; it stays as it was if the parameters are of another
  // type.
  if (parameters != nullptr) promise_ = parameters->Promise;
  Common::TaskExtensions::WrapErrors(game::Enqueue(SetFlagCommand::Create(kSeenFlag, 1)));
  if (ViewEventBus* bus = ServiceLocator::ViewEvents()) {
    game::ViewEvent shown;
    shown.mutable_collection_help_shown();
    bus->RaiseEvent(std::move(shown), false);
  }
  const auto& culture = Common::CultureInfo::CurrentCulture();
  for (std::size_t i = 0; i < LevelNames.size(); ++i) {
    if (!LevelNames[i]) continue;
    // Level 1 is what buying gives, so the upgrade names start at 2: label 0 uses "tile_level_2"
    // and label 1 "tile_level_3".
    const std::string level = Common::Loc::alize(Common::Loc::GeneralSheet, "tile_level_" + std::to_string(i + 2));
    LevelNames[i]->SetText(
        Common::Loc::alize(Common::Loc::GeneralSheet, "collectionhelpdialog_upgradeto", {{"name", level}}));
  }
  // The tuning is read through the concrete manager. With another one, or none, the amount labels
  // keep the text they have.
  const auto* levels = dynamic_cast<CollectionLevelManager*>(ServiceLocator::CollectionLevelManager());
  if (levels == nullptr) return;
  const auto& increases = levels->CollectionLevelTuning().collection_level_increases();
  // The shorter list ends the loop: three labels and four gains write labels 0 to 2. A gain of 5
  // reads "+5".
  for (std::size_t i = 0; i < BuyUpgradeAmounts.size() && static_cast<int>(i) < increases.size(); ++i) {
    if (BuyUpgradeAmounts[i])
      BuyUpgradeAmounts[i]->SetText("+" + culture.FormatN0(std::int64_t{increases[static_cast<int>(i)]}));
  }
}

// Whoever awaits the task from Display resumes with true; a dialog shown without its own
// parameters has no promise to complete.
void CollectionHelpDialog::Close() {
  BaseDialog::Close();
  if (promise_) promise_->TrySetResult(true);
}

}  // namespace Vevidu::Game
