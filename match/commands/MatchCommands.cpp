/*
 * Ties the cases of the player command envelope to the match command classes that carry them out.
 * Register is called with a registry and fills it; afterwards the registry can pick a handler by
 * case, and the handler reads its message from the envelope and calls the class's static
 * ExecuteCommand. Commands that need the Pellmora manager go through RegisterWithPellmora, the
 * resolved match has a handler of its own because it needs the ranking challenge too, and the rest
 * use the registry's own template. The handlers keep the manager by reference, so it must outlive
 * them.
 */
#include "match/commands/MatchCommands.h"

#include <stdexcept>

#include "match/commands/ClaimDoubledMatchRewardsCommand.h"
#include "match/commands/ClaimHardBotOfferCommand.h"
#include "match/commands/ClaimedTurnRewardCommand.h"
#include "match/commands/ConcludeStakesMatchCommand.h"
#include "match/commands/CreateLocalMatchCommand.h"
#include "match/commands/DepositTableStakesCommand.h"
#include "match/commands/InitializeHighStakesMatchCommand.h"
#include "match/commands/KeepStreakCommand.h"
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
#include "match/commands/RecordBotMatchCreatedCommand.h"
#include "match/commands/ResolvedMatchCommand.h"
#include "match/commands/RoundOverRvGrantedCommand.h"
#include "match/commands/SetBotDelayCommand.h"
#include "match/commands/SetStreakCommand.h"
#include "match/commands/SettleMatchEndReportCommand.h"
#include "player/pipeline/PlayerCommandRegistry.h"
#include "schema/game/commands/PlayerCommand.h"

