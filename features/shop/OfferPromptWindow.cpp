/*
 * Counts offer prompts in a player counter and times their window with a player timer, both
 * changed through queued commands. RecordPrompt writes the pair and AllowsAnotherPrompt reads it.
 */
#include "features/shop/OfferPromptWindow.h"

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "player/Player.h"
#include "player/commands/SetCounterCommand.h"
#include "player/commands/SetTimerCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"

namespace Vevidu::Game {
namespace {

bool InsideWindow(const Player& player, Common::DateTime now) {
  Common::DateTime began;
  return player.TryGetTimerDateTime(OfferPromptWindow::WindowTimer, began) &&
         (now - began).TotalHours() < OfferPromptWindow::WindowHours;
}

}  // namespace

// Without a player nothing is counted. A player with no timer yet counts as outside a window.
void OfferPromptWindow::RecordPrompt() {
  Player* player = GameState::Player();
  if (player == nullptr) return;
  if (InsideWindow(*player, GameTime::Now())) {
    Common::TaskExtensions::WrapErrors(game::Enqueue(SetCounterCommand::Increment(PromptCounter, 1)));
    return;
  }
  Common::TaskExtensions::WrapErrors(game::Enqueue(SetCounterCommand::Create(PromptCounter, 1)));
  Common::TaskExtensions::WrapErrors(game::Enqueue(SetTimerCommand::Create(WindowTimer)));
}

bool OfferPromptWindow::AllowsAnotherPrompt(const Player& player, Common::DateTime now) {
  // Age matters only at the limit: counts 0 to 2 pass at once, while 3 needs a timer of 24 hours
  // or more.
  if (player.GetCounterValue(PromptCounter) < PromptsPerWindow) return true;
  Common::DateTime began;
  return player.TryGetTimerDateTime(WindowTimer, began) && (now - began).TotalHours() >= WindowHours;
}

}  // namespace Vevidu::Game
