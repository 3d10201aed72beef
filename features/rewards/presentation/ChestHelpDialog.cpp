/*
 * Shows the help page and gives the caller a task that completes when the page closes. Display
 * puts a promise into the parameters, Show takes it over and Close fulfils it, after the base
 * class has closed the dialog. Show also queues the seen flag that HasSeen looks for, and fills in
 * the labels.
 */
#include "features/rewards/presentation/ChestHelpDialog.h"

#include <string>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "game/events/events_view.pb.h"
#include "match/play/TurnProgressChestManager.h"
#include "match/screen/TurnProgressChestView.h"
#include "player/Player.h"
#include "player/commands/SetFlagCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "schema/game/events/ViewEventBus.h"
#include "ui/core/UIManager.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

// What the chest widget opens once installed.
class ChestHelpOpener : public IChestHelpDialog {
 public:
  Engine::Task<void> Display() override { co_await ChestHelpDialog::Display(); }
};

void Raise(game::ViewEvent event) {
  if (ViewEventBus* bus = ServiceLocator::ViewEvents()) bus->RaiseEvent(std::move(event), true);
}

}  // namespace

// Tests that the flag is present, whatever its value, and answers false while there is no player.
bool ChestHelpDialog::HasSeen() {
  const Player* player = GameState::Player();
  return player != nullptr && player->Record().flags().contains(kSeenFlag);
}

Engine::Task<bool> ChestHelpDialog::Display() {
  auto parameters = std::make_shared<ChestHelpDialogParameters>();
  parameters->Promise = std::make_shared<Engine::Promise<bool>>();
  // The task is taken here because the parameters are moved away on the next line.
  Engine::Task<bool> closed = parameters->Promise->GetTask();
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(std::move(parameters));
  return closed;
}

void ChestHelpDialog::Install() {
  // Static, because the interface is given a pointer to it that must stay valid after this call.
  static ChestHelpOpener opener;
  IChestHelpDialog::Install(&opener);
}

void ChestHelpDialog::Show() {
  banner_.Begin();
  auto parameters = std::dynamic_pointer_cast<ChestHelpDialogParameters>(BaseParameters());
  if (parameters != nullptr) promise_ = parameters->Promise;
  // Queued on opening without waiting for it, so marking the page seen does not depend on how it
  // is closed.
  Common::TaskExtensions::WrapErrors(game::Enqueue(SetFlagCommand::Create(kSeenFlag, 1)));
  if (ChestView) {
    ChestView->GetNode().SetActive(true);
    ChestView->Render();
  }
  game::ViewEvent opened;
  opened.mutable_turn_chest_help_dialog_opened();
  Raise(std::move(opened));

  const game::TurnProgressChestComponent* chests = TurnProgressChestManager::TurnProgressChestComponent();
  const int tiers = chests != nullptr ? chests->tuning_size() : 0;
  Common::LocSubstitutions subs;
  // Stops at the shorter list: with 3 tiers and 5 labels the last two labels keep their text.
  for (int i = 0; i < tiers && static_cast<std::size_t>(i) < ChestLabels.size(); ++i) {
    TextLabel* label = ChestLabels[static_cast<std::size_t>(i)].Get();
    if (label == nullptr) continue;
    subs = {{"turns", Common::CultureInfo::CurrentCulture().FormatN0(std::int64_t{chests->tuning(i).goal()})}};
    label->SetText(Common::Loc::alize(Common::Loc::GeneralSheet, "chest_help_turns", subs));
  }
}

void ChestHelpDialog::Close() {
  banner_.End();
  BaseDialog::Close();
  // A second Close leaves the first result in place.
  if (promise_) promise_->TrySetResult(true);
  game::ViewEvent closed;
  closed.mutable_turn_chest_help_dialog_closed();
  Raise(std::move(closed));
}

void ChestHelpDialog::OnDestroy() {
  banner_.End();
  BaseDialog::OnDestroy();
}

}  // namespace Vevidu::Game
