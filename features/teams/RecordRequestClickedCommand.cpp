/*
 * Turns a clicker's help on someone's request into a reward for RequestRewardCommand and hands
 * back its answer unchanged. Create puts the request owner's id in player_id, and ExecuteCommand
 * relies on that for both the signature and the duplicate key.
 */
#include "features/teams/RecordRequestClickedCommand.h"

#include "engine/core/Logger.h"
#include "features/teams/RequestRewardCommand.h"
#include "player/Player.h"

namespace Vevidu::Game {

game::PlayerCommand RecordRequestClickedCommand::Create(const std::string& requestId, const std::string& clickerPayload,
                                                        std::int64_t owningPlayer, const std::string& signature) {
  game::PlayerCommand envelope;
  auto& command = *envelope.mutable_record_request_clicked();
  command.set_request_id(requestId);
  command.set_payload(clickerPayload);
  command.set_player_id(owningPlayer);
  command.set_signature(signature);
  return envelope;
}

Engine::Task<game::PlayerCommandResult> RecordRequestClickedCommand::ExecuteCommand(
    const game::RecordRequestClickedCommand& command, Player& player, const game::PlayerCommand& containingCommand,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  // The command carries the poster here, so with poster 5 and clicker 42 Signed is still {5, 42},
  // but CounterpartId is 5.
  const RequestRewardCommand::Reward reward{.RequestId = command.request_id(),
                                            .CounterpartId = command.player_id(),
                                            .Payload = command.payload(),
                                            .Signature = command.signature(),
                                            .Signed = {.Poster = command.player_id(), .Clicker = player.Record().id()},
                                            .GrantContext = GrantContextType::SocialResponse,
                                            .UnparsableLine = "Failed to parse clicker payload"};
  // The reward only refers to the command's strings; that holds because Execute finishes its work
  // before returning and keeps no reference to them.
  return RequestRewardCommand::Execute(reward, player, containingCommand,
                                       Engine::Logger::Get("Vevidu.Game.RecordRequestClickedCommand"));
}

}  // namespace Vevidu::Game
