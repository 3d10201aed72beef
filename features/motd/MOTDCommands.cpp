/*
 * Records which messages of the day a player has seen and which have paid their rewards, as two
 * player commands. Each has a factory that fills the envelope and an executor that changes the
 * player's record. The rewards travel inside the command, and both executors can be repeated for
 * the same message without a second effect.
 */
#include "features/motd/MOTDCommands.h"

#include <algorithm>
#include <stdexcept>

#include "content/grants/GrantContext.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandExecutionContext.h"
#include "player/pipeline/PlayerCommandRegistry.h"
#include "player/rules/GrantManager.h"
#include "schema/game/commands/PlayerCommand.h"
#include "schema/game/commands/PlayerCommandResult.h"

namespace Vevidu::Game {
namespace {

using Result = Engine::Task<game::PlayerCommandResult>;

template <class Ids>
bool Holds(const Ids& ids, std::int64_t id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

void MOTDCommands::Register(PlayerCommandRegistry& registry) {
  using Envelope = game::PlayerCommand;
  // The envelope case and the accessor must name the same message, since the accessor is what
  // reaches the payload for that case.
  registry.Register<MarkMOTDSeenCommand>(Envelope::kMarkMotdSeen, &Envelope::mark_motd_seen);
  registry.Register<MarkMOTDRewardedCommand>(Envelope::kMarkMotdRewarded, &Envelope::mark_motd_rewarded);
}

game::PlayerCommand MarkMOTDSeenCommand::Create(std::int64_t motdId) {
  game::PlayerCommand envelope;
  envelope.mutable_mark_motd_seen()->set_motd_id(motdId);
  return envelope;
}

Result MarkMOTDSeenCommand::ExecuteCommand(const game::MarkMOTDSeenCommand& command, Player& player,
                                           const game::PlayerCommand& /*containingCommand*/,
                                           const game::PlayerCommandBatch& /*containingBatch*/,
                                           PlayerCommandExecutionContext& /*context*/) {
  auto& seen = *player.Record().mutable_seen_motds();
  // The id is added only once, so the list doesn't grow when a message is shown again.
  if (!Holds(seen, command.motd_id())) seen.Add(command.motd_id());
  return Result::FromResult(game::PlayerCommandResultOK());
}

game::PlayerCommand MarkMOTDRewardedCommand::Create(std::int64_t motdId, const std::vector<game::Grant>& rewards) {
  game::PlayerCommand envelope;
  auto& command = *envelope.mutable_mark_motd_rewarded();
  command.set_motd_id(motdId);
  for (const game::Grant& grant : rewards) *command.add_grants() = grant;
  return envelope;
}

Result MarkMOTDRewardedCommand::ExecuteCommand(const game::MarkMOTDRewardedCommand& command, Player& player,
                                               const game::PlayerCommand& containingCommand,
                                               const game::PlayerCommandBatch& /*containingBatch*/,
                                               PlayerCommandExecutionContext& /*context*/) {
  auto& rewarded = *player.Record().mutable_rewarded_motds();
  // A repeat answers OK and grants nothing, so sending the command twice pays once.
  if (Holds(rewarded, command.motd_id())) return Result::FromResult(game::PlayerCommandResultOK());
  GrantManager* grants = GrantManager::Installed();
  // This throws before anything in the record has changed.
  if (grants == nullptr) throw std::logic_error("No grant manager to grant message rewards with");
  // The grant time is derived from the command's envelope instead of being read from a clock here.
  const Common::DateTime now = Common::DateTime::FromUtcTimePoint(game::CommandTime(containingCommand));
  grants->ProcessGrants(command.grants(), player, now, GrantContext(GrantContextType::MOTD));
  // The id is recorded only after the grants went through. If granting throws, the message stays
  // unrewarded in the list and a later command for it is not turned away as a repeat.
  rewarded.Add(command.motd_id());
  return Result::FromResult(game::PlayerCommandResultOK());
}

}  // namespace Vevidu::Game
