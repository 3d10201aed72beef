/*
 * Shows a badge until a player flag is set, and changes that flag through a queued player command,
 * after which the badge is read again from the player.
 */
#include "ui/widgets/NewBadgeWidget.h"

#include <stdexcept>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "player/Player.h"
#include "player/commands/SetFlagCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"

namespace Vevidu::Game {

void NewBadgeWidget::Setup() {
  Player* player = GameState::Player();
  const bool seen = player != nullptr && player->CheckFlag(flag, false, 0);
  if (newBadgeObject) newBadgeObject->SetActive(!seen);
}

void NewBadgeWidget::SetSeen() { Common::TaskExtensions::WrapErrors(SetFlag(1)); }

void NewBadgeWidget::ClearFlag() { Common::TaskExtensions::WrapErrors(SetFlag(0)); }

Engine::Task<void> NewBadgeWidget::SetFlag(std::int32_t value) {
  // Taken before the wait because the widget may be destroyed meanwhile; the badge is redrawn only
  // if it still exists.
  const Engine::Ref<NewBadgeWidget> self(*this);
  Engine::Task<game::PlayerCommandResult> set = game::Enqueue(SetFlagCommand::Create(flag, value));
  if (set.IsNull()) throw std::runtime_error("The flag " + flag + " could not be set");
  co_await set;
  if (self) Setup();
}

}  // namespace Vevidu::Game