namespace Vevidu::Game {
namespace {

using Envelope = game::PlayerCommand;
using Case = PlayerCommandRegistry::Case;

// The registry's own check that the accessor reads the case's message.
void RequireMessageType(Case commandCase, const google::protobuf::Descriptor* type) {
  // Protobuf numbers the cases of a oneof by their fields, so a case value can be looked up as a
  // field number. A number without a field passes this check unremarked.
  const auto* field = Envelope::descriptor()->FindFieldByNumber(static_cast<int>(commandCase));
  // Comparing pointers is enough, because a generated message type has a single descriptor.
  // Pairing kMatchPlayerTurnEnd with the accessor match_player_turn_start, for example, throws
  // here during registration instead of running the command on an empty message later.
  if (field != nullptr && field->message_type() != type) {
    throw std::logic_error(game::PlayerCommandInternalCaseName(commandCase) + " carries " +
                           field->message_type()->full_name() + ", not " + type->full_name());
  }
}

// Registers `Command::ExecuteCommand(message, player, envelope, batch,
// context, pellmora)` for the case whose message `accessor` reads.
template <class Command, class Message>
void RegisterWithPellmora(PlayerCommandRegistry& registry, Case commandCase,
                          const Message& (Envelope::*accessor)() const, const PellmoraGameManager& pellmora,
                          PlayerCommandTraits traits = {}) {
  // The check comes first, so a mismatched case throws before anything is registered for it. The
  // compiler cannot find this mistake: it matches the accessor's message with the command's
  // parameter, but the case is only a number to it.
  RequireMessageType(commandCase, Message::descriptor());
  // The accessor is copied into the handler while pellmora is held by reference; the handler lives
  // on in the registry after this call returns.
  registry.Register(
      commandCase,
      [accessor, &pellmora](Player& player, const Envelope& envelope, const game::PlayerCommandBatch& batch,
                            PlayerCommandExecutionContext& context) {
        // The accessor returns an empty default message when the envelope holds another case, so
        // the handler relies on being called for its own case only.
        return Command::ExecuteCommand((envelope.*accessor)(), player, envelope, batch, context, pellmora);
      },
      traits);
}

}  // namespace

// Must run with a manager that lives as long as the registry is used. The ranking challenge
// pointer goes only to the resolved match and is passed on without a check, so it has to stay
// valid as long, and a null reaches ResolvedMatchCommand as it is.
void MatchCommands::Register(PlayerCommandRegistry& registry, const PellmoraGameManager& pellmora,
                             IRankingChallengeManager* rankingChallenge) {
  // Only the command class is named; the message type is deduced from the accessor. A new command
  // of this kind therefore needs a class, a case and an accessor that belong together, and an
  // ExecuteCommand that takes the manager as its sixth argument.
  RegisterWithPellmora<MatchPlayerTurnFillHandCommand>(registry, Envelope::kMatchPlayerTurnFillHand,
                                                       &Envelope::match_player_turn_fill_hand, pellmora);
  // A draw's refusal changes nothing: its screen hears it and the game goes on.
  RegisterWithPellmora<MatchPlayerTurnDrawCommand>(registry, Envelope::kMatchPlayerTurnDraw,
                                                   &Envelope::match_player_turn_draw, pellmora, {.Refuses = true});
  // The draw above is the only registration here that passes traits; this one and the others take
  // the defaults.
  RegisterWithPellmora<MatchPlayerTurnHeldCardCommand>(registry, Envelope::kMatchPlayerTurnHeldCard,
                                                       &Envelope::match_player_turn_held_card, pellmora);
  RegisterWithPellmora<MatchPlayerTurnScoredCommand>(registry, Envelope::kMatchPlayerTurnScored,
                                                     &Envelope::match_player_turn_scored, pellmora);
  RegisterWithPellmora<MatchPlayerTurnSubmitScoreCommand>(registry, Envelope::kMatchPlayerTurnSubmitScore,
                                                          &Envelope::match_player_turn_submit_score, pellmora);
  RegisterWithPellmora<MatchPlayerTurnAcceptCommand>(registry, Envelope::kMatchPlayerTurnAccept,
                                                     &Envelope::match_player_turn_accept, pellmora);
  RegisterWithPellmora<MatchPlayerTurnStartCommand>(registry, Envelope::kMatchPlayerTurnStart,
                                                    &Envelope::match_player_turn_start, pellmora);
  RegisterWithPellmora<MatchPlayerTurnSetStatusCommand>(registry, Envelope::kMatchPlayerTurnSetStatus,
                                                        &Envelope::match_player_turn_set_status, pellmora);
  RegisterWithPellmora<MatchPlayerTurnSetTimeRemainingCommand>(
      registry, Envelope::kMatchPlayerTurnSetTimeRemaining, &Envelope::match_player_turn_set_time_remaining, pellmora);
  RegisterWithPellmora<MatchPlayerTurnSetRecapIndexCommand>(registry, Envelope::kMatchPlayerTurnSetRecapIndex,
                                                            &Envelope::match_player_turn_set_recap_index, pellmora);
  RegisterWithPellmora<MatchPlayerTurnClearSavedTurnCommand>(registry, Envelope::kMatchPlayerTurnClearSavedTurn,
                                                             &Envelope::match_player_turn_clear_saved_turn, pellmora);
  RegisterWithPellmora<MatchPlayerTurnEndCommand>(registry, Envelope::kMatchPlayerTurnEnd,
                                                  &Envelope::match_player_turn_end, pellmora);
  RegisterWithPellmora<RoundOverRvGrantedCommand>(registry, Envelope::kRoundOverRvGranted,
                                                  &Envelope::round_over_rv_granted, pellmora);
  // From here on the commands do without the manager: their ExecuteCommand ends with the context,
  // as KeepStreakCommand's does, so the registry's own template can call them from the case and
  // the accessor alone.
  registry.Register<ClaimedTurnRewardCommand>(Envelope::kClaimedTurnReward, &Envelope::claimed_turn_reward);
  registry.Register<CreateLocalMatchCommand>(Envelope::kCreateLocalMatch, &Envelope::create_local_match);
  registry.Register<MatchLocalSubmitTurnCommand>(Envelope::kMatchLocalSubmitTurn, &Envelope::match_local_submit_turn);
  registry.Register<MatchLocalConcedeCommand>(Envelope::kMatchLocalConcede, &Envelope::match_local_concede);
  registry.Register<SetBotDelayCommand>(Envelope::kSetBotDelay, &Envelope::set_bot_delay);
  registry.Register<RecordBotMatchCreatedCommand>(Envelope::kRecordBotMatchCreated,
                                                  &Envelope::record_bot_match_created);
  registry.Register<ClaimHardBotOfferCommand>(Envelope::kClaimHardBotOffer, &Envelope::claim_hard_bot_offer);
  registry.Register<ClaimDoubledMatchRewardsCommand>(Envelope::kClaimDoubledMatchRewards,
                                                     &Envelope::claim_doubled_match_rewards);
  registry.Register<SettleMatchEndReportCommand>(Envelope::kSettleMatchEndReport, &Envelope::settle_match_end_report);
  registry.Register<KeepStreakCommand>(Envelope::kKeepStreak, &Envelope::keep_streak);
  // The message field is itself called set_streak_command, so the generated case and accessor end
  // in Command, unlike their neighbours.
  registry.Register<SetStreakCommand>(Envelope::kSetStreakCommand, &Envelope::set_streak_command);
  // The stakes records and the only moves of stakes gems.
  registry.Register<InitializeHighStakesMatchCommand>(Envelope::kInitializeHighstakesMatch,
                                                      &Envelope::initialize_highstakes_match);
  registry.Register<DepositTableStakesCommand>(Envelope::kDepositTableStakes, &Envelope::deposit_table_stakes);
  registry.Register<ConcludeStakesMatchCommand>(Envelope::kConcludeStakesMatch, &Envelope::conclude_stakes_match);
  // Written out because ResolvedMatchCommand takes one argument more than RegisterWithPellmora
  // passes. RequireMessageType is not called for this case, so whoever edits it has to keep the
  // case and the accessor in step. The manager is captured by reference, the ranking challenge as
  // a copy of the pointer.
  registry.Register(Envelope::kResolvedMatch, [&pellmora, rankingChallenge](Player& player, const Envelope& envelope,
                                                                            const game::PlayerCommandBatch& batch,
                                                                            PlayerCommandExecutionContext& context) {
    return ResolvedMatchCommand::ExecuteCommand(envelope.resolved_match(), player, envelope, batch, context, pellmora,
                                                rankingChallenge);
  });
}

}  // namespace Vevidu::Game
