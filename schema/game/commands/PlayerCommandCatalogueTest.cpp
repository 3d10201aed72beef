/*
 * Pins the PlayerCommand envelope's contract: field numbers, field names, case names and message
 * types, plus the case names and numbers of PlayerCommandResult. Two hand-kept tables drive the
 * envelope tests: Catalogue() lists the cases that must exist, and Gaps() the numbers between them
 * that must stay free. The tests hold these tables against the protobuf descriptors, then send an
 * empty command of each case through encoding and ParsePlayerCommand. Tag() works out the expected
 * leading bytes on its own, so the serializer is not checked against itself. A new case needs a
 * row, both counts of 190 raised and its number taken out of Gaps().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "game/commands/commands.pb.h"
#include "schema/game/commands/PlayerCommand.h"
#include "schema/game/commands/PlayerCommandResult.h"

namespace game {
namespace {

// One expected case. The three names are stored separately because none can be derived reliably
// from another: number 9 has the field convert_resource but the type ResourceConversionCommand,
// and number 27 has a type name without the Command ending.
struct CaseRow {
  // Serves both as the field number on the wire and as the value of the generated oneof case
  // enumerator, which is why the tests can cast it straight to PlayerCommandInternalCase.
  int number;
  // Compared exactly as the schema spells it. Most rows use snake case, but number 543 is declared
  // as ProfilePictureReported, so its field name and case name are the same text.
  const char* fieldName;
  // Words are joined with capitals, and a letter after a digit is a capital too:
  // claim_w2e_prompt_reward becomes ClaimW2EPromptReward. Inner capitals of the message type do
  // not carry over, so UpdateLOICommand sits under UpdateLoiCommand.
  const char* caseName;
  // The simple type name without its package, since the tests compare it with the descriptor's
  // name() and not with full_name().
  const char* messageType;
};

// Every case of the command envelope: field number, field name, the case name
// that content and logs match, and the message type.
const std::vector<CaseRow>& Catalogue() {
  // Built on the first call and then shared by the tests, so the returned reference and the row
  // references taken in the loops stay valid. Rows are in ascending number order, which makes a
  // missing or doubled number easy to spot; the tests themselves do not depend on that order.
  static const std::vector<CaseRow> rows = {
      {2, "initial_handshake", "InitialHandshake", "InitialHandshakeCommand"},
      {3, "admin", "Admin", "AdminCommand"},
      {4, "begin_level", "BeginLevel", "BeginLevelCommand"},
      {5, "submit_word", "SubmitWord", "SubmitWordCommand"},
      {6, "complete_level", "CompleteLevel", "CompleteLevelCommand"},
      {7, "reveal_letter", "RevealLetter", "RevealLetterCommand"},
      {8, "shuffle_word", "ShuffleWord", "ShuffleWordCommand"},
      {9, "convert_resource", "ConvertResource", "ResourceConversionCommand"},
      {10, "viewed_interstitial", "ViewedInterstitial", "RecordForcedInterstitialViewedCommand"},
      {11, "update_level_layout", "UpdateLevelLayout", "UpdateLevelLayoutCommand"},
      {12, "apply_coin_spray", "ApplyCoinSpray", "ApplyCoinSprayCommand"},
      {13, "update_daily_puzzle_queue", "UpdateDailyPuzzleQueue", "UpdateDailyPuzzleQueueCommand"},
      {14, "begin_daily_puzzle_command", "BeginDailyPuzzleCommand", "BeginDailyPuzzleCommand"},
      {15, "update_loi_command", "UpdateLoiCommand", "UpdateLOICommand"},
      {16, "complete_daily_puzzle", "CompleteDailyPuzzle", "CompleteDailyPuzzleCommand"},
      {17, "purchase_shop_item", "PurchaseShopItem", "PurchaseShopItemCommand"},
      {18, "update_daily_bonus", "UpdateDailyBonus", "UpdateDailyBonusStateCommand"},
      {19, "claim_daily_bonus", "ClaimDailyBonus", "ClaimDailyBonusCommand"},
      {20, "set_streak_command", "SetStreakCommand", "SetStreakCommand"},
      {21, "complete_ftue_script", "CompleteFtueScript", "CompleteFTUEScriptCommand"},
      {22, "claim_stage_reward", "ClaimStageReward", "ClaimStageRewardCommand"},
      {23, "log_dau", "LogDau", "LogDAUCommand"},
      {24, "claim_single_time_reward", "ClaimSingleTimeReward", "ClaimSingleTimeRewardCommand"},
      {25, "claim_subscriber_rewards", "ClaimSubscriberRewards", "ClaimSubscriberRewardsCommand"},
      {26, "mark_error_command", "MarkErrorCommand", "MarkErrorCommand"},
      {27, "claim_w2e_prompt_reward", "ClaimW2EPromptReward", "ClaimW2EPromptReward"},
      {28, "log_high_cpm", "LogHighCpm", "LogHighCPMCommand"},
      {29, "set_timer", "SetTimer", "SetTimerCommand"},
      {30, "team_event_cleanup", "TeamEventCleanup", "TeamEventCleanupCommand"},
      {31, "team_event_begin", "TeamEventBegin", "TeamEventBeginCommand"},
      {400, "log_ad_revenue", "LogAdRevenue", "LogAdRevenueCommand"},
      {500, "activate_subscription_command", "ActivateSubscriptionCommand", "ActivateSubscriptionCommand"},
      {501, "activate_trusted_subscription_command", "ActivateTrustedSubscriptionCommand",
       "ActivateTrustedSubscriptionCommand"},
      {502, "record_device_token", "RecordDeviceToken", "RecordDeviceTokenCommand"},
      {503, "set_flag", "SetFlag", "SetFlagCommand"},
      {504, "apply_trusted_purchase_command", "ApplyTrustedPurchaseCommand", "ApplyTrustedPurchaseCommand"},
      {505, "apply_trusted_promotion_command", "ApplyTrustedPromotionCommand", "ApplyTrustedPromotionCodeCommand"},
      {506, "claim_event_reward_command", "ClaimEventRewardCommand", "LogEventRewardClaimedCommand"},
      {507, "claim_ad_ladder_reward", "ClaimAdLadderReward", "ClaimAdLadderRewardCommand"},
      {508, "start_lto", "StartLto", "StartLTOCommand"},
      {509, "complete_lto", "CompleteLto", "MarkLTOCompleteCommand"},
      {510, "team_created", "TeamCreated", "RecordTeamCreatedCommand"},
      {511, "record_request_clicked", "RecordRequestClicked", "RecordRequestClickedCommand"},
      {512, "record_request_claimed", "RecordRequestClaimed", "RecordRequestClaimedCommand"},
      {513, "set_foreign_game_state", "SetForeignGameState", "SetForeignGameStateCommand"},
      {514, "set_foreign_game_state_key", "SetForeignGameStateKey", "SetForeignGameStateKeyCommand"},
      {515, "mark_motd_seen", "MarkMotdSeen", "MarkMOTDSeenCommand"},
      {516, "mark_motd_rewarded", "MarkMotdRewarded", "MarkMOTDRewardedCommand"},
      {517, "record_xpromo_seen", "RecordXpromoSeen", "RecordXPromoImpressionCommand"},
      {518, "claim_xpromo_rewards", "ClaimXpromoRewards", "ClaimXPromoRewardCommand"},
      {519, "start_session", "StartSession", "StartSessionCommand"},
      {520, "bank_session_time", "BankSessionTime", "BankSessionTimeCommand"},
      {521, "log_experiment_state", "LogExperimentState", "LogExperimentStateCommand"},
      {522, "set_experiment_overrides", "SetExperimentOverrides", "SetExperimentOverridesCommand"},
      {523, "claim_league_rewards", "ClaimLeagueRewards", "ClaimLeagueRewardsCommand"},
      {524, "score_achievement", "ScoreAchievement", "ScoreAchievementCommand"},
      {525, "claim_achievement_tier_rewards", "ClaimAchievementTierRewards", "ClaimAchievementTierRewardsCommand"},
      {526, "acknowledge_level_up", "AcknowledgeLevelUp", "AcknowledgeLevelUpCommand"},
      {527, "achievement_notification_seen", "AchievementNotificationSeen", "AchievementNotificationSeenCommand"},
      {528, "log_rewarded_video_seen", "LogRewardedVideoSeen", "LogRewardedVideoSeenCommand"},
      {529, "activate_league_booster", "ActivateLeagueBooster", "ActivateLeagueBoosterCommand"},
      {530, "record_experiment_decision", "RecordExperimentDecision", "RecordExperimentDecisionCommand"},
      {531, "clear_achievement_group", "ClearAchievementGroup", "ClearAchievementGroupCommand"},
      {532, "activate_achievement_group", "ActivateAchievementGroup", "ActivateAchievementGroupCommand"},
      {533, "reset_achievement_score", "ResetAchievementScore", "ResetAchievementScoreCommand"},
      {534, "create_achievement_state", "CreateAchievementState", "CreateAchievementStateCommand"},
      {535, "initialize_highstakes_match", "InitializeHighstakesMatch", "InitializeHighStakesMatchCommand"},
      {536, "deposit_table_stakes", "DepositTableStakes", "DepositTableStakesCommand"},
      {537, "conclude_stakes_match", "ConcludeStakesMatch", "ConcludeStakesMatchCommand"},
      {538, "record_bot_match_created", "RecordBotMatchCreated", "RecordBotMatchCreatedCommand"},
      {539, "fill_piggy_bank", "FillPiggyBank", "FillPiggyBankCommand"},
      {540, "reset_piggy_bank", "ResetPiggyBank", "ResetPiggyBankCommand"},
      {541, "reset_piggy_bank_reminder", "ResetPiggyBankReminder", "ResetPiggyBankReminderCommand"},
      {542, "regenerate_resources", "RegenerateResources", "RegenerateResourcesCommand"},
      {543, "ProfilePictureReported", "ProfilePictureReported", "ProfilePictureReportedCommand"},
      {544, "activate_seasonal_achievement", "ActivateSeasonalAchievement", "ActivateSeasonalAchievementCommand"},
      {545, "extend_seasonal_achievement", "ExtendSeasonalAchievement", "ExtendSeasonalAchievementCommand"},
      {546, "seasonal_leaderboard", "SeasonalLeaderboard", "SeasonalLeaderboardCommand"},
      {547, "complete_task", "CompleteTask", "CompleteTaskCommand"},
      {548, "decoration_world_completed", "DecorationWorldCompleted", "DecorationWorldCompletedCommand"},
      {549, "log_itt_quality", "LogIttQuality", "LogIttQualityCommand"},
      {550, "claim_next_progressive_iap_rewards", "ClaimNextProgressiveIapRewards",
       "ClaimNextProgressiveIapRewardsCommand"},
      {551, "record_purchase_intent", "RecordPurchaseIntent", "RecordPurchaseIntentCommand"},
      {552, "drop_purchase_intents", "DropPurchaseIntents", "DropPurchaseIntentsCommand"},
      {553, "retire_lapsed_subscriptions", "RetireLapsedSubscriptions", "RetireLapsedSubscriptionsCommand"},
      {554, "forget_promotion_claim", "ForgetPromotionClaim", "ForgetPromotionClaimCommand"},
      {555, "add_owed_service_requests", "AddOwedServiceRequests", "AddOwedServiceRequestsCommand"},
      {556, "settle_owed_service_requests", "SettleOwedServiceRequests", "SettleOwedServiceRequestsCommand"},
      {700, "set_counter", "SetCounter", "SetCounterCommand"},
      {804, "set_bot_delay", "SetBotDelay", "SetBotDelayCommand"},
      {808, "keep_streak", "KeepStreak", "KeepStreakCommand"},
      {809, "start_daily_challenge", "StartDailyChallenge", "StartDailyChallengeCommand"},
      {810, "submit_turn_challenge", "SubmitTurnChallenge", "SubmitTurnDailyChallengeCommand"},
      {811, "complete_daily_challenge", "CompleteDailyChallenge", "CompleteDailyChallengeCommand"},
      {812, "hint_daily_challenge", "HintDailyChallenge", "HintDailyChallengeCommand"},
      {813, "grant_resource", "GrantResource", "GrantResourceCommand"},
      {814, "buy_or_upgrade_tile", "BuyOrUpgradeTile", "BuyOrUpgradeTileCommand"},
      {815, "equip_tile", "EquipTile", "EquipTileCommand"},
      {816, "claim_collection_level", "ClaimCollectionLevel", "ClaimCollectionLevelCommand"},
      {817, "set_bot_tiles", "SetBotTiles", "SetBotTilesCommand"},
      {818, "clear_tiles_badge", "ClearTilesBadge", "ClearTilesBadgeCommand"},
      {819, "shop_chest", "ShopChest", "ShopChestCommand"},
      {820, "increment_rv_gem", "IncrementRvGem", "IncrementRvGemCommand"},
      {821, "event_high_score_begin", "EventHighScoreBegin", "EventHighScoreBeginCommand"},
      {822, "event_high_score_finish", "EventHighScoreFinish", "EventHighScoreFinishCommand"},
      {823, "event_high_score_collect", "EventHighScoreCollect", "EventHighScoreCollectCommand"},
      {824, "event_high_score_cleanup", "EventHighScoreCleanup", "EventHighScoreCleanupCommand"},
      {825, "event_total_score_begin", "EventTotalScoreBegin", "EventTotalScoreBeginCommand"},
      {826, "event_total_score_finish", "EventTotalScoreFinish", "EventTotalScoreFinishCommand"},
      {827, "event_total_score_collect", "EventTotalScoreCollect", "EventTotalScoreCollectCommand"},
      {828, "event_total_score_cleanup", "EventTotalScoreCleanup", "EventTotalScoreCleanupCommand"},
      {829, "set_tile_curr_totals", "SetTileCurrTotals", "SetTileCurrTotalCommand"},
      {830, "spin_prize_wheel", "SpinPrizeWheel", "SpinPrizeWheelCommand"},
      {831, "reward_grants", "RewardGrants", "RewardGrantsCommand"},
      {835, "reset_duel_journey_state", "ResetDuelJourneyState", "ResetDuelJourneyStateCommand"},
      {836, "duel_journey_match_finished", "DuelJourneyMatchFinished", "DuelJourneyMatchFinishedCommand"},
      {837, "begin_duel_journey_match", "BeginDuelJourneyMatch", "BeginDuelJourneyMatchCommand"},
      {838, "duel_journey_revive", "DuelJourneyRevive", "DuelJourneyReviveCommand"},
      {839, "claim_duel_journey_rewards", "ClaimDuelJourneyRewards", "ClaimDuelJourneyRewardsCommand"},
      {840, "discovered_duel_journey_boss", "DiscoveredDuelJourneyBoss", "DiscoveredDuelJourneyBossCommand"},
      {841, "duel_journey_set_config_index", "DuelJourneySetConfigIndex", "DuelJourneySetConfigIndexCommand"},
      {842, "increment_weekly_wins", "IncrementWeeklyWins", "IncrementWeeklyWinsCommand"},
      {843, "set_daily_leaderboard", "SetDailyLeaderboard", "SetDailyLeaderboardCommand"},
      {844, "daily_leaderboard_cleanup", "DailyLeaderboardCleanup", "DailyLeaderboardCleanupCommand"},
      {845, "daily_leaderboard_collect", "DailyLeaderboardCollect", "DailyLeaderboardCollectCommand"},
      {846, "reward_daily_meta", "RewardDailyMeta", "RewardDailyMetaCommand"},
      {847, "daily_challenge_end_timer", "DailyChallengeEndTimer", "DailyChallengeEndTimerCommand"},
      {848, "daily_challenge_begin_timer", "DailyChallengeBeginTimer", "DailyChallengeBeginTimerCommand"},
      {849, "lexora_board_enter", "LexoraBoardEnter", "LexoraBoardEnterCommand"},
      {850, "lexora_board_exit", "LexoraBoardExit", "LexoraBoardExitCommand"},
      {851, "lexora_board_finished", "LexoraBoardFinished", "LexoraBoardFinishedCommand"},
      {852, "lexora_keep_streak", "LexoraKeepStreak", "LexoraKeepStreakCommand"},
      {853, "lexora_log_board_stats", "LexoraLogBoardStats", "LexoraLogBoardStatsCommand"},
      {854, "lexora_purchase_extra_guess", "LexoraPurchaseExtraGuess", "LexoraPurchaseExtraGuessCommand"},
      {855, "lexora_restart_board", "LexoraRestartBoard", "LexoraRestartBoardCommand"},
      {856, "lexora_set_powerup_letter_state", "LexoraSetPowerupLetterState", "LexoraSetPowerUpLetterStateCommand"},
      {857, "lexora_set_shown_letter", "LexoraSetShownLetter", "LexoraSetShownLetterCommand"},
      {858, "lexora_start_board", "LexoraStartBoard", "LexoraStartBoardCommand"},
      {859, "lexora_submit_word", "LexoraSubmitWord", "LexoraSubmitWordCommand"},
      {861, "claim_hard_bot_offer", "ClaimHardBotOffer", "ClaimHardBotOfferCommand"},
      {862, "set_tiles_badge", "SetTilesBadge", "SetTilesBadgeCommand"},
      {863, "race_mode_start_round", "RaceModeStartRound", "RaceModeStartRoundCommand"},
      {864, "race_mode_save_bot_scores", "RaceModeSaveBotScores", "RaceModeSaveBotScoresCommand"},
      {865, "race_mode_claim_rewards", "RaceModeClaimRewards", "RaceModeClaimRewardsCommand"},
      {866, "race_mode_logged_finish", "RaceModeLoggedFinish", "RaceModeLoggedFinishCommand"},
      {1100, "remove_achievement_group_state", "RemoveAchievementGroupState", "RemoveAchievementGroupStateCommand"},
      {1101, "replace_achievements_in_group", "ReplaceAchievementsInGroup", "ReplaceAchievementsInGroupCommand"},
      {1102, "set_engagement_mod_value", "SetEngagementModValue", "SetEngagementModValueCommand"},
      {1103, "clear_engagement_mod_value", "ClearEngagementModValue", "ClearEngagementModValueCommand"},
      {1104, "force_reset_all_engagement_mod_values", "ForceResetAllEngagementModValues",
       "ForceResetAllEngagementModValuesCommand"},
      {1105, "finalize_account_setup", "FinalizeAccountSetup", "FinalizeAccountSetupCommand"},
      {1106, "save_invite_link", "SaveInviteLink", "SaveInviteLinkCommand"},
      {1107, "mark_generic_new_feature_dialog_seen", "MarkGenericNewFeatureDialogSeen",
       "MarkGenericNewFeatureDialogSeenCommand"},
      {1108, "log_feature_unlocked", "LogFeatureUnlocked", "LogFeatureUnlockedCommand"},
      {1109, "record_forced_interstitial_result", "RecordForcedInterstitialResult",
       "RecordForcedInterstitialResultCommand"},
      {1111, "mark_lto_etid_purchased", "MarkLtoEtidPurchased", "MarkLTOEtidPurchasedCommand"},
      {1116, "pick_prize", "PickPrize", "PickPrizeCommand"},
      {1117, "pick_prize_exit", "PickPrizeExit", "PickPrizeExitCommand"},
      {1118, "pick_prize_play_again", "PickPrizePlayAgain", "PickPrizePlayAgainCommand"},
      {1119, "pick_prize_retry", "PickPrizeRetry", "PickPrizeRetryCommand"},
      {1120, "temple_break_tile", "TempleBreakTile", "TempleBreakTileCommand"},
      {1121, "temple_door_complete", "TempleDoorComplete", "TempleDoorCompleteCommand"},
      {1122, "temple_purchase_pickaxe", "TemplePurchasePickaxe", "TemplePurchasePickaxeCommand"},
      {1123, "temple_reset", "TempleReset", "TempleResetCommand"},
      {1124, "claim_achievement_group_reward", "ClaimAchievementGroupReward", "ClaimAchievementGroupRewardCommand"},
      {1125, "claimed_turn_reward", "ClaimedTurnReward", "ClaimedTurnRewardCommand"},
      {1126, "race_mode_score", "RaceModeScore", "RaceModeScoreCommand"},
      {1200, "create_local_match", "CreateLocalMatch", "CreateLocalMatchCommand"},
      {1201, "match_local_concede", "MatchLocalConcede", "MatchLocalConcedeCommand"},
      {1202, "match_local_submit_turn", "MatchLocalSubmitTurn", "MatchLocalSubmitTurnCommand"},
      {1203, "match_player_turn_end", "MatchPlayerTurnEnd", "MatchPlayerTurnEndCommand"},
      {1204, "match_player_turn_set_status", "MatchPlayerTurnSetStatus", "MatchPlayerTurnSetStatusCommand"},
      {1205, "match_player_turn_set_time_remaining", "MatchPlayerTurnSetTimeRemaining",
       "MatchPlayerTurnSetTimeRemainingCommand"},
      {1206, "match_player_turn_start", "MatchPlayerTurnStart", "MatchPlayerTurnStartCommand"},
      {1207, "resolved_match", "ResolvedMatch", "ResolvedMatchCommand"},
      {1208, "match_player_turn_accept", "MatchPlayerTurnAccept", "MatchPlayerTurnAcceptCommand"},
      {1209, "match_player_turn_submit_score", "MatchPlayerTurnSubmitScore", "MatchPlayerTurnSubmitScoreCommand"},
      {1210, "match_player_turn_clear_saved_turn", "MatchPlayerTurnClearSavedTurn",
       "MatchPlayerTurnClearSavedTurnCommand"},
      {1211, "round_over_rv_granted", "RoundOverRvGranted", "RoundOverRvGrantedCommand"},
      {1212, "match_player_turn_draw", "MatchPlayerTurnDraw", "MatchPlayerTurnDrawCommand"},
      {1213, "match_player_turn_fill_hand", "MatchPlayerTurnFillHand", "MatchPlayerTurnFillHandCommand"},
      {1214, "match_player_turn_scored", "MatchPlayerTurnScored", "MatchPlayerTurnScoredCommand"},
      {1215, "match_player_turn_held_card", "MatchPlayerTurnHeldCard", "MatchPlayerTurnHeldCardCommand"},
      {1216, "ranking_challenge_set_bot_scores", "RankingChallengeSetBotScores", "RankingChallengeSetBotScoresCommand"},
      {1217, "ranking_challenge_begin", "RankingChallengeBegin", "RankingChallengeBeginCommand"},
      {1218, "ranking_challenge_event_over", "RankingChallengeEventOver", "RankingChallengeEventOverCommand"},
      {1219, "match_player_turn_set_recap_index", "MatchPlayerTurnSetRecapIndex",
       "MatchPlayerTurnSetRecapIndexCommand"},
      {1220, "claim_doubled_match_rewards", "ClaimDoubledMatchRewards", "ClaimDoubledMatchRewardsCommand"},
      {1221, "skip_it_exchange", "SkipItExchange", "SkipItExchangeCommand"},
      {1222, "settle_match_end_report", "SettleMatchEndReport", "SettleMatchEndReportCommand"},
  };
  return rows;
}

// Field numbers that no case uses.
const std::vector<std::pair<int, int>>& Gaps() {
  // Both ends of a range are inclusive, so {860, 860} stands for one number. Together with the
  // rows of Catalogue() the ranges cover 2 to 1222 without overlap: 1031 free numbers and 190
  // cases make 1221. Number 1 is left out because the header uses it, and numbers above 1222 are
  // not checked here. When a case takes a number inside a range, split or shorten that range.
  static const std::vector<std::pair<int, int>> gaps = {
      {32, 399},  {401, 499},  {557, 699},   {701, 803},   {805, 807},   {832, 834},
      {860, 860}, {867, 1099}, {1110, 1110}, {1112, 1115}, {1127, 1199},
  };
  return gaps;
}

const google::protobuf::OneofDescriptor& Oneof() {
  // The lookup is by the oneof's name in the schema and gives null for an unknown name, so this
  // string has to change together with the schema. The descriptor belongs to the generated
  // descriptor pool and lives as long as the program; repeated calls return the same object, which
  // lets the tests compare addresses.
  return *PlayerCommand::descriptor()->FindOneofByName("PlayerCommandInternal");
}

// The tag of a length-delimited field: its number times 8 plus 2, as a varint.
std::string Tag(int number) {
  std::string tag;
  // There is no loop condition because the return inside ends it: each pass drops seven bits, so
  // the value falls below 0x80 after a few rounds. Unsigned arithmetic shifts in zeros and is wide
  // enough even for protobuf's largest field number, 536870911, whose tag is 4294967290.
  for (unsigned value = static_cast<unsigned>(number) * 8 + 2;; value >>= 7) {
    // A value that fits in seven bits is the last byte and goes out with its high bit clear, which
    // tells a reader that the varint ends here. Number 15 gives 122, or 0x7A, and returns on the
    // first pass.
    if (value < 0x80) {
      tag.push_back(static_cast<char>(value));
      return tag;
    }
    // Low seven bits go first, with the high bit set to announce another byte. Number 16 gives
    // 130: the low bits are 2, so 0x82 is written, and the remaining 1 follows as 0x01.
    tag.push_back(static_cast<char>((value & 0x7F) | 0x80));
  }
}

// Checks the table against the schema in both directions. The loop shows that each row exists in
// the oneof, and since the row numbers are distinct, the equal counts show that the oneof holds no
// case the table lacks.
TEST(PlayerCommandCatalogueTest, EveryCaseHasItsNumberFieldNameCaseNameAndMessageType) {
  // Asserted before the loop, so an incomplete table stops the test at once. The matching check on
  // the schema below is an expectation, so the rows are still compared when the schema has gained
  // a case, and a renamed or renumbered one shows up in the same run.
  ASSERT_EQ(Catalogue().size(), 190u);
  EXPECT_EQ(Oneof().field_count(), 190);
  for (const auto& row : Catalogue()) {
    // Adds the case name to any failure reported during this pass; without it the messages in the
    // loop would not say which of the 190 rows failed.
    SCOPED_TRACE(row.caseName);
    const auto* field = PlayerCommand::descriptor()->FindFieldByNumber(row.number);
    // Has to be an assertion because the lines below dereference the field. It leaves the whole
    // test, so rows after a missing number are not checked in that run.
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->name(), row.fieldName);
    // Compares addresses, not contents. A field outside the oneof, such as the header, would have
    // a different containing oneof or none, even if its number and name matched the row.
    EXPECT_EQ(field->containing_oneof(), &Oneof());
    // message_type() is null for a scalar field. The empty string then stands in for the name, so
    // a case changed to a plain number or string fails as a mismatch instead of dereferencing
    // null.
    ASSERT_EQ(field->message_type() == nullptr ? "" : field->message_type()->name(), row.messageType);
    // Goes through the production lookup, so this fails if the case names it builds drift from the
    // text that content and logs rely on, even when the schema itself is unchanged.
    EXPECT_EQ(PlayerCommandInternalCaseName(static_cast<PlayerCommand::PlayerCommandInternalCase>(row.number)),
              row.caseName);
  }
  // With no case set the enumerator is 0, which is not a field number, so this value needs its own
  // name and cannot come from a row.
  EXPECT_EQ(PlayerCommandInternalCaseName(PlayerCommand::PLAYERCOMMANDINTERNAL_NOT_SET), "None");
}

// Guards two separate rules: free numbers stay unassigned, and a message type identifies a single
// case. With the second rule, code that holds just the inner message can still tell which case it
// came from.
TEST(PlayerCommandCatalogueTest, NoCaseUsesTheGapsAndNoMessageTypeServesTwoCases) {
  for (const auto& [first, last] : Gaps()) {
    // The upper end is included; with a strict comparison the single-number ranges 860 and 1110
    // would not be looked at. The number is streamed into the failure because a range can span
    // hundreds of values, such as 32 to 399.
    for (int number = first; number <= last; ++number) {
      EXPECT_EQ(PlayerCommand::descriptor()->FindFieldByNumber(number), nullptr) << number;
    }
  }
  std::vector<std::string> types;
  // Uses the full name so that two types with the same simple name in different scopes do not
  // count as one. The message type is dereferenced without a null check, which relies on each case
  // being a message, as the first test asserts.
  for (int i = 0; i < Oneof().field_count(); ++i) types.push_back(Oneof().field(i)->message_type()->full_name());
  // adjacent_find compares neighbours and nothing else, so equal names have to be brought together
  // first: A, B, A would pass unsorted, while A, A, B is caught.
  std::sort(types.begin(), types.end());
  // Reaching the end means that no two neighbours are equal.
  EXPECT_EQ(std::adjacent_find(types.begin(), types.end()), types.end());
}

// Sends each case through the full path: set it by reflection, name it, encode it, parse the bytes
// and look at the result through UntypedCommand. Reflection allows one loop over the table instead
// of 190 calls to generated accessors.
TEST(PlayerCommandCatalogueTest, EachCaseSetsItselfEncodesUnderItsNumberAndReadsBackAlone) {
  for (const auto& row : Catalogue()) {
    SCOPED_TRACE(row.caseName);
    const auto* field = PlayerCommand::descriptor()->FindFieldByNumber(row.number);
    // Reflection needs a real field descriptor of this message, so a missing number must stop the
    // test before MutableMessage receives it.
    ASSERT_NE(field, nullptr);
    PlayerCommand command;
    // Asking for the mutable message is enough to select the case; no field inside it is set. The
    // returned pointer is dropped because the command keeps ownership of the message.
    command.GetReflection()->MutableMessage(&command, field);
    // Ties the generated enumerator to the table's number, so the casts from number to case used
    // elsewhere in these tests hold.
    EXPECT_EQ(static_cast<int>(command.PlayerCommandInternal_case()), row.number);
    EXPECT_EQ(CaseName(command), row.caseName);

    // A new message encodes to nothing, so the envelope is its tag and a zero length.
    const std::string bytes = command.SerializeAsString();
    // For number 2 the expected bytes are 0x12 0x00, and for number 400 they are 0x82 0x19 0x00.
    // The zero is built with a count because appending the literal "\0" would stop at its
    // terminator and add nothing. An empty message still has to be written, since its presence is
    // what carries the case.
    EXPECT_EQ(bytes, Tag(row.number) + std::string(1, '\0'));

    // Reads with the project's own parser instead of ParseFromString, so its handling of empty
    // case messages is covered for all the rows.
    const PlayerCommand read = ParsePlayerCommand(bytes);
    EXPECT_EQ(static_cast<int>(read.PlayerCommandInternal_case()), row.number);
    // UntypedCommand gives null when no case is set, so this has to hold before the next line
    // follows the pointer.
    ASSERT_NE(UntypedCommand(read), nullptr);
    EXPECT_EQ(UntypedCommand(read)->GetDescriptor()->name(), row.messageType);
    // Compares presence over the whole oneof: HasField must be true for the one descriptor that
    // equals this row's field and false for the other 189. Comparing descriptor pointers is
    // enough, as both come from the same pool.
    for (int i = 0; i < Oneof().field_count(); ++i) {
      EXPECT_EQ(read.GetReflection()->HasField(read, Oneof().field(i)), Oneof().field(i) == field);
    }
  }
}

// Checks Tag() itself against bytes worked out by hand, since the round-trip test relies on it,
// and then checks the serializer against the same bytes.
TEST(PlayerCommandCatalogueTest, TagsAreOneByteUpToFieldFifteenAndTwoBytesBeyond) {
  // 15 is the last number with a one-byte tag: 15 times 8 plus 2 is 122, below 128, while 16
  // already gives 130.
  EXPECT_EQ(Tag(15), "\x7A");
  EXPECT_EQ(Tag(16), "\x82\x01");
  // 1219 gives 9754. Its low seven bits are 0x1A, written as 0x9A with the continuation bit, and
  // 9754 shifted right by seven is 76, or 0x4C.
  EXPECT_EQ(Tag(1219), "\x9A\x4C");
  PlayerCommand command;
  // Field 15, the highest number among the cases that still fits a one-byte tag.
  command.mutable_update_loi_command();
  EXPECT_EQ(command.SerializeAsString().substr(0, 1), "\x7A");
  // Selecting this case, number 1219, clears the previous one. If field 15 were still set, its tag
  // would come first in the encoding and the check on the leading bytes would fail.
  command.mutable_match_player_turn_set_recap_index();
  EXPECT_EQ(command.SerializeAsString().substr(0, 2), "\x9A\x4C");
}

// The counterpart for results. Names here follow no single pattern, as number 7 is
// ClaimStageReward without the Result ending, so they are written out in full.
TEST(PlayerCommandCatalogueTest, ResultCasesKeepTheirNamesAndNumbers) {
  const std::vector<std::pair<int, const char*>> cases = {
      {6, "InitialHandshakeResult"},
      {7, "ClaimStageReward"},
      {8, "DailyPuzzlePlayResult"},
      {9, "ClaimLeagueRewardsResult"},
      {10, "ClaimAchievementTierRewardsResult"},
      {11, "GenericGrantsCommandResult"},
      {103, "HintDailyChallengeResult"},
      {104, "SubmitTurnDailyChallengeResult"},
      {105, "BuyOrUpgradeTileResult"},
      {106, "ClaimDuelJourneyRewardsResult"},
      {107, "ActivateSubscriptionResult"},
      {109, "PickPrizeResult"},
      {110, "ResolvedMatchResult"},
      {111, "MatchPlayerTurnDrawResult"},
  };
  const auto* oneof = PlayerCommandResult::descriptor()->FindOneofByName("PlayerCommandResultInternal");
  // Fourteen distinct numbers that are all found in a oneof of fourteen fields fill it completely.
  // That is why this test needs no gap table: a case added at 12 or 108, say, changes the count
  // and fails here.
  ASSERT_EQ(oneof->field_count(), static_cast<int>(cases.size()));
  for (const auto& [number, name] : cases) {
    const auto* field = PlayerCommandResult::descriptor()->FindFieldByNumber(number);
    // The name is streamed into each check in place of a scoped trace. The assertion protects the
    // dereference on the next line.
    ASSERT_NE(field, nullptr) << name;
    EXPECT_EQ(field->containing_oneof(), oneof) << name;
    // Number and enumerator value are the same in generated oneof code, so the cast is enough to
    // ask the production function for the name.
    EXPECT_EQ(
        PlayerCommandResultInternalCaseName(static_cast<PlayerCommandResult::PlayerCommandResultInternalCase>(number)),
        name);
  }
}

}  // namespace
}  // namespace game
