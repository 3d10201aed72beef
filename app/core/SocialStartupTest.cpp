#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/AppServices.h"
#include "app/core/MainGame.h"
#include "app/core/SocialInitDependencyAction.h"
#include "app/core/StartupContext.h"
#include "app/core/testing/BootOnLocalServices.h"
#include "app/localization/LocalizationManager.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "features/leaderboards/DailyLeaderboardManager.h"
#include "features/leagues/GameLeagueManager.h"
#include "features/teams/GameChatManager.h"
#include "features/teams/GameTeamManager.h"
#include "match/stakes/GameStakesManager.h"
#include "player/Player.h"
#include "services/social/BotManager.h"
#include "services/social/GameProfileManager.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "services/social/events/EventInstance.h"
#include "tools/localservices/testing/LocalServicesTestBed.h"

namespace Vevidu::Game {
namespace {

using Tools::LocalServices::FaultKind;
using Tools::LocalServices::FaultRule;

// The boot's social step against the local services.
class SocialStartupTest : public Testing::BootOnLocalServices {
 protected:
  Services::Social::SocialManager* Social() const { return context->Social.get(); }
  // The localization step may still be downloading when the social step
  // fails; a restart in the middle of that download is a fault of its own.
  bool LocalizationSettled() {
    return FramesUntil([] {
      const AppServices* services = MainGame::Instance()->Services();
      return services != nullptr && services->Localization() != nullptr && services->Localization()->IsFullyLoaded();
    });
  }
};

TEST_F(SocialStartupTest, TheBootRunsThroughTheSocialStepToTheHomeSceneAndASecondStartFindsTheSameProfile) {
  BootHome();
  ASSERT_NE(Social(), nullptr);
  EXPECT_EQ(ServiceLocator::Social(), Social());
  ASSERT_NE(Social()->Profiles(), nullptr);
  EXPECT_EQ(ServiceLocator::Profiles(), Social()->Profiles());
  EXPECT_NE(ServiceLocator::ProfileImages(), nullptr);
  EXPECT_FALSE(Social()->IsOffline());
  const std::int64_t account = GameState::GameAccount()->GameAccountId;
  const auto& me = Social()->Profiles()->Me();
  EXPECT_EQ(me.PlayerId, account) << "the game account's id is the player's";
  EXPECT_TRUE(me.IsValid());
  const std::string name = me.ScreenName;
  EXPECT_FALSE(Social()->Bots()->BotPlayerIds().empty()) << "the service's seeded bots";
  EXPECT_EQ(ServiceLocator::Social()->Bots(), Social()->Bots()) << "the profile widgets' streaks read these";
  EXPECT_EQ(Requests("/SocialCompressed", "Init"), 1U);
  ASSERT_NE(context->Stakes, nullptr) << "the stakes manager follows the match list";
  EXPECT_EQ(ServiceLocator::GameStakes(), context->Stakes.get());
  EXPECT_FALSE(context->Stakes->IsSyncing()) << "its first pass over an empty list is over";
  ASSERT_NE(context->Leagues, nullptr) << "league grants and match wins give points through it";
  EXPECT_EQ(ServiceLocator::Leagues(), context->Leagues.get());
  EXPECT_EQ(ServiceLocator::LeagueBoosters(), context->Leagues.get()) << "booster grants apply through it";
  ASSERT_NE(context->Teams, nullptr) << "made after the good initial reply";
  EXPECT_EQ(ServiceLocator::Teams(), context->Teams.get());
  ASSERT_NE(context->Chat, nullptr);
  EXPECT_EQ(ServiceLocator::Chat(), context->Chat.get());
  // The client meta goes out at once the first time, then not again within the throttle unless forced.
  ASSERT_NE(context->ProfileMeta, nullptr);
  EXPECT_EQ(ServiceLocator::GameProfileManager(), context->ProfileMeta.get());
  const std::size_t metaPushes = Requests("/SocialCompressed", "UpdateMeta");
  EXPECT_TRUE(Await(context->ProfileMeta->PushProfileMeta(false)));
  EXPECT_TRUE(Await(context->ProfileMeta->PushProfileMeta(false)));
  EXPECT_EQ(Requests("/SocialCompressed", "UpdateMeta"), metaPushes + 1);
  EXPECT_TRUE(Await(context->ProfileMeta->PushProfileMeta(true)));
  EXPECT_EQ(Requests("/SocialCompressed", "UpdateMeta"), metaPushes + 2);

  MainGame::Instance()->Restart();
  EXPECT_EQ(ServiceLocator::Social(), nullptr) << "torn down with the boot";
  EXPECT_EQ(ServiceLocator::GameStakes(), nullptr);
  EXPECT_EQ(ServiceLocator::Leagues(), nullptr);
  EXPECT_EQ(ServiceLocator::LeagueBoosters(), nullptr);
  EXPECT_EQ(ServiceLocator::GameProfileManager(), nullptr);
  EXPECT_EQ(ServiceLocator::Teams(), nullptr);
  EXPECT_EQ(ServiceLocator::Chat(), nullptr);
  EXPECT_EQ(ServiceLocator::Profiles(), nullptr);
  EXPECT_EQ(ServiceLocator::ProfileImages(), nullptr);
  WaitForTheBoot();
  ASSERT_FALSE(Panicked()) << PanicMessage();
  EXPECT_EQ(Requests("/SocialCompressed", "Init"), 2U);
  EXPECT_EQ(Social()->Profiles()->Me().PlayerId, account);
  EXPECT_EQ(Social()->Profiles()->Me().ScreenName, name);
}

// The seeded daily and weekly boards reach a booted game: once the player has
// the levels that open the events and the boards, the first update binds the
// first type of each cycle to its running event.
TEST_F(SocialStartupTest, ABootedPlayerPastTheUnlockLevelsHasItsDailyAndWeeklyBoards) {
  BootHome();
  DailyLeaderboardManager* boards = context->DailyLeaderboards.get();
  ASSERT_NE(boards, nullptr);
  EXPECT_FALSE(boards->IsFeatureUnlocked()) << "a new player has not the levels yet";
  ReachLevel(5);
  ASSERT_TRUE(boards->IsFeatureUnlocked());
  boards->Update();
  ASSERT_TRUE(FramesUntil([&] { return boards->ActiveDaily().has_value() && boards->ActiveWeekly().has_value(); }));
  ASSERT_NE(boards->ActiveDaily()->EventInstance, nullptr);
  EXPECT_EQ(boards->ActiveDaily()->EventInstance->TemplateName, "DailyHighScoreBoard");
  EXPECT_EQ(boards->ActiveDaily()->DailyLeaderboardType, game::DailyLeaderboardType_HighScore);
  ASSERT_NE(boards->ActiveWeekly()->EventInstance, nullptr);
  EXPECT_EQ(boards->ActiveWeekly()->EventInstance->TemplateName, "WeeklyWinsBoard");
  EXPECT_EQ(boards->ActiveWeekly()->DailyLeaderboardType, game::DailyLeaderboardType_Wins);
  const game::DailyLeaderboardState& state = GameState::Player()->Record().daily_leaderboard_state();
  EXPECT_TRUE(state.daily_leaderboard_event_states().contains(boards->ActiveDaily()->EventInstance->UniqueId));
  EXPECT_TRUE(state.weekly_leaderboard_event_states().contains(boards->ActiveWeekly()->EventInstance->UniqueId));
}

TEST_F(SocialStartupTest, AnUnsuccessfulInitialCommandEndsTheStartUpWithItsGroupedCode) {
  struct Case {
    const char* name;
    FaultRule rule;
    const char* code;
  };
  const std::vector<Case> cases = {
      {"the service answers 500",
       {"/SocialCompressed", "Init", FaultKind::Status, 500, {}, FaultRule::Always},
       "1,001"},
      {"a reply that is not JSON",
       {"/SocialCompressed", "Init", FaultKind::NotJson, 200, {}, FaultRule::Always},
       "1,003"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bed.Host().Faults().Clear();
    bed.Host().Faults().Add(c.rule);
    Boot();
    ASSERT_TRUE(Panicked());
    EXPECT_EQ(PanicMessage(), std::string(SocialInitDependencyAction::FailedText) + c.code);
    EXPECT_EQ(MainGame::Instance()->LastPanickSolution, PanicSolution::Restart);
    ASSERT_NE(Social(), nullptr);
    EXPECT_EQ(Social()->Profiles(), nullptr) << "no sub-manager";
    EXPECT_EQ(Social()->Bots(), nullptr);
    EXPECT_EQ(ServiceLocator::Profiles(), nullptr);
    EXPECT_EQ(ServiceLocator::Teams(), nullptr) << "no team manager after a failed reply";
    EXPECT_EQ(ServiceLocator::Chat(), nullptr);
    ASSERT_TRUE(LocalizationSettled());
  }
}

// A garbled or cut reply to every social request ends the boot in its panic,
// and the teardowns that follow (the next boot's restart, the test's end)
// resume no start-up step inside a manager's destructor: the sanitizers
// report it if one does.
TEST_F(SocialStartupTest, AGarbledOrCutReplyToEverySocialRequestEndsInACleanPanic) {
  struct Case {
    const char* name;
    FaultKind kind;
    const char* code;
  };
  const std::vector<Case> cases = {
      {"not JSON", FaultKind::NotJson, "1,003"},
      {"cut in half", FaultKind::Truncated, "1,003"},
      {"a JSON array", FaultKind::JsonArray, "1,003"},
      {"closed before the reply", FaultKind::CloseBeforeReply, "1,001"},
  };
  // The consent form waits for the player, as in the game's window: the
  // compliance step is still waiting when the panic comes.
  prepare = [](StartupContext& startup) { startup.ConsentSettings.formsInWindow = true; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bed.Host().Faults().Clear();
    bed.Host().Faults().Add({"/SocialCompressed", "", c.kind, 200, {}, FaultRule::Always});
    Boot();
    ASSERT_TRUE(Panicked());
    EXPECT_EQ(PanicMessage(), std::string(SocialInitDependencyAction::FailedText) + c.code);
    EXPECT_EQ(MainGame::Instance()->LastPanickSolution, PanicSolution::Restart);
    ASSERT_TRUE(LocalizationSettled());
  }
  // Once the service answers and the form is not waiting, the next boot gets home.
  prepare = nullptr;
  bed.Host().Faults().Clear();
  BootHome();
}

}  // namespace
}  // namespace Vevidu::Game
