/*
 * Turns a poster's claim for one clicker into a reward for RequestRewardCommand, which does the
 * checking, granting and duplicate lookup. Create fills the envelope, and ExecuteCommand maps its
 * fields and lends them by reference, so the two must agree on which id player_id carries.
 */
#include "features/teams/RecordRequestClaimedCommand.h"

#include "engine/core/Logger.h"
#include "features/teams/RequestRewardCommand.h"
#include "player/Player.h"

namespace Vevidu::Game {

game::PlayerCommand RecordRequestClaimedCommand::Create(const std::string& requestId,
                                                        const std::string& receiverPayload, std::int64_t clickedPlayer,
                                                        const std::string& signature) {
  game::PlayerCommand envelope;
  auto& command = *envelope.mutable_record_request_claimed();
  command.set_request_id(requestId);
  command.set_payload(receiverPayload);
  command.set_player_id(clickedPlayer);
  command.set_signature(signature);
  return envelope;
}

Engine::Task<game::PlayerCommandResult> RecordRequestClaimedCommand::ExecuteCommand(
    const game::RecordRequestClaimedCommand& command, Player& player, const game::PlayerCommand& containingCommand,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  // Both devices hash the poster before the clicker. If player 5 posted and player 42 clicked,
  // this side has 5 in the record and 42 in the command, so Signed is {5, 42} and CounterpartId is
  // 42. Swapping the pair would change the hash and refuse the reward.
  const RequestRewardCommand::Reward reward{.RequestId = command.request_id(),
                                            .CounterpartId = command.player_id(),
                                            .Payload = command.payload(),
                                            .Signature = command.signature(),
                                            .Signed = {.Poster = player.Record().id(), .Clicker = command.player_id()},
                                            .GrantContext = GrantContextType::SocialRequest,
                                            .UnparsableLine = "Failed to parse receiver payload"};
  return RequestRewardCommand::Execute(reward, player, containingCommand,
                                       Engine::Logger::Get("Vevidu.Game.RecordRequestClaimedCommand"));
}

}  // namespace Vevidu::Game
