/*
 * Fills the registry with the executions of the player model's commands, one registration for each
 * envelope case. The typed form of Register takes the command class, the case and the accessor
 * that reads the message from the envelope, and wraps them in one function. Traits are given where
 * a command needs more than the defaults, either by the command class itself or inline. The last
 * registration differs: its execution needs the registry too, so it is written as a lambda.
 * Nothing runs here; the pipeline finds the entries later by case.
 */
#include "player/pipeline/PlayerCommands.h"

#include "player/commands/AcknowledgeLevelUpCommand.h"
#include "player/commands/AddOwedServiceRequestsCommand.h"
#include "player/commands/BankSessionTimeCommand.h"
#include "player/commands/ClaimSingleTimeRewardCommand.h"
#include "player/commands/ClaimSubscriberRewardsCommand.h"
#include "player/commands/ClearEngagementModValueCommand.h"
#include "player/commands/CompleteFTUEScriptCommand.h"
#include "player/commands/FinalizeAccountSetupCommand.h"
#include "player/commands/ForceResetAllEngagementModValuesCommand.h"
#include "player/commands/GrantResourceCommand.h"
#include "player/commands/IncrementRvGemCommand.h"
#include "player/commands/InitialHandshakeCommand.h"
#include "player/commands/LogDAUCommand.h"
#include "player/commands/LogExperimentStateCommand.h"
#include "player/commands/LogFeatureUnlockedCommand.h"
#include "player/commands/MarkGenericNewFeatureDialogSeenCommand.h"
#include "player/commands/RecordDeviceTokenCommand.h"
#include "player/commands/RecordExperimentDecisionCommand.h"
#include "player/commands/RegenerateResourcesCommand.h"
#include "player/commands/ResourceConversionCommand.h"
#include "player/commands/RewardGrantsCommand.h"
#include "player/commands/SetCounterCommand.h"
#include "player/commands/SetEngagementModValueCommand.h"
#include "player/commands/SetExperimentOverridesCommand.h"
#include "player/commands/SetFlagCommand.h"
#include "player/commands/SetForeignGameStateCommand.h"
#include "player/commands/SetForeignGameStateKeyCommand.h"
#include "player/commands/SetTimerCommand.h"
#include "player/commands/SettleOwedServiceRequestsCommand.h"
#include "player/commands/SkipItExchangeCommand.h"
#include "player/commands/StartSessionCommand.h"
#include "player/pipeline/PlayerCommandRegistry.h"

