/*
 * Passes analytics events on to the counter in the service locator and, for once-only events,
 * keeps a mark in a player flag set through the command pipeline. A missing service or player is
 * an ordinary case here: the call does nothing or answers a fallback word.
 */
#include "features/analytics/Stats.h"

#include <exception>
#include <string>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "engine/core/Logger.h"
#include "features/analytics/StatsNames.h"
#include "player/Player.h"
#include "player/commands/SetFlagCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/ports/ITeamManager.h"

namespace Vevidu::Game {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.Stats"); }

// Nobody waits for the flag; a failure to set it is only logged.
Engine::Task<void> SetFlagLogged(std::string flag) {
  // The flag's name is taken by value so that the coroutine owns it across the await; the caller's
  // string is gone by then.
  Engine::Task<game::PlayerCommandResult> set = game::Enqueue(SetFlagCommand::Create(flag, 1));
  // Checked first, because a null task cannot be awaited.
  if (set.IsNull()) {
    Log().Error("Could not set the once-only stats flag " + flag);
    co_return;
  }
  try {
    co_await set;
  } catch (const std::exception& error) {
    Log().Error("Could not set the once-only stats flag " + flag + ": " + error.what());
  }
}

}  // namespace

void Stats::Count(StatsAction action, const StatsProperties& properties) {
  if (auto* stats = ServiceLocator::Stats()) stats->Count(action, properties);
}

void Stats::CountOnce(StatsAction action, const StatsProperties& properties) {
  const Player* player = GameState::Player();
  if (player == nullptr) return;
  const std::string flag = StatsNames::Of(action);
  if (player->GetFlag(flag, -1) >= 1) return;
  // Not waited for, so the event below is counted whether or not the flag gets set.
  Common::TaskExtensions::WrapErrors(SetFlagLogged(flag));
  Count(action, properties);
}

std::string Stats::GetTeamType() {
  const auto* teams = ServiceLocator::Teams();
  if (teams == nullptr) return "unknown";
  const auto team = teams->MyTeam();
  if (!team) return "none";
  return team->IsNewbieGuild ? "newbie" : "regular";
}

}  // namespace Vevidu::Game
