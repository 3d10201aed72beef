/*
 * Builds the claim command and applies it to the player's record along two branches: a threshold
 * id of 1 or more is checked against a stored tier per event, anything lower against the list of
 * claimed event ids. Each branch writes its mark before the shared payment step at the end, and a
 * claim that is turned away returns before reaching it. The list of claimed ids is shared with the
 * score event collect, which reads and extends it too, so each of the two commands sees what the
 * other has marked.
 */
#include "features/events/LogEventRewardClaimedCommand.h"

#include <algorithm>
#include <stdexcept>

#include "content/grants/GrantContext.h"
#include "engine/core/Logger.h"
#include "features/events/ScoreEventKind.h"
#include "game/player/player.pb.h"
#include "player/Player.h"
#include "player/rules/GrantManager.h"
#include "schema/game/commands/PlayerCommand.h"
#include "schema/game/commands/PlayerCommandResult.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.LogEventRewardClaimedCommand"); }

// A score event's end is its collect's, at the tier its tuning gives the rank: an end claim while the entry stands
// would pay the service's tier and leave the collect nothing.
bool ScoreEventEntryHeld(const game::Player& record, std::int64_t eventId) {
  return HighScoreEventKind::States(record).contains(eventId) || TotalScoreEventKind::States(record).contains(eventId);
}

}  // namespace

game::PlayerCommand LogEventRewardClaimedCommand::Create(std::int64_t eventId, const std::vector<game::Grant>& grants,
                                                         std::int32_t thresholdId) {
  game::PlayerCommand envelope;
  auto& command = *envelope.mutable_claim_event_reward_command();
  command.set_event_id(eventId);
  command.set_threshold_id(thresholdId);
  for (const auto& grant : grants) *command.add_grants() = grant;
  return envelope;
}

Engine::Task<game::PlayerCommandResult> LogEventRewardClaimedCommand::ExecuteCommand(
    const game::LogEventRewardClaimedCommand& command, Player& player, const game::PlayerCommand& containingCommand,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  using Result = Engine::Task<game::PlayerCommandResult>;
  game::Player& record = player.Record();
  const std::int64_t eventId = command.event_id();
  if (command.threshold_id() >= 1) {
    auto& thresholds = *record.mutable_claimed_event_reward_thresholds();
    const auto stored = thresholds.find(eventId);
    // One number is kept per event, the highest tier claimed, so the test is an ordering and not
    // an equality. With 2 stored, a claim of 1 or 2 stops here, while 3 passes and replaces the 2.
    if (stored != thresholds.end() && stored->second >= command.threshold_id()) {
      Log().Error("Duplicate threshold claimed");
      return Result::FromResult(game::PlayerCommandResultOK());
    }
    thresholds[eventId] = command.threshold_id();
  } else {
    // Has to return before the id joins the claimed list: the collect takes a listed id as already
    // paid and would then remove the entry without a reward.
    if (ScoreEventEntryHeld(record, eventId)) {
      Log().Error("A score event's end is paid by its collect");
      return Result::FromResult(game::PlayerCommandResultOK());
    }
    const auto& claimed = record.claimed_event_rewards();
    if (std::find(claimed.begin(), claimed.end(), eventId) != claimed.end()) {
      Log().Error("Duplicate event claimed");
      return Result::FromResult(game::PlayerCommandResultOK());
    }
    record.add_claimed_event_rewards(eventId);
  }
  GrantManager* grants = GrantManager::Installed();
  if (grants == nullptr) throw std::logic_error("No grant manager to pay an event reward with");
  // Pays exactly the grants the command carries, dated by the containing command's time; no tuning
  // is consulted here.
  grants->ProcessGrants(command.grants(), player,
                        Common::DateTime::FromUtcTimePoint(game::CommandTime(containingCommand)),
                        GrantContext(GrantContextType::Event));
  return Result::FromResult(game::PlayerCommandResultOK());
}

}  // namespace Vevidu::Game
