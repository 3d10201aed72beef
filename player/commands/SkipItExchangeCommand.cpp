/*
 * Runs a reward command and then takes one skip-it for it, inside a single command. Control passes
 * through checks that write nothing, then the reward, then a comparison of the record with its
 * copy from before, and last the spend. That order is the contract: each early return comes before
 * the skip-it is taken.
 */
#include "player/commands/SkipItExchangeCommand.h"

#include <google/protobuf/util/message_differencer.h>

#include <stdexcept>
#include <utility>

#include "engine/core/Logger.h"
#include "player/Player.h"
#include "player/commands/GrantResourceCommand.h"
#include "player/pipeline/PlayerCommandRegistry.h"
#include "schema/game/commands/PlayerCommand.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.SkipItExchangeCommand"); }

// A command carried inside the exchange runs at the exchange's own time.
game::PlayerCommand Stamped(game::PlayerCommand command, const game::PlayerCommand& containingCommand) {
  *command.mutable_header() = containingCommand.header();
  return command;
}

}  // namespace

game::PlayerCommand SkipItExchangeCommand::Create(game::PlayerCommand reward,
                                                  const std::optional<std::string>& skipItSource) {
  if (!skipItSource) return reward;
  game::PlayerCommand envelope;
  auto& exchange = *envelope.mutable_skip_it_exchange();
  *exchange.mutable_reward() = std::move(reward);
  exchange.set_source(*skipItSource);
  return envelope;
}

std::optional<std::string> SkipItExchangeCommand::WhyExchangeIsRefused(Player& player,
                                                                       const std::optional<std::string>& skipItSource,
                                                                       Common::DateTime now) {
  if (!skipItSource) return std::nullopt;
  if (player.GetResourceValue(KnownETs::ResourceSkipIts, now, true) >= 1) return std::nullopt;
  return "No skip-it is left for " + *skipItSource;
}

// A coroutine that holds its arguments by reference: the command, the player, the batch, the
// context and the registry must all live until the returned task completes.
Engine::Task<game::PlayerCommandResult> SkipItExchangeCommand::ExecuteCommand(
    const game::SkipItExchangeCommand& command, Player& player, const game::PlayerCommand& containingCommand,
    const game::PlayerCommandBatch& containingBatch, PlayerCommandExecutionContext& context,
    const PlayerCommandRegistry& commands) {
  const game::PlayerCommand reward = Stamped(command.reward(), containingCommand);
  const PlayerCommandRegistry::Entry* execution = commands.Find(reward.PlayerCommandInternal_case());
  // Found out before the first write, so an unregistered reward costs nothing.
  if (execution == nullptr) {
    co_return game::PlayerCommandResultError("The reward " + game::CaseName(reward) + " of a skip-it cannot run");
  }
  const auto now = Common::DateTime::FromUtcTimePoint(game::CommandTime(containingCommand));
  // The command's source is a plain string, so the optional passed here always has a value and the
  // wallet is really checked.
  if (const std::optional<std::string> refusal = WhyExchangeIsRefused(player, command.source(), now)) {
    co_return game::PlayerCommandResultError(*refusal + " to pay for " + game::CaseName(reward));
  }
  // A full copy, because a successful result alone doesn't tell whether the reward changed
  // anything.
  const game::Player before = player.Record();
  game::PlayerCommandResult granted = co_await execution->ExecuteCommand(player, reward, containingBatch, context);
  if (!granted.successful()) co_return granted;
  // Refused by its own command, or every grant at its cap: the grants its answer lists never reached the record.
  if (google::protobuf::util::MessageDifferencer::Equals(before, player.Record())) {
    Log().Warn(game::CaseName(reward) + " granted nothing; the skip-it stays");
    co_return game::PlayerCommandResultOK();
  }
  // The spend is a grant of -1 that carries the exchange's header and source. It must come after
  // the comparison above, or the record would always differ. The local `spend` outlives the
  // awaited call, which refers to it.
  const game::PlayerCommand spend =
      Stamped(GrantResourceCommand::Create(KnownETs::ResourceSkipIts, -1, command.source()), containingCommand);
  const game::PlayerCommandResult spent =
      co_await GrantResourceCommand::ExecuteCommand(spend.grant_resource(), player, spend, containingBatch, context);
  // The reward is in the record by now, so this is no refusal: it ends the game's run as any fault does.
  if (!spent.successful()) throw std::logic_error("The skip-it for " + game::CaseName(reward) + " went while it ran");
  co_return granted;
}

}  // namespace Vevidu::Game
