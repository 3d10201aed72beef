/*
 * Fills the caller's registry with the link between the game::PlayerCommand envelope and the
 * command classes that carry it out. A registration ties together a command class, the envelope
 * constant that marks its kind and the accessor that reads its payload. Nothing is executed or
 * stored here; what remains afterwards is in the registry.
 */
#include "player/PlayerCommands.h"

#include "player/AcknowledgeLevelUpCommand.h"
#include "player/ClaimSingleTimeRewardCommand.h"
#include "player/GrantResourceCommand.h"
#include "player/PlayerCommandRegistry.h"
#include "player/RewardGrantsCommand.h"
#include "player/SetCounterCommand.h"
#include "player/SetFlagCommand.h"
#include "player/SetForeignGameStateCommand.h"
#include "player/SetForeignGameStateKeyCommand.h"
#include "player/SetTimerCommand.h"

namespace Vevidu::Game {

void PlayerCommands::Register(PlayerCommandRegistry& registry) {
  using Envelope = game::PlayerCommand;
  // The constant and the accessor have to name the same envelope field. Both come from
  // game::PlayerCommand, so a mixed-up pair can pair a command with another command's payload.
  registry.Register<SetCounterCommand>(Envelope::kSetCounter, &Envelope::set_counter);
  registry.Register<SetFlagCommand>(Envelope::kSetFlag, &Envelope::set_flag);
  registry.Register<SetTimerCommand>(Envelope::kSetTimer, &Envelope::set_timer);
  registry.Register<SetForeignGameStateCommand>(Envelope::kSetForeignGameState, &Envelope::set_foreign_game_state);
  registry.Register<SetForeignGameStateKeyCommand>(Envelope::kSetForeignGameStateKey,
                                                   &Envelope::set_foreign_game_state_key);
  registry.Register<GrantResourceCommand>(Envelope::kGrantResource, &Envelope::grant_resource);
  registry.Register<RewardGrantsCommand>(Envelope::kRewardGrants, &Envelope::reward_grants);
  registry.Register<ClaimSingleTimeRewardCommand>(Envelope::kClaimSingleTimeReward,
                                                  &Envelope::claim_single_time_reward);
  registry.Register<AcknowledgeLevelUpCommand>(Envelope::kAcknowledgeLevelUp, &Envelope::acknowledge_level_up);
}

}  // namespace Vevidu::Game