namespace Vevidu::Game {

// Call this once for a registry: a second call throws at the first line, since its case is taken.
// Other features may register before or after it, as long as their cases differ from these.
void PlayerCommands::Register(PlayerCommandRegistry& registry) {
  using Envelope = game::PlayerCommand;
  // The case and the accessor must belong together. If a copied line keeps the old accessor, the
  // message types differ and Register throws at boot, unless both cases carry the same message
  // type.
  registry.Register<SetCounterCommand>(Envelope::kSetCounter, &Envelope::set_counter);
  registry.Register<SetFlagCommand>(Envelope::kSetFlag, &Envelope::set_flag);
  registry.Register<SetTimerCommand>(Envelope::kSetTimer, &Envelope::set_timer);
  // Two cases write the foreign game state: this one replaces the whole map, the next one stores a
  // single key and leaves the others.
  registry.Register<SetForeignGameStateCommand>(Envelope::kSetForeignGameState, &Envelope::set_foreign_game_state);
  registry.Register<SetForeignGameStateKeyCommand>(Envelope::kSetForeignGameStateKey,
                                                   &Envelope::set_foreign_game_state_key);

  // The marks come from the command class here, so a change to them is made there.
  // PlayerCommandsTest expects this command to be both urgent and server-only, which means a
  // remote simulation leaves it to the server.
  registry.Register<InitialHandshakeCommand>(Envelope::kInitialHandshake, &Envelope::initial_handshake,
                                             InitialHandshakeCommand::Traits);
  registry.Register<StartSessionCommand>(Envelope::kStartSession, &Envelope::start_session);
  // The daily count of gems-for-a-video offers, until the advertising feature registers its commands.
  registry.Register<IncrementRvGemCommand>(Envelope::kIncrementRvGem, &Envelope::increment_rv_gem);
  registry.Register<BankSessionTimeCommand>(Envelope::kBankSessionTime, &Envelope::bank_session_time);
  registry.Register<LogDAUCommand>(Envelope::kLogDau, &Envelope::log_dau);
  registry.Register<FinalizeAccountSetupCommand>(Envelope::kFinalizeAccountSetup, &Envelope::finalize_account_setup);
  // An owed request is on disk before it is sent, so a kill meanwhile loses nothing.
  registry.Register<AddOwedServiceRequestsCommand>(Envelope::kAddOwedServiceRequests,
                                                   &Envelope::add_owed_service_requests, {.Urgent = true});
  // Settling carries no urgent mark, unlike adding, so its change reaches the disk with the next
  // save that is due or forced.
  registry.Register<SettleOwedServiceRequestsCommand>(Envelope::kSettleOwedServiceRequests,
                                                      &Envelope::settle_owed_service_requests);
  registry.Register<RecordDeviceTokenCommand>(Envelope::kRecordDeviceToken, &Envelope::record_device_token);
  // These marks also live in the command class; the test expects the command to be urgent but not
  // server-only, so a successful run is followed by an immediate save.
  registry.Register<SetExperimentOverridesCommand>(
      Envelope::kSetExperimentOverrides, &Envelope::set_experiment_overrides, SetExperimentOverridesCommand::Traits);
  registry.Register<RecordExperimentDecisionCommand>(Envelope::kRecordExperimentDecision,
                                                     &Envelope::record_experiment_decision);
  registry.Register<LogExperimentStateCommand>(Envelope::kLogExperimentState, &Envelope::log_experiment_state);
  registry.Register<SetEngagementModValueCommand>(Envelope::kSetEngagementModValue,
                                                  &Envelope::set_engagement_mod_value);
  // Clearing one value and resetting all of them are separate cases with separate messages; the
  // second is registered further down.
  registry.Register<ClearEngagementModValueCommand>(Envelope::kClearEngagementModValue,
                                                    &Envelope::clear_engagement_mod_value);
  registry.Register<CompleteFTUEScriptCommand>(Envelope::kCompleteFtueScript, &Envelope::complete_ftue_script);
  registry.Register<LogFeatureUnlockedCommand>(Envelope::kLogFeatureUnlocked, &Envelope::log_feature_unlocked);
  registry.Register<MarkGenericNewFeatureDialogSeenCommand>(Envelope::kMarkGenericNewFeatureDialogSeen,
                                                            &Envelope::mark_generic_new_feature_dialog_seen);
  registry.Register<ClaimSubscriberRewardsCommand>(Envelope::kClaimSubscriberRewards,
                                                   &Envelope::claim_subscriber_rewards);
  // The case and the class need not share a name. What ties them together is the message type,
  // which is checked, and the class's ExecuteCommand, which must accept that message for the line
  // to compile.
  registry.Register<ResourceConversionCommand>(Envelope::kConvertResource, &Envelope::convert_resource);
  registry.Register<RegenerateResourcesCommand>(Envelope::kRegenerateResources, &Envelope::regenerate_resources);
  registry.Register<ForceResetAllEngagementModValuesCommand>(Envelope::kForceResetAllEngagementModValues,
                                                             &Envelope::force_reset_all_engagement_mod_values);
  registry.Register<GrantResourceCommand>(Envelope::kGrantResource, &Envelope::grant_resource);
  registry.Register<RewardGrantsCommand>(Envelope::kRewardGrants, &Envelope::reward_grants);
  registry.Register<ClaimSingleTimeRewardCommand>(Envelope::kClaimSingleTimeReward,
                                                  &Envelope::claim_single_time_reward);
  registry.Register<AcknowledgeLevelUpCommand>(Envelope::kAcknowledgeLevelUp, &Envelope::acknowledge_level_up);
  // The reward inside an exchange is looked up when it runs: the features register theirs after these.
  registry.Register(Envelope::kSkipItExchange,
                    [&registry](Player& player, const Envelope& envelope, const game::PlayerCommandBatch& batch,
                                PlayerCommandExecutionContext& context) {
                      // The typed Register passes five arguments, and this execution takes the
                      // registry as a sixth, hence the hand-written lambda. It holds the registry
                      // by reference, so the registry must stay where it is once filled: the entry
                      // in a copy would still look rewards up in the first one.
                      return SkipItExchangeCommand::ExecuteCommand(envelope.skip_it_exchange(), player, envelope, batch,
                                                                   context, registry);
                    },
                    {.Refuses = true});
}

}  // namespace Vevidu::Game
