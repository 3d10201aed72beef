/*
 * Announces the feature to a player who has it unlocked and whose seen flag is still 0.
 * ShouldDisplay makes that check, Display opens the dialog without repeating it, and Show sets the
 * flag.
 */
#include "features/rewards/pickprize/PickPrizeNewFeatureDialog.h"

#include <memory>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "features/rewards/pickprize/PickPrizeManager.h"
#include "player/Player.h"
#include "player/commands/SetFlagCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "ui/core/UIManager.h"

namespace Vevidu::Game {

bool PickPrizeNewFeatureDialog::ShouldDisplay() {
  Player* player = GameState::Player();
  return player != nullptr && PickPrizeManager::Installed().IsUnlocked() && player->GetFlag(SeenFlag, 0) == 0;
}

void PickPrizeNewFeatureDialog::Display() {
  auto parameters = std::make_shared<BaseDialogParams>();
  parameters->AssetName = Asset;
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(std::move(parameters));
}

void PickPrizeNewFeatureDialog::SetSeen() {
  Common::TaskExtensions::WrapErrors(game::Enqueue(SetFlagCommand::Create(SeenFlag, 1)));
}

// The flag is set on showing, not on confirming, so the dialog counts as seen however it is left.
void PickPrizeNewFeatureDialog::Show() { SetSeen(); }

}  // namespace Vevidu::Game
