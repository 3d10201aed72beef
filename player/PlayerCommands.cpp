#include "player/PlayerCommands.h"

#include "player/AcknowledgeLevelUpCommand.h"
#include "player/BankSessionTimeCommand.h"
#include "player/ClaimSingleTimeRewardCommand.h"
#include "player/ClaimSubscriberRewardsCommand.h"
#include "player/ClearEngagementModValueCommand.h"
#include "player/CompleteFTUEScriptCommand.h"
#include "player/FinalizeAccountSetupCommand.h"
#include "player/ForceResetAllEngagementModValuesCommand.h"
#include "player/GrantResourceCommand.h"
#include "player/InitialHandshakeCommand.h"
#include "player/LogDAUCommand.h"
#include "player/LogExperimentStateCommand.h"
#include "player/LogFeatureUnlockedCommand.h"
#include "player/MarkGenericNewFeatureDialogSeenCommand.h"
#include "player/PlayerCommandRegistry.h"
#include "player/RecordDeviceTokenCommand.h"
#include "player/RecordExperimentDecisionCommand.h"
#include "player/RegenerateResourcesCommand.h"
#include "player/ResourceConversionCommand.h"
#include "player/RewardGrantsCommand.h"
#include "player/SetCounterCommand.h"
#include "player/SetEngagementModValueCommand.h"
#include "player/SetExperimentOverridesCommand.h"
#include "player/SetFlagCommand.h"
#include "player/SetForeignGameStateCommand.h"
#include "player/SetForeignGameStateKeyCommand.h"
#include "player/SetTimerCommand.h"
#include "player/StartSessionCommand.h"

namespace Vevidu::Game {

void PlayerCommands::Register(PlayerCommandRegistry& registry) {
  using Envelope = game::PlayerCommand;
  registry.Register<SetCounterCommand>(Envelope::kSetCounter, &Envelope::set_counter);
  registry.Register<SetFlagCommand>(Envelope::kSetFlag, &Envelope::set_flag);
  registry.Register<SetTimerCommand>(Envelope::kSetTimer, &Envelope::set_timer);
  registry.Register<SetForeignGameStateCommand>(Envelope::kSetForeignGameState, &Envelope::set_foreign_game_state);
  registry.Register<SetForeignGameStateKeyCommand>(Envelope::kSetForeignGameStateKey,
                                                   &Envelope::set_foreign_game_state_key);

  registry.Register<InitialHandshakeCommand>(Envelope::kInitialHandshake, &Envelope::initial_handshake,
                                             InitialHandshakeCommand::Traits);
  registry.Register<StartSessionCommand>(Envelope::kStartSession, &Envelope::start_session);
  registry.Register<BankSessionTimeCommand>(Envelope::kBankSessionTime, &Envelope::bank_session_time);
  registry.Register<LogDAUCommand>(Envelope::kLogDau, &Envelope::log_dau);
  registry.Register<FinalizeAccountSetupCommand>(Envelope::kFinalizeAccountSetup, &Envelope::finalize_account_setup);
  registry.Register<RecordDeviceTokenCommand>(Envelope::kRecordDeviceToken, &Envelope::record_device_token);
  registry.Register<SetExperimentOverridesCommand>(
      Envelope::kSetExperimentOverrides, &Envelope::set_experiment_overrides, SetExperimentOverridesCommand::Traits);
  registry.Register<RecordExperimentDecisionCommand>(Envelope::kRecordExperimentDecision,
                                                     &Envelope::record_experiment_decision);
  registry.Register<LogExperimentStateCommand>(Envelope::kLogExperimentState, &Envelope::log_experiment_state);
  registry.Register<SetEngagementModValueCommand>(Envelope::kSetEngagementModValue,
                                                  &Envelope::set_engagement_mod_value);
  registry.Register<ClearEngagementModValueCommand>(Envelope::kClearEngagementModValue,
                                                    &Envelope::clear_engagement_mod_value);
  registry.Register<CompleteFTUEScriptCommand>(Envelope::kCompleteFtueScript, &Envelope::complete_ftue_script);
  registry.Register<LogFeatureUnlockedCommand>(Envelope::kLogFeatureUnlocked, &Envelope::log_feature_unlocked);
  registry.Register<MarkGenericNewFeatureDialogSeenCommand>(Envelope::kMarkGenericNewFeatureDialogSeen,
                                                            &Envelope::mark_generic_new_feature_dialog_seen);
  registry.Register<ClaimSubscriberRewardsCommand>(Envelope::kClaimSubscriberRewards,
                                                   &Envelope::claim_subscriber_rewards);
  registry.Register<ResourceConversionCommand>(Envelope::kConvertResource, &Envelope::convert_resource);
  registry.Register<RegenerateResourcesCommand>(Envelope::kRegenerateResources, &Envelope::regenerate_resources);
  registry.Register<ForceResetAllEngagementModValuesCommand>(Envelope::kForceResetAllEngagementModValues,
                                                             &Envelope::force_reset_all_engagement_mod_values);
  registry.Register<GrantResourceCommand>(Envelope::kGrantResource, &Envelope::grant_resource);
  registry.Register<RewardGrantsCommand>(Envelope::kRewardGrants, &Envelope::reward_grants);
  registry.Register<ClaimSingleTimeRewardCommand>(Envelope::kClaimSingleTimeReward,
                                                  &Envelope::claim_single_time_reward);
  registry.Register<AcknowledgeLevelUpCommand>(Envelope::kAcknowledgeLevelUp, &Envelope::acknowledge_level_up);
}

}  // namespace Vevidu::Game
