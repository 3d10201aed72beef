#include "features/achievements/AchievementCommands.h"

#include "features/achievements/AchievementNotificationSeenCommand.h"
#include "features/achievements/ActivateAchievementGroupCommand.h"
#include "features/achievements/ActivateSeasonalAchievementCommand.h"
#include "features/achievements/ClaimAchievementGroupRewardCommand.h"
#include "features/achievements/ClaimAchievementTierRewardsCommand.h"
#include "features/achievements/ClearAchievementGroupCommand.h"
#include "features/achievements/CreateAchievementStateCommand.h"
#include "features/achievements/ExtendSeasonalAchievementCommand.h"
#include "features/achievements/RemoveAchievementGroupStateCommand.h"
#include "features/achievements/ReplaceAchievementsInGroupCommand.h"
#include "features/achievements/ResetAchievementScoreCommand.h"
#include "features/achievements/ScoreAchievementCommand.h"
#include "features/achievements/SeasonalLeaderboardCommand.h"
#include "features/achievements/decoration/CompleteTaskCommand.h"
#include "features/achievements/decoration/DecorationWorldCompletedCommand.h"
#include "player/pipeline/PlayerCommandRegistry.h"

namespace Vevidu::Game {

void AchievementCommands::Register(PlayerCommandRegistry& registry) {
  using Envelope = game::PlayerCommand;
  registry.Register<ScoreAchievementCommand>(Envelope::kScoreAchievement, &Envelope::score_achievement);
  registry.Register<ClaimAchievementTierRewardsCommand>(Envelope::kClaimAchievementTierRewards,
                                                        &Envelope::claim_achievement_tier_rewards);
  registry.Register<CreateAchievementStateCommand>(Envelope::kCreateAchievementState,
                                                   &Envelope::create_achievement_state);
  registry.Register<ResetAchievementScoreCommand>(Envelope::kResetAchievementScore, &Envelope::reset_achievement_score);
  registry.Register<AchievementNotificationSeenCommand>(Envelope::kAchievementNotificationSeen,
                                                        &Envelope::achievement_notification_seen);
  registry.Register<ActivateAchievementGroupCommand>(Envelope::kActivateAchievementGroup,
                                                     &Envelope::activate_achievement_group);
  registry.Register<ReplaceAchievementsInGroupCommand>(Envelope::kReplaceAchievementsInGroup,
                                                       &Envelope::replace_achievements_in_group);
  registry.Register<ClearAchievementGroupCommand>(Envelope::kClearAchievementGroup, &Envelope::clear_achievement_group);
  registry.Register<RemoveAchievementGroupStateCommand>(Envelope::kRemoveAchievementGroupState,
                                                        &Envelope::remove_achievement_group_state);
  registry.Register<ClaimAchievementGroupRewardCommand>(Envelope::kClaimAchievementGroupReward,
                                                        &Envelope::claim_achievement_group_reward);
  registry.Register<ActivateSeasonalAchievementCommand>(Envelope::kActivateSeasonalAchievement,
                                                        &Envelope::activate_seasonal_achievement);
  registry.Register<ExtendSeasonalAchievementCommand>(Envelope::kExtendSeasonalAchievement,
                                                      &Envelope::extend_seasonal_achievement);
  registry.Register<SeasonalLeaderboardCommand>(Envelope::kSeasonalLeaderboard, &Envelope::seasonal_leaderboard);
  registry.Register<CompleteTaskCommand>(Envelope::kCompleteTask, &Envelope::complete_task);
  registry.Register<DecorationWorldCompletedCommand>(Envelope::kDecorationWorldCompleted,
                                                     &Envelope::decoration_world_completed);
}

}  // namespace Vevidu::Game
