/*
 * Makes the word commands known to a command registry. Each call ties a command type to the
 * envelope case that selects it and to the accessor that reads its payload, so an incoming
 * envelope can be matched to the ExecuteCommand that handles it.
 */
#include "features/words/WordCommands.h"

#include "features/words/ApplyCoinSprayCommand.h"
#include "features/words/BeginLevelCommand.h"
#include "features/words/ClaimStageRewardCommand.h"
#include "features/words/CompleteLevelCommand.h"
#include "features/words/MarkErrorCommand.h"
#include "features/words/ShuffleWordCommand.h"
#include "features/words/SubmitWordCommand.h"
#include "features/words/UpdateDailyPuzzleQueueCommand.h"
#include "features/words/UpdateLevelLayoutCommand.h"
#include "player/pipeline/PlayerCommandRegistry.h"

namespace Vevidu::Game {

void WordCommands::Register(PlayerCommandRegistry& registry) {
  using Envelope = game::PlayerCommand;
  // Case and accessor must belong to the same field. Protobuf returns a default message for a
  // oneof field that is not set, so a wrong case would run the command on an empty payload instead
  // of failing.
  registry.Register<BeginLevelCommand>(Envelope::kBeginLevel, &Envelope::begin_level);
  registry.Register<SubmitWordCommand>(Envelope::kSubmitWord, &Envelope::submit_word);
  registry.Register<CompleteLevelCommand>(Envelope::kCompleteLevel, &Envelope::complete_level);
  registry.Register<ClaimStageRewardCommand>(Envelope::kClaimStageReward, &Envelope::claim_stage_reward);
  registry.Register<ShuffleWordCommand>(Envelope::kShuffleWord, &Envelope::shuffle_word);
  registry.Register<UpdateLevelLayoutCommand>(Envelope::kUpdateLevelLayout, &Envelope::update_level_layout);
  registry.Register<ApplyCoinSprayCommand>(Envelope::kApplyCoinSpray, &Envelope::apply_coin_spray);
  registry.Register<MarkErrorCommand>(Envelope::kMarkErrorCommand, &Envelope::mark_error_command);
  // A command added here also belongs in the case list of WordCommandRegistryTest, which names
  // each case by hand.
  registry.Register<UpdateDailyPuzzleQueueCommand>(Envelope::kUpdateDailyPuzzleQueue,
                                                   &Envelope::update_daily_puzzle_queue);
}

}  // namespace Vevidu::Game
