/*
 * Keeps a label equal to an amount that a subclass reads from the player, redrawing it at the
 * start and after each processed command.
 */
#include "ui/widgets/PlayerAmountWidget.h"

#include <string>

#include "common/hub/GameState.h"
#include "common/view/SafeSetExtensions.h"
#include "player/Player.h"
#include "schema/game/events/ModelEvents.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

void PlayerAmountWidget::Refresh() {
  Player* player = GameState::Player();
  if (!player) return;
  Common::SafeSetExtensions::SafeSetText(AmountLabel(), std::to_string(Amount(*player)));
}

void PlayerAmountWidget::OnStart() {
  Refresh();
  if (Player* player = GameState::Player()) {
    game::SubscribeCommandProcessedModelEvent(*player, {this, &PlayerAmountWidget::OnCommandProcessed});
  }
}

void PlayerAmountWidget::OnDestroy() {
  if (Player* player = GameState::Player()) {
    // Must name the same object and method as the subscription in `OnStart`, so that no event
    // reaches a destroyed widget.
    game::UnsubscribeCommandProcessedModelEvent(*player, {this, &PlayerAmountWidget::OnCommandProcessed});
  }
}

void PlayerAmountWidget::OnCommandProcessed(game::ModelEvent& /*event*/) { Refresh(); }

}  // namespace Vevidu::Game
