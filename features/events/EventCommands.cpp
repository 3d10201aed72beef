/*
 * Wires the event commands into the player command registry, pairing each command class with its
 * envelope case and the accessor of its payload. One template registers the same four steps for
 * both score events, so they can't drift apart.
 */
#include "features/events/EventCommands.h"

#include "features/events/LogEventRewardClaimedCommand.h"
#include "features/events/ScoreEventCommands.h"
#include "player/pipeline/PlayerCommandRegistry.h"

namespace Vevidu::Game {
namespace {

// A Kind must supply a case and an accessor for each of the four steps, or the instantiation fails
// to compile.
template <class Kind>
void RegisterScoreEvent(PlayerCommandRegistry& registry) {
  registry.Register<ScoreEventBeginCommand<Kind>>(Kind::BeginCase, Kind::BeginOf);
  registry.Register<ScoreEventFinishCommand<Kind>>(Kind::FinishCase, Kind::FinishOf);
  registry.Register<ScoreEventCollectCommand<Kind>>(Kind::CollectCase, Kind::CollectOf);
  registry.Register<ScoreEventCleanupCommand<Kind>>(Kind::CleanupCase, Kind::CleanupOf);
}

}  // namespace

void EventCommands::Register(PlayerCommandRegistry& registry) {
  using Envelope = game::PlayerCommand;
  registry.Register<LogEventRewardClaimedCommand>(Envelope::kClaimEventRewardCommand,
                                                  &Envelope::claim_event_reward_command);
  RegisterScoreEvent<HighScoreEventKind>(registry);
  RegisterScoreEvent<TotalScoreEventKind>(registry);
}

}  // namespace Vevidu::Game
