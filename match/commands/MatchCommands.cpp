#include "match/commands/MatchCommands.h"

#include "match/commands/ClaimedTurnRewardCommand.h"
#include "match/commands/CreateLocalMatchCommand.h"
#include "match/commands/MatchLocalConcedeCommand.h"
#include "match/commands/MatchLocalSubmitTurnCommand.h"
#include "match/commands/MatchPlayerTurnAcceptCommand.h"
#include "match/commands/MatchPlayerTurnClearSavedTurnCommand.h"
#include "match/commands/MatchPlayerTurnDrawCommand.h"
#include "match/commands/MatchPlayerTurnEndCommand.h"
#include "match/commands/MatchPlayerTurnFillHandCommand.h"
#include "match/commands/MatchPlayerTurnHeldCardCommand.h"
#include "match/commands/MatchPlayerTurnScoredCommand.h"
#include "match/commands/MatchPlayerTurnSetRecapIndexCommand.h"
#include "match/commands/MatchPlayerTurnSetStatusCommand.h"
#include "match/commands/MatchPlayerTurnSetTimeRemainingCommand.h"
#include "match/commands/MatchPlayerTurnStartCommand.h"
#include "match/commands/MatchPlayerTurnSubmitScoreCommand.h"
#include "match/commands/ResolvedMatchCommand.h"
#include "match/commands/SetBotDelayCommand.h"
#include "player/pipeline/PlayerCommandRegistry.h"

namespace Vevidu::Game {

void MatchCommands::Register(PlayerCommandRegistry& registry) {
  using Envelope = game::PlayerCommand;
  registry.Register<MatchPlayerTurnFillHandCommand>(Envelope::kMatchPlayerTurnFillHand,
                                                    &Envelope::match_player_turn_fill_hand);
  registry.Register<MatchPlayerTurnDrawCommand>(Envelope::kMatchPlayerTurnDraw, &Envelope::match_player_turn_draw);
  registry.Register<MatchPlayerTurnHeldCardCommand>(Envelope::kMatchPlayerTurnHeldCard,
                                                    &Envelope::match_player_turn_held_card);
  registry.Register<MatchPlayerTurnScoredCommand>(Envelope::kMatchPlayerTurnScored,
                                                  &Envelope::match_player_turn_scored);
  registry.Register<MatchPlayerTurnSubmitScoreCommand>(Envelope::kMatchPlayerTurnSubmitScore,
                                                       &Envelope::match_player_turn_submit_score);
  registry.Register<MatchPlayerTurnAcceptCommand>(Envelope::kMatchPlayerTurnAccept,
                                                  &Envelope::match_player_turn_accept);
  registry.Register<MatchPlayerTurnStartCommand>(Envelope::kMatchPlayerTurnStart, &Envelope::match_player_turn_start);
  registry.Register<MatchPlayerTurnSetStatusCommand>(Envelope::kMatchPlayerTurnSetStatus,
                                                     &Envelope::match_player_turn_set_status);
  registry.Register<MatchPlayerTurnSetTimeRemainingCommand>(Envelope::kMatchPlayerTurnSetTimeRemaining,
                                                            &Envelope::match_player_turn_set_time_remaining);
  registry.Register<MatchPlayerTurnSetRecapIndexCommand>(Envelope::kMatchPlayerTurnSetRecapIndex,
                                                         &Envelope::match_player_turn_set_recap_index);
  registry.Register<MatchPlayerTurnClearSavedTurnCommand>(Envelope::kMatchPlayerTurnClearSavedTurn,
                                                          &Envelope::match_player_turn_clear_saved_turn);
  registry.Register<MatchPlayerTurnEndCommand>(Envelope::kMatchPlayerTurnEnd, &Envelope::match_player_turn_end);
  registry.Register<ClaimedTurnRewardCommand>(Envelope::kClaimedTurnReward, &Envelope::claimed_turn_reward);
  registry.Register<CreateLocalMatchCommand>(Envelope::kCreateLocalMatch, &Envelope::create_local_match);
  registry.Register<MatchLocalSubmitTurnCommand>(Envelope::kMatchLocalSubmitTurn, &Envelope::match_local_submit_turn);
  registry.Register<MatchLocalConcedeCommand>(Envelope::kMatchLocalConcede, &Envelope::match_local_concede);
  registry.Register<SetBotDelayCommand>(Envelope::kSetBotDelay, &Envelope::set_bot_delay);
  registry.Register<ResolvedMatchCommand>(Envelope::kResolvedMatch, &Envelope::resolved_match);
}

}  // namespace Vevidu::Game
